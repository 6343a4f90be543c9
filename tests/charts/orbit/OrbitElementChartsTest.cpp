// The orbit element charts and the nodal-period chart: which element each class takes and at
// which instant (on a scripted orbit that records the instants it was asked), the fold into a
// designed orbit's cycle, the nodal period's degenerate node answers, and the nominal-period
// lines with their labels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "OrbitChartHost.h"
#include "DesignedOrbits.h"
#include "StubObject.h"
#include "controls/ChartControlOrbitElements.h"
#include "halvex/Units.h"

using namespace orbittest;

namespace {

constexpr DATE kEpoch = 45000.25;

// A scripted orbit: its design members, and GetElements / TrueAnomalyAt answering fixed values
// while recording the instant and element set each call saw.
struct ScriptedOrbit {
  StubObject* orbit = StubObject::Make();
  std::vector<DATE> seen;
  std::vector<long> sets;
  double elements[6] = {7000e3, 0.01, 98.0, 30.0, 120.0, 45.0};

  ScriptedOrbit(long design, long repeatDays, double periodSeconds) {
    orbit->Text(1, L"Y").Int(43, [design](VARIANT*) { return design; }).Int(17, [repeatDays](VARIANT*) {
      return repeatDays;
    });
    orbit->Real(13, [periodSeconds](VARIANT*) { return periodSeconds; });
    orbit->On(20, [](VARIANT*, UINT, VARIANT* r) {
      r->vt = VT_DATE;
      r->date = kEpoch;
    });
    orbit->On(67, [this](VARIANT* a, UINT, VARIANT* r) {
      sets.push_back(a[0].lVal);
      seen.push_back(a[1].date);
      PutSix(a, elements);
      // The host says it failed; the charts plot the values all the same.
      r->vt = VT_BOOL;
      r->boolVal = VARIANT_FALSE;
    });
    orbit->Real(91, [this](VARIANT* a) {
      seen.push_back(a[0].date);
      return 77.0;
    });
  }
  CSatSensorMode Selection() {
    StubObject* sat = StubObject::Make();
    sat->Text(1, L"X").Object(30, orbit);
    CSatSensorMode s({}, Vormek::CXSatellite(sat));
    orbit->AddRef();
    s.SetOrbit(Vormek::CXOrbit(orbit));
    return s;
  }
  ~ScriptedOrbit() { orbit->Release(); }
};

std::unique_ptr<CChartControlOrbitElements> MakeElementChart(int kind, DATE a, DATE b) {
  switch (kind) {
    case 0: return std::make_unique<CChartControlOrbitSemiMajorAxis>(a, b);
    case 1: return std::make_unique<CChartControlOrbitEccentricity>(a, b);
    case 2: return std::make_unique<CChartControlOrbitInclination>(a, b);
    case 3: return std::make_unique<CChartControlOrbitRAAN>(a, b);
    case 4: return std::make_unique<CChartControlOrbitArgPerigee>(a, b);
    case 5: return std::make_unique<CChartControlOrbitApogeeRadius>(a, b);
    case 6: return std::make_unique<CChartControlOrbitPerigeeRadius>(a, b);
    case 7: return std::make_unique<CChartControlOrbitTrueAnonaly>(a, b);
    case 8: return std::make_unique<CChartControlOrbitRadiusVector>(a, b);
    default: return nullptr;
  }
}

DATE Folded(DATE t, double repeatDays, double periodSeconds) {
  return kEpoch + std::fmod(std::fmod(t - kEpoch, repeatDays), Days(periodSeconds));
}

}  // namespace

TEST(OrbitElementCharts, EachClassTakesItsElementAtItsInstant) {
  OrbitChartHost host;
  const double radius = std::sqrt(7000e3 * 7000e3 + 0.01 * 0.01 + 98.0 * 98.0) / 1000.0;
  struct Row {
    int kind;
    const wchar_t* axis;
    int set;
    double value;
    bool folded;
    bool getElements;
  } rows[] = {
      {0, L"SMA (km)", 2, 7000.0, true, true},
      {1, L"Eccentricity", 3, 0.01, true, true},
      {2, L"Inclination (deg)", 2, 98.0, true, true},
      {3, L"RAAN (deg)", 3, 120.0, true, true},
      {4, L"ArgPerigee (deg)", 2, 30.0, true, true},
      {5, L"Apogee radius (km)", 3, 1.01 * 7000.0, true, true},
      {6, L"Perigee radius (km)", 2, 0.99 * 7000.0, false, true},  // the one element chart at t itself
      {7, L"True anomaly (deg)", 2, 77.0, true, false},
      {8, L"Radius vector (km)", 0, radius, true, true},
  };
  const DATE t = kEpoch + 3.4;
  for (const Row& r : rows) {
    SCOPED_TRACE(Narrow(r.axis));
    ScriptedOrbit scripted(2, 29, 6000.0);
    auto chart = MakeElementChart(r.kind, kEpoch, kEpoch + 10);
    chart->ElementSet = r.set;
    EXPECT_EQ(chart->GetYAxisName(), CString(r.axis));
    CSatSensorMode s = scripted.Selection();
    double value = 0;
    ASSERT_TRUE(chart->GetValueAt(s, t, value));
    EXPECT_NEAR(value, r.value, 1e-9 * std::fabs(r.value));
    ASSERT_EQ(scripted.seen.size(), 1u);
    EXPECT_NEAR(scripted.seen[0], r.folded ? Folded(t, 29, 6000.0) : t, 1e-9);
    if (r.getElements) {
      EXPECT_EQ(scripted.sets, std::vector<long>{r.set});
    } else {
      EXPECT_EQ(scripted.orbit->Calls(67), 0);
    }
  }
}

TEST(OrbitElementCharts, FoldIntoTheFirstNominalPeriodOfTheCycle) {
  struct Row {
    const char* what;
    long design, repeatDays;
    double periodSeconds;
    DATE t, expected;
  } rows[] = {
      {"no design", 0, 29, 6000, kEpoch + 3.3, kEpoch + 3.3},
      {"another design number", 3, 29, 6000, kEpoch + 3.3, kEpoch + 3.3},
      {"sun-synchronous", 1, 29, 6000, kEpoch + 30.5, Folded(kEpoch + 30.5, 29, 6000)},
      {"exact repeat", 2, 3, 5000, kEpoch + 7.25, Folded(kEpoch + 7.25, 3, 5000)},
      {"nominal period 0", 2, 29, 0, kEpoch + 3.3, kEpoch + 3.3},
      // Fault: fmod by a cycle of 0 days gave NaN; a sun-synchronous orbit given by its height
      // has no repeat cycle.
      {"no repeat cycle", 1, 0, 6000, kEpoch + 3.3, kEpoch + 3.3},
      {"negative repeat cycle", 2, -2, 6000, kEpoch + 3.3, kEpoch + 3.3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ScriptedOrbit scripted(r.design, r.repeatDays, r.periodSeconds);
    scripted.orbit->AddRef();
    const DATE got = FoldTimeIntoCycle(Vormek::CXOrbit(scripted.orbit), r.t);
    EXPECT_FALSE(std::isnan(got));
    EXPECT_NEAR(got, r.expected, 1e-9);
    if (r.expected != r.t) {
      EXPECT_GE(got, kEpoch);
      EXPECT_LT(got, kEpoch + std::max(Days(r.periodSeconds), 1e-9) + 1e-9);
    }
  }
  // One nominal period later the fold gives the same offset.
  ScriptedOrbit scripted(2, 29, 6000);
  scripted.orbit->AddRef();
  Vormek::CXOrbit o(scripted.orbit);
  EXPECT_NEAR(FoldTimeIntoCycle(o, kEpoch + 1.0), FoldTimeIntoCycle(o, kEpoch + 1.0 + Days(6000)), 1e-9);
}

TEST(OrbitElementCharts, DesignedOrbitsAreSampledInTheirFirstPeriodAndPlainOnesAtTheSampleTimes) {
  OrbitChartHost host(model::LoadScenarioText(kDesignedOrbits, "designed.json"));
  host.ShowAverage(false);
  ChartParams p;
  p.Samples = 48;
  struct Row {
    const wchar_t* satellite;
    int kind;
    bool constant;  // the folded samples of a designed orbit repeat the first period's values
  } rows[] = {
      {L"Repeat", 3, true},        // exact repeat: folded
      {L"SsoByHeight", 3, false},  // no repeat cycle: at t itself
      {L"Bare", 3, false},         // design 0
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(Narrow(r.satellite) + " " + std::to_string(r.kind));
    // A span of 8 nominal periods, sampled 48 times: every 6th sample is one period later. The
    // span starts half a step after the epoch, clear of the period boundaries where the fold
    // wraps.
    Vormek::CXOrbit orbit = host.Satellite(r.satellite).Orbit();
    const double period = Days(orbit.NominalPeriod());
    const DATE from = host.Start() + period / 12;
    auto chart = MakeElementChart(r.kind, from, from + 8 * period);
    chart->ElementSet = 2;
    chart->SetParams(p);
    CSatSensorMode s = host.Selection(r.satellite);
    chart->AddSatellite(s);
    auto* points = DataSeries(*chart)[0]->GetPoints();
    ASSERT_EQ(points->GetCount(), 48);
    double spread = 0;
    for (int k = 6; k < 48; ++k)
      spread = std::max(spread, std::fabs(points->GetAt(k)->GetValue(0) - points->GetAt(k - 6)->GetValue(0)));
    // The node drifts by 0.07 deg (sun-synchronous) to 0.3 deg (51.6 deg) per orbit, unless the
    // sample is folded back to the same instant of the first period.
    if (r.constant) EXPECT_LT(spread, 1e-9);
    else EXPECT_GT(spread, 0.03);
  }
}

namespace {

// An orbit whose node searches the test scripts.
CSatSensorMode NodeSelection(std::function<DATE(DATE)> previous, std::function<DATE(DATE)> next) {
  StubObject* orbit = StubObject::Make();
  orbit->Text(1, L"Y").Date(65, std::move(previous)).Date(73, std::move(next)).Int(19, [](VARIANT*) { return 0L; });
  StubObject* sat = StubObject::Make();
  sat->Text(1, L"X").Object(30, orbit);
  CSatSensorMode s({}, Vormek::CXSatellite(sat));
  s.SetOrbit(Vormek::CXOrbit(orbit));
  return s;
}

}  // namespace

TEST(NodalPeriodChart, PeriodBetweenTheCrossingsAroundTheSample) {
  OrbitChartHost host;
  const DATE t = 45000.5, node = t - 0.01;
  struct Row {
    const char* what;
    std::function<DATE(DATE)> previous, next;
    bool point;
    double seconds;
  } rows[] = {
      {"two crossings", [=](DATE) { return node; }, [=](DATE) { return node + Days(5900.25); }, true, 5900.25},
      // Fault: "no crossing" is DATE 0, and a period measured from or to it was decades long.
      {"no previous crossing", [](DATE) { return 0.0; }, [=](DATE) { return node + Days(5900); }, false, 0},
      {"no next crossing", [=](DATE) { return node; }, [](DATE) { return 0.0; }, false, 0},
      {"next crossing not later", [=](DATE) { return node; }, [=](DATE) { return node; }, false, 0},
      {"next crossing earlier", [=](DATE) { return node; }, [=](DATE) { return node - 0.05; }, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CChartControlOrbitNodalPeriod chart(t - 1, t + 1);
    CSatSensorMode s = NodeSelection(r.previous, r.next);
    double value = -1;
    EXPECT_EQ(chart.GetValueAt(s, t, value), r.point);
    if (r.point) { EXPECT_NEAR(value, r.seconds, 1e-4); }
  }
}

TEST(NodalPeriodChart, SampledAtEachAscendingNodeOncePerOrbit) {
  OrbitChartHost host;
  host.ShowAverage(false);
  CChartControlOrbitNodalPeriod chart(host.Start(), host.End());
  ChartParams p;
  p.XAxisType = 4;
  p.Samples = 100;
  chart.SetParams(p);
  CSatSensorMode s = host.Selection(L"Aster-1");
  chart.AddSatellite(s);
  Vormek::CXOrbit orbit = s.GetOrbit();
  auto* points = DataSeries(chart)[0]->GetPoints();
  ASSERT_GE(points->GetCount(), 14);
  for (int i = 0; i < points->GetCount(); ++i) {
    const DATE t = points->GetAt(i)->GetArgumentValue();
    EXPECT_NEAR(std::remainder(orbit.ArgumentOfLatitude(t), 360.0), 0.0, 0.01);
    // Each point is the orbit that this crossing opens.
    if (i + 1 < points->GetCount()) {
      EXPECT_NEAR(points->GetAt(i)->GetValue(0), Seconds(points->GetAt(i + 1)->GetArgumentValue() - t), 1e-3);
    }
  }
}

namespace {

struct Line {
  double value;
  CString label;
  int dash;
  std::uint32_t argb;
};

std::vector<Line> NominalLines(CChartControl& chart) {
  std::vector<Line> out;
  auto* all = chart.GetContent()->GetSeries();
  for (int i = 0; i < all->GetCount(); ++i) {
    CXTPChartSeries* s = all->GetAt(i);
    if (s->GetName() != L"Nominal orbit period") continue;
    EXPECT_TRUE(CChartControl::IsReferenceSeries(s));
    auto* style = dynamic_cast<CXTPChartLineSeriesStyle*>(s->GetStyle());
    if (!style || s->GetPoints()->GetCount() == 0) {
      ADD_FAILURE() << "a nominal line without its line style or points";
      continue;
    }
    out.push_back({s->GetPoints()->GetAt(0)->GetValue(0), style->GetLabel()->GetFormat(),
                   static_cast<int>(style->GetLineStyle()->GetDashStyle()), style->GetColor().GetValue()});
  }
  return out;
}

}  // namespace

TEST(NodalPeriodChart, NominalLinesOfDesignedOrbits) {
  OrbitChartHost defaults;
  OrbitChartHost designed(model::LoadScenarioText(kDesignedOrbits, "designed.json"));
  struct Row {
    const char* what;
    OrbitChartHost& host;
    const wchar_t* satellite;
    int x;
    const wchar_t* label;  // null: no lines
    double tolerance;
  } rows[] = {
      {"sun-synchronous 29 days 421 orbits", defaults, L"Aster-1", 0, L"Nominal SSO\n29 days\n421 orbits", 2.5},
      {"sampled at the nodes", defaults, L"Aster-1", 4, L"Nominal SSO\n29 days\n421 orbits", 2.5},
      {"exact repeat", designed, L"Repeat", 0, L"Nominal Exact Repeat\n3 days\n43 orbits\n66.00 deg", 1.5},
      {"x axis above 5", defaults, L"Aster-1", 8, nullptr, 0},
      {"sun-synchronous without a repeat cycle", designed, L"SsoByHeight", 0, nullptr, 0},
      {"no design", designed, L"Bare", 0, nullptr, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    r.host.ShowAverage(false);
    CChartControlOrbitNodalPeriod chart(r.host.Start(), r.host.End());
    ChartParams p;
    p.XAxisType = r.x;
    p.Samples = 20;
    chart.SetParams(p);
    CSatSensorMode s = r.host.Selection(r.satellite);
    chart.AddSatellite(s);
    std::vector<Line> lines = NominalLines(chart);
    if (!r.label) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 3u);
    const double nominal = s.GetOrbit().NodalPeriodNominal();
    CString minus, plus;
    minus.Format(L"-%.1f sec", r.tolerance);
    plus.Format(L"+%.1f sec", r.tolerance);
    const Line expected[3] = {{nominal, r.label, 2, 0xFFFF0000u},
                              {nominal - r.tolerance, minus, 5, 0xFFFF0000u},
                              {nominal + r.tolerance, plus, 5, 0xFFFF0000u}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(lines[i].value, expected[i].value, 1e-9);
      EXPECT_EQ(lines[i].label, expected[i].label);
      EXPECT_EQ(lines[i].dash, expected[i].dash);
      EXPECT_EQ(lines[i].argb, expected[i].argb);
    }
  }
}
