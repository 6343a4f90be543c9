#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <random>

#include "halvex/TimeUTC.h"
#include "halvex/Units.h"

namespace {
CString Iso(DATE d) { return CTimeUTC(d).Format(L"%Y-%m-%d %H:%M:%S"); }

// Days since 1899-12-30 counted on a straight line -> automation date, whose negative values
// keep the day in the integer part and count the fraction forward.
DATE LinearToDate(double linearDays) {
  const double whole = std::floor(linearDays);
  return whole >= 0 ? linearDays : whole - (linearDays - whole);
}
}  // namespace

// Automation dates with the calendar instants they name (the platform's published examples:
// 0 is 1899-12-30, 2.5 is 1900-01-01 noon, -1.25 is 1899-12-29 06:00).
TEST(CTimeUTC, AutomationDatesToCalendar) {
  struct Row {
    const char* regime;
    DATE date;
    const wchar_t* iso;
  } rows[] = {
      {"epoch", 0.0, L"1899-12-30 00:00:00"},
      {"one day", 1.0, L"1899-12-31 00:00:00"},
      {"noon 1900-01-01", 2.5, L"1900-01-01 12:00:00"},
      {"1900 is no leap year", 60.0, L"1900-02-28 00:00:00"},
      {"day after 28 Feb 1900", 61.0, L"1900-03-01 00:00:00"},
      {"unix epoch", 25569.0, L"1970-01-01 00:00:00"},
      {"J2000 day", 36526.5, L"2000-01-01 12:00:00"},
      {"leap day 2024", 45351.75, L"2024-02-29 18:00:00"},
      {"negative, fraction counts forward", -1.25, L"1899-12-29 06:00:00"},
      {"minus a half is the same noon as plus a half", -0.5, L"1899-12-30 12:00:00"},
      {"negative whole day", -2.0, L"1899-12-28 00:00:00"},
      {"negative near midnight", -1.999999999, L"1899-12-30 00:00:00"},
      {"noon with floating-point noise", 45352.5 - 1e-10, L"2024-03-01 12:00:00"},
      {"seconds truncate", 45352.0 + 59.6 / 86400.0, L"2024-03-01 00:00:59"},
      {"first representable day", -657434.0, L"0100-01-01 00:00:00"},
      {"first day at noon", -657434.5, L"0100-01-01 12:00:00"},
      {"last representable day", 2958465.5, L"9999-12-31 12:00:00"},
  };
  for (const Row& r : rows) EXPECT_EQ(Iso(r.date), r.iso) << r.regime;
}

TEST(CTimeUTC, OutOfRangeAndNonFiniteDatesAreInvalid) {
  for (DATE d : {-657435.0, 2958466.0, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    CTimeUTC t(d);
    EXPECT_FALSE(t.IsValid()) << d;
    EXPECT_EQ(t.Format(L"%Y"), L"") << d;
    EXPECT_TRUE(std::isnan(t.ToDate())) << d;
  }
  struct Row {
    int y, m, d, h, mi;
    double s;
  } bad[] = {{2023, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},   {2024, 13, 1, 0, 0, 0}, {2024, 1, 1, 24, 0, 0},
             {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60.0}, {99, 12, 31, 0, 0, 0}};
  for (const Row& r : bad)
    EXPECT_FALSE(CTimeUTC(r.y, r.m, r.d, r.h, r.mi, r.s).IsValid()) << r.y << "-" << r.m << "-" << r.d;
}

TEST(CTimeUTC, CalendarAndDateRoundTrip) {
  EXPECT_DOUBLE_EQ(CTimeUTC(1899, 12, 29, 6).ToDate(), -1.25);
  EXPECT_DOUBLE_EQ(CTimeUTC(1899, 12, 30, 12).ToDate(), 0.5);
  EXPECT_DOUBLE_EQ(CTimeUTC(2000, 1, 1, 12).ToDate(), 36526.5);
  EXPECT_DOUBLE_EQ(CTimeUTC(1800, 1, 1).ToDate(), -36522.0);
  // Between -1 and 1 a negative date names the same instant as its positive twin.
  EXPECT_DOUBLE_EQ(CTimeUTC(-0.75).ToDate(), 0.75);
  // date -> instant -> date holds to the millisecond on both sides of the epoch.
  for (DATE d : {-36522.123456, -1.25, -1.75, 0.0, 0.999, 12345.678901, 45352.5, 2958465.25}) {
    EXPECT_NEAR(CTimeUTC(d).ToDate(), d, Days(0.0005)) << d;
  }
}

// Every directive against the C library's strftime on gmtime of the same instant: an
// independent calendar, on both sides of 1899-12-30 and across leap years.
TEST(DayFraction, FormatAgreesWithStrftime) {
  const wchar_t* wfmt = L"%Y %y %m %d %e %j %H %I %M %S %p %b %h %B %a %A %u %w %F %T";
  const char* fmt = "%Y %y %m %d %e %j %H %I %M %S %p %b %h %B %a %A %u %w %F %T";
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<long long> seconds(-3'000'000'000LL * 2, 4'000'000'000LL);  // 1779 .. 2096
  for (int i = 0; i < 2000; ++i) {
    const std::time_t unix = static_cast<std::time_t>(seconds(rng));
    std::tm tm{};
    ASSERT_NE(gmtime_r(&unix, &tm), nullptr);
    char expected[256];
    std::strftime(expected, sizeof expected, fmt, &tm);
    const DATE date = LinearToDate(25569.0 + Days(static_cast<double>(unix)));
    EXPECT_EQ(CTimeUTC(date).Format(wfmt).ToUtf8(), expected) << "unix " << unix << " date " << date;
  }
}

TEST(DayFraction, FormatRows) {
  const DATE t = 45351.0 + Days(7 * 3600 + 5 * 60 + 9.25);  // 2024-02-29 07:05:09.25
  struct Row {
    const wchar_t* format;
    const wchar_t* text;
  } rows[] = {
      {L"%d/%m/%Y\n%H:%M:%S", L"29/02/2024\n07:05:09"},
      {L"%d/%m/%Y\n%Hh", L"29/02/2024\n07h"},
      {L"%d/%m/%Y", L"29/02/2024"},
      {L"%H:%M:%S", L"07:05:09"},
      {L"day %j", L"day 060"},
      {L"100%%", L"100%"},
      {L"%SPAN%", L"09PAN%"},  // an ordinary directive followed by text
      {L"%Q %", L"%Q %"},      // unknown directive and a lone trailing '%' stay as written
      {L"", L""},
  };
  for (const Row& r : rows) EXPECT_EQ(CTimeUTC(t).Format(r.format), r.text) << CString(r.format).ToUtf8();
  EXPECT_EQ(CTimeUTC(t).GetMillisecond(), 250);
}

TEST(DayFraction, TimeOfDayOfAFraction) {
  // A day fraction (a mean local solar time, say) read as a time of day.
  EXPECT_EQ(CTimeUTC(0.4375).Format(L"%H:%M:%S"), L"10:30:00");
  EXPECT_EQ(DayFraction(0, 0.75).Format(L"%H:%M:%S"), L"18:00:00");
  EXPECT_EQ(DayFraction(0, 0.9999999999).Format(L"%Y-%m-%d %H:%M:%S"), L"1899-12-31 00:00:00");
  EXPECT_FALSE(DayFraction(0, 1.0).IsValid());
  EXPECT_FALSE(DayFraction(0, -0.1).IsValid());
}

TEST(Units, DaysAndSeconds) {
  EXPECT_DOUBLE_EQ(Days(86400.0), 1.0);
  EXPECT_DOUBLE_EQ(Days(-43200.0), -0.5);
  EXPECT_DOUBLE_EQ(Seconds(0.25), 21600.0);
  EXPECT_DOUBLE_EQ(Seconds(Days(5926.5)), 5926.5);
  EXPECT_DOUBLE_EQ(ToDegrees(ToRadians(123.25)), 123.25);
  EXPECT_DOUBLE_EQ(ToRadians(180.0), 3.141592653589793);
}
