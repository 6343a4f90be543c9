/*
 * Chooses axis ticks and paints a two-dimensional diagram with its axes. TickMaker tries candidate
 * steps, formats and measures their labels, and thins the last attempt if none fits. Paint2D
 * repeats this with the plot rectangle, because label sizes set the margins and the margins set
 * the room for labels. With the layout settled, it paints from back to front: background, bands,
 * grid, constant lines, series, texts and frame. The same tick sets serve the bands, grid lines
 * and labels, so these stay aligned.
 */
#include <algorithm>
#include <cmath>

#include "xtp/chart/ChartAxisRanges.h"
#include "xtp/chart/ChartPaintParts.h"
#include "xtp/draw/TextFit.h"

namespace chartkit {
namespace {

// May return a negative zero as text; FormatTickNumber deals with the sign. Negative decimal
// places mean that the step decides the precision, and explicit ones are capped at 15.
std::string FormatTickNumberSigned(const CXTPChartNumberFormat& fmt, double v, double step) {
  std::string pattern = Utf8(fmt.GetPattern());
  int dec = fmt.GetDecimalPlaces();
  char buf[64];
  switch (fmt.GetCategory()) {
    case xtpChartNumber:
      if (!pattern.empty()) return FormatWithPattern(pattern, v);
      // Values tiny beside the step are rounding noise from stepping: with a step of 0.1, 1e-17 is
      // below 1e-10 and prints as zero.
      std::snprintf(buf, sizeof buf, "%.*f", dec >= 0 ? std::min(dec, 15) : DecimalsForStep(step),
                    std::fabs(v) < step * 1e-9 ? 0.0 : v);
      return buf;
    case xtpChartScientific:
      if (!pattern.empty()) return FormatWithPattern(pattern, v);
      std::snprintf(buf, sizeof buf, "%.*e", dec >= 0 ? std::min(dec, 15) : 1, v);
      return buf;
    case xtpChartPercentage:
      // The step is scaled along with the value: a step of 0.05 is shown as 5 percentage points,
      // so its decimals are chosen for 5.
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

void Interlace(PaintScene& sc, const CXTPChartAxis& axis, const TickSet& ts, const AxisMapper& m, const RectD& plot,
               bool vertical) {
  if (!axis.IsInterlaced() || ts.ticks.size() < 2) return;
  // Fills every second gap: ticks at 0, 10, 20 and 30 shade 0-10 and 20-30. Nothing outside the
  // first and last tick is shaded.
  for (size_t i = 0; i + 1 < ts.ticks.size(); i += 2) {
    double a = m.ToPixel(ts.ticks[i].value), b = m.ToPixel(ts.ticks[i + 1].value);
    // Pixels run backwards on a reversed axis and on an ordinary vertical one, while the rectangle
    // needs its smaller edge first.
    if (a > b) std::swap(a, b);
    if (vertical) sc.r.FillRect({a, plot.top, b, plot.bottom}, sc.pal.interlaced.GetValue());
    else sc.r.FillRect({plot.left, a, plot.right, b}, sc.pal.interlaced.GetValue());
  }
}

// Draws the lines at once but returns their texts, which Paint2D draws after the series so that
// the data does not cover them.
std::vector<PlacedLabel> ConstantLines(PaintScene& sc, const CXTPChartAxis& axis, const AxisMapper& m,
                                       const RectD& plot, bool vertical) {
  std::vector<PlacedLabel> out;
  const auto* lines = axis.GetConstantLines();
  std::vector<double> centers, extents;
  for (int i = 0; i < lines->GetCount(); ++i) {
    const CXTPChartAxisConstantLine& cl = *lines->GetAt(i);
    double v = cl.GetAxisValue();
    if (!cl.IsVisible() || !m.IsValid(v) || v < m.Lo() || v > m.Hi()) continue;
    // Half a pixel puts a one-pixel line inside a single pixel column or row: 120.3 becomes 120.5,
    // covering 120 to 121.
    double p = std::round(m.ToPixel(v)) + 0.5;
    Stroke s{ConstantLineColor(cl, sc.pal), static_cast<double>(std::max(1, cl.GetThickness())),
             ToDash(cl.GetDashStyle())};
    if (vertical) sc.r.Line({p, plot.top}, {p, plot.bottom}, s);
    else sc.r.Line({plot.left, p}, {plot.right, p}, s);
    if (cl.GetText().IsEmpty()) continue;
    std::string text = Utf8(cl.GetText());
    TextSize ts = sc.r.MeasureText(text, FontOf(cl));
    PlacedLabel l{text,
                  vertical ? PointD{p + 3, plot.top + 4} : PointD{plot.right - 4, p - 2},
                  vertical ? Anchor::TopLeft : Anchor::BottomRight,
                  {},
                  FontOf(cl),
                  ConstantLineColor(cl, sc.pal)};
    out.push_back(l);
    centers.push_back(p);
    extents.push_back(vertical ? ts.height : ts.height);
  }
  // Texts of lines that crowd each other (one per orbit on a long span) are thinned like labels.
  std::vector<PlacedLabel> kept;
  // Only texts are thinned; every line in range has been drawn by now.
  for (size_t i : ThinLabels(centers, extents, 2.0)) kept.push_back(out[i]);
  return kept;
}

void DrawPlaced(PaintScene& sc, const PlacedLabel& l) {
  // Vertical lines carry their text upwards along the line.
  bool vertical = l.where == Anchor::TopLeft;
  sc.r.DrawText(l.text, l.font, l.color, l.at, vertical ? Anchor::TopRight : l.where, vertical ? 90.0 : 0.0);
}

}  // namespace

// A value that rounds to zero reads "0", not "-0.0": it is not below zero as far as the reader
// can tell.
std::string FormatTickNumber(const CXTPChartNumberFormat& fmt, double v, double step) {
  std::string text = FormatTickNumberSigned(fmt, v, step);
  // With percentages at one decimal, -0.0004 reads "-0.0%", the same as negative zero, so it is
  // formatted again from positive zero as "0.0%".
  if (std::signbit(v) && text == FormatTickNumberSigned(fmt, -0.0, step)) return FormatTickNumberSigned(fmt, 0.0, step);
  return text;
}

TickMaker::TickMaker(Renderer& r, const CXTPChartAxis& axis, ValueRange view)
    : m_r(r), m_axis(axis), m_view(view), m_font(FontOf(*axis.GetLabel())) {}

// Custom labels take precedence over any scale, then come logarithmic, date and linear axes. Each
// generated scale returns the first candidate whose labels fit, so the order of the candidates
// decides the density.
TickSet TickMaker::Make(double lengthPx, bool horizontal) {
  const auto* custom = m_axis.GetCustomLabels();
  if (custom->GetCount() > 0) return Custom(lengthPx, horizontal);
  if (m_axis.IsLogarithmic()) {
    TickSet last;
    // Doubles nth from 1 to 64, giving up after seven attempts and thinning the last.
    for (int nth = 1; nth <= 64; nth *= 2) {
      std::vector<double> v = LogTicks(m_view.lo, m_view.hi, m_axis.GetLogarithmicBase(), nth);
      last = Build(v, 0.0, nullptr);
      if (Fits(last, lengthPx, horizontal)) return last;
    }
    return Thin(last, lengthPx, horizontal);
  }
  double span = m_view.hi - m_view.lo;
  // A date axis with the plain number format is stepped as a linear one.
  if (m_axis.IsDateTime() && m_axis.GetLabel()->GetFormat()->GetCategory() != xtpChartNumber) {
    TickSet last;
    for (const DateStep& step : DateStepCandidates()) {
      // Skips steps under 12 pixels before any text is measured: on 600 pixels a year of daily
      // steps makes 365, over the limit of 50.
      if (span / step.days > lengthPx / 12.0) continue;
      last = Build(DateTicks(m_view.lo, m_view.hi, step), step.days, step.format);
      if (Fits(last, lengthPx, horizontal)) return last;
    }
    return Thin(last, lengthPx, horizontal);
  }
  double fixed = m_axis.GetGridSpacingAuto() ? 0.0 : m_axis.GetGridSpacing();
  // 600 pixels allow 8 ticks across but 15 up the side, as labels are wider than they are tall. At
  // least 2 are always allowed.
  int maxTicks = std::max(2, static_cast<int>(lengthPx / (horizontal ? 70.0 : 40.0)));
  TickSet last;
  for (double step : LinearStepCandidates(span, fixed, maxTicks)) {
    last = Build(LinearTicks(m_view.lo, m_view.hi, step), step, nullptr);
    // A fixed spacing is honoured as long as its labels fit; automatic steps aim at maxTicks.
    if (fixed <= 0.0 && last.ticks.size() > static_cast<size_t>(maxTicks) + 1) continue;
    // A picture too small for an axis has a negative length: no room, not a huge one.
    if (last.ticks.size() > static_cast<size_t>(std::max(0.0, lengthPx / 8.0)) + 2) continue;
    if (Fits(last, lengthPx, horizontal)) return last;
  }
  // last may be a set that the count checks turned down; thinning makes it usable.
  return Thin(last, lengthPx, horizontal);
}

double TickMaker::Pixel(double v, double lengthPx) const {
  // Reversal is left out because Fits and Thin need only distances between ticks, which it does
  // not change.
  AxisMapper m(m_view.lo, m_view.hi, m_axis.IsLogarithmic(), m_axis.GetLogarithmicBase(), false, 0.0, lengthPx);
  return m.ToPixel(v);
}

TickSet TickMaker::Build(const std::vector<double>& values, double step, const char* dateFormat) {
  TickSet s;
  const CXTPChartNumberFormat& fmt = *m_axis.GetLabel()->GetFormat();
  for (double v : values) {
    std::string text;
    if (dateFormat) {
      // The axis's own pattern counts only in the date category; otherwise the step's format is
      // used.
      std::string pattern =
          fmt.GetCategory() == xtpChartDateTime && !fmt.GetPattern().IsEmpty() ? Utf8(fmt.GetPattern()) : dateFormat;
      text = FormatDate(v, pattern);
      // Times of day say which day they belong to on the first tick and at each midnight.
      if (step < 1.0 && pattern == dateFormat) {
        // The date goes on a second line, so it raises maxHeight and with it the bottom margin.
        CivilTime c = ToCivil(v);
        if (s.ticks.empty() || (c.hour == 0 && c.minute == 0 && c.second == 0))
          text += "\n" + FormatDate(v, "%d/%m/%Y");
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
void TickMaker::Measure(TickSet& s) {
  s.maxWidth = s.maxHeight = 0.0;
  for (const Tick& t : s.ticks) {
    TextSize ts = m_r.MeasureText(t.text, m_font);
    s.maxWidth = std::max(s.maxWidth, ts.width);
    s.maxHeight = std::max(s.maxHeight, ts.height);
  }
}
bool TickMaker::Fits(const TickSet& s, double lengthPx, bool horizontal) const {
  // Compares the widest or tallest label with every gap, not each pair by itself: a 45-pixel label
  // needs ticks 55 pixels apart. Fewer than two ticks always fit.
  double need = horizontal ? s.maxWidth + 10.0 : s.maxHeight + 4.0;
  for (size_t i = 1; i < s.ticks.size(); ++i)
    if (std::fabs(Pixel(s.ticks[i].value, lengthPx) - Pixel(s.ticks[i - 1].value, lengthPx)) < need) return false;
  return true;
}
TickSet TickMaker::Thin(TickSet s, double lengthPx, bool horizontal) {
  std::vector<double> centers, extents;
  for (const Tick& t : s.ticks) {
    TextSize ts = m_r.MeasureText(t.text, m_font);
    centers.push_back(Pixel(t.value, lengthPx));
    extents.push_back(horizontal ? ts.width : ts.height);
  }
  TickSet out;
  for (size_t i : ThinLabels(centers, extents, horizontal ? 8.0 : 2.0)) out.ticks.push_back(s.ticks[i]);
  // Interlace pairs neighbours and Paint2D takes the last tick as the rightmost, so ticks must
  // ascend; custom labels may come in any order.
  std::sort(out.ticks.begin(), out.ticks.end(), [](const Tick& a, const Tick& b) { return a.value < b.value; });
  // The widest label may have been dropped, so the old maximums would leave too large a margin.
  Measure(out);
  return out;
}
TickSet TickMaker::Custom(double lengthPx, bool horizontal) {
  TickSet s;
  const auto* custom = m_axis.GetCustomLabels();
  // Keeps labels at the very ends of the view despite rounding: a view of 0 to 100 allows 1e-7
  // beyond each end.
  double tol = (m_view.hi - m_view.lo) * 1e-9;
  for (int i = 0; i < custom->GetCount(); ++i) {
    double v = custom->GetAt(i)->GetAxisValue();
    if (!std::isfinite(v) || v < m_view.lo - tol || v > m_view.hi + tol) continue;
    if (m_axis.IsLogarithmic() && v <= 0.0) continue;
    s.ticks.push_back({v, Utf8(custom->GetAt(i)->GetText())});
  }
  return Thin(s, lengthPx, horizontal);
}

void Paint2D(PaintScene& sc, const CXTPChartDiagram& d, RectD area) {
  const CXTPChartAxis& ax = *d.GetAxisX();
  const CXTPChartAxis& ay = *d.GetAxisY();
  ValueRange vx = AxisViewRange(ax), vy = AxisViewRange(ay);
  TickMaker tx(sc.r, ax, vx), ty(sc.r, ay, vy);
  bool showTitleX = ax.IsVisible() && ax.GetTitle()->IsVisible() && !ax.GetTitle()->GetText().IsEmpty();
  bool showTitleY = ay.IsVisible() && ay.GetTitle()->IsVisible() && !ay.GetTitle()->GetText().IsEmpty();
  // Axis titles longer than their side are fitted so that every letter is seen.
  drawkit::FittedText titleX, titleY;
  // The vertical title is turned, so its length is fitted to the area's height and its text height
  // takes up width.
  if (showTitleX)
    titleX = drawkit::FitText(sc.r, Utf8(ax.GetTitle()->GetText()), FontOf(*ax.GetTitle()), area.Width(), 2);
  if (showTitleY)
    titleY = drawkit::FitText(sc.r, Utf8(ay.GetTitle()->GetText()), FontOf(*ay.GetTitle()), area.Height(), 2);
  double titleH_X = showTitleX ? titleX.size.height + 6 : 0.0;
  double titleH_Y = showTitleY ? titleY.size.height + 6 : 0.0;

  // Only a first guess, giving the first pass a length to choose ticks for.
  RectD plot{area.left + 50, area.top + 10, area.right - 16, area.bottom - 30};
  TickSet tsx, tsy;
  // Stops early once the edges settle within half a pixel; three passes bound the work if labels
  // keep changing the margins. A hidden axis has no ticks to make room for.
  for (int pass = 0; pass < 3; ++pass) {
    tsy = ay.IsVisible() ? ty.Make(plot.Height(), false) : TickSet{};
    tsx = ax.IsVisible() ? tx.Make(plot.Width(), true) : TickSet{};
    // The last label is centred on its tick, so up to half of it can stick out past the plot's
    // right edge.
    double lastHalf =
        tsx.ticks.empty() ? 0.0 : sc.r.MeasureText(tsx.ticks.back().text, FontOf(*ax.GetLabel())).width / 2.0;
    RectD next{area.left + titleH_Y + tsy.maxWidth + 10, area.top + std::max(8.0, tsy.maxHeight / 2.0 + 2),
               area.right - std::max(12.0, lastHalf + 4), area.bottom - titleH_X - tsx.maxHeight - 10};
    // Keeps the plot at least 20 pixels each way, even when labels and titles use up the area.
    if (next.right - next.left < 20) next.right = next.left + 20;
    if (next.bottom - next.top < 20) next.bottom = next.top + 20;
    bool same = std::fabs(next.left - plot.left) < 0.5 && std::fabs(next.bottom - plot.bottom) < 0.5 &&
                std::fabs(next.right - plot.right) < 0.5;
    plot = next;
    if (same) break;
  }
  // Whole-pixel edges keep the fills sharp and in line with the lines drawn at half pixels.
  plot = {std::round(plot.left), std::round(plot.top), std::round(plot.right), std::round(plot.bottom)};
  // The first diagram painted sets this; later ones find a positive width and leave it.
  if (sc.firstPlot.Width() <= 0) sc.firstPlot = plot;

  AxisMapper mx(vx.lo, vx.hi, ax.IsLogarithmic(), ax.GetLogarithmicBase(), ax.IsReversed(), plot.left, plot.right);
  // Bottom is passed before top because pixel rows grow downwards while values grow upwards.
  AxisMapper my(vy.lo, vy.hi, ay.IsLogarithmic(), ay.GetLogarithmicBase(), ay.IsReversed(), plot.bottom, plot.top);

  sc.r.FillRect(plot, sc.pal.plotBackground.GetValue());
  Interlace(sc, ax, tsx, mx, plot, true);
  Interlace(sc, ay, tsy, my, plot, false);
  Stroke grid{sc.pal.grid.GetValue(), 1.0, Dash::Solid};
  if (ax.GetShowGridLines())
    for (const Tick& t : tsx.ticks) {
      double x = std::round(mx.ToPixel(t.value)) + 0.5;
      sc.r.Line({x, plot.top}, {x, plot.bottom}, grid);
    }
  if (ay.GetShowGridLines())
    for (const Tick& t : tsy.ticks) {
      double y = std::round(my.ToPixel(t.value)) + 0.5;
      sc.r.Line({plot.left, y}, {plot.right, y}, grid);
    }

  sc.r.PushClip(plot);
  std::vector<PlacedLabel> constTexts = ConstantLines(sc, ax, mx, plot, true);
  std::vector<PlacedLabel> constTextsY = ConstantLines(sc, ay, my, plot, false);
  std::vector<PlacedLabel> pointLabels;
  // One map is shared by all visible series, which are drawn in list order.
  std::map<double, std::pair<double, double>> stacks;
  double barWidth = BarWidth(d, mx);
  for (CXTPChartSeries* s : d.GetSeries())
    if (s->IsVisible()) DrawSeries2D(sc, *s, mx, my, plot, stacks, barWidth, pointLabels);
  for (const auto& l : constTexts) DrawPlaced(sc, l);
  for (const auto& l : constTextsY) DrawPlaced(sc, l);
  sc.r.PopClip();
  // Drawn after the clip is lifted, so labels of points near the edge are not cut off.
  for (const auto& l : pointLabels) sc.r.DrawText(l.text, l.font, l.color, l.at, l.where, 0.0);

  Stroke frame{sc.pal.axis.GetValue(), 1.0, Dash::Solid};
  Path border;
  border.MoveTo({plot.left + 0.5, plot.top + 0.5}), border.LineTo({plot.right - 0.5, plot.top + 0.5});
  border.LineTo({plot.right - 0.5, plot.bottom - 0.5}), border.LineTo({plot.left + 0.5, plot.bottom - 0.5}),
      border.Close();
  sc.r.DrawPath(border, &frame, nullptr);

  Font lfx = FontOf(*ax.GetLabel()), lfy = FontOf(*ay.GetLabel());
  Argb lcx = TextColorOf(*ax.GetLabel(), sc.pal), lcy = TextColorOf(*ay.GetLabel(), sc.pal);
  if (ax.IsVisible() && ax.GetLabel()->IsVisible())
    for (const Tick& t : tsx.ticks) {
      double x = std::round(mx.ToPixel(t.value)) + 0.5;
      sc.r.Line({x, plot.bottom}, {x, plot.bottom + 4}, frame);
      // A label centred on a tick near the area's left end would start before it: keep it inside.
      const double half = sc.r.MeasureText(t.text, lfx).width / 2.0;
      // With the area starting at 0, a label 40 pixels wide is centred no further left than 21.
      sc.r.DrawText(t.text, lfx, lcx, {std::max(x, area.left + half + 1.0), plot.bottom + 6}, Anchor::Top, 0.0);
    }
  if (ay.IsVisible() && ay.GetLabel()->IsVisible())
    for (const Tick& t : tsy.ticks) {
      double y = std::round(my.ToPixel(t.value)) + 0.5;
      sc.r.Line({plot.left - 4, y}, {plot.left, y}, frame);
      sc.r.DrawText(t.text, lfy, lcy, {plot.left - 6, y}, Anchor::Right, 0.0);
    }
  // Centred on the plot, but not past the area's ends.
  auto centre = [](double mid, double lo, double hi, double extent) {
    // The size test comes first because std::clamp needs its low bound not above its high one. In
    // an area of 0 to 400, a 100-pixel title aimed at 30 moves to 50, and a 500-pixel one sits at
    // 200.
    return extent >= hi - lo ? (lo + hi) / 2 : std::clamp(mid, lo + extent / 2, hi - extent / 2);
  };
  if (showTitleX)
    sc.r.DrawText(titleX.text, titleX.font, TextColorOf(*ax.GetTitle(), sc.pal),
                  {centre((plot.left + plot.right) / 2, area.left, area.right, titleX.size.width), area.bottom},
                  Anchor::Bottom, 0.0);
  if (showTitleY)
    sc.r.DrawText(titleY.text, titleY.font, TextColorOf(*ay.GetTitle(), sc.pal),
                  {area.left + (titleH_Y - 6) / 2,
                   centre((plot.top + plot.bottom) / 2, area.top, area.bottom, titleY.size.width)},
                  Anchor::Center, 90.0);
}

}  // namespace chartkit
