/*
 * Paints a whole chart by cutting one rectangle down step by step. Titles take their strips first,
 * then an outside legend takes its room, and the diagrams share the rest side by side. The legend
 * is drawn last, because an inside one looks for its spot among the samples and boxes the diagrams
 * left in the shared PaintScene. The small converters turn model settings into drawkit types for
 * all parts of the painter.
 */
#include "xtp/chart/ChartPainter.h"

#include <algorithm>
#include <cmath>

#include "xtp/chart/ChartPaintParts.h"
#include "xtp/draw/TextFit.h"

namespace chartkit {

// Only size, bold and italic are carried over. The face name is not passed on.
Font FontOf(const CXTPChartTextElement& e) {
  Font f;
  f.pixelSize = e.GetFont()->GetPixelSize();
  f.bold = e.GetFont()->IsBold();
  f.italic = e.GetFont()->IsItalic();
  return f;
}

Argb TextColorOf(const CXTPChartTextElement& e, const ChartPalette& p) {
  // An empty colour means the palette's, so such texts follow a change of appearance.
  return e.GetTextColor().IsEmpty() ? p.text.GetValue() : e.GetTextColor().GetValue();
}

Dash ToDash(XTPChartDashStyle d) {
  switch (d) {
    case xtpChartDashStyleEmpty: return Dash::None;
    case xtpChartDashStyleSolid: return Dash::Solid;
    case xtpChartDashStyleDash: return Dash::Dashed;
    case xtpChartDashStyleDot: return Dash::Dotted;
    case xtpChartDashStyleDashDot: return Dash::DashDot;
    case xtpChartDashStyleDashDotDot: return Dash::DashDotDot;
  }
  // Reached only by a value outside the enumeration. With no default case, compilers can warn when
  // a new style is not handled.
  return Dash::Solid;
}

Hatch ToHatch(XTPChartHatchStyle h) {
  switch (h) {
    case xtpChartHatchStyleHorizontal: return Hatch::Horizontal;
    case xtpChartHatchStyleVertical: return Hatch::Vertical;
    case xtpChartHatchStyleForwardDiagonal: return Hatch::ForwardDiagonal;
    case xtpChartHatchStyleBackwardDiagonal: return Hatch::BackwardDiagonal;
    case xtpChartHatchStyleCross: return Hatch::Cross;
    case xtpChartHatchStyleDiagonalCross: return Hatch::DiagonalCross;
  }
  return Hatch::ForwardDiagonal;
}

// Replaces the alpha instead of scaling it. Clamping comes before the shift, so 300 gives 255 and
// cannot spill out of the top byte.
Argb WithAlpha(Argb c, int alpha) { return (c & 0x00FFFFFFu) | (static_cast<Argb>(std::clamp(alpha, 0, 255)) << 24); }

std::string Utf8(const CString& s) { return ToUtf8(s.str()); }

Argb ConstantLineColor(const CXTPChartAxisConstantLine& cl, const ChartPalette& p) {
  return cl.GetColor().IsEmpty() ? p.axis.GetValue() : cl.GetColor().GetValue();
}

namespace {

// Titles wider than their side of the chart are fitted (shrunk, then wrapped) so that every
// letter is seen.
RectD PaintTitles(PaintScene& sc, RectD area) {
  area = {area.left + 6, area.top + 6, area.right - 6, area.bottom - 6};
  const auto* titles = sc.content.GetTitles();
  for (int i = 0; i < titles->GetCount(); ++i) {
    const CXTPChartTitle& t = *titles->GetAt(i);
    // A skipped title takes no room.
    if (!t.IsVisible() || t.GetText().IsEmpty()) continue;
    // Side titles are turned by 90 degrees, so their length has to fit the height. The area is
    // what earlier titles left, so their order in the list matters.
    bool across = t.GetDocking() == xtpChartDockLeft || t.GetDocking() == xtpChartDockRight;
    drawkit::FittedText fit =
        drawkit::FitText(sc.r, Utf8(t.GetText()), FontOf(t), across ? area.Height() : area.Width());
    const std::string& text = fit.text;
    const Font& f = fit.font;
    TextSize sz = fit.size;
    Argb col = TextColorOf(t, sc.pal);
    // Gives the middle of the text along its side, as the anchors used below are centred that way.
    // Between 6 and 394 a text 100 long lands at 56 (near), 344 (far) or 200.
    auto along = [&](double lo, double hi, double extent) {
      switch (t.GetAlignment()) {
        case xtpChartAlignNear: return lo + extent / 2.0;
        case xtpChartAlignFar: return hi - extent / 2.0;
        default: return (lo + hi) / 2.0;
      }
    };
    switch (t.GetDocking()) {
      case xtpChartDockBottom:
        sc.r.DrawText(text, f, col, {along(area.left, area.right, sz.width), area.bottom}, Anchor::Bottom, 0.0);
        area.bottom -= sz.height + 4;
        break;
      case xtpChartDockLeft:
        // For turned text the height is its thickness across the side, hence half of it from the
        // edge.
        sc.r.DrawText(text, f, col, {area.left + sz.height / 2.0, along(area.top, area.bottom, sz.width)},
                      Anchor::Center, 90.0);
        area.left += sz.height + 4;
        break;
      case xtpChartDockRight:
        sc.r.DrawText(text, f, col, {area.right - sz.height / 2.0, along(area.top, area.bottom, sz.width)},
                      Anchor::Center, -90.0);
        area.right -= sz.height + 4;
        break;
      case xtpChartDockTop:
      default:
        sc.r.DrawText(text, f, col, {along(area.left, area.right, sz.width), area.top}, Anchor::Top, 0.0);
        area.top += sz.height + 4;
        break;
    }
  }
  return area;
}

}  // namespace

void PaintChart(const CXTPChartContent& content, Renderer& renderer, const RectD& bounds) {
  // The scene holds references to content and palette, so neither may change while painting.
  PaintScene scene(content, renderer);
  renderer.FillRect(bounds, scene.pal.background.GetValue());
  RectD area = PaintTitles(scene, bounds);
  LegendPainter legend(scene);
  legend.PlaceOutside(area);
  std::vector<CXTPChartDiagram*> diagrams = content.GetActiveDiagrams();
  if (!diagrams.empty()) {
    // Equal widths: two diagrams in 600 pixels get 300 each.
    double w = area.Width() / static_cast<double>(diagrams.size());
    for (size_t i = 0; i < diagrams.size(); ++i) {
      RectD part{area.left + w * static_cast<double>(i), area.top, area.left + w * static_cast<double>(i + 1),
                 area.bottom};
      // The kind decides the cast, which holds because DiagramFor creates radar diagrams for
      // exactly that kind.
      if (diagrams[i]->GetKind() == ChartDiagramKind::Radar)
        PaintRadar(scene, *static_cast<CXTPChartRadarDiagram*>(diagrams[i]), part);
      else Paint2D(scene, *diagrams[i], part);
    }
  }
  legend.Paint();
}

}  // namespace chartkit
