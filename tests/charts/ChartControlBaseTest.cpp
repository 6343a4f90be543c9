// The chart control base: build sequence, toggle rule, point arguments, fonts, the update flag
// under a failing host, and a test family that renders a picture matching its parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "ChartTestFamily.h"
#include "controls/Lookup.h"
#include "halvex/TimeUTC.h"
#include "model/dispatch/DispatchObject.h"
#include "mfc/DialogDriver.h"
#include "xtp/XTPColorDialog.h"
#include "xtp/chart/ChartPainter.h"
#include "xtp/draw/RecordingRenderer.h"

using namespace charttest;

namespace {

// Gives each test a fresh scenario and a chart spanning that scenario's start to end. The
// declaration order matters: members are constructed in the order written and the chart's
// initializer reads scenario.start and scenario.end, so scenario has to stay first.
struct ChartBase : testing::Test {
  ChartScenario scenario;
  CHeightTestChart chart{scenario.start, scenario.end};
  CXTPChartSeriesCollection& Series() { return *chart.GetContent()->GetSeries(); }
  // Replaces the whole parameter set, so anything a test set earlier and that is not an argument
  // here falls back to its default. It builds no series; tests follow it with Refresh, AddPoint or
  // a getter.
  void Start(int x, int style = 0, int samples = 50) {
    ChartParams p;
    p.XAxisType = x;
    p.ChartStyle = style;
    p.Samples = samples;
    chart.SetParams(p);
  }
};

// Runs f and turns a dispatch exception into its code, with 0 meaning that f finished without one.
// Exceptions of other types pass through to the test framework.
WORD FailureCode(const std::function<void()>& f) {
  try {
    f();
  } catch (COleDispatchException* e) {
    WORD c = e->m_wCode;
    // MFC exceptions are thrown by pointer and the catcher has to release them. The code is copied
    // first because e cannot be read after this.
    e->Delete();
    return c;
  }
  return 0;
}

}  // namespace

TEST_F(ChartBase, XAxisNames) {
  // The index is the XAxisType, so the order is part of the test and the 17 entries have to match
  // the loop bound below. An empty string marks a type without a name.
  const wchar_t* names[] = {L"Time",
                            L"Time",
                            L"Latitude(deg)",
                            L"Arg Latitude(deg)",
                            L"Time",
                            L"Time",
                            L"",
                            L"Azimuth(deg)",
                            L"Orbit number",
                            L"Day number",
                            L"",
                            L"",
                            L"",
                            L"",
                            L"",
                            L"",
                            L""};
  for (int x = 0; x < 17; ++x) {
    Start(x);
    EXPECT_EQ(chart.GetXAxisName(), CString(names[x])) << x;
  }
  // A type below the table's range is expected to give an empty name, just like the unnamed types
  // inside it.
  Start(-1);
  EXPECT_EQ(chart.GetXAxisName(), CString());
}

TEST_F(ChartBase, PointArgumentFollowsTheXAxisType) {
  Vormek::CXOrbit orbit = scenario.Satellite(1).Orbit();
  DATE ref = orbit.PreviousAscendingNode(scenario.start + 0.1);
  // An offset of 1234.5 seconds, held as a DATE in days (about 0.0143), which type 1 must turn
  // back into 1234.5. It is roughly a fifth of a turn, so the argument of latitude stays under 180
  // and the shift applied to a large first sample does not disturb the type 3 row.
  DATE t = ref + Days(1234.5);
  double lat = 0, lon = 0;
  orbit.SubSatellitePoint(t, lat, lon);
  double u = orbit.ArgumentOfLatitude(t);
  struct Row {
    int x;
    // False means that both AddPoint and AddRangePoint return null for this axis type and leave
    // the collection as it was.
    bool made;
    double argument;
  } rows[] = {
      {0, true, t},   {4, true, t},   {5, true, t},   {13, true, t},  {1, true, 1234.5}, {2, true, lat},
      {3, true, u},   {6, false, 0},  {7, false, 0},  {8, false, 0},  {9, false, 0},     {10, false, 0},
      {11, false, 0}, {12, false, 0}, {14, false, 0}, {16, false, 0}, {-1, false, 0},
  };
  // Having an axis name and making points are separate rules: type 13 has no name yet makes
  // points, while types 7, 8 and 9 have names and make none.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x);
    Start(r.x);
    CXTPChartSeriesPointCollection points;
    CXTPChartSeriesPoint* p = chart.AddPoint(&points, orbit, ref, t, 42.0);
    CXTPChartSeriesPoint* q = chart.AddRangePoint(&points, orbit, ref, t, 1.0, 2.0);
    // These have to be assertions that stop the test, because p and q are dereferenced further
    // down when a point is expected.
    ASSERT_EQ(p != nullptr, r.made);
    ASSERT_EQ(q != nullptr, r.made);
    EXPECT_EQ(points.GetCount(), r.made ? 2 : 0);
    if (!r.made) continue;
    EXPECT_NEAR(p->GetArgumentValue(), r.argument, 1e-6);
    EXPECT_EQ(p->GetValue(0), 42.0);
    EXPECT_EQ(q->GetValueLength(), 2);
    EXPECT_EQ(q->GetValue(1), 2.0);
  }
}

// Checks that a new angle is moved by whole turns until it lies closest to the previous plotted
// value. In the third orbit case the value before is 700 and the raw angle is 80; of 440, 800 and
// 1160 the nearest is 800, so 80 is plotted there.
TEST_F(ChartBase, ArgumentOfLatitudeUnwrapsToTheNearestTurn) {
  // Scripted values, one per sample instant 0, 1, 2, ...
  struct Case {
    const char* regime;
    std::vector<double> u;
    // Plotted arguments after unwrapping. A first sample has no predecessor, so only the half-turn
    // rule applies: 350 becomes -10, while exactly 180 stays 180.
    std::vector<double> expected;
  } cases[] = {
      {"first sample above 180 starts below 0", {350, 355, 5}, {-10, -5, 5}},
      {"wrap after 355", {170, 260, 355, 5, 20}, {170, 260, 355, 365, 380}},
      // Fault mended: the rule "p > u: u + 360" fell back by a turn on the third orbit.
      {"third orbit keeps climbing",
       {0, 120, 240, 350, 100, 200, 340, 80, 190},
       {0, 120, 240, 350, 460, 560, 700, 800, 910}},
      {"small steps backwards stay backwards", {10, 8, 6}, {10, 8, 6}},
      {"first sample at 180 stays", {180, 270}, {180, 270}},
  };
  Start(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.regime);
    // The stub answers with the scripted value whose index is the rounded instant. Using at()
    // makes a request for an unscripted instant throw instead of reading past the vector. The
    // lambda holds c by reference, so the orbit must not outlive this pass of the loop.
    Vormek::CXOrbit orbit =
        StubArgLatitudeOrbit::Make([&](DATE t) { return c.u.at(static_cast<size_t>(std::lround(t))); });
    // The chart is reused between cases, but an empty collection makes the next point a first
    // sample again.
    CXTPChartSeriesPointCollection points;
    for (size_t i = 0; i < c.u.size(); ++i)
      ASSERT_NE(chart.AddPoint(&points, orbit, 0.0, static_cast<double>(i), 1.0), nullptr);
    for (size_t i = 0; i < c.u.size(); ++i)
      EXPECT_DOUBLE_EQ(points.GetAt(static_cast<int>(i))->GetArgumentValue(), c.expected[i]) << i;
  }
  // The real orbit over three and a half turns: always increasing, never a back-stroke.
  Vormek::CXOrbit orbit = scenario.Satellite(1).Orbit();
  // One minute past the node the angle is only a few degrees, so the series starts well below the
  // half-turn limit.
  DATE t0 = orbit.PreviousAscendingNode(scenario.start + 0.1) + Days(60);
  CXTPChartSeriesPointCollection points;
  for (int i = 0; i < 400; ++i) chart.AddPoint(&points, orbit, t0, t0 + i * Days(60), 0.0);
  for (int i = 1; i < points.GetCount(); ++i) {
    // A one-minute step moves the satellite by somewhat under 4 degrees. A missed wrap would show
    // here as a drop of about 356, and a turn added twice as a jump of about 364, both far outside
    // the band from 2 to 5.
    double d = points.GetAt(i)->GetArgumentValue() - points.GetAt(i - 1)->GetArgumentValue();
    EXPECT_GT(d, 2.0) << i;
    EXPECT_LT(d, 5.0) << i;
  }
  EXPECT_GT(points.GetAt(points.GetCount() - 1)->GetArgumentValue(), 3.4 * 360);
}

// Series of the selection are taken out only if another satellite's series would remain. A
// reference line does not count as another satellite, so one satellite in pieces plus its average
// stays whole.
TEST_F(ChartBase, ToggleRule) {
  struct Case {
    const char* regime;
    std::vector<const wchar_t*> series;  // names; "*" marks a reference line
    // True means that the selection was already on the chart, not that something was removed: a
    // lone S.O gives true and is still there afterwards.
    bool result;
    std::vector<const wchar_t*> left;
  } cases[] = {
      {"no series", {}, false, {}},
      {"the only series is the selection's", {L"S.O"}, true, {L"S.O"}},
      {"the only series is another", {L"T.O2"}, false, {L"T.O2"}},
      {"two satellites: the selection goes", {L"S.O", L"T.O2"}, true, {L"T.O2"}},
      {"neighbours of one name all go", {L"T.O2", L"S.O", L"S.O", L"T.O2", L"S.O"}, true, {L"T.O2", L"T.O2"}},
      // Fault mended: one satellite drawn as per-orbit pieces was toggled away entirely.
      {"one satellite in pieces with its average",
       {L"S.O", L"S.O", L"S.O", L"*Average"},
       true,
       {L"S.O", L"S.O", L"S.O", L"Average"}},
      {"pieces of another satellite", {L"T.O2", L"T.O2"}, false, {L"T.O2", L"T.O2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.regime);
    CHeightTestChart ch(scenario.start, scenario.end);
    for (const wchar_t* n : c.series) {
      // The star is only a marker of this table. It is skipped with n + 1, and the line goes in
      // through AddReferenceSeries, whereas satellite series are added to the collection directly.
      if (n[0] == L'*') {
        ch.AddReferenceSeries(ch.GetContent()->GetSeries(), {}, 1.0, n + 1);
      } else {
        ch.GetContent()->GetSeries()->Add(new CXTPChartSeries())->SetName(n);
      }
    }
    CSatSensorMode s = scenario.Selection(1);
    EXPECT_EQ(ch.RemoveSeriesOf(s), c.result);
    auto* left = ch.GetContent()->GetSeries();
    // Stops the test on a wrong count, since the loop below indexes c.left by the chart's own
    // series count.
    ASSERT_EQ(left->GetCount(), static_cast<int>(c.left.size()));
    for (int i = 0; i < left->GetCount(); ++i)
      EXPECT_EQ(left->GetAt(i)->GetName(), CString(c.left[static_cast<size_t>(i)]));
  }
  // The fixture's chart has no series at this point, so a removal by name has to report false.
  EXPECT_FALSE(chart.RemoveSeriesByName(L"x"));
}

TEST_F(ChartBase, RefreshBuildsTitleLegendAxesAndKeepsTheFirstTitle) {
  Start(2);
  CSatSensorMode s = scenario.Selection(1);
  chart.Refresh(s, L"First");
  CSatSensorMode t = scenario.Selection(2);
  // Nothing is cleared between the two builds: series add up to two, while the title from the
  // first build is kept and no second one is added.
  chart.Refresh(t, L"Second");
  auto* titles = chart.GetContent()->GetTitles();
  ASSERT_EQ(titles->GetCount(), 1);
  EXPECT_EQ(titles->GetAt(0)->GetText(), CString(L"First"));
  EXPECT_TRUE(chart.GetContent()->GetLegend()->IsVisible());
  EXPECT_EQ(chart.GetContent()->GetLegend()->GetHorizontalAlignment(), xtpChartLegendFarOutside);
  CXTPChartDiagram2D* d = chart.GetDiagram2D();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->IsAllowZoom());
  EXPECT_EQ(d->GetAxisX()->GetRange()->GetFixedMin(), -90.0);
  EXPECT_EQ(d->GetAxisX()->GetTitle()->GetText(), CString(L"Latitude (deg)"));
  EXPECT_TRUE(d->GetAxisX()->GetTitle()->IsVisible());
  EXPECT_FALSE(d->GetAxisY()->GetTitle()->IsVisible());
  // The flag has to be back at 1 after two builds, so each build must undo whatever it did to it.
  EXPECT_EQ(chart.GetUpdateFlag(), 1);
  EXPECT_EQ(Series().GetCount(), 2);
}

TEST_F(ChartBase, NoDiagramLeavesTitleOnly) {
  struct CEmptyChart : CHeightTestChart {
    using CHeightTestChart::CHeightTestChart;
    // A null diagram stands for a build without data. Refresh must still set the title, but has to
    // leave the legend hidden and not touch any axes.
    CXTPChartDiagram* BuildSeries(CSatSensorMode&) override { return nullptr; }
  } empty(scenario.start, scenario.end);
  CSatSensorMode s = scenario.Selection(1);
  empty.Refresh(s, L"Only a title");
  EXPECT_EQ(empty.GetContent()->GetTitles()->GetCount(), 1);
  EXPECT_FALSE(empty.GetContent()->GetLegend()->IsVisible());
  EXPECT_EQ(empty.GetDiagram2D(), nullptr);
}

TEST_F(ChartBase, NodeAndEpochLinesOnlyOnTimeAxes) {
  struct Row {
    int x;
    bool lines;
  } rows[] = {{0, true}, {4, true}, {5, true}, {13, true}, {1, false}, {2, false}, {3, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x);
    CHeightTestChart ch(scenario.start, scenario.end);
    ChartParams p;
    p.XAxisType = r.x;
    p.Samples = 10;
    // Both switches are on for every row, so an empty line list can only come from the axis type.
    p.ShowAnxLines = p.ShowEpochLines = true;
    ch.SetParams(p);
    CSatSensorMode s = scenario.Selection(3);  // the list orbit: nodes and two epochs in span
    ch.Refresh(s, L"t");
    auto* lines = ch.GetDiagram2D()->GetAxisX()->GetConstantLines();
    if (!r.lines) {
      EXPECT_EQ(lines->GetCount(), 0);
      continue;
    }
    Vormek::CXOrbit orbit = scenario.Satellite(3).Orbit();
    int nodes = 0, epochs = 0;
    for (int i = 0; i < lines->GetCount(); ++i) {
      auto* l = lines->GetAt(i);
      EXPECT_FALSE(l->IsLegendVisible());
      // Both bounds are strict: a node or epoch falling exactly on an end of the span gets no
      // line.
      EXPECT_GT(l->GetAxisValue(), scenario.start);
      EXPECT_LT(l->GetAxisValue(), scenario.end);
      CString expected;
      // The orbit number is taken 600 seconds after the line. At the node itself the number is
      // just changing, and rounding could give either orbit; ten minutes later it is clearly the
      // orbit that begins there.
      expected.Format(L"L.%i", static_cast<int>(orbit.OrbitNumber(l->GetAxisValue() + Days(600))));
      EXPECT_EQ(l->GetText(), expected);
      // Colour is the only thing that tells the two kinds apart here: dark red for nodes, dark
      // green for epochs.
      if (l->GetColor() == CXTPChartColor(CXTPChartColor::DarkRed)) ++nodes;
      if (l->GetColor() == CXTPChartColor(CXTPChartColor::DarkGreen)) ++epochs;
    }
    // 7010 km: about 97 minutes a turn, so 14 or 15 nodes a day; the epoch at the span's start
    // is not drawn, the one at noon is.
    EXPECT_GE(nodes, 14);
    EXPECT_LE(nodes, 15);
    EXPECT_EQ(epochs, 1);
  }
}

TEST_F(ChartBase, FontsScaledOnceOverRebuildsAndLabelSwitches) {
  // 144 dpi against the usual 96 gives a factor of 1.5. The setting outlives this test, hence the
  // guard below.
  SetSystemDpi(144);
  struct Restore {
    // A destructor restores the setting even when an assertion or an exception leaves the test
    // early.
    ~Restore() { SetSystemDpi(96); }
  } restore;
  Start(1);
  // Selections 1, 2, 1 are built with labels on, off, on. If a rebuild or a label switch scaled a
  // font again, the title would go from -27 to about -40.
  for (int i = 0; i < 3; ++i) {
    CSatSensorMode s = scenario.Selection(1 + i % 2);
    chart.Refresh(s, L"T");
    chart.SetLabelsVisible(i % 2 == 0);
  }
  EXPECT_EQ(chart.GetContent()->GetTitles()->GetAt(0)->GetFont()->GetLogFont().lfHeight, -27);  // -18 x 1.5
  EXPECT_EQ(chart.GetContent()->GetLegend()->GetFont()->GetLogFont().lfHeight, -18);            // -12 x 1.5
  CXTPChartDiagram2D* d = chart.GetDiagram2D();
  EXPECT_EQ(d->GetAxisY()->GetLabel()->GetFont()->GetLogFont().lfHeight, -17);  // -11 x 1.5, rounded
  EXPECT_EQ(d->GetAxisX()->GetTitle()->GetFont()->GetLogFont().lfHeight, -18);
  for (int i = 0; i < Series().GetCount(); ++i)
    EXPECT_EQ(Series().GetAt(i)->GetStyle()->GetLabel()->GetFont()->GetLogFont().lfHeight, -17) << i;

  // Fault mended: the font of a removed series must not make a new font look already scaled,
  // even when the new one takes the dead one's address.
  for (int round = 0; round < 5; ++round) {
    chart.RemoveSeriesByName(Series().GetAt(Series().GetCount() - 1)->GetName());
    CSatSensorMode s = scenario.Selection(2);
    chart.Refresh(s, L"T");
    chart.SetLabelsVisible(true);
    // Walks all series, not just the newest, because the repeated switching must not rescale the
    // surviving fonts either.
    for (int i = 0; i < Series().GetCount(); ++i)
      EXPECT_EQ(Series().GetAt(i)->GetStyle()->GetLabel()->GetFont()->GetLogFont().lfHeight, -17) << round << " " << i;
  }
}

// Mixes two style classes in one chart, because the switches must handle each series by its own
// style rather than by the current ChartStyle.
TEST_F(ChartBase, SwitchesWalkEverySeries) {
  Start(0, 3);  // area
  CSatSensorMode s = scenario.Selection(1);
  chart.Refresh(s, L"T");
  // Starting from a copy of the current parameters changes the style alone. It applies to series
  // built later; the casts below show that the first one is still an area.
  ChartParams p = chart.GetParams();
  p.ChartStyle = 0;  // line
  chart.SetParams(p);
  CSatSensorMode t = scenario.Selection(2);
  chart.Refresh(t, L"T");
  EXPECT_FALSE(chart.AreMarkersVisible());
  EXPECT_FALSE(chart.AreLabelsVisible());
  EXPECT_TRUE(chart.AreLinesVisible());
  chart.SetMarkersVisible(true);
  chart.SetLabelsVisible(true);
  chart.SetLinesVisible(false);
  EXPECT_TRUE(chart.AreMarkersVisible());
  EXPECT_TRUE(chart.AreLabelsVisible());
  EXPECT_FALSE(chart.AreLinesVisible());
  auto* area = dynamic_cast<CXTPChartAreaSeriesStyle*>(Series().GetAt(0)->GetStyle());
  auto* line = dynamic_cast<CXTPChartLineSeriesStyle*>(Series().GetAt(1)->GetStyle());
  ASSERT_TRUE(area && line);
  // Hiding lines means something different for each style: an area loses its fill, a line gets an
  // empty dash style. Switching back has to restore both, including the area's border.
  EXPECT_EQ(area->GetFillStyle()->GetFillMode(), xtpChartFillEmpty);
  EXPECT_EQ(line->GetLineStyle()->GetDashStyle(), xtpChartDashStyleEmpty);
  chart.SetLinesVisible(true);
  EXPECT_EQ(area->GetFillStyle()->GetFillMode(), xtpChartFillSolid);
  EXPECT_TRUE(area->GetBorder()->IsVisible());
  EXPECT_EQ(line->GetLineStyle()->GetDashStyle(), xtpChartDashStyleSolid);
  EXPECT_EQ(chart.GetUpdateFlag(), 1);
}

TEST_F(ChartBase, FailingHostCallLeavesTheChartUsable) {
  Start(0, 0, 20);
  auto context = scenario.kelmor->Context();
  // Fail each call of the first build in turn: whichever call raises, the update flag is back
  // at 1, and the next build draws.
  for (std::uint64_t n = 1; n <= 25; ++n) {
    SCOPED_TRACE(n);
    CHeightTestChart ch(scenario.start, scenario.end);
    ChartParams p;
    p.Samples = 20;
    p.ShowAnxLines = true;
    ch.SetParams(p);
    // Taken before the fault is armed, so that a host call made here cannot be the one that fails.
    CSatSensorMode s = scenario.Selection(1);
    context->FailNthCall(n);
    WORD code = FailureCode([&] { ch.Refresh(s, L"T"); });
    // Faults are cleared before the second build, which has to run undisturbed.
    context->ClearFaults();
    EXPECT_EQ(code, static_cast<WORD>(DispatchError::InjectedFault));
    EXPECT_EQ(ch.GetUpdateFlag(), 1);
    // The failed build may have left a partly filled series. Emptying the collection ensures that
    // index 0 below belongs to the second build, whose point count must equal Samples, 20.
    ch.GetContent()->GetSeries()->RemoveAll();
    ch.Refresh(s, L"T");
    EXPECT_EQ(ch.GetUpdateFlag(), 1);
    ch.SetSize(200, 120);
    EXPECT_TRUE(ch.Paint());
    EXPECT_EQ(ch.GetContent()->GetSeries()->GetAt(0)->GetPoints()->GetCount(), 20);
  }
}

TEST_F(ChartBase, TestFamilyRendersWhatItsParametersSay) {
  ChartParams p;
  p.XAxisType = 1;  // seconds since the node: named argument axis
  p.Samples = 60;
  p.Appearance = L"CHART_APPEARANCE_BLACK";
  p.SeriesColor = 0xFF33CCFF;
  chart.SetParams(p);
  chart.SetTitle(L"Satellite Orbit Height over the ellipsoid (km)");
  CSatSensorMode s = scenario.Selection(1);
  chart.AddSatellite(s);
  // Only the colour changes between the two satellites. AddSatellite picks up the parameters in
  // force when it is called, so the first series keeps its own colour, as the stroke checks below
  // confirm.
  ChartParams q = chart.GetParams();
  q.SeriesColor = 0xFFFF6633;
  chart.SetParams(q);
  CSatSensorMode t = scenario.Selection(2);
  chart.AddSatellite(t);

  // The recorder keeps the drawing calls instead of pixels, so texts and stroke colours can be
  // looked up exactly.
  drawkit::RecordingRenderer r;
  chartkit::PaintChart(*chart.GetContent(), r, {0, 0, 900, 560});
  EXPECT_TRUE(r.HasText("Satellite Orbit Height over the ellipsoid (km)"));
  EXPECT_TRUE(r.HasText("S.O"));
  EXPECT_TRUE(r.HasText("T.O2"));
  EXPECT_TRUE(r.HasText("Time since Anx (sec)"));
  EXPECT_FALSE(r.StrokesOfColor(0xFF33CCFF).empty());
  EXPECT_FALSE(r.StrokesOfColor(0xFFFF6633).empty());
  // The value axis spans both satellites' heights with a twentieth of margin on each side.
  CXTPChartAxis* y = chart.GetDiagram2D()->GetAxisY();
  // For example, heights from 500 to 700 km have a span of 200, so the axis would run from 490 to
  // 710.
  double span = chart.m_valueMax - chart.m_valueMin;
  EXPECT_NEAR(y->GetRange()->GetFixedMin(), chart.m_valueMin - span / 20, 1e-9);
  EXPECT_NEAR(y->GetRange()->GetFixedMax(), chart.m_valueMax + span / 20, 1e-9);
  // Plausible bounds in km for the two orbits; they would catch heights in metres or extremes left
  // at their initial values.
  EXPECT_GT(chart.m_valueMin, 450.0);
  EXPECT_LT(chart.m_valueMax, 760.0);

  auto dir = std::filesystem::path(CELDRA_BINARY_DIR) / "test-output";
  std::filesystem::create_directories(dir);
  std::string png = (dir / "chart_base_family.png").string();
  ASSERT_TRUE(chart.SaveAsImage(CString(png.c_str()), SIZE{900, 560}));
  // A coarse check that a real image was written; the content is covered by the recorded drawing
  // above.
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

TEST_F(ChartBase, SelectOrbitPrefersTheHistoryOnlyWhenAsked) {
  // The selection is built from the satellite without an orbit, and SelectOrbit writes its choice
  // back into it.
  CSatSensorMode s({}, scenario.Satellite(1));
  chart.SelectOrbit(s);
  EXPECT_EQ(GetDispatchName(s.GetOrbit()), CString(L"O"));
  ChartParams p;
  p.HistoricalOrbit = true;
  chart.SetParams(p);
  CSatSensorMode h({}, scenario.Satellite(1));  // no history in the fixture: the current orbit
  chart.SelectOrbit(h);
  EXPECT_EQ(GetDispatchName(h.GetOrbit()), CString(L"O"));
}

TEST_F(ChartBase, CopyToBitmapCopiesThePaintedPicture) {
  CBitmap bmp;
  // Copying depends on an earlier Paint and has to report failure rather than hand over an empty
  // bitmap.
  EXPECT_FALSE(chart.CopyToBitmap(bmp));  // nothing painted yet
  Start(0);
  CSatSensorMode s = scenario.Selection(1);
  chart.Refresh(s, L"T");
  // The size is set before painting because the copied bitmap must come out with exactly these
  // dimensions.
  chart.SetSize(320, 200);
  ASSERT_TRUE(chart.Paint());
  ASSERT_TRUE(chart.CopyToBitmap(bmp));
  BITMAP info;
  ASSERT_TRUE(bmp.GetBitmap(&info));
  EXPECT_EQ(info.bmWidth, 320);
  EXPECT_EQ(info.bmHeight, 200);
  CDC screen;
  // This handle comes from GetDC, so it must go back through ReleaseDC. It is detached at the end
  // because the CDC destructor would otherwise delete it.
  screen.Attach(::GetDC(nullptr));
  CDC mem;
  mem.CreateCompatibleDC(&screen);
  // GDI reads pixels through a device context, so the bitmap is selected into one. The previous
  // bitmap is put back afterwards, so that bmp is no longer selected when either object is
  // destroyed.
  CBitmap* old = mem.SelectObject(&bmp);
  EXPECT_EQ(mem.GetPixel(2, 2), RGB(255, 255, 255));
  mem.SelectObject(old);
  ::ReleaseDC(nullptr, screen.Detach());
}

TEST_F(ChartBase, ChooseSeriesColorRecoloursEverySeriesOfTheName) {
  Start(0);
  CSatSensorMode first = scenario.Selection(1);
  chart.Refresh(first, L"T");
  CSatSensorMode second = scenario.Selection(2);
  chart.Refresh(second, L"T");
  ASSERT_GE(Series().GetCount(), 2);
  const CString name = Series().GetAt(0)->GetName();
  const CXTPChartColor other = Series().GetAt(1)->GetStyle()->GetColor();
  // The test needs two different names, otherwise the check that the other series keeps its colour
  // would be meaningless.
  ASSERT_NE(Series().GetAt(1)->GetName(), name);

  struct Row {
    const wchar_t* verb;  // null: cancel
    CXTPChartColor expected;
  };
  const CXTPChartColor before = Series().GetAt(0)->GetStyle()->GetColor();
  // The order matters: cancelling comes first and must change nothing, so the second dialog still
  // opens on the colour in before. The typed text has no alpha, and the result is expected to be
  // fully opaque.
  const Row rows[] = {{nullptr, before}, {L"#2060C0", CXTPChartColor(0xFF2060C0)}};
  for (const Row& r : rows) {
    // The steps are queued before ChooseSeriesColor is called: first the check of the opening
    // colours, then the verb that closes the dialog.
    CDialogDriver driver;
    // The dialog opens on the series' own colour as both the new and the current one.
    driver.Then([&](CDialogActions& d) {
      d.Expect(XTP_IDC_COLOR_NEW, CXTPColorDialog::ColorToText(before.ToCOLORREF()));
      d.Expect(XTP_IDC_COLOR_CURRENT, CXTPColorDialog::ColorToText(before.ToCOLORREF()));
    });
    UiVerb verb;
    verb.name = r.verb ? L"color" : L"cancel";
    if (r.verb) verb.args = {r.verb};
    driver.Push(verb);
    CUiDriverScope scope(driver);
    chart.ChooseSeriesColor(name);
    EXPECT_EQ(driver.Error(), CString()) << driver.Error().ToUtf8();
    // No step left over proves that the dialog really appeared; without it, the cancel row would
    // pass even if nothing had been shown.
    EXPECT_EQ(driver.PendingSteps(), 0u);
    for (int i = 0; i < Series().GetCount(); ++i) {
      CXTPChartSeries* s = Series().GetAt(i);
      if (s->GetName() == name) { EXPECT_EQ(s->GetStyle()->GetColor().GetValue(), r.expected.GetValue()) << i; }
    }
    EXPECT_EQ(Series().GetAt(1)->GetStyle()->GetColor().GetValue(), other.GetValue());
  }
  // A name no series bears shows no dialog: the driver's step stays unused.
  CDialogDriver unused;
  UiVerb verb;
  verb.name = L"color";
  verb.args = {L"#000000"};
  unused.Push(verb);
  CUiDriverScope scope(unused);
  chart.ChooseSeriesColor(L"no such series");
  // The single queued verb is still pending, which shows that the call returned without opening a
  // dialog.
  EXPECT_EQ(unused.PendingSteps(), 1u);
}
