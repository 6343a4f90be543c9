/*
 * Converts between civil dates, day numbers and DATE values. Both civil conversions count in
 * 400-year eras of 146097 days, with years starting on 1 March so that a leap day falls at the
 * year's end. The two Split functions differ in how they read a negative value, then share Carry
 * to bring the rounded time into one day.
 */
#include "mfc/Calendar.h"

#include <cmath>

namespace {
// H. Hinnant's civil-date algorithms count days from 0000-03-01; this is that count of
// 1899-12-30 (719468 for 1970-01-01, less 25569).
constexpr std::int64_t kShiftToMarchZero = 719468 - 25569;
}  // namespace

std::int64_t DayNumberFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down: year -1
  // gives era -1 and yoe 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // The months' starts counted from March come from this one expression: March gives 0, April 31,
  // May 61.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - kShiftToMarchZero;
}

CivilDate CivilFromDayNumber(std::int64_t z) {
  z += kShiftToMarchZero;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365; the era's last day, 146096, becomes 145999 and
  // so still year 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

bool IsLeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned DaysInMonth(std::int64_t y, unsigned m) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

int DayOfYear(std::int64_t dayNumber) {
  return static_cast<int>(dayNumber - DayNumberFromCivil(CivilFromDayNumber(dayNumber).year, 1, 1)) + 1;
}

int DayOfWeek(std::int64_t dayNumber) {
  // 1899-12-30 was a Saturday.
  const std::int64_t w = (dayNumber + 6) % 7;
  // The remainder keeps the dividend's sign: day -7 gives -1, which becomes 6, a Saturday like day
  // 0.
  return static_cast<int>(w < 0 ? w + 7 : w);
}

double DateToContinuousDays(DATE date) {
  if (date >= 0.0) return date;
  const double whole = std::trunc(date);
  // For -1.25 the whole part is -1 and the fraction 0.25 is added forward, giving -0.75.
  return whole + (whole - date);
}

DATE ContinuousDaysToDate(double days) {
  if (days >= 0.0) return days;
  const double whole = std::floor(days);
  // Rounds down, not toward zero, to find the day: -0.75 gives day -1 and fraction 0.25, so -1.25.
  return whole - (days - whole);
}

namespace {
DayAndTime Carry(std::int64_t day, std::int64_t units, std::int64_t unitsPerDay) {
  day += units / unitsPerDay;
  units %= unitsPerDay;
  // Leaves units in [0, unitsPerDay) by borrowing a day. At 24 units a day, day 5 with 24 units
  // has already become day 6 with 0.
  if (units < 0) {
    units += unitsPerDay;
    --day;
  }
  return {day, units};
}
}  // namespace

DayAndTime SplitContinuousDays(double days, std::int64_t unitsPerDay) {
  const double whole = std::floor(days);
  return Carry(static_cast<std::int64_t>(whole), std::llround((days - whole) * static_cast<double>(unitsPerDay)),
               unitsPerDay);
}

DayAndTime SplitDate(DATE date, std::int64_t unitsPerDay) {
  // The fraction counts forward whatever the sign, so a negative date's is subtracted from its
  // integer part.
  const double whole = std::trunc(date);
  return Carry(static_cast<std::int64_t>(whole),
               std::llround(std::fabs(date - whole) * static_cast<double>(unitsPerDay)), unitsPerDay);
}

DATE DateFromDayAndFraction(std::int64_t day, double fraction) {
  return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}
