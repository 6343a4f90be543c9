/*
 * Converts between numbers and text, the doubles through the charconv functions. Output is built
 * in a local buffer and widened. Input is reduced to trimmed ASCII, and the parse must then reach
 * its end before the caller's value is written.
 */
#include "halvex/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {
CString Widen(const char* first, const char* last) { return CString(std::wstring(first, last)); }

// The text as ASCII without surrounding blanks; empty when any other character is in it.
std::string Narrow(std::wstring_view text) {
  const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::string out;
  for (wchar_t c : text) {
    // One foreign character, a NUL included, rejects the whole text: both parsers return false on
    // an empty result, whereas a bare cast could turn it into a digit.
    if (c <= 0 || c > 0x7F) return {};
    out += static_cast<char>(c);
  }
  return out;
}
}  // namespace

CString ToString(double value) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return Widen(buf, r.ptr);
}

CString ToString(double value, int decimals) {
  decimals = std::clamp(decimals, 0, 17);
  // Fixed notation of 1e308 needs 309 digits before the point.
  char buf[400];
  // The longest result (sign, 309 digits, point, 17 decimals) is 328 characters, so r.ec needs no
  // check.
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return Widen(buf, r.ptr);
}

CString ToString(int value) { return CString(std::to_wstring(value)); }

bool ToDouble(std::wstring_view text, double& value) {
  std::string s = Narrow(text);
  // from_chars takes no leading '+'; people do type one.
  std::size_t start = (s.size() > 1 && s[0] == '+' && s[1] != '-') ? 1 : 0;
  if (s.size() == start) return false;
  double v = 0.0;
  const auto r = std::from_chars(s.data() + start, s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  value = v;
  return true;
}

bool ToInt(std::wstring_view text, int& value) {
  std::string s = Narrow(text);
  // "+-5" keeps its plus, which from_chars refuses; skipping it would read the text as -5.
  std::size_t start = (s.size() > 1 && s[0] == '+' && s[1] != '-') ? 1 : 0;
  if (s.size() == start) return false;
  int v = 0;
  const auto r = std::from_chars(s.data() + start, s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  value = v;
  return true;
}
