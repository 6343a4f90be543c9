// The "Osculating Semimajor axis" chart over 30 days at 10 s steps (259,200 samples) built
// through Refresh and saved as a 1200x800 PNG, against the same samples taken from the model
// directly plus bare cairo drawing of the pixel-reduced polyline and its PNG, in the same run.
// Lyra-A is not a designed orbit, so the samples are not folded into one orbit: the 30 days are
// really evaluated. Fails past 2x.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "BareCairoBaseline.h"
#include "ChartBenchHost.h"
#include "controls/ChartControlOrbitElements.h"
#include "halvex/Units.h"
#include "model/scenario/Scenario.h"

namespace {

constexpr int kSamples = 259200;
constexpr int kWidth = 1200, kHeight = 800;
constexpr double kLimit = 2.0;
constexpr wchar_t kSatellite[] = L"Lyra-A";

using Host = benchsupport::ChartBenchHost;

void ChartPath(Host& h, const std::string& png) {
  CChartControlOrbitSemiMajorAxis chart(h.start, h.end);
  chart.ElementSet = 2;
  ChartParams p;
  p.ChartType = 27;
  p.Samples = kSamples;
  chart.SetParams(p);
  CSatSensorMode s = h.Selection(kSatellite);
  chart.Refresh(s, L"Satellite Osculating Semimajor axis (km)");
  chart.SaveAsImage(CString(png.c_str()), SIZE{kWidth, kHeight});
}

void BarePath(Host& h, const std::string& png) {
  const model::Trajectory& path = h.scenario->SatelliteByName(kSatellite)->CurrentOrbit()->PathAt(h.start);
  const double step = (h.end - h.start) / kSamples;
  std::vector<double> km(kSamples);
  for (int i = 0; i < kSamples; ++i)
    km[static_cast<size_t>(i)] = Kilometres(path.OsculatingCovered(h.start + i * step).elements.semiMajorAxisM);
  benchsupport::DrawReducedPolylinePng(
      kSamples, [](int i) { return static_cast<double>(i); }, [&](int i) { return km[static_cast<size_t>(i)]; }, kWidth,
      kHeight, png);
}

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunChartAgainstBareCairo(argc, argv, "bench_element", ChartPath, BarePath,
                                                "Osculating semi-major axis chart, 259200 samples, Refresh + PNG",
                                                kLimit);
}
