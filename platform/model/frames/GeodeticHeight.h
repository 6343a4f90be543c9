#pragma once
// The geodetic height of a position, inline for the loops that sample it (GeodeticHeightM in
// Frames.h is the same function out of line). Vermeille's closed form (J. Geodesy 76, 2002) as
// GeographicLib's Geocentric::Reverse evaluates it, the height alone: no latitude or longitude,
// so no atan2, and sqrt where hypot is slow. Points near the centre or very far, where that form
// needs its special branches, go to GeographicLib itself.
#include <algorithm>
#include <cmath>

#include "model/bodies/Constants.h"
#include "model/frames/Vector3.h"

namespace model {

double GeodeticHeightByGeographicLibM(Vec3 positionM);
inline double GeodeticHeightInlineM(Vec3 positionM) {
  constexpr double a = kEarthEquatorialRadiusM, f = kEarthFlattening;
  constexpr double e2 = f * (2.0 - f), e2m = (1.0 - f) * (1.0 - f), e4 = e2 * e2;
  const double R2 = positionM.x * positionM.x + positionM.y * positionM.y, Z = positionM.z;
  const double p = R2 / (a * a), q = e2m * (Z / a) * (Z / a), r = (p + q - e4) / 6.0;
  const double S = e4 * p * q / 4.0, r2 = r * r, r3 = r * r2, disc = S * (2.0 * r3 + S);
  const double radius2 = R2 + Z * Z;
  if (!(r > 0.0 && disc >= 0.0 && radius2 < 1e30)) return GeodeticHeightByGeographicLibM(positionM);
  double T3 = S + r3;
  T3 += std::sqrt(disc);
  const double T = std::cbrt(T3);
  const double u = r + T + r2 / T;
  const double v = std::sqrt(u * u + e4 * q);
  const double uv = u + v;
  const double w = std::max(0.0, e2 * (uv - q) / (2.0 * v));
  const double k = uv / (std::sqrt(uv + w * w) + w);
  const double d = k * std::sqrt(R2) / (k + e2);
  return (1.0 - e2m / k) * std::sqrt(d * d + Z * Z);
}

}  // namespace model
