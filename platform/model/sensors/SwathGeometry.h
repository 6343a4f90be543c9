#pragma once
// sensors/: the geometry of a side-looking instrument. Body axes of the attitude laws, look rays
// across track, where they meet the surface model in force (the mean-radius sphere or the WGS 84
// ellipsoid), footprints, surface distances and the two-way Doppler of a point target.
//
// Look angles are across-track off-nadir angles (deg): the look direction is body z turned
// towards body +y by the angle, so a positive angle looks right of the flight direction.
#include <optional>
#include <vector>

#include "model/frames/Frames.h"
#include "model/time/AutomationDate.h"

namespace model {

// CXEarth::SurfaceModel values (the host's EARTH_SURFACE).
constexpr long kSurfaceSphere = 0;
constexpr long kSurfaceWgs84 = 1;
bool IsSurfaceModel(long model);

// An ellipsoid of revolution about the Earth-fixed z axis; the sphere has both radii equal.
struct SurfaceShape {
  double equatorialM;
  double polarM;
};
SurfaceShape ShapeOf(long surfaceModel);

// The nearest point where origin + s dir (s > 0) meets the surface; none when the ray misses
// (or grazes it, or starts inside).
std::optional<Vec3> RayHitSurface(Vec3 origin, Vec3 direction, const SurfaceShape& shape);

// Latitude and longitude (deg) of a surface point: geodetic on WGS 84, spherical on the sphere.
void SurfaceLatLonDeg(Vec3 ecefM, long surfaceModel, double& latitudeDeg, double& longitudeDeg);
// The shortest distance over the surface (km): the great circle on the sphere, the geodesic
// (GeographicLib, Karney 2013) on WGS 84.
double SurfaceDistanceKm(long surfaceModel, double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg);

// Right-handed body axes as unit vectors in one frame (x, y, z).
struct BodyAxes {
  Vec3 x, y, z;
};
// The orbital frame: z to the Earth's centre, y against the angular momentum, x = y x z (near
// the velocity). Nadir pointing holds the body on it.
BodyAxes OrbitalAxes(const StateVector& tod);
// Yaw steering: z to the Earth's centre, x along the horizontal part of the velocity relative to
// the rotating Earth, so that a look across track sees no along-track Doppler.
BodyAxes YawSteeringAxes(const StateVector& tod);
// Sun tracking: -z (where the panels face) to the Sun, y against the angular momentum made
// square to z, x = y x z; with the Sun along the momentum, the orbital x stands in for it.
BodyAxes SunTrackingAxes(const StateVector& tod, Vec3 sunDirectionTod);

// The Euler angles (deg) that turn the orbital frame into the body axes: yaw about z first,
// then pitch about the new y, then roll about the new x (a 3-2-1 sequence).
struct EulerAnglesDeg {
  double yaw = 0.0, pitch = 0.0, roll = 0.0;
};
EulerAnglesDeg EulerAnglesFrom(const BodyAxes& orbital, const BodyAxes& body);

// Body z turned towards body +y by the look angle.
Vec3 LookDirection(const BodyAxes& body, double lookAngleDeg);

// The surface points (Earth-fixed, m) of `points` rays spread evenly from the first look angle
// to the last, from the satellite at t held by the body axes (TOD); none when any ray misses.
std::optional<std::vector<Vec3>> FootprintEcefM(const StateVector& tod, const BodyAxes& bodyTod, AutomationDate t,
                                                double firstDeg, double lastDeg, int points, const SurfaceShape& shape);

// Two-way radar Doppler (Hz) of an Earth-fixed target: -2 f dr/dt / c with r the range.
double TwoWayDopplerHz(const StateVector& satelliteEcef, Vec3 targetEcefM, double frequencyHz);

}  // namespace model
