#include "EarthSunReference.h"
#include "J2Reference.h"

#include "model/bodies/Constants.h"
#include "model/events/Events.h"
#include "model/orbits/J2Orbit.h"
#include "model/orbits/OrbitQuantities.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace model;
using reference::kDeg;

namespace {
constexpr double kEpoch = 45400.0;  // 2024-04-18 00:00 UTC

// Tolerances against the independent references, with what limits them.
constexpr double kSunAngleToleranceDeg = 0.02;             // low-precision Sun 0.01 deg, GMST vs GAST 0.005 deg
constexpr double kLocalTimeToleranceDays = 5.0 / 86400.0;  // 5 s of time: node instant and sidereal time
constexpr double kGroundSpeedToleranceKmPerS = 5e-4;       // finite difference over 2 s, geodesic vs track
constexpr double kCrossingToleranceSeconds = 1.0;          // 1 s scan, low-precision Sun

KeplerElements Elements(double heightKm, double e, double iDeg, double raanDeg, double argPerigeeDeg,
                        double meanAnomalyDeg) {
  return {kEarthEquatorialRadiusM + heightKm * 1000.0,
          e,
          iDeg * kDeg,
          raanDeg * kDeg,
          argPerigeeDeg * kDeg,
          meanAnomalyDeg * kDeg};
}

J2Orbit SunSynchronous700(double raanDeg = 30.0) {
  const double a = kEarthEquatorialRadiusM + 700e3;
  return J2Orbit(kEpoch, {a, 0.001, *SunSynchronousInclinationRad(a, 0.001), raanDeg * kDeg, 90 * kDeg, 10 * kDeg});
}

reference::State StartOf(const J2Orbit& orbit) {
  const StateVector s = orbit.StateTodAt(kEpoch);
  return {s.positionM, s.velocityMPerS};
}

struct Regime {
  const char* name;
  J2Orbit orbit;
};

std::vector<Regime> Regimes() {
  return {{"sun-synchronous 700 km", SunSynchronous700()},
          {"polar 800 km", J2Orbit(kEpoch, Elements(800, 0.0005, 90.0, 100, 45, 200))},
          {"equatorial 500 km", J2Orbit(kEpoch, Elements(500, 0.001, 0.0, 0, 30, 60))},
          {"eccentric e = 0.7",
           J2Orbit(kEpoch, {(kEarthEquatorialRadiusM + 500e3) / 0.3, 0.7, 63.4 * kDeg, 30 * kDeg, 270 * kDeg, 0.0})}};
}

// Elevation of the Sun's centre above the ellipsoid's limb seen from the satellite (rad), by the
// tangent ray: in the plane of nadir and Sun, the ray at angle theta from nadir touches the
// ellipsoid where the minimum of x^2/a^2 + y^2/a^2 + z^2/b^2 along it reaches 1.
double SunLimbAngleReferenceRad(Vec3 satellite, Vec3 sun) {
  const double a = kEarthEquatorialRadiusM, b = kEarthPolarRadiusM;
  const Vec3 nadir = Unit(-satellite);
  const Vec3 toSun = Unit(sun - satellite);
  const Vec3 across = Unit(toSun - Dot(toSun, nadir) * nadir);
  auto hits = [&](double theta) {
    const Vec3 d = std::cos(theta) * nadir + std::sin(theta) * across;
    auto q = [&](Vec3 u, Vec3 v) { return (u.x * v.x + u.y * v.y) / (a * a) + u.z * v.z / (b * b); };
    const double t = -q(satellite, d) / q(d, d);
    return t > 0.0 && q(satellite, satellite) + 2.0 * t * q(satellite, d) + t * t * q(d, d) < 1.0;
  };
  double lo = 0.0, hi = kPi / 2.0;
  for (int k = 0; k < 60; ++k) (hits(0.5 * (lo + hi)) ? lo : hi) = 0.5 * (lo + hi);
  return AngleBetweenRad(nadir, toSun) - lo;
}
}  // namespace

TEST(SunAngles, BetaAndSunLimbFollowTheIntegratedState) {
  const SunEphemeris sun;
  for (const Regime& r : Regimes()) {
    reference::State s = StartOf(r.orbit);
    for (int hour = 0; hour < 24; ++hour) {
      // Ten-minute offsets spread the samples over the orbit, not one phase per hour.
      const double t = hour * 3600.0 + (hour % 6) * 600.0;
      if (t > 0.0) s = reference::Integrate(StartOf(r.orbit), t, 1.0);
      const AutomationDate date = AddSeconds(kEpoch, t);
      const Vec3 sunM = reference::LowPrecisionSunM(date);
      const double betaDeg = std::asin(Dot(Unit(Cross(s.r, s.v)), Unit(sunM))) / kDeg;
      EXPECT_NEAR(BetaAngleDeg(r.orbit, sun, date), betaDeg, kSunAngleToleranceDeg) << r.name << " t " << t;
      // The limb angle of the model's own position: the along-track drift of the equatorial row
      // (checked in the orbit tests) would otherwise show as a phase error.
      EXPECT_NEAR(SunLimbAngleDeg(r.orbit, sun, date),
                  SunLimbAngleReferenceRad(r.orbit.StateTodAt(date).positionM, sunM) / kDeg, kSunAngleToleranceDeg)
          << r.name << " t " << t;
    }
  }
}

TEST(SunAngles, SunLimbSignAndBeta) {
  const SunEphemeris sun;
  const J2Orbit orbit = SunSynchronous700();
  // In the umbra the Sun is behind the Earth: below the limb by more than its own radius.
  const AutomationDate entry = NextEclipseEntry(orbit, sun, kEpoch, kEpoch + 1.0, ShadowKind::Umbra);
  ASSERT_NE(entry, kNoInstant);
  EXPECT_LT(SunLimbAngleDeg(orbit, sun, AddSeconds(entry, 300.0)), -0.26);
  // At the umbra's edge the Sun's centre sits one solar radius (0.27 deg) below the limb.
  EXPECT_NEAR(SunLimbAngleDeg(orbit, sun, entry), -0.267, 0.01);
  // The beta angle is positive on the side of the angular momentum: a retrograde twin (the
  // same plane flown the other way) sees the opposite sign.
  KeplerElements twin = orbit.MeanElementsAtEpoch();
  twin.inclinationRad = kPi - twin.inclinationRad;
  twin.raanRad += kPi;
  const J2Orbit reversed(kEpoch, twin);
  EXPECT_NEAR(BetaAngleDeg(reversed, sun, kEpoch), -BetaAngleDeg(orbit, sun, kEpoch), 0.05);
}

TEST(LocalSolarTime, AtTheAscendingNodeItIsTheNodesLocalTime) {
  // RAAN 30 deg on 2024-04-18, with the mean Sun near 26 deg: nodes near 12:15 mean time.
  for (double raanDeg : {30.0, 120.0, 300.0}) {
    const J2Orbit orbit = SunSynchronous700(raanDeg);
    reference::State previous = StartOf(orbit);
    double tPrevious = 0.0;
    int nodes = 0;
    reference::Integrate(previous, 86400.0, 1.0, [&](double t, const reference::State& s) {
      if (previous.r.z < 0.0 && s.r.z >= 0.0) {
        const double w = -previous.r.z / (s.r.z - previous.r.z);
        const double tNode = tPrevious + w;
        const Vec3 h = Cross(s.r, s.v);
        const double raan = std::atan2(h.x, -h.y);
        const AutomationDate date = AddSeconds(kEpoch, tNode);
        const double expected = 0.5 + (raan - reference::MeanSunRightAscensionRad(date)) / kTwoPi;
        const double got = LocalSolarTimeDayFraction(orbit, date);
        EXPECT_NEAR(std::remainder(got - expected, 1.0), 0.0, kLocalTimeToleranceDays) << raanDeg << " " << tNode;
        EXPECT_GE(got, 0.0);
        EXPECT_LT(got, 1.0);
        ++nodes;
      }
      previous = s;
      tPrevious = t;
    });
    EXPECT_EQ(nodes, 14) << raanDeg;
  }
}

TEST(GroundVelocity, MatchesTheGeodesicSpeedOfTheNadirPoint) {
  const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
  for (const Regime& r : Regimes()) {
    for (double t = 0.0; t < 86400.0; t += 2017.0) {
      const AutomationDate date = AddSeconds(kEpoch, t);
      auto nadir = [&](double dt) {
        const AutomationDate d = AddSeconds(kEpoch, t + dt);
        return reference::Geodetic(reference::ToEarthFixed(r.orbit.StateTodAt(d).positionM, d));
      };
      const reference::LatLonHeight before = nadir(-1.0), after = nadir(1.0);
      double distanceM = 0.0;
      wgs84.Inverse(before.latRad / kDeg, before.lonRad / kDeg, after.latRad / kDeg, after.lonRad / kDeg, distanceM);
      EXPECT_NEAR(GroundVelocityKmPerS(r.orbit, date), distanceM / 2.0 / 1000.0, kGroundSpeedToleranceKmPerS)
          << r.name << " t " << t;
    }
  }
}

namespace {
struct Crossing {
  double tSeconds;
  bool entry;  // the angle falls below the limit
};

// Crossings of the limit by the reference sub-satellite SZA of the integrated state, scanned at 1 s.
std::vector<Crossing> ReferenceSzaCrossings(const J2Orbit& orbit, double limitDeg, double durationSeconds) {
  std::vector<Crossing> out;
  double previous = reference::SubSatelliteSzaRad(StartOf(orbit).r, kEpoch) / kDeg - limitDeg;
  reference::Integrate(StartOf(orbit), durationSeconds, 1.0, [&](double t, const reference::State& s) {
    const double now = reference::SubSatelliteSzaRad(s.r, AddSeconds(kEpoch, t)) / kDeg - limitDeg;
    if ((previous < 0.0) != (now < 0.0)) out.push_back({t - 1.0 + previous / (previous - now), now < 0.0});
    previous = now;
  });
  return out;
}
}  // namespace

TEST(SunZenithCrossings, EntriesExitsAndTheSecondCrossingFollowTheScan) {
  const SunEphemeris sun;
  const J2Orbit orbits[] = {SunSynchronous700(), J2Orbit(kEpoch, Elements(500, 0.001, 0.0, 0, 30, 60))};
  for (const J2Orbit& orbit : orbits) {
    for (double limitDeg : {60.0, 85.0, 100.0}) {
      const std::vector<Crossing> crossings = ReferenceSzaCrossings(orbit, limitDeg, 6 * 3600.0);
      ASSERT_GE(crossings.size(), 6u) << limitDeg;
      const double twoPeriods = 2.0 * orbit.NominalPeriodSeconds();
      for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
        // Search from halfway between the previous crossing and this one.
        const double from = k == 0 ? 0.0 : 0.5 * (crossings[k - 1].tSeconds + crossings[k].tSeconds);
        const AutomationDate t0 = AddSeconds(kEpoch, from), t1 = AddSeconds(t0, twoPeriods);
        const int kind = crossings[k].entry ? 0 : 1;
        EXPECT_NEAR(SecondsBetween(kEpoch, SzaCrossing(orbit, sun, t0, t1, kind, limitDeg)), crossings[k].tSeconds,
                    kCrossingToleranceSeconds)
            << limitDeg << " " << k;
        // The other kind is the next crossing: crossings alternate.
        EXPECT_NEAR(SecondsBetween(kEpoch, SzaCrossing(orbit, sun, t0, t1, 1 - kind, limitDeg)),
                    crossings[k + 1].tSeconds, kCrossingToleranceSeconds)
            << limitDeg << " " << k;
        EXPECT_NEAR(SecondsBetween(kEpoch, SecondSzaCrossing(orbit, sun, t0, t1, limitDeg)), crossings[k + 1].tSeconds,
                    kCrossingToleranceSeconds)
            << limitDeg << " " << k;
      }
    }
  }
}

TEST(SunZenithCrossings, NoneWhenTheLimitIsNeverCrossed) {
  const SunEphemeris sun;
  const J2Orbit orbit = SunSynchronous700();
  const AutomationDate t1 = AddSeconds(kEpoch, 2.0 * orbit.NominalPeriodSeconds());
  for (int kind : {0, 1}) {
    EXPECT_EQ(SzaCrossing(orbit, sun, kEpoch, t1, kind, 180.0), kNoInstant);  // always below
    EXPECT_EQ(SzaCrossing(orbit, sun, kEpoch, t1, kind, -1.0), kNoInstant);   // always above
    EXPECT_EQ(SzaCrossing(orbit, sun, kEpoch, kEpoch, kind, 80.0), kNoInstant);
  }
  // One crossing only in a short span: no second one.
  const AutomationDate first = SzaCrossing(orbit, sun, kEpoch, t1, 0, 80.0);
  ASSERT_NE(first, kNoInstant);
  EXPECT_EQ(SecondSzaCrossing(orbit, sun, AddSeconds(first, -60.0), AddSeconds(first, 60.0), 80.0), kNoInstant);
  EXPECT_EQ(SecondSzaCrossing(orbit, sun, kEpoch, t1, 180.0), kNoInstant);
}

namespace {
// Cox-Munk isotropic slope density relative to a flat facet's, for the facet that mirrors the Sun
// into the satellite, from the reference geometry.
double GlintReference(Vec3 satelliteEcef, Vec3 sunEcef, double latRad, double lonRad) {
  const Vec3 p = reference::SurfacePoint(latRad, lonRad), n = reference::Normal(latRad, lonRad);
  const Vec3 toSun = Unit(sunEcef - p), toSat = Unit(satelliteEcef - p);
  if (Dot(toSun, n) <= 0.0 || Dot(toSat, n) <= 0.0) return 0.0;
  const double tilt = AngleBetweenRad(toSun + toSat, n);
  const double variance = 0.003 + 0.00512 * 7.0;
  return std::exp(-std::tan(tilt) * std::tan(tilt) / variance);
}
}  // namespace

TEST(SunGlint, CoxMunkValueZeroBelowTheHorizonAndPeakAtTheSpecularPoint) {
  const SunEphemeris sun;
  const J2Orbit orbit = SunSynchronous700();
  // On the day side (sub-satellite SZA below 40 deg) so that the specular point lies near nadir.
  const AutomationDate date = SzaCrossing(orbit, sun, kEpoch, kEpoch + 0.2, 0, 40.0);
  ASSERT_NE(date, kNoInstant);
  const Vec3 satEcef = reference::ToEarthFixed(orbit.StateTodAt(date).positionM, date);
  const Vec3 sunEcef = reference::ToEarthFixed(reference::LowPrecisionSunM(date), date);
  const reference::LatLonHeight nadir = reference::Geodetic(satEcef);

  // The specular point by a grid search of the reference tilt around nadir (0.01 deg grid).
  double best = 0.0, bestLat = 0.0, bestLon = 0.0;
  for (double dLat = -25.0; dLat <= 25.0; dLat += 0.01) {
    for (double dLon = -25.0; dLon <= 25.0; dLon += 0.25) {
      const double lat = nadir.latRad + dLat * kDeg, lon = nadir.lonRad + dLon * kDeg;
      const double g = GlintReference(satEcef, sunEcef, lat, lon);
      if (g > best) {
        best = g;
        bestLat = lat;
        bestLon = lon;
      }
    }
  }
  ASSERT_GT(best, 0.99);
  for (double dLon = -0.25; dLon <= 0.25; dLon += 0.005) {
    const double lon = bestLon + dLon * kDeg;
    const double g = GlintReference(satEcef, sunEcef, bestLat, lon);
    if (g > best) {
      best = g;
      bestLon = lon;
    }
  }
  EXPECT_GT(SunGlint(orbit, sun, date, bestLat / kDeg, bestLon / kDeg), 0.9999);

  // Against the reference, and falling away from the peak on every side, equally for equal tilts.
  for (double stepDeg : {0.5, 2.0, 5.0, 10.0}) {
    double previousRing = 1.0;
    for (auto [dLat, dLon] : {std::pair{1.0, 0.0}, {-1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}}) {
      const double lat = bestLat + dLat * stepDeg * kDeg, lon = bestLon + dLon * stepDeg * kDeg;
      const double got = SunGlint(orbit, sun, date, lat / kDeg, lon / kDeg);
      EXPECT_NEAR(got, GlintReference(satEcef, sunEcef, lat, lon), 2e-3) << stepDeg;
      EXPECT_LT(got, 1.0);
      previousRing = std::min(previousRing, got);
    }
    EXPECT_LT(previousRing, 1.0);
  }
  // The density depends on the tilt alone: two points at the same tilt on either side of the
  // plane of the Sun and the satellite through the specular point have the same value.
  const Vec3 specular = reference::SurfacePoint(bestLat, bestLon);
  const Vec3 planeNormal = Unit(Cross(sunEcef - specular, satEcef - specular));
  for (double offsetKm : {50.0, 300.0}) {
    double values[2];
    for (int side = 0; side < 2; ++side) {
      const reference::LatLonHeight g =
          reference::Geodetic(specular + (side == 0 ? offsetKm : -offsetKm) * 1000.0 * planeNormal);
      values[side] = SunGlint(orbit, sun, date, g.latRad / kDeg, g.lonRad / kDeg);
    }
    EXPECT_NEAR(values[0], values[1], 0.01 * values[0]) << offsetKm;
    EXPECT_LT(values[0], 0.999) << offsetKm;
  }

  // The night side: the Sun below the point's horizon; a point the satellite cannot see.
  EXPECT_EQ(SunGlint(orbit, sun, date, -bestLat / kDeg, bestLon / kDeg + 180.0), 0.0);
  const Vec3 antiSun = -1.0 * sunEcef;
  const reference::LatLonHeight midnight = reference::Geodetic(Unit(antiSun) * kEarthEquatorialRadiusM);
  EXPECT_EQ(SunGlint(orbit, sun, date, midnight.latRad / kDeg, midnight.lonRad / kDeg), 0.0);
  const reference::LatLonHeight far = reference::Geodetic(Unit(Cross(satEcef, planeNormal)) * kEarthEquatorialRadiusM);
  EXPECT_EQ(GlintReference(satEcef, sunEcef, far.latRad, far.lonRad), 0.0);
  EXPECT_EQ(SunGlint(orbit, sun, date, far.latRad / kDeg, far.lonRad / kDeg), 0.0);
}
