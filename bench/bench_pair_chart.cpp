// The range between Aster-1 and Lyra-A over 30 days at 10 s steps (259,200 samples) built
// through AddSatellitePair and saved as a 1200x800 PNG, against the same ranges taken from the
// model directly plus bare cairo drawing of the pixel-reduced polyline and its PNG, in the same
// run. Prints both and their ratio; the chart path should stay within 2x.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BareCairoBaseline.h"
#include "ChartBenchHost.h"
#include "controls/ChartControlSatellitesRange.h"
#include "halvex/Units.h"
#include "model/scenario/Scenario.h"

namespace {

constexpr int kSamples = 259200;
constexpr int kWidth = 1200, kHeight = 800;

using Host = benchsupport::ChartBenchHost;

void ChartPath(Host& h, const std::string& png) {
  CChartControlSatellitesRange chart(h.start, h.end);
  ChartParams p;
  p.ChartType = 48;
  p.Samples = kSamples;
  chart.SetParams(p);
  chart.SetTitle(L"Range between two satellites (km)");
  CSatSensorMode a = h.Selection(L"Aster-1"), b = h.Selection(L"Lyra-A");
  chart.AddSatellitePair(a, b);
  chart.SaveAsImage(CString(png.c_str()), SIZE{kWidth, kHeight});
}

// The baseline: the model's true-of-date positions of both at the same instants, their distance,
// reduced to each pixel column's first/min/max/last points, stroked by cairo, PNG written.
void BarePath(Host& h, const std::string& png) {
  const model::Trajectory& one = h.scenario->SatelliteByName(L"Aster-1")->CurrentOrbit()->PathAt(h.start);
  const model::Trajectory& two = h.scenario->SatelliteByName(L"Lyra-A")->CurrentOrbit()->PathAt(h.start);
  const double step = (h.end - h.start) / kSamples;
  std::vector<double> km(kSamples);
  for (int i = 0; i < kSamples; ++i) {
    const DATE t = h.start + i * step;
    km[static_cast<size_t>(i)] =
        Kilometres(model::Norm(two.StateTodCovered(t).positionM - one.StateTodCovered(t).positionM));
  }
  benchsupport::DrawReducedPolylinePng(
      kSamples, [](int i) { return static_cast<double>(i); }, [&](int i) { return km[static_cast<size_t>(i)]; }, kWidth,
      kHeight, png);
}

}  // namespace

int main(int argc, char** argv) {
  return benchsupport::RunChartAgainstBareCairo(argc, argv, "bench_pair", ChartPath, BarePath,
                                                "Range chart of one pair, 259200 samples, AddSatellitePair + PNG", 2.0);
}
