// Height sampled through the CXOrbit wrapper at 259,200 instants (30 days at 10 s) against the
// model's height function called directly over the same instants, in the same run. Prints both
// times and their ratio; the wrapper path should stay within 2x.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "celdralib/automation/Vormek.h"
#include "model/orbits/OrbitQuantities.h"
#include "model/scenario/Scenario.h"
#include "model/scenario/ScenarioFile.h"

namespace {
constexpr int kSamples = 259200;
constexpr double kStepDays = 10.0 / 86400.0;

struct Fixture {
  model::Ref<model::Kelmor> scenario = model::LoadDefaultScenario();
  model::Orbit* orbit = scenario->satellites->At(1)->CurrentOrbit();
  Vormek::CXOrbit wrapper{(orbit->AddRef(), orbit)};
  DATE start = scenario->clock->start;
};

[[gnu::noinline]] double DirectHeight(const model::J2Orbit& p, DATE t) { return model::HeightM(p, t); }

double WrapperSweep(const Fixture& f) {
  double sum = 0;
  for (int i = 0; i < kSamples; ++i) sum += f.wrapper.Height(f.start + i * kStepDays);
  return sum;
}
double DirectSweep(const Fixture& f) {
  double sum = 0;
  const model::J2Orbit& p = f.orbit->Propagator();
  for (int i = 0; i < kSamples; ++i) sum += DirectHeight(p, f.start + i * kStepDays);
  return sum;
}

void BM_WrapperHeight30Days(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(WrapperSweep(f));
}
BENCHMARK(BM_WrapperHeight30Days)->Unit(benchmark::kMillisecond);

void BM_DirectHeight30Days(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(DirectSweep(f));
}
BENCHMARK(BM_DirectHeight30Days)->Unit(benchmark::kMillisecond);

// Both sweeps alternately, best of five each: the ratio printed with the figures.
void BM_HeightRatio(benchmark::State& state) {
  Fixture f;
  double wrapperMs = 1e300, directMs = 1e300;
  for (auto _ : state) {
    for (int round = 0; round < 5; ++round) {
      auto a = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(WrapperSweep(f));
      auto b = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(DirectSweep(f));
      auto c = std::chrono::steady_clock::now();
      wrapperMs = std::min(wrapperMs, std::chrono::duration<double, std::milli>(b - a).count());
      directMs = std::min(directMs, std::chrono::duration<double, std::milli>(c - b).count());
    }
  }
  state.counters["wrapper_ms"] = wrapperMs;
  state.counters["direct_ms"] = directMs;
  state.counters["ratio"] = wrapperMs / directMs;
  std::printf("Height x %d: wrapper %.1f ms, direct %.1f ms, ratio %.3f (limit 2)\n", kSamples, wrapperMs, directMs,
              wrapperMs / directMs);
}
BENCHMARK(BM_HeightRatio)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
