// Every colour-map kind through the operator and its builders on the default scenario: the layer
// computes values for each, and a satellite the builders reach twice counts once.
#include <gtest/gtest.h>

#include <cmath>

#include "MapHostFixture.h"
#include "mfc/Exception.h"
#include "operator/ColormapsOperator.h"

namespace maptest {
namespace {

class OperatorKinds : public MapHost {
protected:
  // The computed layer of a new window of that type over the first half day, or null.
  model::Colormap* Create(int type, int statistic = STATISTIC_AVERAGE) {
    conf->WriteProfileInt(L"Colormaps", L"ColormapMask", MASK_NONE);
    conf->WriteProfileInt(L"Colormaps", L"ColormapSubtype", statistic);
    CColormapsOperator op;
    op.Type = type;
    op.Name = L"map";
    op.Start = scenario->clock->start;
    op.End = scenario->clock->start + 0.5;
    op.LatencyComponents = LATENCY_DOWNLINK;
    CMapView* view = nullptr;
    try {
      view = op.Create(templ);
    } catch (COleDispatchException* e) {
      ADD_FAILURE() << e->GetErrorText().ToUtf8();
      e->Delete();
      return nullptr;
    }
    if (!view) return nullptr;
    model::Colormap* layer = model::MapOf(ModelOf(view->GetKelmor())).colormaps->items.front().get();
    layer->Compute();
    return layer;
  }
  static std::size_t Places(const model::Colormap& layer) {
    std::size_t n = 0;
    for (double v : layer.Values().values) n += !std::isnan(v) && (layer.type > 3 || v > 0);
    return n;
  }
};

TEST_F(OperatorKinds, EveryKindHasValues) {
  for (int type = 0; type <= 23; ++type) {
    if (type == 1 || type == 4 || type == 5) continue;
    SCOPED_TRACE(type);
    model::Colormap* layer = Create(type);
    ASSERT_NE(layer, nullptr);
    EXPECT_GT(Places(*layer), 500u);
    EXPECT_LE(layer->minimum, layer->maximum);
  }
}

// Aster-1 is listed on its own and in the visible constellation Lyra: the builders lay its
// swaths twice, as the Part says; the engine's one visit per satellite per step keeps the
// coverage and the gaps those of one listing.
TEST_F(OperatorKinds, ASatelliteReachedTwiceCountsOnce) {
  std::vector<double> values[2][2];
  const int types[2] = {DEPTH_OF_COVERAGE_SWATHS, REVISIT_TIME};
  for (int listing : {0, 1}) {
    if (listing == 1) {
      auto& lyra = *scenario->constellations->Find(L"Lyra");
      auto& sats = lyra.satellites->items;
      const auto before = sats.size();
      sats.erase(std::remove_if(sats.begin(), sats.end(), [](const auto& s) { return s->name == L"Aster-1"; }),
                 sats.end());
      ASSERT_EQ(sats.size(), before - 1);
    }
    for (int t : {0, 1}) {
      model::Colormap* layer = Create(types[t], STATISTIC_MINIMUM);
      ASSERT_NE(layer, nullptr);
      values[listing][t] = layer->Values().values;
    }
  }
  for (int t : {0, 1}) {
    SCOPED_TRACE(types[t]);
    ASSERT_EQ(values[0][t].size(), values[1][t].size());
    std::size_t compared = 0;
    for (std::size_t i = 0; i < values[0][t].size(); ++i) {
      const double a = values[0][t][i], b = values[1][t][i];
      ASSERT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << "place " << i << ": " << a << " " << b;
      compared += !std::isnan(a) && a > 0;
    }
    EXPECT_GT(compared, 1000u);
  }
}

}  // namespace
}  // namespace maptest
