// Footprints, swath quantities, attitude steering and point-target Doppler against references
// computed outside the model: tests/data/make_swath_reference.py (numpy, pyerfa, pyproj) and
// closed forms written here.
#include <gtest/gtest.h>

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/bodies/Constants.h"
#include "model/bodies/Sun.h"
#include "model/orbits/OrbitQuantities.h"
#include "model/scenario/ScenarioFile.h"
#include "model/sensors/SensorObjects.h"

namespace {

using namespace model;

constexpr double kDeg = kPi / 180.0;
constexpr DATE kEpoch = 45352.0;  // 2024-03-01 00:00 UTC, the reference scenario's first state

// In the arrays, [0] belongs to the first edge of the footprint and [1] to the last, the same
// order as front() and back() of ecefM. Latitudes and longitudes are geodetic degrees.
struct ReferenceRow {
  std::string satellite, beam;
  double seconds;
  double firstLat, firstLon, lastLat, lastLon, widthKm, incidence[2], standOffKm[2], dopplerHz[2];
};

// Fields are split at white space once the commas are replaced, so satellite and beam names must
// not contain spaces. A file that cannot be opened gives no rows, which the caller's check of the
// row count catches.
std::vector<ReferenceRow> ReadReference() {
  std::ifstream in(std::string(CELDRA_SOURCE_DIR) + "/tests/data/swath_reference.csv");
  std::vector<ReferenceRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("satellite", 0) == 0) continue;
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream s(line);
    ReferenceRow r;
    s >> r.satellite >> r.beam >> r.seconds >> r.firstLat >> r.firstLon >> r.lastLat >> r.lastLon >> r.widthKm >>
        r.incidence[0] >> r.incidence[1] >> r.standOffKm[0] >> r.standOffKm[1] >> r.dopplerHz[0] >> r.dopplerHz[1];
    rows.push_back(r);
  }
  return rows;
}

Vec3 Wgs84Point(double lat, double lon) {
  Vec3 p;
  GeographicLib::Geocentric::WGS84().Forward(lat, lon, 0.0, p.x, p.y, p.z);
  return p;
}

// The angle is taken between the line from the point to the satellite and the point's own position
// vector, so the vertical is the geocentric one and not the normal of the ellipsoid.
double IncidenceDeg(Vec3 satelliteEcef, Vec3 point) { return AngleBetweenRad(satelliteEcef - point, point) / kDeg; }

struct ReferenceScenario : ::testing::Test {
  void SetUp() override {
    k = LoadScenarioFile(std::string(CELDRA_SOURCE_DIR) + "/tests/data/swath-reference-scenario.json");
  }
  Ref<Swath> SwathOf(const Satellite& sat, const std::wstring& mode, DATE start, DATE end) {
    auto swath = Make<Swath>(k->Context(), L"Test", start, end);
    swath->orbit = orbitOf(sat);
    swath->attitude = sat.attitude;
    swath->geometry = sat.sensors->At(1)->modes->Find(mode)->geometry;
    swath->instrument = sat.sensors->At(1)->instrument->NewSwathSettings();
    return swath;
  }
  Ref<Orbit> orbitOf(const Satellite& sat) {
    // Indexing the map creates an empty slot for a new name, which is then filled once. Later rows
    // of the same satellite reuse that orbit and do not build it again.
    auto& slot = orbits[sat.name];
    if (!slot) slot = sat.HistoricalOrbit(k->clock->start, k->clock->end);
    return slot;
  }
  Ref<Kelmor> k;
  std::map<std::wstring, Ref<Orbit>> orbits;
};

TEST_F(ReferenceScenario, FootprintsWidthIncidenceStandOffSzaAndDopplerMatchTheReference) {
  const auto rows = ReadReference();
  // Without this check a missing or shortened file would let the loop run over few or no rows and
  // pass.
  ASSERT_EQ(rows.size(), 120u);
  const SunEphemeris& sun = k->Context()->Sun();
  double steeredMax = 0.0, nadirMax = 0.0;
  for (const ReferenceRow& r : rows) {
    SCOPED_TRACE(r.satellite + " " + r.beam + " t+" + std::to_string(r.seconds) + " s");
    // The names are widened character by character, which works for plain ASCII only.
    const Satellite& sat = *k->SatelliteByName(std::wstring(r.satellite.begin(), r.satellite.end()));
    const DATE t = kEpoch + r.seconds / kSecondsPerDay;
    // The swath lasts 0.2 days, or 17280 s. A row's time must lie within that, because FootprintAt
    // gives nothing outside the swath.
    auto swath = SwathOf(sat, std::wstring(r.beam.begin(), r.beam.end()), kEpoch, kEpoch + 0.2);
    auto footprint = swath->FootprintAt(t);
    ASSERT_TRUE(footprint.has_value());
    const Vec3 first = footprint->ecefM.front(), last = footprint->ecefM.back();
    const Vec3 refFirst = Wgs84Point(r.firstLat, r.firstLon), refLast = Wgs84Point(r.lastLat, r.lastLon);
    EXPECT_LT(Norm(first - refFirst), 50.0);
    EXPECT_LT(Norm(last - refLast), 50.0);

    double lat1, lon1, lat2, lon2;
    SurfaceLatLonDeg(first, kSurfaceWgs84, lat1, lon1);
    SurfaceLatLonDeg(last, kSurfaceWgs84, lat2, lon2);
    EXPECT_NEAR(SurfaceDistanceKm(kSurfaceWgs84, lat1, lon1, lat2, lon2), r.widthKm, 1e-3 * r.widthKm);

    // The orbit gives its state in the true-of-date frame. It has to be rotated to the Earth-fixed
    // frame at the same instant before it can be compared with the footprint points.
    const Vec3 s = TodToEcefPosition(swath->orbit->PathAt(t).StateTodCovered(t).positionM, t);
    EXPECT_NEAR(IncidenceDeg(s, first), r.incidence[0], 0.01);
    EXPECT_NEAR(IncidenceDeg(s, last), r.incidence[1], 0.01);

    // The sub-satellite point as the stand-off chart takes it: geocentric latitude made geodetic.
    const double subLat = GeocentricToGeodeticLatitudeDeg(std::atan2(s.z, std::hypot(s.x, s.y)) / kDeg);
    const double subLon = std::atan2(s.y, s.x) / kDeg;
    EXPECT_NEAR(SurfaceDistanceKm(kSurfaceWgs84, subLat, subLon, lat1, lon1), r.standOffKm[0], 1e-3 * r.standOffKm[0]);
    EXPECT_NEAR(SurfaceDistanceKm(kSurfaceWgs84, subLat, subLon, lat2, lon2), r.standOffKm[1], 1e-3 * r.standOffKm[1]);

    // Both sides use the model's own Sun, so this checks how the error in the point's position
    // carries into the zenith angle, not the ephemeris itself.
    EXPECT_NEAR(SunZenithAngleDeg(sun, t, lat1, lon1), SunZenithAngleDeg(sun, t, r.firstLat, r.firstLon), 0.01);
    EXPECT_NEAR(SunZenithAngleDeg(sun, t, lat2, lon2), SunZenithAngleDeg(sun, t, r.lastLat, r.lastLon), 0.01);

    // The table names the beam without its angles, so they are repeated here and must agree with
    // the scenario file: 20 to 45 deg for "Right", -30 to 30 deg otherwise.
    const double lo = r.beam == "Right" ? 20.0 : -30.0, hi = r.beam == "Right" ? 45.0 : 30.0;
    const double d0 = PointTargetDopplerHz(*swath->orbit, *sat.attitude, t, lo, 5.4);
    const double d1 = PointTargetDopplerHz(*swath->orbit, *sat.attitude, t, hi, 5.4);
    EXPECT_NEAR(d0, r.dopplerHz[0], 1.0);
    EXPECT_NEAR(d1, r.dopplerHz[1], 1.0);
    // peak refers to one of the two maxima, so the line below updates the right one for this row's
    // satellite. The limits after the loop then hold over all rows of each group.
    double& peak = r.satellite == "Steered" ? steeredMax : nadirMax;
    peak = std::fmax(peak, std::fmax(std::fabs(d0), std::fabs(d1)));
  }
  // Yaw steering leaves only the radial velocity's Doppler; nadir pointing sees the Earth turn.
  EXPECT_LT(steeredMax, 1000.0);
  EXPECT_GT(nadirMax, 3000.0);
}

// A default-scenario satellite, its predicted orbit and a swath of a chosen beam and attitude.
struct DefaultScenario : ::testing::Test {
  void SetUp() override {
    k = LoadDefaultScenario();
    sat = k->satellites->Find(L"Aster-1");
    orbit = sat->CurrentOrbit();
  }
  // Only the orbit is shared with the scenario. Attitude, geometry and instrument are made anew,
  // so a test can change them without affecting the satellite's own sensors.
  Ref<Swath> SwathWith(double lo, double hi, AttitudeLaw law, DATE start, DATE end) {
    auto swath = Make<Swath>(k->Context(), L"Test", start, end);
    swath->orbit = orbit;
    swath->attitude = Make<Attitude>(k->Context(), L"law", law);
    swath->geometry = Make<SensorGeometry>(k->Context());
    swath->geometry->beams->Add(Make<Beam>(k->Context(), lo, hi));
    swath->instrument = Make<SwathSettings>(k->Context(), 800);
    return swath;
  }
  Ref<Kelmor> k;
  Satellite* sat = nullptr;
  Orbit* orbit = nullptr;
};

TEST_F(DefaultScenario, OnTheSphereTheEdgesLieAtTheClosedFormCentralAngle) {
  k->Context()->SetSurfaceModel(kSurfaceSphere);
  const DATE t0 = k->clock->start;
  auto swath = SwathWith(20.0, 45.0, AttitudeLaw::Nadir, t0, t0 + 1.0);
  // The samples run from 0 to 5800 s, well inside the swath's one day, so a missing footprint can
  // only mean a ray that missed.
  for (int j = 0; j < 30; ++j) {
    const DATE t = t0 + j * 200.0 / kSecondsPerDay;
    auto f = swath->FootprintAt(t);
    ASSERT_TRUE(f);
    const Vec3 s = TodToEcefPosition(orbit->PathAt(t).StateTodCovered(t).positionM, t);
    const double ratio = Norm(s) / kEarthMeanRadiusM;
    for (auto [point, angle] : {std::pair{f->ecefM.front(), 20.0}, std::pair{f->ecefM.back(), 45.0}}) {
      // By the law of sines the incidence angle is asin(ratio * sin(angle)), and the central angle
      // is that minus the beam angle. With a ratio of 1.11 and 20 deg, the incidence is about
      // 22.31 deg, leaving 2.31 deg, or some 257 km on the ground.
      const double expected = (std::asin(ratio * std::sin(angle * kDeg)) - angle * kDeg) * kEarthMeanRadiusM;
      EXPECT_NEAR(AngleBetweenRad(s, point) * kEarthMeanRadiusM, expected, 10.0) << j;
      EXPECT_NEAR(Norm(point), kEarthMeanRadiusM, 1e-3);
    }
  }
}

TEST_F(DefaultScenario, GroundSpeedOfANadirCentredBeamIsTheSubSatelliteSpeed) {
  const DATE t0 = k->clock->start;
  // The beam is symmetric, so its centre lies at 0 deg and its ground track is that of the
  // sub-satellite point.
  auto swath = SwathWith(-30.0, 30.0, AttitudeLaw::Nadir, t0, t0 + 1.0);
  for (int j = 0; j < 30; ++j) {
    const DATE t = t0 + j * 200.0 / kSecondsPerDay;
    const double reference = GroundVelocityKmPerS(orbit->Path(), t);
    EXPECT_NEAR(swath->GroundSpeedKmPerS(t), reference, 1e-3 * reference) << j;
  }
}

TEST_F(DefaultScenario, YawSteeringFollowsTheEarthRelativeVelocity) {
  const Attitude steering(k->Context(), L"steering", AttitudeLaw::YawSteering);
  const Attitude nadir(k->Context(), L"nadir", AttitudeLaw::Nadir);
  const double i = orbit->elements.inclinationDeg * kDeg;
  // Mean motion in rad/s. The axis is stored in km and the gravitational constant is in metres,
  // hence the factor of 1000.
  const double n = std::sqrt(kEarthMuM3PerS2 / std::pow(orbit->elements.semiMajorAxisKm * 1000.0, 3));
  double peak = 0.0;
  for (int j = 0; j < 60; ++j) {
    const DATE t = k->clock->start + j * 100.0 / kSecondsPerDay;
    const OsculatingState s = orbit->Path().OsculatingCovered(t);
    const EulerAnglesDeg e = steering.AnglesAt(*orbit, t);
    const double u = s.argumentOfLatitudeRad;
    // This closed form treats the orbit as circular, hence the wider tolerance than for the check
    // on the state below. The yaw peaks at the nodes and vanishes a quarter turn away: with i = 98
    // deg and n = 0.00106 rad/s, u = 0 gives about -3.9 deg.
    EXPECT_NEAR(
        e.yaw,
        std::atan2(-kEarthRotationRadPerS * std::sin(i) * std::cos(u), n - kEarthRotationRadPerS * std::cos(i)) / kDeg,
        0.05);
    // The heading of the Earth-relative velocity in the orbital frame, from the state alone.
    const Vec3 r = s.tod.positionM, v = s.tod.velocityMPerS;
    // Subtracting the Earth's rotation crossed with the position leaves the velocity as seen from
    // the turning Earth.
    const Vec3 rel = v - Cross(Vec3{0, 0, kEarthRotationRadPerS}, r);
    // The orbital frame has z towards the Earth's centre, y against the orbit normal and x
    // completing it in the direction of flight. x is built from y and z, so their order matters.
    const Vec3 z = -1.0 * Unit(r), y = -1.0 * Unit(Cross(r, v)), x = Cross(y, z);
    EXPECT_NEAR(e.yaw, std::atan2(Dot(rel, y), Dot(rel, x)) / kDeg, 0.001);
    EXPECT_NEAR(e.roll, 0.0, 1e-9);
    EXPECT_NEAR(e.pitch, 0.0, 1e-9);
    const EulerAnglesDeg zero = nadir.AnglesAt(*orbit, t);
    EXPECT_NEAR(std::fabs(zero.yaw) + std::fabs(zero.roll) + std::fabs(zero.pitch), 0.0, 1e-9);
    peak = std::fmax(peak, std::fabs(e.yaw));
  }
  EXPECT_NEAR(peak, 4.0, 0.3);  // about 4 deg on a sun-synchronous orbit
}

TEST_F(DefaultScenario, ComputeLaysFootprintsByResolutionAndObeysTheOptions) {
  const DATE t0 = k->clock->start;
  // The swath ends exactly one nodal period after its start, which is what makes the footprint
  // count in the uncut cases equal to the resolution plus one.
  const double period = orbit->Path().NodalPeriodSecondsNear(t0);
  const DATE end = t0 + period / kSecondsPerDay;
  struct Case {
    const char* what;
    long resolution;
    bool daylight, ascending;
  };
  const Case cases[] = {{"plain", 800, false, false},
                        {"coarse", 100, false, false},
                        {"daylight only", 800, true, false},
                        {"ascending only", 800, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto swath = SwathWith(20.0, 45.0, AttitudeLaw::YawSteering, t0, end);
    // Resolution and options are read when the footprints are laid, so they must be set before
    // ComputeFootprints.
    swath->instrument->resolution = c.resolution;
    swath->daylightOnly = Make<ModeOption>(k->Context(), c.daylight);
    swath->ascendingOnly = Make<ModeOption>(k->Context(), c.ascending);
    swath->ComputeFootprints();
    const auto& f = swath->footprints;
    if (!c.daylight && !c.ascending) {
      // One revolution, both ends laid: resolution + 1 footprints, by index.
      EXPECT_EQ(static_cast<long>(f.size()), c.resolution + 1);
      // The resolution counts steps per revolution, not seconds: for a period of 5930 s, 800 gives
      // a step of about 7.4 s and 100 one of about 59 s.
      EXPECT_NEAR((f[1].time - f[0].time) * kSecondsPerDay, period / c.resolution, 1e-3);
      EXPECT_NEAR(f.back().time, end, 1e-9);
    } else {
      // Either option drops part of the revolution's 801 footprints; ascending alone leaves about
      // half. The loose bounds only show that something was cut and something kept.
      EXPECT_GT(f.size(), 100u);
      EXPECT_LT(f.size(), 700u);
    }
    for (const FootprintData& one : f) {
      ASSERT_EQ(one.ecefM.size(), static_cast<std::size_t>(kFootprintPoints));
      const StateVector s = orbit->Path().StateTodCovered(one.time);
      if (c.ascending) { EXPECT_GT(s.velocityMPerS.z, 0.0); }
      if (c.daylight) {
        double lat, lon;
        // The middle point of the footprint stands for its centre, and that point alone decides
        // daylight. An edge may still lie in the dark.
        SurfaceLatLonDeg(one.ecefM[kFootprintPoints / 2], kSurfaceWgs84, lat, lon);
        EXPECT_LT(SunZenithAngleDeg(k->Context()->Sun(), one.time, lat, lon), 90.0);
      }
    }
  }
}

TEST_F(DefaultScenario, ASwathKeepsTheModelItWasComputedOn) {
  const DATE t0 = k->clock->start;
  auto swath = SwathWith(20.0, 45.0, AttitudeLaw::Nadir, t0, t0 + 0.01);
  k->Context()->SetSurfaceModel(kSurfaceSphere);
  swath->ComputeFootprints();
  // The context goes back to WGS84 after the computation, so a footprint asked for now lies on the
  // sphere only if the swath remembers its own model.
  k->Context()->SetSurfaceModel(kSurfaceWgs84);
  auto f = swath->FootprintAt(t0 + 0.005);
  ASSERT_TRUE(f);
  EXPECT_NEAR(Norm(f->ecefM.front()), kEarthMeanRadiusM, 1e-3);
  EXPECT_EQ(swath->FootprintObjects().At(1)->Points().Count(), kFootprintPoints);
}

TEST_F(DefaultScenario, InstantsOutsideTheSwathAndRaysThatMissGiveNothing) {
  const DATE t0 = k->clock->start;
  auto swath = SwathWith(20.0, 45.0, AttitudeLaw::Nadir, t0, t0 + 0.01);
  // Both ends belong to the swath, while 1e-6 days before the start, under a tenth of a second, is
  // already outside.
  EXPECT_TRUE(swath->FootprintAt(t0));
  EXPECT_TRUE(swath->FootprintAt(t0 + 0.01));
  EXPECT_FALSE(swath->FootprintAt(t0 - 1e-6));
  EXPECT_FALSE(swath->FootprintAt(t0 + 0.0101));
  // From 700 km the limb lies near 64 deg off nadir.
  auto wide = SwathWith(20.0, 80.0, AttitudeLaw::Nadir, t0, t0 + 0.01);
  // One edge at 80 deg misses the Earth, and that is enough to leave the whole footprint empty.
  // The ground speed needs just the centre ray.
  EXPECT_FALSE(wide->FootprintAt(t0 + 0.005));
  EXPECT_EQ(wide->GroundSpeedKmPerS(t0 + 0.005) > 0.0, true);  // the centre at 50 deg still meets the Earth
  try {
    // The Doppler is a plain number with no empty value to return, so a ray that misses is
    // reported as a failure naming the angle.
    PointTargetDopplerHz(*orbit, *sat->attitude, t0, 80.0, 5.4);
    FAIL() << "a ray that misses must fail";
  } catch (const DispatchFailure& e) {
    EXPECT_EQ(e.code, DispatchError::InvalidArgument);
    EXPECT_NE(std::wstring(e.detail.GetString()).find(L"80.00 deg"), std::wstring::npos);
  }
}

TEST(SensorScenarioFile, BadBeamsAndResolutionsNameFileLineAndField) {
  struct Case {
    const char* sensor;
    const char* field;
    const char* message;
  };
  // The range is open, so -90 itself is refused, and a resolution must be at least 1. The two
  // edges of a beam may be equal, since only a maximum below the minimum is an error.
  const Case cases[] = {
      {R"({ "name": "S", "modes": [ { "name": "M", "beams": [ { "minAngleDeg": 30, "maxAngleDeg": 20 } ] } ] })",
       "satellites[0].sensors[0].modes[0].beams[0].maxAngleDeg", "must not be below minAngleDeg"},
      {R"({ "name": "S", "modes": [ { "name": "M", "beams": [ { "minAngleDeg": -90, "maxAngleDeg": 20 } ] } ] })",
       "satellites[0].sensors[0].modes[0].beams[0].minAngleDeg", "(-90, 90)"},
      {R"({ "name": "S", "instrument": { "resolution": 0 } })", "satellites[0].sensors[0].instrument.resolution",
       "[1, 1000000]"},
      {R"({ "name": "S", "fieldOfRegard": { "name": "F", "beams": [ { "minAngleDeg": 10, "maxAngleDeg": 95 } ] } })",
       "satellites[0].sensors[0].fieldOfRegard.beams[0].maxAngleDeg", "(-90, 90)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // The line breaks in this text matter: the sensor under test must begin on the fourth line,
    // which is where the error is expected below.
    std::string text = std::string(R"({ "timeSpan": { "start": "2024-03-01T00:00:00Z", "end": "2024-03-02T00:00:00Z" },
  "satellites": [ { "name": "A",
    "sensors": [
      )") + c.sensor + "\n] } ] }";
    try {
      LoadScenarioText(text, "mission.json");
      FAIL() << "accepted";
    } catch (const ScenarioError& e) {
      EXPECT_EQ(e.Field(), c.field) << e.what();
      EXPECT_EQ(e.Line(), 4) << e.what();
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(SensorScenarioFile, ModesCloneDetached) {
  auto k = LoadDefaultScenario();
  SensorMode* mode = k->satellites->Find(L"Aster-1")->sensors->At(1)->modes->At(1);
  // The option is switched on before cloning, so that switching it off in the clone would show in
  // the original if the two shared it.
  mode->daylightOnly->enabled = true;
  auto clone = mode->Clone();
  clone->daylightOnly->enabled = false;
  clone->geometry->beams->At(1)->minAngleDeg = 0.0;
  clone->swaths->items.clear();
  // The swath is added to the original after the clone's list was emptied. Counts of 1 and 0 then
  // show that neither list follows the other.
  mode->swaths->Add(Make<Swath>(k->Context(), L"Kept", 45352.0, 45352.1));
  EXPECT_TRUE(mode->daylightOnly->enabled);
  EXPECT_DOUBLE_EQ(mode->geometry->beams->At(1)->minAngleDeg, 20.0);
  EXPECT_EQ(mode->swaths->Count(), 1);
  EXPECT_EQ(clone->swaths->Count(), 0);
  EXPECT_EQ(clone->name, mode->name);
}

}  // namespace
