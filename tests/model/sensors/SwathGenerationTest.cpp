// Swaths a mode generates over its satellite's orbit span: one per revolution between
// ascending nodes, cut to the span; only the ascending half, or only the sunlit stretches, when
// the mode's options say so. Node and light boundaries are checked on the satellite's own
// state and the Sun's zenith angle at the footprint centre, not on the search that found them.
#include <gtest/gtest.h>

#include <cmath>

#include "celdralib/automation/Vormek.h"
#include "model/bodies/Sun.h"
#include "model/dispatch/FailureCode.h"
#include "model/scenario/ScenarioFile.h"
#include "model/sensors/SensorObjects.h"
#include "model/sensors/SwathGeneration.h"

using namespace model;
using model::failures::CodeOf;
using model::failures::kInvalid;

namespace {

const char* kFixture = R"({
  "timeSpan": { "start": "2024-06-01T00:00:00Z", "end": "2024-06-02T00:00:00Z" },
  "satellites": [
    { "name": "P",
      "orbits": [ { "name": "O", "epoch": "2024-06-01T00:00:00Z",
        "elements": { "heightKm": 700, "eccentricity": 0.001, "inclinationDeg": 98,
                      "raanDeg": 30, "argPerigeeDeg": 0, "meanAnomalyDeg": 100 } } ],
      "sensors": [ { "name": "Cam", "kind": "optical",
                     "modes": [ { "name": "M", "beams": [ { "minAngleDeg": -10, "maxAngleDeg": 10 } ],
                                  "alongTrackIfovMicrorad": 7, "acrossTrackIfovMicrorad": 8 } ] } ] }
  ]
})";

struct SwathGeneration : testing::Test {
  Ref<Kelmor> k = LoadScenarioText(kFixture, "fixture.json");
  Satellite* sat = k->satellites->At(1);
  Orbit* orbit = sat->CurrentOrbit();
  SensorMode* mode = sat->sensors->At(1)->modes->At(1);
  DATE t0 = k->clock->start;
  void Span(double a, double b) {
    orbit->spanStart = t0 + a;
    orbit->spanEnd = t0 + b;
  }
  StateVector State(DATE t) { return orbit->Path().StateTodCovered(t); }
  // Within 1 ms of a node the satellite is within 8 m of the equator plane.
  static constexpr double kNodeZM = 10.0;
};

TEST_F(SwathGeneration, OneSwathPerRevolutionCutToTheSpan) {
  Span(0.0, 0.5);
  auto swaths = GenerateSwaths(*sat, *mode);
  // About 7.3 revolutions of 98.8 min in half a day, starting mid-revolution.
  ASSERT_EQ(swaths.size(), 8u);
  EXPECT_EQ(swaths.front()->start, orbit->spanStart);
  EXPECT_EQ(swaths.back()->end, orbit->spanEnd);
  for (std::size_t i = 0; i + 1 < swaths.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(swaths[i]->end, swaths[i + 1]->start);
    const StateVector s = State(swaths[i]->end);
    EXPECT_LT(std::fabs(s.positionM.z), kNodeZM);
    EXPECT_GT(s.velocityMPerS.z, 0.0);  // ascending
  }
  const Swath& s = *swaths[1];
  EXPECT_EQ(s.orbit.get(), orbit);
  EXPECT_EQ(s.geometry.get(), mode->geometry.get());
  EXPECT_EQ(s.instrument.get(), sat->sensors->At(1)->instrument.get());
  EXPECT_EQ(s.sensorSerial, sat->sensors->At(1)->serial);
  EXPECT_EQ(s.value40, 7.0);
  EXPECT_EQ(s.value41, 8.0);
  EXPECT_EQ(s.name, std::to_wstring(orbit->OrbitNumberAt(s.start)));
  EXPECT_EQ(std::stol(swaths[2]->name), std::stol(s.name) + 1);
}

// Heading north: from the southernmost point to the northernmost, cut at the ascending node
// between them (a revolution's two stretches).
TEST_F(SwathGeneration, AscendingOnlyKeepsTheNorthboundStretches) {
  mode->ascendingOnly->enabled = true;
  Span(0.0, 0.5);
  auto swaths = GenerateSwaths(*sat, *mode);
  ASSERT_GE(swaths.size(), 14u);
  for (const auto& swath : swaths) {
    EXPECT_GT(State(0.5 * (swath->start + swath->end)).velocityMPerS.z, 0.0);
    for (DATE end : {swath->start, swath->end}) {
      if (end == orbit->spanStart || end == orbit->spanEnd) continue;
      const StateVector s = State(end);
      // A node, or a turning point (within 1 ms |vz| stays below 10 mm/s at 8 m/s^2).
      EXPECT_TRUE(std::fabs(s.positionM.z) < kNodeZM || std::fabs(s.velocityMPerS.z) < 0.02) << end;
    }
    EXPECT_LT(SecondsBetween(swath->start, swath->end), 0.25 * 98.8 * 60 + 60);
  }
}

TEST_F(SwathGeneration, DaylightOnlyKeepsTheSunlitStretches) {
  mode->daylightOnly->enabled = true;
  Span(0.0, 0.3);
  auto swaths = GenerateSwaths(*sat, *mode);
  ASSERT_GE(swaths.size(), 4u);
  const SunEphemeris& sun = k->Context()->Sun();
  auto centreSza = [&](const Swath& s, DATE t) {
    auto f = s.FootprintAt(t);
    double lat = 0, lon = 0;
    SurfaceLatLonDeg(f->ecefM[f->ecefM.size() / 2], s.SurfaceModel(), lat, lon);
    return SunZenithAngleDeg(sun, t, lat, lon);
  };
  for (const auto& swath : swaths) {
    EXPECT_LT(centreSza(*swath, 0.5 * (swath->start + swath->end)), 90.0);
    // An end inside the span that is no node is where the centre crosses the terminator (within
    // 1 ms: < 0.01 deg).
    for (DATE end : {swath->start, swath->end}) {
      if (end != orbit->spanStart && end != orbit->spanEnd && std::fabs(State(end).positionM.z) > kNodeZM) {
        EXPECT_NEAR(centreSza(*swath, end), 90.0, 0.01);
      }
    }
  }
}

TEST_F(SwathGeneration, TheMemberFillsTheModeListAndRefusesAMissingSpan) {
  Vormek::CXSensorMode w(Ref<SensorMode>(mode).AddRefed());
  Vormek::CXSatellite ws(Ref<Satellite>(sat).AddRefed());
  EXPECT_EQ(CodeOf([&] { w.GenerateSwaths(ws, FALSE); }), kInvalid);  // no span yet
  Span(0.2, 0.1);
  EXPECT_EQ(CodeOf([&] { w.GenerateSwaths(ws, FALSE); }), kInvalid);
  Span(0.0, 0.1);
  w.GenerateSwaths(ws, FALSE);
  const long n = w.Swaths().Count();
  ASSERT_GT(n, 0);
  w.GenerateSwaths(ws, TRUE);  // kept, and the new ones added
  EXPECT_EQ(w.Swaths().Count(), 2 * n);
  w.GenerateSwaths(ws, FALSE);
  EXPECT_EQ(w.Swaths().Count(), n);
  // The mode's own list computes them: they carry everything Compute needs.
  w.Swaths().Compute();
  EXPECT_GT(mode->swaths->At(1)->footprints.size(), 0u);
  Satellite bare(k->Context(), L"bare");
  EXPECT_THROW(GenerateSwaths(bare, *mode), DispatchFailure);
  // A mode without a beam sees nothing, so the list stays empty and Compute has nothing to refuse.
  mode->geometry->beams->items.clear();
  w.GenerateSwaths(ws, FALSE);
  EXPECT_EQ(w.Swaths().Count(), 0);
  w.Swaths().Compute();
}

}  // namespace
