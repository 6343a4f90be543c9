// The solar-panel charts: the energy's trapezoid rule and where it restarts, gaps, the power of
// satellites without a panel object or with no panels, and the attitude context counted by the
// host calls it makes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "DesignedOrbits.h"
#include "OrbitChartHost.h"
#include "StubObject.h"
#include "controls/ChartControlSolarPanel.h"
#include "halvex/Units.h"

using namespace orbittest;

namespace {

constexpr DATE kDay = 45400.0;

void PutNone(VARIANT* r) {
  r->vt = VT_DISPATCH;
  r->pdispVal = nullptr;
}

// A satellite "name" on an orbit "O" whose panels give power(t) W; it may have its own attitude
// for the orbit, and may lack a panel object or an orbit.
struct PanelSatellite {
  StubObject* sat = StubObject::Make();
  StubObject* orbit = StubObject::Make();
  StubObject* own = StubObject::Make();       // the attitude for its orbit
  StubObject* fallback = StubObject::Make();  // the default attitude
  StubObject* panels = StubObject::Make();
  std::vector<IDispatch*> attitudesSeen;

  PanelSatellite(const wchar_t* name, std::function<double(DATE)> power, bool ownAttitude = true, bool hasPanels = true,
                 bool hasOrbit = true) {
    sat->Text(1, name).SameAsSelf().Object(24, fallback);
    if (hasOrbit) sat->Object(30, orbit);
    else sat->On(30, [](VARIANT*, UINT, VARIANT* r) { PutNone(r); });
    orbit->Text(1, L"O").SameAsSelf();
    if (ownAttitude) sat->Object(68, own);
    else sat->On(68, [](VARIANT*, UINT, VARIANT* r) { PutNone(r); });
    if (hasPanels) sat->Object(36, panels);
    else sat->On(36, [](VARIANT*, UINT, VARIANT* r) { PutNone(r); });
    panels->On(25, [this, power](VARIANT* a, UINT, VARIANT* r) {
      attitudesSeen.push_back(a[1].pdispVal);
      r->vt = VT_R8;
      r->dblVal = power(a[2].date);
    });
  }
  ~PanelSatellite() {
    for (StubObject* o : {sat, orbit, own, fallback, panels}) o->Release();
  }
  // The selection as the chart view hands it over: the satellite and its current orbit.
  CSatSensorMode Selection(bool withOrbit = true) {
    sat->AddRef();
    CSatSensorMode s({}, Vormek::CXSatellite(sat));
    if (withOrbit) {
      orbit->AddRef();
      s.SetOrbit(Vormek::CXOrbit(orbit));
    }
    return s;
  }
};

std::vector<double> Values(CXTPChartSeries* series) {
  std::vector<double> out;
  for (int i = 0; i < series->GetPoints()->GetCount(); ++i) out.push_back(series->GetPoints()->GetAt(i)->GetValue(0));
  return out;
}

template <class Chart>
std::unique_ptr<Chart> MakeChart(DATE t0, DATE t1, int samples, int x = 0) {
  auto chart = std::make_unique<Chart>(t0, t1);
  ChartParams p;
  p.Samples = samples;
  p.XAxisType = x;
  chart->SetParams(p);
  return chart;
}

}  // namespace

TEST(SolarPanelEnergy, TrapezoidsOfTheHourlyPower) {
  OrbitChartHost host;
  host.ShowAverage(false);
  struct Row {
    const char* what;
    std::function<double(DATE)> power;
    std::function<double(int)> energy;  // Wh at hour h
  } rows[] = {
      {"constant 100 W", [](DATE) { return 100.0; }, [](int h) { return 100.0 * h; }},
      // Linear power: the trapezoids are exact.
      {"ramp of 100 W per hour", [](DATE t) { return 100.0 * Seconds(t - kDay) / 3600.0; },
       [](int h) { return 50.0 * h * h; }},
      {"the first point is 0 whatever the power", [](DATE) { return 5e4; }, [](int h) { return 5e4 * h; }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    PanelSatellite sat(L"P", r.power);
    auto chart = MakeChart<CChartControlSolarPanelEnergy>(kDay, kDay + 1, 24);
    CSatSensorMode s = sat.Selection();
    chart->AddSatellite(s);
    std::vector<double> got = Values(DataSeries(*chart)[0]);
    ASSERT_EQ(got.size(), 24u);
    for (int h = 0; h < 24; ++h) EXPECT_NEAR(got[h], r.energy(h), 1e-6 * (1 + r.energy(h))) << h;
    EXPECT_EQ(chart->GetYAxisName(), CString(L"Solar panels cumulated energy (watt-hour)"));
  }
}

TEST(SolarPanelEnergy, AGapLeavesTheStateAndTheNextSampleContinuesFromTheLastPoint) {
  OrbitChartHost host;
  PanelSatellite sat(L"P", [](DATE) { return 100.0; });
  auto chart = MakeChart<CChartControlSolarPanelEnergy>(kDay, kDay + 1, 24);
  CSatSensorMode with = sat.Selection();
  PanelSatellite orbitless(
      L"Q", [](DATE) { return 100.0; }, true, true, false);
  CSatSensorMode none = orbitless.Selection(false);
  double v = -1;
  // The value count of the chart is what the sampler keeps; these samples go in directly.
  ASSERT_TRUE(chart->GetValueAt(with, kDay, v));
  chart->AddValue(v);
  EXPECT_EQ(v, 0.0);
  EXPECT_FALSE(chart->GetValueAt(none, kDay + 1.0 / 24, v));
  EXPECT_EQ(chart->Energy, 0.0);
  EXPECT_EQ(chart->PreviousTime, kDay);
  ASSERT_TRUE(chart->GetValueAt(with, kDay + 2.0 / 24, v));
  EXPECT_NEAR(v, 200.0, 1e-6);
}

TEST(SolarPanelEnergy, EachSatellitesSeriesStartsAtZeroItsOrbitPiecesContinue) {
  OrbitChartHost host;
  host.ShowAverage(false);
  // Fault: the second satellite's first sample made a trapezoid back to the first one's last
  // sample, on top of its energy.
  PanelSatellite a(L"A", [](DATE) { return 100.0; }), b(L"B", [](DATE) { return 40.0; });
  auto chart = MakeChart<CChartControlSolarPanelEnergy>(kDay, kDay + 1, 24);
  CSatSensorMode sa = a.Selection(), sb = b.Selection();
  chart->AddSatellite(sa);
  chart->AddSatellite(sb);
  std::vector<CXTPChartSeries*> data = DataSeries(*chart);
  ASSERT_EQ(data.size(), 2u);
  std::vector<double> second = Values(data[1]);
  ASSERT_EQ(second.size(), 24u);
  for (int h = 0; h < 24; ++h) EXPECT_NEAR(second[h], 40.0 * h, 1e-6) << h;

  // Per-orbit pieces of one satellite: each piece goes on from the previous one's last point.
  OrbitChartHost designed(model::LoadScenarioText(kDesignedOrbits, "designed.json"));
  designed.ShowAverage(false);
  auto pieces = MakeChart<CChartControlSolarPanelEnergy>(designed.Start(), designed.Start() + 0.3, 50, 1);
  CSatSensorMode tracker = designed.Selection(L"Tracker");
  pieces->AddSatellite(tracker);
  data = DataSeries(*pieces);
  ASSERT_GE(data.size(), 4u);
  EXPECT_EQ(Values(data[0]).front(), 0.0);
  for (size_t i = 1; i < data.size(); ++i) EXPECT_GE(Values(data[i]).front(), Values(data[i - 1]).back()) << i;
  EXPECT_GT(Values(data.back()).back(), 0.0);
}

TEST(SolarPanelPower, SatellitesWithoutPanelsOrWithoutAnOrbit) {
  OrbitChartHost host(model::LoadScenarioText(kDesignedOrbits, "designed.json"));
  host.ShowAverage(false);
  {
    // Fault: the power was asked of an empty solar-panel wrapper (the add dialog and "All active
    // satellites" do not filter such satellites as the wizard does).
    SCOPED_TRACE("no solar-panel object: no point, no power asked");
    PanelSatellite sat(
        L"P", [](DATE) { return 100.0; }, true, false);
    auto chart = MakeChart<CChartControlSolarPanelPower>(kDay, kDay + 1, 10);
    CSatSensorMode s = sat.Selection();
    chart->AddSatellite(s);
    EXPECT_EQ(DataSeries(*chart)[0]->GetPoints()->GetCount(), 0);
    EXPECT_EQ(sat.panels->Calls(25), 0);
  }
  {
    SCOPED_TRACE("an empty panel set is a real 0 W");
    auto chart = MakeChart<CChartControlSolarPanelPower>(host.Start(), host.End(), 10);
    CSatSensorMode s = host.Selection(L"Bare");
    chart->AddSatellite(s);
    EXPECT_EQ(Values(DataSeries(*chart)[0]), std::vector<double>(10, 0.0));
  }
  {
    SCOPED_TRACE("a satellite without an orbit: no point");
    auto chart = MakeChart<CChartControlSolarPanelPower>(host.Start(), host.End(), 10);
    CSatSensorMode s({}, host.Satellite(L"Orbitless"));
    chart->AddSatellite(s);
    EXPECT_EQ(DataSeries(*chart)[0]->GetPoints()->GetCount(), 0);
  }
  {
    SCOPED_TRACE("a selection without its own orbit takes the satellite's");
    auto chart = MakeChart<CChartControlSolarPanelPower>(host.Start(), host.End(), 10);
    CSatSensorMode s({}, host.Satellite(L"Tracker"));
    chart->AddSatellite(s);
    EXPECT_EQ(DataSeries(*chart)[0]->GetPoints()->GetCount(), 10);
    EXPECT_EQ(chart->GetYAxisName(), CString(L"Solar panels power (watt)"));
  }
}

TEST(SolarPanelPower, TheAttitudeIsLookedUpOncePerSatelliteAndOrbit) {
  OrbitChartHost host;
  PanelSatellite a(L"A", [](DATE) { return 1.0; }), b(
                                                        L"B", [](DATE) { return 2.0; }, false);
  PanelSatellite orbitless(
      L"C", [](DATE) { return 3.0; }, true, true, false);
  CSatSensorMode sa = a.Selection(), sb = b.Selection(), sc = orbitless.Selection(false);
  CChartControlSolarPanelPower chart(kDay, kDay + 1);
  double v = 0;
  struct Step {
    CSatSensorMode* selection;
    bool point;
    int attitudeForA, attitudeForB, defaultB;
  } steps[] = {
      {&sa, true, 1, 0, 0},
      {&sa, true, 1, 0, 0},  // the context stands
      {&sb, true, 1, 1, 1},  // no attitude of its own: the default one
      {&sb, true, 1, 1, 1},
      {&sa, true, 2, 1, 1},  // another satellite rebuilds it
      // Fault: after a selection without an orbit the context kept the default attitude with no
      // orbit, and every later satellite gave no point.
      {&sc, false, 2, 1, 1},
      {&sa, true, 3, 1, 1},
      {&sa, true, 3, 1, 1},
  };
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(i++);
    EXPECT_EQ(chart.GetValueAt(*s.selection, kDay + 0.01 * i, v), s.point);
    EXPECT_EQ(a.sat->Calls(68), s.attitudeForA);
    EXPECT_EQ(b.sat->Calls(68), s.attitudeForB);
    EXPECT_EQ(b.sat->Calls(24), s.defaultB);
  }
  EXPECT_EQ(orbitless.sat->Calls(68), 0);
  // The power was asked with the satellite's own attitude, and B's with its default one.
  ASSERT_FALSE(a.attitudesSeen.empty());
  for (IDispatch* seen : a.attitudesSeen) EXPECT_EQ(seen, a.own);
  for (IDispatch* seen : b.attitudesSeen) EXPECT_EQ(seen, b.fallback);
}
