#pragma once
// The framework's one calendar: proleptic Gregorian civil dates as day numbers counted from
// 1899-12-30, the day zero of automation dates (DATE).
//
// A DATE before that day has a negative integer part and a fraction that still counts forward
// from that day's midnight: -1.25 is 1899-12-29 06:00. The continuous day count (negative
// before 1899-12-30, fraction always forward) is what arithmetic, comparison and axes use.
#include <cstdint>

#include "win/Types.h"

struct CivilDate {
  std::int64_t year;
  unsigned month;  // 1..12
  unsigned day;    // 1..31
};

// Days since 1899-12-30 of a civil date; month 1..12, day 1..31 (not checked against the month).
std::int64_t DayNumberFromCivil(std::int64_t year, unsigned month, unsigned day);
CivilDate CivilFromDayNumber(std::int64_t dayNumber);

bool IsLeapYear(std::int64_t year);
// 0 for a month outside 1..12.
unsigned DaysInMonth(std::int64_t year, unsigned month);
// 1..366
int DayOfYear(std::int64_t dayNumber);
// 0 Sunday .. 6 Saturday
int DayOfWeek(std::int64_t dayNumber);

// DATE <-> continuous day count.
double DateToContinuousDays(DATE date);
DATE ContinuousDaysToDate(double days);

// An instant as its day number and time of day in 1/unitsPerDay (86400000: milliseconds),
// rounded to the unit; a time that rounds up to midnight belongs to the next day.
struct DayAndTime {
  std::int64_t day;
  std::int64_t units;
};
DayAndTime SplitContinuousDays(double days, std::int64_t unitsPerDay);
// The same for a DATE, read by its own rule: the integer part names the day, the fraction
// counts forward from its midnight. The value must be finite.
DayAndTime SplitDate(DATE date, std::int64_t unitsPerDay);
// The DATE of a day number and a time of day (days, [0, 1)).
DATE DateFromDayAndFraction(std::int64_t day, double fraction);
