/*
 * Steps through two fixed colour tables by looking up the given colour and returning its
 * successor.
 */
#include "brindel/ColorTools.h"

namespace {
// Chosen for a contrast of at least 4.5:1 against their background and to stay apart in hue.
constexpr COLORREF kDark[] = {
    RGB(0, 0, 192),  RGB(192, 0, 0),  RGB(0, 112, 0), RGB(128, 0, 128), RGB(160, 80, 0), RGB(0, 96, 128),
    RGB(96, 96, 96), RGB(176, 0, 96), RGB(64, 64, 0), RGB(64, 0, 160),  RGB(0, 0, 0),    RGB(112, 48, 16),
};
constexpr COLORREF kLight[] = {
    RGB(255, 255, 0),   RGB(0, 255, 255), RGB(255, 128, 255), RGB(128, 255, 128), RGB(255, 160, 64), RGB(128, 192, 255),
    RGB(255, 255, 255), RGB(255, 96, 96), RGB(192, 255, 0),   RGB(200, 160, 255), RGB(0, 224, 160),  RGB(255, 208, 160),
};

COLORREF Next(std::span<const COLORREF> cycle, COLORREF color) {
  // Table entries have a zero top byte, so a set one would prevent a match.
  color &= 0x00FFFFFF;
  for (std::size_t i = 0; i < cycle.size(); ++i)
    if (cycle[i] == color) return cycle[(i + 1) % cycle.size()];
  return cycle[0];
}
}  // namespace

namespace ColorTools {
COLORREF NextColorDark(COLORREF color) { return Next(kDark, color); }
COLORREF NextColorLight(COLORREF color) { return Next(kLight, color); }
std::span<const COLORREF> DarkCycle() { return kDark; }
std::span<const COLORREF> LightCycle() { return kLight; }
}  // namespace ColorTools
