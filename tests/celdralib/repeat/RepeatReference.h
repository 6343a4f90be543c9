#pragma once
// An independent J2 reference for repeat orbits, written from the textbook secular rates
// (Vallado, Fundamentals of Astrodynamics and Applications, 4th ed., 9.6) for circular orbits:
//   dOmega/dt = -1.5 n J2 (R/a)^2 cos i,
//   domega/dt = 0.75 n J2 (R/a)^2 (5 cos^2 i - 1),
//   dM/dt     = n (1 + 0.75 J2 (R/a)^2 (3 cos^2 i - 1)),
// the nodal period 2 pi / (dM/dt + domega/dt), the sun-synchronous node rate 2 pi per tropical
// year, and a plain bisection on a. Constants: EGM2008 mu and J2, WGS84 radius, IERS rotation.
#include <cmath>
#include <functional>
#include <optional>

namespace repeatref {

inline constexpr double kMu = 3.986004418e14;
inline constexpr double kJ2 = 1.08262668e-3;
inline constexpr double kR = 6378137.0;
inline constexpr double kOmegaEarth = 7.292115e-5;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kSunRate = kTwoPi / (365.2421897 * 86400.0);

struct Rates {
  double node, perigee, anomaly;
};
inline Rates RatesOf(double a, double i) {
  const double n = std::sqrt(kMu / (a * a * a)), k = kJ2 * (kR / a) * (kR / a), c = std::cos(i);
  return {-1.5 * n * k * c, 0.75 * n * k * (5 * c * c - 1), n * (1 + 0.75 * k * (3 * c * c - 1))};
}
inline double NodalPeriod(double a, double i) {
  Rates r = RatesOf(a, i);
  return kTwoPi / (r.anomaly + r.perigee);
}
// cos i = -dOmega_ss / (1.5 n J2 (R/a)^2).
inline std::optional<double> SunSynchronousInclination(double a) {
  const double n = std::sqrt(kMu / (a * a * a)), k = kJ2 * (kR / a) * (kR / a);
  const double c = -kSunRate / (1.5 * n * k);
  if (c < -1.0) return std::nullopt;
  return std::acos(c);
}
// The a in [R + 100 km, R + top] where f changes sign from positive to negative.
inline std::optional<double> Bisect(const std::function<std::optional<double>(double)>& f, double top) {
  double lo = kR + 100e3, hi = kR + top;
  auto flo = f(lo), fhi = f(hi);
  if (!flo || !fhi || *flo < 0 || *fhi > 0) return std::nullopt;
  for (int k = 0; k < 100; ++k) {
    double mid = 0.5 * (lo + hi);
    auto fm = f(mid);
    if (!fm) return std::nullopt;
    (*fm > 0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}
// Sun-synchronous: n nodal periods last d days of 86400 s.
inline std::optional<double> SunSynchronousAxis(int d, int n) {
  return Bisect(
      [&](double a) -> std::optional<double> {
        auto i = SunSynchronousInclination(a);
        if (!i) return std::nullopt;
        return d * 86400.0 - n * NodalPeriod(a, *i);
      },
      5000e3);
}
// The sun-synchronous a of a nodal period.
inline std::optional<double> SunSynchronousAxisOfPeriod(double period) {
  return Bisect(
      [&](double a) -> std::optional<double> {
        auto i = SunSynchronousInclination(a);
        if (!i) return std::nullopt;
        return period - NodalPeriod(a, *i);
      },
      5000e3);
}
// Exact repeat at inclination i: n nodal periods equal d nodal days 2 pi / (w_E - dOmega/dt).
inline std::optional<double> ExactRepeatAxis(int d, int n, double i) {
  return Bisect(
      [&](double a) -> std::optional<double> {
        return d * kTwoPi / (kOmegaEarth - RatesOf(a, i).node) - n * NodalPeriod(a, i);
      },
      50000e3);
}

}  // namespace repeatref
