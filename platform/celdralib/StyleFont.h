#pragma once
// Font helpers of the host's styles.
#include <cmath>

#include "win/Gdi.h"

class CStyleFont {
public:
  // Scales a font description made for 96 dots per inch to the screen's resolution. Each call
  // scales again: callers keep track of what they already scaled.
  static void SetFontHightDPI(LOGFONT& lf) {
    int dpi = GetSystemDpi();
    if (dpi <= 0 || dpi == 96) return;
    lf.lfHeight = static_cast<LONG>(std::lround(static_cast<double>(lf.lfHeight) * dpi / 96.0));
    lf.lfWidth = static_cast<LONG>(std::lround(static_cast<double>(lf.lfWidth) * dpi / 96.0));
  }
};
