// The random acquisition plan of command 10674 on small fixtures (one per branch of the mode
// choice) and on the default scenario, with the generator seeded through the platform's clock:
// the draw order replayed from the seed, durations, gaps and span, names across runs, what each
// acquisition's swath is given, the mode rules, the mended dead ends, the walks and a failing
// host at every call of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "celdralib/AutoSave.h"
#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "model/map/MapControl.h"
#include "model/scenario/Date.h"
#include "model/scenario/ScenarioFile.h"
#include "model/sensors/SensorObjects.h"
#include "plugin/PluginDLL.h"
#include "plugin/RandomAcquisitionPlan.h"
#include "win/System.h"

namespace {

constexpr UINT kRandomPlan = 10674;
constexpr unsigned kSeed = 20240301;
constexpr double kSecondsPerDay = 86400.0;

// One visible satellite S on a 700 km polar orbit with the given sensors, over the span.
model::Ref<model::Kelmor> Fixture(const std::string& sensors, const std::string& start = "2024-03-01T00:00:00Z",
                                  const std::string& end = "2024-03-01T02:00:00Z") {
  const std::string json = R"({ "timeSpan": { "start": ")" + start + R"(", "end": ")" + end + R"(" },
    "satellites": [ { "name": "S",
      "orbits": [ { "name": "O", "epoch": "2024-03-01T00:00:00Z",
                    "elements": { "heightKm": 700, "eccentricity": 0.001, "inclinationDeg": 98,
                                  "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ],
      "sensors": [ )" + sensors + R"( ] } ] })";
  return model::LoadScenarioText(json, "fixture.json");
}

// A sensor of that name: its modes (JSON text), a field of regard [lo, hi] when lo < hi, steering.
std::string Sensor(const std::string& name, const std::string& modes, double lo = 0, double hi = 0,
                   bool steering = false, bool visible = true) {
  std::string s = R"({ "name": ")" + name + R"(", "visible": )" + (visible ? "true" : "false") +
                  R"(, "modes": [ )" + modes + " ]";
  if (lo < hi)
    s += R"(, "fieldOfRegard": { "name": "F", "beams": [ { "minAngleDeg": )" + std::to_string(lo) +
         R"(, "maxAngleDeg": )" + std::to_string(hi) + " } ] }";
  if (steering) s += R"(, "steering": true)";
  return s + " }";
}
std::string Mode(const std::string& name, double lo, double hi, bool flagged = false, bool visible = false) {
  return R"({ "name": ")" + name + R"(", "visible": )" + (visible ? "true" : "false") +
         R"(, "flagged": )" + (flagged ? "true" : "false") + R"(, "beams": [ { "minAngleDeg": )" +
         std::to_string(lo) + R"(, "maxAngleDeg": )" + std::to_string(hi) + " } ] }";
}

double Seconds(DATE a, DATE b) { return (b - a) * kSecondsPerDay; }

// An acquisition as found; swath and owner are valid until the next run clears the modes.
struct Acquisition {
  std::wstring satellite, sensor, mode, name;
  const model::Swath* swath;
  const model::SensorMode* owner;
  DATE start, end;
};

// Every acquisition of the satellite, in the order of its modes and then of their lists.
std::vector<Acquisition> AcquisitionsOf(const model::Satellite& s) {
  std::vector<Acquisition> out;
  for (const auto& sensor : s.sensors->items)
    for (const auto& mode : sensor->modes->items)
      for (const auto& swath : mode->swaths->items)
        out.push_back({s.name, sensor->name, mode->name, swath->name, swath.get(), mode.get(), swath->start, swath->end});
  return out;
}
// The same, in time order.
std::vector<Acquisition> InTimeOrder(std::vector<Acquisition> list) {
  std::sort(list.begin(), list.end(),
            [](const Acquisition& a, const Acquisition& b) { return a.start < b.start; });
  return list;
}

// The host around the command: the application, its main frame showing the scenario, Lumara's
// plug-in object, and the clock fixed at the seed.
struct RandomPlan : ::testing::Test {
  void SetUp() override {
    app.m_pMainWnd = &frame;
    SetFixedTime64(kSeed);
  }
  void TearDown() override {
    frame.SetKelmor(Vormek::CKelmor());
    app.m_pMainWnd = nullptr;
    ClearFixedTime64();
  }
  void Show(const model::Ref<model::Kelmor>& k) { frame.SetKelmor(Vormek::CKelmor(k.AddRefed())); }
  void Run() { ASSERT_TRUE(plugin.OnCmdMsg(kRandomPlan, CN_COMMAND, nullptr, nullptr)); }
  // Runs the plan on a fixture and gives its one satellite.
  model::Satellite& Plan(const model::Ref<model::Kelmor>& k) {
    Show(k);
    Run();
    return *k->satellites->At(1);
  }

  CCeldraAppBase app;
  CMainFrameBase frame;
  CPluginDLL plugin;
};

double ReplayedDuration() { return rand() * (30.0 - 5.0) / 32767.0 + 5.0; }

// The Part's draws of one step, replayed from the seed: which draws each branch makes before the
// duration and the gap. Checked against every acquisition's start and end.
TEST_F(RandomPlan, EachBranchDrawsInThePartsOrder) {
  struct Row {
    const char* name;
    std::string sensors;
    // The step's draws before the duration; gives the expected mode name, or "" for none.
    std::function<std::string()> modeDraws;
  } rows[] = {
      {"no field of regard: mode 1",
       Sensor("A", Mode("M1", 10, 20) + "," + Mode("M2", 20, 30)),
       [] {
         (void)rand();  // the sensor, the only one
         return std::string("M1");
       }},
      {"field of regard: redraw past flagged modes",
       Sensor("A", Mode("M1", 10, 20, true) + "," + Mode("M2", 20, 30) + "," + Mode("M3", 30, 40, true), 10, 40),
       [] {
         (void)rand();
         const char* names[] = {"M1", "M2", "M3"};
         for (;;) {
           int i = rand() % 3;
           if (i == 1) return std::string(names[i]);
         }
       }},
      {"steering: one position on the grid",
       Sensor("A", Mode("Spot", 20, 25), 20, 40, true),
       [] {
         (void)rand();
         char key[32];
         std::snprintf(key, sizeof key, "%0.3f", (rand() % 4) * 5.0 + 20.0);
         return std::string(key);
       }},
      {"two sensors, one hidden: redraw past it",
       Sensor("H", Mode("X", 10, 20), 0, 0, false, false) + "," + Sensor("A", Mode("M1", 10, 20)),
       [] {
         while (rand() % 2 + 1 != 2) {
         }
         return std::string("M1");
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto k = Fixture(row.sensors);
    model::Satellite& s = Plan(k);
    auto list = InTimeOrder(AcquisitionsOf(s));
    ASSERT_GT(list.size(), 20u);
    srand(kSeed);
    DATE t = k->clock->start;
    for (const Acquisition& a : list) {
      const std::string mode = row.modeDraws();
      EXPECT_EQ(CString(a.mode.c_str()).ToUtf8(), mode);
      EXPECT_NEAR(Seconds(k->clock->start, a.swath->start), Seconds(k->clock->start, t), 1e-3);
      const double d = ReplayedDuration();
      EXPECT_NEAR(Seconds(a.swath->start, a.swath->end), d, 1e-3);
      t = a.swath->end + 2 * ReplayedDuration() / kSecondsPerDay;
    }
    EXPECT_GE(t, k->clock->end) << "the last gap ends the span";
  }
}

// Durations, gaps and the span, on the default scenario and on each fixture.
TEST_F(RandomPlan, DurationsGapsAndStartsStayInTheirBounds) {
  std::vector<model::Ref<model::Kelmor>> scenarios = {
      model::LoadDefaultScenario(),
      Fixture(Sensor("A", Mode("M1", 10, 20)) + "," +
              Sensor("B", Mode("M1", 10, 20, true) + "," + Mode("M2", 20, 30), 10, 40) + "," +
              Sensor("C", Mode("Spot", 20, 25), 20, 40, true)),
  };
  for (auto& k : scenarios) {
    Show(k);
    Run();
    std::set<const model::Satellite*> seen;
    std::size_t total = 0;
    auto check = [&](const model::Satellite& s) {
      if (!seen.insert(&s).second) return;
      auto list = InTimeOrder(AcquisitionsOf(s));
      total += list.size();
      for (std::size_t i = 0; i < list.size(); ++i) {
        const model::Swath& w = *list[i].swath;
        const double length = Seconds(w.start, w.end);
        EXPECT_GE(length, 5.0 - 1e-6);
        EXPECT_LE(length, 30.0 + 1e-6);
        EXPECT_GE(w.start, k->clock->start);
        EXPECT_LT(w.start, k->clock->end);
        EXPECT_LE(Seconds(k->clock->end, w.end), 30.0 + 1e-6);
        if (i == 0) continue;
        // Every step of these sensors lays one acquisition: one gap between two.
        const double gap = Seconds(list[i - 1].swath->end, w.start);
        EXPECT_GE(gap, 10.0 - 1e-6);
        EXPECT_LE(gap, 60.0 + 1e-6);
      }
    };
    for (const auto& s : k->satellites->items) check(*s);
    for (const auto& c : k->constellations->items)
      for (const auto& s : c->satellites->items) check(*s);
    EXPECT_GT(total, 100u);
  }
}

TEST_F(RandomPlan, NamesCountOnAcrossRunsAndASecondRunReplacesTheFirst) {
  auto k = Fixture(Sensor("A", Mode("M1", 10, 20)));
  model::Satellite& s = Plan(k);
  auto first = InTimeOrder(AcquisitionsOf(s));
  ASSERT_FALSE(first.empty());
  const long firstName = std::stol(first.front().name);
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(std::stol(first[i].name), firstName + static_cast<long>(i));
  EXPECT_EQ(std::stol(first.back().name), AcquisitionNameCounter);
  const DATE firstEnd = first.front().end;

  SetFixedTime64(kSeed + 1);
  Run();
  auto second = InTimeOrder(AcquisitionsOf(s));
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(std::stol(second.front().name), std::stol(first.back().name) + 1);
  for (std::size_t i = 0; i < second.size(); ++i)
    EXPECT_EQ(std::stol(second[i].name), std::stol(second.front().name) + static_cast<long>(i));
  EXPECT_NE(second.front().end, firstEnd) << "another seed, another plan";
  // Same seed, same plan (only the names go on).
  SetFixedTime64(kSeed);
  Run();
  auto third = InTimeOrder(AcquisitionsOf(s));
  ASSERT_EQ(third.size(), first.size());
  for (std::size_t i = 0; i < third.size(); ++i) {
    EXPECT_EQ(third[i].start, first[i].start);
    EXPECT_EQ(third[i].end, first[i].end);
  }
}

TEST_F(RandomPlan, EachSwathIsSetUpComputedAndHidden) {
  auto k = Fixture(Sensor("A", Mode("M1", 10, 20, true)) + "," + Sensor("B", Mode("M2", 20, 30), 10, 40));
  model::Satellite& s = Plan(k);
  auto list = AcquisitionsOf(s);
  ASSERT_GT(list.size(), 20u);
  for (const Acquisition& a : list) {
    const model::Swath& w = *a.swath;
    EXPECT_EQ(w.geometry.get(), a.owner->geometry.get());
    EXPECT_EQ(w.flagged, a.owner->flagged) << "Flag34 copies the mode's Flag26";
    const model::Sensor& sensor = *s.sensors->Find(a.sensor);
    EXPECT_EQ(w.instrument.get(), sensor.instrument.get());
    EXPECT_EQ(w.attitude.get(), s.attitude.get());
    EXPECT_EQ(w.orbit.get(), s.CurrentOrbit());
    EXPECT_TRUE(w.computed);
    EXPECT_FALSE(w.footprints.empty());
    EXPECT_FALSE(w.display->visible);
  }
  // Every mode prepared: its display shown and filled; no base map of that name here.
  for (const auto& sensor : s.sensors->items)
    for (const auto& mode : sensor->modes->items) {
      EXPECT_TRUE(mode->display->visible);
      EXPECT_TRUE(mode->display->filled);
      EXPECT_FALSE(mode->display->baseMap);
    }
}

// The map's base maps here are drawn from vector data: none has the plan's name, and the
// displays keep theirs. A map that holds one points every prepared mode's display at it.
TEST_F(RandomPlan, ModesShowTheBaseMapOfThePlansNameWhenTheMapHasOne) {
  auto k = Fixture(Sensor("A", Mode("M1", 10, 20) + "," + Mode("M2", 20, 30)) +
                   "," + Sensor("H", Mode("H1", 10, 20), 0, 0, false, false));
  auto hypsometric = model::Make<model::LayerDescriptor>(k->Context());
  hypsometric->name = L"Natural Earth Hypsometric";
  model::MapOf(*k).baseMaps->items.push_back(hypsometric);
  model::Satellite& s = Plan(k);
  for (const auto& sensor : s.sensors->items)
    for (const auto& mode : sensor->modes->items)
      EXPECT_EQ(mode->display->baseMap.get(), static_cast<model::DispatchObject*>(hypsometric.get()))
          << "every sensor's modes, the hidden one's too";
}

TEST_F(RandomPlan, ModesFollowTheRulesOfEachBranchAndSensorsShareEvenly) {
  auto k = Fixture(Sensor("A", Mode("A1", 10, 20, true) + "," + Mode("A2", 20, 30)) + "," +
                       Sensor("B", Mode("B1", 10, 20, true) + "," + Mode("B2", 20, 30) + "," + Mode("B3", 0, 5), 10, 40) +
                       "," + Sensor("C", Mode("C0", 0, 1, true) + "," + Mode("Spot", -20, -15), -45, -15, true) + "," +
                       Sensor("H", Mode("H1", 10, 20, false, true), 0, 0, false, false),
                   "2024-03-01T00:00:00Z", "2024-03-02T00:00:00Z");
  model::Satellite& s = Plan(k);
  std::map<std::wstring, int> perSensor;
  std::map<std::wstring, int> perMode;
  for (const Acquisition& a : AcquisitionsOf(s)) {
    ++perSensor[a.sensor];
    ++perMode[a.sensor + L"." + a.mode];
  }
  // Without a field of regard only mode 1, flagged or not.
  EXPECT_EQ(perMode[L"A.A2"], 0);
  EXPECT_GT(perMode[L"A.A1"], 0);
  // With one, only the unflagged modes, each made visible.
  EXPECT_EQ(perMode[L"B.B1"], 0);
  EXPECT_GT(perMode[L"B.B2"], 0);
  EXPECT_GT(perMode[L"B.B3"], 0);
  EXPECT_TRUE(s.sensors->Find(L"B")->modes->Find(L"B2")->visible);
  EXPECT_FALSE(s.sensors->Find(L"B")->modes->Find(L"B1")->visible);
  // Steering: only modes named by their angle on -45 + 5k, k = 0..5, each once, reused.
  model::Sensor& c = *s.sensors->Find(L"C");
  EXPECT_EQ(perMode[L"C.C0"], 0);
  EXPECT_EQ(perMode[L"C.Spot"], 0);
  ASSERT_EQ(c.modes->Count(), 2 + 6);
  const double radiusM = (6378.137 + 700) * 1e3 * (1 - 0.001);
  for (int i = 0; i < 6; ++i) {
    const model::SensorMode& m = *c.modes->At(3 + i);
    const double angle = std::stod(CString(m.name.c_str()).ToUtf8());
    const double kSteps = (angle + 45.0) / 5.0;
    EXPECT_NEAR(kSteps, std::round(kSteps), 1e-9) << CString(m.name.c_str()).ToUtf8();
    EXPECT_GE(angle, -45.0);
    EXPECT_LE(angle, -20.0);
    EXPECT_GT(perMode[L"C." + m.name], 0);
    EXPECT_TRUE(m.visible);
    // Side 1: the plan hands SetSteering the negated angle, which a left-looking geometry counts
    // to the left, so the clone's first edge lies at the angle itself; its width stays 5 deg.
    ASSERT_EQ(m.geometry->beams->Count(), 1);
    EXPECT_NEAR(m.geometry->beams->At(1)->minAngleDeg, angle, 1e-9);
    EXPECT_NEAR(m.geometry->beams->At(1)->maxAngleDeg, angle + 5.0, 1e-9);
    // The radius is metres: kilometres would put the satellite inside the Earth and fail.
    EXPECT_LT(std::fabs(angle), std::asin(6378137.0 / radiusM) * 180 / M_PI);
  }
  // The hidden sensor makes nothing; the three visible ones share the steps evenly.
  EXPECT_EQ(perSensor[L"H"], 0);
  const double total = perSensor[L"A"] + perSensor[L"B"] + perSensor[L"C"];
  ASSERT_GT(total, 1000);
  for (const wchar_t* name : {L"A", L"B", L"C"}) EXPECT_NEAR(perSensor[name] / total, 1.0 / 3, 0.1 / 3) << name;

  // A second run reuses the steering modes by name.
  Run();
  EXPECT_EQ(c.modes->Count(), 2 + 6);
}

TEST_F(RandomPlan, HiddenSensorsAndAnEmptySpanMakeNothing) {
  {
    auto k = Fixture(Sensor("H", Mode("M1", 10, 20), 0, 0, false, false));
    model::SensorMode& mode = *k->satellites->At(1)->sensors->At(1)->modes->At(1);
    auto kept = model::Make<model::Swath>(k->Context(), L"kept", k->clock->start, k->clock->start + 0.001);
    mode.swaths->Add(kept);
    Plan(k);
    ASSERT_EQ(mode.swaths->Count(), 1) << "a satellite whose sensors are all hidden is left untouched";
    EXPECT_EQ(mode.swaths->At(1), kept.get());
    EXPECT_FALSE(mode.display->visible);
  }
  for (const char* end : {"2024-03-01T00:00:00Z", "2024-02-29T00:00:00Z"}) {
    SCOPED_TRACE(end);
    auto k = Fixture(Sensor("A", Mode("M1", 10, 20)), "2024-03-01T00:00:00Z", "2024-03-01T00:00:01Z");
    k->clock->end = *model::IsoToDate(end);
    model::SensorMode& mode = *k->satellites->At(1)->sensors->At(1)->modes->At(1);
    mode.swaths->Add(model::Make<model::Swath>(k->Context(), L"old", k->clock->start, k->clock->start + 0.001));
    const std::int32_t names = AcquisitionNameCounter;
    Plan(k);
    EXPECT_EQ(mode.swaths->Count(), 0) << "cleared";
    EXPECT_TRUE(mode.display->visible) << "prepared";
    EXPECT_TRUE(mode.display->filled);
    EXPECT_EQ(AcquisitionNameCounter, names);
  }
}

// The mended dead ends: each ends at once, with no acquisition for that sensor's steps; another
// sensor of the satellite still gets its share.
TEST_F(RandomPlan, SensorsWithoutAModeToTakeEndAtOnceWithNoAcquisition) {
  struct Row {
    const char* name;  // the fault that is mended
    std::string sensor;
    long modes;  // the sensor's modes after the run: no steering mode made
  } rows[] = {
      {"every mode flagged: the redraw never ended",
       Sensor("X", Mode("F1", 10, 20, true) + "," + Mode("F2", 20, 30, true), 10, 40), 2},
      {"field of regard without modes: rand() % 0", Sensor("X", "", 10, 40), 0},
      {"no mode and no field of regard: Item(1) was none", Sensor("X", ""), 0},
      {"steering, field narrower than the beam: n = 0", Sensor("X", Mode("Spot", 20, 30), 20, 25, true), 1},
      {"steering, a beam of no width: n infinite", Sensor("X", Mode("Spot", 20, 20), 20, 40, true), 1},
      {"steering, every mode flagged", Sensor("X", Mode("Spot", 20, 25, true), 20, 40, true), 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto k = Fixture(row.sensor + "," + Sensor("A", Mode("M1", 10, 20)));
    const auto start = std::chrono::steady_clock::now();
    model::Satellite& s = Plan(k);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 1.0);
    int x = 0, a = 0;
    for (const Acquisition& acq : AcquisitionsOf(s)) ++(acq.sensor == L"X" ? x : a);
    EXPECT_EQ(x, 0);
    EXPECT_GT(a, 20) << "the other sensor's steps still lay acquisitions";
    EXPECT_EQ(s.sensors->Find(L"X")->modes->Count(), row.modes) << "no steering mode made";
  }
}

TEST_F(RandomPlan, TheHelpersCountAndPickOnlyVisibleItems) {
  auto k = Fixture(Sensor("H1", "", 0, 0, false, false) + "," + Sensor("V", "") + "," + Sensor("H2", "", 0, 0, false, false));
  Vormek::CKelmor map(k.AddRefed());
  Vormek::CXSensors sensors = map.Satellites().Item(COleVariant(1L)).Sensors();
  EXPECT_EQ(CountEnabledItems(sensors), 1);
  EXPECT_EQ(CountEnabledItems(Vormek::CXSensors()), 0);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(PickRandomEnabledItem(sensors).Name(), CString(L"V"));
  k->satellites->At(1)->sensors->Find(L"V")->visible = false;
  EXPECT_EQ(PickRandomEnabledItem(sensors).m_lpDispatch, nullptr) << "none visible: none, not an endless redraw";
}

// The command's limit is -1 (none); a limit stops the plan as soon as it is reached, before the
// next step and before the next satellite.
TEST_F(RandomPlan, ALimitStopsThePlanWhereItIsReached) {
  auto k = model::LoadDefaultScenario();
  Vormek::CKelmor map(k.AddRefed());
  RandomAcquisitionParams params;
  EXPECT_EQ(params.Limit, -1);
  params.Limit = 7;
  srand(kSeed);
  GenerateRandomAcquisitionsForSatellites(params, map, map.Satellites());
  GenerateRandomAcquisitionsInCollection(params, map, map.Constellations());
  EXPECT_EQ(params.Created, 7);
  EXPECT_EQ(AcquisitionsOf(*k->SatelliteByName(L"Aster-1")).size(), 7u);
  EXPECT_TRUE(AcquisitionsOf(*k->SatelliteByName(L"Lyra-A")).empty());
}

// The walks on the default scenario: Aster-1 is planned on its own, again in the Lyra
// constellation and again through the Polar group's Lyra (each plan replaces the one before),
// Lyra-A and Lyra-B through the constellation and the group, hidden Relay and sensorless Aster-2
// not at all.
TEST_F(RandomPlan, DefaultScenarioWalksSatellitesThenConstellations) {
  auto k = model::LoadDefaultScenario();
  Show(k);
  const std::int32_t before = AcquisitionNameCounter;
  Run();
  std::map<std::wstring, std::vector<Acquisition>> per;
  for (const wchar_t* name : {L"Aster-1", L"Aster-2", L"Relay", L"Lyra-A", L"Lyra-B"})
    per[name] = InTimeOrder(AcquisitionsOf(*k->SatelliteByName(name)));
  EXPECT_TRUE(per[L"Aster-2"].empty());
  EXPECT_TRUE(per[L"Relay"].empty());
  for (const wchar_t* name : {L"Aster-1", L"Lyra-A", L"Lyra-B"}) ASSERT_GT(per[name].size(), 500u) << name;
  // Aster-1's listed plan is its second: its names follow a first plan of as many steps' worth.
  EXPECT_GT(std::stol(per[L"Aster-1"].front().name), before + 500);
  EXPECT_EQ(std::stol(per[L"Lyra-A"].front().name), std::stol(per[L"Aster-1"].back().name) + 1);
  EXPECT_EQ(std::stol(per[L"Lyra-B"].front().name), std::stol(per[L"Lyra-A"].back().name) + 1);
  EXPECT_EQ(std::stol(per[L"Lyra-B"].back().name), AcquisitionNameCounter);
  // The SAR has no field of regard: its first mode only.
  for (const Acquisition& a : per[L"Aster-1"]) EXPECT_EQ(a.mode, L"Stripmap");
  for (const Acquisition& a : per[L"Lyra-A"]) EXPECT_NE(a.mode, L"Calibration");
  for (const Acquisition& a : per[L"Lyra-B"]) EXPECT_EQ(a.mode.find(L'-'), 0u) << "a steering mode";
}

// Groups: their satellites through the satellite walk, then their constellations through the
// constellation walk; hidden groups, constellations and satellites are passed over.
TEST_F(RandomPlan, GroupsPlanTheirSatellitesThenTheirConstellationsVisibleOnesOnly) {
  struct Row {
    const char* name;
    bool groupVisible, constellationVisible;
    int aPlans;  // how often A is planned: on its own, then through the group
    bool bPlanned;
  } rows[] = {
      {"visible group, hidden constellation", true, false, 2, false},
      {"visible group and constellation", true, true, 2, true},
      {"hidden group", false, true, 1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string sat = R"("orbits": [ { "name": "O", "epoch": "2024-03-01T00:00:00Z",
        "elements": { "heightKm": 700, "eccentricity": 0.001, "inclinationDeg": 98, "raanDeg": 0,
                      "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ],
        "sensors": [ { "name": "S", "modes": [ { "name": "M", "beams": [ { "minAngleDeg": 10, "maxAngleDeg": 20 } ] } ] } ])";
    const std::string json = R"({ "timeSpan": { "start": "2024-03-01T00:00:00Z", "end": "2024-03-01T00:10:00Z" },
      "satellites": [ { "name": "A", )" + sat + R"( } ],
      "constellations": [ { "name": "C", "visible": )" + (row.constellationVisible ? "true" : "false") +
                             R"(, "satellites": [ { "name": "B", )" + sat + R"( } ] } ],
      "groups": [ { "name": "G", "visible": )" + (row.groupVisible ? "true" : "false") +
                             R"(, "satellites": [ "A" ], "constellations": [ "C" ] } ] })";
    auto k = model::LoadScenarioText(json, "groups.json");
    Show(k);
    const std::int32_t before = AcquisitionNameCounter;
    Run();
    auto a = InTimeOrder(AcquisitionsOf(*k->SatelliteByName(L"A")));
    auto b = InTimeOrder(AcquisitionsOf(*k->SatelliteByName(L"B")));
    ASSERT_FALSE(a.empty());
    // A first plan from before + 1; a second one starts after it.
    if (row.aPlans == 1) { EXPECT_EQ(std::stol(a.front().name), before + 1); }
    else { EXPECT_GT(std::stol(a.front().name), before + 1); }
    EXPECT_EQ(b.empty(), !row.bPlanned);
    // B's last plan follows A's last: through the group after A, or, with the group hidden,
    // through the map's constellations after A's only plan.
    if (row.bPlanned) { EXPECT_EQ(std::stol(b.front().name), std::stol(a.back().name) + 1); }
    EXPECT_EQ(std::stol((row.bPlanned ? b : a).back().name), AcquisitionNameCounter);
  }
}

// Every host call of a run fails in turn: the command leaves the error to the framework, with
// the wait cursor and the suspension of saving released, and what was made stays.
TEST_F(RandomPlan, AFailingHostCallAtAnyPointLeavesWhatWasMade) {
  auto k = Fixture(Sensor("A", Mode("M1", 10, 20)) + "," + Sensor("B", Mode("Spot", 20, 25), 20, 40, true),
                   "2024-03-01T00:00:00Z", "2024-03-01T00:03:00Z");
  Show(k);
  auto context = k->Context();
  bool completed = false;
  for (std::uint64_t n = 1; !completed && n < 5000; ++n) {
    SCOPED_TRACE(n);
    const std::int32_t before = AcquisitionNameCounter;
    context->FailNthCall(n);
    COleDispatchException* raised = nullptr;
    try {
      plugin.OnCmdMsg(kRandomPlan, CN_COMMAND, nullptr, nullptr);
    } catch (COleDispatchException* e) {
      raised = e;
    }
    context->ClearFaults();
    completed = raised == nullptr;
    if (raised) raised->Delete();
    EXPECT_EQ(AfxGetWaitCursorCount(), 0);
    EXPECT_FALSE(CAutoSave::IsInhibited());
    // Every acquisition named so far is in the scenario, but the one whose making failed.
    const long made = static_cast<long>(AcquisitionsOf(*k->satellites->At(1)).size());
    const long named = AcquisitionNameCounter - before;
    EXPECT_TRUE(made == named || (!completed && made == named - 1)) << made << " of " << named;
  }
  EXPECT_TRUE(completed);
}

}  // namespace
