#include "xtp/chart/ChartPainter.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "xtp/chart/ChartAxisRanges.h"

namespace chartkit {
namespace {

constexpr double kPi = 3.14159265358979323846;

Font FontOf(const CXTPChartTextElement& e) {
  Font f;
  f.pixelSize = e.GetFont()->GetPixelSize();
  f.bold = e.GetFont()->IsBold();
  f.italic = e.GetFont()->IsItalic();
  return f;
}

Argb TextColorOf(const CXTPChartTextElement& e, const ChartPalette& p) {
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

Argb WithAlpha(Argb c, int alpha) { return (c & 0x00FFFFFFu) | (static_cast<Argb>(std::clamp(alpha, 0, 255)) << 24); }

std::string Utf8(const CString& s) { return ToUtf8(s.str()); }

// ---- ticks

std::string FormatTickNumber(const CXTPChartNumberFormat& fmt, double v, double step) {
  std::string pattern = Utf8(fmt.GetPattern());
  int dec = fmt.GetDecimalPlaces();
  char buf[64];
  switch (fmt.GetCategory()) {
    case xtpChartNumber:
      if (!pattern.empty()) return FormatWithPattern(pattern, v);
      std::snprintf(buf, sizeof buf, "%.*f", dec >= 0 ? std::min(dec, 15) : DecimalsForStep(step), std::fabs(v) < step * 1e-9 ? 0.0 : v);
      return buf;
    case xtpChartScientific:
      if (!pattern.empty()) return FormatWithPattern(pattern, v);
      std::snprintf(buf, sizeof buf, "%.*e", dec >= 0 ? std::min(dec, 15) : 1, v);
      return buf;
    case xtpChartPercentage:
      std::snprintf(buf, sizeof buf, "%.*f%%", dec >= 0 ? std::min(dec, 15) : DecimalsForStep(step * 100.0), v * 100.0);
      return buf;
    case xtpChartDateTime: return FormatDate(v, pattern.empty() ? "%d/%m/%Y" : pattern);
    case xtpChartCurrency:
    case xtpChartGeneral:
      if (!pattern.empty()) return FormatWithPattern(pattern, v);
      return FormatGeneral(v, step);
  }
  return FormatGeneral(v, step);
}

struct TickSet {
  std::vector<Tick> ticks;
  double maxWidth = 0.0, maxHeight = 0.0;
};

class TickMaker {
 public:
  TickMaker(Renderer& r, const CXTPChartAxis& axis, ValueRange view) : m_r(r), m_axis(axis), m_view(view), m_font(FontOf(*axis.GetLabel())) {}

  // Ticks whose labels fit along an axis of the given pixel length.
  TickSet Make(double lengthPx, bool horizontal) {
    const auto* custom = m_axis.GetCustomLabels();
    if (custom->GetCount() > 0) return Custom(lengthPx, horizontal);
    if (m_axis.IsLogarithmic()) {
      TickSet last;
      for (int nth = 1; nth <= 64; nth *= 2) {
        std::vector<double> v = LogTicks(m_view.lo, m_view.hi, m_axis.GetLogarithmicBase(), nth);
        last = Build(v, 0.0, nullptr);
        if (Fits(last, lengthPx, horizontal)) return last;
      }
      return Thin(last, lengthPx, horizontal);
    }
    double span = m_view.hi - m_view.lo;
    if (m_axis.IsDateTime() && m_axis.GetLabel()->GetFormat()->GetCategory() != xtpChartNumber) {
      TickSet last;
      for (const DateStep& step : DateStepCandidates()) {
        if (span / step.days > lengthPx / 12.0) continue;
        last = Build(DateTicks(m_view.lo, m_view.hi, step), step.days, step.format);
        if (Fits(last, lengthPx, horizontal)) return last;
      }
      return Thin(last, lengthPx, horizontal);
    }
    double fixed = m_axis.GetGridSpacingAuto() ? 0.0 : m_axis.GetGridSpacing();
    int maxTicks = std::max(2, static_cast<int>(lengthPx / (horizontal ? 70.0 : 40.0)));
    TickSet last;
    for (double step : LinearStepCandidates(span, fixed, maxTicks)) {
      last = Build(LinearTicks(m_view.lo, m_view.hi, step), step, nullptr);
      // A fixed spacing is honoured as long as its labels fit; automatic steps aim at maxTicks.
      if (fixed <= 0.0 && last.ticks.size() > static_cast<size_t>(maxTicks) + 1) continue;
      if (last.ticks.size() > static_cast<size_t>(lengthPx / 8.0) + 2) continue;
      if (Fits(last, lengthPx, horizontal)) return last;
    }
    return Thin(last, lengthPx, horizontal);
  }

  double Pixel(double v, double lengthPx) const {
    AxisMapper m(m_view.lo, m_view.hi, m_axis.IsLogarithmic(), m_axis.GetLogarithmicBase(), false, 0.0, lengthPx);
    return m.ToPixel(v);
  }

 private:
  TickSet Build(const std::vector<double>& values, double step, const char* dateFormat) {
    TickSet s;
    const CXTPChartNumberFormat& fmt = *m_axis.GetLabel()->GetFormat();
    for (double v : values) {
      std::string text;
      if (dateFormat) {
        std::string pattern = fmt.GetCategory() == xtpChartDateTime && !fmt.GetPattern().IsEmpty() ? Utf8(fmt.GetPattern()) : dateFormat;
        text = FormatDate(v, pattern);
        // Times of day say which day they belong to on the first tick and at each midnight.
        if (step < 1.0 && pattern == dateFormat) {
          CivilTime c = ToCivil(v);
          if (s.ticks.empty() || (c.hour == 0 && c.minute == 0 && c.second == 0)) text += "\n" + FormatDate(v, "%d/%m/%Y");
        }
      } else if (m_axis.IsLogarithmic() && fmt.GetCategory() == xtpChartGeneral && fmt.GetPattern().IsEmpty()) {
        text = FormatGeneral(v, 0.0);
      } else {
        text = FormatTickNumber(fmt, v, step);
      }
      s.ticks.push_back({v, text});
    }
    Measure(s);
    return s;
  }
  void Measure(TickSet& s) {
    s.maxWidth = s.maxHeight = 0.0;
    for (const Tick& t : s.ticks) {
      TextSize ts = m_r.MeasureText(t.text, m_font);
      s.maxWidth = std::max(s.maxWidth, ts.width);
      s.maxHeight = std::max(s.maxHeight, ts.height);
    }
  }
  bool Fits(const TickSet& s, double lengthPx, bool horizontal) const {
    double need = horizontal ? s.maxWidth + 10.0 : s.maxHeight + 4.0;
    for (size_t i = 1; i < s.ticks.size(); ++i)
      if (std::fabs(Pixel(s.ticks[i].value, lengthPx) - Pixel(s.ticks[i - 1].value, lengthPx)) < need) return false;
    return true;
  }
  TickSet Thin(TickSet s, double lengthPx, bool horizontal) {
    std::vector<double> centers, extents;
    for (const Tick& t : s.ticks) {
      TextSize ts = m_r.MeasureText(t.text, m_font);
      centers.push_back(Pixel(t.value, lengthPx));
      extents.push_back(horizontal ? ts.width : ts.height);
    }
    TickSet out;
    for (size_t i : ThinLabels(centers, extents, horizontal ? 8.0 : 2.0)) out.ticks.push_back(s.ticks[i]);
    std::sort(out.ticks.begin(), out.ticks.end(), [](const Tick& a, const Tick& b) { return a.value < b.value; });
    Measure(out);
    return out;
  }
  TickSet Custom(double lengthPx, bool horizontal) {
    TickSet s;
    const auto* custom = m_axis.GetCustomLabels();
    double tol = (m_view.hi - m_view.lo) * 1e-9;
    for (int i = 0; i < custom->GetCount(); ++i) {
      double v = custom->GetAt(i)->GetAxisValue();
      if (!std::isfinite(v) || v < m_view.lo - tol || v > m_view.hi + tol) continue;
      if (m_axis.IsLogarithmic() && v <= 0.0) continue;
      s.ticks.push_back({v, Utf8(custom->GetAt(i)->GetText())});
    }
    return Thin(s, lengthPx, horizontal);
  }

  Renderer& m_r;
  const CXTPChartAxis& m_axis;
  ValueRange m_view;
  Font m_font;
};

// ---- series geometry

using Run = std::vector<PointD>;

// Keeps, per pixel column, the first, lowest, highest and last point in their original order:
// exactly what a polyline through all of them would light up.
void AppendReduced(Run& out, const PointD* pts, size_t n) {
  size_t i = 0;
  while (i < n) {
    double col = std::floor(pts[i].x);
    size_t j = i, lo = i, hi = i;
    while (j < n && std::floor(pts[j].x) == col) {
      if (pts[j].y < pts[lo].y) lo = j;
      if (pts[j].y > pts[hi].y) hi = j;
      ++j;
    }
    size_t last = j - 1;
    size_t idx[4] = {i, std::min(lo, hi), std::max(lo, hi), last};
    size_t prev = static_cast<size_t>(-1);
    for (size_t k : idx)
      if (k != prev) {
        out.push_back(pts[k]);
        prev = k;
      }
    i = j;
  }
}

Run Reduce(const Run& run) {
  if (run.size() < 8) return run;
  Run out;
  out.reserve(std::min(run.size(), static_cast<size_t>(8192)));
  AppendReduced(out, run.data(), run.size());
  return out;
}

void AddPolyline(Path& p, const Run& run) {
  if (run.empty()) return;
  p.MoveTo(run[0]);
  for (size_t i = 1; i < run.size(); ++i) p.LineTo(run[i]);
}

// Catmull-Rom through the points as cubic Bezier pieces; a dense run is already smooth at pixel
// scale and is drawn as its reduced polyline.
void AddSpline(Path& p, const Run& run, double widthPx) {
  if (run.size() < 3 || static_cast<double>(run.size()) > widthPx / 3.0) {
    AddPolyline(p, Reduce(run));
    return;
  }
  p.MoveTo(run[0]);
  for (size_t i = 0; i + 1 < run.size(); ++i) {
    PointD p0 = run[i == 0 ? 0 : i - 1], p1 = run[i], p2 = run[i + 1], p3 = run[i + 2 < run.size() ? i + 2 : i + 1];
    PointD c1{p1.x + (p2.x - p0.x) / 6.0, p1.y + (p2.y - p0.y) / 6.0};
    PointD c2{p2.x - (p3.x - p1.x) / 6.0, p2.y - (p3.y - p1.y) / 6.0};
    p.CurveTo(c1, c2, p2);
  }
}

void AddMarker(Path& p, XTPChartMarkerType type, PointD c, double size) {
  double h = size / 2.0;
  switch (type) {
    case xtpChartMarkerSquare:
      p.MoveTo({c.x - h, c.y - h}), p.LineTo({c.x + h, c.y - h}), p.LineTo({c.x + h, c.y + h}), p.LineTo({c.x - h, c.y + h}), p.Close();
      break;
    case xtpChartMarkerDiamond:
      p.MoveTo({c.x, c.y - h * 1.2}), p.LineTo({c.x + h * 1.2, c.y}), p.LineTo({c.x, c.y + h * 1.2}), p.LineTo({c.x - h * 1.2, c.y}), p.Close();
      break;
    case xtpChartMarkerTriangle:
      p.MoveTo({c.x, c.y - h * 1.2}), p.LineTo({c.x + h * 1.1, c.y + h * 0.8}), p.LineTo({c.x - h * 1.1, c.y + h * 0.8}), p.Close();
      break;
    case xtpChartMarkerCross: {
      double t = h * 0.35;
      p.MoveTo({c.x - t, c.y - h}), p.LineTo({c.x + t, c.y - h}), p.LineTo({c.x + t, c.y - t}), p.LineTo({c.x + h, c.y - t});
      p.LineTo({c.x + h, c.y + t}), p.LineTo({c.x + t, c.y + t}), p.LineTo({c.x + t, c.y + h}), p.LineTo({c.x - t, c.y + h});
      p.LineTo({c.x - t, c.y + t}), p.LineTo({c.x - h, c.y + t}), p.LineTo({c.x - h, c.y - t}), p.LineTo({c.x - t, c.y - t}), p.Close();
      break;
    }
    case xtpChartMarkerCircle:
    default: {
      // Four Bezier quarters.
      const double k = 0.5522847498 * h;
      p.MoveTo({c.x + h, c.y});
      p.CurveTo({c.x + h, c.y + k}, {c.x + k, c.y + h}, {c.x, c.y + h});
      p.CurveTo({c.x - k, c.y + h}, {c.x - h, c.y + k}, {c.x - h, c.y});
      p.CurveTo({c.x - h, c.y - k}, {c.x - k, c.y - h}, {c.x, c.y - h});
      p.CurveTo({c.x + k, c.y - h}, {c.x + h, c.y - k}, {c.x + h, c.y});
      p.Close();
    }
  }
}

struct LegendEntry {
  std::string text;
  Argb color;
  enum Kind { Line, Area, Marker, Bar } kind;
  Dash dash;
};

struct PlacedLabel {
  std::string text;
  PointD at;
  Anchor where;
  RectD box;
  Font font;
  Argb color = 0;
};

class Painter {
 public:
  Painter(const CXTPChartContent& c, Renderer& r) : m_c(c), m_r(r), m_pal(c.GetAppearance()->GetPalette()) {}

  void Paint(const RectD& bounds) {
    m_r.FillRect(bounds, m_pal.background.GetValue());
    RectD area = PaintTitles(bounds);
    std::vector<LegendEntry> entries = LegendEntries();
    const CXTPChartLegend& legend = *m_c.GetLegend();
    RectD legendBox{};
    bool legendInside = false;
    if (legend.IsVisible() && !entries.empty()) {
      TextSize sz = LegendSize(entries);
      legendBox = PlaceLegendOutside(area, sz, legendInside);
    }
    std::vector<CXTPChartDiagram*> diagrams = m_c.GetActiveDiagrams();
    if (!diagrams.empty()) {
      double w = area.Width() / static_cast<double>(diagrams.size());
      for (size_t i = 0; i < diagrams.size(); ++i) {
        RectD part{area.left + w * static_cast<double>(i), area.top, area.left + w * static_cast<double>(i + 1), area.bottom};
        if (diagrams[i]->GetKind() == ChartDiagramKind::Radar) PaintRadar(*static_cast<CXTPChartRadarDiagram*>(diagrams[i]), part);
        else Paint2D(*diagrams[i], part);
      }
    }
    if (legend.IsVisible() && !entries.empty()) {
      if (legendInside) legendBox = PlaceLegendInside(LegendSize(entries));
      PaintLegend(entries, legendBox);
    }
  }

 private:
  // ---- titles
  RectD PaintTitles(RectD area) {
    area = {area.left + 6, area.top + 6, area.right - 6, area.bottom - 6};
    const auto* titles = m_c.GetTitles();
    for (int i = 0; i < titles->GetCount(); ++i) {
      const CXTPChartTitle& t = *titles->GetAt(i);
      if (!t.IsVisible() || t.GetText().IsEmpty()) continue;
      std::string text = Utf8(t.GetText());
      Font f = FontOf(t);
      TextSize sz = m_r.MeasureText(text, f);
      Argb col = TextColorOf(t, m_pal);
      auto along = [&](double lo, double hi, double extent) {
        switch (t.GetAlignment()) {
          case xtpChartAlignNear: return lo + extent / 2.0;
          case xtpChartAlignFar: return hi - extent / 2.0;
          default: return (lo + hi) / 2.0;
        }
      };
      switch (t.GetDocking()) {
        case xtpChartDockBottom:
          m_r.DrawText(text, f, col, {along(area.left, area.right, sz.width), area.bottom}, Anchor::Bottom, 0.0);
          area.bottom -= sz.height + 4;
          break;
        case xtpChartDockLeft:
          m_r.DrawText(text, f, col, {area.left + sz.height / 2.0, along(area.top, area.bottom, sz.width)}, Anchor::Center, 90.0);
          area.left += sz.height + 4;
          break;
        case xtpChartDockRight:
          m_r.DrawText(text, f, col, {area.right - sz.height / 2.0, along(area.top, area.bottom, sz.width)}, Anchor::Center, -90.0);
          area.right -= sz.height + 4;
          break;
        case xtpChartDockTop:
        default:
          m_r.DrawText(text, f, col, {along(area.left, area.right, sz.width), area.top}, Anchor::Top, 0.0);
          area.top += sz.height + 4;
          break;
      }
    }
    return area;
  }

  // ---- legend
  std::vector<LegendEntry> LegendEntries() const {
    std::vector<LegendEntry> out;
    const auto* series = m_c.GetSeries();
    for (int i = 0; i < series->GetCount(); ++i) {
      const CXTPChartSeries* s = series->GetAt(i);
      if (!s->IsVisible() || !s->IsLegendVisible() || s->GetName().IsEmpty()) continue;
      LegendEntry e{Utf8(s->GetName()), m_c.GetSeriesColor(s).GetValue(), LegendEntry::Marker, Dash::Solid};
      const CXTPChartSeriesStyle* st = s->GetStyle();
      if (auto* l = dynamic_cast<const CXTPChartLineSeriesStyle*>(st)) e.kind = LegendEntry::Line, e.dash = ToDash(l->GetLineStyle()->GetDashStyle());
      else if (auto* rl = dynamic_cast<const CXTPChartRadarLineSeriesStyle*>(st)) e.kind = LegendEntry::Line, e.dash = ToDash(rl->GetLineStyle()->GetDashStyle());
      else if (dynamic_cast<const CXTPChartAreaSeriesStyle*>(st) || dynamic_cast<const CXTPChartRadarAreaSeriesStyle*>(st)) e.kind = LegendEntry::Area;
      else if (dynamic_cast<const CXTPChartBarSeriesStyle*>(st)) e.kind = LegendEntry::Bar;
      if (e.kind == LegendEntry::Line && e.dash == Dash::None) e.kind = LegendEntry::Marker;
      out.push_back(e);
    }
    for (CXTPChartDiagram* d : m_c.GetActiveDiagrams())
      for (const CXTPChartAxis* axis : {d->GetAxisX(), d->GetAxisY()}) {
        const auto* lines = axis->GetConstantLines();
        for (int i = 0; i < lines->GetCount(); ++i) {
          const CXTPChartAxisConstantLine* cl = lines->GetAt(i);
          if (!cl->IsVisible() || !cl->IsLegendVisible() || cl->GetText().IsEmpty()) continue;
          out.push_back({Utf8(cl->GetText()), ConstantLineColor(*cl), LegendEntry::Line, ToDash(cl->GetDashStyle())});
        }
      }
    return out;
  }

  Argb ConstantLineColor(const CXTPChartAxisConstantLine& cl) const {
    return cl.GetColor().IsEmpty() ? m_pal.axis.GetValue() : cl.GetColor().GetValue();
  }

  static constexpr double kSwatch = 24.0, kPad = 7.0, kGap = 6.0;

  TextSize LegendSize(const std::vector<LegendEntry>& entries) {
    Font f = FontOf(*m_c.GetLegend());
    double w = 0, h = 0;
    bool rows = m_c.GetLegend()->GetDirection() == xtpChartLegendLeftToRight;
    for (const LegendEntry& e : entries) {
      TextSize ts = m_r.MeasureText(e.text, f);
      double ew = kSwatch + kGap + ts.width, eh = std::max(ts.height, 12.0);
      if (rows) w += ew + 14.0, h = std::max(h, eh);
      else w = std::max(w, ew), h += eh + 3.0;
    }
    return {w + 2 * kPad, h + 2 * kPad};
  }

  RectD PlaceLegendOutside(RectD& area, TextSize sz, bool& inside) {
    const CXTPChartLegend& lg = *m_c.GetLegend();
    auto alongV = [&](double top, double bottom) {
      switch (lg.GetVerticalAlignment()) {
        case xtpChartLegendNear: case xtpChartLegendNearOutside: return top;
        case xtpChartLegendFar: case xtpChartLegendFarOutside: return bottom - sz.height;
        default: return (top + bottom - sz.height) / 2.0;
      }
    };
    auto alongH = [&](double left, double right) {
      switch (lg.GetHorizontalAlignment()) {
        case xtpChartLegendNear: case xtpChartLegendNearOutside: return left;
        case xtpChartLegendFar: case xtpChartLegendFarOutside: return right - sz.width;
        default: return (left + right - sz.width) / 2.0;
      }
    };
    inside = false;
    if (lg.GetHorizontalAlignment() == xtpChartLegendFarOutside) {
      double top = alongV(area.top, area.bottom);
      RectD box{area.right - sz.width, top, area.right, top + sz.height};
      area.right -= sz.width + 8;
      return box;
    }
    if (lg.GetHorizontalAlignment() == xtpChartLegendNearOutside) {
      double top = alongV(area.top, area.bottom);
      RectD box{area.left, top, area.left + sz.width, top + sz.height};
      area.left += sz.width + 8;
      return box;
    }
    if (lg.GetVerticalAlignment() == xtpChartLegendFarOutside) {
      double left = alongH(area.left, area.right);
      RectD box{left, area.bottom - sz.height, left + sz.width, area.bottom};
      area.bottom -= sz.height + 6;
      return box;
    }
    if (lg.GetVerticalAlignment() == xtpChartLegendNearOutside) {
      double left = alongH(area.left, area.right);
      RectD box{left, area.top, left + sz.width, area.top + sz.height};
      area.top += sz.height + 6;
      return box;
    }
    inside = true;
    return {};
  }

  // Inside the plot: the requested corner unless it hides data that another spot would not.
  RectD PlaceLegendInside(TextSize sz) {
    const CXTPChartLegend& lg = *m_c.GetLegend();
    RectD plot = m_firstPlot;
    auto at = [&](int h, int v) {
      double x = h == 0 ? plot.left + 8 : h == 2 ? plot.right - 8 - sz.width : (plot.left + plot.right - sz.width) / 2;
      double y = v == 0 ? plot.top + 8 : v == 2 ? plot.bottom - 8 - sz.height : (plot.top + plot.bottom - sz.height) / 2;
      return RectD{x, y, x + sz.width, y + sz.height};
    };
    auto covered = [&](const RectD& r) {
      size_t n = 0;
      for (const PointD& p : m_samples) n += r.Contains(p);
      return n;
    };
    int h0 = std::clamp(static_cast<int>(lg.GetHorizontalAlignment()), 0, 2), v0 = std::clamp(static_cast<int>(lg.GetVerticalAlignment()), 0, 2);
    RectD best = at(h0, v0);
    size_t bestCount = covered(best);
    for (int v : {0, 2, 1})
      for (int h : {2, 0, 1}) {
        if (bestCount == 0) return best;
        RectD r = at(h, v);
        size_t n = covered(r);
        if (n < bestCount) best = r, bestCount = n;
      }
    return best;
  }

  void PaintLegend(const std::vector<LegendEntry>& entries, const RectD& box) {
    Fill bg{m_pal.legendBackground.GetValue(), Hatch::None};
    Stroke border{m_pal.legendBorder.GetValue(), 1.0, Dash::Solid};
    Path frame;
    RectD b{std::round(box.left) + 0.5, std::round(box.top) + 0.5, std::round(box.right) - 0.5, std::round(box.bottom) - 0.5};
    frame.MoveTo({b.left, b.top}), frame.LineTo({b.right, b.top}), frame.LineTo({b.right, b.bottom}), frame.LineTo({b.left, b.bottom}), frame.Close();
    m_r.DrawPath(frame, &border, &bg);
    Font f = FontOf(*m_c.GetLegend());
    Argb tc = TextColorOf(*m_c.GetLegend(), m_pal);
    bool rows = m_c.GetLegend()->GetDirection() == xtpChartLegendLeftToRight;
    double x = box.left + kPad, y = box.top + kPad;
    for (const LegendEntry& e : entries) {
      TextSize ts = m_r.MeasureText(e.text, f);
      double eh = std::max(ts.height, 12.0), cy = y + eh / 2.0;
      switch (e.kind) {
        case LegendEntry::Line: {
          Stroke s{e.color, 2.0, e.dash};
          m_r.Line({x, cy}, {x + kSwatch, cy}, s);
          break;
        }
        case LegendEntry::Area:
        case LegendEntry::Bar:
          m_r.FillRect({x + 2, cy - 5, x + kSwatch - 2, cy + 5}, e.kind == LegendEntry::Area ? WithAlpha(e.color, 170) : e.color);
          break;
        case LegendEntry::Marker: {
          Path p;
          AddMarker(p, xtpChartMarkerCircle, {x + kSwatch / 2, cy}, 8.0);
          Fill fl{e.color, Hatch::None};
          m_r.DrawPath(p, nullptr, &fl);
          break;
        }
      }
      m_r.DrawText(e.text, f, tc, {x + kSwatch + kGap, cy}, Anchor::Left, 0.0);
      if (rows) x += kSwatch + kGap + ts.width + 14.0;
      else y += eh + 3.0;
    }
  }

  // ---- 2D diagrams
  void Paint2D(const CXTPChartDiagram& d, RectD area) {
    const CXTPChartAxis& ax = *d.GetAxisX();
    const CXTPChartAxis& ay = *d.GetAxisY();
    ValueRange vx = AxisViewRange(ax), vy = AxisViewRange(ay);
    TickMaker tx(m_r, ax, vx), ty(m_r, ay, vy);
    Font titleFontX = FontOf(*ax.GetTitle()), titleFontY = FontOf(*ay.GetTitle());
    bool showTitleX = ax.IsVisible() && ax.GetTitle()->IsVisible() && !ax.GetTitle()->GetText().IsEmpty();
    bool showTitleY = ay.IsVisible() && ay.GetTitle()->IsVisible() && !ay.GetTitle()->GetText().IsEmpty();
    double titleH_X = showTitleX ? m_r.MeasureText(Utf8(ax.GetTitle()->GetText()), titleFontX).height + 6 : 0.0;
    double titleH_Y = showTitleY ? m_r.MeasureText(Utf8(ay.GetTitle()->GetText()), titleFontY).height + 6 : 0.0;

    RectD plot{area.left + 50, area.top + 10, area.right - 16, area.bottom - 30};
    TickSet tsx, tsy;
    for (int pass = 0; pass < 3; ++pass) {
      tsy = ay.IsVisible() ? ty.Make(plot.Height(), false) : TickSet{};
      tsx = ax.IsVisible() ? tx.Make(plot.Width(), true) : TickSet{};
      double lastHalf = tsx.ticks.empty() ? 0.0 : m_r.MeasureText(tsx.ticks.back().text, FontOf(*ax.GetLabel())).width / 2.0;
      RectD next{area.left + titleH_Y + tsy.maxWidth + 10, area.top + std::max(8.0, tsy.maxHeight / 2.0 + 2),
                 area.right - std::max(12.0, lastHalf + 4), area.bottom - titleH_X - tsx.maxHeight - 10};
      if (next.right - next.left < 20) next.right = next.left + 20;
      if (next.bottom - next.top < 20) next.bottom = next.top + 20;
      bool same = std::fabs(next.left - plot.left) < 0.5 && std::fabs(next.bottom - plot.bottom) < 0.5 && std::fabs(next.right - plot.right) < 0.5;
      plot = next;
      if (same) break;
    }
    plot = {std::round(plot.left), std::round(plot.top), std::round(plot.right), std::round(plot.bottom)};
    if (m_firstPlot.Width() <= 0) m_firstPlot = plot;

    AxisMapper mx(vx.lo, vx.hi, ax.IsLogarithmic(), ax.GetLogarithmicBase(), ax.IsReversed(), plot.left, plot.right);
    AxisMapper my(vy.lo, vy.hi, ay.IsLogarithmic(), ay.GetLogarithmicBase(), ay.IsReversed(), plot.bottom, plot.top);

    m_r.FillRect(plot, m_pal.plotBackground.GetValue());
    Interlace(ax, tsx, mx, plot, true);
    Interlace(ay, tsy, my, plot, false);
    Stroke grid{m_pal.grid.GetValue(), 1.0, Dash::Solid};
    if (ax.GetShowGridLines())
      for (const Tick& t : tsx.ticks) {
        double x = std::round(mx.ToPixel(t.value)) + 0.5;
        m_r.Line({x, plot.top}, {x, plot.bottom}, grid);
      }
    if (ay.GetShowGridLines())
      for (const Tick& t : tsy.ticks) {
        double y = std::round(my.ToPixel(t.value)) + 0.5;
        m_r.Line({plot.left, y}, {plot.right, y}, grid);
      }

    m_r.PushClip(plot);
    std::vector<PlacedLabel> constTexts = ConstantLines(ax, mx, plot, true);
    std::vector<PlacedLabel> constTextsY = ConstantLines(ay, my, plot, false);
    std::vector<PlacedLabel> pointLabels;
    std::map<double, std::pair<double, double>> stacks;
    double barWidth = BarWidth(d, mx);
    for (CXTPChartSeries* s : d.GetSeries())
      if (s->IsVisible()) DrawSeries2D(*s, mx, my, plot, stacks, barWidth, pointLabels);
    for (const auto& l : constTexts) DrawPlaced(l);
    for (const auto& l : constTextsY) DrawPlaced(l);
    m_r.PopClip();
    for (const auto& l : pointLabels) m_r.DrawText(l.text, l.font, l.color, l.at, l.where, 0.0);

    Stroke frame{m_pal.axis.GetValue(), 1.0, Dash::Solid};
    Path border;
    border.MoveTo({plot.left + 0.5, plot.top + 0.5}), border.LineTo({plot.right - 0.5, plot.top + 0.5});
    border.LineTo({plot.right - 0.5, plot.bottom - 0.5}), border.LineTo({plot.left + 0.5, plot.bottom - 0.5}), border.Close();
    m_r.DrawPath(border, &frame, nullptr);

    Font lfx = FontOf(*ax.GetLabel()), lfy = FontOf(*ay.GetLabel());
    Argb lcx = TextColorOf(*ax.GetLabel(), m_pal), lcy = TextColorOf(*ay.GetLabel(), m_pal);
    if (ax.IsVisible() && ax.GetLabel()->IsVisible())
      for (const Tick& t : tsx.ticks) {
        double x = std::round(mx.ToPixel(t.value)) + 0.5;
        m_r.Line({x, plot.bottom}, {x, plot.bottom + 4}, frame);
        m_r.DrawText(t.text, lfx, lcx, {x, plot.bottom + 6}, Anchor::Top, 0.0);
      }
    if (ay.IsVisible() && ay.GetLabel()->IsVisible())
      for (const Tick& t : tsy.ticks) {
        double y = std::round(my.ToPixel(t.value)) + 0.5;
        m_r.Line({plot.left - 4, y}, {plot.left, y}, frame);
        m_r.DrawText(t.text, lfy, lcy, {plot.left - 6, y}, Anchor::Right, 0.0);
      }
    if (showTitleX)
      m_r.DrawText(Utf8(ax.GetTitle()->GetText()), titleFontX, TextColorOf(*ax.GetTitle(), m_pal),
                   {(plot.left + plot.right) / 2, area.bottom}, Anchor::Bottom, 0.0);
    if (showTitleY)
      m_r.DrawText(Utf8(ay.GetTitle()->GetText()), titleFontY, TextColorOf(*ay.GetTitle(), m_pal),
                   {area.left + (titleH_Y - 6) / 2, (plot.top + plot.bottom) / 2}, Anchor::Center, 90.0);
  }

  void Interlace(const CXTPChartAxis& axis, const TickSet& ts, const AxisMapper& m, const RectD& plot, bool vertical) {
    if (!axis.IsInterlaced() || ts.ticks.size() < 2) return;
    for (size_t i = 0; i + 1 < ts.ticks.size(); i += 2) {
      double a = m.ToPixel(ts.ticks[i].value), b = m.ToPixel(ts.ticks[i + 1].value);
      if (a > b) std::swap(a, b);
      if (vertical) m_r.FillRect({a, plot.top, b, plot.bottom}, m_pal.interlaced.GetValue());
      else m_r.FillRect({plot.left, a, plot.right, b}, m_pal.interlaced.GetValue());
    }
  }

  std::vector<PlacedLabel> ConstantLines(const CXTPChartAxis& axis, const AxisMapper& m, const RectD& plot, bool vertical) {
    std::vector<PlacedLabel> out;
    const auto* lines = axis.GetConstantLines();
    std::vector<double> centers, extents;
    for (int i = 0; i < lines->GetCount(); ++i) {
      const CXTPChartAxisConstantLine& cl = *lines->GetAt(i);
      double v = cl.GetAxisValue();
      if (!cl.IsVisible() || !m.IsValid(v) || v < m.Lo() || v > m.Hi()) continue;
      double p = std::round(m.ToPixel(v)) + 0.5;
      Stroke s{ConstantLineColor(cl), static_cast<double>(std::max(1, cl.GetThickness())), ToDash(cl.GetDashStyle())};
      if (vertical) m_r.Line({p, plot.top}, {p, plot.bottom}, s);
      else m_r.Line({plot.left, p}, {plot.right, p}, s);
      if (cl.GetText().IsEmpty()) continue;
      std::string text = Utf8(cl.GetText());
      TextSize ts = m_r.MeasureText(text, FontOf(cl));
      PlacedLabel l{text, vertical ? PointD{p + 3, plot.top + 4} : PointD{plot.right - 4, p - 2},
                    vertical ? Anchor::TopLeft : Anchor::BottomRight, {}, FontOf(cl), ConstantLineColor(cl)};
      out.push_back(l);
      centers.push_back(p);
      extents.push_back(vertical ? ts.height : ts.height);
    }
    // Texts of lines that crowd each other (one per orbit on a long span) are thinned like labels.
    std::vector<PlacedLabel> kept;
    for (size_t i : ThinLabels(centers, extents, 2.0)) kept.push_back(out[i]);
    return kept;
  }

  void DrawPlaced(const PlacedLabel& l) {
    // Vertical lines carry their text upwards along the line.
    bool vertical = l.where == Anchor::TopLeft;
    m_r.DrawText(l.text, l.font, l.color, l.at, vertical ? Anchor::TopRight : l.where, vertical ? 90.0 : 0.0);
  }

  double BarWidth(const CXTPChartDiagram& d, const AxisMapper& mx) const {
    std::vector<double> xs;
    for (const CXTPChartSeries* s : d.GetSeries()) {
      const auto* st = dynamic_cast<const CXTPChartBarSeriesStyle*>(s->GetStyle());
      if (!st) continue;
      for (int i = 0; i < s->GetPoints()->GetCount(); ++i) {
        double a = s->GetPoints()->GetAt(i)->GetArgumentValue();
        if (mx.IsValid(a)) xs.push_back(mx.ToPixel(a));
      }
    }
    if (xs.empty()) return 0.0;
    std::sort(xs.begin(), xs.end());
    double gap = std::fabs(mx.P1() - mx.P0()) * 0.1;
    for (size_t i = 1; i < xs.size(); ++i)
      if (xs[i] - xs[i - 1] > 0.5) gap = std::min(gap, xs[i] - xs[i - 1]);
    return std::max(1.0, gap);
  }

  void Sample(PointD p) {
    if (m_samples.size() < 20000) m_samples.push_back(p);
  }

  // Runs of consecutive drawable points; a NaN, an infinite value or a value a log axis cannot
  // show ends a run, so nothing is drawn for it and no spike joins across it.
  std::vector<Run> Runs(const CXTPChartSeries& s, const AxisMapper& mx, const AxisMapper& my, int valueIndex) {
    std::vector<Run> runs;
    Run cur;
    const auto* pts = s.GetPoints();
    cur.reserve(static_cast<size_t>(pts->GetCount()));
    for (int i = 0; i < pts->GetCount(); ++i) {
      const CXTPChartSeriesPoint* p = pts->GetAt(i);
      double a = p->GetArgumentValue(), v = p->GetValue(valueIndex);
      if (!mx.IsValid(a) || !my.IsValid(v)) {
        if (!cur.empty()) runs.push_back(std::move(cur)), cur = Run();
        continue;
      }
      cur.push_back({mx.ToPixel(a), my.ToPixel(v)});
    }
    if (!cur.empty()) runs.push_back(std::move(cur));
    return runs;
  }

  void DrawSeries2D(const CXTPChartSeries& s, const AxisMapper& mx, const AxisMapper& my, const RectD& plot,
                    std::map<double, std::pair<double, double>>& stacks, double barWidth, std::vector<PlacedLabel>& labels) {
    const CXTPChartSeriesStyle* st = s.GetStyle();
    Argb color = m_c.GetSeriesColor(&s).GetValue();
    double width = plot.Width();
    if (auto* bar = dynamic_cast<const CXTPChartBarSeriesStyle*>(st)) {
      DrawBars(s, *bar, mx, my, stacks, barWidth, color);
    } else if (auto* area = dynamic_cast<const CXTPChartAreaSeriesStyle*>(st)) {
      bool range = dynamic_cast<const CXTPChartRangeAreaSeriesStyle*>(st) != nullptr;
      bool spline = dynamic_cast<const CXTPChartSplineAreaSeriesStyle*>(st) || dynamic_cast<const CXTPChartRangeSplineAreaSeriesStyle*>(st);
      DrawArea(s, *area->GetBorder(), *area->GetFillStyle(), area->GetTransparency(), range, spline, mx, my, color, width, false);
    } else if (auto* line = dynamic_cast<const CXTPChartLineSeriesStyle*>(st)) {
      Dash dash = ToDash(line->GetLineStyle()->GetDashStyle());
      if (dash != Dash::None) {
        bool spline = dynamic_cast<const CXTPChartSplineSeriesStyle*>(st) != nullptr;
        Path p;
        for (const Run& run : Runs(s, mx, my, 0)) {
          if (spline) AddSpline(p, run, width);
          else AddPolyline(p, Reduce(run));
          SampleRun(run);
        }
        Stroke stroke{color, static_cast<double>(line->GetLineStyle()->GetThickness()), dash};
        if (!p.Empty()) m_r.DrawPath(p, &stroke, nullptr);
      }
    }
    if (auto* ps = dynamic_cast<const CXTPChartPointSeriesStyle*>(st)) {
      if (ps->GetMarker()->IsVisible()) DrawMarkers(s, *ps->GetMarker(), mx, my, color);
    }
    if (st->GetLabel()->IsVisible()) CollectLabels(s, *st->GetLabel(), mx, my, plot, labels);
  }

  void SampleRun(const Run& run) {
    size_t step = std::max<size_t>(1, run.size() / 2000);
    for (size_t i = 0; i < run.size(); i += step) Sample(run[i]);
  }

  void DrawArea(const CXTPChartSeries& s, const CXTPChartBorder& border, const CXTPChartFillStyle& fillStyle, int transparency,
                bool range, bool spline, const AxisMapper& mx, const AxisMapper& my, Argb color, double width, bool closedRadar) {
    (void)closedRadar;
    std::vector<Run> lows = Runs(s, mx, my, 0);
    std::vector<Run> highs = range ? Runs(s, mx, my, 1) : std::vector<Run>();
    double base;
    if (my.IsLog()) base = my.ToPixel(my.Lo());
    else base = my.ToPixel(std::clamp(0.0, my.Lo(), my.Hi()));
    Fill fill{WithAlpha(color, 255 - transparency), Hatch::None};
    bool doFill = fillStyle.GetFillMode() != xtpChartFillEmpty;
    if (fillStyle.GetFillMode() == xtpChartFillHatch) fill = {color, ToHatch(fillStyle.GetHatchStyle())};
    Path outline;
    Path edges;
    for (size_t k = 0; k < lows.size(); ++k) {
      const Run& lo = lows[k];
      SampleRun(lo);
      Path p;
      if (spline) AddSpline(p, lo, width);
      else AddPolyline(p, Reduce(lo));
      if (range && k < highs.size() && highs[k].size() == lo.size()) {
        Run hi(highs[k].rbegin(), highs[k].rend());
        Path back;
        if (spline) AddSpline(back, hi, width);
        else AddPolyline(back, Reduce(hi));
        Path poly = p;
        for (const auto& e : back.Elements()) {
          if (e.op == Path::Op::Move) poly.LineTo(e.p[0]);
          else if (e.op == Path::Op::Line) poly.LineTo(e.p[0]);
          else if (e.op == Path::Op::Curve) poly.CurveTo(e.p[0], e.p[1], e.p[2]);
        }
        poly.Close();
        if (doFill) m_r.DrawPath(poly, nullptr, &fill);
        AppendPath(edges, p);
        AppendPath(edges, back);
      } else {
        Path poly = p;
        poly.LineTo({lo.back().x, base});
        poly.LineTo({lo.front().x, base});
        poly.Close();
        if (doFill) m_r.DrawPath(poly, nullptr, &fill);
        AppendPath(edges, p);
      }
    }
    if (border.IsVisible() && !edges.Empty()) {
      Argb bc = border.GetColor().IsEmpty() ? color : border.GetColor().GetValue();
      Stroke stroke{bc, static_cast<double>(std::max(1, border.GetThickness())), Dash::Solid};
      m_r.DrawPath(edges, &stroke, nullptr);
    }
  }

  static void AppendPath(Path& to, const Path& from) {
    for (const auto& e : from.Elements()) {
      if (e.op == Path::Op::Move) to.MoveTo(e.p[0]);
      else if (e.op == Path::Op::Line) to.LineTo(e.p[0]);
      else if (e.op == Path::Op::Curve) to.CurveTo(e.p[0], e.p[1], e.p[2]);
      else to.Close();
    }
  }

  void DrawBars(const CXTPChartSeries& s, const CXTPChartBarSeriesStyle& bar, const AxisMapper& mx, const AxisMapper& my,
                std::map<double, std::pair<double, double>>& stacks, double slot, Argb color) {
    bool stacked = dynamic_cast<const CXTPChartStackedBarSeriesStyle*>(&bar) != nullptr;
    double half = slot * bar.GetBarWidth() / 2.0;
    Path p;
    const auto* pts = s.GetPoints();
    for (int i = 0; i < pts->GetCount(); ++i) {
      double a = pts->GetAt(i)->GetArgumentValue(), v = pts->GetAt(i)->GetValue(0);
      if (!mx.IsValid(a) || !std::isfinite(v)) continue;
      double from = 0.0;
      if (stacked) {
        auto& st = stacks[a];
        double& total = v >= 0 ? st.first : st.second;
        from = total;
        total += v;
      }
      double to = from + v;
      if (my.IsLog() && (from <= 0.0 || to <= 0.0)) {
        if (to <= 0.0) continue;
        from = my.Lo();
      }
      double x = mx.ToPixel(a), y0 = my.ToPixel(from), y1 = my.ToPixel(to);
      RectD r{x - half, std::min(y0, y1), x + half, std::max(y0, y1)};
      p.MoveTo({r.left, r.top}), p.LineTo({r.right, r.top}), p.LineTo({r.right, r.bottom}), p.LineTo({r.left, r.bottom}), p.Close();
      Sample({x, y1});
    }
    Fill fill{color, Hatch::None};
    Stroke edge{WithAlpha(m_pal.background.GetValue(), 160), 1.0, Dash::Solid};
    if (!p.Empty()) m_r.DrawPath(p, &edge, &fill);
  }

  void DrawMarkers(const CXTPChartSeries& s, const CXTPChartMarker& marker, const AxisMapper& mx, const AxisMapper& my, Argb color) {
    Path p;
    PointD last{-1e9, -1e9};
    for (const Run& run : Runs(s, mx, my, 0))
      for (const PointD& q : run) {
        // Markers that would land on the one just drawn add nothing visible.
        if (std::fabs(q.x - last.x) < 1.0 && std::fabs(q.y - last.y) < 1.0) continue;
        AddMarker(p, marker.GetType(), q, marker.GetSize());
        Sample(q);
        last = q;
      }
    Fill fill{color, Hatch::None};
    Stroke edge{WithAlpha(m_pal.background.GetValue(), 200), 1.0, Dash::Solid};
    if (!p.Empty()) m_r.DrawPath(p, &edge, &fill);
  }

  void CollectLabels(const CXTPChartSeries& s, const CXTPChartSeriesLabel& label, const AxisMapper& mx, const AxisMapper& my,
                     const RectD& plot, std::vector<PlacedLabel>& out) {
    m_labelFont = FontOf(label);
    m_labelColor = TextColorOf(label, m_pal);
    std::string fmt = Utf8(label.GetFormat());
    double rad = label.GetAngle() * kPi / 180.0;
    double dx = std::cos(rad), dy = -std::sin(rad);
    const auto* pts = s.GetPoints();
    PointD lastTried{-1e9, -1e9};
    for (int i = 0; i < pts->GetCount(); ++i) {
      const CXTPChartSeriesPoint* p = pts->GetAt(i);
      double a = p->GetArgumentValue(), v = p->GetValue(0);
      if (!mx.IsValid(a) || !my.IsValid(v)) continue;
      PointD q{mx.ToPixel(a), my.ToPixel(v)};
      // Labels are drawn outside the plot's clip; a point zoomed or scrolled out of view has none.
      if (!plot.Contains(q)) continue;
      if (std::fabs(q.x - lastTried.x) < 3.0 && std::fabs(q.y - lastTried.y) < 3.0) continue;
      lastTried = q;
      std::string text = !p->GetLabelText().IsEmpty() ? Utf8(p->GetLabelText()) : (!fmt.empty() ? FormatWithPattern(fmt, v) : FormatGeneral(v, 0.0));
      PlaceLabel(out, text, q, dx, dy);
      if (out.size() > 5000) break;
    }
  }

  void PlaceLabel(std::vector<PlacedLabel>& out, const std::string& text, PointD q, double dx, double dy) {
    TextSize ts = m_r.MeasureText(text, m_labelFont);
    PointD c{q.x + dx * (10 + ts.width / 2), q.y + dy * (8 + ts.height / 2)};
    RectD box{c.x - ts.width / 2, c.y - ts.height / 2, c.x + ts.width / 2, c.y + ts.height / 2};
    size_t from = out.size() > 300 ? out.size() - 300 : 0;
    for (size_t k = from; k < out.size(); ++k)
      if (out[k].box.Intersects(box)) return;
    out.push_back({text, c, Anchor::Center, box, m_labelFont, m_labelColor});
  }

  // ---- radar diagrams
  void PaintRadar(const CXTPChartRadarDiagram& d, RectD area) {
    const CXTPChartAxis& ax = *d.GetAxisX();
    const CXTPChartAxis& ay = *d.GetAxisY();
    Font lfx = FontOf(*ax.GetLabel()), lfy = FontOf(*ay.GetLabel());
    double margin = m_r.MeasureText("000000", lfx).width + 8;
    PointD c{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    double R = std::max(10.0, std::min(area.Width(), area.Height()) / 2 - margin);
    if (m_firstPlot.Width() <= 0) m_firstPlot = {c.x - R, c.y - R, c.x + R, c.y + R};
    ValueRange vy = AxisViewRange(ay);
    AxisMapper radial(vy.lo, vy.hi, ay.IsLogarithmic(), ay.GetLogarithmicBase(), ay.IsReversed(), 0.0, R);
    double start = 0.0;
    double period = RadarPeriod(ax, &start);
    if (!(period > 0.0) || !std::isfinite(period)) period = 360.0;
    double a0 = d.GetStartAngle();
    auto angleOf = [&](double arg) { return (a0 + (arg - start) / period * 360.0) * kPi / 180.0; };
    auto polar = [&](double arg, double r) { double t = angleOf(arg); return PointD{c.x + r * std::cos(t), c.y + r * std::sin(t)}; };

    m_r.FillRect(area, m_pal.background.GetValue());
    // Argument ticks: custom labels, the fixed spacing, or 1-2-5 steps; the tick one period on
    // from the first is the first again and is not repeated.
    std::vector<Tick> argTicks;
    const auto* custom = ax.GetCustomLabels();
    if (custom->GetCount() > 0) {
      for (int i = 0; i < custom->GetCount(); ++i) argTicks.push_back({custom->GetAt(i)->GetAxisValue(), Utf8(custom->GetAt(i)->GetText())});
    } else {
      double step = !ax.GetGridSpacingAuto() ? ax.GetGridSpacing() : (period == 360.0 ? 30.0 : LinearStepCandidates(period, 0.0, 12).front());
      for (double v : LinearTicks(start, start + period - step * 0.5, step)) argTicks.push_back({v, FormatTickNumber(*ax.GetLabel()->GetFormat(), v, step)});
    }
    TickMaker ty(m_r, ay, vy);
    TickSet rt = ty.Make(R, false);
    Stroke grid{m_pal.grid.GetValue(), 1.0, Dash::Solid};
    auto circle = [&](double r) {
      Path p;
      AddMarker(p, xtpChartMarkerCircle, c, 2 * r);
      return p;
    };
    Fill plotFill{m_pal.plotBackground.GetValue(), Hatch::None};
    Path outer = circle(R);
    m_r.DrawPath(outer, nullptr, &plotFill);
    if (ax.IsInterlaced() && argTicks.size() >= 2) {
      Fill band{m_pal.interlaced.GetValue(), Hatch::None};
      for (size_t i = 0; i < argTicks.size(); i += 2) {
        double t0 = angleOf(argTicks[i].value), t1 = angleOf(i + 1 < argTicks.size() ? argTicks[i + 1].value : start + period);
        Path sector;
        sector.MoveTo(c);
        int n = 16;
        for (int k = 0; k <= n; ++k) {
          double t = t0 + (t1 - t0) * k / n;
          sector.LineTo({c.x + R * std::cos(t), c.y + R * std::sin(t)});
        }
        sector.Close();
        m_r.DrawPath(sector, nullptr, &band);
      }
    }
    if (ay.IsInterlaced())
      for (size_t i = 0; i + 1 < rt.ticks.size(); i += 2) {
        double r0 = radial.ToPixel(rt.ticks[i].value), r1 = radial.ToPixel(rt.ticks[i + 1].value);
        Path ring = circle(std::max(r0, r1));
        Path inner = circle(std::min(r0, r1));
        AppendPath(ring, inner);
        Fill band{m_pal.interlaced.GetValue(), Hatch::None};
        m_r.DrawPath(ring, nullptr, &band);
      }
    for (const Tick& t : rt.ticks) {
      double r = radial.ToPixel(t.value);
      if (r > 0.5) m_r.DrawPath(circle(r), &grid, nullptr);
    }
    Argb lcx = TextColorOf(*ax.GetLabel(), m_pal), lcy = TextColorOf(*ay.GetLabel(), m_pal);
    for (const Tick& t : argTicks) {
      m_r.Line(c, polar(t.value, R), grid);
      double th = angleOf(t.value);
      double cx = std::cos(th), cy = std::sin(th);
      Anchor an = std::fabs(cx) < 0.3 ? (cy < 0 ? Anchor::Bottom : Anchor::Top) : (cx > 0 ? Anchor::Left : Anchor::Right);
      if (ax.GetLabel()->IsVisible()) m_r.DrawText(t.text, lfx, lcx, {c.x + (R + 6) * cx, c.y + (R + 6) * cy}, an, 0.0);
    }
    Stroke frame{m_pal.axis.GetValue(), 1.0, Dash::Solid};
    m_r.DrawPath(outer, &frame, nullptr);

    m_r.PushClip({c.x - R - 1, c.y - R - 1, c.x + R + 1, c.y + R + 1});
    for (CXTPChartSeries* s : d.GetSeries()) {
      if (!s->IsVisible()) continue;
      const CXTPChartSeriesStyle* st = s->GetStyle();
      Argb color = m_c.GetSeriesColor(s).GetValue();
      std::vector<Run> runs;
      Run cur;
      const auto* pts = s->GetPoints();
      for (int i = 0; i < pts->GetCount(); ++i) {
        double a = pts->GetAt(i)->GetArgumentValue(), v = pts->GetAt(i)->GetValue(0);
        if (!std::isfinite(a) || !radial.IsValid(v)) {
          if (!cur.empty()) runs.push_back(std::move(cur)), cur = Run();
          continue;
        }
        PointD q = polar(a, std::clamp(radial.ToPixel(v), 0.0, R));
        cur.push_back(q);
        Sample(q);
      }
      if (!cur.empty()) runs.push_back(std::move(cur));
      if (auto* area = dynamic_cast<const CXTPChartRadarAreaSeriesStyle*>(st)) {
        bool spline = dynamic_cast<const CXTPChartRadarSplineAreaSeriesStyle*>(st) != nullptr;
        Fill fill{WithAlpha(color, 255 - area->GetTransparency()), Hatch::None};
        if (area->GetFillStyle()->GetFillMode() == xtpChartFillHatch) fill = {color, ToHatch(area->GetFillStyle()->GetHatchStyle())};
        Path p;
        for (const Run& run : runs) {
          if (spline) AddSpline(p, run, 1e9);
          else AddPolyline(p, run);
          p.Close();
        }
        // The area lies between the curve and the axis minimum, which a reversed axis puts on
        // the rim: the ring outside the curve (even-odd with the outer circle).
        if (ay.IsReversed() && !p.Empty()) AppendPath(p, circle(R));
        Stroke stroke{area->GetBorder()->GetColor().IsEmpty() ? color : area->GetBorder()->GetColor().GetValue(),
                      static_cast<double>(area->GetBorder()->GetThickness()), Dash::Solid};
        bool doFill = area->GetFillStyle()->GetFillMode() != xtpChartFillEmpty;
        if (!p.Empty()) m_r.DrawPath(p, area->GetBorder()->IsVisible() ? &stroke : nullptr, doFill ? &fill : nullptr);
      } else if (auto* line = dynamic_cast<const CXTPChartRadarLineSeriesStyle*>(st)) {
        Dash dash = ToDash(line->GetLineStyle()->GetDashStyle());
        bool spline = dynamic_cast<const CXTPChartRadarSplineSeriesStyle*>(st) != nullptr;
        Path p;
        for (const Run& run : runs) {
          if (spline) AddSpline(p, run, 1e9);
          else AddPolyline(p, run);
        }
        Stroke stroke{color, static_cast<double>(line->GetLineStyle()->GetThickness()), dash};
        if (!p.Empty() && dash != Dash::None) m_r.DrawPath(p, &stroke, nullptr);
      }
      if (auto* ps = dynamic_cast<const CXTPChartPointSeriesStyle*>(st); ps && ps->GetMarker()->IsVisible()) {
        Path p;
        for (const Run& run : runs)
          for (const PointD& q : run) AddMarker(p, ps->GetMarker()->GetType(), q, ps->GetMarker()->GetSize());
        Fill fill{color, Hatch::None};
        if (!p.Empty()) m_r.DrawPath(p, nullptr, &fill);
      }
    }
    m_r.PopClip();
    // Radial labels along the first spoke, set a little aside so they do not sit on it.
    if (ay.GetLabel()->IsVisible())
      for (const Tick& t : rt.ticks) {
        double r = radial.ToPixel(t.value);
        if (r > R - 2.0) continue;  // the rim's value would sit on the first argument label
        double th = a0 * kPi / 180.0;
        PointD p{c.x + r * std::cos(th) + 4, c.y + r * std::sin(th) - 2};
        m_r.DrawText(t.text, lfy, lcy, p, Anchor::BottomLeft, 0.0);
      }
  }

  const CXTPChartContent& m_c;
  Renderer& m_r;
  const ChartPalette& m_pal;
  RectD m_firstPlot{};
  std::vector<PointD> m_samples;
  Font m_labelFont;
  Argb m_labelColor = 0;
};

}  // namespace

void PaintChart(const CXTPChartContent& content, Renderer& renderer, const RectD& bounds) {
  Painter(content, renderer).Paint(bounds);
}

}  // namespace chartkit
