#include "controls/ChartTypes.h"

#include <array>
#include <cwchar>

namespace {

struct Entry {
  const wchar_t* name;
  int group;  // -1: in no group's list
  const wchar_t* description;
};

const wchar_t kSlantPathGases[] = L"Slant path attenuation due to atmospheric gases (dB). ITU-R P.676-13";

// Indexed by chart type.
const std::array<Entry, ChartType::kCount> kCatalogue = {{
    {L"Nodal period", 0, L"Satellite Nodal Period (Anx to Anx in seconds)"},
    {L"Height", 0, L"Satellite Orbit Height over the ellipsoid (km)"},
    {L"Height at Apogee", 0, L"Satellite Orbit Height at Apogee over the ellipsoid (km)"},
    {L"Height at Perigee", 0, L"Satellite Orbit Height at Perigee over the ellipsoid (km)"},
    {L"Velocity", 0, L"Satellite Orbit Velocity in the inertial frame (km/sec)"},
    {L"Ground velocity", 0, L"Satellite Ground Velocity of the subsatellite point over the rotating earth (km/sec)"},
    {L"Acceleration", 0, L"Satellite Orbit Acceleration in the inertial frame (m/sec2)"},
    {L"Mean local solar time at Anx", 0, L"Satellite Mean Local Solar Time at Anx (hours)"},
    {L"Mean local solar time drift at Anx", 0, L"Satellite Mean Local Solar Time Drift at Anx (sec/day)"},
    {L"Beta angle", 0, L"Beta angle (deg) - angle between sun direction and orbit plane"},
    {L"Sun limb angle", 0, L"Sun limb angle (deg) - angle between sun direction and earth horizon seen from satellite"},
    {L"Sun glint", 0,
     L"Sun glint (Cox-Munk model) - at the subsatellite point, as the probability of a spatial sample being "
     L"contaminated by sun glint"},
    {L"Eclipse time", 2, L"Eclipse time (seconds)"},
    {L"Eclipse percent", 2, L"Eclipse time (percent)"},
    {L"Latitude", 0, L"Satellite subsatellite point geodetic Latitude (deg)"},
    {L"Longitude", 0, L"Satellite subsatellite point Longitude (deg)"},
    {L"Sun zenith angle cut-off latitude", 0,
     L"Latitude (deg) at which the sun zenith angle at the subsatellite point reaches its limit"},
    {L"Ground track azimuth", 0, L"Ground track azimuth (degrees), angle between the satellite's ground track and a meridian"},
    {L"Argument of latitude", 0, L"Satellite Argument of Latitude (deg), angle from the ascending node along the orbit"},
    {L"Mean motion (rev per day)", 0, L"Satellite Mean Motion (revolutions per day)"},
    {L"Mean Semimajor axis", 1, L"Satellite Mean Semimajor axis (km)"},
    {L"Mean Eccentricity", 1, L"Satellite Mean Eccentricity"},
    {L"Mean Inclination", 1, L"Satellite Mean Inclination (deg)"},
    {L"Mean RAAN", 1, L"Satellite Mean Right Ascension of the Ascending Node (deg)"},
    {L"Mean Arg perigee", 1, L"Satellite Mean Argument of Perigee (deg)"},
    {L"Mean Radius at Apogee", 1, L"Satellite Mean Radius at Apogee (km)"},
    {L"Mean Radius at Perigee", 1, L"Satellite Mean Radius at Perigee (km)"},
    {L"Osculating Semimajor axis", 1, L"Satellite Osculating Semimajor axis (km)"},
    {L"Osculating Eccentricity", 1, L"Satellite Osculating Eccentricity"},
    {L"Osculating Inclination", 1, L"Satellite Osculating Inclination (deg)"},
    {L"Osculating RAAN", 1, L"Satellite Osculating Right Ascension of the Ascending Node (deg)"},
    {L"Osculating Arg perigee", 1, L"Satellite Osculating Argument of Perigee (deg)"},
    {L"Osculating True Anomaly", -1, L"Satellite Osculating True Anomaly (deg)"},
    {L"Osculating Radius at Apogee", 1, L"Satellite Osculating Radius at Apogee (km)"},
    {L"Osculating Radius at Perigee", 1, L"Satellite Osculating Radius at Perigee (km)"},
    {L"Radius vector", 1, L"Satellite Radius vector, distance from the earth centre (km)"},
    {L"Sun-Synchronous grid", 3, L"Sun Synchronous orbits"},
    {L"Exact-repeat grid", 3, L"Exact repeat orbits"},
    {L"SSO Height vs. Inclination", -1, L"Orbit Height vs. Inclination for Sun Synchronous orbits"},
    {L"Sun zenith angle", 4, L"Sun zenith angle (deg) at the swath inner and outer side edges"},
    {L"Swath width", 4, L"Swath width on the ground, from inner to outer side edge (km)"},
    {L"Incidence angle", 4, L"Incidence angle (deg) at the swath inner and outer side edges"},
    {L"Swath ground speed", 4,
     L"Satellite ground speed at the center of these swath line, in the direction of the swath length (km/sec)"},
    {L"Swath stand-off", 4, L"Cross-track distance between nadir subsatellite point and swath inner and outer side edges (km)"},
    {L"Yaw steering angle", 5, L"Yaw steering angle (deg)"},
    {L"Roll steering angle", 5, L"Roll steering angle (deg)"},
    {L"Pitch steering angle", 5, L"Pitch steering angle (deg)"},
    {L"Point target doppler frequency", 5, L"Point target Doppler frequency (Hz)"},
    {L"Range between satellites", 6, L"Range between two satellites (km)"},
    {L"Range between satellites: along-track", 6, L"Range between two satellites, along-track component (km)"},
    {L"Range between satellites: cross-track", 6, L"Range between two satellites, cross-track component (km)"},
    {L"Range rate between satellites", 6, L"Range rate between two satellites (km/sec)"},
    {L"Angle between satellites", 6, L"Angle between the two satellites' position vectors seen from the earth centre (deg)"},
    {L"Time distance between satellites", 6, L"Time distance between two satellites along the ground track (sec)"},
    {L"Ground trace shift along-track", 6, L"Shift between the two satellites' ground traces, along-track (km)"},
    {L"Ground trace shift cross-track", 6, L"Shift between the two satellites' ground traces, cross-track (km)"},
    {L"Atmospheric attenuation", 6, kSlantPathGases},
    {L"Free-space loss", 6, L"Free-space loss (dB)"},
    {L"Range to antenna", 6, L"Range between antenna and satellite (km)"},
    {L"Range rate to antenna", 6, L"Range rate between antenna and satellite (km/sec)"},
    {L"Elevation", 7, L"Satellite elevation seen from the antenna (deg)"},
    {L"Azimuth", 7, L"Satellite azimuth seen from the antenna (deg)"},
    {L"Azimuth-Elevation", 7, L"Satellite azimuth and elevation seen from the antenna, polar diagram (deg)"},
    {L"Azimuth-Range", 7, L"Satellite azimuth (deg) and range (km) seen from the antenna, polar diagram"},
    {L"Azimuth-Range rate", 7, L"Satellite azimuth (deg) and range rate (km/sec) seen from the antenna, polar diagram"},
    {L"Contact time", 7, L"Contact time (sec)"},
    {L"Solar panels power", 8, L"Solar panels power (watts)"},
    {L"Solar panels cumulated energy", 8, L"Solar panels cumulated energy (watts-hour)"},
    {L"Atmospheric attenuation per km", 9, L"Specific attenuation due to atmospheric gases (dB/km), ITU-R P.676-13"},
    {L"Dry air atmospheric attenuation per km", 9,
     L"Specific attenuation due to atmospheric gases (dB/km), in conditions of dry air. ITU-R P.676-13"},
    {L"Slant path atmospheric attenuation", 9, kSlantPathGases},
    {L"Slant path dry air atmospheric attenuation", 9,
     L"Slant path attenuation due to atmospheric gases (dB), in conditions of dry air. ITU-R P.676-13"},
}};

struct GroupList {
  std::span<const int> types;
  int defaultType;
};

constexpr int kOrbit[] = {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19};
constexpr int kElements[] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 33, 34, 35};
constexpr int kEclipse[] = {12, 13};
constexpr int kRepeat[] = {36, 37};
constexpr int kSwath[] = {39, 40, 41, 42, 43};
constexpr int kAttitude[] = {44, 45, 46, 47};
constexpr int kRange[] = {48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59};
constexpr int kAntenna[] = {60, 61, 58, 59, 62, 63, 64, 65};
constexpr int kEnergy[] = {66, 67};
constexpr int kAtmosphere[] = {68, 69, 70, 71};

const GroupList kGroups[ChartGroup::kCount] = {
    {kOrbit, ChartType::Height},
    {kElements, ChartType::MeanSemimajorAxis},
    {kEclipse, ChartType::EclipseTime},
    {kRepeat, ChartType::SunSynchronousGrid},
    {kSwath, ChartType::SunZenithAngle},
    {kAttitude, ChartType::YawSteeringAngle},
    {kRange, ChartType::RangeBetweenSatellites},
    {kAntenna, ChartType::Elevation},
    {kEnergy, -1},
    {kAtmosphere, ChartType::AtmosphericAttenuationPerKm},
};

bool IsChartType(int t) { return t >= 0 && t < ChartType::kCount; }

}  // namespace

CString GetChartTypeName(int chartType) { return IsChartType(chartType) ? CString(kCatalogue[chartType].name) : CString(); }

int GetChartTypeId(const CString& name) {
  for (int t = 0; t < ChartType::kCount; ++t)
    if (name == kCatalogue[t].name) return t;
  return 0;
}

CString GetChartTypeDescription(int chartType) {
  return IsChartType(chartType) ? CString(kCatalogue[chartType].description) : CString();
}

int GetChartTypeGroup(int chartType) { return IsChartType(chartType) ? kCatalogue[chartType].group : -1; }

std::span<const int> GetChartGroupTypes(int group) {
  if (group < 0 || group >= ChartGroup::kCount) return {};
  return kGroups[group].types;
}

int GetChartGroupDefaultType(int group) {
  if (group < 0 || group >= ChartGroup::kCount) return -1;
  return kGroups[group].defaultType;
}
