#pragma once
// Text laid out to fit a width, so that every letter is seen: titles, legend entries and axis
// titles longer than their room.
#include <string>

#include "xtp/draw/Renderer.h"

namespace drawkit {

// Below this size text stops being readable on screen; a text is shrunk no further.
constexpr double kSmallestReadablePixelSize = 9.0;

struct FittedText {
  std::string text;  // with line breaks where it was wrapped
  Font font;         // the font, shrunk where that was needed
  TextSize size;
};

// The text as it is when it fits maxWidth; else the font shrunk a little (down to shrinkFloor
// times its size); else wrapped at spaces onto at most maxLines lines; else shrunk further towards
// the smallest readable size; at that size, words too long for the width are broken as well.
FittedText FitText(Renderer& r, const std::string& utf8, const Font& font, double maxWidth, int maxLines = 3,
                   double shrinkFloor = 0.65);

}  // namespace drawkit
