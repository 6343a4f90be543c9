#pragma once
// Independent references for the Sun-angle tests: a low-precision Sun series, the IAU 1982 mean
// sidereal time, the mean Sun's right ascension and geodetic conversions written out here. Nothing
// here calls the model's Sun, frame or time code.

#include "model/bodies/Constants.h"
#include "model/frames/Vector3.h"

#include <cmath>

namespace reference {

using model::Vec3;

inline constexpr double kDeg = model::kPi / 180.0;
// Automation date (UTC days since 1899-12-30) to Julian date; valid for the non-negative dates used here.
inline double JulianDate(double automationDate) { return automationDate + 2415018.5; }

// The Astronomical Almanac's low-precision Sun (section C, "Low precision formulas for the Sun"):
// apparent direction within 0.01 deg for 1950-2050, equator and equinox of date. Geocentric, m.
inline Vec3 LowPrecisionSunM(double automationDate) {
  const double n = JulianDate(automationDate) - 2451545.0;
  const double L = 280.460 + 0.9856474 * n;
  const double g = (357.528 + 0.9856003 * n) * kDeg;
  const double lambda = (L + 1.915 * std::sin(g) + 0.020 * std::sin(2.0 * g)) * kDeg;
  const double epsilon = (23.439 - 0.0000004 * n) * kDeg;
  const double distanceM = (1.00014 - 0.01671 * std::cos(g) - 0.00014 * std::cos(2.0 * g)) * model::kAstronomicalUnitM;
  return distanceM * Vec3{std::cos(lambda), std::cos(epsilon) * std::sin(lambda), std::sin(epsilon) * std::sin(lambda)};
}

inline double CenturiesFromJ2000(double automationDate) { return (JulianDate(automationDate) - 2451545.0) / 36525.0; }

// Right ascension of the mean Sun (rad), Aoki et al. (1982): 18h41m50.54841s + 8640184.812866 s T
// + 0.093104 s T^2, the term that makes GMST = UT1 + alpha - 12h.
inline double MeanSunRightAscensionRad(double automationDate) {
  const double t = CenturiesFromJ2000(automationDate);
  const double seconds = 67310.54841 + 8640184.812866 * t + 0.093104 * t * t;
  return std::fmod(seconds / 240.0, 360.0) * kDeg;
}

// Greenwich mean sidereal time (rad), IAU 1982, from the same expression plus the UT1 day angle.
// Within 0.005 deg of the apparent sidereal time (the equation of the equinoxes).
inline double GmstRad(double automationDate) {
  const double utDays = automationDate - std::floor(automationDate);
  return std::remainder(MeanSunRightAscensionRad(automationDate) + (utDays - 0.5) * model::kTwoPi, model::kTwoPi);
}

// Inertial (equinox of date) -> Earth-fixed by a rotation of GMST about z.
inline Vec3 ToEarthFixed(Vec3 v, double automationDate) {
  const double th = GmstRad(automationDate), c = std::cos(th), s = std::sin(th);
  return {c * v.x + s * v.y, -s * v.x + c * v.y, v.z};
}

struct LatLonHeight {
  double latRad, lonRad, heightM;
};

// Bowring's iteration for geodetic coordinates on WGS 84.
inline LatLonHeight Geodetic(Vec3 ecef) {
  const double a = model::kEarthEquatorialRadiusM, f = model::kEarthFlattening, e2 = f * (2 - f);
  const double p = std::hypot(ecef.x, ecef.y);
  double lat = std::atan2(ecef.z, p * (1 - e2)), h = 0.0;
  for (int i = 0; i < 10; ++i) {
    const double n = a / std::sqrt(1 - e2 * std::sin(lat) * std::sin(lat));
    h = p / std::cos(lat) - n;
    lat = std::atan2(ecef.z, p * (1 - e2 * n / (n + h)));
  }
  return {lat, std::atan2(ecef.y, ecef.x), h};
}

inline Vec3 SurfacePoint(double latRad, double lonRad) {
  const double a = model::kEarthEquatorialRadiusM, f = model::kEarthFlattening, e2 = f * (2 - f);
  const double n = a / std::sqrt(1 - e2 * std::sin(latRad) * std::sin(latRad));
  return {n * std::cos(latRad) * std::cos(lonRad), n * std::cos(latRad) * std::sin(lonRad),
          n * (1 - e2) * std::sin(latRad)};
}

inline Vec3 Normal(double latRad, double lonRad) {
  return {std::cos(latRad) * std::cos(lonRad), std::cos(latRad) * std::sin(lonRad), std::sin(latRad)};
}

// Solar zenith angle (rad) at the geodetic nadir point of an inertial position.
inline double SubSatelliteSzaRad(Vec3 satelliteInertialM, double automationDate) {
  const LatLonHeight g = Geodetic(ToEarthFixed(satelliteInertialM, automationDate));
  const Vec3 sun = ToEarthFixed(LowPrecisionSunM(automationDate), automationDate);
  return model::AngleBetweenRad(Normal(g.latRad, g.lonRad), sun - SurfacePoint(g.latRad, g.lonRad));
}

}  // namespace reference
