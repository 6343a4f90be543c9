#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "mfc/Calendar.h"
#include "mfc/Controls.h"

namespace {
using namespace std::chrono;

// 1899-12-30 as the standard library counts it, the reference for the one calendar.
const sys_days kDayZero = sys_days{year{1899} / December / 30};

TEST(Calendar, DayNumbersAgreeWithTheStandardCalendarOverTheHostsYears) {
  // Years 100 to 9999 and a little beyond, every 37th day so that every month and weekday is met.
  for (std::int64_t n = -700000; n <= 3000000; n += 37) {
    const year_month_day ref{kDayZero + days{n}};
    const CivilDate c = CivilFromDayNumber(n);
    ASSERT_EQ(c.year, static_cast<int>(ref.year())) << n;
    ASSERT_EQ(c.month, static_cast<unsigned>(ref.month())) << n;
    ASSERT_EQ(c.day, static_cast<unsigned>(ref.day())) << n;
    ASSERT_EQ(DayNumberFromCivil(c.year, c.month, c.day), n);
    ASSERT_EQ(DayOfWeek(n), static_cast<int>(weekday{kDayZero + days{n}}.c_encoding())) << n;
    const sys_days newYear{ref.year() / January / 1};
    ASSERT_EQ(DayOfYear(n), (kDayZero + days{n} - newYear).count() + 1) << n;
  }
}

TEST(Calendar, MonthLengths) {
  struct Row {
    std::int64_t year;
    unsigned month, days;
  } rows[] = {{2024, 2, 29}, {2023, 2, 28},  {1900, 2, 28}, {2000, 2, 29},
              {1850, 4, 30}, {1850, 12, 31}, {2024, 0, 0},  {2024, 13, 0}};
  for (const Row& r : rows) EXPECT_EQ(DaysInMonth(r.year, r.month), r.days) << r.year << "-" << r.month;
}

TEST(Calendar, DatesSplitByTheirOwnRuleAndTheContinuousCountByItsOwn) {
  struct Row {
    double value;
    bool isDate;  // an automation date, else a continuous day count
    std::int64_t day, seconds;
  } rows[] = {
      {-1.25, true, -1, 6 * 3600},    // the fraction of a date counts forward from its day's midnight
      {-1.25, false, -2, 18 * 3600},  // the continuous count runs on through the day before
      {-0.5, true, 0, 12 * 3600},          {0.5, true, 0, 12 * 3600},
      {-1.0 - 0.999999999999, true, 0, 0},  // rounds up to the next midnight, which is later in time
      {2.0 - 1e-9, false, 2, 0},
  };
  for (const Row& r : rows) {
    const DayAndTime t = r.isDate ? SplitDate(r.value, 86400) : SplitContinuousDays(r.value, 86400);
    EXPECT_EQ(t.day, r.day) << r.value << (r.isDate ? " date" : " days");
    EXPECT_EQ(t.units, r.seconds) << r.value << (r.isDate ? " date" : " days");
  }
  for (double days : {-18262.75, -0.25, 0.0, 45351.5})
    EXPECT_DOUBLE_EQ(DateToContinuousDays(ContinuousDaysToDate(days)), days);
  EXPECT_EQ(DateFromDayAndFraction(-1, 0.25), -1.25);
}

TEST(Calendar, ATimeRoundedToMidnightBeforeTheEpochIsTheNextDay) {
  // Fault mended: the picker's conversion carried such a time a day backwards (1899-12-28).
  SYSTEMTIME st;
  ASSERT_TRUE(VariantTimeToSystemTime(-1.9999999999, &st));
  EXPECT_EQ(st.wYear, 1899);
  EXPECT_EQ(st.wMonth, 12);
  EXPECT_EQ(st.wDay, 30);
  EXPECT_EQ(st.wHour, 0);
}
}  // namespace
