// Axis set-ups, date labels, the value range with the flat-range rule, axis titles, series
// styles and the average line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>

#include "ChartTestFamily.h"
#include "halvex/TimeUTC.h"
#include "model/time/AutomationDate.h"

using namespace charttest;

namespace {

// The scenario is declared before the chart because the chart's initializer reads its start and
// end.
struct Axes : testing::Test {
  ChartScenario scenario;
  CHeightTestChart chart{scenario.start, scenario.end};
  CXTPChartContent& Content() { return *chart.GetContent(); }
  // Adds an empty series when the content has none and otherwise leaves it alone, so a test can
  // call this repeatedly without piling up series.
  CXTPChartDiagram2D* Diagram() {
    if (Content().GetSeries()->GetCount() == 0) Content().GetSeries()->Add(new CXTPChartSeries());
    return chart.GetDiagram2D();
  }
  // Replaces the chart's whole parameter set, so fields not named here go back to the ChartParams
  // defaults.
  void Params(int x, int y = 0, int type = 0) {
    ChartParams p;
    p.XAxisType = x;
    p.YAxisType = y;
    p.ChartType = type;
    chart.SetParams(p);
  }
};

// Returns a DATE, which counts in days, so differences between two of these are days and an hour
// is 1/24.
DATE At(int y, int mo, int d, int h = 0, int mi = 0, double s = 0) { return CTimeUTC(y, mo, d, h, mi, s).ToDate(); }

}  // namespace

// A flat or nearly flat range is widened by one part in 100000 at each bound: 5 becomes 4.99995 to
// 5.00005. The rule multiplies, so a zero bound stays zero, and a constant -5 comes out as
// -4.99995 and -5.00005 with the minimum above the maximum. ConfigureYAxis puts such bounds in
// order.
TEST(FlatRangeRule, Cases) {
  struct Row {
    const char* regime;
    double min, max, expectMin, expectMax;
  } rows[] = {
      {"constant 5", 5, 5, 5 * 0.99999, 5 * 1.00001},
      {"all zero", 0, 0, 0, 0},
      {"zero and tiny", 0, 5e-7, 0, 5e-7 * 1.00001},
      {"negative constant (bounds come out swapped)", -5, -5, -5 * 0.99999, -5 * 1.00001},
      {"a real range", 1, 2, 1, 2},
      {"nearly flat", 7000, 7000.000001, 7000 * 0.99999, 7000.000001 * 1.00001},
  };
  for (const Row& r : rows) {
    // Copies, because the rule changes its arguments in place and the row should stay as written.
    double lo = r.min, hi = r.max;
    ApplyFlatRangeRule(lo, hi);
    EXPECT_DOUBLE_EQ(lo, r.expectMin) << r.regime;
    EXPECT_DOUBLE_EQ(hi, r.expectMax) << r.regime;
  }
}

// The value axis gets a margin of a twentieth of the span on each side: 7000 to 7100 spans 100, so
// the axis runs from 6995 to 7105. A zero span gets no margin. Narrow ranges get more decimals,
// here 5 for a span of 0.004 and 7 for a span of 0.0001.
TEST_F(Axes, ValueAxisMarginsDecimalsAndOrderedBounds) {
  struct Row {
    const char* regime;
    double min, max;
    double lo, hi;
    int decimals;  // -1: the kit's default
  } rows[] = {
      {"0.002 to 0.006", 0.002, 0.006, 0.0018, 0.0062, 5},
      {"7000 to 7100", 7000, 7100, 6995, 7105, -1},
      {"constant 5 widened", 5 * 0.99999, 5 * 1.00001, 5 * 0.99999 - 0.0001 / 20, 5 * 1.00001 + 0.0001 / 20, 7},
      {"all zero", 0, 0, 0, 0, -1},
      // Fault mended: a constant -5 left the kit an inverted range.
      {"constant -5 widened", -5 * 0.99999, -5 * 1.00001, -5 * 1.00001 - 0.0001 / 20, -5 * 0.99999 + 0.0001 / 20, 7},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.regime);
    CHeightTestChart ch(scenario.start, scenario.end);
    // The bounds are written straight into the chart, so no samples are needed and the flat-range
    // rule's results can be fed in exactly.
    ch.m_valueMin = r.min;
    ch.m_valueMax = r.max;
    CXTPChartAxis axis(nullptr, true);
    ch.ConfigureYAxis(&axis);
    EXPECT_FALSE(axis.GetRange()->IsAutoRange());
    EXPECT_FALSE(axis.GetRange()->GetShowZeroLevel());
    EXPECT_NEAR(axis.GetRange()->GetFixedMin(), r.lo, 1e-9);
    EXPECT_NEAR(axis.GetRange()->GetFixedMax(), r.hi, 1e-9);
    // Matters for the negative row, which hands in a minimum above the maximum. The axis has to
    // swap the two before adding the margins.
    EXPECT_LE(axis.GetRange()->GetFixedMin(), axis.GetRange()->GetFixedMax());
    EXPECT_EQ(axis.GetLabel()->GetFormat()->GetCategory(), xtpChartNumber);
    EXPECT_EQ(axis.GetLabel()->GetFormat()->GetDecimalPlaces(), r.decimals);
    EXPECT_FALSE(axis.IsAllowZoom());
  }
}

// The span decides both the step and the label text. Up to two days, labels start at the span's
// own start: 6 hours in 20 steps is 18 minutes, giving 21 labels, while 1.5 days in hours gives
// 37. Above two days, they start at midnight and show dates alone: 10 days steps by half a day
// over the 11 days from midnight to midnight, giving 22 steps and 23 labels.
TEST_F(Axes, DateLabelFormatsAndSteps) {
  struct Row {
    const char* regime;
    DATE t0, t1;
    // In the row of two days and a second, the step is just over 0.1 day, so 30 steps would
    // overshoot the three days from midnight to midnight. That leaves 29 steps and 30 labels.
    int count;
    DATE first, last;
    const char* firstText;
    const char* lastText;
  } rows[] = {
      {"1.5 days: hourly", At(2024, 6, 1, 6), At(2024, 6, 2, 18), 37, At(2024, 6, 1, 6), At(2024, 6, 2, 18),
       "01/06/2024\n06h", "02/06/2024\n18h"},
      {"exactly 2 days: every 2 hours", At(2024, 6, 1), At(2024, 6, 3), 25, At(2024, 6, 1), At(2024, 6, 3),
       "01/06/2024\n00h", "03/06/2024\n00h"},
      // Step span / 20 (just over 0.1 day) from the midnight before the start to the one after the end.
      {"2 days and a second: dates from the midnight before", At(2024, 6, 1, 5), At(2024, 6, 3, 5, 0, 1), 30,
       At(2024, 6, 1), At(2024, 6, 1) + 29 * (2.0 + Days(1)) / 20, "01/06/2024", "03/06/2024"},
      {"10 days: half days", At(2024, 6, 1, 5), At(2024, 6, 11, 5), 23, At(2024, 6, 1), At(2024, 6, 12), "01/06/2024",
       "12/06/2024"},
      {"6 hours: 18 minutes with seconds", At(2024, 6, 1, 0, 0, 0), At(2024, 6, 1, 6), 21, At(2024, 6, 1),
       At(2024, 6, 1, 6), "01/06/2024\n00:00:00", "01/06/2024\n06:00:00"},
      {"zero span: one label", At(2024, 6, 1, 12), At(2024, 6, 1, 12), 1, At(2024, 6, 1, 12), At(2024, 6, 1, 12),
       "01/06/2024\n12:00:00", "01/06/2024\n12:00:00"},
  };
  // All rows use this one diagram, so the exact counts below also show that SetTimeLabels replaces
  // the labels of the row before.
  CXTPChartDiagram2D* d = Diagram();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.regime);
    chart.SetTimeLabels(d, r.t0, r.t1);
    auto* labels = d->GetAxisX()->GetCustomLabels();
    ASSERT_EQ(labels->GetCount(), r.count);
    // The grid spacing stays at 20 in all rows, whatever step the labels use.
    EXPECT_EQ(d->GetAxisX()->GetGridSpacing(), 20.0);
    // Positions may be off by half a second, which is too little to hide a wrong step.
    EXPECT_NEAR(labels->GetAt(0)->GetAxisValue(), r.first, Days(0.5));
    EXPECT_NEAR(labels->GetAt(r.count - 1)->GetAxisValue(), r.last, Days(0.5));
    EXPECT_EQ(labels->GetAt(0)->GetText().ToUtf8(), r.firstText);
    EXPECT_EQ(labels->GetAt(r.count - 1)->GetText().ToUtf8(), r.lastText);
    for (int i = 1; i < labels->GetCount(); ++i)
      EXPECT_GT(labels->GetAt(i)->GetAxisValue(), labels->GetAt(i - 1)->GetAxisValue());
  }
  // Fault mended: summing the step drifted, so labels read a second early and the last was lost.
  // Every label of an 18-minute step is on a whole minute, and the last one is the span's end.
  DATE t0 = At(2024, 6, 1, 0, 0, 0) + 1e-11;
  // The offset of 1e-11 day is under a microsecond, about the smallest change a DATE of this size
  // can hold, so this start is not an exact midnight. A quarter of a day in 18-minute steps must
  // still give 20 steps and 21 labels.
  chart.SetTimeLabels(d, t0, t0 + 0.25);
  auto* labels = d->GetAxisX()->GetCustomLabels();
  ASSERT_EQ(labels->GetCount(), 21);
  for (int i = 0; i < labels->GetCount(); ++i) {
    std::string text = labels->GetAt(i)->GetText().ToUtf8();
    // The text ends in the seconds, so its last three characters show whether a label slipped off
    // the minute.
    EXPECT_EQ(text.substr(text.size() - 3), ":00") << text;
    // The expected time is start plus i times 1080 s, computed afresh for each label so that no
    // rounding builds up in the test itself.
    CTimeUTC expected(At(2024, 6, 1) + i * Days(18 * 60));
    EXPECT_EQ(labels->GetAt(i)->GetText(), expected.Format(L"%d/%m/%Y\n%H:%M:%S"));
  }
}

TEST_F(Axes, ATimeAxisIn1850CountsForwardOnTheContinuousDayNumber) {
  // Fault mended: before 1899-12-30 a DATE's fraction counts forward from a negative integer
  // part, so labels stepped on the DATE itself ran backwards (20:24, 16:48, 13:12 ...).
  struct Row {
    const char* regime;
    // Both are negative DATE values. In that range -1.25 is 06:00 on 29 December 1899, which is
    // -0.75 on a continuous count.
    DATE t0, t1;
    // For the 3-day row the step is 3 / 20 = 0.15 day over the four days from midnight to
    // midnight. That fits 26 steps, so 27 labels, the last of them at 21:36 on 4 June.
    int count;
    int minutesPerLabel;  // 0: date labels
    const char* firstText;
    const char* lastText;
  } rows[] = {
      {"6 hours: 18 minutes with seconds", At(1850, 6, 1, 0), At(1850, 6, 1, 6), 21, 18, "01/06/1850\n00:00:00",
       "01/06/1850\n06:00:00"},
      {"1.5 days: hourly", At(1850, 6, 1, 6), At(1850, 6, 2, 18), 37, 60, "01/06/1850\n06h", "02/06/1850\n18h"},
      // From the midnight before the start, as after 1899.
      {"3 days: dates", At(1850, 6, 1, 5), At(1850, 6, 4, 5), 27, 0, "01/06/1850", "04/06/1850"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.regime);
    CHeightTestChart ch(r.t0, r.t1);
    ChartParams p;
    p.XAxisType = 0;
    ch.SetParams(p);
    ch.GetContent()->GetSeries()->Add(new CXTPChartSeries());
    CXTPChartDiagram2D* d = ch.GetDiagram2D();
    ch.ConfigureXAxis(d);
    CXTPChartAxisRange* range = d->GetAxisX()->GetRange();
    EXPECT_EQ(range->GetFixedMin(), DateToContinuousDays(r.t0));
    EXPECT_EQ(range->GetFixedMax(), DateToContinuousDays(r.t1));
    // Raw DATE values would fail here: 06:00 lies a quarter below 00:00 of the same day, so the
    // first row's range would be inverted.
    EXPECT_LT(range->GetFixedMin(), range->GetFixedMax());
    auto* labels = d->GetAxisX()->GetCustomLabels();
    ASSERT_EQ(labels->GetCount(), r.count);
    EXPECT_EQ(labels->GetAt(0)->GetText().ToUtf8(), r.firstText);
    EXPECT_EQ(labels->GetAt(r.count - 1)->GetText().ToUtf8(), r.lastText);
    for (int i = 1; i < labels->GetCount(); ++i) {
      EXPECT_GT(labels->GetAt(i)->GetAxisValue(), labels->GetAt(i - 1)->GetAxisValue());
      // Date labels carry no time of day, so the check of the exact time below applies to the
      // other rows.
      if (r.minutesPerLabel == 0) continue;
      // The i-th label reads i steps after the first, in time.
      const CTimeUTC expected(model::AddSeconds(r.t0, i * r.minutesPerLabel * 60.0));
      EXPECT_EQ(labels->GetAt(i)->GetText(),
                expected.Format(r.minutesPerLabel == 60 ? L"%d/%m/%Y\n%Hh" : L"%d/%m/%Y\n%H:%M:%S"));
    }
  }
}

// ConfigureXAxis chooses the range and grid from XAxisType. Types 0, 4 and 13 are time axes
// spanning the chart's start and end, types 2 and 3 have fixed degree ranges, and types 14 to 16
// take their range from the atmosphere parameters set below.
TEST_F(Axes, ArgumentAxisPerXAxisType) {
  struct Row {
    int x;
    // Where this is true, the bounds 0 and 10 are the kit's own untouched values. Type 1 is such a
    // row, yet its grid spacing is set to 10.
    bool autoRange;
    // Placeholders in the time-axis rows: the loop uses the scenario's start and end there.
    double lo, hi;
    double spacing;
  } rows[] = {
      {0, false, 0, 0, 20},
      {4, false, 0, 0, 20},
      {13, false, 0, 0, 20},
      {1, true, 0, 10, 10},
      {2, false, -90, 90, 10},
      {3, false, -10, 370, 10},
      {14, false, 1, 50, 1},
      {15, false, 0, 20, 1},
      {16, false, 5, 90, 1},
      // Types without a set-up in the base keep the kit's defaults.
      {7, true, 0, 10, 1},
      {8, true, 0, 10, 1},
      {9, true, 0, 10, 1},
      {10, true, 0, 10, 1},
      {11, true, 0, 10, 1},
      {12, true, 0, 10, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x);
    CHeightTestChart ch(scenario.start, scenario.end);
    ChartParams p;
    p.XAxisType = r.x;
    p.AtmosphereFreqGHz = {50, 1, true};  // bounds in either order: smaller to larger
    p.AtmosphereHeightKm = {0, 20, true};
    p.AtmosphereElevation = {90, 5, true};
    ch.SetParams(p);
    ch.GetContent()->GetSeries()->Add(new CXTPChartSeries());
    CXTPChartDiagram2D* d = ch.GetDiagram2D();
    ch.ConfigureXAxis(d);
    EXPECT_TRUE(d->IsAllowZoom());
    EXPECT_FALSE(d->GetAxisY()->GetRange()->IsAutoRange());  // the value axis is always set up
    CXTPChartAxisRange* range = d->GetAxisX()->GetRange();
    EXPECT_EQ(bool(range->IsAutoRange()), r.autoRange);
    // After 1899-12-30 a DATE and the continuous day number are the same, so the scenario's times
    // can be compared with the axis directly.
    double lo = IsTimeXAxis(r.x) ? scenario.start : r.lo, hi = IsTimeXAxis(r.x) ? scenario.end : r.hi;
    EXPECT_EQ(range->GetFixedMin(), lo);
    EXPECT_EQ(range->GetFixedMax(), hi);
    EXPECT_EQ(d->GetAxisX()->GetGridSpacing(), r.spacing);
    // Custom labels belong to the time axes. Other axis types must be left without them.
    EXPECT_EQ(d->GetAxisX()->GetCustomLabels()->GetCount() > 0, IsTimeXAxis(r.x));
  }
}

// Titles depend on the axis types and, for some, on the chart type as well. For X type 11, chart
// type 36 names the value axis by the Y type, while 38 shows the orbit height for Y types 2 and 7
// alike. For X type 14, chart types 68 and 69 read dB/km, 70 and 71 read dB, and 56 leaves both
// titles alone.
TEST_F(Axes, AxisTitleTable) {
  struct Row {
    int x, y, type;
    const char* argument;  // null: left as it was
    const char* value;
  } rows[] = {
      {0, 0, 0, "", ""},
      {5, 0, 0, "", ""},
      {13, 0, 0, "", ""},
      {1, 0, 0, "Time since Anx (sec)", ""},
      {2, 0, 0, "Latitude (deg)", ""},
      {3, 0, 0, "Argument of latitude (deg)", ""},
      {10, 0, 36, "Orbit height (km)", "Repeat cycle (days)"},
      {10, 1, 36, "Orbit height (km)", "Cycle length (orbits)"},
      {10, 2, 36, nullptr, nullptr},
      {11, 0, 36, "Orbit inclination (deg)", "Repeat cycle (days)"},
      {11, 1, 36, "Orbit inclination (deg)", "Cycle length (orbits)"},
      {11, 2, 38, "Orbit inclination (deg)", "Orbit height (km)"},
      {11, 7, 38, "Orbit inclination (deg)", "Orbit height (km)"},
      {12, 0, 37, "Nodal period (sec)", "Repeat cycle (days)"},
      {12, 1, 37, "Nodal period (sec)", "Cycle length (orbits)"},
      {12, 3, 37, nullptr, nullptr},
      {14, 0, 68, "Frequency (GHz)", "Attenuation (dB/km)"},
      {14, 0, 69, "Frequency (GHz)", "Attenuation (dB/km)"},
      {14, 0, 70, "Frequency (GHz)", "Attenuation (dB)"},
      {14, 0, 71, "Frequency (GHz)", "Attenuation (dB)"},
      {14, 0, 56, nullptr, nullptr},
      {15, 0, 68, "Height over sea level (km)", "Attenuation (dB/km)"},
      {16, 0, 70, "Elevation of pointing (deg)", "Attenuation (dB)"},
      {6, 0, 62, nullptr, nullptr},
      {7, 0, 60, nullptr, nullptr},
      {8, 0, 12, nullptr, nullptr},
      {9, 0, 12, nullptr, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.x) + "/" + std::to_string(r.y) + "/" + std::to_string(r.type));
    Params(r.x, r.y, r.type);
    // The radar diagram is built directly on the content, so the table is checked for both kinds
    // of diagram without a radar series.
    CXTPChartRadarDiagram radar(&Content());
    for (CXTPChartDiagram* d : {static_cast<CXTPChartDiagram*>(Diagram()), static_cast<CXTPChartDiagram*>(&radar)}) {
      // A marker text set first, so that a title left alone can be told from one that was cleared
      // to an empty string.
      chart.SetAxisTitle(d->GetAxisX(), L"before");
      chart.SetAxisTitle(d->GetAxisY(), L"before");
      chart.SetAxisTitles(d);
      std::string arg = d->GetAxisX()->GetTitle()->GetText().ToUtf8(),
                  val = d->GetAxisY()->GetTitle()->GetText().ToUtf8();
      EXPECT_EQ(arg, r.argument ? r.argument : "before");
      EXPECT_EQ(val, r.value ? r.value : "before");
      // An empty title must also be hidden, and a title with text must be visible.
      EXPECT_EQ(bool(d->GetAxisX()->GetTitle()->IsVisible()), !arg.empty());
      EXPECT_EQ(bool(d->GetAxisY()->GetTitle()->IsVisible()), !val.empty());
    }
  }
}

// ConfigureCountAxis fixes the grid spacing from the number of items. Type 8 counts from the first
// and last numbers passed in, type 9 from the chart's start and end, which is why the type 9 rows
// pass zeros and the type 8 rows have no dates.
TEST_F(Axes, CountAxisAndRadarAxis) {
  struct Row {
    int x;
    int first, last;
    DATE start, end;
    // An inverted count, 10 to 5, still gives a usable spacing of 1, and 500 items give 20.
    double spacing;
  } rows[] = {
      {8, 1, 45, 0, 0, 4},
      {8, 100, 107, 0, 0, 8},
      {8, 1, 500, 0, 0, 20},
      {8, 10, 5, 0, 0, 1},
      {9, 0, 0, At(2024, 6, 1, 12), At(2024, 6, 30, 12), 3},
      {9, 0, 0, At(2024, 6, 1), At(2024, 6, 5), 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.spacing);
    CHeightTestChart ch(r.start, r.end);
    ChartParams p;
    p.XAxisType = r.x;
    ch.SetParams(p);
    ch.GetContent()->GetSeries()->Add(new CXTPChartSeries());
    ch.ConfigureCountAxis(ch.GetDiagram2D(), r.first, r.last);
    // The range stays automatic. Just the spacing is taken out of the kit's hands.
    EXPECT_TRUE(ch.GetDiagram2D()->GetAxisX()->GetRange()->IsAutoRange());
    EXPECT_FALSE(ch.GetDiagram2D()->GetAxisX()->GetGridSpacingAuto());
    EXPECT_EQ(ch.GetDiagram2D()->GetAxisX()->GetGridSpacing(), r.spacing);
  }
  CXTPChartRadarDiagram radar(&Content());
  chart.ConfigureRadarXAxis(&radar);
  CXTPChartAxis* a = radar.GetAxisX();
  EXPECT_TRUE(a->IsInterlaced());
  EXPECT_EQ(a->GetRange()->GetFixedMin(), 0.0);
  // From 0 to 330 in steps of 30 makes twelve directions. Going on to 360 would put a second one
  // on top of 0.
  EXPECT_EQ(a->GetRange()->GetFixedMax(), 330.0);
  EXPECT_EQ(a->GetGridSpacing(), 30.0);
  EXPECT_FALSE(a->GetTitle()->IsVisible());
}

TEST_F(Axes, StyleChoicePerAxisStyleAndType) {
  // The order matters: the radar kinds come last, and the check at the end of the loop treats
  // everything from RLine on as radar.
  enum Kind {
    None,
    Line,
    Spline,
    Scatter,
    Area,
    SplineArea,
    RangeSplineArea,
    Bar,
    Point,
    RLine,
    RSpline,
    RArea,
    RSplineArea
  };
  auto kindOf = [](CXTPChartSeriesStyle* s) -> Kind {
    // Must come first, because typeid on a dereferenced null pointer throws.
    if (!s) return None;
    // Compares the exact class. A dynamic_cast would also accept a class derived from the one
    // tested, and so could report the wrong kind.
    const std::type_info& t = typeid(*s);
    if (t == typeid(CXTPChartLineSeriesStyle)) return Line;
    if (t == typeid(CXTPChartSplineSeriesStyle)) return Spline;
    if (t == typeid(CXTPChartScatterLineSeriesStyle)) return Scatter;
    if (t == typeid(CXTPChartAreaSeriesStyle)) return Area;
    if (t == typeid(CXTPChartSplineAreaSeriesStyle)) return SplineArea;
    if (t == typeid(CXTPChartRangeSplineAreaSeriesStyle)) return RangeSplineArea;
    if (t == typeid(CXTPChartStackedBarSeriesStyle)) return Bar;
    if (t == typeid(CXTPChartPointSeriesStyle)) return Point;
    if (t == typeid(CXTPChartRadarLineSeriesStyle)) return RLine;
    if (t == typeid(CXTPChartRadarSplineSeriesStyle)) return RSpline;
    if (t == typeid(CXTPChartRadarAreaSeriesStyle)) return RArea;
    if (t == typeid(CXTPChartRadarSplineAreaSeriesStyle)) return RSplineArea;
    return None;
  };
  // The axis type decides first, then the style. Time axes 0, 4 and 13 switch the series to a date
  // scale and fall back to a scatter line for styles 5, 10 and 11. Axis 3 draws styles 5 to 8 as
  // radar, axes 8 and 9 make bars of style 10, and axis 11 needs the chart type too: 36 gives
  // points, while 38 gives a line or scatter.
  struct Row {
    int x, style, type;
    Kind kind;
    XTPChartScaleType scale;  // the series' argument scale afterwards (it starts numerical)
  } rows[] = {
      {0, 0, 1, Line, xtpChartScaleDateTime},
      {0, 1, 1, Spline, xtpChartScaleDateTime},
      {0, 2, 1, Scatter, xtpChartScaleDateTime},
      {0, 3, 1, Area, xtpChartScaleDateTime},
      {0, 4, 1, SplineArea, xtpChartScaleDateTime},
      {0, 9, 39, RangeSplineArea, xtpChartScaleDateTime},
      {0, 5, 1, Scatter, xtpChartScaleDateTime},
      {0, 10, 1, Scatter, xtpChartScaleDateTime},
      {0, 11, 1, Scatter, xtpChartScaleDateTime},
      {4, 1, 1, Spline, xtpChartScaleDateTime},
      {13, 3, 1, Area, xtpChartScaleDateTime},
      {7, 0, 60, Line, xtpChartScaleNumerical},
      {1, 0, 1, Scatter, xtpChartScaleNumerical},
      {2, 3, 1, Scatter, xtpChartScaleNumerical},
      {1, 9, 39, RangeSplineArea, xtpChartScaleNumerical},
      {3, 2, 1, Scatter, xtpChartScaleNumerical},
      {3, 5, 1, RLine, xtpChartScaleNumerical},
      {3, 6, 1, RSpline, xtpChartScaleNumerical},
      {3, 7, 1, RArea, xtpChartScaleNumerical},
      {3, 8, 1, RSplineArea, xtpChartScaleNumerical},
      {6, 5, 62, RLine, xtpChartScaleNumerical},
      {6, 6, 62, RSpline, xtpChartScaleNumerical},
      {6, 0, 62, None, xtpChartScaleNumerical},
      {8, 10, 12, Bar, xtpChartScaleNumerical},
      {9, 10, 12, Bar, xtpChartScaleNumerical},
      {8, 0, 12, Scatter, xtpChartScaleNumerical},
      {9, 9, 12, Scatter, xtpChartScaleNumerical},
      {10, 0, 36, Point, xtpChartScaleNumerical},
      {12, 11, 37, Point, xtpChartScaleNumerical},
      {11, 0, 36, Point, xtpChartScaleNumerical},
      {11, 0, 38, Line, xtpChartScaleNumerical},
      {11, 2, 38, Scatter, xtpChartScaleNumerical},
      {14, 11, 68, Line, xtpChartScaleNumerical},
      {15, 0, 68, Line, xtpChartScaleNumerical},
      {16, 3, 70, Line, xtpChartScaleNumerical},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.x) + "/" + std::to_string(r.style) + "/" + std::to_string(r.type));
    ChartParams p;
    p.XAxisType = r.x;
    p.ChartStyle = r.style;
    p.ChartType = r.type;
    p.SeriesColor = 0xFF123456;
    CXTPChartSeries* s = Content().GetSeries()->Add(new CXTPChartSeries());
    // Set beforehand so that a date scale found afterwards must come from ApplySeriesStyle.
    s->SetArgumentScaleType(xtpChartScaleNumerical);
    // Kept for the row where no style applies, which must leave this same object in place.
    CXTPChartSeriesStyle* before = s->GetStyle();
    chart.ApplySeriesStyle(s, p);
    EXPECT_EQ(s->GetArgumentScaleType(), r.scale);
    if (r.kind == None) {
      EXPECT_EQ(s->GetStyle(), before);  // the kit's default look stays
      continue;
    }
    EXPECT_EQ(kindOf(s->GetStyle()), r.kind);
    EXPECT_EQ(s->GetStyle()->GetColor().GetValue(), 0xFF123456u);
    EXPECT_FALSE(s->GetStyle()->GetLabel()->IsVisible());
    // Here derived classes are wanted: any style with a marker must have it hidden.
    if (auto* ps = dynamic_cast<CXTPChartPointSeriesStyle*>(s->GetStyle())) {
      EXPECT_FALSE(ps->GetMarker()->IsVisible());
    }
    // Relies on the order of the enum. The series' style also determines which kind of diagram it
    // belongs to.
    bool radar = r.kind >= RLine;
    EXPECT_EQ(s->GetDiagram()->GetKind() == ChartDiagramKind::Radar, radar);
  }
}

// The average is a dashed line with two end points, placed by the axis type: the chart's time
// span, -90 to 90, or 0 to 360 degrees. Types 13, 6 and 8 still get the named and styled series,
// but no points.
TEST_F(Axes, AverageAndReferenceLines) {
  Vormek::CXOrbit orbit = scenario.Satellite(1).Orbit();
  struct Row {
    int x;
    std::vector<std::pair<double, double>> points;  // (argument, value) of the two ends; empty: none
  } rows[] = {
      {0, {{scenario.start, 0}, {scenario.end, 0}}},
      {4, {{scenario.start, 0}, {scenario.end, 0}}},
      {2, {{-90, 0}, {90, 0}}},
      {3, {{0, 0}, {360, 0}}},
      {13, {}},
      {6, {}},
      {8, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x);
    CHeightTestChart ch(scenario.start, scenario.end);
    ChartParams p;
    p.XAxisType = r.x;
    ch.SetParams(p);
    // The mean is (10 + 20 + 60) / 3 = 30, which appears as the value of both points and as 30.000
    // in the label.
    for (double v : {10.0, 20.0, 60.0}) ch.AddValue(v);
    ch.AddAverageLine(ch.GetContent()->GetSeries(), orbit);
    CXTPChartSeries* s = ch.GetContent()->GetSeries()->GetAt(0);
    // Fatal, since the checks that follow go through this pointer.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetName(), CString(L"Average"));
    EXPECT_FALSE(s->IsLegendVisible());
    ASSERT_EQ(s->GetPoints()->GetCount(), static_cast<int>(r.points.size()));
    for (int i = 0; i < s->GetPoints()->GetCount(); ++i) {
      EXPECT_DOUBLE_EQ(s->GetPoints()->GetAt(i)->GetArgumentValue(), r.points[static_cast<size_t>(i)].first);
      EXPECT_DOUBLE_EQ(s->GetPoints()->GetAt(i)->GetValue(0), 30.0);
    }
    auto* line = dynamic_cast<CXTPChartLineSeriesStyle*>(s->GetStyle());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetLabel()->GetFormat(), CString(L"Average\n30.000"));
    EXPECT_TRUE(line->GetLabel()->IsVisible());
    EXPECT_EQ(line->GetLabel()->GetAngle(), 315);
    EXPECT_EQ(line->GetColor().GetValue(), 0xFF00FF00u);
    EXPECT_EQ(line->GetLineStyle()->GetDashStyle(), xtpChartDashStyleDash);
    EXPECT_EQ(line->GetLineStyle()->GetThickness(), 1);
    EXPECT_FALSE(line->GetMarker()->IsVisible());
    // Holds in all rows, including those whose arguments are degrees.
    EXPECT_EQ(s->GetArgumentScaleType(), xtpChartScaleDateTime);
  }
  // No sampled value: the line sits at 0 and reads 0.000.
  CHeightTestChart empty(scenario.start, scenario.end);
  empty.AddAverageLine(empty.GetContent()->GetSeries(), orbit);
  auto* line = empty.GetContent()->GetSeries()->GetAt(0);
  EXPECT_EQ(line->GetStyle()->GetLabel()->GetFormat(), CString(L"Average\n0.000"));
  EXPECT_EQ(line->GetPoints()->GetAt(0)->GetValue(0), 0.0);
  // A reference value outside the samples widens the range; the first one of an empty chart sets it.
  CHeightTestChart ref(scenario.start, scenario.end);
  ref.AddReferenceSeries(ref.GetContent()->GetSeries(), orbit, 7.0, L"r");
  // Both bounds become 7, so a new chart's initial bounds do not leak into the range.
  EXPECT_EQ(ref.GetValueMin(), 7.0);
  EXPECT_EQ(ref.GetValueMax(), 7.0);
  ref.AddValue(10.0);
  ref.AddValue(12.0);
  // The new value 3 lies below the samples, so the minimum drops to 3 while the maximum stays at
  // 12.
  ref.AddReferenceSeries(ref.GetContent()->GetSeries(), orbit, 3.0, L"r");
  EXPECT_EQ(ref.GetValueMin(), 3.0);
  EXPECT_EQ(ref.GetValueMax(), 12.0);
  // Folded axis: from the node to one nodal period later, in seconds.
  ChartParams p;
  p.XAxisType = 1;
  // Set before the series is added, because the axis type decides where the two end points go.
  ref.SetParams(p);
  CXTPChartSeries* folded = ref.AddReferenceSeries(ref.GetContent()->GetSeries(), orbit, 1.0, L"f");
  ASSERT_EQ(folded->GetPoints()->GetCount(), 2);
  EXPECT_EQ(folded->GetPoints()->GetAt(0)->GetArgumentValue(), 0.0);
  // The end point may differ from the nominal nodal period by up to 30 s.
  EXPECT_NEAR(folded->GetPoints()->GetAt(1)->GetArgumentValue(), orbit.NodalPeriodNominal(), 30.0);
}

TEST_F(Axes, SetParamsLoadsTheAppearanceBeforeAnythingIsBuilt) {
  EXPECT_EQ(Content().GetAppearance()->GetName(), CString(L"CHART_APPEARANCE_NATURE"));
  ChartParams p;
  p.Appearance = L"CHART_APPEARANCE_BLACK";
  // The appearance takes effect within SetParams itself, with no refresh and no series added.
  chart.SetParams(p);
  EXPECT_EQ(Content().GetAppearance()->GetName(), CString(L"CHART_APPEARANCE_BLACK"));
  EXPECT_EQ(Content().GetSeries()->GetCount(), 0);
  // An empty or unknown name keeps the look and harms nothing.
  for (const wchar_t* name : {L"", L"CHART_APPEARANCE_PLAID"}) {
    p.Appearance = name;
    chart.SetParams(p);
    EXPECT_EQ(Content().GetAppearance()->GetName(), CString(L"CHART_APPEARANCE_BLACK"));
    // The parameters keep the name as given even when the look did not change, so the stored name
    // and the appearance in use can differ.
    EXPECT_EQ(chart.GetParams().Appearance, CString(name));
  }
  // Hands the chart's own parameters back to it. The name must survive even if source and target
  // are the same object.
  chart.SetParams(chart.GetParams());  // onto itself
  EXPECT_EQ(chart.GetParams().Appearance, CString(L"CHART_APPEARANCE_PLAID"));
}
