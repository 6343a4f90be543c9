/*
 * Holds the constant tables behind the chart wizard and answers lookups into them by plain
 * integer. A chart type indexes kCatalogue, an x-axis type kXAxes and a group kGroups, so the
 * order of the rows is the numbering itself. The tables meet in GetChartTypeStyles: an x-axis row
 * either carries its styles or names the member of the chart type's StyleOffers to read. Each
 * lookup by number checks the range first and answers a neutral value outside it. The tables are
 * constant, and the spans, pointers and references handed out refer to static storage.
 */
#include "controls/ChartTypes.h"

#include <array>
#include <cwchar>

namespace {

using G = ChartGroup;
using F = ChartFamily;
using R = WizardRoute;
using C = ChartClass;
using X = XAxisType;
using Y = YAxisType;
using S = ChartStyle;
// Types 32 and 38 carry it: they keep a full row, so they can still be named, described and routed
// by number, but no group list shows them.
constexpr int kNoGroup = -1;

// Offered x-axes, default first.
constexpr int kOrbitAxes[] = {X::TimeUtc,     X::FoldedToOneOrbit, X::Latitude, X::ArgumentOfLatitude,
                              X::SampleAtAnx, X::SampleAtDnx};
// For the eclipse charts and the contact time (12, 13, 65). Both x-axis rows carry their own
// styles, so GetChartTypeStyles answers stacked bars here without reading the type's StyleOffers.
constexpr int kCountAxes[] = {X::OrbitNumber, X::DayNumber};
// The latitude chart (14) takes this list, which leaves out latitude, its own quantity. The
// attenuation, free-space loss and antenna charts 56 to 61 share it.
constexpr int kTimeFoldedArgLatAxes[] = {X::TimeUtc, X::FoldedToOneOrbit, X::ArgumentOfLatitude};
// The cut-off latitude chart (16) offers this single axis, so it is sampled at the ascending nodes
// and nowhere else.
constexpr int kAnxAxis[] = {X::SampleAtAnx};
// The argument-of-latitude chart does not offer its own quantity as the argument.
constexpr int kArgLatitudeChartAxes[] = {X::TimeUtc, X::FoldedToOneOrbit, X::Latitude, X::SampleAtAnx, X::SampleAtDnx};
// Of the two repeat grids only the sun-synchronous one offers inclination as an axis; the
// exact-repeat grid takes it as a single value, ChartParams::Inclination.
constexpr int kSsoGridAxes[] = {X::OrbitHeight, X::OrbitInclination, X::NodalPeriod};
constexpr int kErGridAxes[] = {X::OrbitHeight, X::NodalPeriod};
// The height-inclination chart (38) shares x-axis 11 with the sun-synchronous grid (36) but not
// its styles: its offer has line, scatter and area where the grid has points.
constexpr int kInclinationAxis[] = {X::OrbitInclination};
// For the steering charts 44 to 47 and the solar panel charts 66 and 67. Each axis here samples at
// a fixed step; the two node samplings are left out.
constexpr int kTimeFoldedLatArgLatAxes[] = {X::TimeUtc, X::FoldedToOneOrbit, X::Latitude, X::ArgumentOfLatitude};
// For types 48 to 53. Latitude and argument of latitude are left out here, while the ground trace
// shifts 54 and 55 offer both through kOrbitAxes.
constexpr int kTwoSatelliteAxes[] = {X::TimeUtc, X::FoldedToOneOrbit, X::SampleAtAnx, X::SampleAtDnx};
// The radar diagram comes first, so it is preselected for the polar charts 62 to 64. Its styles
// come from the chart type, those of the azimuth axis from the axis row.
constexpr int kPolarAxes[] = {X::RadarDiagram, X::Azimuth};
// Goes with kDbPerKmAxis in rows 68 and 69, as kSlantAxes goes with kDbAxis in rows 70 and 71: the
// attenuation per km can be drawn over height, the slant path total over elevation.
constexpr int kPerKmAxes[] = {X::Frequency, X::Height};
constexpr int kSlantAxes[] = {X::Frequency, X::Elevation};

// These are the numbers 0 and 1, which choose the value title on the grid x-axes 10 to 12. The
// height-inclination chart has y-axis 2 instead and so gets the height title on x-axis 11.
constexpr int kCycleAxes[] = {Y::RepeatCycle, Y::CycleLength};
constexpr int kHeightAxis[] = {Y::OrbitHeight};
constexpr int kDbPerKmAxis[] = {Y::DecibelPerKm};
constexpr int kDbAxis[] = {Y::Decibel};

// Offered styles, default first.
constexpr int kLines[] = {S::Line, S::LineSpline, S::LineScatter, S::Area, S::AreaSpline};
// The range area is in no other list, so only the swath charts 39 to 43 can offer it.
constexpr int kScatterRange[] = {S::LineScatter, S::RangeArea};
constexpr int kLineScatterArea[] = {S::Line, S::LineScatter, S::Area};
constexpr int kScatter[] = {S::LineScatter};
// The filled radar styles 7 and 8 are in neither this list nor kRadar, so they are not offered,
// although x-axis 3 turns a chart radar for them too.
constexpr int kScatterRadar[] = {S::LineScatter, S::RadarLine, S::RadarSpline};
constexpr int kRadar[] = {S::RadarLine, S::RadarSpline};
// The repeat grids reach this through StyleOffers::grid; the frequency, height and elevation
// x-axes carry it in their own rows, whatever the chart type.
constexpr int kPoint[] = {S::PointChart};
constexpr int kStackedBar[] = {S::StackedBar};

// The five spans follow the member order of StyleOffers: time, folded, argLatitude, radar, grid.
// An empty one means that no style is offered on those x-axes. The height chart (1), for example,
// gets five styles beginning with Line on x-axis 0, scatter alone on x-axis 2, and scatter with
// two radar styles on x-axis 3.
constexpr StyleOffers kOrbitStyles{kLines, kScatter, kScatterRadar, {}, {}};
// Also the offer of a number outside the catalogue.
constexpr StyleOffers kNoTimeStyles{{}, kScatter, kScatterRadar, {}, {}};
constexpr StyleOffers kGridStyles{{}, kScatter, kScatterRadar, {}, kPoint};
constexpr StyleOffers kHeightInclinationStyles{{}, kScatter, kScatterRadar, {}, kLineScatterArea};
// The swath charts with an inner and an outer edge draw a range between them.
constexpr StyleOffers kTwoSidedSwathStyles{kScatterRange, kScatterRange, kScatterRange, {}, {}};
// Differs from the two-sided offer away from the time axes: over one orbit or latitude the width
// has scatter alone, and over argument of latitude scatter and radar, but no range area.
constexpr StyleOffers kSwathWidthStyles{kScatterRange, kScatter, kScatterRadar, {}, {}};
// Serves the solar panel charts 66 and 67 as well as the antenna charts 58 to 61. On the time axes
// it lacks the two spline styles that kOrbitStyles has.
constexpr StyleOffers kAntennaStyles{kLineScatterArea, kScatter, kScatterRadar, {}, {}};
// The one offer with radar filled. On the radar diagram (6) a chart type with any other offer gets
// an empty list.
constexpr StyleOffers kPolarStyles{{}, kScatter, kScatterRadar, kRadar, {}};

// Rows 56 and 70 share this text, so a change here alters the description of both; the dry air row
// 71 has its own.
const wchar_t kSlantPathGases[] = L"Slant path attenuation due to atmospheric gases (dB). ITU-R P.676-13";

// Indexed by chart type.
// clang-format off
const std::array<ChartTypeRow, ChartType::kCount> kCatalogue = {{
    // 0
    {L"Nodal period", G::Orbit, L"Satellite Nodal Period (Anx to Anx in seconds)",
     F::OrbitQuantity, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitNodalPeriod},
    // 1
    {L"Height", G::Orbit, L"Satellite Orbit Height over the ellipsoid (km)",
     F::OrbitQuantity, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitHeight},
    // 2
    {L"Height at Apogee", G::Orbit, L"Satellite Orbit Height at Apogee over the ellipsoid (km)",
     F::OrbitQuantity, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitHeightApogee},
    // 3
    {L"Height at Perigee", G::Orbit, L"Satellite Orbit Height at Perigee over the ellipsoid (km)",
     F::OrbitQuantity, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitHeightPerigee},
    // 4
    {L"Velocity", G::Orbit, L"Satellite Orbit Velocity in the inertial frame (km/sec)",
     F::OrbitQuantity, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitVelocity},
    // 5
    {L"Ground velocity", G::Orbit, L"Satellite Ground Velocity of the subsatellite point over the rotating earth (km/sec)",
     F::OrbitQuantity, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitVelocityOnGround},
    // 6
    {L"Acceleration", G::Orbit, L"Satellite Orbit Acceleration in the inertial frame (m/sec2)",
     F::OrbitQuantity, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitAcceleration},
    // 7
    {L"Mean local solar time at Anx", G::Orbit, L"Satellite Mean Local Solar Time at Anx (hours)",
     F::OrbitQuantity, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitMLST},
    // 8
    {L"Mean local solar time drift at Anx", G::Orbit, L"Satellite Mean Local Solar Time Drift at Anx (sec/day)",
     F::OrbitQuantity, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitMLSTDrift},
    // 9
    {L"Beta angle", G::Orbit, L"Beta angle (deg) - angle between sun direction and orbit plane",
     F::OrbitQuantity, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitBetaAngle},
    // 10
    {L"Sun limb angle", G::Orbit, L"Sun limb angle (deg) - angle between sun direction and earth horizon seen from satellite",
     F::OrbitQuantity, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitSunLimbAngle},
    // 11
    {L"Sun glint", G::Orbit, L"Sun glint (Cox-Munk model) - at the subsatellite point, as the probability of a spatial sample being "
     L"contaminated by sun glint",
     F::OrbitQuantity, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitSunGlint},
    // 12
    {L"Eclipse time", G::Eclipse, L"Eclipse time (seconds)",
     F::Eclipse, R::SatOrbM, kCountAxes, {}, &kNoTimeStyles, C::OrbitEclipseTime},
    // 13
    {L"Eclipse percent", G::Eclipse, L"Eclipse time (percent)",
     F::Eclipse, R::SatOrbM, kCountAxes, {}, &kNoTimeStyles, C::OrbitEclipsePercent},
    // 14
    {L"Latitude", G::Orbit, L"Satellite subsatellite point geodetic Latitude (deg)",
     F::OrbitQuantity, R::SatOrbM, kTimeFoldedArgLatAxes, {}, &kOrbitStyles, C::OrbitLatitude},
    // 15
    {L"Longitude", G::Orbit, L"Satellite subsatellite point Longitude (deg)",
     F::OrbitQuantity, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitLongitude},
    // 16
    {L"Sun zenith angle cut-off latitude", G::Orbit, L"Latitude (deg) at which the sun zenith angle at the subsatellite point reaches its limit",
     F::OrbitQuantity, R::SatOrbM, kAnxAxis, {}, &kOrbitStyles, C::OrbitSZACutoff},
    // 17
    {L"Ground track azimuth", G::Orbit, L"Ground track azimuth (degrees), angle between the satellite's ground track and a meridian",
     F::OrbitQuantity, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitGroundTrackAzimuth},
    // 18
    {L"Argument of latitude", G::Orbit, L"Satellite Argument of Latitude (deg), angle from the ascending node along the orbit",
     F::OrbitQuantity, R::SatOrbM, kArgLatitudeChartAxes, {}, &kOrbitStyles, C::OrbitArgLatitude},
    // 19
    {L"Mean motion (rev per day)", G::Orbit, L"Satellite Mean Motion (revolutions per day)",
     F::OrbitQuantity, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitMeanMotion},
    // 20
    {L"Mean Semimajor axis", G::OrbitElements, L"Satellite Mean Semimajor axis (km)",
     F::OrbitElements, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitSemiMajorAxis, 3},
    // 21
    {L"Mean Eccentricity", G::OrbitElements, L"Satellite Mean Eccentricity",
     F::OrbitElements, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitEccentricity, 3},
    // 22
    {L"Mean Inclination", G::OrbitElements, L"Satellite Mean Inclination (deg)",
     F::OrbitElements, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitInclination, 3},
    // 23
    {L"Mean RAAN", G::OrbitElements, L"Satellite Mean Right Ascension of the Ascending Node (deg)",
     F::OrbitElements, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitRAAN, 3},
    // 24
    {L"Mean Arg perigee", G::OrbitElements, L"Satellite Mean Argument of Perigee (deg)",
     F::OrbitElements, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitArgPerigee, 3},
    // 25
    {L"Mean Radius at Apogee", G::OrbitElements, L"Satellite Mean Radius at Apogee (km)",
     F::OrbitElements, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitApogeeRadius, 3},
    // 26
    {L"Mean Radius at Perigee", G::OrbitElements, L"Satellite Mean Radius at Perigee (km)",
     F::OrbitElements, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitPerigeeRadius, 3},
    // 27
    {L"Osculating Semimajor axis", G::OrbitElements, L"Satellite Osculating Semimajor axis (km)",
     F::OrbitElements, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitSemiMajorAxis, 2},
    // 28
    {L"Osculating Eccentricity", G::OrbitElements, L"Satellite Osculating Eccentricity",
     F::OrbitElements, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitEccentricity, 2},
    // 29
    {L"Osculating Inclination", G::OrbitElements, L"Satellite Osculating Inclination (deg)",
     F::OrbitElements, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitInclination, 2},
    // 30
    {L"Osculating RAAN", G::OrbitElements, L"Satellite Osculating Right Ascension of the Ascending Node (deg)",
     F::OrbitElements, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitRAAN, 2},
    // 31
    {L"Osculating Arg perigee", G::OrbitElements, L"Satellite Osculating Argument of Perigee (deg)",
     F::OrbitElements, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitArgPerigee, 2},
    // 32
    {L"Osculating True Anomaly", kNoGroup, L"Satellite Osculating True Anomaly (deg)",
     F::OrbitElements, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitTrueAnonaly},
    // 33
    {L"Osculating Radius at Apogee", G::OrbitElements, L"Satellite Osculating Radius at Apogee (km)",
     F::OrbitElements, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitApogeeRadius, 2},
    // 34
    {L"Osculating Radius at Perigee", G::OrbitElements, L"Satellite Osculating Radius at Perigee (km)",
     F::OrbitElements, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitPerigeeRadius, 2},
    // 35
    {L"Radius vector", G::OrbitElements, L"Satellite Radius vector, distance from the earth centre (km)",
     F::OrbitElements, R::SatOrbM, kOrbitAxes, {}, &kOrbitStyles, C::OrbitRadiusVector},
    // 36
    {L"Sun-Synchronous grid", G::RepeatTrack, L"Sun Synchronous orbits",
     F::Grid, R::ParamsSSO, kSsoGridAxes, kCycleAxes, &kGridStyles, C::GridSSO},
    // 37
    {L"Exact-repeat grid", G::RepeatTrack, L"Exact repeat orbits",
     F::Grid, R::ParamsER, kErGridAxes, kCycleAxes, &kGridStyles, C::GridER},
    // 38
    {L"SSO Height vs. Inclination", kNoGroup, L"Orbit Height vs. Inclination for Sun Synchronous orbits",
     F::Grid, R::ParamsHI, kInclinationAxis, kHeightAxis, &kHeightInclinationStyles, C::HeightInclination},
    // 39
    {L"Sun zenith angle", G::Swath, L"Sun zenith angle (deg) at the swath inner and outer side edges",
     F::Swath, R::SatOrbSwath, kOrbitAxes, {}, &kTwoSidedSwathStyles, C::SwathSZA},
    // 40
    {L"Swath width", G::Swath, L"Swath width on the ground, from inner to outer side edge (km)",
     F::Swath, R::SatOrbSwath, kOrbitAxes, {}, &kSwathWidthStyles, C::SwathWidth},
    // 41
    {L"Incidence angle", G::Swath, L"Incidence angle (deg) at the swath inner and outer side edges",
     F::Swath, R::SatOrbSwath, kOrbitAxes, {}, &kTwoSidedSwathStyles, C::SwathIncidenceAngle},
    // 42
    {L"Swath ground speed", G::Swath, L"Satellite ground speed at the center of these swath line, in the direction of the swath length (km/sec)",
     F::Swath, R::SatOrbSwath, kOrbitAxes, {}, &kTwoSidedSwathStyles, C::SwathGroundSpeed},
    // 43
    {L"Swath stand-off", G::Swath, L"Cross-track distance between nadir subsatellite point and swath inner and outer side edges (km)",
     F::Swath, R::SatOrbSwath, kOrbitAxes, {}, &kTwoSidedSwathStyles, C::SwathStandOff},
    // 44
    {L"Yaw steering angle", G::Attitude, L"Yaw steering angle (deg)",
     F::Steering, R::SatOrbM, kTimeFoldedLatArgLatAxes, {}, &kOrbitStyles, C::Steering},
    // 45
    {L"Roll steering angle", G::Attitude, L"Roll steering angle (deg)",
     F::Steering, R::SatOrbM, kTimeFoldedLatArgLatAxes, {}, &kOrbitStyles, C::Steering},
    // 46
    {L"Pitch steering angle", G::Attitude, L"Pitch steering angle (deg)",
     F::Steering, R::SatOrbM, kTimeFoldedLatArgLatAxes, {}, &kOrbitStyles, C::Steering},
    // 47
    {L"Point target doppler frequency", G::Attitude, L"Point target Doppler frequency (Hz)",
     F::Steering, R::SatOrbDoppler, kTimeFoldedLatArgLatAxes, {}, &kOrbitStyles, C::Steering},
    // 48
    {L"Range between satellites", G::Range, L"Range between two satellites (km)",
     F::TwoSatellite, R::SatOrb2, kTwoSatelliteAxes, {}, &kOrbitStyles, C::SatellitesRange},
    // 49
    {L"Range between satellites: along-track", G::Range, L"Range between two satellites, along-track component (km)",
     F::TwoSatellite, R::SatOrb2, kTwoSatelliteAxes, {}, &kOrbitStyles, C::SatellitesRangeAlong},
    // 50
    {L"Range between satellites: cross-track", G::Range, L"Range between two satellites, cross-track component (km)",
     F::TwoSatellite, R::SatOrb2, kTwoSatelliteAxes, {}, &kOrbitStyles, C::SatellitesRangeCross},
    // 51
    {L"Range rate between satellites", G::Range, L"Range rate between two satellites (km/sec)",
     F::TwoSatellite, R::SatOrb2, kTwoSatelliteAxes, {}, &kOrbitStyles, C::SatellitesRangeRate},
    // 52
    {L"Angle between satellites", G::Range, L"Angle between the two satellites' position vectors seen from the earth centre (deg)",
     F::TwoSatellite, R::SatOrb2, kTwoSatelliteAxes, {}, &kOrbitStyles, C::SatellitesRangeAngle},
    // 53
    {L"Time distance between satellites", G::Range, L"Time distance between two satellites along the ground track (sec)",
     F::TwoSatellite, R::SatOrb2, kTwoSatelliteAxes, {}, &kOrbitStyles, C::SatellitesTimeDistance},
    // 54
    {L"Ground trace shift along-track", G::Range, L"Shift between the two satellites' ground traces, along-track (km)",
     F::TwoSatellite, R::SatOrb2, kOrbitAxes, {}, &kOrbitStyles, C::SatellitesGroundTraceShiftAlong},
    // 55
    {L"Ground trace shift cross-track", G::Range, L"Shift between the two satellites' ground traces, cross-track (km)",
     F::TwoSatellite, R::SatOrb2, kOrbitAxes, {}, &kOrbitStyles, C::SatellitesGroundTraceShiftCross},
    // 56
    {L"Atmospheric attenuation", G::Range, kSlantPathGases,
     F::TwoSatellite, R::SatOrb2, kTimeFoldedArgLatAxes, {}, &kOrbitStyles, C::SatellitesAtmosphericAttenuation},
    // 57
    {L"Free-space loss", G::Range, L"Free-space loss (dB)",
     F::TwoSatellite, R::SatOrb2, kTimeFoldedArgLatAxes, {}, &kOrbitStyles, C::SatellitesFreeSpaceLoss},
    // 58
    {L"Range to antenna", G::Range, L"Range between antenna and satellite (km)",
     F::Antenna, R::SatOrbAnt, kTimeFoldedArgLatAxes, {}, &kAntennaStyles, C::AntennaRange},
    // 59
    {L"Range rate to antenna", G::Range, L"Range rate between antenna and satellite (km/sec)",
     F::Antenna, R::SatOrbAnt, kTimeFoldedArgLatAxes, {}, &kAntennaStyles, C::AntennaRangeRate},
    // 60
    {L"Elevation", G::Antenna, L"Satellite elevation seen from the antenna (deg)",
     F::Antenna, R::SatOrbAnt, kTimeFoldedArgLatAxes, {}, &kAntennaStyles, C::AntennaElevation},
    // 61
    {L"Azimuth", G::Antenna, L"Satellite azimuth seen from the antenna (deg)",
     F::Antenna, R::SatOrbAnt, kTimeFoldedArgLatAxes, {}, &kAntennaStyles, C::AntennaAzimuth},
    // 62
    {L"Azimuth-Elevation", G::Antenna, L"Satellite azimuth and elevation seen from the antenna, polar diagram (deg)",
     F::Antenna, R::SatOrbAnt, kPolarAxes, {}, &kPolarStyles, C::AntennaAz_El},
    // 63
    {L"Azimuth-Range", G::Antenna, L"Satellite azimuth (deg) and range (km) seen from the antenna, polar diagram",
     F::Antenna, R::SatOrbAnt, kPolarAxes, {}, &kPolarStyles, C::AntennaAz_Range},
    // 64
    {L"Azimuth-Range rate", G::Antenna, L"Satellite azimuth (deg) and range rate (km/sec) seen from the antenna, polar diagram",
     F::Antenna, R::SatOrbAnt, kPolarAxes, {}, &kPolarStyles, C::AntennaAz_RangeRate},
    // 65
    {L"Contact time", G::Antenna, L"Contact time (sec)",
     F::Antenna, R::SatOrbAnt, kCountAxes, {}, &kNoTimeStyles, C::AntennaContactTime},
    // 66
    {L"Solar panels power", G::Energy, L"Solar panels power (watts)",
     F::SolarPanel, R::SatOrbM, kTimeFoldedLatArgLatAxes, {}, &kAntennaStyles, C::SolarPanelPower},
    // 67
    {L"Solar panels cumulated energy", G::Energy, L"Solar panels cumulated energy (watts-hour)",
     F::SolarPanel, R::SatOrbM, kTimeFoldedLatArgLatAxes, {}, &kAntennaStyles, C::SolarPanelEnergy},
    // 68
    {L"Atmospheric attenuation per km", G::Atmosphere, L"Specific attenuation due to atmospheric gases (dB/km), ITU-R P.676-13",
     F::Atmosphere, R::AtmospherePerKm, kPerKmAxes, kDbPerKmAxis, &kNoTimeStyles, C::AttenuationPerKm},
    // 69
    {L"Dry air atmospheric attenuation per km", G::Atmosphere, L"Specific attenuation due to atmospheric gases (dB/km), in conditions of dry air. ITU-R P.676-13",
     F::Atmosphere, R::AtmospherePerKm, kPerKmAxes, kDbPerKmAxis, &kNoTimeStyles, C::AttenuationPerKm},
    // 70
    {L"Slant path atmospheric attenuation", G::Atmosphere, kSlantPathGases,
     F::Atmosphere, R::AtmosphereSlant, kSlantAxes, kDbAxis, &kNoTimeStyles, C::SlantAttenuation},
    // 71
    {L"Slant path dry air atmospheric attenuation", G::Atmosphere, L"Slant path attenuation due to atmospheric gases (dB), in conditions of dry air. ITU-R P.676-13",
     F::Atmosphere, R::AtmosphereSlant, kSlantAxes, kDbAxis, &kNoTimeStyles, C::SlantAttenuation},
}};
// clang-format on

using Sa = XAxisSampling;
using A = XAxisArgument;
using U = XAxisSetup;
using Sc = XAxisScale;
using SS = XAxisSeriesStyle;
using S2 = XAxisStyles2D;
using Ref = XAxisReference;
using V = XAxisValueTitle;

// Each of these names a member of StyleOffers and holds no styles itself; GetChartTypeStyles
// applies it to the offer of the chart type at hand. One x-axis row can so give different styles
// to different types: x-axis 11 reads grid, which is points for type 36 and line, scatter and area
// for type 38.
constexpr auto kTypeTime = &StyleOffers::time;
// The latitude axis (2) uses it too, so a chart over latitude offers the same styles as one folded
// to one orbit.
constexpr auto kTypeFolded = &StyleOffers::folded;
constexpr auto kTypeArgLatitude = &StyleOffers::argLatitude;
constexpr auto kTypeRadar = &StyleOffers::radar;
constexpr auto kTypeGrid = &StyleOffers::grid;
// Marks an x-axis row that carries its styles itself. A null member pointer is distinct from a
// pointer to the first member, so kTypeTime is never taken for it.
constexpr decltype(kTypeTime) kSameForAll = nullptr;

// Indexed by x-axis type. Type 13 samples at the ascending nodes like 4 but has no name and no
// reference points.
// clang-format off
const XAxisRow kXAxes[] = {
    // time, sampling, per orbit, argument, set-up, series scale, series style, 2D style row, reference line,
    // chart's name, argument title, value title, offered styles
    // 0 Time UTC
    {true, Sa::FixedStep, false, A::Instant, U::Time, Sc::DateTime, SS::TwoD, S2::ByStyle, Ref::Span,  //
     L"Time", L"", V::Empty, kTypeTime, {}},
    // 1 folded to one orbit
    {false, Sa::FixedStep, true, A::SecondsSinceReference, U::TimeSinceAnx, Sc::Numerical, SS::TwoD, S2::Scatter, Ref::OneOrbit,
     L"Time", L"Time since Anx (sec)", V::Empty, kTypeFolded, {}},
    // 2 latitude
    {false, Sa::FixedStep, false, A::SubSatelliteLatitude, U::Latitude, Sc::Numerical, SS::TwoD, S2::Scatter, Ref::Latitude,
     L"Latitude(deg)", L"Latitude (deg)", V::Empty, kTypeFolded, {}},
    // 3 argument of latitude
    {false, Sa::FixedStep, true, A::ArgumentOfLatitude, U::ArgLatitude, Sc::Numerical, SS::RadarOrTwoD, S2::Scatter,
     Ref::ArgLatitude, L"Arg Latitude(deg)", L"Argument of latitude (deg)", V::Empty, kTypeArgLatitude, {}},
    // 4 samples at the ascending nodes
    {true, Sa::AscendingNodes, false, A::Instant, U::Time, Sc::DateTime, SS::TwoD, S2::ByStyle, Ref::Span,  //
     L"Time", L"", V::Empty, kTypeTime, {}},
    // 5 samples at the descending nodes
    {true, Sa::DescendingNodes, false, A::Instant, U::Time, Sc::DateTime, SS::TwoD, S2::ByStyle, Ref::Span,  //
     L"Time", L"", V::Empty, kTypeTime, {}},
    // 6 radar diagram
    {false, Sa::None, false, A::None, U::None, Sc::Unchanged, SS::Radar, S2::None, Ref::None,  //
     L"", nullptr, V::Keep, kTypeRadar, {}},
    // 7 azimuth
    {false, Sa::None, false, A::None, U::None, Sc::Numerical, SS::TwoD, S2::ByStyle, Ref::None,  //
     L"Azimuth(deg)", nullptr, V::Keep, kSameForAll, kLineScatterArea},
    // 8 orbit number
    {false, Sa::None, false, A::None, U::None, Sc::Unchanged, SS::StackedBarOrTwoD, S2::ScatterOnly, Ref::None,  //
     L"Orbit number", nullptr, V::Keep, kSameForAll, kStackedBar},
    // 9 day number
    {false, Sa::None, false, A::None, U::None, Sc::Unchanged, SS::StackedBarOrTwoD, S2::ScatterOnly, Ref::None,  //
     L"Day number", nullptr, V::Keep, kSameForAll, kStackedBar},
    // 10 orbit height
    {false, Sa::None, false, A::None, U::None, Sc::Unchanged, SS::Point, S2::None, Ref::None,  //
     L"", L"Orbit height (km)", V::Cycle, kTypeGrid, {}},
    // 11 orbit inclination
    {false, Sa::None, false, A::None, U::Inclination, Sc::Numerical, SS::PointUnlessHeightInclination, S2::ByStyle, Ref::None,
     L"", L"Orbit inclination (deg)", V::CycleOrHeight, kTypeGrid, {}},
    // 12 nodal period
    {false, Sa::None, false, A::None, U::None, Sc::Unchanged, SS::Point, S2::None, Ref::None,  //
     L"", L"Nodal period (sec)", V::Cycle, kTypeGrid, {}},
    // 13 samples at the ascending nodes, never offered
    {true, Sa::AscendingNodes, false, A::Instant, U::Time, Sc::DateTime, SS::TwoD, S2::ByStyle, Ref::None,  //
     L"", L"", V::Empty, kTypeTime, {}},
    // 14 frequency
    {false, Sa::None, false, A::None, U::Frequency, Sc::Numerical, SS::TwoD, S2::LineOnly, Ref::None,  //
     L"", L"Frequency (GHz)", V::AttenuationByType, kSameForAll, kPoint},
    // 15 height
    {false, Sa::None, false, A::None, U::Height, Sc::Numerical, SS::TwoD, S2::LineOnly, Ref::None,  //
     L"", L"Height over sea level (km)", V::AttenuationPerKm, kSameForAll, kPoint},
    // 16 elevation
    {false, Sa::None, false, A::None, U::Elevation, Sc::Numerical, SS::TwoD, S2::LineOnly, Ref::None,  //
     L"", L"Elevation of pointing (deg)", V::Attenuation, kSameForAll, kPoint},
};
// clang-format on
static_assert(std::size(kXAxes) == XAxisType::Elevation + 1);

// What the wizard shows for one group. The lists are separate from the group column of the
// catalogue: a new type that names a group there must also be added to that group's list, or the
// wizard will not show it.
struct GroupList {
  std::span<const int> types;
  // A chart type number, not a position in the list. It has to be one of types, because
  // FillChartTypeCombo looks its name up among the entries it has just added and selects nothing
  // when it is missing.
  int defaultType;
};

// The order is the display order, not the numbering: acceleration (6) stands before ground
// velocity (5), and 12 and 13 are left to the eclipse group. A position in the combo box therefore
// cannot be used as a chart type.
constexpr int kOrbit[] = {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19};
// Skips 32, the osculating true anomaly, whose row names no group.
constexpr int kElements[] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 33, 34, 35};
constexpr int kEclipse[] = {12, 13};
// The height-inclination chart (38) belongs to the same family but is not listed, in keeping with
// its row.
constexpr int kRepeat[] = {36, 37};
constexpr int kSwath[] = {39, 40, 41, 42, 43};
constexpr int kAttitude[] = {44, 45, 46, 47};
// Ends with the two antenna ranges, 58 and 59, which kAntenna lists again. Their rows can name one
// group only and name this one, so a type picked from the antenna list may report group 6 instead
// of 7.
constexpr int kRange[] = {48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59};
constexpr int kAntenna[] = {60, 61, 58, 59, 62, 63, 64, 65};
constexpr int kEnergy[] = {66, 67};
constexpr int kAtmosphere[] = {68, 69, 70, 71};

// Indexed by ChartGroup, so the rows must stay in the order of that enumeration. The default is
// the first entry of its list except in the orbit group, where Height (1) is the second. The
// energy group has -1, which makes FillChartTypeCombo fill the list and leave nothing selected.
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

// Guards each direct index into kCatalogue: 0 and 71 pass, -1 and 72 do not. It relies on
// kCatalogue having a written row for each number below kCount, since std::array would fill
// missing ones with null names and null styles.
bool IsChartType(int t) { return t >= 0 && t < ChartType::kCount; }

}  // namespace

// The pointer leads into the constant table: it stays valid for the life of the program and is not
// to be deleted.
const ChartTypeRow* FindChartTypeRow(int chartType) {
  return IsChartType(chartType) ? &kCatalogue[chartType] : nullptr;
}

ChartFamily GetChartFamily(int chartType) {
  return IsChartType(chartType) ? kCatalogue[chartType].family : ChartFamily::None;
}

WizardRoute GetChartTypeRoute(int chartType) {
  return IsChartType(chartType) ? kCatalogue[chartType].route : WizardRoute::None;
}

// A row that leaves out its chart class gets None from the default in ChartTypeRow and counts as
// not built. Being built does not mean being listed: 32 and 38 answer true although no group shows
// them.
bool IsChartTypeBuilt(int chartType) {
  return IsChartType(chartType) && kCatalogue[chartType].chartClass != ChartClass::None;
}

const XAxisRow& GetXAxisRow(int xAxisType) {
  // Static because the function returns a reference to it. With no member pointer and an empty
  // styles span, it makes GetChartTypeStyles answer an empty list by the ordinary path.
  static constexpr XAxisRow kNone = {false,    Sa::None,  false, A::None, U::None, Sc::Unchanged, SS::TwoD,
                                     S2::None, Ref::None, L"",   nullptr, V::Keep, kSameForAll,   {}};
  // The whole range test is the condition, as ?: binds more loosely than &&. Both branches are
  // lvalues of the same const type, so the result is the table row itself; a branch yielding a
  // temporary would leave the caller with a dangling reference.
  return xAxisType >= 0 && static_cast<size_t>(xAxisType) < std::size(kXAxes) ? kXAxes[xAxisType] : kNone;
}

// True for 0, 4, 5 and 13. The folded axis (1) answers false: its argument is a number of seconds,
// not an instant.
bool IsTimeXAxis(int xAxisType) { return GetXAxisRow(xAxisType).time; }

// Does not check that the chart type offers the x-axis. Type 36 on x-axis 3, for instance, answers
// scatter and two radar styles although its row does not list that axis, so callers choose the
// x-axis from the row first.
std::span<const int> GetChartTypeStyles(int chartType, int xAxisType) {
  const XAxisRow& axis = GetXAxisRow(xAxisType);
  // Has to come before the member access below, because applying a null member pointer is
  // undefined. It also means that the chart type plays no part on such an axis: x-axis 8 gives
  // stacked bars even for an unknown type.
  if (!axis.typeStyles) return axis.styles;
  // For type 72 the fallback gives nothing on x-axis 0 and scatter alone on x-axis 1. The styles
  // pointer is followed unchecked, so a catalogue row must have one.
  const StyleOffers& offers = IsChartType(chartType) ? *kCatalogue[chartType].styles : kNoTimeStyles;
  // The plain member access binds first, so this reads axis.typeStyles and then picks that member
  // of offers. Type 62 on x-axis 6 picks radar from kPolarStyles and gets RadarLine and
  // RadarSpline. The span is returned by value but still views the static array.
  return offers.*axis.typeStyles;
}

CString GetChartTypeName(int chartType) {
  return IsChartType(chartType) ? CString(kCatalogue[chartType].name) : CString();
}

// Undoes GetChartTypeName by searching the table from the start, so names must stay unique: of two
// equal ones the higher number could never be found. Since settings identify a type by its name,
// renaming a row makes a stored old name answer 0.
int GetChartTypeId(const CString& name) {
  for (int t = 0; t < ChartType::kCount; ++t)
    if (name == kCatalogue[t].name) return t;
  // Also the number of the nodal period, so the result alone does not tell an unknown name from
  // that chart; comparing the text with GetChartTypeName(0) does.
  return 0;
}

CString GetChartTypeDescription(int chartType) {
  return IsChartType(chartType) ? CString(kCatalogue[chartType].description) : CString();
}

// The answer -1 covers both a type in no group and a number outside the catalogue;
// FindChartTypeRow tells them apart, being null only for the second.
int GetChartTypeGroup(int chartType) { return IsChartType(chartType) ? kCatalogue[chartType].group : -1; }

std::span<const int> GetChartGroupTypes(int group) {
  // Takes in the -1 that GetChartTypeGroup can answer, so its result may be passed on directly.
  // The empty span makes FillChartTypeCombo add nothing and leave the combo box cleared.
  if (group < 0 || group >= ChartGroup::kCount) return {};
  return kGroups[group].types;
}

int GetChartGroupDefaultType(int group) {
  // The same answer as for the energy group, which exists but has no default; an empty result from
  // GetChartGroupTypes marks the unknown group.
  if (group < 0 || group >= ChartGroup::kCount) return -1;
  return kGroups[group].defaultType;
}
