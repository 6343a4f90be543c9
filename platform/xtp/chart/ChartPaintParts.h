#pragma once
// What the parts of the chart painter (axes, series, radar, legend) share while one chart is
// painted. Internal to the painter.
#include <map>
#include <string>
#include <vector>

#include "xtp/chart/ChartContent.h"
#include "xtp/chart/ChartScale.h"
#include "xtp/draw/Legend.h"
#include "xtp/draw/Renderer.h"

namespace chartkit {

using drawkit::Anchor;
using drawkit::Argb;
using drawkit::Dash;
using drawkit::Fill;
using drawkit::Font;
using drawkit::Hatch;
using drawkit::Path;
using drawkit::PointD;
using drawkit::RectD;
using drawkit::Renderer;
using drawkit::Stroke;
using drawkit::TextSize;

constexpr double kPi = 3.14159265358979323846;

Font FontOf(const CXTPChartTextElement& e);
Argb TextColorOf(const CXTPChartTextElement& e, const ChartPalette& p);
Dash ToDash(XTPChartDashStyle d);
Hatch ToHatch(XTPChartHatchStyle h);
Argb WithAlpha(Argb c, int alpha);
std::string Utf8(const CString& s);
Argb ConstantLineColor(const CXTPChartAxisConstantLine& cl, const ChartPalette& p);

struct PaintScene {
  PaintScene(const CXTPChartContent& c, Renderer& renderer)
      : content(c), r(renderer), pal(c.GetAppearance()->GetPalette()) {}
  const CXTPChartContent& content;
  Renderer& r;
  const ChartPalette& pal;
  RectD firstPlot{};              // where an inside legend goes
  std::vector<PointD> samples;    // drawn data an inside legend should not hide
  std::vector<RectD> labelBoxes;  // texts next to the data an inside legend should not hide either
  void Sample(PointD p) {
    if (samples.size() < 20000) samples.push_back(p);
  }
};

// ---- axes
struct TickSet {
  std::vector<Tick> ticks;
  double maxWidth = 0.0, maxHeight = 0.0;
};

std::string FormatTickNumber(const CXTPChartNumberFormat& fmt, double v, double step);

class TickMaker {
public:
  TickMaker(Renderer& r, const CXTPChartAxis& axis, ValueRange view);
  // Ticks whose labels fit along an axis of the given pixel length.
  TickSet Make(double lengthPx, bool horizontal);
  double Pixel(double v, double lengthPx) const;

private:
  TickSet Build(const std::vector<double>& values, double step, const char* dateFormat);
  void Measure(TickSet& s);
  bool Fits(const TickSet& s, double lengthPx, bool horizontal) const;
  TickSet Thin(TickSet s, double lengthPx, bool horizontal);
  TickSet Custom(double lengthPx, bool horizontal);

  Renderer& m_r;
  const CXTPChartAxis& m_axis;
  ValueRange m_view;
  Font m_font;
};

void Paint2D(PaintScene& scene, const CXTPChartDiagram& d, RectD area);

// ---- series
using Run = std::vector<PointD>;

struct PlacedLabel {
  std::string text;
  PointD at;
  Anchor where;
  RectD box;
  Font font;
  Argb color = 0;
};

Run Reduce(const Run& run);
void AddPolyline(Path& p, const Run& run);
// Catmull-Rom through the points; a run denser than widthPx / 3 is drawn as its reduced polyline.
void AddSpline(Path& p, const Run& run, double widthPx);
void AddMarker(Path& p, XTPChartMarkerType type, PointD c, double size);
void AppendPath(Path& to, const Path& from);

double BarWidth(const CXTPChartDiagram& d, const AxisMapper& mx);
// Draws one series of a 2D diagram; its point labels are collected into labels, kept in plot.
void DrawSeries2D(PaintScene& scene, const CXTPChartSeries& s, const AxisMapper& mx, const AxisMapper& my,
                  const RectD& plot, std::map<double, std::pair<double, double>>& stacks, double barWidth,
                  std::vector<PlacedLabel>& labels);

// ---- radar
void PaintRadar(PaintScene& scene, const CXTPChartRadarDiagram& d, RectD area);

// ---- legend
class LegendPainter {
public:
  explicit LegendPainter(PaintScene& scene);
  // Before the diagrams: a legend outside the plot takes its room from the area.
  void PlaceOutside(RectD& area);
  // After the diagrams: an inside legend finds its spot, then the legend is drawn.
  void Paint();

private:
  RectD PlaceInside() const;

  PaintScene& m_scene;
  std::vector<drawkit::LegendItem> m_items;
  drawkit::LegendStyle m_style;
  drawkit::LegendLayout m_layout;
  RectD m_box{};
  bool m_inside = false;
};

}  // namespace chartkit
