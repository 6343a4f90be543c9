// The host's counters and checks over the main map (one meaning of "visible" throughout), the
// extractors' flag 3, the antenna of a pass and the sensor of a swath.
#include <gtest/gtest.h>

#include <set>

#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "celdralib/map/MapExtractors.h"
#include "celdralib/map/ScenarioQueries.h"
#include "model/map/MapControl.h"
#include "model/scenario/ScenarioFile.h"
#include "model/sensors/SensorObjects.h"

namespace {

// Visible satellites: A (on its own), B and D (constellation C1), E (group G). F is reached
// only through the hidden constellation C2 and the hidden group H. Sensors: A's first (its
// second is hidden), B's, E's. Antennas: U uplink for A only, W downlink for F only, N without a
// role, X hidden.
const char* kFixture = R"({
  "timeSpan": { "start": "2024-06-01T00:00:00Z", "end": "2024-06-02T00:00:00Z" },
  "satellites": [
    { "name": "A", "sensors": [ { "name": "a1" }, { "name": "a2", "visible": false } ] },
    { "name": "B", "sensors": [ { "name": "b1" } ] },
    { "name": "F", "visible": false, "sensors": [ { "name": "f1" } ] }
  ],
  "constellations": [
    { "name": "C1", "satellites": [ "B", { "name": "D" } ] },
    { "name": "C2", "visible": false, "satellites": [ { "name": "E", "sensors": [ { "name": "e1" } ] }, "F" ] }
  ],
  "groups": [
    { "name": "G", "satellites": [ "E" ], "constellations": [ "C2" ] },
    { "name": "H", "visible": false, "satellites": [ "F" ] }
  ],
  "sites": [
    { "name": "S1", "latitudeDeg": 0, "longitudeDeg": 0, "heightKm": 0,
      "antennas": [ { "name": "U", "uplink": true, "satellites": [ "A" ] },
                    { "name": "W", "downlink": true, "satellites": [ "F" ] },
                    { "name": "N" },
                    { "name": "X", "visible": false, "downlink": true } ] },
    { "name": "S2", "visible": false, "latitudeDeg": 1, "longitudeDeg": 1, "heightKm": 0 }
  ],
  "regions": [
    { "name": "P", "kind": "polygon", "points": [ [0, 0], [0, 1], [1, 1] ] },
    { "name": "Pt", "kind": "point", "points": [ [5, 5] ] },
    { "name": "Grp", "kind": "group", "regions": [
      { "name": "In", "kind": "rectangle", "points": [ [0, 0], [2, 2] ] },
      { "name": "Line", "kind": "polyline", "visible": false, "points": [ [0, 0], [1, 1] ] } ] },
    { "name": "Fold", "kind": "folder", "visible": false, "regions": [
      { "name": "Hidden", "kind": "polygon", "points": [ [0, 0], [0, 1], [1, 1] ] } ] }
  ]
})";

class ScenarioQueries : public ::testing::Test {
protected:
  ScenarioQueries() {
    app.m_pMainWnd = &frame;
    frame.SetKelmor(map);
  }
  ~ScenarioQueries() override {
    frame.SetKelmor(Vormek::CKelmor());
    app.m_pMainWnd = nullptr;
  }
  model::Antenna& AntennaNamed(const wchar_t* name) { return *scenario->antennas->Find(name); }
  static std::set<CString> Names(const Vormek::CXAntennas& list) {
    std::set<CString> names;
    for (long i = 1; i <= list.Count(); ++i) names.insert(list.Item(COleVariant(i)).Name());
    return names;
  }

  CCeldraAppBase app;
  CMainFrameBase frame;
  model::Ref<model::Kelmor> scenario = model::LoadScenarioText(kFixture, "fixture.json");
  Vormek::CKelmor map{scenario.AddRefed()};
};

TEST_F(ScenarioQueries, CountsTheVisibleObjects) {
  EXPECT_EQ(CountVisibleSatellites()(), 4);
  EXPECT_EQ(CountVisibleSensors()(), 3);
  EXPECT_EQ(CountVisibleAntennas()(), 3);
  EXPECT_EQ(CountVisibleAntennas()(map), 3);
  EXPECT_EQ(CountVisibleRegions()(map), 3);  // P, Pt and In: groups walked, not counted
  // Showing the hidden group H adds F once, though C2's visibility still hides it there.
  scenario->groups->At(2)->visible = true;
  EXPECT_EQ(CountVisibleSatellites()(), 5);
  EXPECT_EQ(CountVisibleSensors()(), 4);
  // Without a main map nothing is visible.
  frame.SetKelmor(Vormek::CKelmor());
  EXPECT_EQ(CountVisibleSatellites()(), 0);
  EXPECT_EQ(CountVisibleSensors()(), 0);
  EXPECT_EQ(CountVisibleAntennas()(), 0);
  EXPECT_EQ(CountVisibleRegions()(Vormek::CKelmor()), 0);
}

TEST_F(ScenarioQueries, RolesAndRestrictions) {
  EXPECT_TRUE(HasAntennas()(map, ANTENNA_UPLINK));
  EXPECT_TRUE(HasAntennas()(map, ANTENNA_DOWNLINK));
  EXPECT_TRUE(HasCompatibleAntennasAndSatellites()(map));
  struct Case {
    const char* what;
    bool u, w, n;  // which antennas are visible
    bool uplink, downlink, compatible;
  };
  const Case cases[] = {
      {"U serves A", true, false, false, true, false, true},
      {"W serves only F, which is hidden", false, true, false, false, true, false},
      {"N serves any satellite", false, true, true, false, true, true},
      {"no antenna at all", false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AntennaNamed(L"U").visible = c.u;
    AntennaNamed(L"W").visible = c.w;
    AntennaNamed(L"N").visible = c.n;
    EXPECT_EQ(HasAntennas()(map, ANTENNA_UPLINK), c.uplink);
    EXPECT_EQ(HasAntennas()(map, ANTENNA_DOWNLINK), c.downlink);
    EXPECT_EQ(HasCompatibleAntennasAndSatellites()(map), c.compatible);
    EXPECT_EQ(HasCompatibleAntennasAndSatellites()(), c.compatible);
  }
  // F shown on its own: W now serves a visible satellite.
  scenario->satellites->Find(L"F")->visible = true;
  EXPECT_FALSE(HasCompatibleAntennasAndSatellites()(map));  // W is still hidden
  AntennaNamed(L"W").visible = true;
  EXPECT_TRUE(HasCompatibleAntennasAndSatellites()(map));
  EXPECT_FALSE(HasAntennas()(Vormek::CKelmor(), ANTENNA_UPLINK));
}

TEST_F(ScenarioQueries, ExtractorsOfTheLatencyAnalysis) {
  EXPECT_EQ(Names(AntennasExtractor()(map, map.Antennas(), kLatencyAnalysisSelection)),
            (std::set<CString>{L"U", L"W"}));
  EXPECT_EQ(Names(AntennasExtractor()(map, map.Antennas(), 0)), (std::set<CString>{L"U", L"W", L"N"}));
  EXPECT_EQ(Names(AntennasExtractor().List(false)), (std::set<CString>{L"U", L"W", L"N"}));
  EXPECT_EQ(AntennasExtractor()(Vormek::CKelmor(), map.Antennas(), 3).m_lpDispatch, nullptr);
  Vormek::CXSites sites = SitesExtractor().List(kLatencyAnalysisSelection);
  ASSERT_EQ(sites.Count(), 1);
  EXPECT_EQ(sites.Item(COleVariant(1L)).Name(), CString(L"S1"));
}

TEST_F(ScenarioQueries, TheAntennaOfAPassAndTheSensorOfASwath) {
  auto tasks = model::Make<model::ObjectList<model::Task>>(scenario->Context());
  auto pass = model::Make<model::Task>(scenario->Context(), L"U", 1.0, 1.1);
  pass->antenna = &AntennaNamed(L"U");
  tasks->Add(pass);
  tasks->Add(model::Make<model::Task>(scenario->Context(), L"eclipse", 1.2, 1.3));
  Vormek::CXTasks list(model::Ref<model::ObjectList<model::Task>>(tasks).AddRefed());
  EXPECT_EQ(FindAntenna()(list.Item(COleVariant(1L))).Name(), CString(L"U"));
  EXPECT_EQ(FindAntenna()(list.Item(COleVariant(2L))).m_lpDispatch, nullptr);
  EXPECT_EQ(FindAntenna()(Vormek::CXTask()).m_lpDispatch, nullptr);

  model::Satellite& a = *scenario->satellites->Find(L"A");
  auto swath = model::Make<model::Swath>(scenario->Context(), L"s", 1.0, 1.1);
  Vormek::CXSwath w(model::Ref<model::Swath>(swath).AddRefed());
  Vormek::CXSatellite wa(model::Ref<model::Satellite>(&a).AddRefed());
  Vormek::CXSatellite wb(model::Ref<model::Satellite>(scenario->satellites->Find(L"B")).AddRefed());
  EXPECT_EQ(CTaskDigger(w).GetSensorForTask(wa, false).m_lpDispatch, nullptr);  // made by no sensor
  swath->sensorSerial = a.sensors->At(1)->serial;
  EXPECT_EQ(CTaskDigger(w).GetSensorForTask(wa, false).Name(), CString(L"a1"));
  EXPECT_EQ(CTaskDigger(w).GetSensorForTask(wb, false).m_lpDispatch, nullptr);  // not B's
  swath->sensorSerial = a.sensors->At(2)->serial;                               // the hidden one
  EXPECT_EQ(CTaskDigger(w).GetSensorForTask(wa, false).Name(), CString(L"a2"));
  EXPECT_EQ(CTaskDigger(w).GetSensorForTask(wa, true).m_lpDispatch, nullptr);
}

}  // namespace
