// The repeat-orbit grids and the sun-synchronous height-against-inclination curve: the points
// per axis type, the satellites' markers, colours, titles and axes, the curve against the
// published values, degenerate ranges, and pictures in out/charts/.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "celdralib/RepeatOrbitCandidates.h"
#include "controls/ChartControlGrid.h"
#include "controls/ChartTypes.h"
#include "halvex/NumberText.h"
#include "charts/orbit/DesignedOrbits.h"
#include "charts/orbit/OrbitChartHost.h"
#include "xtp/chart/ChartPainter.h"
#include "xtp/draw/RecordingRenderer.h"

using namespace orbittest;

namespace {

// A satellite at 98.7 deg with no history, and one without an orbit.
const char* kInclined = R"({
  "timeSpan": { "start": "2024-06-21T00:00:00Z", "end": "2024-06-22T00:00:00Z" },
  "satellites": [
    { "name": "Steep", "orbits": [ { "name": "LEO", "epoch": "2024-06-21T00:00:00Z",
        "elements": { "heightKm": 800, "eccentricity": 0.001, "inclinationDeg": 98.7,
                      "raanDeg": 0, "argPerigeeDeg": 90, "meanAnomalyDeg": 0 } } ] },
    { "name": "Orbitless" }
  ]
})";

// Baseline that the tests start from and then override. It fills both the height range and the
// nodal period range, so a test can switch between x-axis types 10 and 12 without adding a range.
// Satellite markers are off, which leaves the grid series alone unless a test asks for them.
ChartParams GridParams(int type, int x, int y) {
  ChartParams p;
  p.ChartType = type;
  p.XAxisType = x;
  p.YAxisType = y;
  p.RepeatCycle = {1, 40, true};
  p.HeightKm = {400.0, 900.0, true};
  p.NodalPeriod = {5540.0, 6160.0, true};
  p.Inclination = 97.5;
  p.IncludeSatCoordinates = false;
  return p;
}

// The curve with the satellites' tracks and markers.
ChartParams CurveParams(std::int32_t samples, MinMax<double> inclinations) {
  // Type 38 makes MakeChart build the height-against-inclination curve.
  ChartParams p = GridParams(38, 11, 2);
  p.Samples = samples;
  p.InclinationRange = inclinations;
  p.IncludeSatCoordinates = true;
  return p;
}

// Any type other than 36 or 37 falls through to the curve. Tests that static_cast the result to
// CChartControlGrid must pass 36 or 37, because that cast checks nothing at run time.
std::unique_ptr<CChartControlGridBase> MakeChart(int type, const OrbitChartHost& host) {
  if (type == 36) return std::make_unique<CChartControlGridSSO>(host.Start(), host.End());
  if (type == 37) return std::make_unique<CChartControlGridER>(host.Start(), host.End());
  return std::make_unique<CChartControlHeightInclination>(host.Start(), host.End());
}

// Compares whole names and returns the first match. Null means that no such series exists, which
// some tests expect, so assert before using the pointer where the series is required.
CXTPChartSeries* SeriesNamed(CChartControl& chart, const CString& name) {
  auto* all = chart.GetContent()->GetSeries();
  for (int i = 0; i < all->GetCount(); ++i)
    if (all->GetAt(i)->GetName() == name) return all->GetAt(i);
  return nullptr;
}

// Label and y are matched together because one label can recur at several y values: the same orbit
// count can appear at more than one cycle length. The 0.01 slack allows for exact-repeat cycles,
// which are computed from a period and need not be whole days. The series must not be null.
const CXTPChartSeriesPoint* PointLabelled(CXTPChartSeries* series, double y, const CString& label) {
  auto* points = series->GetPoints();
  for (int i = 0; i < points->GetCount(); ++i)
    if (points->GetAt(i)->GetLabelText() == label && std::fabs(points->GetAt(i)->GetValue(0) - y) < 0.01)
      return points->GetAt(i);
  return nullptr;
}

// A curve chart whose argument range the test sets.
struct CurveProbe : CChartControlHeightInclination {
  using CChartControlHeightInclination::CChartControlHeightInclination;
  // Writes the range straight into the chart, so BuildSSOLine can be tested without adding a
  // satellite. The tests call it after SetParams.
  void SetRange(double lo, double hi) { m_argumentRange = {lo, hi, false}; }
};

// GoogleTest constructs a new fixture for each test, so every test gets its own host and its own
// charts.
class GridCharts : public ::testing::Test {
protected:
  OrbitChartHost host;
  // The selection the wizard leaves with a satellite chosen.
  CSatSensorMode Aster() { return host.Selection(L"Aster-1"); }
  // Parameters and title go in before AddSatellite, and the series can be read as soon as that
  // call returns. The selection is taken by value, so callers can pass either the temporary from
  // Aster() or an empty selection.
  std::unique_ptr<CChartControlGridBase> Build(const ChartParams& p, CSatSensorMode selection) {
    auto chart = MakeChart(p.ChartType, host);
    chart->SetParams(p);
    chart->SetTitle(GetChartTypeDescription(p.ChartType));
    chart->AddSatellite(selection);
    return chart;
  }
};

const MinMax<int> kOrbits{10, 600, true};

// Runs the candidate search directly and turns its results into expected points. These are
// compared with the grid index by index, so the grid must also keep the order in which the search
// returns its candidates.
TEST_F(GridCharts, EachCandidateIsOnePointWhoseArgumentValueAndLabelFollowTheAxes) {
  // A small list: cycles of up to 3 days.
  struct Case {
    // On x, 10 is height, 11 inclination and 12 nodal period. On y, 0 plots the cycle in days and
    // labels the point with its orbits, 1 swaps the two, and 2 expects y = 0 with an empty label.
    int type, x, y;
  } cases[] = {{36, 10, 0}, {36, 10, 1}, {36, 11, 0}, {36, 11, 1}, {36, 12, 0}, {36, 12, 1}, {36, 10, 2},
               {37, 10, 0}, {37, 10, 1}, {37, 12, 0}, {37, 12, 1}, {37, 11, 0}, {37, 10, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " x " << c.x << " y " << c.y);
    ChartParams p = GridParams(c.type, c.x, c.y);
    p.RepeatCycle = {1, 3, true};
    CSatSensorMode none;
    // The exact-repeat grid gets no satellite here, because a selected one would replace the 97.5
    // deg from the parameters, which the expected search below relies on.
    auto chart = Build(p, c.type == 37 ? none : Aster());
    auto& grid = static_cast<CChartControlGrid&>(*chart);
    CXTPChartSeries* series = SeriesNamed(grid, grid.GetGridSeriesName());
    ASSERT_NE(series, nullptr);
    // The upper limit is 15 orbits per day of the longest cycle, 3 x 15 = 45, and has to move with
    // p.RepeatCycle. It matters: 46 orbits in 3 days take 259200 / 46 = 5634.8 s each, which lies
    // inside the period range, so a higher limit could add candidates.
    const MinMax<int> orbits{10, 45, true};
    std::vector<std::tuple<double, double, CString>> expected;
    if (c.type == 36) {
      CandidatesSSO s;
      // 5850 s is the middle of the 5540 to 6160 s range, just as 650 km below is the middle of
      // 400 to 900 km.
      if (c.x == 12) s.CollectByNodalPeriod(5850.0, p.RepeatCycle, orbits, p.NodalPeriod);
      else s.CollectByHeight(650.0, p.RepeatCycle, orbits, p.HeightKm);
      for (const CandidateSSO& k : s.items) {
        // The nodal period follows from the whole-day cycle: 1 day with 15 orbits gives 86400 / 15
        // = 5760 s.
        double x = c.x == 10   ? k.heightKm
                   : c.x == 11 ? SSOInclinationDeg(k.days, k.orbits)
                               : k.days * 86400.0 / k.orbits;
        if (c.y == 0) expected.emplace_back(x, k.days, ToString(k.orbits));
        else if (c.y == 1) expected.emplace_back(x, k.orbits, ToString(k.days));
        else expected.emplace_back(x, 0.0, CString());
      }
    } else {
      CandidatesER s;
      // The empty first argument stands for no satellite, and 97.5 repeats the inclination set in
      // GridParams. Change both together.
      if (c.x == 12) s.CollectByNodalPeriod({}, 97.5, 5850.0, p.RepeatCycle, orbits, p.NodalPeriod);
      else s.CollectByHeight({}, 97.5, 650.0, p.RepeatCycle, orbits, p.HeightKm);
      for (const CandidateER& k : s.items) {
        // An exact-repeat cycle is orbits times period, so in days it is generally not a whole
        // number. It is built from periodS, while the x value for axis type 12 is nodalPeriodS.
        const double cycle = k.orbits * k.periodS / 86400.0;
        // With the inclination axis, type 11, every exact-repeat point is expected at x = 0.
        double x = c.x == 10 ? k.heightKm : c.x == 12 ? k.nodalPeriodS : 0.0;
        if (c.y == 0) expected.emplace_back(x, cycle, ToString(k.orbits));
        else if (c.y == 1) expected.emplace_back(x, k.orbits, ToString(cycle, 4));
        else expected.emplace_back(x, 0.0, CString());
      }
    }
    // Without this, an empty search and an empty grid would agree and the case would pass having
    // compared nothing.
    ASSERT_GT(expected.size(), 2u);
    // Must stop the test on a mismatch, since the loop below indexes the series by the expected
    // count.
    ASSERT_EQ(series->GetPoints()->GetCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
      const CXTPChartSeriesPoint* pt = series->GetPoints()->GetAt(static_cast<int>(i));
      EXPECT_NEAR(pt->GetArgumentValue(), std::get<0>(expected[i]), 1e-9);
      EXPECT_NEAR(pt->GetValue(0), std::get<1>(expected[i]), 1e-9);
      EXPECT_EQ(pt->GetLabelText(), std::get<2>(expected[i]));
    }
    EXPECT_EQ(grid.GetArgumentRange().IsEmpty(), false);
  }
}

// Compares the satellite's marker with the grid's own point for 29 days and 421 orbits, once per
// x-axis type. That candidate's nodal period is 29 x 86400 / 421 = 5951.5 s, well inside the range
// in GridParams.
TEST_F(GridCharts, AsterOneIsMarkedOnItsOwnCandidateOfTheSunSynchronousGrid) {
  struct Case {
    int x;
    // In the unit of the x-axis: 1 km, 0.01 deg and 1 s.
    double tolerance;
  } cases[] = {{10, 1.0}, {11, 0.01}, {12, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    ChartParams p = GridParams(36, c.x, 0);
    p.IncludeSatCoordinates = true;
    auto chart = Build(p, Aster());
    auto& grid = static_cast<CChartControlGrid&>(*chart);
    CXTPChartSeries* marker = SeriesNamed(grid, L"Aster-1.Nominal");
    ASSERT_NE(marker, nullptr);
    ASSERT_EQ(marker->GetPoints()->GetCount(), 1);
    const CXTPChartSeriesPoint* m = marker->GetPoints()->GetAt(0);
    EXPECT_EQ(m->GetLabelText(), CString(L"Aster-1"));
    // With y type 0 the point's value is the cycle, 29 days, and its label is the orbit count.
    const CXTPChartSeriesPoint* own = PointLabelled(SeriesNamed(grid, grid.GetGridSeriesName()), 29.0, L"421");
    ASSERT_NE(own, nullptr) << "the 29-day, 421-orbit candidate";
    EXPECT_NEAR(m->GetArgumentValue(), own->GetArgumentValue(), c.tolerance);
    EXPECT_NEAR(m->GetValue(0), 29.0, 0.001);
    // The cast gives null for any other kind of style, which the assertion reports instead of
    // letting the next lines crash.
    auto* style = dynamic_cast<CXTPChartPointSeriesStyle*>(marker->GetStyle());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetLabel()->GetAngle(), 270);
    EXPECT_EQ(style->GetMarker()->GetType(), 1);
  }
  // Cycle length on the y-axis: the marker at its orbits per cycle.
  ChartParams p = GridParams(36, 10, 1);
  // Same orbit as above, but with y type 1 the 421 becomes the value instead of the label.
  p.IncludeSatCoordinates = true;
  auto chart = Build(p, Aster());
  ASSERT_NE(SeriesNamed(*chart, L"Aster-1.Nominal"), nullptr);
  EXPECT_DOUBLE_EQ(SeriesNamed(*chart, L"Aster-1.Nominal")->GetPoints()->GetAt(0)->GetValue(0), 421.0);
}

TEST_F(GridCharts, MarkersOnlyWhereASearchGivesACandidate) {
  ChartParams p = GridParams(36, 10, 0);
  auto without = Build(p, Aster());
  EXPECT_EQ(without->GetContent()->GetSeries()->GetCount(), 1) << "no coordinates asked: the grid alone";

  p.IncludeSatCoordinates = true;
  // A cycle range of 0 to 0 days leaves the search without a candidate, so the marker must be
  // missing while the diagram is still built.
  p.RepeatCycle = {0, 0, true};
  auto none = Build(p, Aster());
  EXPECT_EQ(SeriesNamed(*none, L"Aster-1.Nominal"), nullptr);
  ASSERT_NE(none->GetDiagram2D(), nullptr) << "the grid is still drawn";

  // The exact-repeat marker, also with every visible satellite: the 53 deg pair finds its own.
  ChartParams er = GridParams(37, 10, 1);
  er.IncludeSatCoordinates = true;
  er.MultipleSatellites = true;
  auto all = Build(er, Aster());
  for (const wchar_t* name : {L"Aster-1.Nominal", L"Lyra-A.Nominal", L"Lyra-B.Nominal"}) {
    CXTPChartSeries* s = SeriesNamed(*all, name);
    ASSERT_NE(s, nullptr) << CString(name).ToUtf8();
    // Only wholeness is checked, so the test does not depend on which candidate each satellite
    // finds.
    const double orbits = s->GetPoints()->GetAt(0)->GetValue(0);
    EXPECT_EQ(orbits, std::round(orbits)) << "at its orbits per cycle, like the grid's points";
  }
  // Markers stay out of the running ranges.
  ChartParams alone = GridParams(37, 10, 1);
  auto plain = Build(alone, Aster());
  // Both charts select Aster-1 and share the same grid parameters, differing only in the markers.
  // An equal count therefore shows that marker values were not added.
  EXPECT_EQ(all->GetValueCount(), plain->GetValueCount());
}

// The parameters say 53 deg. Without a satellite that value drives the search, and with one the
// orbit's own inclination takes its place. Each grid is checked by its number of points against a
// direct search.
TEST_F(GridCharts, ExactRepeatInclinationComesFromTheSelectedOrbit) {
  ChartParams p = GridParams(37, 10, 0);
  p.Inclination = 53.0;
  CSatSensorMode none;
  auto byParams = Build(p, none);
  auto bySatellite = Build(p, Aster());
  CandidatesER at53, atAster;
  // 15 orbits per day for the 40-day cycles of GridParams: 40 x 15 = 600.
  const MinMax<int> orbits{10, 600, true};
  at53.CollectByHeight({}, 53.0, 650.0, p.RepeatCycle, orbits, p.HeightKm);
  atAster.CollectByHeight(Aster().GetOrbit(), Aster().GetOrbit().Inclination(), 650.0, p.RepeatCycle, orbits,
                          p.HeightKm);
  auto count = [](CChartControlGridBase& c) {
    auto& g = static_cast<CChartControlGrid&>(c);
    return static_cast<size_t>(SeriesNamed(g, g.GetGridSeriesName())->GetPoints()->GetCount());
  };
  EXPECT_EQ(count(*byParams), at53.items.size());
  EXPECT_EQ(count(*bySatellite), atAster.items.size());
  // If both inclinations gave the same number of candidates, the two checks above could not tell
  // which one the chart had used.
  EXPECT_NE(at53.items.size(), atAster.items.size());
}

// Covers two things: the grid's colour for each background setting, and the extra title that
// explains orbit height, which belongs to x-axis type 10 alone.
TEST_F(GridCharts, GridColourFollowsTheBackgroundAndTheNoteOnlyTheHeightAxis) {
  struct Case {
    const wchar_t* background;
    std::uint32_t color;
  } cases[] = {{L"White", CXTPChartColor::DarkSlateGray},
               {L"Black", CXTPChartColor::LightYellow},
               {L"white", CXTPChartColor::LightYellow}};
  // The lower-case entry expects the same colour as Black, so the comparison with "White" is
  // case-sensitive.
  for (const Case& c : cases) {
    // Written before Build, because the colour is checked right afterwards with no refresh in
    // between.
    host.conf.WriteProfileStringW(L"Charts", L"Background", c.background);
    auto chart = Build(GridParams(36, 10, 0), Aster());
    auto& grid = static_cast<CChartControlGrid&>(*chart);
    EXPECT_EQ(SeriesNamed(grid, grid.GetGridSeriesName())->GetStyle()->GetColor().GetValue(), c.color)
        << CString(c.background).ToUtf8();
  }
  // A chart without its grid series keeps every colour.
  CChartControlGridSSO bare(host.Start(), host.End());
  auto* other = bare.GetContent()->GetSeries()->Add(new CXTPChartSeries());
  other->SetName(L"other");
  other->SetStyle(new CXTPChartPointSeriesStyle());
  other->GetStyle()->SetColor(CXTPChartColor::Orange);
  // The call must cope with finding no series under the grid's name and must not recolour another
  // one instead.
  bare.ApplyBackground();
  EXPECT_EQ(other->GetStyle()->GetColor().GetValue(), CXTPChartColor::Orange);

  for (int x : {10, 11, 12}) {
    auto chart = Build(GridParams(36, x, 0), Aster());
    auto* titles = chart->GetContent()->GetTitles();
    ASSERT_EQ(titles->GetCount(), x == 10 ? 2 : 1) << x;
    // The other axes have only the main title, so index 1 does not exist for them.
    if (x != 10) continue;
    EXPECT_EQ(titles->GetAt(1)->GetText(), CString(L"Orbit height = Semimajor axis - Equatorial radius(6378.137 km)"));
    EXPECT_EQ(titles->GetAt(1)->GetTextColor().GetValue(), CXTPChartColor::Gray);
    CSatSensorMode s = Aster();
    // The titles pointer fetched earlier is read again after the rebuild, so Refresh has to keep
    // the same title collection.
    chart->Refresh(s, chart->GetTitle());
    EXPECT_EQ(titles->GetCount(), 2) << "a rebuild keeps one note";
  }
}

// The y-axis runs one unit past the lowest and highest value: a longest cycle of 40 days would end
// it at 41. The x-axis gets no margin and matches the argument range exactly.
TEST_F(GridCharts, GridAxesSpanTheCandidatesWithAOneUnitValueMargin) {
  auto chart = Build(GridParams(36, 10, 0), Aster());
  CXTPChartDiagram2D* d = chart->GetDiagram2D();
  ASSERT_NE(d, nullptr);
  EXPECT_DOUBLE_EQ(d->GetAxisY()->GetRange()->GetMinValue(), chart->GetValueMin() - 1.0);
  EXPECT_DOUBLE_EQ(d->GetAxisY()->GetRange()->GetMaxValue(), chart->GetValueMax() + 1.0);
  EXPECT_FALSE(d->GetAxisY()->GetGridSpacingAuto());
  EXPECT_DOUBLE_EQ(d->GetAxisY()->GetGridSpacing(), 1.0);
  EXPECT_DOUBLE_EQ(d->GetAxisX()->GetRange()->GetMinValue(), chart->GetArgumentRange().minimum);
  EXPECT_DOUBLE_EQ(d->GetAxisX()->GetRange()->GetMaxValue(), chart->GetArgumentRange().maximum);
  // Inequalities, because the range follows the candidates found and these need not reach the 400
  // and 900 km limits.
  EXPECT_GE(chart->GetArgumentRange().minimum, 400.0);
  EXPECT_LE(chart->GetArgumentRange().maximum, 900.0);
}

// Inverted, zero-width and absurdly large limits must each give a grid series that exists but
// holds no points. The time limit guards the last case, where a search that stepped through two
// billion days would hang.
TEST_F(GridCharts, DegenerateRangesGiveAnEmptyGridAtOnce) {
  struct Case {
    const char* what;
    MinMax<int> days;
    MinMax<double> heights, periods;
  } cases[] = {
      {"inverted", {1, 40, true}, {900, 400, true}, {6160, 5540, true}},
      {"zero", {1, 40, true}, {650, 650, true}, {5800, 5800, true}},
      {"zero days", {0, 0, true}, {400, 900, true}, {5540, 6160, true}},
      {"absurd", {1, 2000000000, true}, {1e7, 2e7, true}, {1e9, 2e9, true}},
  };
  for (const Case& c : cases)
    for (int type : {36, 37})
      for (int x : {10, 12}) {
        SCOPED_TRACE(testing::Message() << c.what << " " << type << " x " << x);
        ChartParams p = GridParams(type, x, 0);
        p.RepeatCycle = c.days;
        p.HeightKm = c.heights;
        p.NodalPeriod = c.periods;
        // A steady clock, so a change of the system time cannot upset the measurement. The
        // measured span covers the whole Build.
        auto start = std::chrono::steady_clock::now();
        auto chart = Build(p, Aster());
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
        auto& grid = static_cast<CChartControlGrid&>(*chart);
        EXPECT_EQ(SeriesNamed(grid, grid.GetGridSeriesName())->GetPoints()->GetCount(), 0);
      }
}

// Calls BuildSSOLine directly, without a satellite, and checks heights, cut-offs and sampling. The
// returned series belongs to the caller, hence the unique_ptr around each result.
TEST_F(GridCharts, SunSynchronousCurveMatchesThePublishedHeights) {
  CurveProbe chart(host.Start(), host.End());
  ChartParams p;
  p.ChartType = 38;
  p.XAxisType = 11;
  // Nine steps over 89 to 98 deg put a sample on each whole degree, which is what lets heightAt
  // find 97 and 98.
  p.Samples = 9;
  chart.SetParams(p);
  chart.SetRange(89.0, 98.0);
  std::unique_ptr<CXTPChartSeries> curve(chart.BuildSSOLine(1.0));
  ASSERT_NE(curve, nullptr);
  // Looks up a sample by its inclination and returns nothing if the curve has no point there,
  // which is the expected answer at 89 deg.
  auto heightAt = [&](double x) -> std::optional<double> {
    for (int i = 0; i < curve->GetPoints()->GetCount(); ++i)
      if (std::fabs(curve->GetPoints()->GetAt(i)->GetArgumentValue() - x) < 1e-9)
        return curve->GetPoints()->GetAt(i)->GetValue(0);
    return std::nullopt;
  };
  // The assertion has to come first, since dereferencing an empty optional is undefined.
  ASSERT_TRUE(heightAt(97.0));
  EXPECT_NEAR(*heightAt(97.0), 385.35, 0.1);
  ASSERT_TRUE(heightAt(98.0));
  EXPECT_NEAR(*heightAt(98.0), 646.84, 0.1);
  EXPECT_FALSE(heightAt(89.0)) << "no sun-synchronous orbit below 90 deg";
  EXPECT_EQ(curve->GetPoints()->GetCount(), 3) << "96 to 98 deg: lower ones would lie below the ground";

  // Samples counts steps, so 3 over 97 to 98 deg gives 4 points: 97, 97.33, 97.67 and 98. Zero or
  // a negative count still gives both ends, and a zero-width range gives one point. The 97.0 to
  // 97.3 case has steps of 0.1, which binary numbers cannot hold exactly, so rounding must neither
  // drop nor repeat the end point.
  struct Sampling {
    double lo, hi;
    std::int32_t samples;
    int points;
  } sampling[] = {{97.0, 98.0, 0, 2}, {97.0, 98.0, -3, 2}, {97.5, 97.5, 10, 1}, {97.0, 98.0, 3, 4}, {97.0, 97.3, 3, 4}};
  // One chart serves all the cases, so each has to set both its parameters and its range.
  for (const Sampling& s : sampling) {
    p.Samples = s.samples;
    chart.SetParams(p);
    chart.SetRange(s.lo, s.hi);
    std::unique_ptr<CXTPChartSeries> c(chart.BuildSSOLine(1.0));
    EXPECT_EQ(c->GetPoints()->GetCount(), s.points) << s.lo << ".." << s.hi << " / " << s.samples;
  }
  std::unique_ptr<CXTPChartSeries> still(chart.BuildSSOLine(0.0));
  EXPECT_EQ(still->GetPoints()->GetCount(), 0) << "a node that never turns";
}

// Starts from a zero-width inclination range and a satellite at 98.7 deg. The range must be
// replaced by a usable one and the axis must still reach the satellite.
TEST_F(GridCharts, HeightInclinationRangeAndAxisWidenForASatellite) {
  OrbitChartHost inclined(model::LoadScenarioText(kInclined, "inclined.json"));
  ChartParams p = CurveParams(24, {98.5, 98.5, true});
  CChartControlHeightInclination chart(inclined.Start(), inclined.End());
  chart.SetParams(p);
  CSatSensorMode steep = inclined.Selection(L"Steep");
  chart.AddSatellite(steep);
  // The 98.5 to 98.5 range is replaced by 97 to 98 in the chart's own parameters. The satellite
  // lies outside that, which is why the axis is checked separately up to 98.7.
  EXPECT_EQ(chart.GetParams().InclinationRange.minimum, 97.0);
  EXPECT_EQ(chart.GetParams().InclinationRange.maximum, 98.0);
  CXTPChartDiagram2D* d = chart.GetDiagram2D();
  ASSERT_NE(d, nullptr);
  EXPECT_LE(d->GetAxisX()->GetRange()->GetMinValue(), 97.0);
  EXPECT_GE(d->GetAxisX()->GetRange()->GetMaxValue(), 98.7);
  ASSERT_NE(SeriesNamed(chart, L"Steep.LEO.line"), nullptr);
  EXPECT_EQ(SeriesNamed(chart, L"Steep.LEO.line")->GetPoints()->GetCount(), 25) << "start, 23 steps between, end";
  ASSERT_NE(SeriesNamed(chart, L"Steep.LEO"), nullptr);
  EXPECT_EQ(SeriesNamed(chart, L"Steep.LEO")->GetPoints()->GetAt(0)->GetLabelText(), CString(L"Steep"));
}

TEST_F(GridCharts, HeightInclinationWithEveryActiveSatelliteFallsBackToTheCurrentOrbit) {
  // Lyra-A and Lyra-B have no history: their current orbits stand in.
  ChartParams p = CurveParams(10, {96.0, 99.0, true});
  // With this set the chart gathers the satellites itself, so an empty selection is enough below.
  // Series are named satellite.orbit, with ".line" added for the track.
  p.MultipleSatellites = true;
  CChartControlHeightInclination chart(host.Start(), host.End());
  chart.SetParams(p);
  CSatSensorMode none;
  chart.AddSatellite(none);
  EXPECT_NE(SeriesNamed(chart, L"Lyra-A.Nominal.line"), nullptr);
  EXPECT_NE(SeriesNamed(chart, L"Lyra-B.Nominal"), nullptr);
  EXPECT_NE(SeriesNamed(chart, L"Aster-1.Historical.line"), nullptr) << "a satellite with history uses it";
}

// Draws each chart twice: into a recording renderer, whose texts can be checked, and into a PNG
// for a person to look at.
TEST_F(GridCharts, PicturesOfTheGridsAndTheCurve) {
  auto dir = std::filesystem::path(CELDRA_BINARY_DIR) / "out" / "charts";
  // Does nothing if the folder is already there, so repeated runs work and overwrite their
  // pictures.
  std::filesystem::create_directories(dir);
  struct Picture {
    int type, x, y;
    const char* file;
    const char* mustShow;
  } pictures[] = {
      {36, 10, 0, "grid_36_sso_by_height", "Orbit height = Semimajor axis"},
      {37, 12, 0, "grid_37_exact_repeat_by_nodal_period", "Nodal period (sec)"},
      {38, 11, 2, "grid_38_sso_height_vs_inclination", "Orbit inclination (deg)"},
  };
  for (const Picture& pic : pictures) {
    SCOPED_TRACE(pic.file);
    ChartParams p = GridParams(pic.type, pic.x, pic.y);
    p.IncludeSatCoordinates = true;
    p.Samples = 200;
    p.InclinationRange = {96.0, 99.0, true};
    // Around Aster-1, so that its own 29-day cycle is on the grid with room for its name.
    if (pic.type == 36) p.RepeatCycle = {20, 30, true}, p.HeightKm = {690.0, 740.0, true};
    // Cycles stop at 10 days here, and the check for Aster-1's name below leaves this type out.
    if (pic.type == 37) p.RepeatCycle = {1, 10, true};
    auto chart = Build(p, Aster());
    ASSERT_NE(chart->GetDiagram2D(), nullptr);
    drawkit::RecordingRenderer rec;
    chartkit::PaintChart(*chart->GetContent(), rec, {0, 0, 1000, 600});
    EXPECT_TRUE(rec.HasText(Narrow(GetChartTypeDescription(pic.type))));
    bool shown = false;
    // Searches inside each drawn text, because an entry may hold only part of one: the type 36
    // entry is just the start of the height note.
    for (const auto& t : rec.texts) shown = shown || t.text.find(pic.mustShow) != std::string::npos;
    EXPECT_TRUE(shown) << pic.mustShow;
    if (pic.type != 37) { EXPECT_TRUE(rec.HasText("Aster-1")) << "the marker's name"; }
    std::string png = (dir / (std::string(pic.file) + ".png")).string();
    ASSERT_TRUE(chart->SaveAsImage(CString(png.c_str()), SIZE{1000, 600}));
    // A rough guard against an empty or cut-off file; the picture's content is not compared.
    EXPECT_GT(std::filesystem::file_size(png), 5000u);
  }
}

}  // namespace

namespace {

// Uses a scenario of its own instead of the fixture's. The satellite repeats after 43 orbits in
// about 3 days, a period near 259200 / 43 = 6027.9 s, and its marker must sit on that candidate
// for both the height and the nodal period axis.
TEST(GridChartsDesigned, ADesignedExactRepeatOrbitIsMarkedOnItsOwnCandidate) {
  OrbitChartHost host(model::LoadScenarioText(kDesignedOrbits, "designed.json"));
  for (int x : {10, 12}) {
    SCOPED_TRACE(x);
    ChartParams p = GridParams(37, x, 0);
    p.RepeatCycle = {1, 5, true};
    p.IncludeSatCoordinates = true;
    CChartControlGridER chart(host.Start(), host.End());
    chart.SetParams(p);
    CSatSensorMode s = host.Selection(L"Repeat");
    chart.AddSatellite(s);
    CXTPChartSeries* marker = SeriesNamed(chart, L"Repeat.ER");
    ASSERT_NE(marker, nullptr);
    const CXTPChartSeriesPoint* m = marker->GetPoints()->GetAt(0);
    // The lookup uses the marker's own cycle as y, not 3.0, because an exact-repeat cycle need not
    // be a whole number of days.
    const CXTPChartSeriesPoint* own =
        PointLabelled(SeriesNamed(chart, chart.GetGridSeriesName()), m->GetValue(0), L"43");
    ASSERT_NE(own, nullptr) << "the 3-day, 43-orbit candidate at the marker's cycle";
    EXPECT_NEAR(m->GetArgumentValue(), own->GetArgumentValue(), x == 10 ? 1.0 : 1.0);
  }
}

}  // namespace
