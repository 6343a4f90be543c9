#pragma once
// Geocentric latitude and longitude of a direction: lat -pi/2..pi/2, lon -pi..pi (rad), the
// longitude counted from +x toward +y and the latitude from the x-y plane toward +z. Along the z
// axis the longitude is 0; the zero vector gives 0, 0.
#include "halvex/Units.h"
#include "halvex/Vector3.h"

class CLatLon {
public:
  double lat = 0.0;  // rad
  double lon = 0.0;  // rad

  struct Degrees {
    double lat = 0.0;  // deg
    double lon = 0.0;  // deg
  };

  constexpr CLatLon() = default;
  constexpr CLatLon(double latRad, double lonRad) : lat(latRad), lon(lonRad) {}
  explicit CLatLon(const CVector3& v) : CLatLon(FromVector3(v)) {}

  static CLatLon FromVector3(const CVector3& v) {
    return {std::atan2(v.z, std::hypot(v.x, v.y)), std::atan2(v.y, v.x)};
  }
  Degrees ToDegrees() const { return {::ToDegrees(lat), ::ToDegrees(lon)}; }
  // The unit vector of this direction.
  CVector3 ToVector3() const { return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)}; }
};
