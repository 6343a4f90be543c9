#include "J2Reference.h"

#include "model/bodies/Constants.h"
#include "model/events/Events.h"
#include "model/orbits/HistoricalOrbits.h"
#include "model/orbits/OrbitQuantities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace model;

namespace {
constexpr double kDeg = kPi / 180.0;
constexpr double kEpoch = 45400.0;  // 2024-04-18 00:00 UTC
constexpr double kSpacingSeconds = 60.0;
// Cubic Hermite over 60 s: the error bound asked of a historical list at mid-points.
constexpr double kMidPointPositionM = 10.0;
constexpr double kMidPointVelocityMPerS = 0.05;

J2Orbit SunSynchronous700(AutomationDate epoch = kEpoch, double raanDeg = 30.0) {
  const double a = kEarthEquatorialRadiusM + 700e3;
  return J2Orbit(epoch, {a, 0.001, *SunSynchronousInclinationRad(a, 0.001), raanDeg * kDeg, 90 * kDeg, 10 * kDeg});
}

// States of the numerical J2 integration every second from start at epoch; every spacing-th one
// goes into the list, the rest are kept as checks.
struct Sampled {
  std::vector<TimedState> list;
  std::vector<TimedState> all;
};
Sampled Integrated(const StateVector& start, AutomationDate epoch, double durationSeconds) {
  Sampled out;
  out.list.push_back({epoch, start});
  out.all.push_back({epoch, start});
  reference::Integrate({start.positionM, start.velocityMPerS}, durationSeconds, 1.0,
                       [&](double t, const reference::State& s) {
                         const TimedState state{AddSeconds(epoch, t), {s.r, s.v}};
                         out.all.push_back(state);
                         if (std::fmod(t, kSpacingSeconds) == 0.0) out.list.push_back(state);
                       });
  return out;
}
}  // namespace

TEST(StateVectorList, HermiteMidPointsFollowTheIntegration) {
  struct Row {
    const char* regime;
    AutomationDate epoch;
    StateVector start;
  };
  const Row rows[] = {
      {"sun-synchronous 700 km", kEpoch, SunSynchronous700().StateTodAt(kEpoch)},
      {"eccentric e = 0.1, perigee 600 km", kEpoch,
       J2Orbit(kEpoch, {(kEarthEquatorialRadiusM + 600e3) / 0.9, 0.1, 63.4 * kDeg, 0.0, 0.0, 0.0}).StateTodAt(kEpoch)},
      // Across 1899-12-30, where automation dates stop sorting as numbers.
      {"before 1899-12-30", -0.5, SunSynchronous700(-0.5).StateTodAt(-0.5)},
  };
  for (const Row& r : rows) {
    const Sampled s = Integrated(r.start, r.epoch, 3 * 3600.0);
    const StateVectorList list(s.list);
    ASSERT_EQ(list.States().size(), 181u) << r.regime;
    double worstM = 0.0;
    for (const TimedState& check : s.all) {
      const auto got = list.StateTodIfCovered(check.epoch);
      ASSERT_TRUE(got.has_value()) << r.regime;
      worstM = std::max(worstM, Norm(got->positionM - check.tod.positionM));
      EXPECT_LT(Norm(got->velocityMPerS - check.tod.velocityMPerS), kMidPointVelocityMPerS) << r.regime;
    }
    EXPECT_LT(worstM, kMidPointPositionM) << r.regime;
    // On a listed state the list gives that state.
    EXPECT_LT(Norm(list.StateTodIfCovered(s.list[7].epoch)->positionM - s.list[7].tod.positionM), 1e-6) << r.regime;
  }
}

TEST(StateVectorList, NoValueOutsideTheSpan) {
  const Sampled s = Integrated(SunSynchronous700().StateTodAt(kEpoch), kEpoch, 3 * 3600.0);
  const StateVectorList list(s.list);
  const SunEphemeris sun;
  EXPECT_EQ(list.FirstEpoch(), kEpoch);
  EXPECT_NEAR(SecondsBetween(kEpoch, list.LastEpoch()), 3 * 3600.0, 1e-6);
  for (double offset : {-1.0, 3 * 3600.0 + 1.0, 86400.0}) {
    const AutomationDate date = AddSeconds(kEpoch, offset);
    EXPECT_FALSE(list.Covers(date)) << offset;
    EXPECT_FALSE(list.StateTodIfCovered(date).has_value()) << offset;
    EXPECT_FALSE(list.ElementsIfCovered(date).has_value()) << offset;
    EXPECT_THROW(HeightM(list, date), std::out_of_range) << offset;
    EXPECT_THROW(BetaAngleDeg(list, sun, date), std::out_of_range) << offset;
  }
  EXPECT_TRUE(list.Covers(list.LastEpoch()));
  // Node searches keep to the span: the list's nodes are the integration's, and none past the end.
  AutomationDate t = kEpoch;
  int nodes = 0;
  reference::State previous{s.all[0].tod.positionM, s.all[0].tod.velocityMPerS};
  for (std::size_t k = 1; k < s.all.size(); ++k) {
    const Vec3 r = s.all[k].tod.positionM;
    if (previous.r.z < 0.0 && r.z >= 0.0) {
      t = NextAscendingNode(list, t);
      ASSERT_NE(t, kNoInstant);
      EXPECT_NEAR(SecondsBetween(s.all[k - 1].epoch, t), -previous.r.z / (r.z - previous.r.z), 0.5);
      ++nodes;
    }
    previous.r = r;
  }
  EXPECT_EQ(nodes, 2);
  EXPECT_EQ(NextAscendingNode(list, t), kNoInstant);
  EXPECT_EQ(NextAscendingNode(list, AddSeconds(kEpoch, 86400.0)), kNoInstant);
  // A search that starts before the data starts where they do; one whose two periods end before
  // them finds nothing.
  EXPECT_NEAR(SecondsBetween(NextAscendingNode(list, AddSeconds(kEpoch, -60.0)), NextAscendingNode(list, kEpoch)), 0.0,
              1e-3);
  EXPECT_EQ(NextAscendingNode(list, kEpoch - 1.0), kNoInstant);
  // Eclipse searches answer inside the span only; after it there is nothing to find.
  const AutomationDate entry = NextEclipseEntry(list, sun, kEpoch, kEpoch + 1.0, ShadowKind::Umbra);
  ASSERT_NE(entry, kNoInstant);
  EXPECT_TRUE(list.Covers(entry));
  const AutomationDate lastEnd =
      EclipseBoundary(list, sun, AddSeconds(list.LastEpoch(), -3600.0), kEpoch + 1.0, 1, ShadowKind::Umbra);
  EXPECT_TRUE(lastEnd == kNoInstant || list.Covers(lastEnd));
  EXPECT_EQ(EclipseBoundary(list, sun, kEpoch + 0.5, kEpoch + 1.0, 0, ShadowKind::Umbra), kNoInstant);
}

TEST(StateVectorList, EmptyAndOddInput) {
  const SunEphemeris sun;
  const StateVectorList empty({});
  EXPECT_TRUE(empty.Coverage().Empty());
  EXPECT_FALSE(empty.Covers(kEpoch));
  EXPECT_FALSE(empty.StateTodIfCovered(kEpoch).has_value());
  EXPECT_EQ(empty.NodalPeriodSecondsNear(kEpoch), 0.0);
  EXPECT_EQ(NextAscendingNode(empty, kEpoch), kNoInstant);
  EXPECT_EQ(PreviousAscendingNode(empty, kEpoch), kNoInstant);
  EXPECT_EQ(NextEclipseEntry(empty, sun, kEpoch, kEpoch + 1.0, ShadowKind::Umbra), kNoInstant);
  EXPECT_EQ(EclipseBoundary(empty, sun, kEpoch, kEpoch + 1.0, 1, ShadowKind::Umbra), kNoInstant);
  EXPECT_EQ(SzaCrossing(empty, sun, kEpoch, kEpoch + 1.0, 0, 80.0), kNoInstant);

  // Out of order, with a repeated epoch: sorted, the first of the repeats kept.
  const Sampled s = Integrated(SunSynchronous700().StateTodAt(kEpoch), kEpoch, 600.0);
  std::vector<TimedState> shuffled(s.list.rbegin(), s.list.rend());
  TimedState wrong = s.list[3];
  wrong.tod.positionM = wrong.tod.positionM + Vec3{1e5, 0, 0};
  shuffled.insert(shuffled.begin(), s.list[3]);
  shuffled.push_back(wrong);
  const StateVectorList list(shuffled);
  ASSERT_EQ(list.States().size(), s.list.size());
  EXPECT_EQ(list.FirstEpoch(), kEpoch);
  EXPECT_LT(Norm(list.StateTodIfCovered(s.list[3].epoch)->positionM - s.list[3].tod.positionM), 1e-6);

  // One state: a value at its epoch only, and no search can run.
  const StateVectorList one({s.list[0]});
  EXPECT_TRUE(one.StateTodIfCovered(kEpoch).has_value());
  EXPECT_FALSE(one.StateTodIfCovered(AddSeconds(kEpoch, 1.0)).has_value());
  EXPECT_EQ(NextAscendingNode(one, kEpoch), kNoInstant);
}

TEST(ElementSetList, EachSetHoldsFromItsEpochToTheNext) {
  const AutomationDate second = kEpoch + 0.5;
  const J2Orbit first = SunSynchronous700(kEpoch, 30.0);
  KeplerElements raised = SunSynchronous700(second, 45.0).MeanElementsAtEpoch();
  raised.semiMajorAxisM += 2000.0;
  const J2Orbit later(second, raised);
  const ElementSetList list({later, first});  // given out of order

  EXPECT_EQ(list.FirstEpoch(), kEpoch);
  EXPECT_EQ(list.LastEpoch(), second);
  EXPECT_FALSE(list.Covers(AddSeconds(kEpoch, -1.0)));
  EXPECT_EQ(list.SetAt(AddSeconds(kEpoch, -1.0)), nullptr);
  EXPECT_FALSE(list.StateTodIfCovered(AddSeconds(kEpoch, -1.0)).has_value());
  struct Row {
    const char* regime;
    AutomationDate date;
    const J2Orbit* expected;
  };
  const Row rows[] = {{"first epoch", kEpoch, &first},
                      {"just before the switch", AddSeconds(second, -0.001), &first},
                      {"at the switch", second, &later},
                      {"ten days after the last set", second + 10.0, &later}};
  for (const Row& r : rows) {
    ASSERT_NE(list.SetAt(r.date), nullptr) << r.regime;
    ASSERT_EQ(list.SetAt(r.date)->Epoch(), r.expected->Epoch()) << r.regime;
    EXPECT_LT(Norm(list.StateTodIfCovered(r.date)->positionM - r.expected->StateTodAt(r.date).positionM), 1e-6)
        << r.regime;
    EXPECT_NEAR(list.ElementsIfCovered(r.date)->raanRad, r.expected->MeanElementsAt(r.date).raanRad, 1e-12) << r.regime;
    EXPECT_NEAR(ApogeeHeightM(list, r.date), ApogeeHeightM(*r.expected, r.date), 1e-6) << r.regime;
  }
  // The height steps by the raise at the switch; the position jumps to the new set's.
  // To the short-period terms the first-order J2 mean elements leave on either side.
  EXPECT_NEAR(PerigeeHeightM(list, second) - PerigeeHeightM(list, AddSeconds(second, -1.0)), 2000.0 * (1 - 0.001),
              100.0);
  // Nodes come from the set in force: the first set's before the switch, the second's after.
  const AutomationDate node = NextAscendingNode(list, AddSeconds(second, 60.0));
  EXPECT_NEAR(SecondsBetween(NextAscendingNode(later, AddSeconds(second, 60.0)), node), 0.0, 1e-2);
  EXPECT_NEAR(SecondsBetween(NextAscendingNode(first, kEpoch), NextAscendingNode(list, kEpoch)), 0.0, 1e-2);

  const ElementSetList none({});
  EXPECT_TRUE(none.Coverage().Empty());
  EXPECT_EQ(none.SetAt(kEpoch), nullptr);
  EXPECT_EQ(NextAscendingNode(none, kEpoch), kNoInstant);
}
