/*
 * Checks the eclipse searches against a second-by-second scan of the same trajectory with a
 * separate shadow-cone test, then checks panel power on its own. The scan and the searches share
 * the model's orbit and Sun, so a mismatch points at the shadow geometry or the search, not at the
 * propagation. Dates count days and the scan counts seconds after kEpoch, so AddSeconds and
 * SecondsBetween convert between them, and kEpoch + 1.0 ends a one-day search.
 */
#include "J2Reference.h"

#include "model/bodies/Constants.h"
#include "model/events/Events.h"
#include "model/orbits/OrbitQuantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace model;

namespace {
constexpr double kDeg = kPi / 180.0;
constexpr double kEpoch = 45400.0;
// The scan places an edge to within half a second; the rest of the tolerance is left for the
// search.
constexpr double kEclipseInstantSeconds = 2.0;

struct Interval {
  double startS, endS;
};

// Umbra intervals of the model's own trajectory by the cone test, scanned every second.
std::vector<Interval> ConeIntervals(const J2Orbit& orbit, const SunEphemeris& sun, double fromS, double toS) {
  std::vector<Interval> out;
  bool inside = reference::InUmbraCone(orbit.StateTodAt(AddSeconds(kEpoch, fromS)).positionM,
                                       sun.PositionTodM(AddSeconds(kEpoch, fromS)));
  // The -1 is only a placeholder: an interval is stored only after inside has been true, and by
  // then start has been set.
  double start = inside ? fromS : -1.0;
  for (double t = fromS + 1.0; t <= toS; t += 1.0) {
    const AutomationDate d = AddSeconds(kEpoch, t);
    const bool now = reference::InUmbraCone(orbit.StateTodAt(d).positionM, sun.PositionTodM(d));
    // The edge lies between t - 1 and t, so the midpoint is taken: shadow first seen at 1801 s
    // gives 1800.5 s.
    if (now && !inside) start = t - 0.5;
    if (!now && inside) out.push_back({start, t - 0.5});
    inside = now;
  }
  // An eclipse still running at toS has no end yet and is left out.
  return out;
}
}  // namespace

TEST(Eclipse, InstantsMatchTheShadowCone) {
  const SunEphemeris sun;
  const double a = kEarthEquatorialRadiusM + 700e3;
  // The third orbit divides the perigee radius by 1 - 0.7 to get the semi-major axis, which keeps
  // its perigee at 500 km.
  const J2Orbit orbits[] = {
      J2Orbit(kEpoch, {a, 0.001, *SunSynchronousInclinationRad(a, 0.001), 200 * kDeg, 90 * kDeg, 0.0}),
      J2Orbit(kEpoch, {kEarthEquatorialRadiusM + 500e3, 0.0, 0.0, 0.0, 0.0, 0.0}),
      J2Orbit(kEpoch, {(kEarthEquatorialRadiusM + 500e3) / 0.3, 0.7, 63.4 * kDeg, 30 * kDeg, 200 * kDeg, 0.0}),
  };
  for (const J2Orbit& orbit : orbits) {
    const std::vector<Interval> cone = ConeIntervals(orbit, sun, 0.0, 86400.0);
    // With no intervals the loop below would pass without checking anything.
    ASSERT_FALSE(cone.empty());
    AutomationDate t = kEpoch;
    for (const Interval& expected : cone) {
      if (expected.startS <= 0.0) {  // in progress at the start: checked in its own test
        t = AddSeconds(kEpoch, expected.endS + 1.0);
        continue;
      }
      // Index 0 asks for the start and 1 for the end. Both calls use the same t, in sunlight
      // before the eclipse, so they describe the same one.
      const AutomationDate start = EclipseBoundary(orbit, sun, t, kEpoch + 1.0, 0, ShadowKind::Umbra);
      const AutomationDate end = EclipseBoundary(orbit, sun, t, kEpoch + 1.0, 1, ShadowKind::Umbra);
      ASSERT_NE(start, kNoInstant);
      EXPECT_NEAR(SecondsBetween(kEpoch, start), expected.startS, kEclipseInstantSeconds);
      if (expected.endS < 86399.0) { EXPECT_NEAR(SecondsBetween(kEpoch, end), expected.endS, kEclipseInstantSeconds); }
      EXPECT_EQ(LightStateAt(orbit, sun, AddSeconds(start, 5.0)), LightState::Umbra);
      // Stepping past the end matters: from inside the shadow the next search would return this
      // eclipse again.
      t = AddSeconds(end, 1.0);
    }
  }
}

TEST(Eclipse, ASpanThatStartsInEclipse) {
  const SunEphemeris sun;
  const double a = kEarthEquatorialRadiusM + 700e3;
  const J2Orbit orbit(kEpoch, {a, 0.001, *SunSynchronousInclinationRad(a, 0.001), 200 * kDeg, 90 * kDeg, 0.0});
  const AutomationDate entry = NextEclipseEntry(orbit, sun, kEpoch, kEpoch + 1.0, ShadowKind::Umbra);
  ASSERT_NE(entry, kNoInstant);
  const AutomationDate inside = AddSeconds(entry, 300.0);
  ASSERT_EQ(LightStateAt(orbit, sun, inside), LightState::Umbra);
  // The boundary of the eclipse in progress lies before t.
  EXPECT_NEAR(SecondsBetween(entry, EclipseBoundary(orbit, sun, inside, kEpoch + 1.0, 0, ShadowKind::Umbra)), 0.0,
              0.01);
  const AutomationDate exit = EclipseBoundary(orbit, sun, inside, kEpoch + 1.0, 1, ShadowKind::Umbra);
  EXPECT_GT(SecondsBetween(inside, exit), 0.0);
  // The penumbra opens before the umbra and closes after it; the Sun is zero in the umbra.
  EXPECT_LT(SecondsBetween(entry, EclipseBoundary(orbit, sun, inside, kEpoch + 1.0, 0, ShadowKind::Penumbra)), 0.0);
  EXPECT_EQ(SunlitFractionAt(orbit, sun, inside), 0.0);
  // The penumbra opens before the umbra, so this offset is negative: an opening 10 s earlier gives
  // -5 s, halfway through the partial phase.
  const double penumbraMid =
      0.5 * SecondsBetween(entry, EclipseBoundary(orbit, sun, inside, kEpoch + 1.0, 0, ShadowKind::Penumbra));
  const double partial = SunlitFractionAt(orbit, sun, AddSeconds(entry, penumbraMid));
  EXPECT_GT(partial, 0.05);
  EXPECT_LT(partial, 0.95);
  // No eclipse in an empty or reversed span.
  EXPECT_EQ(NextEclipseEntry(orbit, sun, kEpoch, kEpoch, ShadowKind::Umbra), kNoInstant);
  EXPECT_EQ(NextEclipseEntry(orbit, sun, kEpoch, kEpoch - 1.0, ShadowKind::Umbra), kNoInstant);
}

TEST(SolarPanel, PowerFollowsIncidenceAndShadow) {
  const Vec3 sun{kAstronomicalUnitM, 0.0, 0.0};
  EXPECT_NEAR(SolarPanelPowerW({1, 0, 0}, sun, 2.0, 0.3, 1.0), kSolarIrradianceWPerM2 * 2.0 * 0.3, 1e-9);
  // The direction {1, 1, 0} is not a unit vector, so the expected cos 45 deg holds only if the
  // function normalises it.
  EXPECT_NEAR(SolarPanelPowerW({1, 1, 0}, sun, 2.0, 0.3, 1.0), kSolarIrradianceWPerM2 * 0.6 * std::sqrt(0.5), 1e-9);
  // A panel facing away gives exactly zero, not negative power.
  EXPECT_EQ(SolarPanelPowerW({-1, 0, 0}, sun, 2.0, 0.3, 1.0), 0.0);
  // The last argument is the sunlit fraction: 2.0 * 0.3 * 0.25 = 0.15.
  EXPECT_NEAR(SolarPanelPowerW({1, 0, 0}, sun, 2.0, 0.3, 0.25), kSolarIrradianceWPerM2 * 0.15, 1e-9);
}
