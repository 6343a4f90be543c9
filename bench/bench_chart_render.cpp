// Rendering a dense line series: 259,200 points (three days at one-second steps) with title,
// date axis and legend into a 1200x800 PNG, against bare cairo drawing the same precomputed data
// reduced to each pixel column's first/min/max/last points and writing the PNG; and a chart of
// 1,000 of those points against matplotlib drawing them, measured in the same run. Fails past
// 1.5x bare cairo or 1x matplotlib.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "BareCairoBaseline.h"
#include "Matplotlib.h"
#include "xtp/chart/ChartControl.h"
#include "xtp/chart/ChartScale.h"

namespace {

constexpr int kPoints = 259200, kFewPoints = 1000;
constexpr int kWidth = 1200, kHeight = 800;

double Value(int i) { return 700.0 + 15.0 * std::sin(i * 2 * 3.14159265 / 5900.0) + 0.8 * std::sin(i * 0.37); }
double Instant(int i) { return chartkit::FromCivil(2024, 3, 1) + i / 86400.0; }

// The data, computed once: neither side pays for it.
struct Data {
  explicit Data(int n, int stride) {
    for (int i = 0; i < n; ++i) instants.push_back(Instant(i * stride)), values.push_back(Value(i * stride));
  }
  std::vector<double> instants, values;
};
const Data& Dense() {
  static const Data d(kPoints, 1);
  return d;
}
const Data& Few() {
  static const Data d(kFewPoints, kPoints / kFewPoints);
  return d;
}

void Build(CXTPChartControl& chart, const Data& d) {
  auto& c = *chart.GetContent();
  c.GetTitles()->Add(new CXTPChartTitle())->SetText(L"Orbit height, one-second samples");
  c.GetLegend()->SetVisible(TRUE);
  c.GetLegend()->SetVerticalAlignment(xtpChartLegendCenter);
  c.GetLegend()->SetHorizontalAlignment(xtpChartLegendFarOutside);
  auto* s = c.GetSeries()->Add(new CXTPChartSeries());
  s->SetName(L"SAT-A.Orbit");
  s->SetArgumentScaleType(xtpChartScaleDateTime);
  static_cast<CXTPChartLineSeriesStyle*>(s->SetStyle(new CXTPChartLineSeriesStyle()))->GetLineStyle()->SetThickness(1);
  s->GetPoints()->Reserve(static_cast<int>(d.values.size()));
  for (size_t i = 0; i < d.values.size(); ++i)
    s->GetPoints()->Add(new CXTPChartSeriesPoint(d.instants[i], d.values[i]));
  s->GetDiagram()->GetAxisY()->GetRange()->SetShowZeroLevel(FALSE);
}

// The reference: the same data, reduced per pixel column, drawn with bare cairo, PNG written.
void BareCairo(const std::string& path) {
  const Data& d = Dense();
  benchsupport::DrawReducedPolylinePng(
      kPoints, [&](int i) { return d.instants[static_cast<size_t>(i)]; },
      [&](int i) { return d.values[static_cast<size_t>(i)]; }, kWidth, kHeight, path);
}

using benchsupport::BestSeconds;

void BM_ChartRender(benchmark::State& state) {
  CXTPChartControl chart;
  Build(chart, Dense());
  std::string path = (std::filesystem::temp_directory_path() / "bench_chart_render.png").string();
  for (auto _ : state) benchmark::DoNotOptimize(chart.SaveAsImage(CString(path.c_str()), SIZE{kWidth, kHeight}));
}
BENCHMARK(BM_ChartRender)->Unit(benchmark::kMillisecond);

void BM_BareCairoReduced(benchmark::State& state) {
  std::string path = (std::filesystem::temp_directory_path() / "bench_chart_bare.png").string();
  for (auto _ : state) BareCairo(path);
}
BENCHMARK(BM_BareCairoReduced)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  auto tmp = std::filesystem::temp_directory_path();
  std::string chartPath = (tmp / "bench_chart_render.png").string(), barePath = (tmp / "bench_chart_bare.png").string();
  CXTPChartControl chart;
  Build(chart, Dense());
  double chartSeconds = BestSeconds(5, [&] { chart.SaveAsImage(CString(chartPath.c_str()), SIZE{kWidth, kHeight}); });
  double bareSeconds = BestSeconds(5, [&] { BareCairo(barePath); });
  bool ok = benchsupport::ReportRatio("chart render + PNG, 259200 points", chartSeconds,
                                      "bare cairo reduced polyline + PNG", bareSeconds, 1.5) == 0;
  // The chart of 1,000 points: built and drawn each time, as a chart window does.
  const double fewSeconds = BestSeconds(5, [&] {
    CXTPChartControl few;
    Build(few, Few());
    few.SaveAsImage(CString(chartPath.c_str()), SIZE{kWidth, kHeight});
  });
  try {
    const auto mpl = benchsupport::RunMatplotlib(Few().instants, Few().values, kWidth, kHeight, 5);
    ok = benchsupport::ReportAgainstLimit("chart of 1000 points, 1200x800: build + render + PNG vs render + savefig",
                                          fewSeconds, mpl.renderSavefigSeconds, 1.0) &&
         ok;
  } catch (const std::exception& e) {
    std::printf("FAILED: %s\n", e.what());
    ok = false;
  }
  benchmark::Shutdown();
  return ok ? 0 : 1;
}
