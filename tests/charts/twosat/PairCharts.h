#pragma once
// The two-satellite charts by chart type, as the chart creators make them.
#include <memory>

#include "controls/ChartControlSatellitesRange.h"

namespace twosattest {

inline std::unique_ptr<CChartControlSatellitesRange> MakePairChart(int type, DATE a, DATE b) {
  switch (type) {
    case 48: return std::make_unique<CChartControlSatellitesRange>(a, b);
    case 49: return std::make_unique<CChartControlSatellitesRangeAlong>(a, b);
    case 50: return std::make_unique<CChartControlSatellitesRangeCross>(a, b);
    case 51: return std::make_unique<CChartControlSatellitesRangeRate>(a, b);
    case 52: return std::make_unique<CChartControlSatellitesRangeAngle>(a, b);
    case 53: return std::make_unique<CChartControlSatellitesTimeDistance>(a, b);
    case 54: return std::make_unique<CChartControlSatellitesGroundTraceShiftAlong>(a, b);
    case 55: return std::make_unique<CChartControlSatellitesGroundTraceShiftCross>(a, b);
    case 56: return std::make_unique<CChartControlSatellitesAtmosphericAttenuation>(a, b);
    case 57: return std::make_unique<CChartControlSatellitesFreeSpaceLoss>(a, b);
    default: return nullptr;
  }
}

}  // namespace twosattest
