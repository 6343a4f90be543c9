#pragma once
// The baseline the chart benchmarks are measured against: a dense series reduced to each pixel
// column's first, minimum, maximum and last points, stroked by bare cairo into a plot of about
// the chart's size, and the PNG written.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <cairo.h>

namespace benchsupport {

// argument(i) and value(i) for i in [0, count); argument increasing.
template <class Argument, class Value>
void DrawReducedPolylinePng(int count, Argument argument, Value value, int width, int height, const std::string& png) {
  double lo = value(0), hi = value(0);
  for (int i = 1; i < count; ++i) lo = std::min(lo, value(i)), hi = std::max(hi, value(i));
  if (hi == lo) hi = lo + 1.0;
  const double t0 = argument(0), t1 = argument(count - 1);
  const double x0 = 60, x1 = width - 150.0, y0 = height - 40.0, y1 = 40;
  auto px = [&](int i) { return x0 + (argument(i) - t0) / (t1 - t0) * (x1 - x0); };
  auto py = [&](int i) { return y0 + (value(i) - lo) / (hi - lo) * (y1 - y0); };
  std::vector<std::pair<double, double>> out;
  for (int i = 0; i < count;) {
    const double col = std::floor(px(i));
    int j = i, mn = i, mx = i;
    while (j < count && std::floor(px(j)) == col) {
      if (value(j) < value(mn)) mn = j;
      if (value(j) > value(mx)) mx = j;
      ++j;
    }
    for (int k : {i, std::min(mn, mx), std::max(mn, mx), j - 1}) out.push_back({px(k), py(k)});
    i = j;
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.12, 0.47, 0.71);
  cairo_set_line_width(cr, 1.0);
  cairo_move_to(cr, out[0].first, out[0].second);
  for (auto& p : out) cairo_line_to(cr, p.first, p.second);
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, png.c_str());
  cairo_surface_destroy(s);
}

// The best of `reps` runs of f, in seconds.
template <class F>
double BestSeconds(int reps, F f) {
  double best = 1e9;
  for (int r = 0; r < reps; ++r) {
    auto a = std::chrono::steady_clock::now();
    f();
    auto b = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double>(b - a).count());
  }
  return best;
}

// Prints both timings and their ratio against the limit; the exit code: 0 within it, 1 past it.
inline int ReportRatio(const char* measured, double measuredSeconds, const char* baseline, double baselineSeconds,
                       double limit) {
  const double ratio = measuredSeconds / baselineSeconds;
  const bool ok = ratio <= limit;
  std::printf("%s: %.3f s\n%s: %.3f s\nratio: %.3f (limit %.2f) %s\n", measured, measuredSeconds, baseline,
              baselineSeconds, ratio, limit, ok ? "OK" : "TOO SLOW");
  return ok ? 0 : 1;
}

}  // namespace benchsupport
