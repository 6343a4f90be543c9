/*
 * Converts between the ISO 8601 UTC text of scenario files and automation dates. Both directions
 * pass through a continuous day count, which runs forward on both sides of day zero, so the sign
 * rule of DATE stays inside the helper conversions. Parsing answers bad text with nullopt.
 */
#include "model/scenario/Date.h"

#include "halvex/TimeUTC.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace model {
namespace {
constexpr std::int64_t kMsPerDay = 86'400'000;

// Takes exactly n decimal digits, no sign or blank; on failure out may hold a partial number.
bool Digits(std::string_view s, std::size_t pos, std::size_t n, int& out) {
  if (pos + n > s.size()) return false;
  out = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}
}  // namespace

std::optional<DATE> IsoToDate(std::string_view s) {
  int y, mo, d, h, mi, sec;
  if (!Digits(s, 0, 4, y) || s.size() < 20 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
      !Digits(s, 8, 2, d) || s[10] != 'T' || !Digits(s, 11, 2, h) || s[13] != ':' || !Digits(s, 14, 2, mi) ||
      s[16] != ':' || !Digits(s, 17, 2, sec))
    return std::nullopt;
  std::size_t pos = 19;
  double fraction = 0;
  if (s[pos] == '.') {
    double scale = 0.1;
    ++pos;
    std::size_t first = pos;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      fraction += (s[pos] - '0') * scale;
      scale /= 10;
      ++pos;
    }
    if (pos == first) return std::nullopt;
  }
  if (pos + 1 != s.size() || s[pos] != 'Z') return std::nullopt;
  // Second 60 is refused, so a leap second cannot be read.
  if (d < 1 || static_cast<unsigned>(d) > DaysInMonth(y, static_cast<unsigned>(mo)) || h > 23 || mi > 59 || sec > 59)
    return std::nullopt;
  std::int64_t day = DayNumberFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  double seconds = h * 3600.0 + mi * 60.0 + sec + fraction;
  return ContinuousDaysToDate(static_cast<double>(day) + seconds / 86400.0);
}

std::string DateToIso(DATE date) {
  // Rounding comes before the split, so 23:59:59.9996 carries into the next day instead of
  // printing 1000 ms.
  auto ms = static_cast<std::int64_t>(std::llround(DateToContinuousDays(date) * static_cast<double>(kMsPerDay)));
  // Floor division, since / truncates toward zero: -64,800,000 ms gives day -1 with 21,600,000 ms
  // left, which is 06:00.
  std::int64_t day = ms >= 0 ? ms / kMsPerDay : -((-ms + kMsPerDay - 1) / kMsPerDay);
  std::int64_t inDay = ms - day * kMsPerDay;
  const CivilDate c = CivilFromDayNumber(day);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ", static_cast<long long>(c.year),
                c.month, c.day, static_cast<long long>(inDay / 3'600'000), static_cast<long long>(inDay / 60'000 % 60),
                static_cast<long long>(inDay / 1000 % 60), static_cast<long long>(inDay % 1000));
  return buf;
}

}  // namespace model
