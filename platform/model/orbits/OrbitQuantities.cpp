#include "model/orbits/OrbitQuantities.h"

#include "model/bodies/Constants.h"

#include <algorithm>
#include <cmath>

namespace model {

namespace {
constexpr double kRadToDeg = 180.0 / kPi;
}

double HeightM(const J2Orbit& orbit, AutomationDate date) { return GeodeticHeightM(orbit.StateTodAt(date).positionM); }

double ApogeeHeightM(const J2Orbit& orbit, AutomationDate) {
    const KeplerElements& k = orbit.MeanElementsAtEpoch();
    return k.semiMajorAxisM * (1.0 + k.eccentricity) - kEarthEquatorialRadiusM;
}

double PerigeeHeightM(const J2Orbit& orbit, AutomationDate) {
    const KeplerElements& k = orbit.MeanElementsAtEpoch();
    return k.semiMajorAxisM * (1.0 - k.eccentricity) - kEarthEquatorialRadiusM;
}

double GroundVelocityKmPerS(const J2Orbit& orbit, AutomationDate date) {
    const StateVector ecef = orbit.StateEcefAt(date);
    const double r = Norm(ecef.positionM);
    const Vec3 up = (1.0 / r) * ecef.positionM;
    const Vec3 horizontal = ecef.velocityMPerS - Dot(ecef.velocityMPerS, up) * up;
    Geodetic below = EcefToGeodetic(ecef.positionM);
    below.heightM = 0.0;
    const double surfaceRadius = Norm(GeodeticToEcef(below));
    return Norm(horizontal) * surfaceRadius / r / 1000.0;
}

Geodetic SubSatellitePoint(const J2Orbit& orbit, AutomationDate date) {
    return EcefToGeodetic(TodToEcefPosition(orbit.StateTodAt(date).positionM, date));
}

Vec3 EarthFixedPositionKm(const J2Orbit& orbit, AutomationDate date) {
    return (1.0 / 1000.0) * TodToEcefPosition(orbit.StateTodAt(date).positionM, date);
}

double ArgumentOfLatitudeDeg(const J2Orbit& orbit, AutomationDate date) {
    return orbit.OsculatingAt(date).argumentOfLatitudeRad * kRadToDeg;
}

double TrueAnomalyDeg(const J2Orbit& orbit, AutomationDate date) {
    const KeplerElements k = orbit.OsculatingAt(date).elements;
    return WrapTwoPiRad(TrueFromMeanAnomalyRad(k.meanAnomalyRad, k.eccentricity)) * kRadToDeg;
}

double LocalSolarTimeDayFraction(const J2Orbit& orbit, AutomationDate date) {
    const double t = UtcDayFraction(date) + SubSatellitePoint(orbit, date).longitudeDeg / 360.0;
    return t - std::floor(t);
}

double BetaAngleDeg(const J2Orbit& orbit, const SunEphemeris& sun, AutomationDate date) {
    const StateVector s = orbit.StateTodAt(date);
    const Vec3 h = Unit(Cross(s.positionM, s.velocityMPerS));
    return std::asin(std::clamp(Dot(h, sun.DirectionTod(date)), -1.0, 1.0)) * kRadToDeg;
}

double SunLimbAngleDeg(const J2Orbit& orbit, const SunEphemeris& sun, AutomationDate date) {
    const Vec3 r = orbit.StateTodAt(date).positionM;
    const ShadowGeometry g = ShadowGeometryOf(r, sun.PositionTodM(date));
    return (g.separationRad - g.earthRadiusRad) * kRadToDeg;
}

LightState LightStateAt(const J2Orbit& orbit, const SunEphemeris& sun, AutomationDate date) {
    return LightStateOf(ShadowGeometryOf(orbit.StateTodAt(date).positionM, sun.PositionTodM(date)));
}

double SunlitFractionAt(const J2Orbit& orbit, const SunEphemeris& sun, AutomationDate date) {
    return SunlitFraction(ShadowGeometryOf(orbit.StateTodAt(date).positionM, sun.PositionTodM(date)));
}

double SunGlint(const J2Orbit& orbit, const SunEphemeris& sun, AutomationDate date, double latitudeDeg,
                double longitudeDeg) {
    const Vec3 point = GeodeticToEcef({latitudeDeg, longitudeDeg, 0.0});
    const Vec3 normal = EllipsoidNormalEcef(latitudeDeg, longitudeDeg);
    const Vec3 toSun = Unit(TodToEcefPosition(sun.PositionTodM(date), date) - point);
    const Vec3 toSatellite = Unit(TodToEcefPosition(orbit.StateTodAt(date).positionM, date) - point);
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
