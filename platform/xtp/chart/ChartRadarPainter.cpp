/*
 * Paints one radar diagram, turning arguments into angles and values into distances from the
 * centre. Layers go from back to front: plot fill, interlaced bands, grid circles, spokes with
 * their labels, the rim, the series inside a clip, and the radial labels on top. Both axes are set
 * up before anything is drawn, since every layer uses the same angle and radius mapping. The plot
 * box and the data points are noted in the scene for an inside legend.
 */
#include <algorithm>
#include <cmath>

#include "xtp/chart/ChartAxisRanges.h"
#include "xtp/chart/ChartPaintParts.h"

namespace chartkit {

void PaintRadar(PaintScene& sc, const CXTPChartRadarDiagram& d, RectD area) {
  const CXTPChartAxis& ax = *d.GetAxisX();
  const CXTPChartAxis& ay = *d.GetAxisY();
  Font lfx = FontOf(*ax.GetLabel()), lfy = FontOf(*ay.GetLabel());
  // Room for the argument labels outside the rim is reserved as the width of six digits, whatever
  // the labels really say.
  double margin = sc.r.MeasureText("000000", lfx).width + 8;
  PointD c{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  // An area of 200 by 150 with a margin of 40 gives a radius of 35. The lower limit of 10 keeps
  // the radius positive in tiny areas.
  double R = std::max(10.0, std::min(area.Width(), area.Height()) / 2 - margin);
  // Only the first diagram painted sets this, as the width is positive from then on.
  if (sc.firstPlot.Width() <= 0) sc.firstPlot = {c.x - R, c.y - R, c.x + R, c.y + R};
  ValueRange vy = AxisViewRange(ay);
  AxisMapper radial(vy.lo, vy.hi, ay.IsLogarithmic(), ay.GetLogarithmicBase(), ay.IsReversed(), 0.0, R);
  double start = 0.0;
  double period = RadarPeriod(ax, &start);
  // Written as a negation so that NaN is caught as well. The period is a divisor in angleOf.
  if (!(period > 0.0) || !std::isfinite(period)) period = 360.0;
  double a0 = d.GetStartAngle();
  // Angles run clockwise from the right, because y grows downwards. With a start angle of -90 and
  // a period of 360 from 0, argument 0 points up and 90 points right.
  auto angleOf = [&](double arg) { return (a0 + (arg - start) / period * 360.0) * kPi / 180.0; };
  auto polar = [&](double arg, double r) {
    double t = angleOf(arg);
    return PointD{c.x + r * std::cos(t), c.y + r * std::sin(t)};
  };

  sc.r.FillRect(area, sc.pal.background.GetValue());
  // Argument ticks: custom labels, the fixed spacing, or 1-2-5 steps; the tick one period on
  // from the first is the first again and is not repeated.
  std::vector<Tick> argTicks;
  const auto* custom = ax.GetCustomLabels();
  if (custom->GetCount() > 0) {
    for (int i = 0; i < custom->GetCount(); ++i)
      argTicks.push_back({custom->GetAt(i)->GetAxisValue(), Utf8(custom->GetAt(i)->GetText())});
  } else {
    // A full circle of degrees gets a spoke every 30. Other periods take the first candidate step.
    double step = !ax.GetGridSpacingAuto() ? ax.GetGridSpacing()
                                           : (period == 360.0 ? 30.0 : LinearStepCandidates(period, 0.0, 12).front());
    // Stopping half a step short leaves out the closing tick despite rounding: 0 to 345 by 30 ends
    // at 330, without 360.
    for (double v : LinearTicks(start, start + period - step * 0.5, step))
      argTicks.push_back({v, FormatTickNumber(*ax.GetLabel()->GetFormat(), v, step)});
  }
  // The radial ticks are fitted to the radius, not the diameter, since their labels stand along
  // one spoke.
  TickMaker ty(sc.r, ay, vy);
  TickSet rt = ty.Make(R, false);
  Stroke grid{sc.pal.grid.GetValue(), 1.0, Dash::Solid};
  auto circle = [&](double r) {
    Path p;
    // AddMarker takes a size across, hence twice the radius.
    AddMarker(p, xtpChartMarkerCircle, c, 2 * r);
    return p;
  };
  Fill plotFill{sc.pal.plotBackground.GetValue(), Hatch::None};
  Path outer = circle(R);
  sc.r.DrawPath(outer, nullptr, &plotFill);
  if (ax.IsInterlaced() && argTicks.size() >= 2) {
    Fill band{sc.pal.interlaced.GetValue(), Hatch::None};
    for (size_t i = 0; i < argTicks.size(); i += 2) {
      // The last tick has no successor, so its sector runs on to where the circle closes.
      double t0 = angleOf(argTicks[i].value),
             t1 = angleOf(i + 1 < argTicks.size() ? argTicks[i + 1].value : start + period);
      Path sector;
      sector.MoveTo(c);
      // Sixteen chords stand in for the arc. For a sector of 30 degrees each spans less than 2.
      int n = 16;
      for (int k = 0; k <= n; ++k) {
        double t = t0 + (t1 - t0) * k / n;
        sector.LineTo({c.x + R * std::cos(t), c.y + R * std::sin(t)});
      }
      sector.Close();
      sc.r.DrawPath(sector, nullptr, &band);
    }
  }
  if (ay.IsInterlaced())
    for (size_t i = 0; i + 1 < rt.ticks.size(); i += 2) {
      // On a reversed axis the later tick has the smaller radius, so the two are sorted by size
      // below.
      double r0 = radial.ToPixel(rt.ticks[i].value), r1 = radial.ToPixel(rt.ticks[i + 1].value);
      Path ring = circle(std::max(r0, r1));
      Path inner = circle(std::min(r0, r1));
      // With even-odd filling the inner circle cuts the hole that makes this a ring.
      AppendPath(ring, inner);
      Fill band{sc.pal.interlaced.GetValue(), Hatch::None};
      sc.r.DrawPath(ring, nullptr, &band);
    }
  for (const Tick& t : rt.ticks) {
    double r = radial.ToPixel(t.value);
    // A tick at the centre has no circle to draw.
    if (r > 0.5) sc.r.DrawPath(circle(r), &grid, nullptr);
  }
  Argb lcx = TextColorOf(*ax.GetLabel(), sc.pal), lcy = TextColorOf(*ay.GetLabel(), sc.pal);
  for (const Tick& t : argTicks) {
    sc.r.Line(c, polar(t.value, R), grid);
    double th = angleOf(t.value);
    double cx = std::cos(th), cy = std::sin(th);
    // Within about 17 degrees of the vertical the label is centred above or below the spoke's end.
    // Elsewhere it is anchored by the side facing the circle, so it grows outwards.
    Anchor an = std::fabs(cx) < 0.3 ? (cy < 0 ? Anchor::Bottom : Anchor::Top) : (cx > 0 ? Anchor::Left : Anchor::Right);
    if (ax.GetLabel()->IsVisible()) sc.r.DrawText(t.text, lfx, lcx, {c.x + (R + 6) * cx, c.y + (R + 6) * cy}, an, 0.0);
  }
  Stroke frame{sc.pal.axis.GetValue(), 1.0, Dash::Solid};
  // Drawn after bands and spokes, so that they do not cover the rim.
  sc.r.DrawPath(outer, &frame, nullptr);

  // One pixel wider than the circle, which leaves room for strokes along the rim.
  sc.r.PushClip({c.x - R - 1, c.y - R - 1, c.x + R + 1, c.y + R + 1});
  for (CXTPChartSeries* s : d.GetSeries()) {
    if (!s->IsVisible()) continue;
    const CXTPChartSeriesStyle* st = s->GetStyle();
    Argb color = sc.content.GetSeriesColor(s).GetValue();
    std::vector<Run> runs;
    Run cur;
    const auto* pts = s->GetPoints();
    for (int i = 0; i < pts->GetCount(); ++i) {
      double a = pts->GetAt(i)->GetArgumentValue(), v = pts->GetAt(i)->GetValue(0);
      if (!std::isfinite(a) || !radial.IsValid(v)) {
        // A point that cannot be placed ends the run, leaving a gap instead of a bridge. Values 5,
        // NaN, 7, 8 give one run of one point and one of two. A moved-from vector has no promised
        // content, so cur is set anew.
        if (!cur.empty()) runs.push_back(std::move(cur)), cur = Run();
        continue;
      }
      // Values outside the view are held at the centre or the rim, so the curve goes on along the
      // edge.
      PointD q = polar(a, std::clamp(radial.ToPixel(v), 0.0, R));
      cur.push_back(q);
      sc.Sample(q);
    }
    if (!cur.empty()) runs.push_back(std::move(cur));
    if (auto* area = dynamic_cast<const CXTPChartRadarAreaSeriesStyle*>(st)) {
      bool spline = dynamic_cast<const CXTPChartRadarSplineAreaSeriesStyle*>(st) != nullptr;
      // Transparency applies to the plain fill only. The hatch below takes the series colour as it
      // is.
      Fill fill{WithAlpha(color, 255 - area->GetTransparency()), Hatch::None};
      if (area->GetFillStyle()->GetFillMode() == xtpChartFillHatch)
        fill = {color, ToHatch(area->GetFillStyle()->GetHatchStyle())};
      Path p;
      for (const Run& run : runs) {
        // The huge width keeps AddSpline from ever finding the run too dense and reducing it to a
        // polyline.
        if (spline) AddSpline(p, run, 1e9);
        else AddPolyline(p, run);
        // Joins the last point of the run to its first. The line styles further down leave their
        // runs open.
        p.Close();
      }
      // The area lies between the curve and the axis minimum, which a reversed axis puts on
      // the rim: the ring outside the curve (even-odd with the outer circle).
      if (ay.IsReversed() && !p.Empty()) AppendPath(p, circle(R));
      Stroke stroke{area->GetBorder()->GetColor().IsEmpty() ? color : area->GetBorder()->GetColor().GetValue(),
                    static_cast<double>(area->GetBorder()->GetThickness()), Dash::Solid};
      // An empty fill mode still leaves the border, if that is visible.
      bool doFill = area->GetFillStyle()->GetFillMode() != xtpChartFillEmpty;
      if (!p.Empty()) sc.r.DrawPath(p, area->GetBorder()->IsVisible() ? &stroke : nullptr, doFill ? &fill : nullptr);
    } else if (auto* line = dynamic_cast<const CXTPChartRadarLineSeriesStyle*>(st)) {
      Dash dash = ToDash(line->GetLineStyle()->GetDashStyle());
      bool spline = dynamic_cast<const CXTPChartRadarSplineSeriesStyle*>(st) != nullptr;
      Path p;
      for (const Run& run : runs) {
        if (spline) AddSpline(p, run, 1e9);
        else AddPolyline(p, run);
      }
      Stroke stroke{color, static_cast<double>(line->GetLineStyle()->GetThickness()), dash};
      // With no dash style the line is left out, but the markers below are still drawn.
      if (!p.Empty() && dash != Dash::None) sc.r.DrawPath(p, &stroke, nullptr);
    }
    // Tested apart from the branches above, so markers lie on top of an area or a line whose style
    // also has them.
    if (auto* ps = dynamic_cast<const CXTPChartPointSeriesStyle*>(st); ps && ps->GetMarker()->IsVisible()) {
      Path p;
      for (const Run& run : runs)
        for (const PointD& q : run) AddMarker(p, ps->GetMarker()->GetType(), q, ps->GetMarker()->GetSize());
      Fill fill{color, Hatch::None};
      if (!p.Empty()) sc.r.DrawPath(p, nullptr, &fill);
    }
  }
  // Ends the clip before the radial labels, which may reach past the circle.
  sc.r.PopClip();
  // Radial labels along the first spoke, set a little aside so they do not sit on it.
  if (ay.GetLabel()->IsVisible())
    for (const Tick& t : rt.ticks) {
      double r = radial.ToPixel(t.value);
      if (r > R - 2.0) continue;  // the rim's value would sit on the first argument label
      double th = a0 * kPi / 180.0;
      PointD p{c.x + r * std::cos(th) + 4, c.y + r * std::sin(th) - 2};
      sc.r.DrawText(t.text, lfy, lcy, p, Anchor::BottomLeft, 0.0);
    }
}

}  // namespace chartkit
