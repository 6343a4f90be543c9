/*
 * Finds repeat cycles by trying day and orbit counts and letting the scenario's Earth object solve
 * each one. A search first checks its ranges, then turns the height or period range into a
 * deliberately wide window of orbits per day, so that only plausible pairs reach the solver. The
 * solved height or nodal period, not the window, decides whether a pair is kept. The searches
 * refill their item list from empty, and without an open scenario they leave it empty, while the
 * two free functions return NaN.
 */
#include "celdralib/RepeatOrbitCandidates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

#include "celdralib/MainFrame.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Only to bracket the orbit counts worth solving: the solver decides. The nodal day of any orbit
// above 100 km lies within 3 % of the sidereal day, its nodal period within 1 % of the Keplerian.
constexpr double kMuKm3PerS2 = 398600.4418;
constexpr double kSiderealDayS = 86164.09;
// Wider than the 3 % and 1 % above taken together, so the window does not cut off a cycle that the
// solver would accept.
constexpr double kBracketMargin = 0.05;

// The height is raised to at least 1 km because a search range may reach below zero: SortByHeight
// at 50 km asks for -50 to 150 km.
double KeplerPeriodOfHeightS(double heightKm) {
  const double a = kRepeatEquatorialRadiusKm + std::max(heightKm, 1.0);
  return 2.0 * M_PI * std::sqrt(a * a * a / kMuKm3PerS2);
}

// The range 5 to 3 fails as inverted and -4 to 0 for having no positive value; 0 to 3 passes, and
// the loops then start at 1.
bool Valid(const MinMax<int>& r) { return r.minimum <= r.maximum && r.maximum >= 1; }
bool Valid(const MinMax<double>& r) { return r.minimum < r.maximum; }  // false for NaN too
bool Positive(double v) { return v > 0.0 && std::isfinite(v); }
bool Within(double v, const MinMax<double>& r) { return v >= r.minimum && v <= r.maximum; }

// The orbits per cycle that a range of periods (s) can give in d days.
struct OrbitWindow {
  double perDayMin;
  double perDayMax;
};
// The longest period gives the fewest orbits, so the bounds swap places. Periods of 5700 to 6000 s
// give about 13.64 to 15.87 orbits per day. Raising a period to at least 1 s keeps a zero or
// negative bound out of the division.
OrbitWindow WindowOfPeriods(double periodMinS, double periodMaxS) {
  return {(1.0 - kBracketMargin) * kSiderealDayS / std::max(periodMaxS, 1.0),
          (1.0 + kBracketMargin) * kSiderealDayS / std::max(periodMinS, 1.0)};
}
// The period grows with the height, so the lowest height supplies the shortest period.
OrbitWindow WindowOfHeights(const MinMax<double>& heights) {
  return WindowOfPeriods(KeplerPeriodOfHeightS(heights.minimum), KeplerPeriodOfHeightS(heights.maximum));
}

// Every coprime (d, n) of the ranges within the window, by days, then orbits.
template <class Visit>
void ForEachCycle(const MinMax<int>& days, const MinMax<int>& orbits, const OrbitWindow& window, Visit visit) {
  const int lastDay = std::min(days.maximum, kMaxCycleDays);
  for (int d = std::max(days.minimum, 1); d <= lastDay; ++d) {
    // Rounded outwards, so the window never shrinks: at 13.64 to 15.87 orbits per day, 3 days give
    // 40 to 48. Of these 42, 45 and 48 share the factor 3 with the days and are passed over below.
    const double lo = std::max({std::floor(d * window.perDayMin), static_cast<double>(orbits.minimum), 1.0});
    const double hi = std::min(std::ceil(d * window.perDayMax), static_cast<double>(orbits.maximum));
    // Counted in double because orbits.maximum may be the largest int, where an int counter would
    // overflow on its last step. The upper bound keeps the cast within int.
    for (double nd = lo; nd <= hi; ++nd) {
      const int n = static_cast<int>(nd);
      if (std::gcd(d, n) == 1) visit(d, n);
    }
  }
}

// Returns an empty wrapper while no map is open; callers must test m_lpDispatch before they call
// the solver.
Vormek::CXEarth Earth() {
  Vormek::CKelmor root = GetKelmor();
  if (!root.m_lpDispatch) return {};
  return root.Earth();
}

// The orbit's mean semi-major axis (km) and eccentricity at its epoch; an empty orbit is circular.
struct MeanShape {
  double axisKm = 0.0;
  double eccentricity = 0.0;
};
MeanShape MeanShapeOf(const Vormek::CXOrbit& orbit) {
  if (!orbit.m_lpDispatch) return {};
  double a = 0, e = 0, i = 0, w = 0, raan = 0, m = 0;
  orbit.GetElements(3, orbit.Epoch(), a, e, i, w, raan, m);
  // The axis arrives in metres and is used in km throughout this code. The other elements are
  // fetched only because the call returns them together.
  return {a / 1000.0, e};
}
double MeanEccentricity(const Vormek::CXOrbit& orbit) { return MeanShapeOf(orbit).eccentricity; }

// Empty when the solver finds no orbit; nodalPeriodS is then left unwritten. The period comes back
// separately because CandidateSSO has no field for it.
std::optional<CandidateSSO> SolveSSO(Vormek::CXEarth& earth, int d, int n, double* nodalPeriodS = nullptr) {
  double aKm = 0, iDeg = 0, nodal = 0;
  if (!earth.SunSynchronousRepeatOrbit(d, n, 0.0, aKm, iDeg, nodal)) return std::nullopt;
  if (nodalPeriodS) *nodalPeriodS = nodal;
  return CandidateSSO{d, n, aKm - kRepeatEquatorialRadiusKm};
}

std::optional<CandidateER> SolveER(Vormek::CXEarth& earth, int d, int n, double iDeg, double e) {
  double aKm = 0, period = 0, nodal = 0;
  if (!earth.ExactRepeatOrbit(d, n, iDeg, e, aKm, period, nodal)) return std::nullopt;
  return CandidateER{d, n, aKm - kRepeatEquatorialRadiusKm, period, nodal};
}

// Stable: equal distances keep the (days, orbits) order.
template <class T, class Distance>
void SortNearestFirst(std::vector<T>& items, Distance distance) {
  std::stable_sort(items.begin(), items.end(), [&](const T& x, const T& y) { return distance(x) < distance(y); });
}

}  // namespace

void CandidatesSSO::CollectByHeight(double heightKm, const MinMax<int>& days, const MinMax<int>& orbits,
                                    const MinMax<double>& heights) {
  items.clear();
  // heightKm only has to be positive here; the selection itself uses `heights`, and the result
  // stays in cycle order.
  if (!Positive(heightKm) || !Valid(days) || !Valid(orbits) || !Valid(heights)) return;
  Vormek::CXEarth earth = Earth();
  if (!earth.m_lpDispatch) return;
  ForEachCycle(days, orbits, WindowOfHeights(heights), [&](int d, int n) {
    if (auto c = SolveSSO(earth, d, n); c && Within(c->heightKm, heights)) items.push_back(*c);
  });
}

void CandidatesSSO::CollectByNodalPeriod(double periodS, const MinMax<int>& days, const MinMax<int>& orbits,
                                         const MinMax<double>& periods) {
  items.clear();
  if (!Positive(periodS) || !Valid(days) || !Valid(orbits) || !Valid(periods)) return;
  Vormek::CXEarth earth = Earth();
  if (!earth.m_lpDispatch) return;
  ForEachCycle(days, orbits, WindowOfPeriods(periods.minimum, periods.maximum), [&](int d, int n) {
    double nodal = 0;
    // Tests the solver's nodal period, since the window lets in cycles somewhat outside the range.
    if (auto c = SolveSSO(earth, d, n, &nodal); c && Within(nodal, periods)) items.push_back(*c);
  });
}

void CandidatesSSO::CollectByNodalPeriod(double periodS, const MinMax<int>& days) {
  items.clear();
  if (!Positive(periodS) || !Valid(days)) return;
  Vormek::CXEarth earth = Earth();
  if (!earth.m_lpDispatch) return;
  // Runs parallel to items: both grow together in the loop, so index k means the same candidate in
  // each.
  std::vector<double> distance;
  const int lastDay = std::min(days.maximum, kMaxCycleDays);
  for (int d = std::max(days.minimum, 1); d <= lastDay; ++d) {
    // A sun-synchronous nodal day is the mean solar day.
    const double exact = d * 86400.0 / periodS;
    // For 6000 s, one day holds 14.4 orbits, so 14 and 15 are tried; two days hold 28.8, so 28 is
    // dropped as reducible and 29 is tried. With nodal periods of d * 86400 / n these lie about
    // 171, 240 and 41 s away, which lists 29 in 2 days first, then 14 and 15 in 1 day.
    for (double nd : {std::floor(exact), std::floor(exact) + 1.0}) {
      // Zero orbits arise when the period is longer than the d days; the upper test keeps the cast
      // to int in range.
      if (nd < 1.0 || nd > std::numeric_limits<int>::max()) continue;
      const int n = static_cast<int>(nd);
      if (std::gcd(d, n) != 1) continue;
      double nodal = 0;
      if (auto c = SolveSSO(earth, d, n, &nodal)) {
        items.push_back(*c);
        distance.push_back(std::fabs(nodal - periodS));
      }
    }
  }
  // Sorts indices rather than the items, because the distances live in their own vector and would
  // fall out of step. Equal distances keep their cycle order.
  std::vector<size_t> order(items.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return distance[x] < distance[y]; });
  std::vector<CandidateSSO> sorted;
  sorted.reserve(items.size());
  for (size_t k : order) sorted.push_back(items[k]);
  items = std::move(sorted);
}

void CandidatesER::CollectByHeight(const Vormek::CXOrbit& orbit, double inclinationDeg, double heightKm,
                                   const MinMax<int>& days, const MinMax<int>& orbits, const MinMax<double>& heights) {
  items.clear();
  if (!Positive(heightKm) || !std::isfinite(inclinationDeg) || !Valid(days) || !Valid(orbits) || !Valid(heights))
    return;
  Vormek::CXEarth earth = Earth();
  if (!earth.m_lpDispatch) return;
  // Read once before the loop: the eccentricity belongs to the orbit and is the same for every
  // cycle tried.
  const double e = MeanEccentricity(orbit);
  ForEachCycle(days, orbits, WindowOfHeights(heights), [&](int d, int n) {
    if (auto c = SolveER(earth, d, n, inclinationDeg, e); c && Within(c->heightKm, heights)) items.push_back(*c);
  });
}

void CandidatesER::CollectByNodalPeriod(const Vormek::CXOrbit& orbit, double inclinationDeg, double periodS,
                                        const MinMax<int>& days, const MinMax<int>& orbits,
                                        const MinMax<double>& periods) {
  items.clear();
  if (!Positive(periodS) || !std::isfinite(inclinationDeg) || !Valid(days) || !Valid(orbits) || !Valid(periods)) return;
  Vormek::CXEarth earth = Earth();
  if (!earth.m_lpDispatch) return;
  const double e = MeanEccentricity(orbit);
  ForEachCycle(days, orbits, WindowOfPeriods(periods.minimum, periods.maximum), [&](int d, int n) {
    // Filters on the J2 nodal period, not on the Keplerian periodS that the candidate also
    // carries.
    if (auto c = SolveER(earth, d, n, inclinationDeg, e); c && Within(c->nodalPeriodS, periods)) items.push_back(*c);
  });
}

void CandidatesER::SortByHeight(const Vormek::CXOrbit& orbit, double inclinationDeg, double heightKm) {
  constexpr int kDays = 40;
  constexpr double kWindowKm = 100.0;
  items.clear();
  if (!Positive(heightKm)) return;
  int lastDay = kDays;
  // An orbit designed for 46 days raises the limit from 40 to 46, so that its own cycle is among
  // those tried. ForEachCycle still stops at kMaxCycleDays.
  if (orbit.m_lpDispatch) lastDay = std::max(lastDay, static_cast<int>(orbit.RepeatDays()));
  MinMax<int> days{1, lastDay, false};
  // Open-ended on purpose: the height window alone limits the orbit counts.
  MinMax<int> orbits{1, std::numeric_limits<int>::max(), false};
  MinMax<double> heights{heightKm - kWindowKm, heightKm + kWindowKm, false};
  CollectByHeight(orbit, inclinationDeg, heightKm, days, orbits, heights);
  // An orbit is measured by its own mean height, which its candidate shares; the height given
  // (a point's height, tens of km off on an oblate Earth) then only places the window.
  double reference = heightKm;
  if (orbit.m_lpDispatch) reference = MeanShapeOf(orbit).axisKm - kRepeatEquatorialRadiusKm;
  // With a reference of 700 km, a candidate at 705 km comes before one at 690 km. If the collector
  // refused its input, the list is empty and the sort does nothing.
  SortNearestFirst(items, [&](const CandidateER& c) { return std::fabs(c.heightKm - reference); });
}

// Every failure gives NaN, be it a bad period, no scenario or no solution; test the result with
// std::isnan, as NaN compares unequal even to itself.
double SSOHeightKm(double nodalPeriodS) {
  if (!Positive(nodalPeriodS)) return kNaN;
  Vormek::CXEarth earth = Earth();
  if (!earth.m_lpDispatch) return kNaN;
  double aKm = 0, iDeg = 0;
  if (!earth.SunSynchronousOrbitOfPeriod(nodalPeriodS, 0.0, aKm, iDeg)) return kNaN;
  return aKm - kRepeatEquatorialRadiusKm;
}

// The pair goes to the solver as given: unlike the searches, this neither skips reducible pairs
// nor limits the days to kMaxCycleDays.
double SSOInclinationDeg(int days, int orbits) {
  if (days < 1 || orbits < 1) return kNaN;
  Vormek::CXEarth earth = Earth();
  if (!earth.m_lpDispatch) return kNaN;
  double aKm = 0, iDeg = 0, nodal = 0;
  if (!earth.SunSynchronousRepeatOrbit(days, orbits, 0.0, aKm, iDeg, nodal)) return kNaN;
  return iDeg;
}
