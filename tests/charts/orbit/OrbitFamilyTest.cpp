// The orbit family's own behaviour: the sampler per x-axis type, the per-orbit split, the
// average line, the toggle, the add command and "All active satellites", with the scenario's
// orbits and with scripted host answers for the degenerate cases.
#include <gtest/gtest.h>

#include <cmath>

#include "OrbitChartHost.h"
#include "StubObject.h"
#include "celdralib/automation/MemberTable.h"
#include "controls/Lookup.h"
#include "halvex/Units.h"
#include "mfc/CmdTarget.h"
#include "model/dispatch/DispatchObject.h"

using namespace orbittest;

namespace {

// A family member whose value is the test's function of t.
class ScriptedChart : public CChartControlOrbit {
public:
  using CChartControlOrbit::CChartControlOrbit;
  std::function<bool(DATE, double&)> value = [](DATE, double& v) { return v = 5.0, true; };
  int calls = 0;
  CString GetYAxisName() override { return L"Value"; }
  bool GetValueAt(CSatSensorMode&, DATE t, double& v) override {
    ++calls;
    return value(t, v);
  }
  using CChartControl::m_valueCount;
  using CChartControl::m_valueMax;
  using CChartControl::m_valueMin;
};

struct Family : testing::Test {
  OrbitChartHost host;
  DATE start = host.Start(), end = host.End();
  std::unique_ptr<ScriptedChart> chart = std::make_unique<ScriptedChart>(start, end);

  void Use(int x, int samples, bool multiple = false) {
    ChartParams p;
    p.XAxisType = x;
    p.Samples = samples;
    p.MultipleSatellites = multiple;
    chart->SetParams(p);
  }
  void Span(DATE a, DATE b) {
    chart = std::make_unique<ScriptedChart>(a, b);
    start = a, end = b;
  }
  Vormek::CXOrbit Aster1Orbit() { return host.Satellite(L"Aster-1").Orbit(); }
};

// A satellite "X" on a scripted orbit "Y".
CSatSensorMode StubSelection(StubObject* orbit) {
  StubObject* sat = StubObject::Make();
  sat->Text(1, L"X").Object(30, orbit);
  orbit->Text(1, L"Y");
  CSatSensorMode s({}, Vormek::CXSatellite(sat));
  s.SetOrbit(Vormek::CXOrbit(orbit));
  return s;
}

TEST_F(Family, FixedStepsGiveExactlySamplesPointsAtIndexedInstants) {
  // Counts and spans where a running sum of the step drifts past or short of the end.
  struct Row {
    int x, samples;
    double spanDays;
  } rows[] = {{0, 1, 1.0}, {0, 7, 1.0}, {0, 49, 0.1}, {0, 1000, 1.0 / 3.0}, {2, 97, 0.3}, {0, 10, 1e-9}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "x " << r.x << ", " << r.samples << " samples over " << r.spanDays << " d");
    Span(host.Start(), host.Start() + r.spanDays);
    Use(r.x, r.samples);
    CSatSensorMode s = host.Selection(L"Aster-1");
    chart->AddSatellite(s);
    std::vector<CXTPChartSeries*> data = DataSeries(*chart);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0]->GetPoints()->GetCount(), r.samples);
    EXPECT_EQ(chart->calls, r.samples);
    EXPECT_EQ(chart->m_valueCount, r.samples);
    if (r.x == 0) {
      for (int k = 0; k < r.samples; ++k)
        EXPECT_EQ(data[0]->GetPoints()->GetAt(k)->GetArgumentValue(), start + k * ((end - start) / r.samples));
    }
  }
}

TEST_F(Family, NoSamplesNoPointsButTheSeriesAndTheAverageLine) {
  Use(0, 0);
  CSatSensorMode s = host.Selection(L"Aster-1");
  chart->AddSatellite(s);
  EXPECT_EQ(chart->calls, 0);
  EXPECT_EQ(chart->m_valueCount, 0);
  EXPECT_EQ(SeriesNames(*chart), (std::vector<CString>{L"Aster-1.Nominal", L"Average"}));
  EXPECT_EQ(DataSeries(*chart)[0]->GetPoints()->GetCount(), 0);
}

TEST_F(Family, NodeSamplesLieOnTheCrossingsOneEach) {
  struct Row {
    int x;
    double argLatitude;  // deg at the samples
  } rows[] = {{4, 0.0}, {13, 0.0}, {5, 180.0}};
  Vormek::CXOrbit orbit = Aster1Orbit();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x);
    Span(host.Start(), host.End());
    Use(r.x, 100);
    CSatSensorMode s = host.Selection(L"Aster-1");
    chart->AddSatellite(s);
    const auto* points = DataSeries(*chart)[0]->GetPoints();
    // About 14.5 revolutions a day, the first sample at the crossing before the span.
    ASSERT_GE(points->GetCount(), 14);
    ASSERT_LE(points->GetCount(), 16);
    EXPECT_LE(points->GetAt(0)->GetArgumentValue(), start);
    for (int i = 0; i < points->GetCount(); ++i) {
      DATE t = points->GetAt(i)->GetArgumentValue();
      EXPECT_LT(t, end);
      EXPECT_NEAR(std::remainder(orbit.ArgumentOfLatitude(t) - r.argLatitude, 360.0), 0.0, 0.01) << t;
      if (i > 0) { EXPECT_NEAR(Seconds(t - points->GetAt(i - 1)->GetArgumentValue()), orbit.NominalPeriod(), 60.0); }
    }
  }
}

TEST_F(Family, DegenerateNodeAnswersEndTheSamplerAndTheSplit) {
  // Fault: a node search answering 0 or an instant not after the last looped forever.
  struct Row {
    const char* what;
    int x;
    std::function<DATE(DATE)> next;
    int points;
  } rows[] = {
      {"sampler, no next crossing", 4, [](DATE) { return 0.0; }, 1},
      {"sampler, the same crossing again", 4, [](DATE t) { return t - Days(600); }, 1},
      {"sampler, an earlier crossing", 5, [](DATE t) { return t - 1.0; }, 1},
      {"split, no crossing", 1, [](DATE) { return 0.0; }, -1},
      {"split, a crossing stuck at the span's start", 1, [s = host.Start()](DATE) { return s; }, -1},
      {"split, an earlier instant", 3, [](DATE t) { return t - 0.5; }, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Span(host.Start(), host.End());
    Use(r.x, 10);
    host.ShowAverage(false);
    StubObject* orbit = StubObject::Make();
    DATE node = start - 0.01;
    orbit->Date(65, [node](DATE) { return node; }).Date(88, [node](DATE) { return node; });
    orbit->Date(73, r.next).Date(87, r.next);
    CSatSensorMode s = StubSelection(orbit);
    chart->AddSatellite(s);
    if (r.points < 0) {
      EXPECT_TRUE(DataSeries(*chart).empty());
    } else {
      ASSERT_EQ(DataSeries(*chart).size(), 1u);
      EXPECT_EQ(DataSeries(*chart)[0]->GetPoints()->GetCount(), r.points);
    }
  }
}

TEST_F(Family, PerOrbitSplit) {
  Vormek::CXOrbit orbit = Aster1Orbit();
  const DATE node = orbit.NextAscendingNode(host.Start());
  const double period = Days(orbit.NominalPeriod());
  struct Row {
    const char* what;
    int x;
    DATE from, to;
    int pieces;
  } rows[] = {
      // Starting on a crossing: the piece runs to the following one, not an empty piece.
      {"3.5 orbits from a crossing", 1, node, node + 3.5 * period, 4},
      {"3.5 orbits from a crossing, arg latitude", 3, node, node + 3.5 * period, 4},
      {"half a second after a crossing", 1, node + Days(0.5), node + 2.2 * period, 3},
      {"mid-orbit start", 1, node + 0.5 * period, node + 2.0 * period, 2},
      {"under one second", 1, node + 0.3 * period, node + 0.3 * period + Days(0.999), 0},
      {"no time at all", 3, node, node, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Span(r.from, r.to);
    Use(r.x, 30);
    CSatSensorMode s = host.Selection(L"Aster-1");
    chart->AddSatellite(s);
    std::vector<CXTPChartSeries*> data = DataSeries(*chart);
    ASSERT_EQ(static_cast<int>(data.size()), r.pieces);
    // The average line is a series too: it stands alone when the span gave no piece.
    EXPECT_EQ(SeriesNames(*chart).back(), CString(L"Average"));
    for (size_t i = 0; i < data.size(); ++i) {
      EXPECT_EQ(data[i]->GetName(), CString(L"Aster-1.Nominal"));
      EXPECT_EQ(data[i]->IsLegendVisible() != FALSE, i == 0);
      EXPECT_EQ(data[i]->GetPoints()->GetCount(), 30);
    }
    if (r.x == 1 && r.pieces == 4) {
      // Seconds since the piece's node: 0 up to about one period.
      for (CXTPChartSeries* piece : data) {
        const auto* p = piece->GetPoints();
        EXPECT_NEAR(p->GetAt(0)->GetArgumentValue(), 0.0, 1.0);
        EXPECT_LT(p->GetAt(p->GetCount() - 1)->GetArgumentValue(), Seconds(period) + 60.0);
      }
      EXPECT_NEAR(data[3]->GetPoints()->GetAt(29)->GetArgumentValue(), Seconds(0.5 * period) * 29 / 30, 120.0);
    }
  }
}

TEST_F(Family, AverageLineFollowsTheSettingAndSeesEveryValueOfTheChart) {
  struct Row {
    bool setting, written;
    bool line;
  } rows[] = {{true, false, true}, {true, true, true}, {false, true, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "written " << r.written << " as " << r.setting);
    if (r.written) host.ShowAverage(r.setting);
    Span(host.Start(), host.End());
    Use(0, 10);
    chart->value = [this](DATE t, double& v) { return v = (t - start) * 100.0, true; };
    CSatSensorMode a = host.Selection(L"Aster-1");
    chart->AddSatellite(a);
    std::vector<CString> names = SeriesNames(*chart);
    ASSERT_EQ(names.size(), r.line ? 2u : 1u);
    if (!r.line) continue;
    // 0, 10, ... 90: mean 45 on a line over the span.
    CXTPChartSeries* avg = chart->GetContent()->GetSeries()->GetAt(1);
    EXPECT_TRUE(CChartControl::IsReferenceSeries(avg));
    ASSERT_EQ(avg->GetPoints()->GetCount(), 2);
    EXPECT_NEAR(avg->GetPoints()->GetAt(0)->GetValue(0), 45.0, 1e-9);
    EXPECT_EQ(avg->GetDiagram(), chart->GetContent()->GetSeries()->GetAt(0)->GetDiagram());
  }
}

TEST_F(Family, ToggleTakesTheSatellitesOwnLinesAndKeepsTheLastSatellite) {
  Use(1, 20);  // per orbit: several same-named pieces per satellite
  CSatSensorMode a = host.Selection(L"Aster-1"), b = host.Selection(L"Lyra-A"), c = host.Selection(L"Lyra-B");
  chart->AddSatellite(a);
  chart->AddChosenSatellite(b);
  const int aPieces = static_cast<int>(DataSeries(*chart).size()) / 2;
  ASSERT_GT(aPieces, 10);
  struct Step {
    CSatSensorMode* selection;
    int dataAfter;      // data series left
    int averagesAfter;  // average lines left
  } steps[] = {
      {&c, 3, 3},  // not plotted: drawn
      {&b, 2, 2},  // toggled off with its own average line
      {&a, 1, 1},  // toggled off with its line: the other average stays
      {&c, 1, 1},  // the last satellite stays
  };
  auto count = [this](bool references) {
    int n = 0;
    auto* all = chart->GetContent()->GetSeries();
    for (int i = 0; i < all->GetCount(); ++i) n += CChartControl::IsReferenceSeries(all->GetAt(i)) == references;
    return n;
  };
  auto satellites = [this] {
    std::vector<CString> out;
    for (CXTPChartSeries* s : DataSeries(*chart))
      if (out.empty() || out.back() != s->GetName()) out.push_back(s->GetName());
    return static_cast<int>(out.size());
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(Narrow(chart->GetSeriesName(*st.selection)));
    chart->AddChosenSatellite(*st.selection);
    EXPECT_EQ(satellites(), st.dataAfter);
    EXPECT_EQ(count(true), st.averagesAfter);
  }
  // What is left is Lyra-B and the line drawn with it, the line right after its pieces.
  auto* all = chart->GetContent()->GetSeries();
  EXPECT_EQ(all->GetAt(0)->GetName(), CString(L"Lyra-B.Nominal"));
  EXPECT_TRUE(CChartControl::IsReferenceSeries(all->GetAt(all->GetCount() - 1)));
  EXPECT_EQ(count(false) + 1, all->GetCount());
}

TEST_F(Family, AllActiveSatellitesFirstBuildWalksThemAllTheAddCommandOnlyTheChosenOne) {
  Use(0, 10, true);
  CSatSensorMode ignored = host.Selection(L"Relay");
  chart->AddSatellite(ignored);
  std::vector<CString> first;
  for (CXTPChartSeries* s : DataSeries(*chart)) first.push_back(s->GetName());
  EXPECT_EQ(first, (std::vector<CString>{L"Aster-1.Nominal", L"Aster-2.Determined", L"Aster-1.Nominal",
                                         L"Lyra-A.Nominal", L"Lyra-B.Nominal"}));
  // Fault: the add command drew every satellite again; now only the chosen one, in its colour.
  CSatSensorMode relay = host.Selection(L"Relay");
  chart->AddChosenSatellite(relay);
  std::vector<CXTPChartSeries*> data = DataSeries(*chart);
  ASSERT_EQ(data.size(), 6u);
  EXPECT_EQ(data[5]->GetName(), CString(L"Relay.GEO"));
  EXPECT_EQ(data[5]->GetStyle()->GetColor().GetValue(), CXTPChartColor::FromCOLORREF(16711680).GetValue());
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
}

TEST_F(Family, EmptySelectionsDrawNothingAndAskNothing) {
  const std::uint64_t before = host.scenario->Context()->CallCount();
  CSatSensorMode none;
  Use(0, 10);
  chart->AddSatellite(none);
  chart->AddChosenSatellite(none);
  EXPECT_EQ(chart->GetContent()->GetSeries()->GetCount(), 0);
  EXPECT_EQ(chart->GetContent()->GetTitles()->GetCount(), 0);
  EXPECT_EQ(host.scenario->Context()->CallCount(), before);

  // An empty scenario with "All active satellites", and no map at all.
  OrbitChartHost empty(model::Kelmor::Create());
  ScriptedChart other(start, end);
  ChartParams p;
  p.MultipleSatellites = true;
  other.SetParams(p);
  other.AddSatellite(none);
  EXPECT_EQ(other.GetContent()->GetSeries()->GetCount(), 0);
  empty.frame.SetKelmor(Vormek::CKelmor());
  other.AddSatellite(none);
  EXPECT_EQ(other.GetContent()->GetSeries()->GetCount(), 0);
}

TEST_F(Family, FailingHostCallLeavesNoWaitCursor) {
  Use(0, 10);
  CSatSensorMode a = host.Selection(L"Aster-1");
  chart->value = [&](DATE t, double& v) { return v = Aster1Orbit().Height(t), true; };
  host.scenario->Context()->FailMember(Vormek::Interface::CXOrbit, 117);
  bool raised = false;
  try {
    chart->AddChosenSatellite(a);
  } catch (COleDispatchException* e) {
    raised = e->m_wCode == static_cast<WORD>(DispatchError::InjectedFault);
    e->Delete();
  }
  EXPECT_TRUE(raised);
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
}

}  // namespace

namespace {
TEST_F(Family, AddCommandCancelledAddsNothing) {
  // With no one to answer the dialog, the modal run is cancelled at once.
  Use(0, 10);
  chart->OnAddSatellite();
  EXPECT_EQ(chart->GetContent()->GetSeries()->GetCount(), 0);
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
}
}  // namespace
