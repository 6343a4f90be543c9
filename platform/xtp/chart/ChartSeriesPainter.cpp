/*
 * Turns one chart series into pixel-space paths and draws them through the scene's renderer.
 * DrawSeries2D picks the drawing from the style's dynamic type; the axis mappers then judge each
 * point and place it, and the pieces are gathered into paths before they are drawn. Long runs are
 * first thinned per pixel column. Bar series share the stacks map, so a stacked series starts
 * where those drawn before it ended and the order of calls matters. Labels are not drawn here:
 * they go into the caller's list, which is also searched to keep them from overlapping.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "xtp/chart/ChartPaintParts.h"

namespace chartkit {

namespace {

// Keeps, per pixel column, the first, lowest, highest and last point in their original order:
// exactly what a polyline through all of them would light up. point(k) for k in [0, n) gives the
// points in pixels, each read once, so a series need not be copied to be reduced.
template <class PointAt>
void AppendReduced(Run& out, size_t n, PointAt point) {
  // point(0) is read before the loop, so an empty range must leave here.
  if (n == 0) return;
  PointD next = point(0);
  for (size_t g = 0; g < n;) {
    // The point that ended the previous column was already read; it is carried over in next, which
    // is how each point is read just once.
    const PointD first = next;
    const double col = std::floor(first.x);
    size_t j = g + 1, lo = g, hi = g;
    PointD low = first, high = first, last = first;
    for (; j < n; ++j) {
      const PointD q = point(j);
      if (std::floor(q.x) != col) {
        next = q;
        break;
      }
      // Strict comparisons keep the earliest of equal extremes. On a flat column lo and hi both
      // stay at g.
      if (q.y < low.y) lo = j, low = q;
      if (q.y > high.y) hi = j, high = q;
      last = q;
    }
    // The four indices never decrease: g, the earlier extreme, the later extreme, j - 1. With y
    // values 5, 9, 2, 6 in one column, hi is 1 and lo is 2, so points 0, 1, 2, 3 are kept in that
    // order.
    const std::pair<size_t, PointD> keep[4] = {{g, first},
                                               lo < hi ? std::pair{lo, low} : std::pair{hi, high},
                                               lo < hi ? std::pair{hi, high} : std::pair{lo, low},
                                               {j - 1, last}};
    // Because the indices are in order, repeats are neighbours and comparing with the previous one
    // removes them. The start value matches no index.
    size_t prev = static_cast<size_t>(-1);
    for (const auto& [k, q] : keep)
      if (k != prev) out.push_back(q), prev = k;
    g = j;
  }
}

}  // namespace

Run Reduce(const Run& run) {
  if (run.size() < 8) return run;
  Run out;
  // The capacity is only a first guess with an upper bound; a longer result still grows as needed.
  out.reserve(std::min(run.size(), static_cast<size_t>(8192)));
  AppendReduced(out, run.size(), [&](size_t k) { return run[k]; });
  return out;
}

// Starts a new figure with its own Move, so several runs can share one path without being joined.
// An empty run leaves the path untouched.
void AddPolyline(Path& p, const Run& run) {
  if (run.empty()) return;
  p.MoveTo(run[0]);
  for (size_t i = 1; i < run.size(); ++i) p.LineTo(run[i]);
}

// Catmull-Rom through the points as cubic Bezier pieces; a dense run is already smooth at pixel
// scale and is drawn as its reduced polyline.
void AddSpline(Path& p, const Run& run, double widthPx) {
  // Fewer than three points have no curve to show. For a plot 600 pixels wide, a run of more than
  // 200 points takes the polyline.
  if (run.size() < 3 || static_cast<double>(run.size()) > widthPx / 3.0) {
    AddPolyline(p, Reduce(run));
    return;
  }
  p.MoveTo(run[0]);
  for (size_t i = 0; i + 1 < run.size(); ++i) {
    // At either end the missing neighbour is replaced by the end point itself. For (0,0), (6,0),
    // (12,6) the first piece has p0 = p1 = (0,0), which gives c1 = (1,0) and c2 = (4,-1): the
    // curve may swing slightly beyond the data.
    PointD p0 = run[i == 0 ? 0 : i - 1], p1 = run[i], p2 = run[i + 1], p3 = run[i + 2 < run.size() ? i + 2 : i + 1];
    PointD c1{p1.x + (p2.x - p0.x) / 6.0, p1.y + (p2.y - p0.y) / 6.0};
    PointD c2{p2.x - (p3.x - p1.x) / 6.0, p2.y - (p3.y - p1.y) / 6.0};
    p.CurveTo(c1, c2, p2);
  }
}

// Adds one closed figure around c. Size is the full side of the square; the other shapes use their
// own factors of half of it. With size 10, the diamond reaches 6 pixels from the centre and the
// triangle spans from 6 above to 4 below. An unknown type becomes a circle.
void AddMarker(Path& p, XTPChartMarkerType type, PointD c, double size) {
  double h = size / 2.0;
  switch (type) {
    case xtpChartMarkerSquare:
      p.MoveTo({c.x - h, c.y - h}), p.LineTo({c.x + h, c.y - h}), p.LineTo({c.x + h, c.y + h}),
          p.LineTo({c.x - h, c.y + h}), p.Close();
      break;
    case xtpChartMarkerDiamond:
      p.MoveTo({c.x, c.y - h * 1.2}), p.LineTo({c.x + h * 1.2, c.y}), p.LineTo({c.x, c.y + h * 1.2}),
          p.LineTo({c.x - h * 1.2, c.y}), p.Close();
      break;
    case xtpChartMarkerTriangle:
      p.MoveTo({c.x, c.y - h * 1.2}), p.LineTo({c.x + h * 1.1, c.y + h * 0.8}),
          p.LineTo({c.x - h * 1.1, c.y + h * 0.8}), p.Close();
      break;
    // The cross is the outline of its twelve corners, not two strokes, so it can be filled and
    // edged like the other shapes.
    case xtpChartMarkerCross: {
      double t = h * 0.35;
      p.MoveTo({c.x - t, c.y - h}), p.LineTo({c.x + t, c.y - h}), p.LineTo({c.x + t, c.y - t}),
          p.LineTo({c.x + h, c.y - t});
      p.LineTo({c.x + h, c.y + t}), p.LineTo({c.x + t, c.y + t}), p.LineTo({c.x + t, c.y + h}),
          p.LineTo({c.x - t, c.y + h});
      p.LineTo({c.x - t, c.y + t}), p.LineTo({c.x - h, c.y + t}), p.LineTo({c.x - h, c.y - t}),
          p.LineTo({c.x - t, c.y - t}), p.Close();
      break;
    }
    case xtpChartMarkerCircle:
    default: drawkit::AddCircle(p, c, size); break;
  }
}

void AppendPath(Path& to, const Path& from) {
  for (const auto& e : from.Elements()) {
    if (e.op == Path::Op::Move) to.MoveTo(e.p[0]);
    else if (e.op == Path::Op::Line) to.LineTo(e.p[0]);
    else if (e.op == Path::Op::Curve) to.CurveTo(e.p[0], e.p[1], e.p[2]);
    else to.Close();
  }
}

// Finds the room for one bar in pixels: the smallest distance between neighbouring bar positions
// over all bar series, at most a tenth of the axis length and at least 1. On a 600 pixel axis with
// bars at 100, 140 and 200 the cap is 60 and the gaps are 40 and 60, so the result is 40. Without
// a drawable bar point it is 0.
double BarWidth(const CXTPChartDiagram& d, const AxisMapper& mx) {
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
  // Bars of different series at the same argument fall on the same pixel; distances up to half a
  // pixel count as one position, or the gap would shrink to nothing.
  for (size_t i = 1; i < xs.size(); ++i)
    if (xs[i] - xs[i - 1] > 0.5) gap = std::min(gap, xs[i] - xs[i - 1]);
  return std::max(1.0, gap);
}

namespace {

// Runs of consecutive drawable points; a NaN, an infinite value or a value a log axis cannot
// show ends a run, so nothing is drawn for it and no spike joins across it.
std::vector<Run> Runs(PaintScene& sc, const CXTPChartSeries& s, const AxisMapper& mx, const AxisMapper& my,
                      int valueIndex) {
  std::vector<Run> runs;
  Run cur;
  const auto* pts = s.GetPoints();
  cur.reserve(static_cast<size_t>(pts->GetCount()));
  for (int i = 0; i < pts->GetCount(); ++i) {
    const CXTPChartSeriesPoint* p = pts->GetAt(i);
    double a = p->GetArgumentValue(), v = p->GetValue(valueIndex);
    if (!mx.IsValid(a) || !my.IsValid(v)) {
      // A moved-from vector has no guaranteed content, so cur is replaced before the next point
      // goes in.
      if (!cur.empty()) runs.push_back(std::move(cur)), cur = Run();
      continue;
    }
    cur.push_back({mx.ToPixel(a), my.ToPixel(v)});
  }
  if (!cur.empty()) runs.push_back(std::move(cur));
  return runs;
}

// What AddPolyline(p, Reduce(run)) and SampleRun(sc, run) do for each run of Runs(sc, s, mx, my,
// 0), without holding a run: a dense series is reduced per pixel column as it is read.
void AddReducedRuns(PaintScene& sc, const CXTPChartSeries& s, const AxisMapper& mx, const AxisMapper& my, Path& p) {
  const auto* pts = s.GetPoints();
  const int count = pts->GetCount();
  auto valid = [&](int i) {
    const CXTPChartSeriesPoint* q = pts->GetAt(i);
    return mx.IsValid(q->GetArgumentValue()) && my.IsValid(q->GetValue(0));
  };
  auto pixel = [&](int i) {
    const CXTPChartSeriesPoint* q = pts->GetAt(i);
    return PointD{mx.ToPixel(q->GetArgumentValue()), my.ToPixel(q->GetValue(0))};
  };
  Run out;
  // b and e enclose one run as [b, e). An undrawable point is stepped over and so separates two
  // runs.
  for (int b = 0; b < count;) {
    if (!valid(b)) {
      ++b;
      continue;
    }
    int e = b;
    while (e < count && valid(e)) ++e;
    const size_t n = static_cast<size_t>(e - b);
    out.clear();
    // This limit must stay equal to the one in Reduce, and the sampling step below equal to the
    // one in SampleRun, or the two routes would give different results.
    if (n < 8) {
      for (int i = b; i < e; ++i) out.push_back(pixel(i));
    } else {
      AppendReduced(out, n, [&](size_t k) { return pixel(b + static_cast<int>(k)); });
    }
    AddPolyline(p, out);
    const size_t step = std::max<size_t>(1, n / 2000);
    for (size_t k = 0; k < n; k += step) sc.Sample(pixel(b + static_cast<int>(k)));
    b = e;
  }
}

void SampleRun(PaintScene& sc, const Run& run) {
  // Thins what is passed on as samples: a run of 5000 points has step 2 and gives 2500 samples,
  // while a run of fewer than 4000 is passed whole.
  size_t step = std::max<size_t>(1, run.size() / 2000);
  for (size_t i = 0; i < run.size(); i += step) sc.Sample(run[i]);
}

// Fills each run of value 0 down to a base line or, for a range, across to the matching run of
// value 1. The border is gathered in edges and stroked once at the end, so that no later fill
// covers it.
void DrawArea(PaintScene& sc, const CXTPChartSeries& s, const CXTPChartBorder& border,
              const CXTPChartFillStyle& fillStyle, int transparency, bool range, bool spline, const AxisMapper& mx,
              const AxisMapper& my, Argb color, double width, bool closedRadar) {
  (void)closedRadar;
  std::vector<Run> lows = Runs(sc, s, mx, my, 0);
  std::vector<Run> highs = range ? Runs(sc, s, mx, my, 1) : std::vector<Run>();
  double base;
  // A log axis has no zero, so the area stands on its lower bound. Otherwise the base is zero
  // moved into the visible range: an axis from 20 to 100 gives 20, one from -50 to 50 gives 0.
  if (my.IsLog()) base = my.ToPixel(my.Lo());
  else base = my.ToPixel(std::clamp(0.0, my.Lo(), my.Hi()));
  Fill fill{WithAlpha(color, 255 - transparency), Hatch::None};
  // Modes other than empty and hatch, gradient included, paint one solid colour. A hatch takes the
  // series colour without the transparency.
  bool doFill = fillStyle.GetFillMode() != xtpChartFillEmpty;
  if (fillStyle.GetFillMode() == xtpChartFillHatch) fill = {color, ToHatch(fillStyle.GetHatchStyle())};
  Path outline;
  Path edges;
  for (size_t k = 0; k < lows.size(); ++k) {
    const Run& lo = lows[k];
    SampleRun(sc, lo);
    Path p;
    if (spline) AddSpline(p, lo, width);
    else AddPolyline(p, Reduce(lo));
    // Gaps may split the two values differently. A low run is joined to the high run of the same
    // index only when both have as many points; otherwise it is filled to the base line.
    if (range && k < highs.size() && highs[k].size() == lo.size()) {
      // The upper side is walked backwards, so the outline runs out along one side and returns
      // along the other without crossing itself.
      Run hi(highs[k].rbegin(), highs[k].rend());
      Path back;
      if (spline) AddSpline(back, hi, width);
      else AddPolyline(back, Reduce(hi));
      Path poly = p;
      for (const auto& e : back.Elements()) {
        // The Move that starts the way back becomes a line; kept as a Move it would open a second
        // figure and leave the first without its other side.
        if (e.op == Path::Op::Move) poly.LineTo(e.p[0]);
        else if (e.op == Path::Op::Line) poly.LineTo(e.p[0]);
        else if (e.op == Path::Op::Curve) poly.CurveTo(e.p[0], e.p[1], e.p[2]);
      }
      poly.Close();
      if (doFill) sc.r.DrawPath(poly, nullptr, &fill);
      // Only the data lines go into the border, not the sides that close the polygon.
      AppendPath(edges, p);
      AppendPath(edges, back);
    } else {
      Path poly = p;
      poly.LineTo({lo.back().x, base});
      poly.LineTo({lo.front().x, base});
      poly.Close();
      if (doFill) sc.r.DrawPath(poly, nullptr, &fill);
      AppendPath(edges, p);
    }
  }
  if (border.IsVisible() && !edges.Empty()) {
    // An empty border colour, one with alpha 0, falls back to the series colour.
    Argb bc = border.GetColor().IsEmpty() ? color : border.GetColor().GetValue();
    Stroke stroke{bc, static_cast<double>(std::max(1, border.GetThickness())), Dash::Solid};
    sc.r.DrawPath(edges, &stroke, nullptr);
  }
}

// Builds the bars of one series as rectangles in a single path. For stacked styles the stacks map
// holds, per exact argument value, one running total for positive values and one for negative
// ones. Values 3, -2 and 4 from three series at one argument give bars 0 to 3, 0 to -2 and 3 to 7.
void DrawBars(PaintScene& sc, const CXTPChartSeries& s, const CXTPChartBarSeriesStyle& bar, const AxisMapper& mx,
              const AxisMapper& my, std::map<double, std::pair<double, double>>& stacks, double slot, Argb color) {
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
    // Zero and below have no place on a log axis. A bar that ends there is skipped, though its
    // value has already entered the total; one that merely starts there is drawn from the axis's
    // lower bound.
    if (my.IsLog() && (from <= 0.0 || to <= 0.0)) {
      if (to <= 0.0) continue;
      from = my.Lo();
    }
    double x = mx.ToPixel(a), y0 = my.ToPixel(from), y1 = my.ToPixel(to);
    // A negative bar has its end below its start on screen, so the two are put in order here.
    RectD r{x - half, std::min(y0, y1), x + half, std::max(y0, y1)};
    p.MoveTo({r.left, r.top}), p.LineTo({r.right, r.top}), p.LineTo({r.right, r.bottom}), p.LineTo({r.left, r.bottom}),
        p.Close();
    sc.Sample({x, y1});
  }
  Fill fill{color, Hatch::None};
  Stroke edge{WithAlpha(sc.pal.background.GetValue(), 160), 1.0, Dash::Solid};
  if (!p.Empty()) sc.r.DrawPath(p, &edge, &fill);
}

void DrawMarkers(PaintScene& sc, const CXTPChartSeries& s, const CXTPChartMarker& marker, const AxisMapper& mx,
                 const AxisMapper& my, Argb color) {
  Path p;
  // Far outside any picture, so the first marker is not dropped. The distance is taken from the
  // last marker drawn, not the last point read: points creeping on by 0.4 pixels still get a
  // marker at 1.2.
  PointD last{-1e9, -1e9};
  for (const Run& run : Runs(sc, s, mx, my, 0))
    for (const PointD& q : run) {
      // Markers that would land on the one just drawn add nothing visible.
      if (std::fabs(q.x - last.x) < 1.0 && std::fabs(q.y - last.y) < 1.0) continue;
      AddMarker(p, marker.GetType(), q, marker.GetSize());
      sc.Sample(q);
      last = q;
    }
  Fill fill{color, Hatch::None};
  Stroke edge{WithAlpha(sc.pal.background.GetValue(), 200), 1.0, Dash::Solid};
  if (!p.Empty()) sc.r.DrawPath(p, &edge, &fill);
}

// A value that rounds to zero in the pattern reads without a minus sign. A pattern without a
// conversion is the caller's own text and is left as it is.
std::string FormatPointValue(const std::string& pattern, double v) {
  if (pattern.empty()) return FormatGeneral(v, 0.0);
  std::string text = FormatWithPattern(pattern, v);
  // A value of -0.04 with one decimal reads "-0.0", the same as negative zero, and is formatted
  // again as plain zero. -0.06 reads "-0.1" and keeps its sign.
  if (std::signbit(v) && text == FormatWithPattern(pattern, -0.0)) return FormatWithPattern(pattern, 0.0);
  return text;
}

// Next to its point, moved inside the plot where it would stick out (past the legend or the
// picture's edge); dropped where it would cover a label already placed.
void PlaceLabel(PaintScene& sc, std::vector<PlacedLabel>& out, const std::string& text, PointD q, double dx, double dy,
                const Font& font, Argb color, const RectD& plot) {
  TextSize ts = sc.r.MeasureText(text, font);
  // The label's centre lies half its size plus a fixed gap away from the point. Straight up, with
  // a height of 14, it is 8 + 7 = 15 pixels above, which leaves 8 pixels free.
  PointD c{q.x + dx * (10 + ts.width / 2), q.y + dy * (8 + ts.height / 2)};
  // std::clamp needs its lower bound not above the upper one, so a label larger than the plot is
  // left where it is.
  if (ts.width < plot.Width()) c.x = std::clamp(c.x, plot.left + ts.width / 2, plot.right - ts.width / 2);
  if (ts.height < plot.Height()) c.y = std::clamp(c.y, plot.top + ts.height / 2, plot.bottom - ts.height / 2);
  RectD box{c.x - ts.width / 2, c.y - ts.height / 2, c.x + ts.width / 2, c.y + ts.height / 2};
  // Only the latest 300 labels are compared, which bounds the work per label; an older one may
  // still be covered.
  size_t from = out.size() > 300 ? out.size() - 300 : 0;
  for (size_t k = from; k < out.size(); ++k)
    if (out[k].box.Intersects(box)) return;
  out.push_back({text, c, Anchor::Center, box, font, color});
  if (sc.labelBoxes.size() < 5000) sc.labelBoxes.push_back(box);
}

void CollectLabels(PaintScene& sc, const CXTPChartSeries& s, const CXTPChartSeriesLabel& label, const AxisMapper& mx,
                   const AxisMapper& my, const RectD& plot, std::vector<PlacedLabel>& out) {
  Font font = FontOf(label);
  Argb color = TextColorOf(label, sc.pal);
  std::string fmt = Utf8(label.GetFormat());
  double rad = label.GetAngle() * kPi / 180.0;
  // Angles turn counterclockwise while y grows downwards, hence the minus sign: 90 degrees gives
  // dx 0 and dy -1, above the point.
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
    // Set before the label is placed, so a refused label also suppresses its close neighbours and
    // spares measuring their text.
    lastTried = q;
    std::string text = !p->GetLabelText().IsEmpty() ? Utf8(p->GetLabelText()) : FormatPointValue(fmt, v);
    PlaceLabel(sc, out, text, q, dx, dy, font, color, plot);
    // The list is shared by the series, so this limit counts the labels of earlier ones too.
    if (out.size() > 5000) break;
  }
}

}  // namespace

// Draws one series: body first, markers over it, then its labels into the list. The bar, area and
// line styles exclude one another in that order. The caller passes the same stacks and labels for
// the series of a diagram, and barWidth as the room for one bar.
void DrawSeries2D(PaintScene& sc, const CXTPChartSeries& s, const AxisMapper& mx, const AxisMapper& my,
                  const RectD& plot, std::map<double, std::pair<double, double>>& stacks, double barWidth,
                  std::vector<PlacedLabel>& labels) {
  const CXTPChartSeriesStyle* st = s.GetStyle();
  Argb color = sc.content.GetSeriesColor(&s).GetValue();
  double width = plot.Width();
  if (auto* bar = dynamic_cast<const CXTPChartBarSeriesStyle*>(st)) {
    DrawBars(sc, s, *bar, mx, my, stacks, barWidth, color);
  } else if (auto* area = dynamic_cast<const CXTPChartAreaSeriesStyle*>(st)) {
    bool range = dynamic_cast<const CXTPChartRangeAreaSeriesStyle*>(st) != nullptr;
    bool spline = dynamic_cast<const CXTPChartSplineAreaSeriesStyle*>(st) ||
                  dynamic_cast<const CXTPChartRangeSplineAreaSeriesStyle*>(st);
    DrawArea(sc, s, *area->GetBorder(), *area->GetFillStyle(), area->GetTransparency(), range, spline, mx, my, color,
             width, false);
  } else if (auto* line = dynamic_cast<const CXTPChartLineSeriesStyle*>(st)) {
    Dash dash = ToDash(line->GetLineStyle()->GetDashStyle());
    // Without a line style the line is left out, but markers and labels still follow.
    if (dash != Dash::None) {
      bool spline = dynamic_cast<const CXTPChartSplineSeriesStyle*>(st) != nullptr;
      Path p;
      // A spline needs neighbouring points and so whole runs; a plain line is reduced while it is
      // read.
      if (spline)
        for (const Run& run : Runs(sc, s, mx, my, 0)) {
          AddSpline(p, run, width);
          SampleRun(sc, run);
        }
      else AddReducedRuns(sc, s, mx, my, p);
      Stroke stroke{color, static_cast<double>(line->GetLineStyle()->GetThickness()), dash};
      if (!p.Empty()) sc.r.DrawPath(p, &stroke, nullptr);
    }
  }
  // Not an else branch: a style may be both a line style and a point style and then gets its
  // markers on top of the line.
  if (auto* ps = dynamic_cast<const CXTPChartPointSeriesStyle*>(st)) {
    if (ps->GetMarker()->IsVisible()) DrawMarkers(sc, s, *ps->GetMarker(), mx, my, color);
  }
  if (st->GetLabel()->IsVisible()) CollectLabels(sc, s, *st->GetLabel(), mx, my, plot, labels);
}

}  // namespace chartkit
