#pragma once
// The ranges an axis is drawn with, computed from the same data the painter draws, so what the
// range getters answer is what is on screen.
#include "xtp/chart/ChartContent.h"
#include "xtp/chart/ChartScale.h"

namespace chartkit {

// Finite data of the axis's diagram along the axis (stacked bars count with their stacked totals).
ChartDataRange AxisDataRange(const CXTPChartAxis& axis);
// Whole range: fixed or automatic, resolved so that lo < hi (and lo > 0 on a log axis).
ValueRange AxisWholeRange(const CXTPChartAxis& axis);
// Visible range: the whole range, or the view range when it is not automatic.
ValueRange AxisViewRange(const CXTPChartAxis& axis);
// Full circle of a radar argument axis in axis units, and its start value.
double RadarPeriod(const CXTPChartAxis& axis, double* start);

}  // namespace chartkit
