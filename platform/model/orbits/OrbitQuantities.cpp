#include "model/orbits/OrbitQuantities.h"

#include "model/bodies/Constants.h"

#include <algorithm>
#include <cmath>

namespace model {

namespace {
constexpr double kRadToDeg = 180.0 / kPi;
}

double HeightM(const Trajectory& orbit, AutomationDate date) {
  return GeodeticHeightM(orbit.PositionTodCoveredM(date));
}

namespace {
KeplerElements ElementsCovered(const Trajectory& orbit, AutomationDate date) {
  const auto k = orbit.ElementsIfCovered(date);
  return k ? *k : orbit.OsculatingCovered(date).elements;  // the latter throws for the missing date
}
}  // namespace

double ApogeeHeightM(const Trajectory& orbit, AutomationDate date) {
  const KeplerElements k = ElementsCovered(orbit, date);
  return k.semiMajorAxisM * (1.0 + k.eccentricity) - kEarthEquatorialRadiusM;
}

double PerigeeHeightM(const Trajectory& orbit, AutomationDate date) {
  const KeplerElements k = ElementsCovered(orbit, date);
  return k.semiMajorAxisM * (1.0 - k.eccentricity) - kEarthEquatorialRadiusM;
}

double GroundVelocityKmPerS(const Trajectory& orbit, AutomationDate date) {
  const StateVector ecef = TodToEcef(orbit.StateTodCovered(date), date);
  const Geodetic g = EcefToGeodetic(ecef.positionM);
  // The nadir point moves by M dlat north and N cos(lat) dlon east, while the satellite moves by
  // (M + h) dlat and (N + h) cos(lat) dlon: scale the local north and east velocity by the
  // meridian and prime-vertical radii of curvature. (A geocentric scaling r_surface / r is off
  // by up to 4 m/s in LEO.)
  const double lat = g.latitudeDeg * kPi / 180.0, lon = g.longitudeDeg * kPi / 180.0;
  const double e2 = kEarthFlattening * (2.0 - kEarthFlattening);
  const double w = 1.0 - e2 * std::sin(lat) * std::sin(lat);
  const double primeVerticalM = kEarthEquatorialRadiusM / std::sqrt(w);
  const double meridianM = kEarthEquatorialRadiusM * (1.0 - e2) / (w * std::sqrt(w));
  const Vec3 east{-std::sin(lon), std::cos(lon), 0.0};
  const Vec3 north{-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
  const double vEast = Dot(ecef.velocityMPerS, east) * primeVerticalM / (primeVerticalM + g.heightM);
  const double vNorth = Dot(ecef.velocityMPerS, north) * meridianM / (meridianM + g.heightM);
  return std::hypot(vEast, vNorth) / 1000.0;
}

Geodetic SubSatellitePoint(const Trajectory& orbit, AutomationDate date) {
  return EcefToGeodetic(TodToEcefPosition(orbit.PositionTodCoveredM(date), date));
}

Vec3 EarthFixedPositionKm(const Trajectory& orbit, AutomationDate date) {
  return (1.0 / 1000.0) * TodToEcefPosition(orbit.PositionTodCoveredM(date), date);
}

double ArgumentOfLatitudeDeg(const Trajectory& orbit, AutomationDate date) {
  return orbit.OsculatingCovered(date).argumentOfLatitudeRad * kRadToDeg;
}

double TrueAnomalyDeg(const Trajectory& orbit, AutomationDate date) {
  const KeplerElements k = orbit.OsculatingCovered(date).elements;
  return WrapTwoPiRad(TrueFromMeanAnomalyRad(k.meanAnomalyRad, k.eccentricity)) * kRadToDeg;
}

double LocalSolarTimeDayFraction(const Trajectory& orbit, AutomationDate date) {
  const double t = UtcDayFraction(date) + SubSatellitePoint(orbit, date).longitudeDeg / 360.0;
  return t - std::floor(t);
}

double BetaAngleDeg(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate date) {
  const StateVector s = orbit.StateTodCovered(date);
  const Vec3 h = Unit(Cross(s.positionM, s.velocityMPerS));
  return std::asin(std::clamp(Dot(h, sun.DirectionTod(date)), -1.0, 1.0)) * kRadToDeg;
}

double SunLimbAngleDeg(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate date) {
  const Vec3 r = orbit.PositionTodCoveredM(date);
  const Vec3 nadir = Unit(-r);
  const Vec3 toSun = Unit(sun.PositionTodM(date) - r);
  const double sunFromNadirRad = AngleBetweenRad(nadir, toSun);
  // The ellipsoid's limb in the plane of nadir and the Sun. Angles are measured in true space:
  // the stretched-sphere view that serves the shadow (where only tangency matters) bends them by
  // up to 0.15 deg. Scaled by D = diag(1/a, 1/a, 1/b) the Earth is the unit sphere, and the ray
  // cos(th) nadir + sin(th) w touches it where (S.d)^2 = |d|^2 (|S|^2 - 1): a quadratic in tan(th).
  Vec3 across = toSun - Dot(toSun, nadir) * nadir;
  if (Norm(across) < 1e-12) across = Cross(nadir, std::fabs(nadir.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0});
  across = Unit(across);
  auto scaled = [](Vec3 v) {
    return Vec3{v.x / kEarthEquatorialRadiusM, v.y / kEarthEquatorialRadiusM, v.z / kEarthPolarRadiusM};
  };
  const Vec3 s = scaled(r), n = scaled(nadir), w = scaled(across);
  const double outside = Dot(s, s) - 1.0;
  // At or below the surface the whole lower sky is Earth.
  if (!(outside > 0.0)) return (sunFromNadirRad - kPi) * kRadToDeg;
  const double A = Dot(s, n), B = Dot(s, w);
  const double alpha = B * B - outside * Dot(w, w);
  const double beta = A * B - outside * Dot(n, w);
  const double gamma = A * A - outside * Dot(n, n);
  const double root = std::sqrt(std::max(0.0, beta * beta - alpha * gamma));
  // Roots of alpha t^2 + 2 beta t + gamma, the cancellation-free pair; the limb on the Sun's side
  // is the positive one (alpha < 0 < gamma outside the ellipsoid).
  const double q = -(beta + std::copysign(root, beta));
  const double t1 = q / alpha, t2 = gamma / q;
  const double limbFromNadirRad = std::atan(std::max(t1, t2));
  return (sunFromNadirRad - limbFromNadirRad) * kRadToDeg;
}

LightState LightStateAt(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate date) {
  return LightStateOf(ShadowGeometryOf(orbit.PositionTodCoveredM(date), sun.PositionTodM(date)));
}

double SunlitFractionAt(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate date) {
  return SunlitFraction(ShadowGeometryOf(orbit.PositionTodCoveredM(date), sun.PositionTodM(date)));
}

double SunGlint(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate date, double latitudeDeg,
                double longitudeDeg) {
  const Vec3 point = GeodeticToEcef({latitudeDeg, longitudeDeg, 0.0});
  const Vec3 normal = EllipsoidNormalEcef(latitudeDeg, longitudeDeg);
  const Vec3 toSun = Unit(TodToEcefPosition(sun.PositionTodM(date), date) - point);
  const Vec3 toSatellite = Unit(TodToEcefPosition(orbit.PositionTodCoveredM(date), date) - point);
  if (Dot(toSun, normal) <= 0.0 || Dot(toSatellite, normal) <= 0.0) return 0.0;
  const Vec3 facet = Unit(toSun + toSatellite);
  const double cosTilt = Dot(facet, normal);
  const double tan2Tilt = (1.0 - cosTilt * cosTilt) / (cosTilt * cosTilt);
  const double slopeVariance = 0.003 + 0.00512 * kSunGlintWindSpeedMPerS;
  return std::exp(-tan2Tilt / slopeVariance);
}

double SolarPanelPowerW(Vec3 panelNormalTod, Vec3 sunFromSatelliteTodM, double areaM2, double efficiency,
                        double sunlitFraction) {
  const double distanceM = Norm(sunFromSatelliteTodM);
  if (distanceM <= 0.0) return 0.0;
  const double cosIncidence = Dot(Unit(panelNormalTod), (1.0 / distanceM) * sunFromSatelliteTodM);
  if (cosIncidence <= 0.0) return 0.0;
  const double au = distanceM / kAstronomicalUnitM;
  const double irradiance = kSolarIrradianceWPerM2 / (au * au);
  return irradiance * areaM2 * efficiency * cosIncidence * std::clamp(sunlitFraction, 0.0, 1.0);
}

}  // namespace model
