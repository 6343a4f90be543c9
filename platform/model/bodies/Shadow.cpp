/*
 * Treats Sun and Earth as two discs on the satellite's sky. ShadowGeometryOf reduces both
 * positions to three angles, and the rest works from those alone: LightStateOf classifies through
 * the two margins, while SunlitFraction measures how much of the Sun's disc the Earth's disc
 * covers.
 */
#include "model/bodies/Shadow.h"

#include "model/bodies/Constants.h"

#include <algorithm>
#include <cmath>

namespace model {

namespace {
Vec3 StretchToSphere(Vec3 p) { return {p.x, p.y, p.z * (kEarthEquatorialRadiusM / kEarthPolarRadiusM)}; }

// A ratio above 1 gives pi/2 instead of NaN.
double SafeAsin(double x) { return std::asin(std::clamp(x, -1.0, 1.0)); }
}  // namespace

double ShadowGeometry::UmbraMarginRad() const { return separationRad - std::fabs(earthRadiusRad - sunRadiusRad); }

double ShadowGeometry::PenumbraMarginRad() const { return separationRad - (earthRadiusRad + sunRadiusRad); }

ShadowGeometry ShadowGeometryOf(Vec3 satellitePositionM, Vec3 sunPositionM) {
  const Vec3 sat = StretchToSphere(satellitePositionM);
  const Vec3 sun = StretchToSphere(sunPositionM);
  // Both positions must be stretched before this subtraction, or the two directions would belong
  // to different spaces.
  const Vec3 toSun = sun - sat;
  const Vec3 toEarth = -sat;
  ShadowGeometry g;
  g.sunRadiusRad = SafeAsin(kSunRadiusM / Norm(toSun));
  // Below the surface the whole sky is Earth: the point is in the umbra.
  g.earthRadiusRad = Norm(sat) > kEarthEquatorialRadiusM ? SafeAsin(kEarthEquatorialRadiusM / Norm(sat)) : kPi;
  g.separationRad = AngleBetweenRad(toSun, toEarth);
  return g;
}

LightState LightStateOf(const ShadowGeometry& g) {
  if (g.PenumbraMarginRad() >= 0.0) return LightState::Sunlit;
  // Antumbra (Sun's disc larger than the Earth's, a ring of Sun left) counts as penumbra.
  if (g.UmbraMarginRad() <= 0.0 && g.earthRadiusRad >= g.sunRadiusRad) return LightState::Umbra;
  return LightState::Penumbra;
}

double SunlitFraction(const ShadowGeometry& g) {
  const double rs = g.sunRadiusRad, re = g.earthRadiusRad, d = g.separationRad;
  if (d >= rs + re) return 1.0;
  if (d <= re - rs) return 0.0;
  const double sunArea = kPi * rs * rs;
  // The Earth's disc lies wholly on the Sun's: with re half of rs, 0.75 stays visible. Past this
  // return d exceeds |rs - re|, so the divisions by d below never meet zero.
  if (d <= rs - re) return 1.0 - (re * re) / (rs * rs);
  // Lens area of two overlapping discs.
  const double a1 = std::acos(std::clamp((d * d + rs * rs - re * re) / (2.0 * d * rs), -1.0, 1.0));
  const double a2 = std::acos(std::clamp((d * d + re * re - rs * rs) / (2.0 * d * re), -1.0, 1.0));
  const double overlap = rs * rs * (a1 - std::sin(2.0 * a1) / 2.0) + re * re * (a2 - std::sin(2.0 * a2) / 2.0);
  return std::clamp(1.0 - overlap / sunArea, 0.0, 1.0);
}

}  // namespace model
