/*
 * Fills a content with styled series, paints it without a window into a recorder that tests can
 * query, and compares colours or counts matching pixels in a finished picture.
 */
#pragma once
// Small builders shared by the chart tests.
#include <cmath>

#include "xtp/chart/ChartControl.h"
#include "xtp/chart/ChartPainter.h"
#include "xtp/draw/RecordingRenderer.h"

namespace charttest {

template <class Style>
inline CXTPChartSeries* AddSeries(CXTPChartContent& c, const wchar_t* name,
                                  std::initializer_list<std::pair<double, double>> pts,
                                  CXTPChartColor color = CXTPChartColor::Empty) {
  auto* s = c.GetSeries()->Add(new CXTPChartSeries());
  s->SetName(name);
  auto* st = static_cast<Style*>(s->SetStyle(new Style()));
  // With Empty the style keeps the colour it would have anyway.
  if (!color.IsEmpty()) st->SetColor(color);
  for (auto [x, y] : pts) s->GetPoints()->Add(new CXTPChartSeriesPoint(x, y));
  return s;
}

inline drawkit::RecordingRenderer Record(const CXTPChartContent& c, double w = 800, double h = 500) {
  drawkit::RecordingRenderer r;
  chartkit::PaintChart(c, r, {0, 0, w, h});
  return r;
}

inline std::uint32_t Opaque(std::uint32_t px) { return px | 0xFF000000u; }

// Distance of two colours, channel by channel (premultiplied opaque pixels).
inline int ColorDistance(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  // Shifts 0, 8 and 16 cover the three colour bytes and leave alpha out; the largest difference
  // counts, so 0xCC0000 and 0xC80003 are 4 apart.
  for (int s = 0; s <= 16; s += 8) d = std::max(d, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
  return d;
}

inline int CountNear(const ChartPicture& p, std::uint32_t color, int tolerance, int x0 = 0, int y0 = 0, int x1 = -1,
                     int y1 = -1) {
  // A negative end stands for the picture's edge; column x1 and row y1 themselves are not counted.
  if (x1 < 0) x1 = p.width;
  if (y1 < 0) y1 = p.height;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += ColorDistance(p.At(x, y), color) <= tolerance;
  return n;
}

}  // namespace charttest
