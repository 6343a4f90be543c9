#pragma once
// The chart-type catalogue: one row per chart type with its catalogue name (its identity in the
// user interface and the settings), group, description, family, the wizard page after the
// configuration page, the x-axes, y-axes and styles it offers and its chart class; the group
// lists the wizard shows; the shared enumerations of the axes and styles that a chart's
// parameter block carries, and one row per x-axis type saying what that axis makes of a chart.
//
// Adding a chart type: its row in ChartTypes.cpp naming its chart class, and the class (with its
// line in LUMARA_CHART_CLASSES); the wizard, the creators and the chart command read the row.
#include <span>

#include "mfc/String.h"

// Chart types are plain integers 0-71 (settings, parameter blocks and the families compare them
// as such); the names only spell the numbers.
struct ChartType {
  enum Value : int {
    NodalPeriod = 0,
    Height = 1,
    HeightAtApogee = 2,
    HeightAtPerigee = 3,
    Velocity = 4,
    GroundVelocity = 5,
    Acceleration = 6,
    MeanLocalSolarTimeAtAnx = 7,
    MeanLocalSolarTimeDriftAtAnx = 8,
    BetaAngle = 9,
    SunLimbAngle = 10,
    SunGlint = 11,
    EclipseTime = 12,
    EclipsePercent = 13,
    Latitude = 14,
    Longitude = 15,
    SunZenithAngleCutOffLatitude = 16,
    GroundTrackAzimuth = 17,
    ArgumentOfLatitude = 18,
    MeanMotion = 19,
    MeanSemimajorAxis = 20,
    MeanEccentricity = 21,
    MeanInclination = 22,
    MeanRAAN = 23,
    MeanArgPerigee = 24,
    MeanRadiusAtApogee = 25,
    MeanRadiusAtPerigee = 26,
    OsculatingSemimajorAxis = 27,
    OsculatingEccentricity = 28,
    OsculatingInclination = 29,
    OsculatingRAAN = 30,
    OsculatingArgPerigee = 31,
    OsculatingTrueAnomaly = 32,
    OsculatingRadiusAtApogee = 33,
    OsculatingRadiusAtPerigee = 34,
    RadiusVector = 35,
    SunSynchronousGrid = 36,
    ExactRepeatGrid = 37,
    SSOHeightVsInclination = 38,
    SunZenithAngle = 39,
    SwathWidth = 40,
    IncidenceAngle = 41,
    SwathGroundSpeed = 42,
    SwathStandOff = 43,
    YawSteeringAngle = 44,
    RollSteeringAngle = 45,
    PitchSteeringAngle = 46,
    PointTargetDopplerFrequency = 47,
    RangeBetweenSatellites = 48,
    RangeBetweenSatellitesAlongTrack = 49,
    RangeBetweenSatellitesCrossTrack = 50,
    RangeRateBetweenSatellites = 51,
    AngleBetweenSatellites = 52,
    TimeDistanceBetweenSatellites = 53,
    GroundTraceShiftAlongTrack = 54,
    GroundTraceShiftCrossTrack = 55,
    AtmosphericAttenuation = 56,
    FreeSpaceLoss = 57,
    RangeToAntenna = 58,
    RangeRateToAntenna = 59,
    Elevation = 60,
    Azimuth = 61,
    AzimuthElevation = 62,
    AzimuthRange = 63,
    AzimuthRangeRate = 64,
    ContactTime = 65,
    SolarPanelsPower = 66,
    SolarPanelsCumulatedEnergy = 67,
    AtmosphericAttenuationPerKm = 68,
    DryAirAtmosphericAttenuationPerKm = 69,
    SlantPathAtmosphericAttenuation = 70,
    SlantPathDryAirAtmosphericAttenuation = 71,
  };
  static constexpr int kCount = 72;
};

struct ChartGroup {
  enum Value : int {
    Orbit = 0,
    OrbitElements = 1,
    Eclipse = 2,
    RepeatTrack = 3,
    Swath = 4,
    Attitude = 5,
    Range = 6,
    Antenna = 7,
    Energy = 8,
    Atmosphere = 9,
  };
  static constexpr int kCount = 10;
};

// The argument axis of a chart.
struct XAxisType {
  enum Value : int {
    TimeUtc = 0,
    FoldedToOneOrbit = 1,  // seconds since the ascending node that opens each orbit
    Latitude = 2,
    ArgumentOfLatitude = 3,
    SampleAtAnx = 4,
    SampleAtDnx = 5,
    RadarDiagram = 6,
    Azimuth = 7,
    OrbitNumber = 8,
    DayNumber = 9,
    OrbitHeight = 10,
    OrbitInclination = 11,
    NodalPeriod = 12,
    SampleAtAnxUnnamed = 13,  // samples at the ascending nodes; never offered by the wizard
    Frequency = 14,
    Height = 15,
    Elevation = 16,
  };
};

// The value axis of the grid and atmosphere charts.
struct YAxisType {
  enum Value : int { RepeatCycle = 0, CycleLength = 1, OrbitHeight = 2, Decibel = 3, DecibelPerKm = 4 };
};

struct ChartStyle {
  enum Value : int {
    Line = 0,
    LineSpline = 1,
    LineScatter = 2,
    Area = 3,
    AreaSpline = 4,
    RadarLine = 5,
    RadarSpline = 6,
    RadarArea = 7,
    RadarSplineArea = 8,
    RangeArea = 9,
    StackedBar = 10,
    PointChart = 11,
  };
};

// The family of a chart type: the wizard and the chart command test it, not number ranges.
enum class ChartFamily {
  None,  // outside 0-71
  OrbitQuantity,
  OrbitElements,
  Eclipse,
  Grid,  // the repeat-orbit grids and the SSO height-inclination chart
  Swath,
  Steering,
  TwoSatellite,
  Antenna,
  SolarPanel,
  Atmosphere,
};

// The wizard page the configuration page's Next leads to; the wizard maps each to its page.
enum class WizardRoute {
  None,
  SatOrbM,
  SatOrb2,
  SatOrbAnt,
  SatOrbSwath,
  SatOrbDoppler,
  AtmospherePerKm,
  AtmosphereSlant,
  ParamsSSO,
  ParamsER,
  ParamsHI,
};

// The chart classes that exist, each with the argument shape of its creator (a CPluginDLL
// member CreateChart<Name> per class, generated from this list): SingleSatellite (first record,
// params, short name); OrbitElements (the same and the row's element set); ShortTitle (as
// SingleSatellite, in a window titled with the short name alone); Sensor and Steering (the same
// and the wizard sheet: charts the chart command builds and hands to CreateSensorChart); Antenna
// (the first record with its antenna, params, short name); Atmosphere (the sheet, the first
// record and the short name: the window title, whatever the satellite); TwoSatellites (first
// record, second record, params, short name).
#define LUMARA_CHART_CLASSES(X)                      \
  X(OrbitHeight, SingleSatellite)                    \
  X(OrbitHeightApogee, SingleSatellite)              \
  X(OrbitHeightPerigee, SingleSatellite)             \
  X(OrbitVelocity, SingleSatellite)                  \
  X(OrbitVelocityOnGround, SingleSatellite)          \
  X(OrbitAcceleration, SingleSatellite)              \
  X(OrbitMLST, SingleSatellite)                      \
  X(OrbitMLSTDrift, SingleSatellite)                 \
  X(OrbitBetaAngle, SingleSatellite)                 \
  X(OrbitSunLimbAngle, SingleSatellite)              \
  X(OrbitSunGlint, SingleSatellite)                  \
  X(OrbitLatitude, SingleSatellite)                  \
  X(OrbitLongitude, SingleSatellite)                 \
  X(OrbitSZACutoff, SingleSatellite)                 \
  X(OrbitGroundTrackAzimuth, SingleSatellite)        \
  X(OrbitArgLatitude, SingleSatellite)               \
  X(OrbitMeanMotion, SingleSatellite)                \
  X(OrbitNodalPeriod, SingleSatellite)               \
  X(OrbitEclipseTime, SingleSatellite)               \
  X(OrbitEclipsePercent, SingleSatellite)            \
  X(OrbitSemiMajorAxis, OrbitElements)               \
  X(OrbitEccentricity, OrbitElements)                \
  X(OrbitInclination, OrbitElements)                 \
  X(OrbitRAAN, OrbitElements)                        \
  X(OrbitArgPerigee, OrbitElements)                  \
  X(OrbitApogeeRadius, OrbitElements)                \
  X(OrbitPerigeeRadius, OrbitElements)               \
  X(OrbitTrueAnonaly, SingleSatellite)               \
  X(OrbitRadiusVector, SingleSatellite)              \
  X(SolarPanelPower, SingleSatellite)                \
  X(SolarPanelEnergy, SingleSatellite)               \
  X(GridSSO, ShortTitle)                             \
  X(GridER, ShortTitle)                              \
  X(HeightInclination, ShortTitle)                   \
  X(SwathSZA, Sensor)                                \
  X(SwathWidth, Sensor)                              \
  X(SwathIncidenceAngle, Sensor)                     \
  X(SwathGroundSpeed, Sensor)                        \
  X(SwathStandOff, Sensor)                           \
  X(Steering, Steering)                              \
  X(AntennaRange, Antenna)                           \
  X(AntennaRangeRate, Antenna)                       \
  X(AntennaElevation, Antenna)                       \
  X(AntennaAzimuth, Antenna)                         \
  X(AntennaAz_El, Antenna)                           \
  X(AntennaAz_Range, Antenna)                        \
  X(AntennaAz_RangeRate, Antenna)                    \
  X(AntennaContactTime, Antenna)                     \
  X(AttenuationPerKm, Atmosphere)                    \
  X(SlantAttenuation, Atmosphere)                    \
  X(SatellitesRange, TwoSatellites)                  \
  X(SatellitesRangeAlong, TwoSatellites)             \
  X(SatellitesRangeCross, TwoSatellites)             \
  X(SatellitesRangeRate, TwoSatellites)              \
  X(SatellitesRangeAngle, TwoSatellites)             \
  X(SatellitesTimeDistance, TwoSatellites)           \
  X(SatellitesGroundTraceShiftAlong, TwoSatellites)  \
  X(SatellitesGroundTraceShiftCross, TwoSatellites)  \
  X(SatellitesAtmosphericAttenuation, TwoSatellites) \
  X(SatellitesFreeSpaceLoss, TwoSatellites)

enum class ChartClass {
  None,  // no chart class: the chart command makes nothing
#define LUMARA_CHART_CLASS_ID(Name, Shape) Name,
  LUMARA_CHART_CLASSES(LUMARA_CHART_CLASS_ID)
#undef LUMARA_CHART_CLASS_ID
      Count
};

// The styles a chart type offers on the x-axes whose offer depends on the type; the other x-axes
// offer the same styles for every type (their rows below).
struct StyleOffers {
  std::span<const int> time;         // x-axes 0, 4, 5, 13
  std::span<const int> folded;       // 1 and 2
  std::span<const int> argLatitude;  // 3
  std::span<const int> radar;        // 6
  std::span<const int> grid;         // 10, 11, 12
};

struct ChartTypeRow {
  const wchar_t* name;
  int group;  // -1: in no group's list
  const wchar_t* description;
  ChartFamily family;
  WizardRoute route;
  std::span<const int> xAxes;  // offered, in list order; the first is preselected
  std::span<const int> yAxes;
  const StyleOffers* styles;
  ChartClass chartClass = ChartClass::None;
  int elementSet = 0;  // the orbit-state selector an element chart samples: 3 mean, 2 osculating
};

// The row of a type; null outside 0-71.
const ChartTypeRow* FindChartTypeRow(int chartType);

// The catalogue name; "" outside 0-71.
CString GetChartTypeName(int chartType);
// The type whose catalogue name equals the text exactly (case counts); 0 for any other text.
int GetChartTypeId(const CString& name);
// The long description; "" outside 0-71.
CString GetChartTypeDescription(int chartType);
// The group of a type as the catalogue states it: -1 for the two types in no group (32, 38);
// the two antenna range types (58, 59) answer 6, the first of their two groups.
int GetChartTypeGroup(int chartType);
// A group's list in the order the wizard shows it; empty outside 0-9.
std::span<const int> GetChartGroupTypes(int group);
// The entry a group's list selects by default, or -1 (group 8, or outside 0-9).
int GetChartGroupDefaultType(int group);

ChartFamily GetChartFamily(int chartType);
inline bool IsTwoSatelliteChart(int chartType) { return GetChartFamily(chartType) == ChartFamily::TwoSatellite; }
inline bool IsAntennaChart(int chartType) { return GetChartFamily(chartType) == ChartFamily::Antenna; }
inline bool IsSolarPanelChart(int chartType) { return GetChartFamily(chartType) == ChartFamily::SolarPanel; }
// None outside 0-71.
WizardRoute GetChartTypeRoute(int chartType);
// The types whose chart class exists; the wizard leads to no other.
bool IsChartTypeBuilt(int chartType);
// The styles a type offers on an x-axis, default first; a number outside the catalogue offers
// what a type without a time-axis offer does. Empty outside 0-16.
std::span<const int> GetChartTypeStyles(int chartType, int xAxisType);

// What an x-axis type makes of a chart (one XAxisRow per XAxisType): the sample instants, the
// point arguments, the axis set-up, the series' argument scale and style, the reference lines,
// the names and titles, and the styles the wizard offers on it.

// How the orbit charts choose their sample instants.
enum class XAxisSampling { None, FixedStep, AscendingNodes, DescendingNodes };
enum class XAxisArgument { None, Instant, SecondsSinceReference, SubSatelliteLatitude, ArgumentOfLatitude };
// Which virtual set-up of the chart ConfigureXAxis calls.
enum class XAxisSetup { None, Time, TimeSinceAnx, Latitude, ArgLatitude, Inclination, Frequency, Height, Elevation };
enum class XAxisScale { Unchanged, DateTime, Numerical };
// The series style the axis asks for, before the 2D table.
enum class XAxisSeriesStyle {
  TwoD,
  RadarOrTwoD,  // radar styles 5-8 turn the chart radar
  Radar,
  StackedBarOrTwoD,  // style 10 gives stacked bars
  Point,
  PointUnlessHeightInclination,  // the SSO height-inclination chart (38) keeps the 2D look
};
// The row of the 2D style table the axis reads.
enum class XAxisStyles2D { None, ByStyle, Scatter, ScatterOnly, LineOnly };
// The two points of a reference line.
enum class XAxisReference { None, Span, OneOrbit, Latitude, ArgLatitude };
// The value-axis title the axis sets.
enum class XAxisValueTitle {
  Keep,  // neither title changes
  Empty,
  Cycle,              // by YAxisType 0 or 1; any other leaves both titles
  CycleOrHeight,      // by YAxisType 0 or 1, else "Orbit height (km)"
  AttenuationByType,  // dB/km for 68 and 69, dB for 70 and 71; any other type leaves both
  AttenuationPerKm,
  Attenuation,
};

struct XAxisRow {
  bool time;  // the argument is an instant: date labels, node and epoch lines
  XAxisSampling sampling;
  bool perOrbit;  // the argument starts again each orbit: one series piece per orbit
  XAxisArgument argument;
  XAxisSetup setup;
  XAxisScale scale;
  XAxisSeriesStyle seriesStyle;
  XAxisStyles2D styles2D;
  XAxisReference reference;
  const wchar_t* name;           // the chart's name of the axis, the export's first header
  const wchar_t* argumentTitle;  // unused with XAxisValueTitle::Keep
  XAxisValueTitle valueTitle;
  // The styles the wizard offers: the type's own (a member of its StyleOffers), or the same for
  // every type.
  std::span<const int> StyleOffers::*typeStyles;
  std::span<const int> styles;
};

// The row of an x-axis type; outside 0-16 a row of no sampling, set-up, argument, style or offer.
const XAxisRow& GetXAxisRow(int xAxisType);
// True for the x-axis types whose argument is an instant (time axes, node samples).
bool IsTimeXAxis(int xAxisType);

// Fills a combo box with a group's list and selects its default entry by exact text (never a
// prefix: "Range between satellites" must not pick ": along-track"). Any combo with the
// framework's ResetContent, AddString, FindStringExact and SetCurSel serves.
template <class Combo>
void FillChartTypeCombo(Combo& combo, int group) {
  combo.ResetContent();
  for (int type : GetChartGroupTypes(group)) combo.AddString(GetChartTypeName(type));
  int def = GetChartGroupDefaultType(group);
  if (def < 0) return;
  int index = combo.FindStringExact(-1, GetChartTypeName(def));
  if (index >= 0) combo.SetCurSel(index);
}
