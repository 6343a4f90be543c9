#pragma once
// A 3-vector of doubles. The frame and unit are the caller's: the functions that return one
// say which (e.g. an Earth-fixed position in km).
#include <cmath>

class CVector3 {
public:
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  constexpr CVector3() = default;
  constexpr CVector3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

  double Length() const { return std::sqrt(Dot(*this)); }
  constexpr double Dot(const CVector3& o) const { return x * o.x + y * o.y + z * o.z; }
  constexpr CVector3 Cross(const CVector3& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  static constexpr double Dot(const CVector3& a, const CVector3& b) { return a.Dot(b); }
  static constexpr CVector3 Cross(const CVector3& a, const CVector3& b) { return a.Cross(b); }

  // The unit vector along this one; the zero vector stays zero.
  CVector3 Normalized() const;

  // The angle between the two directions, 0..pi (rad); 0 when either is the zero vector.
  double AngleRad(const CVector3& o) const;
  static double AngleRad(const CVector3& a, const CVector3& b) { return a.AngleRad(b); }

  // The angle that turns this direction into o's, -pi..pi (rad), positive when the turn is
  // counter-clockwise seen from the tip of normal (right-handed about normal). Only the side of
  // normal matters, not its length or its component in the plane of the two vectors.
  double AngleRadSigned(const CVector3& o, const CVector3& normal) const;
  static double AngleRadSigned(const CVector3& a, const CVector3& b, const CVector3& normal) {
    return a.AngleRadSigned(b, normal);
  }

  constexpr CVector3 operator+(const CVector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr CVector3 operator-(const CVector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr CVector3 operator-() const { return {-x, -y, -z}; }
  constexpr CVector3 operator*(double k) const { return {x * k, y * k, z * k}; }
  constexpr CVector3 operator/(double k) const { return {x / k, y / k, z / k}; }
  friend constexpr CVector3 operator*(double k, const CVector3& v) { return v * k; }
  CVector3& operator+=(const CVector3& o) { return *this = *this + o; }
  CVector3& operator-=(const CVector3& o) { return *this = *this - o; }
  CVector3& operator*=(double k) { return *this = *this * k; }
  friend constexpr bool operator==(const CVector3&, const CVector3&) = default;
};
