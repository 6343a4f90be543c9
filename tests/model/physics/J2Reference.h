#pragma once
// Independent references for the orbit tests: a numerical integration of the zonal problem J2-J6
// (the zonal terms from the potential) and a direct geometric shadow test. Nothing here calls the
// model's propagation or shadow code.

#include "model/bodies/Constants.h"
#include "model/frames/Vector3.h"

#include <cmath>
#include <functional>

namespace reference {

using model::Vec3;

struct State {
  Vec3 r, v;
};

inline Vec3 J2Acceleration(Vec3 r) {
  const double mu = model::kEarthMuM3PerS2, re = model::kEarthEquatorialRadiusM, j2 = model::kEarthJ2;
  const double rn2 = model::Dot(r, r), rn = std::sqrt(rn2);
  const double k = 1.5 * j2 * re * re / rn2, z2 = r.z * r.z / rn2;
  const double base = -mu / (rn2 * rn);
  return {base * r.x * (1.0 + k * (1.0 - 5.0 * z2)), base * r.y * (1.0 + k * (1.0 - 5.0 * z2)),
          base * r.z * (1.0 + k * (3.0 - 5.0 * z2))};
}

// The J3-J6 part of the potential V = mu/r (1 - sum J_n (Re/r)^n P_n(z/r)), whose gradient is
// the acceleration, with the Legendre polynomials written out.
inline double J3ToJ6Potential(Vec3 r) {
  const double rn = model::Norm(r), s = r.z / rn, q = model::kEarthEquatorialRadiusM / rn;
  const double s2 = s * s;
  const double p3 = 0.5 * s * (5.0 * s2 - 3.0);
  const double p4 = (35.0 * s2 * s2 - 30.0 * s2 + 3.0) / 8.0;
  const double p5 = s * (63.0 * s2 * s2 - 70.0 * s2 + 15.0) / 8.0;
  const double p6 = (231.0 * s2 * s2 * s2 - 315.0 * s2 * s2 + 105.0 * s2 - 5.0) / 16.0;
  const double sum = model::kEarthJ3 * q * q * q * p3 + model::kEarthJ4 * std::pow(q, 4) * p4 +
                     model::kEarthJ5 * std::pow(q, 5) * p5 + model::kEarthJ6 * std::pow(q, 6) * p6;
  return -model::kEarthMuM3PerS2 / rn * sum;
}

// Its gradient by fourth-order central differences over 20 m: truncation and rounding both
// stay below 1e-12 m/s^2 in LEO.
inline Vec3 J3ToJ6Acceleration(Vec3 r) {
  constexpr double h = 20.0;
  auto d = [&](Vec3 e) {
    return (8.0 * (J3ToJ6Potential(r + h * e) - J3ToJ6Potential(r - h * e)) -
            (J3ToJ6Potential(r + 2.0 * h * e) - J3ToJ6Potential(r - 2.0 * h * e))) /
           (12.0 * h);
  };
  return {d({1, 0, 0}), d({0, 1, 0}), d({0, 0, 1})};
}

// The zonal field J2-J6 of the model's force model, written independently of it.
inline Vec3 ZonalAcceleration(Vec3 r) { return J2Acceleration(r) + J3ToJ6Acceleration(r); }

// Specific energy with the zonal potential J2-J6 (J2 by its closed form).
inline double Energy(Vec3 r, Vec3 v) {
  const double rn = model::Norm(r), s = r.z / rn, q = model::kEarthEquatorialRadiusM / rn;
  const double j2 = -model::kEarthMuM3PerS2 / rn * model::kEarthJ2 * q * q * 0.5 * (3.0 * s * s - 1.0);
  return 0.5 * model::Dot(v, v) - model::kEarthMuM3PerS2 / rn - j2 - J3ToJ6Potential(r);
}

// Classical fourth-order Runge-Kutta on the zonal field J2-J6.
inline State Step(const State& s, double h) {
  auto f = [](const State& x) { return State{x.v, ZonalAcceleration(x.r)}; };
  auto add = [](const State& x, const State& d, double c) { return State{x.r + c * d.r, x.v + c * d.v}; };
  const State k1 = f(s), k2 = f(add(s, k1, h / 2)), k3 = f(add(s, k2, h / 2)), k4 = f(add(s, k3, h));
  return {s.r + (h / 6.0) * (k1.r + 2.0 * k2.r + 2.0 * k3.r + k4.r),
          s.v + (h / 6.0) * (k1.v + 2.0 * k2.v + 2.0 * k3.v + k4.v)};
}

// Integrates for durationSeconds with step h (positive), calling visit(tSeconds, state) at every step.
inline State Integrate(State s, double durationSeconds, double h,
                       const std::function<void(double, const State&)>& visit = {}) {
  const long n = std::lround(durationSeconds / h);
  for (long k = 1; k <= n; ++k) {
    s = Step(s, h);
    if (visit) visit(k * h, s);
  }
  return s;
}

// Umbra by the shadow cone itself: the cone tangent to the Sun and the Earth (equatorial sphere
// after stretching z by a/b) behind the Earth, its half-angle from the two radii and the distance.
inline bool InUmbraCone(Vec3 satellite, Vec3 sun) {
  const double stretch = model::kEarthEquatorialRadiusM / model::kEarthPolarRadiusM;
  satellite.z *= stretch;
  sun.z *= stretch;
  const double re = model::kEarthEquatorialRadiusM;
  const double d = model::Norm(sun);
  const Vec3 axis = (-1.0 / d) * sun;  // anti-Sun direction
  const double halfAngle = std::asin((model::kSunRadiusM - re) / d);
  const double behind = model::Dot(satellite, axis);  // distance along the axis behind the Earth
  const double apex = re / std::sin(halfAngle);       // Earth's centre to the cone's apex
  if (behind <= 0.0 || behind >= apex) return false;
  const double off = model::Norm(satellite - behind * axis);
  // Radius of the cone where the satellite's cross-section lies.
  const double radius = (apex - behind) * std::tan(halfAngle);
  return off < radius;
}

}  // namespace reference
