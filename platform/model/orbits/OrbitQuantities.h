#pragma once
// Quantities of a predicted orbit at an instant: heights, ground speed, sub-satellite point,
// local solar time, Sun angles, sun glint, solar-panel power. Units are in the names; angles in
// degrees here because that is what the members report.

#include "model/bodies/Shadow.h"
#include "model/bodies/Sun.h"
#include "model/frames/GeodeticHeight.h"
#include "model/orbits/J2Orbit.h"
#include "model/orbits/Trajectory.h"

namespace model {

// Every function here takes a predicted or historical orbit at an instant it covers
// (Trajectory::Covers); at one it does not, it throws std::out_of_range naming the date.

// Geodetic height (m) of the osculating position above WGS 84.
double HeightM(const Trajectory& orbit, AutomationDate date);
// The same for a predicted orbit, without the virtual calls (every height sample takes it).
inline double HeightM(const J2Orbit& orbit, AutomationDate date) {
  return GeodeticHeightInlineM(orbit.PositionTodAtM(date));
}
// Apogee and perigee heights, a (1 +/- e) minus the equatorial radius (m), of the elements that
// describe the orbit at date: the mean ones, without the short-period ripple, where the orbit has
// them (predicted orbits, element sets), the osculating ones of a state-vector list.
double ApogeeHeightM(const Trajectory& orbit, AutomationDate date);
double PerigeeHeightM(const Trajectory& orbit, AutomationDate date);
// Speed of the geodetic sub-satellite point over the ellipsoid (km/s), Earth-fixed: the rate of
// change of the nadir point itself, from the local north and east velocity and the ellipsoid's
// radii of curvature.
double GroundVelocityKmPerS(const Trajectory& orbit, AutomationDate date);
Geodetic SubSatellitePoint(const Trajectory& orbit, AutomationDate date);
Vec3 EarthFixedPositionKm(const Trajectory& orbit, AutomationDate date);
double ArgumentOfLatitudeDeg(const Trajectory& orbit, AutomationDate date);  // osculating, [0, 360)
double TrueAnomalyDeg(const Trajectory& orbit, AutomationDate date);         // osculating, [0, 360)
// Mean local solar time at the sub-satellite point (day fraction, [0, 1)): UT plus longitude / 360.
double LocalSolarTimeDayFraction(const Trajectory& orbit, AutomationDate date);
// Angle between the orbit plane (osculating angular momentum) and the Sun direction (deg, [-90, 90]),
// positive on the side of the angular momentum.
double BetaAngleDeg(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate date);
// Elevation of the Sun's centre above the Earth's limb seen from the satellite (deg): in the plane
// of nadir and the Sun, the angle from nadir to the Sun minus the angle from nadir to the WGS 84
// ellipsoid's limb; negative behind the Earth.
double SunLimbAngleDeg(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate date);

LightState LightStateAt(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate date);
double SunlitFractionAt(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate date);

// Cox-Munk (1954) isotropic sea-surface slope distribution with a wind of kSunGlintWindSpeedMPerS:
// slope variance 0.003 + 0.00512 W. The value is the slope density of the facet that mirrors the
// Sun into the satellite, relative to a flat facet's, in [0, 1]; 0 when the Sun or the satellite is
// below the point's horizon.
inline constexpr double kSunGlintWindSpeedMPerS = 7.0;
double SunGlint(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate date, double latitudeDeg,
                double longitudeDeg);

// Electric power (W) of a flat panel: irradiance at the Sun's distance times area, efficiency,
// the cosine of the incidence (0 when lit from behind) and the sunlit fraction of the Sun's disc.
// panelNormalTod: unit outward normal; sunFromSatelliteTod: satellite-to-Sun vector (m).
double SolarPanelPowerW(Vec3 panelNormalTod, Vec3 sunFromSatelliteTodM, double areaM2, double efficiency,
                        double sunlitFraction);

}  // namespace model
