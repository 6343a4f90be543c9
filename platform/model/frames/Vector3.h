#pragma once
// frames/: coordinate frames of the scenario model and the transforms between them: true-of-date
// inertial (TOD, equator and equinox of date), Earth-fixed (ECEF, Greenwich meridian, no polar
// motion) and geodetic coordinates on the WGS 84 ellipsoid. Every function names its frame.

#include <cmath>

namespace model {

// A plain Cartesian triple; the frame and unit are in the name of whatever holds it.
struct Vec3 {
  double x = 0.0, y = 0.0, z = 0.0;

  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
  friend Vec3 operator*(double s, Vec3 a) { return {s * a.x, s * a.y, s * a.z}; }
  friend Vec3 operator*(Vec3 a, double s) { return s * a; }
};

inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double Norm(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Unit(Vec3 a) {
  const double n = Norm(a);
  return n > 0.0 ? (1.0 / n) * a : Vec3{};
}
// Angle between two directions (rad, [0, pi]); atan2 form keeps precision near 0 and pi.
inline double AngleBetweenRad(Vec3 a, Vec3 b) { return std::atan2(Norm(Cross(a, b)), Dot(a, b)); }

}  // namespace model
