#pragma once
// The chart parameter block: what the wizard fills, the chart creation completes and every chart
// control copies and reads while it builds. A plain value: copy it freely.
#include <cstdint>

#include "halvex/MinMax.h"
#include "mfc/String.h"

inline constexpr wchar_t kChartAppearanceNature[] = L"CHART_APPEARANCE_NATURE";  // white background
inline constexpr wchar_t kChartAppearanceBlack[] = L"CHART_APPEARANCE_BLACK";

// The most samples per series the wizard takes: more would outgrow a chart's memory long before
// it is drawn.
inline constexpr std::int32_t kMaxChartSamples = 10000000;

// The two wizard choices that reach the charts only through the settings (section "Charts"),
// never through the block: the key and the default both sides use.
struct ChartSetting {
  const wchar_t* key;
  double defaultValue;
};
inline constexpr ChartSetting kShowAverageSetting{L"ShowAverage", 1.0};
inline constexpr ChartSetting kLinkFrequencySetting{L"FrequencyGHz", 8.5};  // GHz

struct ChartParams {
  ChartParams();

  CString Appearance;   // kit appearance name: kChartAppearanceNature or kChartAppearanceBlack
  CString Description;  // the chart type's description, set by the chart creation
  std::int32_t ChartType = 0;
  std::int32_t XAxisType = 0;
  std::int32_t ChartStyle = 0;
  std::uint32_t SeriesColor;  // ARGB 0xAARRGGBB of the next series
  std::int32_t SurfaceModel = 1;
  bool ShowAnxLines = false;
  bool ShowEpochLines = false;
  bool MultipleSatellites = false;
  bool IncludeSatCoordinates = false;
  std::int32_t Samples = 100;  // samples per series
  bool HistoricalOrbit = false;
  double Inclination = 0.0;          // deg, exact-repeat grid
  double DopplerFrequencyGHz = 0.0;  // GHz
  double LookAngleMin = 0.0;         // deg
  double LookAngleMax = 0.0;         // deg
  std::int32_t LookAngleSteps = 0;
  MinMax<double> HeightKm;     // km, repeat-orbit grids
  MinMax<double> NodalPeriod;  // s
  MinMax<int> RepeatCycle;     // days
  // The wizard writes it wherever it is read; 0 keeps a block made elsewhere well defined.
  std::int32_t YAxisType = 0;
  bool ShowSwathEntry = true;
  bool ShowSwathExit = true;
  double MaxSZA = 80.0;                // deg
  MinMax<double> AtmosphereHeightKm;   // km
  MinMax<double> AtmosphereFreqGHz;    // GHz
  MinMax<double> AtmosphereElevation;  // deg
  std::int32_t AtmosphereSteps = 5;
  bool AtmosphereLogScale = true;
  MinMax<double> InclinationRange;  // deg

  // Advances SeriesColor along the host's colour cycle: the dark one on the white appearance,
  // the light one otherwise. The result is always opaque.
  void NextColor();
};
