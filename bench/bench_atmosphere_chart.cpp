// The slant-path attenuation chart with the wizard's defaults (5 elevations x 1001 frequencies,
// 0 to 100 km), built through Refresh with one automation call per point, against the same
// layered sums of Annex 1 in a bare loop over the model's gas spectra: the layers and their gas
// made once, then sum a_n gamma_n for every point. The chart must stay within 1.5 times the loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "BareCairoBaseline.h"
#include "ChartBenchHost.h"
#include "controls/ChartControlAtmosphere.h"
#include "model/atmosphere/Atmosphere.h"
#include "model/bodies/Constants.h"

namespace {

constexpr double kLimit = 1.5;
constexpr double kElevations[] = {5, 26, 47, 68, 89};
constexpr int kSamples = 1000;

using Host = benchsupport::ChartBenchHost;

int ChartPath(Host& h) {
  CChartControlSlantAttenuation chart(h.start, h.end);
  ChartParams p;
  p.ChartType = ChartType::SlantPathAtmosphericAttenuation;
  p.XAxisType = XAxisType::Frequency;
  p.Samples = kSamples;
  p.AtmosphereFreqGHz = {0.0, 1000.0, false};
  p.AtmosphereHeightKm = {0.0, 100.0, false};
  p.AtmosphereElevation = {5.0, 90.0, false};
  p.AtmosphereSteps = 5;
  chart.SetParams(p);
  CSatSensorMode none{Vormek::CXConstellation(), Vormek::CXSatellite()};
  chart.Refresh(none, L"Slant path");
  return chart.GetValueCount();
}

struct Layer {
  double bottomKm, thicknessKm, index;
  model::GasSpectrum gas;
};

// 0 to 100 km in Eq. 14's 922 layers, scaled to fill the span exactly.
std::vector<Layer> Layers() {
  const double growth = model::kP676LayerGrowthPerLayer, first = model::kP676FirstLayerKm;
  const int n = static_cast<int>(std::ceil(100.0 * std::log1p(100.0 * std::expm1(growth) / first)));
  double total = 0.0;
  for (int i = 0; i < n; ++i) total += first * std::exp(i * growth);
  std::vector<Layer> layers;
  double bottom = 0.0;
  for (int i = 0; i < n; ++i) {
    const double d = first * std::exp(i * growth) * 100.0 / total;
    const model::AtmosphereState mid = model::ReferenceAtmosphere(bottom + d / 2);
    layers.push_back({bottom, d, model::RefractiveIndex(mid), model::GasSpectrum(mid)});
    bottom += d;
  }
  return layers;
}

double BarePath() {
  const std::vector<Layer> layers = Layers();
  double sum = 0.0;
  for (double e : kElevations) {
    for (int k = 0; k <= kSamples; ++k) {
      const double f = k * 1000.0 / kSamples;
      double sinBeta = std::cos(e * model::kPi / 180.0), total = 0.0;
      for (size_t i = 0; i < layers.size(); ++i) {
        const double r = model::kP676EarthRadiusKm + layers[i].bottomKm, d = layers[i].thicknessKm;
        const double c = r * std::sqrt(1.0 - sinBeta * sinBeta);
        total += (2 * r * d + d * d) / (c + std::sqrt(c * c + 2 * r * d + d * d)) * layers[i].gas.DbPerKm(f, false);
        const double next = i + 1 < layers.size() ? layers[i + 1].index : layers[i].index;
        sinBeta = std::min(1.0, layers[i].index / next * r * sinBeta / (r + d));
      }
      sum += total;
    }
  }
  return sum;
}

void BM_SlantChartWizardDefaults(benchmark::State& state) {
  Host h;
  for (auto _ : state) benchmark::DoNotOptimize(ChartPath(h));
}
BENCHMARK(BM_SlantChartWizardDefaults)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SlantSumsBareLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BarePath());
}
BENCHMARK(BM_SlantSumsBareLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Host h;
  int points = 0;
  double sum = 0.0;
  const double chartSeconds = benchsupport::BestSeconds(3, [&] { points = ChartPath(h); });
  const double bareSeconds = benchsupport::BestSeconds(3, [&] { sum = BarePath(); });
  std::printf("%d points drawn; the loop's sum %.6g dB\n", points, sum);
  const int rc = benchsupport::ReportRatio("Slant path chart, 5 x 1000 samples, Refresh", chartSeconds,
                                           "the same layered sums in a bare loop", bareSeconds, kLimit);
  benchmark::Shutdown();
  return rc;
}
