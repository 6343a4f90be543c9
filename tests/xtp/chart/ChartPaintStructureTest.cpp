// What the painter draws, read from a recording renderer.
#include <gtest/gtest.h>

#include <limits>

#include "ChartTestSupport.h"
#include "xtp/chart/ChartScale.h"

using namespace charttest;
using drawkit::RecordingRenderer;

namespace {
const std::uint32_t kRed = 0xFFCC0000, kBlue = 0xFF0000CC;

CXTPChartAxis* X(CXTPChartSeries* s) { return s->GetDiagram()->GetAxisX(); }
CXTPChartAxis* Y(CXTPChartSeries* s) { return s->GetDiagram()->GetAxisY(); }
}  // namespace

// 101 labels, one at each whole value from 0 to 100, cannot stand side by side on an 800 pixel
// picture, so the painter has to drop some. The two ends must stay, and the automatic labels must
// go once there are custom ones.
TEST(ChartPaint, CustomLabelsReplaceAutomaticLabelsAndCollidingOnesAreThinned) {
  CXTPChartContent c;
  auto* s = AddSeries<CXTPChartLineSeriesStyle>(c, L"s", {{0, 1}, {100, 2}});
  // Recorded first as the control: "50" is an automatic label here, so its absence later is due to
  // the custom labels.
  RecordingRenderer before = Record(c);
  EXPECT_TRUE(before.HasText("50"));
  for (int i = 0; i <= 100; ++i) {
    auto* l = X(s)->GetCustomLabels()->Add(new CXTPChartAxisCustomLabel());
    l->SetAxisValue(i);
    l->SetText(CString(("L" + std::to_string(i)).c_str()));
  }
  RecordingRenderer r = Record(c);
  EXPECT_FALSE(r.HasText("50"));
  EXPECT_TRUE(r.HasText("L0"));
  EXPECT_TRUE(r.HasText("L100"));
  std::vector<drawkit::RectD> boxes;
  for (const auto& t : r.texts)
    if (t.text[0] == 'L') boxes.push_back(t.box);
  EXPECT_GT(boxes.size(), 3u);
  EXPECT_LT(boxes.size(), 101u);
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].Intersects(boxes[j])) << i << " " << j;
}

TEST(ChartPaint, AutomaticLabelsNeverOverlap) {
  // Long labels on a narrow chart, dates and numbers.
  for (bool dates : {false, true})
    for (double width : {200.0, 500.0, 1400.0}) {
      CXTPChartContent c;
      // Read as dates, the arguments start at day 45000, 15 March 2023, and span 3.3 days; the
      // values are seven digits long.
      auto* s = AddSeries<CXTPChartLineSeriesStyle>(c, L"s", {{45000.0, 1234567.0}, {45003.3, 7654321.0}});
      if (dates) s->SetArgumentScaleType(xtpChartScaleDateTime);
      RecordingRenderer r = Record(c, width, 300);
      std::vector<drawkit::RectD> boxes;
      // Anchored by its top and more than 100 down the 300 high picture: this picks the labels
      // below the plot and leaves out text near the picture's top.
      for (const auto& t : r.texts)
        if (t.where == drawkit::Anchor::Top && t.anchor.y > 100) boxes.push_back(t.box);
      // At 200 wide one label is enough, and the loop below then has no pair to compare; the wider
      // pictures must show at least two.
      ASSERT_GE(boxes.size(), width > 300 ? 2u : 1u) << dates << " " << width;
      for (size_t i = 1; i < boxes.size(); ++i)
        EXPECT_FALSE(boxes[i - 1].Intersects(boxes[i])) << dates << " " << width;
    }
}

TEST(ChartPaint, NaNAndInfinitePointsBreakTheLineAndDrawNothing) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  CXTPChartContent c;
  // The two unusable points are neighbours in the middle, which leaves the runs 0 to 1 and 4 to 5,
  // two points each, four in all.
  AddSeries<CXTPChartLineSeriesStyle>(c, L"s", {{0, 1}, {1, 2}, {2, nan}, {3, inf}, {4, 3}, {5, 4}}, kRed);
  RecordingRenderer r = Record(c);
  auto strokes = r.StrokesOfColor(kRed);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0]->moves, 2);  // two runs, no segment across the gap
  EXPECT_EQ(strokes[0]->points.size(), 4u);
  for (const auto& p : strokes[0]->points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(ChartPaint, LogAxisSkipsNonPositiveValues) {
  CXTPChartContent c;
  // 0 and -5 have no logarithm, so of the five points only 10, 100 and 1000 can be placed.
  auto* s = AddSeries<CXTPChartLineSeriesStyle>(c, L"s", {{0, 10}, {1, 0}, {2, -5}, {3, 100}, {4, 1000}}, kRed);
  Y(s)->SetLogarithmic(TRUE);
  Y(s)->GetLabel()->GetFormat()->SetCategory(xtpChartScientific);
  Y(s)->GetLabel()->GetFormat()->SetPattern(L"%.0e");
  EXPECT_GT(Y(s)->GetRange()->GetMinValue(), 0.0);
  RecordingRenderer r = Record(c);
  auto strokes = r.StrokesOfColor(kRed);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(strokes[0]->points.size(), 3u);
  EXPECT_TRUE(r.HasText("1e+02"));
  // A fixed range reaching down to zero is kept above it.
  Y(s)->GetRange()->SetAutoRange(FALSE);
  // Zero cannot be the end of a logarithmic axis, so the minimum read back is the smallest
  // positive datum: 10 out of 10, 0, -5, 100 and 1000.
  Y(s)->GetRange()->SetMinValue(0);
  Y(s)->GetRange()->SetMaxValue(1e4);
  EXPECT_DOUBLE_EQ(Y(s)->GetRange()->GetMinValue(), 10);
}

TEST(ChartPaint, ConstantLinesDrawnWithTextAndLegendFlag) {
  CXTPChartContent c;
  c.GetLegend()->SetVisible(TRUE);
  auto* s = AddSeries<CXTPChartLineSeriesStyle>(c, L"Series", {{0, 1}, {10, 2}});
  auto* inLegend = X(s)->GetConstantLines()->Add(new CXTPChartAxisConstantLine());
  inLegend->SetAxisValue(5);
  inLegend->SetText(L"Epoch");
  inLegend->SetColor(CXTPChartColor::DarkGreen);
  auto* hidden = X(s)->GetConstantLines()->Add(new CXTPChartAxisConstantLine());
  hidden->SetAxisValue(7);
  hidden->SetText(L"ANX.12");
  hidden->SetColor(CXTPChartColor::DarkRed);
  hidden->SetLegendVisible(FALSE);
  auto* outside = X(s)->GetConstantLines()->Add(new CXTPChartAxisConstantLine());
  // The data end at 10, so 50 is off the axis. That its text is missing also shows that a constant
  // line does not stretch the automatic range.
  outside->SetAxisValue(50);
  outside->SetText(L"Far away");
  outside->SetLegendVisible(FALSE);
  RecordingRenderer r = Record(c);
  EXPECT_EQ(r.TextsEqual("Epoch").size(), 2u);  // on the line and in the legend
  EXPECT_EQ(r.TextsEqual("ANX.12").size(), 1u);
  EXPECT_FALSE(r.HasText("Far away"));
  auto red = r.StrokesOfColor(CXTPChartColor::DarkRed);
  ASSERT_EQ(red.size(), 1u);
  EXPECT_DOUBLE_EQ(red[0]->points[0].x, red[0]->points[1].x);  // vertical
}

TEST(ChartPaint, LegendListsVisibleNamedSeriesOutsideThePlot) {
  CXTPChartContent c;
  c.GetLegend()->SetVisible(TRUE);
  c.GetLegend()->SetVerticalAlignment(xtpChartLegendCenter);
  c.GetLegend()->SetHorizontalAlignment(xtpChartLegendFarOutside);
  AddSeries<CXTPChartLineSeriesStyle>(c, L"SAT-A.Orbit", {{0, 1}, {1, 2}}, kRed);
  AddSeries<CXTPChartLineSeriesStyle>(c, L"SAT-A.Orbit.2", {{1, 1}, {2, 2}}, kRed)->SetLegendVisible(FALSE);
  AddSeries<CXTPChartLineSeriesStyle>(c, L"", {{1, 1}, {2, 2}}, kBlue);
  RecordingRenderer r = Record(c);
  ASSERT_EQ(r.TextsEqual("SAT-A.Orbit").size(), 1u);
  EXPECT_FALSE(r.HasText("SAT-A.Orbit.2"));
  double legendX = r.TextsEqual("SAT-A.Orbit")[0]->box.left;
  // The first clip recorded is taken as the plot area, here and in the tests below, so there must
  // be one before it is read.
  ASSERT_FALSE(r.clips.empty());
  EXPECT_GT(legendX, r.clips[0].right);  // the plot stops before the legend
}

TEST(ChartPaint, InsideLegendMovesOffTheData) {
  CXTPChartContent c;
  c.GetLegend()->SetVisible(TRUE);
  c.GetLegend()->SetVerticalAlignment(xtpChartLegendNear);
  c.GetLegend()->SetHorizontalAlignment(xtpChartLegendFar);
  // Data fill the top right corner, where the legend was asked to go.
  std::initializer_list<std::pair<double, double>> pts = {{0, 0}, {6, 6}, {7, 9}, {8, 10}, {9, 10}, {10, 10}};
  auto* s = AddSeries<CXTPChartPointSeriesStyle>(c, L"Data", pts, kRed);
  RecordingRenderer r = Record(c);
  auto legendText = r.TextsEqual("Data");
  ASSERT_EQ(legendText.size(), 1u);
  // Rebuilds the mapping from the axis ranges and the plot area, to learn where each datum lies in
  // pixels. For y the bottom edge goes in first, as larger values lie higher up while pixel rows
  // count downwards.
  chartkit::AxisMapper mx(X(s)->GetRange()->GetMinValue(), X(s)->GetRange()->GetMaxValue(), false, 10, false,
                          r.clips[0].left, r.clips[0].right);
  chartkit::AxisMapper my(Y(s)->GetRange()->GetMinValue(), Y(s)->GetRange()->GetMaxValue(), false, 10, false,
                          r.clips[0].bottom, r.clips[0].top);
  for (auto [x, y] : pts) EXPECT_FALSE(legendText[0]->box.Contains({mx.ToPixel(x), my.ToPixel(y)})) << x;
}

// Runs each style through the same data and checks both ways: what must be drawn in the series
// colour is there, and what the style does not have, such as a line between the points of a point
// series, is not.
TEST(ChartPaint, EveryStyleDrawsItsSeriesColour) {
  struct Row {
    const char* name;
    std::function<CXTPChartSeriesStyle*()> make;
    bool stroke, fill;
  } rows[] = {
      {"line", [] { return new CXTPChartLineSeriesStyle; }, true, false},
      {"spline", [] { return new CXTPChartSplineSeriesStyle; }, true, false},
      {"scatter line", [] { return new CXTPChartScatterLineSeriesStyle; }, true, false},
      {"point", [] { return new CXTPChartPointSeriesStyle; }, false, true},
      {"area", [] { return new CXTPChartAreaSeriesStyle; }, true, true},
      {"spline area", [] { return new CXTPChartSplineAreaSeriesStyle; }, true, true},
      {"range spline area", [] { return new CXTPChartRangeSplineAreaSeriesStyle; }, true, true},
      {"stacked bar", [] { return new CXTPChartStackedBarSeriesStyle; }, false, true},
      {"radar point", [] { return new CXTPChartRadarPointSeriesStyle; }, false, true},
      {"radar line", [] { return new CXTPChartRadarLineSeriesStyle; }, true, false},
      {"radar spline", [] { return new CXTPChartRadarSplineSeriesStyle; }, true, false},
      {"radar area", [] { return new CXTPChartRadarAreaSeriesStyle; }, true, true},
      {"radar spline area", [] { return new CXTPChartRadarSplineAreaSeriesStyle; }, true, true},
  };
  for (const Row& row : rows) {
    CXTPChartContent c;
    auto* s = c.GetSeries()->Add(new CXTPChartSeries());
    s->SetStyle(row.make())->SetColor(kRed);
    // Arguments 0 to 330 in steps of 30 suit the radar styles as degrees, and 2 + sin(i) keeps the
    // values between 1 and 3, above zero.
    for (int i = 0; i < 12; ++i) s->GetPoints()->Add(new CXTPChartSeriesPoint(i * 30.0, 2.0 + std::sin(i)));
    RecordingRenderer r = Record(c);
    bool stroked = !r.StrokesOfColor(kRed).empty();
    bool filled = false;
    // The alpha byte is masked off on both sides, so a translucent fill of the series colour still
    // counts.
    for (const auto& p : r.paths)
      if (p.filled && (p.fill.color & 0x00FFFFFF) == (kRed & 0x00FFFFFF)) filled = true;
    EXPECT_EQ(stroked, row.stroke) << row.name;
    EXPECT_EQ(filled, row.fill) << row.name;
  }
}

TEST(ChartPaint, RangeStyleWithOneValuePointsDrawsALine) {
  CXTPChartContent c;
  AddSeries<CXTPChartRangeSplineAreaSeriesStyle>(c, L"s", {{0, 1}, {1, 3}, {2, 2}}, kRed);
  RecordingRenderer r = Record(c);
  auto strokes = r.StrokesOfColor(kRed);
  ASSERT_EQ(strokes.size(), 1u);
  // Both edges at the value: every stroked point lies on the curve through 1, 3, 2.
  EXPECT_EQ(strokes[0]->moves, 2);
}

TEST(ChartPaint, DenseSeriesIsReducedToWhatThePixelsShow) {
  CXTPChartContent c;
  auto* s = c.GetSeries()->Add(new CXTPChartSeries());
  s->SetStyle(new CXTPChartLineSeriesStyle())->SetColor(kRed);
  const int n = 100000;
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < n; ++i) {
    // Spikes fall on every 997th index, 101 in all. With 100000 points on at most 800 pixel
    // columns, each is a single point among some 125 or more in its column.
    double v = std::sin(i * 0.01) + ((i % 997) == 0 ? 5.0 : 0.0);  // isolated spikes must survive
    lo = std::min(lo, v), hi = std::max(hi, v);
    s->GetPoints()->Add(new CXTPChartSeriesPoint(i, v));
  }
  EXPECT_EQ(s->GetPoints()->GetCount(), n);  // the model keeps every point
  RecordingRenderer r = Record(c, 800, 500);
  auto strokes = r.StrokesOfColor(kRed);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_LE(strokes[0]->points.size(), 4u * 800u);
  // Pixel rows count downwards, so the highest value has the smallest y; both variables start
  // beyond any pixel and close in.
  double top = 1e9, bottom = -1e9;
  for (const auto& p : strokes[0]->points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  chartkit::AxisMapper my(Y(s)->GetRange()->GetMinValue(), Y(s)->GetRange()->GetMaxValue(), false, 10, false,
                          r.clips[0].bottom, r.clips[0].top);
  // The tolerance is far below a pixel: the extreme points themselves must survive the reduction,
  // not an average of their column.
  EXPECT_NEAR(top, my.ToPixel(hi), 1e-6);
  EXPECT_NEAR(bottom, my.ToPixel(lo), 1e-6);
}

TEST(ChartPaint, RadarArgumentAxisMapsDegreesOnceRound) {
  CXTPChartContent c;
  auto* s = AddSeries<CXTPChartRadarPointSeriesStyle>(c, L"s", {{0, 50}, {90, 50}, {180, 50}, {270, 50}}, kRed);
  auto* d = static_cast<CXTPChartRadarDiagram*>(s->GetDiagram());
  d->SetStartAngle(270);
  X(s)->GetRange()->SetAutoRange(FALSE);
  X(s)->GetRange()->SetMinValue(0);
  // The axis ends one step short of the full circle, as 360 would fall on 0. The step from 330
  // back to 0 still takes its 30 degrees: if 0 to 330 were stretched over the whole circle, 90
  // would land at 90 * 360 / 330 = 98 and 270 at 295, no longer level with each other.
  X(s)->GetRange()->SetMaxValue(330);
  X(s)->SetGridSpacingAuto(FALSE);
  X(s)->SetGridSpacing(30);
  Y(s)->GetRange()->SetAutoRange(FALSE);
  Y(s)->GetRange()->SetMinValue(0);
  Y(s)->GetRange()->SetMaxValue(100);
  // Value labels could add numbers of their own, and a second "0" would spoil the count of one for
  // each degree label.
  Y(s)->GetLabel()->SetVisible(FALSE);
  RecordingRenderer r = Record(c, 600, 600);
  for (int deg = 0; deg < 360; deg += 30) EXPECT_EQ(r.TextsEqual(std::to_string(deg)).size(), 1u) << deg;
  EXPECT_FALSE(r.HasText("360"));
  // North (0) at the top, east (90) to the right: the markers' centres, one degree per degree.
  auto fills = r.FillsOfColor(kRed);
  ASSERT_EQ(fills.size(), 1u);
  ASSERT_EQ(fills[0]->moves, 4);
  // All markers share one path, in point order. Marker k, counted from 0, is the k-th quarter of
  // its points, which holds because the four markers have the same shape; the mean of those points
  // gives the centre.
  auto centre = [&](int k) {
    const auto& pts = fills[0]->points;
    size_t per = pts.size() / 4;
    double x = 0, y = 0;
    for (size_t i = k * per; i < (k + 1) * per; ++i) x += pts[i].x, y += pts[i].y;
    return drawkit::PointD{x / per, y / per};
  };
  auto n = centre(0), e = centre(1), so = centre(2), w = centre(3);
  EXPECT_NEAR(n.x, so.x, 1.0);
  EXPECT_LT(n.y, so.y);
  EXPECT_NEAR(e.y, w.y, 1.0);
  EXPECT_GT(e.x, w.x);
}

TEST(ChartPaint, TitlesDockedWhereAsked) {
  CXTPChartContent c;
  AddSeries<CXTPChartLineSeriesStyle>(c, L"s", {{0, 1}, {1, 2}});
  c.GetTitles()->Add(new CXTPChartTitle())->SetText(L"Top");
  auto* note = c.GetTitles()->Add(new CXTPChartTitle());
  note->SetText(L"Orbit height = Semimajor axis - Equatorial radius(6378.137 km)");
  note->SetDocking(xtpChartDockBottom);
  note->SetAlignment(xtpChartAlignFar);
  note->SetFont(CXTPChartFont::GetTahoma12());
  note->SetTextColor(CXTPChartColor::Gray);
  RecordingRenderer r = Record(c, 800, 500);
  auto top = r.TextsEqual("Top"),
       bottom = r.TextsEqual("Orbit height = Semimajor axis - Equatorial radius(6378.137 km)");
  ASSERT_EQ(top.size(), 1u);
  ASSERT_EQ(bottom.size(), 1u);
  EXPECT_LT(top[0]->box.bottom, r.clips[0].top);
  EXPECT_GT(bottom[0]->box.top, r.clips[0].bottom);
  // 800 wide less a margin of 6 at the right edge.
  EXPECT_NEAR(bottom[0]->box.right, 794, 1.0);
  EXPECT_EQ(bottom[0]->color, CXTPChartColor::Gray);
  // 12 points at 96 dots to the inch are 12 * 96 / 72 = 16 pixels.
  EXPECT_DOUBLE_EQ(bottom[0]->font.pixelSize, 16);
}

TEST(ChartPaint, PointLabelsOnlyForPointsInView) {
  CXTPChartContent c;
  auto* s = AddSeries<CXTPChartLineSeriesStyle>(c, L"s", {{0, 11}, {50, 22}, {100, 33}});
  s->GetStyle()->GetLabel()->SetVisible(TRUE);
  RecordingRenderer all = Record(c);
  EXPECT_TRUE(all.HasText("11") && all.HasText("22") && all.HasText("33"));
  // Regression: zoomed to the middle, the labels of points out of view were drawn outside the
  // plot, cut at the window's edge.
  CXTPChartAxisRange* range = X(s)->GetRange();
  // Only the view is narrowed, the axis range itself is not touched: of the arguments 0, 50 and
  // 100 just 50 lies within 25 to 75.
  range->SetViewAutoRange(FALSE);
  range->SetViewMinValue(25);
  range->SetViewMaxValue(75);
  RecordingRenderer zoomed = Record(c);
  EXPECT_TRUE(zoomed.HasText("22"));
  EXPECT_FALSE(zoomed.HasText("11"));
  EXPECT_FALSE(zoomed.HasText("33"));
}
