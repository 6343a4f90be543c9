/*
 * Checks the J2 orbit model against answers obtained another way: a step-by-step numerical
 * integration, hand-written geodetic conversions and closed relations between secular rates. Most
 * comparisons start the integration from the model's own state at the epoch, so a mismatch comes
 * from how the two move on, not from where they begin. Model instants are dates counted in days
 * while the integration counts seconds from the epoch, so AddSeconds and SecondsBetween bridge the
 * two. The orbit tests come first, then node searches, the generic crossing search and the
 * designed orbits.
 */
#include "J2Reference.h"

#include "model/bodies/Constants.h"
#include "model/events/Events.h"
#include "model/orbits/J2Orbit.h"
#include "model/orbits/OrbitQuantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace model;

namespace {
// Radians per degree: multiply to enter radians, divide to read degrees.
constexpr double kDeg = kPi / 180.0;
constexpr double kEpoch = 45400.0;  // 2024-04-18 00:00 UTC
constexpr double kStepSeconds = 1.0;

// Tolerances of the model against the reference integration of the same zonal field.
constexpr double kOsculatingPositionAfterOneDayM = 1.0;
constexpr double kNodeInstantSeconds = 0.01;
constexpr double kHeightM = 1.0;

// The height sets the semi-major axis, not the perigee: Elements(800, 0.0005, ...) has its perigee
// about 3.6 km below 800 km.
KeplerElements Elements(double heightKm, double e, double iDeg, double raanDeg, double argPerigeeDeg,
                        double meanAnomalyDeg) {
  return {kEarthEquatorialRadiusM + heightKm * 1000.0,
          e,
          iDeg * kDeg,
          raanDeg * kDeg,
          argPerigeeDeg * kDeg,
          meanAnomalyDeg * kDeg};
}

// Perigee at 90 deg plus mean anomaly 10 deg puts the satellite about 100 deg past the ascending
// node at the epoch, so the first ascending node comes roughly 0.72 of a revolution later. The
// inclination is dereferenced unchecked, which needs a height where a sun-synchronous solution
// exists.
J2Orbit SunSynchronous700() {
  const double a = kEarthEquatorialRadiusM + 700e3;
  return J2Orbit(kEpoch, {a, 0.001, *SunSynchronousInclinationRad(a, 0.001), 30 * kDeg, 90 * kDeg, 10 * kDeg});
}

reference::State StartOf(const J2Orbit& orbit) {
  const StateVector s = orbit.StateTodAt(kEpoch);
  return {s.positionM, s.velocityMPerS};
}

// Ascending z = 0 crossings of the numerical integration (seconds from the epoch, linear
// interpolation within the 1 s step).
std::vector<double> ReferenceAscendingNodes(const J2Orbit& orbit, double durationSeconds) {
  std::vector<double> nodes;
  reference::State previous = StartOf(orbit);
  double tPrevious = 0.0;
  // Integrate takes its state by value, so updating previous in the callback does not disturb the
  // integration. The first visit comes after one step, which is why previous and tPrevious start
  // at the epoch.
  reference::Integrate(previous, durationSeconds, kStepSeconds, [&](double t, const reference::State& s) {
    // Strict on one side and inclusive on the other, so a sample exactly at z = 0 counts once.
    // With z going from -3000 m to 4500 m the node lies 0.4 s into the step. An orbit that stays
    // at z = 0 yields no nodes.
    if (previous.r.z < 0.0 && s.r.z >= 0.0)
      nodes.push_back(tPrevious + kStepSeconds * (-previous.r.z) / (s.r.z - previous.r.z));
    previous = s;
    tPrevious = t;
  });
  return nodes;
}
}  // namespace

TEST(J2Orbit, OsculatingStateFollowsTheNumericalIntegration) {
  struct Row {
    const char* regime;
    KeplerElements mean;
    double toleranceM;
  };
  const J2Orbit sso = SunSynchronous700();
  const Row rows[] = {
      {"sun-synchronous 700 km", sso.MeanElementsAtEpoch(), kOsculatingPositionAfterOneDayM},
      {"polar 800 km", Elements(800, 0.0005, 90.0, 100, 45, 200), kOsculatingPositionAfterOneDayM},
      {"equatorial 500 km", Elements(500, 0.001, 0.0, 0, 30, 60), kOsculatingPositionAfterOneDayM},
      {"circular 400 km, i = 51.6", Elements(400, 0.0, 51.6, 250, 0, 0), kOsculatingPositionAfterOneDayM},
      // e = 0.7: the perigee passes through 500 km at 10 km/s, where the 1 s reference steps are coarsest.
      {"eccentric e = 0.7", {(kEarthEquatorialRadiusM + 500e3) / 0.3, 0.7, 63.4 * kDeg, 0.0, 270 * kDeg, 0.0}, 10.0},
  };
  for (const Row& r : rows) {
    const J2Orbit orbit(kEpoch, r.mean);
    const reference::State end = reference::Integrate(StartOf(orbit), 86400.0, kStepSeconds);
    // One day is 1.0 in dates and 86400 s in the integration; both must name the same instant,
    // since at orbital speed 1 ms is already several metres.
    const Vec3 model = orbit.StateTodAt(kEpoch + 1.0).positionM;
    EXPECT_LT(Norm(model - end.r), r.toleranceM) << r.regime;
  }
}

TEST(J2Orbit, MeanAndOsculatingElementsDifferByTheShortPeriodTerms) {
  const J2Orbit orbit = SunSynchronous700();
  const KeplerElements mean = orbit.MeanElementsAt(kEpoch + 0.3);
  const KeplerElements osc = orbit.OsculatingAt(kEpoch + 0.3).elements;
  const double da = std::fabs(osc.semiMajorAxisM - mean.semiMajorAxisM);
  // J2 short-period semi-major axis ripple in LEO is of the order of 10 km, never zero.
  EXPECT_GT(da, 100.0);
  EXPECT_LT(da, 20e3);
  // The osculating elements rebuild the model's own state (two-body conversion round trip).
  const StateVector s = orbit.StateTodAt(kEpoch + 0.3);
  EXPECT_LT(Norm(KeplerToState(osc).positionM - s.positionM), 1e-3);
  EXPECT_NEAR(StateToKepler(s).eccentricity, osc.eccentricity, 1e-9);
}

TEST(J2Orbit, HeightAndSubSatellitePointOfTheSameState) {
  const J2Orbit orbit = SunSynchronous700();
  reference::State s = StartOf(orbit);
  double t = 0.0;
  for (int k = 0; k < 24; ++k) {
    // Each pass continues from the previous hour's state, so s and t must advance together.
    s = reference::Integrate(s, 3600.0, kStepSeconds);
    t += 3600.0;
    const AutomationDate date = AddSeconds(kEpoch, t);
    // Independent geodetic height: Bowring's iteration written here.
    const double a = kEarthEquatorialRadiusM, f = kEarthFlattening, e2 = f * (2 - f);
    const double p = std::hypot(s.r.x, s.r.y);
    // This first guess is exact for a point on the ellipsoid; the loop then corrects it for
    // height.
    double lat = std::atan2(s.r.z, p * (1 - e2));
    double h = 0.0;
    for (int i = 0; i < 10; ++i) {
      const double n = a / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
      // Dividing by cos(lat) loses accuracy near the poles; this orbit's inclination keeps the
      // latitude away from them.
      h = p / std::cos(lat) - n;
      lat = std::atan2(s.r.z, p * (1 - e2 * n / (n + h)));
    }
    // Here h comes from the integrated state, so the tolerance also covers propagation error; the
    // sub-satellite check below uses the model's state and tests the conversion alone.
    EXPECT_NEAR(HeightM(orbit, date), h, kHeightM) << t;
    // Sub-satellite point of the model's own state, by an independent conversion: rotation by
    // the model's sidereal time (checked in its own test) and Bowring's iteration.
    const Vec3 r = orbit.StateTodAt(date).positionM;
    const double theta = GreenwichApparentSiderealTimeRad(date);
    const double q = std::hypot(r.x, r.y);
    double latM = std::atan2(r.z, q * (1 - e2));
    for (int i = 0; i < 10; ++i) {
      const double n = a / std::sqrt(1 - e2 * std::sin(latM) * std::sin(latM));
      latM = std::atan2(r.z, q * (1 - e2 * n / (n + q / std::cos(latM) - n)));
    }
    const Geodetic g = SubSatellitePoint(orbit, date);
    EXPECT_NEAR(g.latitudeDeg, latM / kDeg, 0.01) << t;
    const double lonDeg = (std::atan2(r.y, r.x) - theta) / kDeg;
    // The remainder compares longitudes across the date line: a difference of 359.995 deg becomes
    // -0.005.
    EXPECT_NEAR(std::remainder(g.longitudeDeg - lonDeg, 360.0), 0.0, 0.01) << t;
  }
}

TEST(Nodes, AscendingNodesWithinTenMillisecondsOfTheIntegration) {
  const J2Orbit orbits[] = {
      SunSynchronous700(), J2Orbit(kEpoch, Elements(800, 0.0005, 90.0, 100, 45, 200)),
      J2Orbit(kEpoch, {(kEarthEquatorialRadiusM + 500e3) / 0.3, 0.7, 63.4 * kDeg, 0.0, 270 * kDeg, 0.0})};
  for (const J2Orbit& orbit : orbits) {
    const std::vector<double> nodes = ReferenceAscendingNodes(orbit, 86400.0);
    // The eccentric orbit makes only about 2.5 revolutions a day, hence the low minimum.
    ASSERT_GE(nodes.size(), 2u);
    AutomationDate t = kEpoch;
    for (double expected : nodes) {
      // Each search starts at the node just found, so one skipped or repeated node would shift
      // every later comparison by a revolution.
      t = NextAscendingNode(orbit, t);
      ASSERT_NE(t, kNoInstant);
      EXPECT_NEAR(SecondsBetween(kEpoch, t), expected, kNodeInstantSeconds);
    }
  }
}

TEST(Nodes, NextIsStrictlyLaterAndPreviousIsAtOrBefore) {
  const J2Orbit orbit = SunSynchronous700();
  const AutomationDate node = NextAscendingNode(orbit, kEpoch);
  const double period = orbit.NodalPeriodNominalSeconds();
  EXPECT_NEAR(SecondsBetween(node, NextAscendingNode(orbit, node)), period, 30.0);
  // Asked exactly at a node, the backward search must return that node and not the one a
  // revolution earlier.
  EXPECT_NEAR(SecondsBetween(node, PreviousAscendingNode(orbit, node)), 0.0, 0.01);
  EXPECT_NEAR(SecondsBetween(node, PreviousAscendingNode(orbit, AddSeconds(node, 60.0))), 0.0, 0.01);
  const AutomationDate descending = NextDescendingNode(orbit, node);
  EXPECT_NEAR(ArgumentOfLatitudeDeg(orbit, descending), 180.0, 1e-3);
  EXPECT_NEAR(SecondsBetween(DescendingNodeAtOrBefore(orbit, AddSeconds(descending, 10.0)), descending), 0.0, 0.01);
}

// With zero inclination z has no sign change to find, so the spacing is checked against the
// nominal nodal period instead of the integration.
TEST(Nodes, EquatorialOrbitsStillHaveNodes) {
  const J2Orbit orbit(kEpoch, Elements(600, 0.0, 0.0, 0, 0, 100));
  const AutomationDate first = NextAscendingNode(orbit, kEpoch);
  ASSERT_NE(first, kNoInstant);
  const AutomationDate second = NextAscendingNode(orbit, first);
  ASSERT_NE(second, kNoInstant);
  EXPECT_NEAR(SecondsBetween(first, second), orbit.NodalPeriodNominalSeconds(), 30.0);
}

TEST(Nodes, OrbitNumberStepsAtTheAscendingNode) {
  const J2Orbit orbit = SunSynchronous700();
  const AutomationDate node = NextAscendingNode(orbit, AddSeconds(kEpoch, 86400.0 * 3));
  // The last argument is the number that the count has at the epoch.
  const int before = OrbitNumber(orbit, AddSeconds(node, -1.0), 1);
  EXPECT_EQ(OrbitNumber(orbit, AddSeconds(node, 1.0), 1), before + 1);
  // About 14.6 revolutions a day at 700 km; before the epoch the count goes down.
  EXPECT_NEAR(before, 1 + 3 * 86400.0 / orbit.NodalPeriodNominalSeconds(), 1.0);
  EXPECT_LT(OrbitNumber(orbit, kEpoch - 1.0, 1), 1);
}

TEST(Search, BadStepsAndEmptySpansEnd) {
  // Has about 32 zeros between 1.0 and 2.0, so a missing result below comes from the step or the
  // span, not from a lack of crossings.
  auto g = [](AutomationDate d) { return std::sin(d * 100.0); };
  EXPECT_EQ(FindCrossing(g, 1.0, 2.0, 0.0, CrossingDirection::Either), kNoInstant);
  EXPECT_EQ(FindCrossing(g, 1.0, 2.0, -5.0, CrossingDirection::Either), kNoInstant);
  EXPECT_EQ(FindCrossing(g, 1.0, 1.0, 10.0, CrossingDirection::Either), kNoInstant);
  EXPECT_EQ(FindCrossing(g, 1.0, 1e7, 1e-3, CrossingDirection::Either), kNoInstant);  // too many steps
  EXPECT_EQ(FindCrossing([](AutomationDate) { return 1.0; }, 1.0, 2.0, 60.0, CrossingDirection::Either), kNoInstant);
}

TEST(DesignedOrbits, SunSynchronousNodeDriftMatchesTheSun) {
  const J2Orbit orbit = SunSynchronous700();
  // RAAN of the integrated state at its ascending nodes, ten days apart.
  const std::vector<double> nodes = ReferenceAscendingNodes(orbit, 86400.0 * 10.2);
  ASSERT_GE(nodes.size(), 140u);
  std::vector<double> raan;
  reference::State s = StartOf(orbit);
  double t = 0.0;
  for (double node : {nodes.front(), nodes.back()}) {
    // Integrate runs a whole number of steps, so the step is shrunk to end exactly on the node:
    // 4261.3 s becomes 4262 steps of about 0.99984 s.
    s = reference::Integrate(s, node - t, (node - t) / std::ceil(node - t));
    t = node;
    const Vec3 h = Cross(s.r, s.v);
    // The angular momentum is proportional to (sin i sin RAAN, -sin i cos RAAN, cos i), so this
    // recovers RAAN whenever sin i is positive.
    raan.push_back(std::atan2(h.x, -h.y));
  }
  // The node moves nearly 10 deg over the span, so the remainder picks the right difference even
  // if atan2 wraps between the samples.
  const double driftDegPerDay =
      std::remainder(raan[1] - raan[0], kTwoPi) / kDeg / ((nodes.back() - nodes.front()) / 86400.0);
  EXPECT_NEAR(driftDegPerDay, 0.9856, 0.01 * 0.9856);
}

TEST(DesignedOrbits, ExactRepeatClosesTheGroundTrack) {
  struct Row {
    const char* regime;
    int days, orbits;
    bool sunSynchronous;
    double iDeg;
  };
  const Row rows[] = {{"sun-synchronous 29/421", 29, 421, true, 0},
                      {"sun-synchronous 1/15", 1, 15, true, 0},
                      {"inclined 3/43", 3, 43, false, 66.0}};
  for (const Row& r : rows) {
    const auto a = r.sunSynchronous ? SunSynchronousRepeatSemiMajorAxisM(r.days, r.orbits, 0.0)
                                    : ExactRepeatSemiMajorAxisM(r.days, r.orbits, r.iDeg * kDeg, 0.0);
    ASSERT_TRUE(a.has_value()) << r.regime;
    const double i = r.sunSynchronous ? *SunSynchronousInclinationRad(*a, 0.0) : r.iDeg * kDeg;
    // Independent relation: orbits x nodal period = days x nodal day.
    const J2SecularRates rates = J2SecularRatesOf(*a, 0.0, i);
    // Time for the argument of latitude to gain a full turn; the nodal day is the Earth's full
    // turn relative to the drifting node. For 1/15 sun-synchronous these are about 5760 s and
    // 86400 s.
    const double nodalPeriod = kTwoPi / (rates.meanAnomalyRadPerS + rates.argPerigeeRadPerS);
    const double nodalDay = kTwoPi / (kEarthRotationRadPerS - rates.raanRadPerS);
    EXPECT_NEAR(r.orbits * nodalPeriod / (r.days * nodalDay), 1.0, 1e-9) << r.regime;
    if (r.sunSynchronous) {
      EXPECT_NEAR(rates.raanRadPerS / kDeg * 86400.0, 360.0 / kTropicalYearDays, 1e-9) << r.regime;
    }
  }
  EXPECT_FALSE(ExactRepeatSemiMajorAxisM(0, 15, 1.0, 0.0).has_value());
  // At 20000 km J2 turns a circular orbit's node by at most about 0.07 deg a day, far short of the
  // 0.9856 needed, so no inclination works.
  EXPECT_FALSE(SunSynchronousInclinationRad(kEarthEquatorialRadiusM + 20000e3, 0.0).has_value());
}
