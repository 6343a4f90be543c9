#pragma once
// Value -> colour of a colour map, and the legend's texts: its label format, checked before it
// reaches printf, and its title's placeholders.
#include <cstdint>
#include <string>

namespace model {

struct ColourScale {
  double low = 0, high = 1;
  bool counts = false;  // whole-number steps; 0 is transparent
  bool reversed = false;
  double opacity = 1.0;
  // ARGB (cairo's layout, not premultiplied); 0 (transparent) for no value (NaN) and for a
  // count of 0. Below low the first colour, above high the last.
  std::uint32_t Colour(double value) const;
};

// A label of value in format: literal text, "%%" and one f, e, E, g or G conversion (flags,
// width <= 32, precision <= 15), or "%H", "%M", "%S" (value as hours of the day). Anything else
// formats with "%.3f". Never "-0".
std::string FormatLabel(const std::wstring& format, double value);
// Whether format is one FormatLabel takes as it stands.
bool IsValidLabelFormat(const std::wstring& format);

// The title with "%SPAN%" (the span's length, "1 d 0 h"), "%START%" and "%STOP%" (its ends, UTC
// "YYYY-MM-DD HH:MM") expanded.
std::wstring ExpandLegendTitle(const std::wstring& title, double startDays, double endDays);

}  // namespace model
