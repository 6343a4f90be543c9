// The operator's swath and latency sources on the default scenario: the layer's swath list
// after Create for the coverage kinds, revisit (sorted) and latency (filtered by the selected
// stretches), and the antennas and sites latency adds to the view's map.
#include <gtest/gtest.h>

#include "MapHostFixture.h"
#include "mfc/Exception.h"
#include "operator/ColormapsOperator.h"

namespace maptest {
namespace {

class OperatorSources : public MapHost {
protected:
  // The layer of a new window of that type over the first 0.2 days, or null.
  model::Colormap* Create(int type, int components = LATENCY_DOWNLINK) {
    CColormapsOperator op;
    op.Type = type;
    op.Name = L"map";
    op.Start = scenario->clock->start;
    op.End = scenario->clock->start + 0.2;
    op.LatencyComponents = components;
    try {
      view = op.Create(templ);
    } catch (COleDispatchException* e) {
      ADD_FAILURE() << e->GetErrorText().ToUtf8();
      e->Delete();
      return nullptr;
    }
    if (!view) return nullptr;
    return model::MapOf(ModelOf(view->GetKelmor())).colormaps->items.front().get();
  }
  static bool SortedByStart(const model::SwathList& list) {
    for (long i = 2; i <= list.Count(); ++i)
      if (list.At(i)->start < list.At(i - 1)->start) return false;
    return true;
  }
  CMapView* view = nullptr;
};

TEST_F(OperatorSources, CoverageKindsGetComputedSwaths) {
  for (int type : {int{DEPTH_OF_COVERAGE_SWATHS}, 8, 18, 22}) {
    SCOPED_TRACE(type);
    model::Colormap* layer = Create(type);
    ASSERT_NE(layer, nullptr);
    ASSERT_GT(layer->swaths->Count(), 0);
    EXPECT_FALSE(layer->swaths->flag4);
    for (const auto& s : layer->swaths->items) {
      EXPECT_TRUE(s->computed);
      EXPECT_LT(s->LengthKm(), 1500.0 * 1.01);
    }
  }
  // Revisit sorts them by start; the other kinds keep the walk's order.
  model::Colormap* revisit = Create(REVISIT_TIME);
  ASSERT_NE(revisit, nullptr);
  EXPECT_TRUE(SortedByStart(*revisit->swaths));
  EXPECT_FALSE(SortedByStart(*Create(DEPTH_OF_COVERAGE_SWATHS)->swaths));
  // Kinds of other sources get no swaths.
  EXPECT_EQ(Create(DEPTH_OF_COVERAGE_AOIS)->swaths->Count(), 0);
}

TEST_F(OperatorSources, LatencyKeepsTheSwathsWithEverySelectedResult) {
  const long mainAntennas = scenario->antennas->Count(), mainSites = scenario->sites->Count();
  model::Colormap* all = Create(LATENCY, 0);
  ASSERT_NE(all, nullptr);
  const long total = all->swaths->Count();
  ASSERT_GT(total, 0);
  EXPECT_TRUE(SortedByStart(*all->swaths));
  // The view's map gets the main map's antennas and sites on top of its own.
  model::Kelmor& own = ModelOf(view->GetKelmor());
  EXPECT_EQ(own.antennas->Count(), 2 * mainAntennas);
  EXPECT_EQ(own.sites->Count(), 2 * mainSites);

  const int every = LATENCY_TASKING | LATENCY_DOWNLINK | LATENCY_DELIVERY;
  model::Colormap* kept = Create(LATENCY, every);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->latencyFlags, every);
  ASSERT_GT(kept->swaths->Count(), 0);
  for (const auto& s : kept->swaths->items) {
    EXPECT_NE(s->latency->tasking->time, 0.0);
    EXPECT_NE(s->latency->downlink->time, 0.0);
    EXPECT_NE(s->latency->downlink->referenceTime, 0.0);
  }
  // Without a downlink antenna no swath has a downlink: with LATENCY_DOWNLINK none stays.
  for (auto& a : scenario->antennas->items) a->downlink = false;
  model::Colormap* none = Create(LATENCY, LATENCY_DOWNLINK);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->swaths->Count(), 0);
  EXPECT_GT(Create(LATENCY, LATENCY_TASKING)->swaths->Count(), 0);
}

}  // namespace
}  // namespace maptest
