#pragma once
// Draws a chart content through a Renderer: layout of titles, legend and diagrams, axes with their
// ticks, grid and labels, and every series style (the parts: ChartPaintParts.h).
#include "xtp/chart/ChartContent.h"
#include "xtp/draw/Renderer.h"

namespace chartkit {

void PaintChart(const CXTPChartContent& content, drawkit::Renderer& renderer, const drawkit::RectD& bounds);

}  // namespace chartkit
