#pragma once
// The chart-type catalogue: the 72 chart types with their catalogue names (their identity in the
// user interface and the settings), groups and descriptions, the group lists the wizard shows, and
// the shared enumerations of the axes and styles that a chart's parameter block carries.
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
