/*
 * Finds the semi-major axis whose ground track repeats after a given number of nodal days and
 * orbits, using the secular J2 rates. One bisection serves all the solvers; they differ in the
 * height limit and in how a trial axis gets its inclination, either fixed or recomputed to stay
 * sun-synchronous. Requests without a solution in the bracket give an empty result.
 */
#include "model/repeat/RepeatOrbits.h"

#include <cmath>

#include "model/bodies/Constants.h"
#include "model/orbits/J2Orbit.h"

namespace model {

namespace {
constexpr double kSunMeanMotionRadPerS = kTwoPi / (kTropicalYearDays * kSecondsPerDay);

// f(a) decreasing in a: orbits per cycle minus the orbits the trial axis would fly. Days and
// orbits are real numbers so that one orbit in a fraction of a nodal day is a cycle too.
template <class InclinationOf>
std::optional<double> SolveRepeatAxis(double repeatDays, double orbitsPerCycle, double e, double maxHeightM,
                                      InclinationOf inclinationOf) {
  // Written as negated comparisons so that NaN is rejected along with values out of range.
  if (!(repeatDays > 0.0) || !(orbitsPerCycle > 0.0) || !(e >= 0.0) || !(e < 1.0)) return std::nullopt;
  if (!std::isfinite(repeatDays) || !std::isfinite(orbitsPerCycle)) return std::nullopt;
  auto excess = [&](double a) -> std::optional<double> {
    const auto i = inclinationOf(a);
    if (!i) return std::nullopt;
    const J2SecularRates rates = J2SecularRatesOf(a, e, *i);
    const double nodal = rates.meanAnomalyRadPerS + rates.argPerigeeRadPerS;
    const double earthRelative = kEarthRotationRadPerS - rates.raanRadPerS;
    // A repeat needs orbitsPerCycle nodal periods to equal repeatDays nodal days; multiplying out
    // both rates gives this difference. It is positive when the satellite is too fast, hence too
    // low.
    return nodal * repeatDays - earthRelative * orbitsPerCycle;
  };
  // The bounds limit the axis, not the perigee: an eccentric solution can dip below 100 km.
  double lo = kEarthEquatorialRadiusM + 100e3, hi = kEarthEquatorialRadiusM + maxHeightM;
  auto fLo = excess(lo), fHi = excess(hi);
  // Without a sign change the bracket holds no root to bisect; a zero at either end is accepted.
  if (!fLo || !fHi || *fLo < 0.0 || *fHi > 0.0) return std::nullopt;
  // The widest bracket, 49,900 km, shrinks to a micrometre in about 46 halvings, well within the
  // cap.
  for (int k = 0; k < 200 && hi - lo > 1e-6; ++k) {
    const double mid = 0.5 * (lo + hi);
    const auto fMid = excess(mid);
    if (!fMid) return std::nullopt;
    (*fMid > 0.0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// Sun-synchronous orbits exist only below about 6,000 km of height.
constexpr double kSunSynchronousMaxHeightM = 5000e3;
constexpr double kExactRepeatMaxHeightM = 50000e3;
}  // namespace

std::optional<double> SunSynchronousInclinationRad(double a, double e) {
  if (a <= 0.0 || e < 0.0 || e >= 1.0) return std::nullopt;
  const double n = std::sqrt(kEarthMuM3PerS2 / (a * a * a));
  const double p = a * (1.0 - e * e);
  const double k = kEarthJ2 * (kEarthEquatorialRadiusM / p) * (kEarthEquatorialRadiusM / p);
  // Solves -1.5 n k cos(i) = mean solar rate for i. The cosine is negative, so the orbit is
  // retrograde: a circular one at 800 km gets about 98.6 deg. Higher up the J2 torque weakens
  // until the cosine would pass -1 and no inclination works.
  const double cosI = -kSunMeanMotionRadPerS / (1.5 * n * k);
  if (cosI < -1.0) return std::nullopt;
  return std::acos(cosI);
}

std::optional<double> ExactRepeatSemiMajorAxisM(int repeatDays, int orbitsPerCycle, double inclinationRad, double e) {
  if (!std::isfinite(inclinationRad)) return std::nullopt;
  return SolveRepeatAxis(repeatDays, orbitsPerCycle, e, kExactRepeatMaxHeightM,
                         [&](double) { return std::optional<double>(inclinationRad); });
}

// Returns the axis alone; SunSynchronousInclinationRad with the same e gives the inclination that
// belongs to it.
std::optional<double> SunSynchronousRepeatSemiMajorAxisM(int repeatDays, int orbitsPerCycle, double e) {
  return SolveRepeatAxis(repeatDays, orbitsPerCycle, e, kSunSynchronousMaxHeightM,
                         [&](double a) { return SunSynchronousInclinationRad(a, e); });
}

std::optional<double> SunSynchronousSemiMajorAxisOfNodalPeriodM(double nodalPeriodS, double e) {
  // The node of a sun-synchronous orbit turns with the mean Sun, so its nodal day is fixed.
  const double nodalDayS = kTwoPi / (kEarthRotationRadPerS - kSunMeanMotionRadPerS);
  // Posed as one orbit in a fraction of a nodal day: 6000 s is about 0.0694 of 86400 s. A zero or
  // negative period fails the solver's input check.
  return SolveRepeatAxis(nodalPeriodS / nodalDayS, 1.0, e, kSunSynchronousMaxHeightM,
                         [&](double a) { return SunSynchronousInclinationRad(a, e); });
}

double KeplerPeriodSeconds(double a) { return kTwoPi * std::sqrt(a * a * a / kEarthMuM3PerS2); }

// The Kepler period ignores J2, while the nodal one counts from node to node and so includes the
// perigee drift.
RepeatSolution RepeatSolutionOf(double a, double e, double i) {
  const J2SecularRates rates = J2SecularRatesOf(a, e, i);
  return {a, i, KeplerPeriodSeconds(a), kTwoPi / (rates.meanAnomalyRadPerS + rates.argPerigeeRadPerS)};
}

}  // namespace model
