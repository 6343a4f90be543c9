// Height sampled through the CXOrbit wrapper at 259,200 instants (30 days at 10 s) against a bare
// loop written here that does the same computation plainly: it walks the orbit's integrated dense
// steps, evaluates their polynomial and converts to a geodetic height by Vermeille's closed form,
// in the same run. Fails past 1.5x the bare loop or 300 ns a sample.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "celdralib/automation/Vormek.h"
#include "model/orbits/J2Orbit.h"
#include "model/scenario/Scenario.h"
#include "model/scenario/ScenarioFile.h"

namespace {
constexpr int kSamples = 259200;
constexpr double kStepDays = 10.0 / 86400.0;
constexpr double kRatioLimit = 1.5, kNsPerSampleLimit = 300.0;

struct Fixture {
  model::Ref<model::Kelmor> scenario = model::LoadDefaultScenario();
  model::Orbit* orbit = scenario->satellites->At(1)->CurrentOrbit();
  Vormek::CXOrbit wrapper{(orbit->AddRef(), orbit)};
  DATE start = scenario->clock->start;
};

double WrapperSweep(const Fixture& f) {
  double sum = 0;
  for (int i = 0; i < kSamples; ++i) sum += f.wrapper.Height(f.start + i * kStepDays);
  return sum;
}

// The same heights, plainly: dates after 1899 are days on one line, so seconds from the epoch
// are a difference; the steps of each day's segment are in time order, walked forward.
double BareSweep(const Fixture& f) {
  const model::J2Orbit& orbit = f.orbit->Propagator();
  const model::ZonalPath& path = orbit.Path();
  const std::vector<model::DenseStep>* steps = nullptr;
  double segmentFirst = 1.0, segmentEnd = 0.0;
  size_t k = 0;
  double sum = 0;
  for (int i = 0; i < kSamples; ++i) {
    const double t = (f.start + i * kStepDays - orbit.Epoch()) * 86400.0;
    if (!(segmentFirst <= t && t < segmentEnd)) {
      steps = &path.StepsOfSegmentAt(t);
      segmentFirst = std::floor(t / model::ZonalPath::kSegmentSeconds) * model::ZonalPath::kSegmentSeconds;
      segmentEnd = segmentFirst + model::ZonalPath::kSegmentSeconds;
      k = 0;
    }
    const auto begins = [](const model::DenseStep& d) { return std::min(d.t0, d.t0 + d.h); };
    while (k + 1 < steps->size() && begins((*steps)[k + 1]) <= t) ++k;
    const model::DenseStep& d = (*steps)[k];
    const double s = (t - d.t0) / d.h, r = 1.0 - s;
    double p[3];
    for (int j = 0; j < 3; ++j) {
      const auto& c = d.c;
      p[j] =
          c[0][j] +
          s * (c[1][j] + r * (c[2][j] + s * (c[3][j] + r * (c[4][j] + s * (c[5][j] + r * (c[6][j] + s * c[7][j]))))));
    }
    // Vermeille (J. Geodesy 76, 2002), WGS 84.
    const double a = 6378137.0, f = 1.0 / 298.257223563, e2 = f * (2 - f), e4 = e2 * e2;
    const double P = (p[0] * p[0] + p[1] * p[1]) / (a * a), Q = (1 - e2) * p[2] * p[2] / (a * a), R = (P + Q - e4) / 6;
    const double S = e4 * P * Q / (4 * R * R * R);
    const double T = std::cbrt(1 + S + std::sqrt(S * (2 + S)));
    const double U = R * (1 + T + 1 / T), V = std::sqrt(U * U + e4 * Q), W = e2 * (U + V - Q) / (2 * V);
    const double K = std::sqrt(U + V + W * W) - W;
    const double D = K * std::sqrt(p[0] * p[0] + p[1] * p[1]) / (K + e2);
    sum += (K + e2 - 1) / K * std::sqrt(D * D + p[2] * p[2]);
  }
  return sum;
}

void BM_WrapperHeight30Days(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(WrapperSweep(f));
}
BENCHMARK(BM_WrapperHeight30Days)->Unit(benchmark::kMillisecond);

void BM_BareHeight30Days(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(BareSweep(f));
}
BENCHMARK(BM_BareHeight30Days)->Unit(benchmark::kMillisecond);

double Ms(double (*sweep)(const Fixture&), const Fixture& fixture, double& result) {
  auto a = std::chrono::steady_clock::now();
  result = sweep(fixture);
  benchmark::DoNotOptimize(result);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
}
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Fixture f;
  double wrapperSum = 0, bareSum = 0;
  WrapperSweep(f);  // the integration of the 30 days, outside the timing
  // The best of rounds that alternate the two, so that a busy moment of the machine falls on both.
  double wrapperMs = 1e300, bareMs = 1e300;
  for (int round = 0; round < 11; ++round) {
    wrapperMs = std::min(wrapperMs, Ms(WrapperSweep, f, wrapperSum));
    bareMs = std::min(bareMs, Ms(BareSweep, f, bareSum));
  }
  const double ratio = wrapperMs / bareMs, ns = wrapperMs * 1e6 / kSamples;
  const bool same = std::fabs(wrapperSum - bareSum) <= 1e-6 * std::fabs(bareSum);
  std::printf(
      "Height x %d: wrapper %.1f ms (%.0f ns a sample, limit %.0f), bare loop %.1f ms, ratio %.3f (limit %.1f)%s\n",
      kSamples, wrapperMs, ns, kNsPerSampleLimit, bareMs, ratio, kRatioLimit,
      same ? "" : ", the bare loop's heights differ");
  benchmark::Shutdown();
  const bool ok = same && ratio <= kRatioLimit && ns <= kNsPerSampleLimit;
  if (!ok) std::printf("FAILED: past a limit\n");
  return ok ? 0 : 1;
}
