/*
 * Turns map values into packed colours and legend texts. A value is scaled to a position between
 * low and high, then interpolated between the stops of a fixed ramp. Label formats go through one
 * parser, which both the validity check and the formatting use, so they accept the same strings.
 * The parser yields either one number conversion or a run of clock fields, and formatting then
 * follows one of those two paths.
 */
#include "model/colormaps/ColourScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "mfc/String.h"
#include "model/scenario/Date.h"

namespace model {
namespace {

struct Stop {
  double at;
  double r, g, b;
};
// Blue through cyan, green and yellow to red: ordered by lightness in the middle, readable on
// white and on black.
constexpr Stop kRamp[] = {{0.0, 0.19, 0.21, 0.58},
                          {0.25, 0.17, 0.55, 0.80},
                          {0.5, 0.40, 0.74, 0.39},
                          {0.75, 0.99, 0.80, 0.27},
                          {1.0, 0.84, 0.19, 0.15}};

// std::lround of a value in [0, 2^31), inline: a map's every cell takes four.
std::uint32_t RoundHalfUp(double v) {
  // Comparing the remainder avoids the error of floor(v + 0.5), which turns 0.49999999999999994
  // into 1.
  const double whole = std::floor(v);
  return static_cast<std::uint32_t>(whole) + (v - whole >= 0.5 ? 1u : 0u);
}

std::uint32_t RampColour(double t, double opacity) {
  t = std::clamp(t, 0.0, 1.0);
  // Starts at 1 and stops at the last stop, so i - 1 and i are both valid. For t = 0.6 it settles
  // on the stops 0.5 and 0.75, and u becomes 0.4.
  std::size_t i = 1;
  while (i + 1 < std::size(kRamp) && t > kRamp[i].at) ++i;
  const Stop& a = kRamp[i - 1];
  const Stop& b = kRamp[i];
  double u = (t - a.at) / (b.at - a.at);
  auto channel = [u](double x, double y) { return RoundHalfUp(255.0 * (x + (y - x) * u)); };
  auto alpha = RoundHalfUp(255.0 * std::clamp(opacity, 0.0, 1.0));
  return alpha << 24 | channel(a.r, b.r) << 16 | channel(a.g, b.g) << 8 | channel(a.b, b.b);
}

// One conversion of the label format, checked.
struct Conversion {
  // Literal text before the conversion; the text after it is set on the last part only.
  std::wstring prefix, suffix;
  std::string printfFormat;  // "%-08.3f"
  enum Kind { Number, Hour, Minute, Second } kind = Number;
  bool timeOfDay = false;
};

// Splits the format into conversions with their literal text. Numbers and clock fields exclude
// each other, and only one number is allowed because FormatLabel hands printf a single double.
// Clears its outputs first, so the same vector can be reused after a failed parse.
bool Parse(const std::wstring& f, std::vector<Conversion>& parts, bool& clock) {
  parts.clear();
  clock = false;
  std::wstring literal;
  bool number = false;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] != L'%') {
      literal += f[i];
      continue;
    }
    if (i + 1 >= f.size()) return false;
    wchar_t c = f[i + 1];
    if (c == L'%') {
      literal += L'%';
      ++i;
      continue;
    }
    if (c == L'H' || c == L'M' || c == L'S') {
      if (number) return false;
      clock = true;
      Conversion part;
      part.prefix = literal;
      literal.clear();
      part.kind = c == L'H' ? Conversion::Hour : c == L'M' ? Conversion::Minute : Conversion::Second;
      parts.push_back(part);
      ++i;
      continue;
    }
    if (number || clock) return false;
    std::size_t j = i + 1;
    // Rebuilt from accepted characters only, so a '*', a length modifier or a conversion expecting
    // another argument type never reaches printf.
    std::string printfFormat = "%";
    while (j < f.size() && std::wstring(L"-+ #0").find(f[j]) != std::wstring::npos)
      printfFormat += static_cast<char>(f[j++]);
    int width = 0, digits = 0;
    while (j < f.size() && f[j] >= L'0' && f[j] <= L'9') {
      width = width * 10 + (f[j] - L'0');
      printfFormat += static_cast<char>(f[j++]);
      // Checked at each digit, so a long run of digits is refused before width can overflow.
      if (++digits > 2 || width > 32) return false;
    }
    if (j < f.size() && f[j] == L'.') {
      printfFormat += '.';
      ++j;
      int precision = 0;
      digits = 0;
      while (j < f.size() && f[j] >= L'0' && f[j] <= L'9') {
        precision = precision * 10 + (f[j] - L'0');
        printfFormat += static_cast<char>(f[j++]);
        if (++digits > 2 || precision > 15) return false;
      }
    }
    if (j >= f.size() || std::wstring(L"feEgG").find(f[j]) == std::wstring::npos) return false;
    printfFormat += static_cast<char>(f[j]);
    Conversion part;
    part.prefix = literal;
    literal.clear();
    part.printfFormat = printfFormat;
    parts.push_back(part);
    number = true;
    i = j;
  }
  // A format with literal text alone is refused, as it would show no value.
  if (parts.empty()) return false;
  parts.back().suffix = literal;
  return true;
}

// Works on the finished text because rounding decides what reads as zero: -0.0004 with "%.3f"
// prints "-0.000" and becomes "0.000", while "-0.001" keeps its sign.
std::wstring NoNegativeZero(std::wstring text) {
  // A label that reads as zero has no sign.
  if (!text.empty() && text.find(L'-') != std::wstring::npos) {
    bool zero = true;
    for (wchar_t c : text)
      if (c >= L'1' && c <= L'9') zero = false;
    if (zero) {
      std::size_t at = text.find(L'-');
      bool exponent = at > 0 && (text[at - 1] == L'e' || text[at - 1] == L'E');
      if (!exponent) text.erase(at, 1);
    }
  }
  return text;
}

}  // namespace

std::uint32_t ColourScale::Colour(double value) const {
  if (std::isnan(value)) return 0;
  if (counts && std::lround(value) == 0 && std::fabs(value) < 0.5) return 0;
  double span = high - low;
  double t;
  if (counts) {
    // At least one step, so equal ends do not divide by zero. With low 0 and high 4, a value of
    // 2.6 counts as 3 and gives t = 0.75.
    double steps = std::max(1.0, std::round(span));
    t = (std::round(value) - std::round(low)) / steps;
  } else {
    // An empty or inverted range puts every value at the middle of the ramp.
    t = span > 0 ? (value - low) / span : 0.5;
  }
  // Done before RampColour clamps, so a reversed scale gives values above high the ramp's first
  // colour.
  if (reversed) t = 1.0 - t;
  return RampColour(t, opacity);
}

bool IsValidLabelFormat(const std::wstring& format) {
  std::vector<Conversion> parts;
  bool clock = false;
  return Parse(format, parts, clock);
}

std::string FormatLabel(const std::wstring& format, double value) {
  std::vector<Conversion> parts;
  bool clock = false;
  // The fallback always parses, so parts is never empty below.
  if (!Parse(format, parts, clock)) Parse(L"%.3f", parts, clock);
  std::wstring out;
  if (clock) {
    // fmod keeps the sign, so -1.5 needs the added day to become 22.5.
    double hours = std::fmod(value, 24.0);
    if (hours < 0) hours += 24.0;
    // Rounded once to whole seconds before splitting, so the fields agree. A value just under 24
    // can round to 86400, which the remainder turns into 00:00:00.
    long seconds = std::lround(hours * 3600.0) % 86400;
    for (const auto& p : parts) {
      long field = p.kind == Conversion::Hour     ? seconds / 3600
                   : p.kind == Conversion::Minute ? seconds / 60 % 60
                                                  : seconds % 60;
      wchar_t buf[8];
      std::swprintf(buf, 8, L"%02ld", field);
      out += p.prefix + buf;
    }
    out += parts.back().suffix;
  } else {
    // Room for the longest case: 309 digits of the largest double, a sign, a point and 15
    // decimals.
    char buf[512];
    std::snprintf(buf, sizeof buf, parts[0].printfFormat.c_str(), value);
    out = parts[0].prefix + NoNegativeZero(std::wstring(buf, buf + std::char_traits<char>::length(buf))) +
          parts[0].suffix;
  }
  return WideToUtf8(out);
}

std::wstring ExpandLegendTitle(const std::wstring& title, double startDays, double endDays) {
  // Ends in the wrong order give a span of 0. A span of 1.25 days is 1800 minutes, shown as "1 d 6
  // h"; leftover minutes are dropped.
  auto minutes = std::max(0L, std::lround((endDays - startDays) * 1440.0));
  wchar_t span[64];
  std::swprintf(span, 64, L"%ld d %ld h", minutes / 1440, minutes / 60 % 24);
  auto stamp = [](double days) {
    std::string iso = DateToIso(days);
    // Relies on the date filling characters 0 to 9 and the time starting at 11.
    return Utf8ToWide(iso.substr(0, 10) + " " + iso.substr(11, 5));
  };
  std::wstring out = title;
  auto replace = [&out](const std::wstring& key, const std::wstring& with) {
    // The search resumes after the inserted text, so a replacement containing its own key cannot
    // loop forever.
    for (std::size_t at = out.find(key); at != std::wstring::npos; at = out.find(key, at + with.size()))
      out.replace(at, key.size(), with);
  };
  replace(L"%SPAN%", span);
  replace(L"%START%", stamp(startDays));
  replace(L"%STOP%", stamp(endDays));
  return out;
}

}  // namespace model
