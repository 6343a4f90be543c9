/*
 * Builds instants from a day and fraction, an automation date or calendar fields, and turns them
 * back into text or a date. Each constructor with arguments checks its input, then either marks
 * the instant invalid or hands a day and milliseconds to Set, which brings them into range. Format
 * and the calendar getters derive their fields from that stored pair on each call.
 */
#include "halvex/TimeUTC.h"

#include <cmath>
#include <string>

namespace {
// Automation dates the host accepts: 0100-01-01 .. 9999-12-31 23:59:59.999.
constexpr double kFirstDate = -657434.0;
constexpr double kLastDateExclusive = 2958466.0;
const wchar_t* const kMonthNames[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                      L"July",    L"August",   L"September", L"October", L"November", L"December"};
const wchar_t* const kDayNames[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                    L"Thursday", L"Friday", L"Saturday"};

// The width counts digits only and the sign comes before the padding: -5 at width 4 is "-0005".
void AppendNumber(std::wstring& out, std::int64_t value, int width, wchar_t pad = L'0') {
  std::wstring digits = std::to_wstring(value < 0 ? -value : value);
  if (value < 0) out += L'-';
  for (int i = static_cast<int>(digits.size()); i < width; ++i) out += pad;
  out += digits;
}
}  // namespace

DayFraction::DayFraction(std::int64_t day, double fraction) {
  if (!std::isfinite(fraction) || fraction < 0.0 || fraction >= 1.0) {
    SetInvalid();
    return;
  }
  // A fraction of 0.9999999999 rounds to 86400000 ms, a full day, which Set turns into 00:00 of
  // day + 1.
  Set(day, std::llround(fraction * kMillisecondsPerDay));
}

void DayFraction::Set(std::int64_t day, std::int64_t msOfDay) {
  // Rounding may carry a time just before midnight into the next day.
  day += msOfDay / kMillisecondsPerDay;
  msOfDay %= kMillisecondsPerDay;
  // % keeps the sign of the dividend, so -1 ms leaves -1 here and becomes 86399999 ms of the day
  // before.
  if (msOfDay < 0) {
    msOfDay += kMillisecondsPerDay;
    --day;
  }
  m_day = day;
  m_ms = msOfDay;
  m_valid = true;
}

// The getters do not look at the valid flag. An instant refused by its constructor still holds day
// 0 and reads as 1899-12-30, so check IsValid first.
int DayFraction::GetYear() const { return static_cast<int>(CivilFromDayNumber(m_day).year); }
int DayFraction::GetMonth() const { return static_cast<int>(CivilFromDayNumber(m_day).month); }
int DayFraction::GetDay() const { return static_cast<int>(CivilFromDayNumber(m_day).day); }
int DayFraction::GetDayOfYear() const { return DayOfYear(m_day); }
int DayFraction::GetDayOfWeek() const { return DayOfWeek(m_day); }

CString DayFraction::Format(const wchar_t* format) const {
  if (!m_valid || !format) return CString();
  const CivilDate c = CivilFromDayNumber(m_day);
  std::wstring out;
  for (const wchar_t* p = format; *p; ++p) {
    if (*p != L'%' || p[1] == L'\0') {
      out += *p;
      continue;
    }
    const wchar_t d = *++p;
    switch (d) {
      case L'Y': AppendNumber(out, c.year, 4); break;
      // The second % keeps years before 0 within 0..99: -5 gives 95.
      case L'y': AppendNumber(out, (c.year % 100 + 100) % 100, 2); break;
      case L'm': AppendNumber(out, c.month, 2); break;
      case L'd': AppendNumber(out, c.day, 2); break;
      case L'e': AppendNumber(out, c.day, 2, L' '); break;
      case L'j': AppendNumber(out, GetDayOfYear(), 3); break;
      case L'H': AppendNumber(out, GetHour(), 2); break;
      // Hours 0 and 12 both give 12, and 13 gives 1.
      case L'I': AppendNumber(out, (GetHour() + 11) % 12 + 1, 2); break;
      case L'M': AppendNumber(out, GetMinute(), 2); break;
      case L'S': AppendNumber(out, GetSecond(), 2); break;
      case L'p': out += GetHour() < 12 ? L"AM" : L"PM"; break;
      case L'B': out += kMonthNames[c.month - 1]; break;
      case L'b':
      case L'h': out += std::wstring(kMonthNames[c.month - 1], 3); break;
      case L'A': out += kDayNames[GetDayOfWeek()]; break;
      case L'a': out += std::wstring(kDayNames[GetDayOfWeek()], 3); break;
      case L'u': AppendNumber(out, GetDayOfWeek() == 0 ? 7 : GetDayOfWeek(), 1); break;
      case L'w': AppendNumber(out, GetDayOfWeek(), 1); break;
      // The nested format holds neither %F nor %T, so the recursion ends after one level.
      case L'F': out += Format(L"%Y-%m-%d").str(); break;
      case L'T': out += Format(L"%H:%M:%S").str(); break;
      case L'n': out += L'\n'; break;
      case L't': out += L'\t'; break;
      case L'%': out += L'%'; break;
      default:
        out += L'%';
        out += d;
        break;
    }
  }
  return CString(std::move(out));
}

CTimeUTC::CTimeUTC(DATE date) {
  const double whole = std::trunc(date);
  // The lower bound is tested on the whole part because the fraction counts forward: -657434.75 is
  // 18:00 on the first day, yet is less than kFirstDate.
  if (!std::isfinite(date) || whole < kFirstDate || date >= kLastDateExclusive) {
    SetInvalid();
    return;
  }
  const DayAndTime split = SplitDate(date, kMillisecondsPerDay);
  Set(split.day, split.units);
}

CTimeUTC::CTimeUTC(int year, int month, int day, int hour, int minute, double second) {
  if (month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      !std::isfinite(second) || second < 0.0 || second >= 60.0) {
    SetInvalid();
    return;
  }
  // Month and day are known to be at least 1 by now, so the casts to unsigned keep their values
  // and DaysInMonth gets a month of 1..12.
  if (year < 100 || year > 9999 || static_cast<unsigned>(day) > DaysInMonth(year, static_cast<unsigned>(month))) {
    SetInvalid();  // 31 April, 29 February of a common year, ...
    return;
  }
  // Rounding can fill the day: 23:59:59.9996 adds up to 86400000 ms, which Set carries into the
  // next midnight.
  Set(DayNumberFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)),
      (hour * 3600 + minute * 60) * 1000LL + std::llround(second * 1000.0));
}

DATE CTimeUTC::ToDate() const {
  if (!IsValid()) return std::nan("");
  return DateFromDayAndFraction(m_day, GetFraction());
}
