#pragma once
// Transforms between the true-of-date inertial frame, the Earth-fixed frame and WGS 84 geodetic
// coordinates (see Vector3.h for what this folder owns).

#include "model/frames/Vector3.h"
#include "model/time/AutomationDate.h"

namespace model {

struct StateVector {
  Vec3 positionM;
  Vec3 velocityMPerS;
};

// TOD -> ECEF: rotation about z by the apparent sidereal time; the velocity gains -omega x r.
StateVector TodToEcef(const StateVector& tod, AutomationDate date);
Vec3 TodToEcefPosition(Vec3 todPositionM, AutomationDate date);
Vec3 EcefToTodPosition(Vec3 ecefPositionM, AutomationDate date);

struct Geodetic {
  double latitudeDeg = 0.0;   // geodetic, [-90, 90]
  double longitudeDeg = 0.0;  // (-180, 180]
  double heightM = 0.0;       // above the WGS 84 ellipsoid
};

Geodetic EcefToGeodetic(Vec3 ecefPositionM);
Vec3 GeodeticToEcef(const Geodetic& point);
// Height (m) above WGS 84; depends only on the distance from the axis and z, so a TOD position
// serves as well as an Earth-fixed one (GeodeticHeight.h).
double GeodeticHeightM(Vec3 positionM);

// Geocentric latitude (deg) -> geodetic latitude (deg) of a point on the ellipsoid's surface.
double GeocentricToGeodeticLatitudeDeg(double geocentricLatitudeDeg);
// Outward ellipsoid normal (ECEF unit vector) at a geodetic point.
Vec3 EllipsoidNormalEcef(double latitudeDeg, double longitudeDeg);

}  // namespace model
