/*
 * Checks the arithmetic under a chart axis with plain numbers; nothing is painted. The tests
 * follow the path of an axis: a range is settled, ticks are laid on round numbers or instants
 * within it, ticks are written as text, labels that would collide are dropped, and values are
 * mapped to pixels. Two tests go through a content and its axes, the rest call the chartkit
 * functions directly. Instants are day counts from 1899-12-30 with the time of day as the
 * fraction.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ChartTestSupport.h"
#include "xtp/chart/ChartScale.h"

using namespace charttest;
using chartkit::ValueRange;

TEST(ChartRange, ResolveRangeNeverGivesAZeroOrInvertedWidth) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    const char* name;
    double lo, hi;
    bool log;
    double minPositive, wantLo, wantHi;
  } rows[] = {
      {"ordered", 1, 5, false, inf, 1, 5},
      {"inverted fixed range is put in order", 5, 1, false, inf, 1, 5},
      {"zero width at 5 widens by 5 %", 5, 5, false, inf, 4.75, 5.25},
      {"zero width at 0", 0, 0, false, inf, -0.5, 0.5},
      {"log with non-positive minimum uses the smallest positive datum", -3, 100, true, 0.01, 0.01, 100},
      {"log zero width", 10, 10, true, 10, 1, 100},
  };
  for (const Row& r : rows) {
    // A range without width is opened on both sides: 5 by 5 % of itself, 0.25, to 4.75 and 5.25;
    // 0, whose 5 % is nothing, by 0.5; a logarithmic 10 by one factor of the base, to 1 and 100.
    ValueRange v = chartkit::ResolveRange(r.lo, r.hi, r.log, 10.0, r.minPositive);
    EXPECT_DOUBLE_EQ(v.lo, r.wantLo) << r.name;
    EXPECT_DOUBLE_EQ(v.hi, r.wantHi) << r.name;
  }
}

TEST(ChartRange, AutomaticRangeFollowsDataZeroLevelAndMargins) {
  CXTPChartContent c;
  auto* s = AddSeries<CXTPChartLineSeriesStyle>(c, L"s", {{10, 100}, {20, 200}, {30, std::nan("")}});
  auto* x = s->GetDiagram()->GetAxisX();
  auto* y = s->GetDiagram()->GetAxisY();
  // The NaN point stretches neither axis.
  EXPECT_DOUBLE_EQ(x->GetRange()->GetMinValue(), 10);
  EXPECT_DOUBLE_EQ(x->GetRange()->GetMaxValue(), 20);
  EXPECT_DOUBLE_EQ(y->GetRange()->GetMinValue(), 0);  // zero level shown by default
  // The margin is 5 % of the span: 0 to 200 gives 10 and so 210, while the zero end gets none.
  // Without the zero level the span is 100 to 200, the margin 5 and the minimum 95.
  EXPECT_DOUBLE_EQ(y->GetRange()->GetMaxValue(), 210);
  y->GetRange()->SetShowZeroLevel(FALSE);
  EXPECT_DOUBLE_EQ(y->GetRange()->GetMinValue(), 95);
  y->GetRange()->SetAutoRange(FALSE);
  y->GetRange()->SetMinValue(3);
  y->GetRange()->SetMaxValue(3);
  EXPECT_LT(y->GetRange()->GetMinValue(), y->GetRange()->GetMaxValue());
  // View range: the whole range until set.
  EXPECT_DOUBLE_EQ(x->GetRange()->GetViewMaxValue(), 20);
  x->GetRange()->SetViewAutoRange(FALSE);
  x->GetRange()->SetViewMinValue(12);
  x->GetRange()->SetViewMaxValue(14);
  EXPECT_DOUBLE_EQ(x->GetRange()->GetViewMinValue(), 12);
  EXPECT_DOUBLE_EQ(x->GetRange()->GetViewMaxValue(), 14);
}

TEST(ChartRange, GridSpacingAndLogBaseIgnoreInvalidValues) {
  CXTPChartContent c;
  auto* a = AddSeries<CXTPChartLineSeriesStyle>(c, L"s", {})->GetDiagram()->GetAxisX();
  a->SetGridSpacing(30);
  a->SetGridSpacing(0);
  a->SetGridSpacing(-5);
  EXPECT_DOUBLE_EQ(a->GetGridSpacing(), 30);
  // The logarithm of 1 is zero and cannot be divided by, so the base stays at 10.
  a->SetLogarithmicBase(1.0);
  EXPECT_DOUBLE_EQ(a->GetLogarithmicBase(), 10);
}

TEST(ChartTicks, LinearTicksAreExactMultiples) {
  auto t = chartkit::LinearTicks(-0.3, 0.31, 0.1);
  ASSERT_EQ(t.size(), 7u);
  // The comparison is exact: adding 0.1 three times to -0.3 leaves about 2.8e-17, not 0, so ticks
  // have to be made as whole multiples of the step.
  EXPECT_EQ(t[3], 0.0);
  EXPECT_EQ(chartkit::FormatGeneral(t[3], 0.1), "0.0");
  EXPECT_EQ(chartkit::FormatGeneral(-0.2, 0.1), "-0.2");
  EXPECT_TRUE(chartkit::LinearTicks(0, 1, 0).empty());
}

TEST(ChartTicks, DateTicksFallOnRoundInstants) {
  double t0 = chartkit::FromCivil(2024, 2, 28, 22, 17, 3);
  for (const auto& step : chartkit::DateStepCandidates()) {
    auto ticks = chartkit::DateTicks(t0, t0 + step.days * 5, step);
    ASSERT_FALSE(ticks.empty()) << step.days;
    for (double t : ticks) {
      // Steps below a day are checked in whole seconds, as most day fractions are not exact in
      // binary: at a quarter day, 21600 seconds, a tick at 18:00 is 64800, three steps, with
      // remainder 0.
      chartkit::CivilTime c = chartkit::ToCivil(t);
      if (step.months > 0) EXPECT_TRUE(c.day == 1 && c.hour == 0 && c.minute == 0) << step.days;
      else if (step.days >= 1.0) EXPECT_TRUE(c.hour == 0 && c.minute == 0 && c.second == 0) << step.days;
      else
        EXPECT_NEAR(std::fmod(std::round((t - std::floor(t)) * 86400.0), std::round(step.days * 86400.0)), 0.0, 1e-6);
    }
  }
}

TEST(ChartTicks, ADateAxisIn1850ReadsForward) {
  // The axis counts on the continuous day number, so ticks before 1899-12-30 step forward in
  // time like any others: each label is one step after the one before it.
  const double t0 = chartkit::FromCivil(1850, 6, 1, 22, 17, 3);
  EXPECT_EQ(chartkit::FormatDate(t0, "%d/%m/%Y %H:%M:%S"), "01/06/1850 22:17:03");
  for (const auto& step : chartkit::DateStepCandidates()) {
    // Months differ in length, so such a step has no fixed number of seconds to compare with.
    if (step.months > 0) continue;
    auto ticks = chartkit::DateTicks(t0, t0 + step.days * 5, step);
    ASSERT_GE(ticks.size(), 2u) << step.days;
    const long stepSeconds = std::lround(step.days * 86400.0);
    for (size_t i = 1; i < ticks.size(); ++i) {
      chartkit::CivilTime a = chartkit::ToCivil(ticks[i - 1]), b = chartkit::ToCivil(ticks[i]);
      const long dayA = std::lround(chartkit::FromCivil(a.year, a.month, a.day)),
                 dayB = std::lround(chartkit::FromCivil(b.year, b.month, b.day));
      // Counted in integers from the calendar fields, so it tests what a label would say rather
      // than the raw tick. About -18109 days come to -1.56e9 seconds, which fits a 32-bit long.
      const long secondsA = dayA * 86400L + a.hour * 3600 + a.minute * 60 + a.second;
      const long secondsB = dayB * 86400L + b.hour * 3600 + b.minute * 60 + b.second;
      EXPECT_EQ(secondsB - secondsA, stepSeconds)
          << step.days << " " << chartkit::FormatDate(ticks[i], "%d/%m/%Y %H:%M:%S");
    }
  }
}

TEST(ChartTicks, DateFormatting) {
  // Leap day, and an instant a hair before midnight is written as the midnight.
  EXPECT_EQ(chartkit::FormatDate(chartkit::FromCivil(2024, 2, 29, 13, 5, 9), "%d/%m/%Y\n%H:%M:%S"),
            "29/02/2024\n13:05:09");
  EXPECT_EQ(chartkit::FormatDate(chartkit::FromCivil(2024, 3, 1) - 1e-9, "%d/%m/%Y %H:%M"), "01/03/2024 00:00");
  EXPECT_EQ(chartkit::FormatDate(0.0, "%Y-%m-%d %j"), "1899-12-30 364");
  // Before the epoch the fraction counts forward.
  EXPECT_EQ(chartkit::FormatDate(-0.75, "%d %H"), "29 06");
}

TEST(ChartTicks, PatternsWithOtherThanOneNumberAreRefused) {
  EXPECT_EQ(chartkit::FormatWithPattern("%.0e", 0.001), "1e-03");
  EXPECT_EQ(chartkit::FormatWithPattern("Average\n%.3f", 0.0), "Average\n0.000");
  EXPECT_EQ(chartkit::FormatWithPattern("%d km", 12.6), "13 km");
  EXPECT_EQ(chartkit::FormatWithPattern("100%%", 5), "100%");
  // A string or a second conversion would read arguments that are not there.
  EXPECT_EQ(chartkit::FormatWithPattern("%s", 2.5), "2.5");
  EXPECT_EQ(chartkit::FormatWithPattern("%f %f", 2.5), "2.5");
  EXPECT_EQ(chartkit::FormatWithPattern("%n", 2.5), "2.5");
}

TEST(ChartTicks, ThinningKeepsFirstAndLastAndRemovesOverlaps) {
  struct Row {
    const char* name;
    std::vector<double> centers;
    double extent;
    // Indices into centers, listed by position along the axis: {60, 0, 30} gives 1, 2, 0.
    std::vector<size_t> kept;
  } rows[] = {
      {"no overlap keeps all", {0, 50, 100}, 20, {0, 1, 2}},
      {"dense keeps every other", {0, 15, 30, 45, 60}, 20, {0, 2, 4}},
      {"last displaces its colliding neighbour", {0, 30, 60, 75}, 20, {0, 1, 3}},
      {"two on one spot keep the first", {0, 1}, 20, {0}},
      {"unsorted input", {60, 0, 30}, 20, {1, 2, 0}},
      // Regression: widths that differ made a greedy pass keep unevenly spaced labels.
      {"uneven widths keep an even stride", {0, 24, 48, 72, 96, 120, 144, 168, 192}, -1, {0, 2, 4, 6, 8}},
  };
  for (const Row& r : rows) {
    std::vector<double> ext(r.centers.size(), r.extent);
    if (r.extent < 0) ext = {30, 20, 20, 30, 20, 20, 20, 20, 30};
    // Two centres must be half of each width plus the gap of 2 apart. At width 20 that is 22, so
    // 15 apart is too close and every other label, 30 apart, stays. In the uneven row 30 next to
    // 20 needs 27 but has 24, so the stride becomes 2 throughout.
    EXPECT_EQ(chartkit::ThinLabels(r.centers, ext, 2.0), r.kept) << r.name;
  }
}

TEST(ChartMapper, FlipReverseAndLogInOnePlace) {
  chartkit::AxisMapper y(0, 10, false, 10, false, 400, 100);  // y grows downwards on screen
  EXPECT_DOUBLE_EQ(y.ToPixel(0), 400);
  EXPECT_DOUBLE_EQ(y.ToPixel(10), 100);
  chartkit::AxisMapper rev(0, 90, false, 10, true, 0, 90);
  EXPECT_DOUBLE_EQ(rev.ToPixel(90), 0);  // zenith at the centre of a sky plot
  EXPECT_DOUBLE_EQ(rev.ToPixel(0), 90);
  // 1 to 1000 is three decades over 300 pixels, so 10, one decade in, lies at 100.
  chartkit::AxisMapper lg(1, 1000, true, 10, false, 0, 300);
  EXPECT_NEAR(lg.ToPixel(10), 100, 1e-9);
  EXPECT_FALSE(lg.IsValid(0));
  EXPECT_FALSE(lg.IsValid(-1));
  EXPECT_FALSE(y.IsValid(std::nan("")));
}
