#pragma once
// The Earth's shadow: conical umbra and penumbra of the Sun's disc behind the WGS 84 ellipsoid.
// The ellipsoid is made a sphere of the equatorial radius by stretching z by a/b; lines stay lines,
// so which rays from the Sun's disc the Earth stops is unchanged (the Sun's disc is stretched by
// 0.3 %, well below what an eclipse instant shows).

#include "model/frames/Vector3.h"

namespace model {

enum class LightState { Sunlit = 0, Penumbra = 1, Umbra = 2 };

struct ShadowGeometry {
  double sunRadiusRad = 0.0;    // apparent radius of the Sun's disc seen from the satellite
  double earthRadiusRad = 0.0;  // apparent radius of the (stretched) Earth
  double separationRad = 0.0;   // angle between the two centres
  // Negative inside the umbra (or the antumbra when the Sun's disc is the larger), positive outside.
  double UmbraMarginRad() const;
  // Negative inside the penumbra (any part of the Sun hidden), positive in full sunlight.
  double PenumbraMarginRad() const;
};

// Both positions geocentric in one frame (TOD), m.
ShadowGeometry ShadowGeometryOf(Vec3 satellitePositionM, Vec3 sunPositionM);
LightState LightStateOf(const ShadowGeometry& geometry);
// Fraction of the Sun's disc visible [0, 1], from the overlap of the two discs (flat-disc model).
double SunlitFraction(const ShadowGeometry& geometry);

}  // namespace model
