// The members the random acquisition plan sets or calls, through their wrappers: the perigee
// radius, the beam's side and steering (limb from the closed form asin(R / r)), the mode and
// swath displays with what the map draws of them, a swath computed alone, a sensor's update, the
// satellite's swath order, and the steering flag of a scenario file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "celdralib/automation/Vormek.h"
#include "model/bodies/Constants.h"
#include "model/dispatch/FailureCode.h"
#include "model/map/MapControl.h"
#include "model/map/MapPainter.h"
#include "model/scenario/ScenarioFile.h"
#include "model/sensors/SensorObjects.h"
#include "xtp/draw/RecordingRenderer.h"

using namespace model;
using model::failures::CodeOf;
using model::failures::kInvalid;

namespace {

// One satellite with a left-looking steering sensor and a plain one; a second satellite on an
// orbit given by height, hidden.
const char* kFixture = R"({
  "timeSpan": { "start": "2024-06-01T00:00:00Z", "end": "2024-06-01T01:00:00Z" },
  "satellites": [
    { "name": "S", "colour": "0x0000FF",
      "orbits": [ { "name": "O", "epoch": "2024-06-01T00:00:00Z",
                    "elements": { "semiMajorAxisKm": 7000, "eccentricity": 0.01, "inclinationDeg": 98,
                                  "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ],
      "sensors": [
        { "name": "Steer", "steering": true,
          "modes": [ { "name": "Spot", "beams": [ { "minAngleDeg": -20, "maxAngleDeg": -15 } ] } ],
          "fieldOfRegard": { "name": "F", "beams": [ { "minAngleDeg": -45, "maxAngleDeg": -15 } ] } },
        { "name": "Plain", "modes": [ { "name": "M", "beams": [ { "minAngleDeg": 20, "maxAngleDeg": 30 } ] } ] }
      ] },
    { "name": "H", "visible": false,
      "orbits": [ { "name": "O", "epoch": "2024-06-01T00:00:00Z",
                    "elements": { "heightKm": 700, "eccentricity": 0.001, "inclinationDeg": 98,
                                  "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ] }
  ]
})";

// Everything hangs off k, so it has to stay declared first: map, s and sat are initialised from it
// in declaration order. s is the model object and sat a wrapper on the same satellite, which lets
// a test change a value through one and check it on the other. gtest builds a new fixture for each
// test, so no change carries over.
struct PlanMembers : ::testing::Test {
  Ref<Kelmor> k = LoadScenarioText(kFixture, "fixture.json");
  Vormek::CKelmor map{k.AddRefed()};
  Satellite& s = *k->satellites->At(1);
  Vormek::CXSatellite sat = map.Satellites().Item(COleVariant(1L));
  // Wrapper collections and the model's At count from 1: Sensor(1) is "Steer" and Sensor(2) is
  // "Plain".
  Vormek::CXSensor Sensor(long i) const { return sat.Sensors().Item(COleVariant(i)); }
  Vormek::CXSensorMode Mode(long sensor) const { return Sensor(sensor).Modes().Item(COleVariant(1L)); }
  // A swath of the plain sensor's mode, over [start + a, start + b] minutes.
  Vormek::CXSwath AddSwath(const wchar_t* name, double a, double b) const {
    Vormek::CXSensorMode mode = Mode(2);
    const DATE t0 = k->clock->start;
    // A DATE counts days, so minutes are divided by 1440: a = 3 starts the swath about 0.00208
    // days after the clock's start.
    Vormek::CXSwath swath = mode.Swaths().Create(name, t0 + a / 1440.0, t0 + b / 1440.0);
    // Create takes just a name and two times. Geometry, orbit and instrument have to be set before
    // Compute, which refuses a swath lacking them with kInvalid.
    swath.SetGeometry(mode.Geometry());
    swath.SetOrbit(sat.Orbit());
    swath.SetInstrument(Sensor(2).Instrument().SwathSettings());
    return swath;
  }
};

TEST_F(PlanMembers, PerigeeRadiusIsTheMeanSemiMajorAxisTimesOneMinusE) {
  EXPECT_NEAR(sat.Orbit().PerigeeRadius(), 7000e3 * (1 - 0.01), 1e-6);
  Vormek::CXSatellite hidden = map.Satellites().Item(COleVariant(2L));
  // The height is added to the equatorial radius to get the semi-major axis: 7078.137 km, times
  // 0.999, gives a perigee radius of about 7071.059 km. Being hidden does not take the satellite
  // out of the collection.
  EXPECT_NEAR(hidden.Orbit().PerigeeRadius(), (6378.137 + 700) * 1e3 * (1 - 0.001), 1e-6);
}

TEST_F(PlanMembers, SideFollowsTheCentreOfTheBeams) {
  struct Row {
    std::vector<std::pair<double, double>> beams;
    // 0 is right, the side of positive angles, and 1 is left. The sign of the centre decides: -10
    // to 5 has its centre at -2.5 and counts as left, -5 to 10 at +2.5 as right. A centre of
    // exactly 0 and an empty beam list both give 0.
    long side;
  } rows[] = {
      {{{20, 30}}, 0}, {{{-20, -15}}, 1}, {{{-10, 5}}, 1}, {{{-5, 10}}, 0}, {{{-10, 10}}, 0}, {{}, 0},
  };
  for (const Row& r : rows) {
    auto g = Make<SensorGeometry>(k->Context());
    for (auto [lo, hi] : r.beams) g->beams->Add(Make<Beam>(k->Context(), lo, hi));
    EXPECT_EQ(Vormek::CXSensorGeometry(g.AddRefed()).Side(), r.side) << r.beams.size();
  }
}

TEST_F(PlanMembers, SteeringPutsTheFirstEdgeAtTheAngleTowardsTheSideAndKeepsWidths) {
  const double r = 7.0e6;
  // A ray tilted further than this from the nadir passes the Earth, so no beam edge may lie beyond
  // it on either side. The rows on both sides of the limit differ from it by 0.001 deg.
  const double limb = std::asin(kEarthEquatorialRadiusM / r) * 180 / kPi;  // 65.66 deg
  struct Row {
    const char* name;
    std::vector<std::pair<double, double>> beams;
    // The radius is in metres from the Earth's centre and the angle in degrees from the nadir,
    // positive towards the side the beams already look to. For beams on the left, 45 therefore
    // means an edge at -45.
    double radius, angle;
    std::vector<std::pair<double, double>> expected;  // empty: refused
  } rows[] = {
      {"right", {{20, 25}}, r, 30, {{30, 35}}},
      {"left counts to the left", {{-20, -15}}, r, 45, {{-45, -40}}},
      {"gaps kept", {{10, 15}, {20, 30}}, r, 0, {{0, 5}, {10, 20}}},
      {"across nadir", {{20, 25}}, r, -2.5, {{-2.5, 2.5}}},
      {"just inside the limb", {{0, 10}}, r, limb - 10.001, {{limb - 10.001, limb - 0.001}}},
      {"far edge past the limb", {{0, 10}}, r, limb - 9.999, {}},
      {"first edge past the limb", {{0, 10}}, r, -limb - 0.001, {}},
      {"radius inside the Earth", {{20, 25}}, 6.0e6, 30, {}},
      {"radius not finite", {{20, 25}}, INFINITY, 30, {}},
      {"angle not finite", {{20, 25}}, r, NAN, {}},
      {"no beam", {}, r, 30, {}},
  };
  // One offset moves all the beams of a row. In "gaps kept" the first edge goes from 10 to 0, so
  // the second beam moves by -10 as well, from 20..30 to 10..20.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto g = Make<SensorGeometry>(k->Context());
    for (auto [lo, hi] : row.beams) g->beams->Add(Make<Beam>(k->Context(), lo, hi));
    // CodeOf gives 0 when the call succeeds. The wrapper is a temporary with a reference of its
    // own, so g can still be read after it is gone.
    const WORD code = CodeOf([&] { Vormek::CXSensorGeometry(g.AddRefed()).SetSteering(row.radius, row.angle); });
    // A refused call must leave the beams as they were, so such rows are compared with their own
    // input.
    const auto& after = row.expected.empty() ? row.beams : row.expected;
    EXPECT_EQ(code, row.expected.empty() ? kInvalid : 0);
    ASSERT_EQ(g->beams->Count(), static_cast<long>(after.size()));
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_NEAR(g->beams->items[i]->minAngleDeg, after[i].first, 1e-9);
      EXPECT_NEAR(g->beams->items[i]->maxAngleDeg, after[i].second, 1e-9);
    }
  }
}

TEST_F(PlanMembers, ModeDisplayAndNameAreKeptAndCloned) {
  Vormek::CXSensorMode mode = Mode(1);
  Vormek::CXModeDisplay display = mode.Display();
  EXPECT_FALSE(display.Visible());
  EXPECT_FALSE(display.Flag8());
  display.SetVisible(TRUE);
  display.SetFlag8(TRUE);
  Vormek::CXLayerDescriptor layer = map.ColormapLayer();
  display.SetBaseMap(layer);
  // Comparing pointers shows that the display refers to the map's own layer object and not to a
  // copy.
  EXPECT_EQ(s.sensors->At(1)->modes->At(1)->display->baseMap.get(), static_cast<DispatchObject*>(MapOf(*k).colormapLayer.get()));
  // Only a layer descriptor is a base map.
  Vormek::CXOrbit orbit = sat.Orbit();
  // FALSE turns off auto-release: the temporary wrapper borrows the orbit's pointer, and releasing
  // it here would drop a reference that orbit still owns.
  EXPECT_NE(CodeOf([&] { display.SetBaseMap(Vormek::CXLayerDescriptor(orbit.m_lpDispatch, FALSE)); }), 0);
  mode.SetName(L"-45.000");
  EXPECT_EQ(mode.Name(), CString(L"-45.000"));
  // The clone is taken after both flags were set, so finding them TRUE in it proves that they were
  // copied, since they start out FALSE.
  Vormek::CXSensorMode clone = mode.Clone();
  EXPECT_TRUE(clone.Display().Visible());
  EXPECT_TRUE(clone.Display().Flag8());
  clone.Display().SetVisible(FALSE);
  EXPECT_TRUE(display.Visible()) << "the clone's display is its own";
}

TEST_F(PlanMembers, SteeringFlagComesFromTheFileAndNeedsAFieldOfRegard) {
  EXPECT_TRUE(Sensor(1).HasSteering());
  EXPECT_FALSE(Sensor(2).HasSteering());
  std::string bad = kFixture;
  const std::string needle = R"({ "name": "Plain", )";
  // "Plain" has no fieldOfRegard, so turning its steering on is all it takes to make the file
  // invalid.
  bad.replace(bad.find(needle), needle.size(), R"({ "name": "Plain", "steering": true, )");
  try {
    LoadScenarioText(bad, "bad.json");
    FAIL() << "a steering sensor without a field of regard was loaded";
  } catch (const ScenarioError& e) {
    // Field paths count from 0, unlike the collections: sensors[1] is the sensor that Sensor(2)
    // returns.
    EXPECT_EQ(e.Field(), "satellites[0].sensors[1].steering");
  }
}

TEST_F(PlanMembers, SwathFlagDisplayAndComputeOfOneSwathAlone) {
  Vormek::CXSwath a = AddSwath(L"a", 0, 2), b = AddSwath(L"b", 3, 4);
  EXPECT_FALSE(a.Flag34());
  a.SetFlag34(TRUE);
  EXPECT_TRUE(a.Flag34());
  // A swath's display starts visible, whereas a mode's display starts hidden.
  EXPECT_TRUE(a.Display().Visible());
  // Each Display() call makes a new wrapper, so the next line also shows that the wrappers share
  // one display object.
  a.Display().SetVisible(FALSE);
  EXPECT_FALSE(a.Display().Visible());
  a.Compute();
  const auto& swaths = s.sensors->At(2)->modes->At(1)->swaths->items;
  EXPECT_TRUE(swaths[0]->computed);
  EXPECT_GT(swaths[0]->footprints.size(), 1u);
  EXPECT_FALSE(swaths[1]->computed) << "the other swath of the list is left alone";
  // A swath that lacks its orbit fails as the list's Compute does.
  Vormek::CXSwath bare = Mode(2).Swaths().Create(L"c", k->clock->start, k->clock->start + 0.001);
  EXPECT_EQ(CodeOf([&] { bare.Compute(); }), kInvalid);
}

TEST_F(PlanMembers, SensorUpdateComputesOnlyTheSwathsNotComputedYet) {
  AddSwath(L"a", 0, 2).Compute();
  AddSwath(L"b", 3, 4);
  // The surface model marks when a swath was computed: "a" was done on WGS84 before this switch,
  // so it would turn to the sphere if Update computed it again.
  k->Context()->SetSurfaceModel(kSurfaceSphere);
  Sensor(2).Update();
  const auto& swaths = s.sensors->At(2)->modes->At(1)->swaths->items;
  EXPECT_EQ(swaths[0]->surfaceModel, kSurfaceWgs84) << "computed before: not again";
  EXPECT_TRUE(swaths[1]->computed);
  EXPECT_EQ(swaths[1]->surfaceModel, kSurfaceSphere);
}

TEST_F(PlanMembers, Method63PutsEachModesSwathsInStartOrderAndTellsWhetherThereAreAny) {
  EXPECT_FALSE(sat.Method63());
  AddSwath(L"late", 10, 11);
  AddSwath(L"early", 1, 2);
  AddSwath(L"also early", 1, 3);
  EXPECT_TRUE(sat.Method63());
  std::vector<std::wstring> names;
  for (const auto& w : s.sensors->At(2)->modes->At(1)->swaths->items) names.push_back(w->name);
  // "early" and "also early" both start at minute 1 and stay in the order they were added,
  // although their ends differ; equal starts must not be swapped.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"early", L"also early", L"late"}));
}

TEST_F(PlanMembers, TheMapDrawsTheSwathsWhoseDisplaysAndOwnersAreShown) {
  AddSwath(L"a", 0, 2).Compute();
  auto& mode = *s.sensors->At(2)->modes->At(1);
  auto& swath = *mode.swaths->At(1);
  auto shown = [&] { return ShownSwaths(*k).size(); };
  EXPECT_EQ(shown(), 0u) << "a mode's display is hidden until shown";
  mode.display->visible = true;
  ASSERT_EQ(shown(), 1u);
  EXPECT_FALSE(ShownSwaths(*k).front().filled);
  struct Hide {
    const char* name;
    bool* flag;
  } hides[] = {{"swath display", &swath.display->visible},
               {"sensor", &s.sensors->At(2)->visible},
               {"satellite", &s.visible}};
  // Each flag is switched off alone and then restored, so each one is shown to be enough to hide
  // the swath.
  for (const Hide& h : hides) {
    *h.flag = false;
    EXPECT_EQ(shown(), 0u) << h.name;
    *h.flag = true;
  }
  swath.computed = false;
  EXPECT_EQ(shown(), 0u) << "not computed";
  // The footprints were never cleared, so setting the flag back is enough for the painting below.
  swath.computed = true;

  // Outlined in the satellite's colour (red), filled half see-through with Flag8.
  drawkit::RecordingRenderer outline;
  PaintMap(*k, outline, {0, 0, 720, 360});
  // The file's 0x0000FF holds red in its low byte, while the renderer's colours have alpha on top
  // and then red. Opaque red is thus 0xFFFF0000, and a leading 0x80 makes it half transparent.
  EXPECT_EQ(outline.StrokesOfColor(0xFFFF0000).size(), 1u);
  EXPECT_TRUE(outline.FillsOfColor(0x80FF0000).empty());
  mode.display->filled = true;
  drawkit::RecordingRenderer filled;
  PaintMap(*k, filled, {0, 0, 720, 360});
  ASSERT_EQ(filled.FillsOfColor(0x80FF0000).size(), 1u);
  // One quadrilateral per pair of consecutive footprints.
  EXPECT_EQ(filled.FillsOfColor(0x80FF0000).front()->moves, static_cast<int>(swath.footprints.size()) - 1);
}

}  // namespace
