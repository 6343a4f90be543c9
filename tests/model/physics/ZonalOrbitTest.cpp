// The integrated zonal orbit against the independent reference of J2Reference.h (fourth-order
// Runge-Kutta, zonal terms J3-J6 from the potential), and the physics it must show over a month.
#include "J2Reference.h"

#include "halvex/Units.h"
#include "model/bodies/Constants.h"
#include "model/bodies/Shadow.h"
#include "model/bodies/Sun.h"
#include "model/events/Events.h"
#include "model/orbits/J2Orbit.h"
#include "model/orbits/OrbitQuantities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

using namespace model;

namespace {
constexpr double kEpoch = 45400.0;  // 2024-04-18 00:00 UTC
constexpr double kMonthSeconds = 30.0 * ::kSecondsPerDay;

KeplerElements Elements(double heightKm, double e, double iDeg, double raanDeg, double argPerigeeDeg,
                        double meanAnomalyDeg) {
  return {kEarthEquatorialRadiusM + heightKm * 1000.0,
          e,
          ToRadians(iDeg),
          ToRadians(raanDeg),
          ToRadians(argPerigeeDeg),
          ToRadians(meanAnomalyDeg)};
}

// The default scenario's Aster-1: sun-synchronous 29 days / 421 orbits, frozen (perigee at 90 deg).
J2Orbit Aster1() {
  const double e = 0.00115;
  const double a = *SunSynchronousRepeatSemiMajorAxisM(29, 421, e);
  return J2Orbit(kEpoch, {a, e, *SunSynchronousInclinationRad(a, e), ToRadians(120.0), ToRadians(90.0), 0.0});
}

reference::State StartOf(const J2Orbit& orbit) {
  const StateVector s = orbit.StateTodAt(kEpoch);
  return {s.positionM, s.velocityMPerS};
}

// The reference trajectory at every step, with cubic Hermite interpolation between steps.
struct ReferencePath {
  double h = 5.0;
  std::vector<reference::State> states;
  ReferencePath(const J2Orbit& orbit, double durationSeconds, double step) : h(step) {
    states.push_back(StartOf(orbit));
    reference::Integrate(states.front(), durationSeconds, h,
                         [&](double, const reference::State& s) { states.push_back(s); });
  }
  Vec3 PositionAt(double t) const {
    const std::size_t k = std::min(states.size() - 2, static_cast<std::size_t>(t / h));
    const double x = t / h - k, x2 = x * x, x3 = x2 * x;
    const reference::State &a = states[k], &b = states[k + 1];
    return (2 * x3 - 3 * x2 + 1) * a.r + ((x3 - 2 * x2 + x) * h) * a.v + (-2 * x3 + 3 * x2) * b.r +
           ((x3 - x2) * h) * b.v;
  }
  // Instants (s from the epoch) where g turns from negative to non-negative, by bisection.
  template <class G>
  std::vector<double> Rising(G g) const {
    std::vector<double> out;
    for (std::size_t k = 0; k + 1 < states.size(); ++k) {
      double lo = k * h, hi = (k + 1) * h;
      if (!(g(lo) < 0.0 && g(hi) >= 0.0)) continue;
      for (int i = 0; i < 40; ++i) {
        const double mid = 0.5 * (lo + hi);
        (g(mid) < 0.0 ? lo : hi) = mid;
      }
      out.push_back(hi);
    }
    return out;
  }
};

// Flat-Earth-free umbra test of the reference: inside the cone is negative.
double UmbraSign(const ReferencePath& path, const SunEphemeris& sun, double t) {
  const AutomationDate d = AddSeconds(kEpoch, t);
  return reference::InUmbraCone(path.PositionAt(t), sun.PositionTodM(d)) ? -1.0 : 1.0;
}
}  // namespace

// Same force model, same starting state: 30 days of the model against 30 days of the reference.
TEST(ZonalOrbit, ThirtyDaysAgreeWithTheReferenceIntegration) {
  struct Row {
    const char* regime;
    KeplerElements mean;
    double stepSeconds;
  };
  const double a705 = kEarthEquatorialRadiusM + 705e3;
  const Row rows[] = {
      {"500 km equatorial", Elements(500, 0.001, 0.0, 0, 30, 60), 5.0},
      {"705 km frozen sun-synchronous",
       {a705, 0.00115, *SunSynchronousInclinationRad(a705, 0.00115), 2.1, ToRadians(90.0), 0.0},
       5.0},
      {"1200 km, i = 53", Elements(1200, 0.002, 53.0, 100, 10, 0), 5.0},
      {"20000 km, i = 55", Elements(20000, 0.01, 55.0, 200, 40, 0), 30.0},
  };
  for (const Row& r : rows) {
    const J2Orbit orbit(kEpoch, r.mean);
    const reference::State end = reference::Integrate(StartOf(orbit), kMonthSeconds, r.stepSeconds);
    const double errorM = Norm(orbit.StateTodAt(kEpoch + 30.0).positionM - end.r);
    EXPECT_LT(errorM, 50.0) << r.regime;
    RecordProperty(r.regime, std::to_string(errorM));
    std::printf("%s: %.3f m after 30 days\n", r.regime, errorM);
  }
}

// The integration's own error: halving the tolerance moves the 30-day position by well under a metre.
TEST(ZonalOrbit, HalvingTheToleranceMovesAMonthByLessThanAMetre) {
  const J2Orbit a = Aster1();
  const J2Orbit b(kEpoch, a.MeanElementsAtEpoch(), 0.5 * ZonalPath::kRelativeTolerance);
  EXPECT_LT(Norm(a.StateTodAt(kEpoch + 30.0).positionM - b.StateTodAt(kEpoch + 30.0).positionM), 1.0);
  // Backwards too.
  EXPECT_LT(Norm(a.StateTodAt(kEpoch - 30.0).positionM - b.StateTodAt(kEpoch - 30.0).positionM), 1.0);
}

// Nodes and umbra boundaries of the model over 30 days against the reference trajectory's.
TEST(ZonalOrbit, NodesAndUmbraOverAMonthAgreeWithTheReference) {
  const J2Orbit orbit = Aster1();
  const SunEphemeris sun;
  const ReferencePath path(orbit, kMonthSeconds, 5.0);
  const std::vector<double> nodes = path.Rising([&](double t) { return path.PositionAt(t).z; });
  ASSERT_GT(nodes.size(), 400u);
  double worstNode = 0.0;
  AutomationDate t = kEpoch;
  for (double expected : nodes) {
    t = NextAscendingNode(orbit, t);
    ASSERT_NE(t, kNoInstant);
    worstNode = std::max(worstNode, std::fabs(SecondsBetween(kEpoch, t) - expected));
  }
  EXPECT_LT(worstNode, 0.5);

  // Exits: the sign turns from inside (negative) to outside; entries: the sign of -g turns.
  const std::vector<double> exits = path.Rising([&](double s) { return UmbraSign(path, sun, s); });
  const std::vector<double> entries = path.Rising([&](double s) { return -UmbraSign(path, sun, s); });
  ASSERT_FALSE(entries.empty());
  double worstUmbra = 0.0;
  const AutomationDate end = kEpoch + 30.0;
  for (double expected : entries) {
    const AutomationDate from = AddSeconds(kEpoch, expected - 600.0);
    const AutomationDate entry = EclipseBoundary(orbit, sun, from, end, 0, ShadowKind::Umbra);
    ASSERT_NE(entry, kNoInstant);
    worstUmbra = std::max(worstUmbra, std::fabs(SecondsBetween(kEpoch, entry) - expected));
  }
  for (double expected : exits) {
    const AutomationDate inside = AddSeconds(kEpoch, expected - 5.0);
    const AutomationDate exit = EclipseBoundary(orbit, sun, inside, end, 1, ShadowKind::Umbra);
    ASSERT_NE(exit, kNoInstant);
    worstUmbra = std::max(worstUmbra, std::fabs(SecondsBetween(kEpoch, exit) - expected));
  }
  EXPECT_LT(worstUmbra, 1.0);
  std::printf("30 days: %zu nodes within %.3f s, %zu umbra entries and %zu exits within %.3f s\n", nodes.size(),
              worstNode, entries.size(), exits.size(), worstUmbra);
}

// A frozen orbit stays frozen: J3 holds the mean perigee near 90 deg against J2's -3 deg/day.
TEST(ZonalOrbit, FrozenSunSynchronousOrbitStaysFrozen) {
  const J2Orbit orbit = Aster1();
  for (double day = 0.0; day <= 30.0; day += 0.5) {
    const KeplerElements m = orbit.MeanElementsAt(kEpoch + day);
    EXPECT_NEAR(ToDegrees(m.argPerigeeRad), 90.0, 10.0) << day;
    EXPECT_NEAR(m.eccentricity, 0.00115, 0.1 * 0.00115) << day;
  }
}

// Energy with the zonal potential (the reference's) is conserved by the model's trajectory.
TEST(ZonalOrbit, EnergyIsConservedOverAMonth) {
  const J2Orbit orbit = Aster1();
  const StateVector s0 = orbit.StateTodAt(kEpoch);
  const double e0 = reference::Energy(s0.positionM, s0.velocityMPerS);
  double worst = 0.0;
  for (double day = -30.0; day <= 30.0; day += 0.37) {
    const StateVector s = orbit.StateTodAt(kEpoch + day);
    worst = std::max(worst, std::fabs(reference::Energy(s.positionM, s.velocityMPerS) / e0 - 1.0));
  }
  EXPECT_LT(worst, 1e-10);
}

// The mean-osculating transformation: a round trip is the identity, also where the classical
// elements are singular (circular, equatorial) and at the critical inclination.
TEST(MeanElements, RoundTripIsTheIdentity) {
  const KeplerElements rows[] = {
      Elements(700, 0.00115, 98.2, 120, 90, 0), Elements(500, 0.0, 0.0, 0, 0, 40),
      Elements(800, 0.0, 63.435, 10, 0, 300),   Elements(1200, 0.01, 63.435, 200, 90, 10),
      Elements(600, 0.001, 179.999, 5, 30, 50), {26600e3, 0.7, ToRadians(63.4), 0.3, ToRadians(270.0), 0.4},
  };
  for (const KeplerElements& mean : rows) {
    const StateVector osc = OsculatingFromMeanJ2(mean).tod;
    const StateVector again = OsculatingFromMeanJ2(MeanFromOsculatingJ2(osc)).tod;
    EXPECT_LT(Norm(again.positionM - osc.positionM), 1.0) << ToDegrees(mean.inclinationRad);
    EXPECT_LT(Norm(again.velocityMPerS - osc.velocityMPerS), 1e-3) << ToDegrees(mean.inclinationRad);
  }
}

// Mean elements of the integrated orbit: Brouwer's J2 node rate, and a mean semi-major axis with
// no short-period ripple beyond 100 m (the osculating one swings by kilometres).
TEST(MeanElements, SecularRateAndNoShortPeriodSignature) {
  const KeplerElements rows[] = {Elements(705, 0.00115, 98.2, 120, 90, 0), Elements(1200, 0.002, 53.0, 100, 10, 0),
                                 Elements(500, 0.001, 28.5, 10, 30, 60)};
  for (const KeplerElements& mean : rows) {
    const J2Orbit orbit(kEpoch, mean);
    double aMin = 1e300, aMax = -1e300, oscMin = 1e300, oscMax = -1e300;
    for (double s = 0.0; s <= 2.0 * orbit.NodalPeriodNominalSeconds(); s += 30.0) {
      const AutomationDate d = AddSeconds(kEpoch + 15.0, s);
      const double a = orbit.MeanElementsAt(d).semiMajorAxisM, osc = orbit.OsculatingAt(d).elements.semiMajorAxisM;
      aMin = std::min(aMin, a), aMax = std::max(aMax, a), oscMin = std::min(oscMin, osc),
      oscMax = std::max(oscMax, osc);
    }
    EXPECT_LT(aMax - aMin, 100.0) << ToDegrees(mean.inclinationRad);
    EXPECT_GT(oscMax - oscMin, 1000.0) << ToDegrees(mean.inclinationRad);
    // Brouwer's first-order node rate, -3/2 n J2 (Re/p)^2 cos i, written here.
    const double n = std::sqrt(kEarthMuM3PerS2 / std::pow(mean.semiMajorAxisM, 3));
    const double p = mean.semiMajorAxisM * (1.0 - mean.eccentricity * mean.eccentricity);
    const double expected =
        -1.5 * n * kEarthJ2 * std::pow(kEarthEquatorialRadiusM / p, 2) * std::cos(mean.inclinationRad);
    // Unwrapped day by day: the node turns by up to 7 deg a day.
    double turned = 0.0, previous = orbit.MeanElementsAt(kEpoch).raanRad;
    for (int day = 1; day <= 30; ++day) {
      const double raan = orbit.MeanElementsAt(kEpoch + day).raanRad;
      turned += std::remainder(raan - previous, kTwoPi);
      previous = raan;
    }
    const double rate = turned / kMonthSeconds;
    EXPECT_NEAR(rate / expected, 1.0, 0.005) << ToDegrees(mean.inclinationRad);
  }
}

// A value never depends on what was asked before, and concurrent readers see the same values.
TEST(ZonalOrbit, ValuesDoNotDependOnTheOrderOrTheThreadOfRequests) {
  const KeplerElements mean = Aster1().MeanElementsAtEpoch();
  const double days[] = {12.3, -4.7, 0.2, 29.9, -0.1, 7.0};
  const J2Orbit forward(kEpoch, mean);
  std::vector<Vec3> expected;
  for (double d : days) expected.push_back(forward.StateTodAt(kEpoch + d).positionM);
  const J2Orbit shared(kEpoch, mean);
  std::vector<std::thread> threads;
  std::vector<std::vector<Vec3>> got(4);
  for (int k = 0; k < 4; ++k)
    threads.emplace_back([&, k] {
      for (int i = 5; i >= 0; --i) got[k].push_back(shared.StateTodAt(kEpoch + days[(i + k) % 6]).positionM);
    });
  for (auto& t : threads) t.join();
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 6; ++i) {
      const Vec3 d = got[k][5 - i] - expected[(i + k) % 6];
      EXPECT_EQ(Norm(d), 0.0) << k << " " << i;
    }
}

// An excursion shorter than any fixed scan step: below zero for 0.8 s between samples 20 s apart.
TEST(GrazingCrossings, RateBoundedSearchFindsAnExcursionAFixedScanMisses) {
  const AutomationDate centre = AddSeconds(kEpoch, 30.0);
  auto g = [&](AutomationDate d) { return std::fabs(SecondsBetween(centre, d)) - 0.4; };
  const AutomationDate to = AddSeconds(kEpoch, 600.0);
  EXPECT_EQ(FindCrossing(g, kEpoch, to, 20.0, CrossingDirection::Falling), kNoInstant);
  const AutomationDate entry = FindCrossingRateBounded(g, kEpoch, to, 1.0, 600.0, CrossingDirection::Falling);
  const AutomationDate exit = FindCrossingRateBounded(g, kEpoch, to, 1.0, 600.0, CrossingDirection::Rising);
  ASSERT_NE(entry, kNoInstant);
  ASSERT_NE(exit, kNoInstant);
  EXPECT_NEAR(SecondsBetween(centre, entry), -0.4, 2e-3);
  EXPECT_NEAR(SecondsBetween(centre, exit), 0.4, 2e-3);
  // Backwards, the nearest one from the far end.
  EXPECT_NEAR(SecondsBetween(centre, FindCrossingRateBounded(g, to, kEpoch, 1.0, 600.0, CrossingDirection::Rising)),
              0.4, 2e-3);
  EXPECT_EQ(FindCrossingRateBounded(g, kEpoch, to, 0.0, 600.0, CrossingDirection::Either), kNoInstant);
}

// A sun-zenith-angle limit the satellite only grazes: a few seconds below it once a revolution.
TEST(GrazingCrossings, GrazingSunZenithLimitIsFound) {
  const J2Orbit orbit = Aster1();
  const SunEphemeris sun;
  const double period = orbit.NodalPeriodNominalSeconds();
  // The pass's smallest angle, by brute force every 0.1 s.
  double best = 1e9, bestS = 0.0;
  for (double s = 0.0; s < period; s += 0.1) {
    const double z = SubSatelliteSunZenithAngleDeg(orbit, sun, AddSeconds(kEpoch, s));
    if (z < best) best = z, bestS = s;
  }
  const double limit = best + 2e-4;
  std::vector<double> below;
  for (double s = bestS - 30.0; s < bestS + 30.0; s += 0.01)
    if (SubSatelliteSunZenithAngleDeg(orbit, sun, AddSeconds(kEpoch, s)) < limit) below.push_back(s);
  ASSERT_FALSE(below.empty());
  ASSERT_LT(below.back() - below.front(), 20.0);  // shorter than the former 20 s scan step
  const AutomationDate from = AddSeconds(kEpoch, std::max(0.0, bestS - 0.5 * period));
  const AutomationDate to = AddSeconds(kEpoch, bestS + 0.25 * period);
  const AutomationDate entry = SzaCrossing(orbit, sun, from, to, 0, limit);
  const AutomationDate exit = SzaCrossing(orbit, sun, from, to, 1, limit);
  ASSERT_NE(entry, kNoInstant);
  ASSERT_NE(exit, kNoInstant);
  EXPECT_NEAR(SecondsBetween(kEpoch, entry), below.front(), 0.02);
  EXPECT_NEAR(SecondsBetween(kEpoch, exit), below.back(), 0.02);
  EXPECT_NEAR(SecondsBetween(entry, SecondSzaCrossing(orbit, sun, from, to, limit)), below.back() - below.front(),
              0.03);
}
