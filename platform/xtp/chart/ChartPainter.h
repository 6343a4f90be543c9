#pragma once
// Draws a chart content through a Renderer: layout of titles, legend and diagrams, axes with their
// ticks, grid and labels, and every series style.
#include "xtp/chart/ChartContent.h"
#include "xtp/chart/Renderer.h"

namespace chartkit {

void PaintChart(const CXTPChartContent& content, Renderer& renderer, const RectD& bounds);

}  // namespace chartkit
