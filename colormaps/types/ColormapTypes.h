#pragma once
// The colour-map vocabularies: kinds, statistics, masks and latency flags, with every text that
// belongs to a kind and the per-kind decisions the windows and dialogs look up.
#include "mfc/String.h"

class CComboBox;

enum ColormapType : int {
  DEPTH_OF_COVERAGE_SWATHS = 0,
  DEPTH_OF_COVERAGE_AOIS = 1,
  DEPTH_OF_COVERAGE_ANTENNAS = 2,
  DEPTH_OF_COVERAGE_SATELLITES = 3,
  COLORMAP_TYPE_4 = 4,
  COLORMAP_TYPE_5 = 5,
  REVISIT_TIME = 6,
  LATENCY = 7,
  SUN_ZENITH_ANGLE = 8,
  SUN_ELEVATION_ANGLE = 9,
  SUN_AZIMUTH_ANGLE = 10,
  MOON_ZENITH_ANGLE = 11,
  MOON_ELEVATION_ANGLE = 12,
  MOON_AZIMUTH_ANGLE = 13,
  SENSOR_AZIMUTH = 14,
  SUN_GLINT = 15,
  BETA_ANGLE = 16,
  CUMULATED_CLOUD_PROBABILITY = 17,
  GSD_AZ_ALONG_TRACK = 18,
  GSD_RG_CROSS_TRACK = 19,
  GROUND_VELOCITY = 20,
  SCAN_RATE = 21,
  MEAN_LOCAL_SOLAR_TIME = 22,
  FREE_SPACE_LOSS = 23,
};

enum ColormapStatistic : int {
  STATISTIC_AVERAGE = 0,
  STATISTIC_MAXIMUM = 1,
  STATISTIC_MINIMUM = 2,
  STATISTIC_STD_DEV = 3,
  STATISTIC_MEDIAN = 4,
  STATISTIC_PERCENTILE = 5,
};

enum ColormapMask : int { MASK_OCEAN = 0, MASK_LAND = 1, MASK_NONE = 2 };

enum LatencyComponent : int { LATENCY_TASKING = 1, LATENCY_DOWNLINK = 2, LATENCY_DELIVERY = 4 };

// Which family a kind belongs to; it decides its configuration page, scale dialog and settings.
enum class ColormapFamily { None, Count, Time, Angle, Value };

// The frames and pages a kind leads to, by name of their class (the view and wizard issues make
// the classes).
struct ColormapTypeRow {
  ColormapType type;
  const wchar_t* name;         // GetColormapTypeName
  const wchar_t* menuName;     // GetColormapTypeMenuName
  const wchar_t* description;  // GetColormapTypeDescription
  const wchar_t* legend;       // built-in legend template, before the line-break conversion
  const wchar_t* units;        // fixed units caption; null: read from the units setting
  const wchar_t* unitsKey;     // "TimeUnits" / "AngleUnits", or null
  const wchar_t* unitsDefault;
  ColormapFamily family;
  const wchar_t* pages;  // wizard pages between the first page and the configuration page
  const wchar_t* configPage;
  const wchar_t* scaleDialog;
  double scaleLow, scaleHigh;  // angle dialog limits
  const wchar_t* frame;        // frame class of the window, null: no window
  const wchar_t* labelFormat;  // fixed legend label format; null: the "LabelFormat" setting
};

// The row of a kind; null for values outside 0..23.
const ColormapTypeRow* FindColormapType(int type);

CString GetColormapTypeName(int type);
ColormapType ParseColormapTypeName(const CString& text);
void FillColormapTypeCombo(CComboBox& combo);
CString GetColormapTypeDescription(int type);
CString GetColormapTypeMenuName(int type);
CString GetColormapUnitsCaption(int type);

CString GetColormapLegendTemplate(int type);
void SetColormapLegendTemplate(int type, const CString& text);
CString GetDefaultColormapLegendTemplate(int type);
// The key of a kind's template in section "Colormaps_legend": its name with blanks as "_".
CString GetColormapLegendKey(int type);

CString GetStatisticName(int statistic, double percentileFraction);
ColormapStatistic StatisticFromName(const CString& text);
void FillStatisticCombo(CComboBox& combo, bool withMedianAndPercentile);

CString GetMaskName(int mask);
ColormapMask MaskFromName(const CString& text);
void FillMaskCombo(CComboBox& combo);

// The command ids of the statistic (10840-10845) and mask (10834, 10833, 10835) commands.
UINT StatisticCommandId(int statistic);
UINT MaskCommandId(int mask);
