/*
 * Collects the legend's entries, finds room for them and draws them. The constructor gathers
 * entries and style, PlaceOutside lays them out and cuts an outside legend's strip from the plot
 * area, and Paint draws the result. PlaceOutside must run before Paint, which needs its layout.
 * For a legend inside the plot, the scene's first plot, samples and label boxes must also be
 * filled before Paint, because the spot is chosen from them.
 */
#include <algorithm>
#include <cmath>

#include "xtp/chart/ChartPaintParts.h"

namespace chartkit {
namespace {

// Entries follow series order, with constant lines after all series.
std::vector<drawkit::LegendItem> LegendItems(const PaintScene& sc) {
  using drawkit::Swatch;
  std::vector<drawkit::LegendItem> out;
  const auto* series = sc.content.GetSeries();
  for (int i = 0; i < series->GetCount(); ++i) {
    const CXTPChartSeries* s = series->GetAt(i);
    if (!s->IsVisible() || !s->IsLegendVisible() || s->GetName().IsEmpty()) continue;
    // Starts as a marker, which stays for a style that none of the casts below match, including a
    // null one.
    drawkit::LegendItem e{Utf8(s->GetName()), sc.content.GetSeriesColor(s).GetValue(), Swatch::Marker, Dash::Solid};
    const CXTPChartSeriesStyle* st = s->GetStyle();
    if (auto* l = dynamic_cast<const CXTPChartLineSeriesStyle*>(st))
      e.swatch = Swatch::Line, e.dash = ToDash(l->GetLineStyle()->GetDashStyle());
    else if (auto* rl = dynamic_cast<const CXTPChartRadarLineSeriesStyle*>(st))
      e.swatch = Swatch::Line, e.dash = ToDash(rl->GetLineStyle()->GetDashStyle());
    else if (dynamic_cast<const CXTPChartAreaSeriesStyle*>(st) ||
             dynamic_cast<const CXTPChartRadarAreaSeriesStyle*>(st))
      e.swatch = Swatch::Area;
    else if (dynamic_cast<const CXTPChartBarSeriesStyle*>(st)) e.swatch = Swatch::Bar;
    // A line without a dash pattern would leave the swatch blank, so the entry shows a marker.
    if (e.swatch == Swatch::Line && e.dash == Dash::None) e.swatch = Swatch::Marker;
    out.push_back(e);
  }
  // Only diagrams with at least one series count, so constant lines of an emptied diagram are not
  // listed.
  for (CXTPChartDiagram* d : sc.content.GetActiveDiagrams())
    for (const CXTPChartAxis* axis : {d->GetAxisX(), d->GetAxisY()}) {
      const auto* lines = axis->GetConstantLines();
      for (int i = 0; i < lines->GetCount(); ++i) {
        const CXTPChartAxisConstantLine* cl = lines->GetAt(i);
        if (!cl->IsVisible() || !cl->IsLegendVisible() || cl->GetText().IsEmpty()) continue;
        out.push_back({Utf8(cl->GetText()), ConstantLineColor(*cl, sc.pal), Swatch::Line, ToDash(cl->GetDashStyle())});
      }
    }
  return out;
}

bool IsOutside(XTPChartLegendAlignment a) { return a == xtpChartLegendNearOutside || a == xtpChartLegendFarOutside; }

}  // namespace

LegendPainter::LegendPainter(PaintScene& scene) : m_scene(scene) {
  const CXTPChartLegend& lg = *scene.content.GetLegend();
  if (!lg.IsVisible()) return;
  m_items = LegendItems(scene);
  m_style.font = FontOf(lg);
  m_style.textColor = TextColorOf(lg, scene.pal);
  m_style.background = scene.pal.legendBackground.GetValue();
  m_style.border = scene.pal.legendBorder.GetValue();
  m_style.rows = lg.GetDirection() == xtpChartLegendLeftToRight;
}

// Shrinks the area by the legend and a gap when it stands outside; the caller must lay out the
// plot in what is left.
void LegendPainter::PlaceOutside(RectD& area) {
  if (m_items.empty()) return;
  const CXTPChartLegend& lg = *m_scene.content.GetLegend();
  XTPChartLegendAlignment h = lg.GetHorizontalAlignment(), v = lg.GetVerticalAlignment();
  // A legend beside the plot leaves it most of the width; one above or below most of the height.
  TextSize room{area.Width() - 16, area.Height() - 16};
  // For an area of 500 by 300, a legend at the side may use 200 by 300, and one above or below 500
  // by 120. The lower limits serve small charts: at a width of 150 it gets 80, not 60.
  if (IsOutside(h)) room = {std::max(80.0, area.Width() * 0.4), area.Height()};
  else if (IsOutside(v)) room = {area.Width(), std::max(40.0, area.Height() * 0.4)};
  m_layout = drawkit::LayoutLegend(m_scene.r, m_items, m_style, room);
  if (m_layout.Empty()) return;
  TextSize sz = m_layout.size;
  // Near and far count the same inside or outside here; other values centre. Between 0 and 300, a
  // height of 60 starts at 0, 240 or 120.
  auto alongV = [&](double top, double bottom) {
    switch (v) {
      case xtpChartLegendNear:
      case xtpChartLegendNearOutside: return top;
      case xtpChartLegendFar:
      case xtpChartLegendFarOutside: return bottom - sz.height;
      default: return (top + bottom - sz.height) / 2.0;
    }
  };
  auto alongH = [&](double left, double right) {
    switch (h) {
      case xtpChartLegendNear:
      case xtpChartLegendNearOutside: return left;
      case xtpChartLegendFar:
      case xtpChartLegendFarOutside: return right - sz.width;
      default: return (left + right - sz.width) / 2.0;
    }
  };
  m_inside = false;
  // Horizontal cases come first, matching the choice of room above. With a right edge at 500 and a
  // legend 100 wide, the box spans 400 to 500 and the plot area ends at 392.
  if (h == xtpChartLegendFarOutside) {
    double top = alongV(area.top, area.bottom);
    m_box = {area.right - sz.width, top, area.right, top + sz.height};
    area.right -= sz.width + 8;
  } else if (h == xtpChartLegendNearOutside) {
    double top = alongV(area.top, area.bottom);
    m_box = {area.left, top, area.left + sz.width, top + sz.height};
    area.left += sz.width + 8;
  } else if (v == xtpChartLegendFarOutside) {
    double left = alongH(area.left, area.right);
    m_box = {left, area.bottom - sz.height, left + sz.width, area.bottom};
    area.bottom -= sz.height + 6;
  } else if (v == xtpChartLegendNearOutside) {
    double left = alongH(area.left, area.right);
    m_box = {left, area.top, left + sz.width, area.top + sz.height};
    area.top += sz.height + 6;
  } else {
    // The area stays whole, and the box is left for Paint to choose.
    m_inside = true;
  }
}

// Inside the plot: the requested corner unless it hides data or their labels that another spot
// would not.
RectD LegendPainter::PlaceInside() const {
  const CXTPChartLegend& lg = *m_scene.content.GetLegend();
  TextSize sz = m_layout.size;
  RectD plot = m_scene.firstPlot;
  // Takes 0 for near, 2 for far and anything else for centre, keeping 8 units from the plot's
  // edges.
  auto at = [&](int h, int v) {
    double x = h == 0 ? plot.left + 8 : h == 2 ? plot.right - 8 - sz.width : (plot.left + plot.right - sz.width) / 2;
    double y = v == 0 ? plot.top + 8 : v == 2 ? plot.bottom - 8 - sz.height : (plot.top + plot.bottom - sz.height) / 2;
    return RectD{x, y, x + sz.width, y + sz.height};
  };
  // Counts the sample points inside the box plus the label boxes it touches; 0 means nothing is
  // hidden.
  auto covered = [&](const RectD& r) {
    size_t n = 0;
    for (const PointD& p : m_scene.samples) n += r.Contains(p);
    for (const RectD& b : m_scene.labelBoxes) n += r.Intersects(b);
    return n;
  };
  // Outside values were handled in PlaceOutside; the clamp keeps other stored numbers, which the
  // setters do not check, on the grid.
  int h0 = std::clamp(static_cast<int>(lg.GetHorizontalAlignment()), 0, 2),
      v0 = std::clamp(static_cast<int>(lg.GetVerticalAlignment()), 0, 2);
  RectD best = at(h0, v0);
  size_t bestCount = covered(best);
  // Tries top, bottom, then middle, and in each row right, left, then centre.
  for (int v : {0, 2, 1})
    for (int h : {2, 0, 1}) {
      if (bestCount == 0) return best;
      RectD r = at(h, v);
      size_t n = covered(r);
      // Strictly fewer, so ties keep the earlier spot: if the requested one hides 5 and both top
      // corners 3, top right wins over top left.
      if (n < bestCount) best = r, bestCount = n;
    }
  return best;
}

void LegendPainter::Paint() {
  if (m_layout.Empty()) return;
  if (m_inside) m_box = PlaceInside();
  drawkit::PaintLegend(m_scene.r, m_layout, m_style, {m_box.left, m_box.top});
}

}  // namespace chartkit
