/*
 * Turns a satellite state and an attitude into points on the Earth's surface and measures between
 * such points. An attitude law builds a right-handed triad in the frame of the state;
 * FootprintEcefM turns triad and position into the Earth-fixed frame, fans look rays out from them
 * and intersects each with the surface. The surface model number picks sphere or ellipsoid, so one
 * footprint needs the same number for its shape, its latitudes and its distances. No state is kept
 * between calls.
 */
#include "model/sensors/SwathGeometry.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>

#include "halvex/Units.h"
#include "model/bodies/Constants.h"

namespace model {

namespace {

// Turns the axes, not the vector: with c = 0 and s = 1, (1, 0, 0) becomes (0, -1, 0).
Vec3 RotateZ(Vec3 v, double c, double s) { return {c * v.x + s * v.y, -s * v.x + c * v.y, v.z}; }

// The rotating Earth's velocity at a TOD position.
Vec3 EarthVelocityAt(Vec3 positionM) { return Cross(Vec3{0.0, 0.0, kEarthRotationRadPerS}, positionM); }

// z must already be a unit vector and xHint not parallel to it, or nothing is left of x to
// normalise.
BodyAxes AxesFromZAndX(Vec3 z, Vec3 xHint) {
  // x made square to z; y completes the right-handed triad.
  Vec3 x = Unit(xHint - Dot(xHint, z) * z);
  return {x, Cross(z, x), z};
}

}  // namespace

bool IsSurfaceModel(long model) { return model == kSurfaceSphere || model == kSurfaceWgs84; }

SurfaceShape ShapeOf(long surfaceModel) {
  // Any number other than the sphere's gets the ellipsoid; IsSurfaceModel is the separate range
  // check.
  if (surfaceModel == kSurfaceSphere) return {kEarthMeanRadiusM, kEarthMeanRadiusM};
  return {kEarthEquatorialRadiusM, kEarthPolarRadiusM};
}

std::optional<Vec3> RayHitSurface(Vec3 origin, Vec3 direction, const SurfaceShape& shape) {
  // Scaled so the surface becomes the unit sphere: |o + s d|^2 = 1.
  const Vec3 o{origin.x / shape.equatorialM, origin.y / shape.equatorialM, origin.z / shape.polarM};
  const Vec3 d{direction.x / shape.equatorialM, direction.y / shape.equatorialM, direction.z / shape.polarM};
  const double a = Dot(d, d), b = Dot(o, d), c = Dot(o, o) - 1.0;
  // c is zero on the surface and negative inside it. The negated test on a also turns away NaN,
  // not just a zero direction.
  if (!(a > 0.0) || c <= 0.0) return std::nullopt;
  const double disc = b * b - a * c;
  if (!(disc > 0.0)) return std::nullopt;
  // The near root in the form that keeps its precision (b < 0 when the ray heads inwards).
  if (b >= 0.0) return std::nullopt;
  // Both terms are positive, so nothing cancels. On a unit sphere, origin (2, 0, 0) and direction
  // (-1, 0, 0) give b = -2, c = 3, disc = 1, q = 3 and s = 1: the hit is (1, 0, 0).
  const double q = -b + std::sqrt(disc);
  const double s = c / q;
  // Scaling the axes leaves s unchanged, so it applies to the unscaled ray, whatever the
  // direction's length.
  return origin + s * direction;
}

void SurfaceLatLonDeg(Vec3 p, long surfaceModel, double& latitudeDeg, double& longitudeDeg) {
  longitudeDeg = ToDegrees(std::atan2(p.y, p.x));
  const double rho = std::hypot(p.x, p.y);
  if (surfaceModel == kSurfaceSphere) {
    latitudeDeg = ToDegrees(std::atan2(p.z, rho));
    return;
  }
  // On the ellipsoid's surface the geodetic latitude follows from the geocentric one exactly.
  const double oneMinusF = 1.0 - kEarthFlattening;
  latitudeDeg = ToDegrees(std::atan2(p.z, rho * oneMinusF * oneMinusF));
}

double SurfaceDistanceKm(long surfaceModel, double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg) {
  if (surfaceModel == kSurfaceSphere) {
    // The longitude difference needs no wrapping, as only its sine and cosine are used: 359 to 1
    // acts as 2 degrees.
    const double p1 = ToRadians(lat1Deg), p2 = ToRadians(lat2Deg), dl = ToRadians(lon2Deg - lon1Deg);
    // Vincenty's form of the central angle: exact for antipodes and short arcs alike.
    const double y = std::hypot(std::cos(p2) * std::sin(dl),
                                std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
    const double x = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
    return std::atan2(y, x) * kEarthMeanRadiusM / 1000.0;
  }
  double s12 = 0.0;
  GeographicLib::Geodesic::WGS84().Inverse(lat1Deg, lon1Deg, lat2Deg, lon2Deg, s12);
  return s12 / 1000.0;
}

BodyAxes OrbitalAxes(const StateVector& tod) {
  const Vec3 z = Unit(-tod.positionM);
  const Vec3 y = Unit(-Cross(tod.positionM, tod.velocityMPerS));
  return {Cross(y, z), y, z};
}

BodyAxes YawSteeringAxes(const StateVector& tod) {
  // The state's velocity is inertial; taking off the ground's own motion leaves what an
  // Earth-fixed point sees.
  const Vec3 relative = tod.velocityMPerS - EarthVelocityAt(tod.positionM);
  return AxesFromZAndX(Unit(-tod.positionM), relative);
}

BodyAxes SunTrackingAxes(const StateVector& tod, Vec3 sunDirectionTod) {
  const BodyAxes orbital = OrbitalAxes(tod);
  const Vec3 z = Unit(-sunDirectionTod);
  Vec3 y = orbital.y - Dot(orbital.y, z) * z;
  // The norm is the sine of the angle between the Sun line and the orbit normal. Near zero y has
  // no usable direction, while orbital x is then square to z.
  if (Norm(y) < 1e-9) return AxesFromZAndX(z, orbital.x);
  y = Unit(y);
  return {Cross(y, z), y, z};
}

EulerAnglesDeg EulerAnglesFrom(const BodyAxes& o, const BodyAxes& b) {
  // The direction cosines C[i][j] = b_i . o_j of the 3-2-1 rotation.
  const double c00 = Dot(b.x, o.x), c01 = Dot(b.x, o.y), c02 = Dot(b.x, o.z);
  const double c12 = Dot(b.y, o.z), c22 = Dot(b.z, o.z);
  EulerAnglesDeg e;
  e.yaw = ToDegrees(std::atan2(c01, c00));
  // Rounding can push the cosine just past 1, where asin would return NaN. Pitch stays within -90
  // to 90.
  e.pitch = ToDegrees(std::asin(std::fmax(-1.0, std::fmin(1.0, -c02))));
  e.roll = ToDegrees(std::atan2(c12, c22));
  return e;
}

Vec3 LookDirection(const BodyAxes& body, double lookAngleDeg) {
  const double a = ToRadians(lookAngleDeg);
  return std::cos(a) * body.z + std::sin(a) * body.y;
}

std::optional<std::vector<Vec3>> FootprintEcefM(const StateVector& tod, const BodyAxes& bodyTod, AutomationDate t,
                                                double firstDeg, double lastDeg, int points,
                                                const SurfaceShape& shape) {
  // Asking for no points succeeds with an empty list, unlike a miss, which returns no list.
  if (points < 1) return std::vector<Vec3>{};
  // One sidereal angle for the satellite and all its rays.
  const double theta = GreenwichApparentSiderealTimeRad(t);
  const double c = std::cos(theta), s = std::sin(theta);
  const Vec3 origin = RotateZ(tod.positionM, c, s);
  const BodyAxes body{RotateZ(bodyTod.x, c, s), RotateZ(bodyTod.y, c, s), RotateZ(bodyTod.z, c, s)};
  std::vector<Vec3> hits;
  hits.reserve(static_cast<std::size_t>(points));
  for (int k = 0; k < points; ++k) {
    // From 20 to 40 degrees, five points look at 20, 25, 30, 35 and 40; a single point looks at
    // 30, which also avoids dividing by zero.
    const double angle = points == 1 ? 0.5 * (firstDeg + lastDeg) : firstDeg + (lastDeg - firstDeg) * k / (points - 1);
    auto hit = RayHitSurface(origin, LookDirection(body, angle), shape);
    // One miss discards the whole footprint, so a caller never gets a partial one.
    if (!hit) return std::nullopt;
    hits.push_back(*hit);
  }
  return hits;
}

double TwoWayDopplerHz(const StateVector& satelliteEcef, Vec3 targetEcefM, double frequencyHz) {
  const Vec3 line = satelliteEcef.positionM - targetEcefM;
  // The target is at rest in this frame, so the satellite's Earth-fixed velocity is the whole
  // relative motion. Closing at 100 m/s with 5 GHz gives about +3336 Hz.
  const double rangeRate = Dot(line, satelliteEcef.velocityMPerS) / Norm(line);
  return -2.0 * frequencyHz * rangeRate / kSpeedOfLightMPerS;
}

}  // namespace model
