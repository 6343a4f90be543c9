#pragma once
// Series colour cycles. NextColorDark walks colours that read well on a white background,
// NextColorLight colours that read well on black; each returns the colour after the one given,
// or the first of its cycle when the given one is not in it. Colours are COLORREF (0x00BBGGRR);
// the top byte of the argument is ignored.
#include <span>

#include "win/Types.h"

namespace ColorTools {
COLORREF NextColorDark(COLORREF color);
COLORREF NextColorLight(COLORREF color);
std::span<const COLORREF> DarkCycle();
std::span<const COLORREF> LightCycle();
}  // namespace ColorTools
