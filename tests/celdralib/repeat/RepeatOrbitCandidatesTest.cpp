/*
 * Checks the repeat-orbit searches against the independent formulas in repeatref and against
 * brute-force loops over days and orbits. The fixture installs the default scenario as the main
 * frame's map, which the searches need: the last test removes it and expects empty lists and NaN.
 * The tested code takes kilometres and degrees while repeatref takes metres and radians, so the
 * comparisons convert between them. Candidate lists are compared index by index, so their order is
 * checked along with their content.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numeric>

#include "brindel/App.h"
#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "celdralib/RepeatOrbitCandidates.h"
#include "model/scenario/Scenario.h"
#include "model/scenario/ScenarioFile.h"
#include "celdralib/repeat/RepeatReference.h"

namespace {

// Multiplying by this turns degrees into radians, dividing turns radians into degrees.
constexpr double kDeg = 3.141592653589793 / 180.0;

class RepeatCandidates : public ::testing::Test {
protected:
  RepeatCandidates() {
    app.m_pMainWnd = &frame;
    frame.SetKelmor(Vormek::CKelmor(scenario.AddRefed()));
  }
  // Runs before the members are destroyed. The frame is declared after the app and so dies first,
  // which would leave m_pMainWnd dangling if it were not reset here.
  ~RepeatCandidates() override {
    frame.SetKelmor(Vormek::CKelmor());
    app.m_pMainWnd = nullptr;
  }
  Vormek::CXOrbit OrbitOf(const wchar_t* satellite) {
    return Vormek::CKelmor(scenario.AddRefed()).SatelliteByName(satellite).Orbit();
  }
  CCeldraAppBase app;
  CMainFrameBase frame;
  model::Ref<model::Kelmor> scenario = model::LoadDefaultScenario();
};

// The wizard's first-run ranges.
const MinMax<int> kDays{1, 40, true};
const MinMax<int> kOrbits{10, 600, true};
const MinMax<double> kHeights{400.0, 900.0, true};
const MinMax<double> kPeriods{5540.0, 6160.0, true};

TEST_F(RepeatCandidates, SunSynchronousHeightAndInclinationFollowTheClosedFormJ2Relation) {
  struct Case {
    int days, orbits;
    double heightKm, inclinationDeg;  // published values, 0 when only the reference checks
  } cases[] = {{12, 175, 692.83, 98.159},
               {10, 143, 786.12, 98.545},
               {29, 421, 0, 0},
               {1, 14, 0, 0},
               {3, 43, 0, 0},
               {16, 233, 0, 0},
               {7, 100, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.days << "/" << c.orbits);
    // For 12 days and 175 orbits this solves for the axis whose nodal period is 12 * 86400 / 175 =
    // 5924.57 s.
    auto a = repeatref::SunSynchronousAxis(c.days, c.orbits);
    ASSERT_TRUE(a);
    const double refHeight = *a / 1000.0 - 6378.137, refInclination = *repeatref::SunSynchronousInclination(*a) / kDeg;
    EXPECT_NEAR(SSOInclinationDeg(c.days, c.orbits), refInclination, 0.01);
    // A round trip: the reference axis gives a nodal period, and the tested function must turn
    // that period back into the same height.
    EXPECT_NEAR(SSOHeightKm(repeatref::NodalPeriod(*a, refInclination * kDeg)), refHeight, 0.1);
    if (c.heightKm > 0) {
      EXPECT_NEAR(refHeight, c.heightKm, 0.05) << "the reference itself";
      EXPECT_NEAR(SSOInclinationDeg(c.days, c.orbits), c.inclinationDeg, 0.005);
    }
  }
  // No cycle is involved here: for a sun-synchronous orbit the nodal period alone fixes the
  // height.
  for (double period : {5400.0, 5800.0, 6000.0, 6300.0}) {
    auto a = repeatref::SunSynchronousAxisOfPeriod(period);
    ASSERT_TRUE(a);
    EXPECT_NEAR(SSOHeightKm(period), *a / 1000.0 - 6378.137, 0.1) << period;
  }
  EXPECT_TRUE(std::isnan(SSOHeightKm(0.0)));
  EXPECT_TRUE(std::isnan(SSOHeightKm(-5000.0)));
  EXPECT_TRUE(std::isnan(SSOInclinationDeg(0, 14)));
  // One orbit in one day means a nodal period of 86400 s.
  EXPECT_TRUE(std::isnan(SSOInclinationDeg(1, 1))) << "far above any sun-synchronous height";
}

TEST_F(RepeatCandidates, SunSynchronousGridListsEveryCoprimeCycleInTheRangesOnce) {
  CandidatesSSO s;
  // The 650 is a reference height and plays no part in which cycles are expected. The ranges alone
  // decide that.
  s.CollectByHeight(650.0, kDays, kOrbits, kHeights);
  ASSERT_FALSE(s.items.empty());
  std::vector<std::pair<int, int>> expected;
  for (int d = 1; d <= 40; ++d)
    for (int n = 10; n <= 600; ++n) {
      // A pair with a common factor repeats a shorter cycle: 2 days and 28 orbits is 1 day and 14
      // orbits again, so it must not be listed twice.
      if (std::gcd(d, n) != 1) continue;
      auto a = repeatref::SunSynchronousAxis(d, n);
      if (a && *a / 1000 - 6378.137 >= 400.0 && *a / 1000 - 6378.137 <= 900.0) expected.emplace_back(d, n);
    }
  // Fatal on a mismatch, because the loop below indexes s.items by the expected count.
  ASSERT_EQ(s.items.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(s.items[k].days, expected[k].first);
    EXPECT_EQ(s.items[k].orbits, expected[k].second);
    EXPECT_NEAR(s.items[k].heightKm,
                *repeatref::SunSynchronousAxis(expected[k].first, expected[k].second) / 1000 - 6378.137, 0.01);
  }
  // By nodal period: the same cycles for the periods of those heights.
  CandidatesSSO p;
  p.CollectByNodalPeriod(5800.0, kDays, kOrbits, {5540.0, 6160.0, true});
  ASSERT_FALSE(p.items.empty());
  for (const CandidateSSO& c : p.items) {
    double period = repeatref::NodalPeriod(*repeatref::SunSynchronousAxis(c.days, c.orbits),
                                           SSOInclinationDeg(c.days, c.orbits) * kDeg);
    // The 0.01 s of slack covers small differences between the reference and the search at the
    // edges of the range.
    EXPECT_GE(period, 5540.0 - 0.01);
    EXPECT_LE(period, 6160.0 + 0.01);
  }
}

TEST_F(RepeatCandidates, ExactRepeatCandidatesMatchABruteForceSearch) {
  // The three inclinations give different node drifts: eastward at 97.5 degrees, westward at 53,
  // and strongest westward at 0. The drift changes the length of the nodal day and with it the
  // height of a cycle.
  for (double inclination : {97.5, 53.0, 0.0}) {
    SCOPED_TRACE(inclination);
    CandidatesER er;
    er.CollectByHeight(Vormek::CXOrbit(), inclination, 650.0, kDays, kOrbits, kHeights);
    std::vector<std::pair<std::pair<int, int>, double>> expected;
    for (int d = 1; d <= 40; ++d)
      for (int n = 10; n <= 600; ++n) {
        if (std::gcd(d, n) != 1) continue;
        auto a = repeatref::ExactRepeatAxis(d, n, inclination * kDeg);
        if (!a) continue;
        double h = *a / 1000 - 6378.137;
        if (h >= 400.0 && h <= 900.0) expected.push_back({{d, n}, h});
      }
    ASSERT_EQ(er.items.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      const CandidateER& c = er.items[k];
      EXPECT_EQ(c.days, expected[k].first.first);
      EXPECT_EQ(c.orbits, expected[k].first.second);
      EXPECT_NEAR(c.heightKm, expected[k].second, 0.01);
      // Uses the candidate's own height, not the reference's. A 10 m difference, which the height
      // check allows, would shift the period by about 12 ms, far more than the 1 ms allowed below.
      const double a = (c.heightKm + 6378.137) * 1000;
      EXPECT_NEAR(c.periodS, repeatref::kTwoPi * std::sqrt(a * a * a / repeatref::kMu), 1e-3);
      EXPECT_NEAR(c.nodalPeriodS, repeatref::NodalPeriod(a, inclination * kDeg), 1e-3);
    }
  }
}

TEST_F(RepeatCandidates, SortingSearchesListTheBestMatchFirst) {
  // Aster-1 is designed on the 29-day, 421-orbit sun-synchronous cycle.
  Vormek::CXOrbit aster = OrbitOf(L"Aster-1");
  CandidatesSSO s;
  // Just the day range is given, so the remaining ranges are the function's defaults.
  s.CollectByNodalPeriod(aster.NominalPeriod(), kDays);
  ASSERT_FALSE(s.items.empty());
  EXPECT_EQ(s.items[0].days, 29);
  EXPECT_EQ(s.items[0].orbits, 421);

  double a = 0, e = 0, i = 0, w = 0, raan = 0, m = 0;
  // The semi-major axis a, in metres, is used for the period check here and again for the mean
  // height below.
  aster.GetElements(3, aster.Epoch(), a, e, i, w, raan, m);
  EXPECT_NEAR(aster.Period15(), repeatref::kTwoPi * std::sqrt(a * a * a / repeatref::kMu), 1e-6);

  CandidatesER er;
  er.SortByHeight(aster, aster.Inclination(), aster.Height(aster.Epoch()) / 1000.0);
  ASSERT_GT(er.items.size(), 2u);
  // Measured from the orbit's own mean height, not the point height handed in.
  const double h = a / 1000.0 - 6378.137;
  // Neighbours may be equally far from the reference, hence "less or equal". The size check above
  // ensures there are pairs to compare.
  for (size_t k = 1; k < er.items.size(); ++k)
    EXPECT_LE(std::fabs(er.items[k - 1].heightKm - h), std::fabs(er.items[k].heightKm - h));
  CandidatesER plain;
  // With an empty orbit there is no mean height to measure from, so the 650 km passed in is the
  // reference.
  plain.SortByHeight({}, 53.0, 650.0);
  ASSERT_GT(plain.items.size(), 2u);
  for (size_t k = 1; k < plain.items.size(); ++k)
    EXPECT_LE(std::fabs(plain.items[k - 1].heightKm - 650.0), std::fabs(plain.items[k].heightKm - 650.0));
}

TEST_F(RepeatCandidates, DegenerateRangesGiveAnEmptyListAtOnce) {
  struct Case {
    const char* what;
    MinMax<int> days, orbits;
    MinMax<double> heights, periods;
    // One number serves as a height in km for the height searches and as a period in seconds for
    // the period searches.
    double reference;
  } cases[] = {
      {"inverted", kDays, kOrbits, {900, 400, true}, {6160, 5540, true}, 650},
      {"zero-width", kDays, kOrbits, {650, 650, true}, {5800, 5800, true}, 650},
      {"inverted days", {40, 1, true}, kOrbits, kHeights, kPeriods, 650},
      {"zero days", {0, 0, true}, kOrbits, kHeights, kPeriods, 650},
      {"inverted orbits", kDays, {600, 10, true}, kHeights, kPeriods, 650},
      {"no orbits", kDays, {0, 0, true}, kHeights, kPeriods, 650},
      {"non-positive reference", kDays, kOrbits, kHeights, kPeriods, 0},
      {"no solution", kDays, kOrbits, {300000, 400000, true}, {1e7, 2e7, true}, 350000},
      {"below the ground", kDays, kOrbits, {-900, -400, true}, {1000, 2000, true}, 650},
      {"absurd", {1, 2000000000, true}, {10, 2000000000, true}, {1e6, 2e6, true}, {1e8, 2e8, true}, 1.5e6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The one-second limit covers all four searches of a row. The "absurd" row spans about 4e18
    // day and orbit pairs, so a search that walked them all could not finish in time.
    auto start = std::chrono::steady_clock::now();
    CandidatesSSO s;
    s.CollectByHeight(c.reference, c.days, c.orbits, c.heights);
    EXPECT_TRUE(s.items.empty());
    // The list is reused from the call before, so it must also be empty after a second search.
    s.CollectByNodalPeriod(c.reference, c.days, c.orbits, c.periods);
    EXPECT_TRUE(s.items.empty());
    CandidatesER er;
    er.CollectByHeight(Vormek::CXOrbit(), 53.0, c.reference, c.days, c.orbits, c.heights);
    EXPECT_TRUE(er.items.empty());
    er.CollectByNodalPeriod(Vormek::CXOrbit(), 53.0, c.reference, c.days, c.orbits, c.periods);
    EXPECT_TRUE(er.items.empty());
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
  }
  CandidatesSSO s;
  s.CollectByNodalPeriod(-1.0, kDays);
  EXPECT_TRUE(s.items.empty());
  // Without a scenario nothing is searched.
  frame.SetKelmor(Vormek::CKelmor());
  // The grid test gets candidates from these same arguments, so the empty list comes from the
  // removed map.
  s.CollectByHeight(650.0, kDays, kOrbits, kHeights);
  EXPECT_TRUE(s.items.empty());
  // A period of 6000 s has a height in the first test, so NaN here again comes from the missing
  // map.
  EXPECT_TRUE(std::isnan(SSOHeightKm(6000.0)));
}

}  // namespace
