#include "model/frames/Frames.h"

#include "halvex/Units.h"

#include "model/bodies/Constants.h"

#include <GeographicLib/Geocentric.hpp>

#include <algorithm>
#include <cmath>

namespace model {

namespace {

Vec3 RotateZ(Vec3 v, double angleRad) {
  const double c = std::cos(angleRad), s = std::sin(angleRad);
  return {c * v.x + s * v.y, -s * v.x + c * v.y, v.z};
}

const GeographicLib::Geocentric& Wgs84() { return GeographicLib::Geocentric::WGS84(); }
}  // namespace

StateVector TodToEcef(const StateVector& tod, AutomationDate date) {
  const double theta = GreenwichApparentSiderealTimeRad(date);
  StateVector ecef;
  ecef.positionM = RotateZ(tod.positionM, theta);
  const Vec3 omega{0.0, 0.0, kEarthRotationRadPerS};
  ecef.velocityMPerS = RotateZ(tod.velocityMPerS, theta) - Cross(omega, ecef.positionM);
  return ecef;
}

Vec3 TodToEcefPosition(Vec3 todPositionM, AutomationDate date) {
  return RotateZ(todPositionM, GreenwichApparentSiderealTimeRad(date));
}

Vec3 EcefToTodPosition(Vec3 ecefPositionM, AutomationDate date) {
  return RotateZ(ecefPositionM, -GreenwichApparentSiderealTimeRad(date));
}

Geodetic EcefToGeodetic(Vec3 p) {
  Geodetic g;
  Wgs84().Reverse(p.x, p.y, p.z, g.latitudeDeg, g.longitudeDeg, g.heightM);
  return g;
}

Vec3 GeodeticToEcef(const Geodetic& point) {
  Vec3 p;
  Wgs84().Forward(point.latitudeDeg, point.longitudeDeg, point.heightM, p.x, p.y, p.z);
  return p;
}

// Vermeille's closed form (J. Geodesy 76, 2002) as GeographicLib's Geocentric::Reverse evaluates
// it, the height alone: no latitude or longitude, so no atan2, and sqrt where hypot is slow.
// Points near the centre or very far, where that form needs its special branches, go to
// GeographicLib itself.
double GeodeticHeightM(Vec3 positionM) {
  constexpr double a = kEarthEquatorialRadiusM, f = kEarthFlattening;
  constexpr double e2 = f * (2.0 - f), e2m = (1.0 - f) * (1.0 - f), e4 = e2 * e2;
  const double R2 = positionM.x * positionM.x + positionM.y * positionM.y, Z = positionM.z;
  const double p = R2 / (a * a), q = e2m * (Z / a) * (Z / a), r = (p + q - e4) / 6.0;
  const double S = e4 * p * q / 4.0, r2 = r * r, r3 = r * r2, disc = S * (2.0 * r3 + S);
  const double radius2 = R2 + Z * Z;
  if (r > 0.0 && disc >= 0.0 && radius2 < 1e30) {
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
  double lat = 0.0, lon = 0.0, h = 0.0;
  Wgs84().Reverse(std::hypot(positionM.x, positionM.y), 0.0, positionM.z, lat, lon, h);
  return h;
}

double GeocentricToGeodeticLatitudeDeg(double geocentricLatitudeDeg) {
  if (std::fabs(geocentricLatitudeDeg) >= 90.0) return geocentricLatitudeDeg;
  const double oneMinusF = 1.0 - kEarthFlattening;
  return ToDegrees(std::atan(std::tan(ToRadians(geocentricLatitudeDeg)) / (oneMinusF * oneMinusF)));
}

Vec3 EllipsoidNormalEcef(double latitudeDeg, double longitudeDeg) {
  const double lat = ToRadians(latitudeDeg), lon = ToRadians(longitudeDeg);
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

}  // namespace model
