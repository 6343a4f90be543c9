// The layer's computation per kind: what makes it sweep again, reduce again or only recolour,
// and smooth shading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "celdralib/automation/Vormek.h"
#include "model/map/MapControl.h"
#include "model/map/MapPainter.h"
#include "model/scenario/ScenarioFile.h"

namespace {

model::Colormap& Layer(Vormek::CXColormap& c) {
  return static_cast<model::Colormap&>(*static_cast<model::DispatchObject*>(c.m_lpDispatch));
}

TEST(SmoothShading, InterpolatesBetweenCellCentresAndKeepsEmptyCellsFlat) {
  model::ColormapValues v;
  v.grid = model::Grid{model::GeoBox{0, 1, 0, 3}, 3, 1};
  v.values = {0.0, 10.0, std::nan("")};
  v.hidden = {0, 0, 0};
  const model::ColourScale scale{0, 10, false, false, 1.0};
  const std::vector<std::uint32_t> flat{scale.Colour(0), scale.Colour(10), 0};
  const auto px = model::SmoothColours(v, scale, flat, 4);
  ASSERT_EQ(px.size(), 48u);
  // In the first pixel row, pixel x lies (x + 0.5) / 4 - 0.5 cells past the first centre: pixel
  // 5 at 0.875 cells takes the value 8.75.
  EXPECT_EQ(px[5], scale.Colour(8.75));
  EXPECT_EQ(px[2], scale.Colour(1.25));
  EXPECT_EQ(px[0], scale.Colour(0));  // off the grid to the west: the one neighbour it has
  // Next to a cell without a value the neighbour with one takes all the weight.
  EXPECT_EQ(px[7], scale.Colour(10));
  EXPECT_EQ(px[9], 0u);  // the empty cell stays empty
}

TEST(ColormapCompute, AStatisticReducesAgainOnlyAndTheSourcesSweepAgain) {
  auto k = model::LoadDefaultScenario();
  Vormek::CKelmor map(k.AddRefed());
  Vormek::CXColormap c = map.Colormaps().Create(3L);
  c.Satellites().AddList(map.Satellites());
  map.Colormaps().Add(c);
  auto& layer = Layer(c);
  const double maximum = c.Maximum();
  // A satellite listed twice passes once.
  c.Satellites().AddList(map.Satellites());
  EXPECT_DOUBLE_EQ(c.Maximum(), maximum);
  EXPECT_EQ(layer.Sweeps(), 2);
  EXPECT_GT(maximum, 0.0);
  EXPECT_GT(layer.Visits(), 1000u);
  c.SetStatistic(1);
  c.Update();
  EXPECT_EQ(layer.Sweeps(), 2);  // a statistic only reduces again
  EXPECT_EQ(layer.Reductions(), 3);
  k->clock->end = k->clock->start + 0.5;
  c.Update();
  EXPECT_EQ(layer.Sweeps(), 3);
  EXPECT_LT(c.Maximum(), maximum);
}

TEST(ColormapCompute, AntennaCoverageHoldsTheAntennasSurroundings) {
  auto k = model::LoadDefaultScenario();
  Vormek::CKelmor map(k.AddRefed());
  Vormek::CXColormap c = map.Colormaps().Create(2L);
  c.Antennas().AddList(map.Antennas());
  ASSERT_GT(map.Antennas().Count(), 0);
  map.Colormaps().Add(c);
  c.Update();
  const auto& v = Layer(c).Values();
  auto at = [&](double lat, double lon) {
    const int row = static_cast<int>((90 - lat) / 0.5), col = static_cast<int>((lon + 180) / 0.5);
    return v.values[static_cast<std::size_t>(row) * v.grid.columns + col];
  };
  const auto& a = *k->antennas->items[0];
  EXPECT_GE(at(a.latitudeDeg, a.longitudeDeg), 1.0);
  EXPECT_EQ(at(-a.latitudeDeg, a.longitudeDeg + 180 > 180 ? a.longitudeDeg - 180 : a.longitudeDeg + 180), 0.0);
}

// Swaths of Aster-1's Stripmap mode over the span, as the coverage builder lays them: one per
// call, on the satellite's orbit.
model::Ref<model::Swath> AsterSwath(model::Kelmor& k, double startDays, double endDays) {
  model::Satellite& sat = *k.satellites->Find(L"Aster-1");
  model::SensorMode& mode = *sat.sensors->At(1)->modes->At(1);
  auto swath = model::Make<model::Swath>(k.Context(), L"s", k.clock->start + startDays, k.clock->start + endDays);
  swath->orbit = model::Ref<model::Orbit>(sat.CurrentOrbit());
  swath->attitude = sat.attitude;
  swath->geometry = mode.geometry;
  swath->number60 = 1;
  swath->value40 = 5.0;
  swath->value41 = 3.0;
  return swath;
}

// Kept as the builders lay them: a satellite reached twice (on its own and through its
// constellation) brings its swaths twice; one visit per satellite per step keeps its coverage
// and its gaps as they are.
TEST(ColormapCompute, ASatelliteReachedTwiceCountsOnce) {
  auto k = model::LoadDefaultScenario();
  Vormek::CKelmor map(k.AddRefed());
  struct Row {
    long type;
    long statistic;
  } rows[] = {{0, 0}, {6, 2}, {18, 0}};
  for (const Row& row : rows) {
    double once = 0, twice = 0;
    std::size_t visitsOnce = 0, visitsTwice = 0;
    for (int copies : {1, 2}) {
      Vormek::CXColormap c = map.Colormaps().Create(row.type);
      auto& layer = Layer(c);
      for (int i = 0; i < copies; ++i) layer.swaths->Add(AsterSwath(*k, 0.0, 0.5));
      c.SetStatistic(row.statistic);
      c.SetStart(k->clock->start);
      c.SetEnd(k->clock->start + 0.5);
      map.Colormaps().Add(c);
      (copies == 1 ? once : twice) = c.Maximum();
      (copies == 1 ? visitsOnce : visitsTwice) = layer.Visits();
    }
    EXPECT_GT(visitsOnce, 1000u) << row.type;
    EXPECT_EQ(visitsTwice, visitsOnce) << row.type;
    EXPECT_EQ(twice, once) << row.type;
  }
}

// The revisit's samples stay: a statistic, a percentile reduce again; the range and the ramp
// only recolour.
TEST(ColormapCompute, RevisitStatisticsReduceTheKeptSamples) {
  auto k = model::LoadDefaultScenario();
  Vormek::CKelmor map(k.AddRefed());
  Vormek::CXColormap c = map.Colormaps().Create(6L);
  auto& layer = Layer(c);
  layer.swaths->Add(AsterSwath(*k, 0.0, 1.0));
  map.Colormaps().Add(c);
  c.Update();
  auto values = [&] { return layer.Values().values; };
  const auto average = values();
  c.SetStatistic(1);
  c.Update();
  const auto maximum = values();
  c.SetStatistic(5);
  c.SetPercentile(0.5);
  c.Update();
  const auto median = values();
  c.SetFlag17(true);
  c.SetAutoScale(false);
  c.SetMaximum(30.0);
  c.Update();
  EXPECT_EQ(layer.Sweeps(), 1);
  EXPECT_EQ(layer.Reductions(), 3);
  std::size_t places = 0;
  for (std::size_t i = 0; i < average.size(); ++i) {
    if (std::isnan(average[i])) continue;
    ++places;
    EXPECT_GE(maximum[i], average[i]);
    EXPECT_GE(maximum[i], median[i]);
  }
  EXPECT_GT(places, 10000u);
  c.SetCyclical(true);
  c.SetStart(k->clock->start);
  c.SetEnd(k->clock->start + 1.0);
  c.Update();
  EXPECT_EQ(layer.Sweeps(), 2);
}

// The layer takes CELDRA_THREADS as the platform's other parallel work does; the values do
// not depend on it.
TEST(ColormapCompute, ValuesDoNotDependOnCeldraThreads) {
  auto k = model::LoadDefaultScenario();
  Vormek::CKelmor map(k.AddRefed());
  std::vector<double> values[2];
  for (int i : {0, 1}) {
    setenv("CELDRA_THREADS", i == 0 ? "1" : "7", 1);
    Vormek::CXColormap c = map.Colormaps().Create(14L);
    Layer(c).swaths->Add(AsterSwath(*k, 0.0, 0.5));
    c.SetStatistic(4);
    map.Colormaps().Add(c);
    c.Update();
    values[i] = Layer(c).Values().values;
  }
  unsetenv("CELDRA_THREADS");
  ASSERT_EQ(values[0].size(), values[1].size());
  for (std::size_t i = 0; i < values[0].size(); ++i)
    ASSERT_TRUE(values[0][i] == values[1][i] || (std::isnan(values[0][i]) && std::isnan(values[1][i]))) << i;
}

TEST(ColormapCompute, ASwathCutInTwoCoversAsTheWhole) {
  auto k = model::LoadDefaultScenario();
  Vormek::CKelmor map(k.AddRefed());
  std::vector<double> values[2];
  for (int cut : {0, 1}) {
    Vormek::CXColormap c = map.Colormaps().Create(0L);
    auto& layer = Layer(c);
    if (cut) {
      layer.swaths->Add(AsterSwath(*k, 0.0, 0.2));
      layer.swaths->Add(AsterSwath(*k, 0.2, 0.5));
    } else {
      layer.swaths->Add(AsterSwath(*k, 0.0, 0.5));
    }
    map.Colormaps().Add(c);
    c.Update();
    values[cut] = layer.Values().values;
  }
  ASSERT_EQ(values[0].size(), values[1].size());
  std::size_t differ = 0;
  for (std::size_t i = 0; i < values[0].size(); ++i) differ += values[0][i] != values[1][i];
  // The cut falls between two 10 s steps of the whole: only the places that one step's strip
  // and the two shorter ones around the cut share differently may change.
  EXPECT_LT(differ, 20u);
}

}  // namespace
