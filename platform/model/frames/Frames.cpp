/*
 * Turns positions and states between the inertial and Earth-fixed axes by one sidereal angle about
 * z, and hands Earth-fixed points to GeographicLib for WGS 84 latitude, longitude and height. A
 * sub-satellite point takes both steps in that order, since its longitude has meaning only once
 * the Earth's rotation is removed.
 */
#include "model/frames/Frames.h"
#include "model/frames/GeodeticHeight.h"

#include "halvex/Units.h"

#include "model/bodies/Constants.h"

#include <GeographicLib/Geocentric.hpp>

#include <algorithm>
#include <cmath>

namespace model {

namespace {

// Turns the axes, not the vector: with an angle of 90 degrees, (1, 0, 0) becomes (0, -1, 0).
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
  // Cross takes the already rotated position, so both terms are in Earth-fixed axes.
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

double GeodeticHeightM(Vec3 positionM) { return GeodeticHeightInlineM(positionM); }

double GeodeticHeightByGeographicLibM(Vec3 positionM) {
  double lat = 0.0, lon = 0.0, h = 0.0;
  // Longitude does not affect height, so the point is swung into the y = 0 plane: (3, 4, z)
  // becomes (5, 0, z).
  Wgs84().Reverse(std::hypot(positionM.x, positionM.y), 0.0, positionM.z, lat, lon, h);
  return h;
}

double GeocentricToGeodeticLatitudeDeg(double geocentricLatitudeDeg) {
  // The poles map to themselves, and returning early avoids the tangent's blow-up at 90 degrees.
  if (std::fabs(geocentricLatitudeDeg) >= 90.0) return geocentricLatitudeDeg;
  const double oneMinusF = 1.0 - kEarthFlattening;
  return ToDegrees(std::atan(std::tan(ToRadians(geocentricLatitudeDeg)) / (oneMinusF * oneMinusF)));
}

Vec3 EllipsoidNormalEcef(double latitudeDeg, double longitudeDeg) {
  const double lat = ToRadians(latitudeDeg), lon = ToRadians(longitudeDeg);
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

}  // namespace model
