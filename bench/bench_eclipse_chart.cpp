// The "Eclipse time" chart per orbit over 30 days (intervals from the host's eclipse searches,
// spread into orbit bins, series and axes built through Refresh) against a 1 s scan of
// CXOrbit::LightState over the same span through the same automation layer. The chart must
// take under a tenth of the scan's time.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "BareCairoBaseline.h"
#include "ChartBenchHost.h"
#include "controls/ChartControlOrbitEclipse.h"
#include "halvex/Units.h"

namespace {

constexpr double kLimit = 0.1;

using Host = benchsupport::ChartBenchHost;

int ChartPath(Host& h) {
  CChartControlOrbitEclipseTime chart(h.start, h.end);
  ChartParams p;
  p.ChartType = 12;
  p.XAxisType = 8;
  chart.SetParams(p);
  CSatSensorMode s = h.Selection(L"Aster-1");
  chart.Refresh(s, L"Eclipse time (seconds)");
  return chart.GetValueCount();
}

// Seconds in umbra (LightState 2) counted by a 1 s scan.
long ScanPath(Host& h) {
  Vormek::CXOrbit orbit = h.frame.GetKelmor().SatelliteByName(L"Aster-1").Orbit();
  const long steps = static_cast<long>(Seconds(h.end - h.start));
  long dark = 0;
  for (long k = 0; k < steps; ++k) dark += orbit.LightState(h.start + Days(static_cast<double>(k))) == 2;
  return dark;
}

void BM_EclipseChartPerOrbit30Days(benchmark::State& state) {
  Host h;
  for (auto _ : state) benchmark::DoNotOptimize(ChartPath(h));
}
BENCHMARK(BM_EclipseChartPerOrbit30Days)->Unit(benchmark::kMillisecond);

void BM_LightStateScan1s30Days(benchmark::State& state) {
  Host h;
  for (auto _ : state) benchmark::DoNotOptimize(ScanPath(h));
}
BENCHMARK(BM_LightStateScan1s30Days)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Host h;
  int bins = 0;
  long dark = 0;
  const double chartSeconds = benchsupport::BestSeconds(3, [&] { bins = ChartPath(h); });
  const double scanSeconds = benchsupport::BestSeconds(1, [&] { dark = ScanPath(h); });
  std::printf("%d orbit bins; the scan found %ld s of umbra\n", bins, dark);
  const int rc = benchsupport::ReportRatio("Eclipse time chart per orbit, 30 days, Refresh", chartSeconds,
                                           "1 s LightState scan of the same span", scanSeconds, kLimit);
  benchmark::Shutdown();
  return rc;
}
