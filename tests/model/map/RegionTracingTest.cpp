// Region edges are straight in latitude/longitude, as the areas' tests take them: where the
// projection bends such a line, the drawn outline follows the bend instead of the chord.
#include <gtest/gtest.h>

#include <cmath>

#include "model/map/MapControl.h"
#include "model/map/MapPainter.h"
#include "model/scenario/ScenarioFile.h"
#include "xtp/draw/RecordingRenderer.h"

namespace {

constexpr drawkit::Argb kRegionInk = 0xFF1F1F1F;  // the white background's region colour

const drawkit::RecordingRenderer::PathOp* DrawRectangle(drawkit::RecordingRenderer& r, long projection) {
  auto k = model::LoadDefaultScenario();
  model::MapControl& control = model::MapOf(*k);
  control.regions->items.clear();
  auto rect = model::Make<model::MapRegion>(k->Context(), L"R", true, model::kRegionRectangle);
  rect->points = {{40, -40}, {10, 40}};
  control.regions->items.push_back(rect);
  control.projection->id = projection;
  control.view = {-10, 60, -60, 60};
  model::PaintMap(*k, r, {0, 0, 800, 600});
  auto strokes = r.StrokesOfColor(kRegionInk);
  return strokes.empty() ? nullptr : strokes.back();
}

// Distance of p from the line through a and b.
double OffChord(drawkit::PointD p, drawkit::PointD a, drawkit::PointD b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::hypot(dx, dy);
}

TEST(RegionTracing, AParallelEdgeBendsOnTheGlobeAndStaysStraightOnPlateCarree) {
  for (long projection : {0L, 2L}) {
    drawkit::RecordingRenderer r;
    const auto* path = DrawRectangle(r, projection);
    ASSERT_NE(path, nullptr) << projection;
    // The northern edge (40 N, from 40 W to 40 E) is traced first: 80 one-degree steps.
    ASSERT_GT(path->points.size(), 80u) << projection;
    drawkit::PointD west = path->points[0], middle = path->points[40], east = path->points[80];
    double bend = OffChord(middle, west, east);
    if (projection == 0) EXPECT_LT(bend, 1e-6);
    else EXPECT_GT(bend, 5.0) << "the 40 N parallel drawn as a chord";
  }
}

}  // namespace
