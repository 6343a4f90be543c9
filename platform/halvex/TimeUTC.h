#pragma once
// UTC instants of the host.
//
// DayFraction is an instant split into whole days since 1899-12-30 00:00 UTC (proleptic
// Gregorian calendar) and the time of day, held to the millisecond: floating-point noise of an
// automation date (11:59:59.9999996 for noon) never reaches the text. Format writes it with a
// strftime-like format.
//
// CTimeUTC is built from an automation date (DATE, days since 1899-12-30 00:00 UTC). Before that
// date the integer part is negative and the fraction still counts forward from that day's
// midnight: -1.25 is 1899-12-29 06:00, -0.5 and 0.5 are both 1899-12-30 12:00.
//
// Dates outside years 100..9999 and non-finite values give an invalid instant, whose Format is
// empty text and whose ToDate is NaN.
#include <cstdint>

// The calendar and the continuous day count (DateToContinuousDays, ContinuousDaysToDate): before
// 1899-12-30 a DATE's fraction counts forward, so plain subtraction or comparison of DATEs is
// wrong there; compute on the continuous count and convert back.
#include "mfc/Calendar.h"
#include "mfc/String.h"
#include "win/Types.h"

class DayFraction {
public:
  static constexpr std::int64_t kMillisecondsPerDay = 86400000;

  DayFraction() = default;
  // day: days since 1899-12-30; fraction: part of that day, [0, 1).
  DayFraction(std::int64_t day, double fraction);

  bool IsValid() const { return m_valid; }
  std::int64_t GetDayNumber() const { return m_day; }
  // Time of day as a part of the day, [0, 1).
  double GetFraction() const { return static_cast<double>(m_ms) / kMillisecondsPerDay; }

  int GetYear() const;
  int GetMonth() const;      // 1..12
  int GetDay() const;        // 1..31
  int GetDayOfYear() const;  // 1..366
  int GetDayOfWeek() const;  // 0 Sunday .. 6 Saturday
  int GetHour() const { return static_cast<int>(m_ms / 3600000); }
  int GetMinute() const { return static_cast<int>(m_ms / 60000 % 60); }
  int GetSecond() const { return static_cast<int>(m_ms / 1000 % 60); }
  int GetMillisecond() const { return static_cast<int>(m_ms % 1000); }

  // strftime-like: %Y %y %m %d %e %j %H %I %M %S %p %b %h %B %a %A %u %w %F %T %n %t %%.
  // Seconds are truncated, as strftime does. An unknown directive is written as it stands.
  CString Format(const wchar_t* format) const;

protected:
  void Set(std::int64_t day, std::int64_t msOfDay);
  void SetInvalid() { m_valid = false; }

  std::int64_t m_day = 0;
  std::int64_t m_ms = 0;  // 0 .. kMillisecondsPerDay - 1
  bool m_valid = true;
};

class CTimeUTC : public DayFraction {
public:
  CTimeUTC() = default;
  explicit CTimeUTC(DATE date);
  // A calendar instant; second may carry a fraction. Fields out of range are an invalid instant.
  CTimeUTC(int year, int month, int day, int hour = 0, int minute = 0, double second = 0.0);

  // The automation date of this instant, NaN when invalid.
  DATE ToDate() const;
};
