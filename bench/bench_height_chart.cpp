// The "Height" chart over 30 days at 10 s steps (259,200 samples) built through Refresh and saved
// as a 1200x800 PNG, against the same samples taken from the model directly plus bare cairo
// drawing of the pixel-reduced polyline and its PNG, and against matplotlib drawing the same
// heights (render + savefig, in its own process), in the same run. Fails past 2x the bare path or
// 0.7x matplotlib.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "BareCairoBaseline.h"
#include "ChartBenchHost.h"
#include "Matplotlib.h"
#include "halvex/Units.h"
#include "controls/ChartControlOrbitQuantities.h"
#include "model/orbits/OrbitQuantities.h"
#include "model/scenario/Scenario.h"

namespace {

constexpr int kSamples = 259200;
constexpr int kWidth = 1200, kHeight = 800;

using Host = benchsupport::ChartBenchHost;

void ChartPath(Host& h, const std::string& png) {
  CChartControlOrbitHeight chart(h.start, h.end);
  ChartParams p;
  p.ChartType = 1;
  p.Samples = kSamples;
  chart.SetParams(p);
  CSatSensorMode s = h.Selection(L"Aster-1");
  chart.Refresh(s, L"Satellite orbit height");
  chart.SaveAsImage(CString(png.c_str()), SIZE{kWidth, kHeight});
}

// The baseline: the model's heights at the same instants, reduced to each pixel column's
// first/min/max/last points, stroked by cairo into a plot of about the same size, PNG written.
void BarePath(Host& h, const std::string& png) {
  const model::Trajectory& path = h.scenario->SatelliteByName(L"Aster-1")->CurrentOrbit()->PathAt(h.start);
  const double step = (h.end - h.start) / kSamples;
  std::vector<double> km(kSamples);
  for (int i = 0; i < kSamples; ++i) km[static_cast<size_t>(i)] = Kilometres(model::HeightM(path, h.start + i * step));
  benchsupport::DrawReducedPolylinePng(
      kSamples, [](int i) { return static_cast<double>(i); }, [&](int i) { return km[static_cast<size_t>(i)]; }, kWidth,
      kHeight, png);
}

}  // namespace

int main(int argc, char** argv) {
  double chartSeconds = 0.0;
  const int rc =
      benchsupport::RunChartAgainstBareCairo(argc, argv, "bench_height", ChartPath, BarePath,
                                             "Height chart, 259200 samples, Refresh + PNG", 2.0, &chartSeconds);
  Host h;
  const model::Trajectory& path = h.scenario->SatelliteByName(L"Aster-1")->CurrentOrbit()->PathAt(h.start);
  const double step = (h.end - h.start) / kSamples;
  std::vector<double> days(kSamples), km(kSamples);
  for (int i = 0; i < kSamples; ++i) {
    days[static_cast<size_t>(i)] = h.start + i * step;
    km[static_cast<size_t>(i)] = Kilometres(model::HeightM(path, days[static_cast<size_t>(i)]));
  }
  try {
    const auto mpl = benchsupport::RunMatplotlib(days, km, kWidth, kHeight, 3);
    const bool ok = benchsupport::ReportAgainstLimit(
        "Height chart, 259200 samples, 1200x800: sampling + render + PNG vs render + savefig", chartSeconds,
        mpl.renderSavefigSeconds, 0.7);
    return ok ? rc : 1;
  } catch (const std::exception& e) {
    std::printf("FAILED: %s\n", e.what());
    return 1;
  }
}
