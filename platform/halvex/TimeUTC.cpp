#include "halvex/TimeUTC.h"

#include <cmath>
#include <string>

namespace {
// Automation dates the host accepts: 0100-01-01 .. 9999-12-31 23:59:59.999.
constexpr double kFirstDate = -657434.0;
constexpr double kLastDateExclusive = 2958466.0;
// Days from 1970-01-01 to 1899-12-30.
constexpr std::int64_t kEpochOffsetDays = -25569;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month;
  unsigned day;
};
Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

Civil CivilOf(std::int64_t dayNumber) { return CivilFromDays(dayNumber + kEpochOffsetDays); }

const wchar_t* const kMonthNames[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                      L"July",    L"August",   L"September", L"October", L"November", L"December"};
const wchar_t* const kDayNames[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                    L"Thursday", L"Friday", L"Saturday"};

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
  Set(day, std::llround(fraction * kMillisecondsPerDay));
}

void DayFraction::Set(std::int64_t day, std::int64_t msOfDay) {
  // Rounding may carry a time just before midnight into the next day.
  day += msOfDay / kMillisecondsPerDay;
  msOfDay %= kMillisecondsPerDay;
  if (msOfDay < 0) {
    msOfDay += kMillisecondsPerDay;
    --day;
  }
  m_day = day;
  m_ms = msOfDay;
  m_valid = true;
}

int DayFraction::GetYear() const { return static_cast<int>(CivilOf(m_day).year); }
int DayFraction::GetMonth() const { return static_cast<int>(CivilOf(m_day).month); }
int DayFraction::GetDay() const { return static_cast<int>(CivilOf(m_day).day); }
int DayFraction::GetDayOfYear() const {
  const Civil c = CivilOf(m_day);
  return static_cast<int>(m_day - (DaysFromCivil(c.year, 1, 1) - kEpochOffsetDays)) + 1;
}
int DayFraction::GetDayOfWeek() const {
  // 1899-12-30 was a Saturday.
  const std::int64_t w = (m_day + 6) % 7;
  return static_cast<int>(w < 0 ? w + 7 : w);
}

CString DayFraction::Format(const wchar_t* format) const {
  if (!m_valid || !format) return CString();
  const Civil c = CivilOf(m_day);
  std::wstring out;
  for (const wchar_t* p = format; *p; ++p) {
    if (*p != L'%' || p[1] == L'\0') {
      out += *p;
      continue;
    }
    const wchar_t d = *++p;
    switch (d) {
      case L'Y': AppendNumber(out, c.year, 4); break;
      case L'y': AppendNumber(out, (c.year % 100 + 100) % 100, 2); break;
      case L'm': AppendNumber(out, c.month, 2); break;
      case L'd': AppendNumber(out, c.day, 2); break;
      case L'e': AppendNumber(out, c.day, 2, L' '); break;
      case L'j': AppendNumber(out, GetDayOfYear(), 3); break;
      case L'H': AppendNumber(out, GetHour(), 2); break;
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

double DateToContinuousDays(DATE date) {
  if (date >= 0.0) return date;
  const double whole = std::trunc(date);
  return whole + (whole - date);
}

DATE ContinuousDaysToDate(double days) {
  if (days >= 0.0) return days;
  const double whole = std::floor(days);
  return whole - (days - whole);
}

CTimeUTC::CTimeUTC(DATE date) {
  // The integer part names the day (toward zero); the fraction counts forward from its midnight
  // whatever the sign, so a negative date's fraction is subtracted from its integer part.
  const double whole = std::trunc(date);
  if (!std::isfinite(date) || whole < kFirstDate || date >= kLastDateExclusive) {
    SetInvalid();
    return;
  }
  const double fraction = std::fabs(date - whole);
  Set(static_cast<std::int64_t>(whole), std::llround(fraction * kMillisecondsPerDay));
}

CTimeUTC::CTimeUTC(int year, int month, int day, int hour, int minute, double second) {
  if (month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      !std::isfinite(second) || second < 0.0 || second >= 60.0) {
    SetInvalid();
    return;
  }
  const std::int64_t dayNumber = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                                 kEpochOffsetDays;
  if (CivilOf(dayNumber).day != static_cast<unsigned>(day) || year < 100 || year > 9999) {
    SetInvalid();  // 31 April, 29 February of a common year, ...
    return;
  }
  Set(dayNumber, (hour * 3600 + minute * 60) * 1000LL + std::llround(second * 1000.0));
}

DATE CTimeUTC::ToDate() const {
  if (!IsValid()) return std::nan("");
  const double fraction = GetFraction();
  return m_day >= 0 ? static_cast<double>(m_day) + fraction : static_cast<double>(m_day) - fraction;
}
