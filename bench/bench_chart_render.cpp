// Rendering a dense line series: 259,200 points (three days at one-second steps) with title,
// date axis and legend into a 1200x800 PNG, against bare cairo drawing the same data reduced to
// each pixel column's first/min/max/last points and writing the PNG, measured in the same run.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "BareCairoBaseline.h"
#include "xtp/chart/ChartControl.h"
#include "xtp/chart/ChartScale.h"

namespace {

constexpr int kPoints = 259200;
constexpr int kWidth = 1200, kHeight = 800;

double Value(int i) { return 700.0 + 15.0 * std::sin(i * 2 * 3.14159265 / 5900.0) + 0.8 * std::sin(i * 0.37); }
double Instant(int i) { return chartkit::FromCivil(2024, 3, 1) + i / 86400.0; }

void Build(CXTPChartControl& chart) {
  auto& c = *chart.GetContent();
  c.GetTitles()->Add(new CXTPChartTitle())->SetText(L"Orbit height, one-second samples");
  c.GetLegend()->SetVisible(TRUE);
  c.GetLegend()->SetVerticalAlignment(xtpChartLegendCenter);
  c.GetLegend()->SetHorizontalAlignment(xtpChartLegendFarOutside);
  auto* s = c.GetSeries()->Add(new CXTPChartSeries());
  s->SetName(L"SAT-A.Orbit");
  s->SetArgumentScaleType(xtpChartScaleDateTime);
  static_cast<CXTPChartLineSeriesStyle*>(s->SetStyle(new CXTPChartLineSeriesStyle()))->GetLineStyle()->SetThickness(1);
  s->GetPoints()->Reserve(kPoints);
  for (int i = 0; i < kPoints; ++i) s->GetPoints()->Add(new CXTPChartSeriesPoint(Instant(i), Value(i)));
  s->GetDiagram()->GetAxisY()->GetRange()->SetShowZeroLevel(FALSE);
}

// The reference: the same data, reduced per pixel column, drawn with bare cairo, PNG written.
void BareCairo(const std::string& path) {
  benchsupport::DrawReducedPolylinePng(kPoints, Instant, Value, kWidth, kHeight, path);
}

using benchsupport::BestSeconds;

void BM_ChartRender(benchmark::State& state) {
  CXTPChartControl chart;
  Build(chart);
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
  CXTPChartControl chart;
  Build(chart);
  auto tmp = std::filesystem::temp_directory_path();
  std::string chartPath = (tmp / "bench_chart_render.png").string(), barePath = (tmp / "bench_chart_bare.png").string();
  double chartSeconds = BestSeconds(5, [&] { chart.SaveAsImage(CString(chartPath.c_str()), SIZE{kWidth, kHeight}); });
  double bareSeconds = BestSeconds(5, [&] { BareCairo(barePath); });
  double ratio = chartSeconds / bareSeconds;
  std::printf("chart render + PNG: %.3f s\nbare cairo reduced polyline + PNG: %.3f s\nratio: %.2f (limit 1.50) %s\n", chartSeconds,
              bareSeconds, ratio, ratio <= 1.5 ? "OK" : "TOO SLOW");
  benchmark::Shutdown();
  return ratio <= 1.5 ? 0 : 1;
}
