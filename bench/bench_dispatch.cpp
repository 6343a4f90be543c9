// One automation call through a wrapper against the direct C++ call of the same model function,
// in the same run. BM_Overhead reports the median overhead per call (ns), the ratio, and the
// heap allocations per call, counted by the replaced operator new: zero for scalar arguments.
// Fails when the median overhead passes 100 ns or a call allocates.
// Replacing operator new with malloc/free is what GCC mistakes for a mismatched pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "celdralib/automation/Vormek.h"
#include "model/scenario/Scenario.h"
#include "model/scenario/ScenarioFile.h"

namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Fixture {
  model::Ref<model::Kelmor> scenario = model::LoadDefaultScenario();
  model::Orbit* listOrbit = scenario->satellites->At(2)->CurrentOrbit();
  Vormek::CXOrbit orbit{(listOrbit->AddRef(), listOrbit)};
  Vormek::CXOrbits members = orbit.Orbits();
  DATE t = listOrbit->Epoch() + 1.0;
};

// The model function behind CXOrbits::OrbitAt, called directly; kept out of line so that the
// comparison is call against call.
[[gnu::noinline]] model::Orbit* DirectOrbitAt(const model::ObjectList<model::Orbit>& list, DATE t) {
  return model::OrbitAt(list, t);
}
[[gnu::noinline]] DATE DirectEpoch(const model::Orbit& o) { return o.Epoch(); }

void BM_WrapperEpoch(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(f.orbit.Epoch());
}
BENCHMARK(BM_WrapperEpoch);

void BM_DirectEpoch(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) benchmark::DoNotOptimize(DirectEpoch(*f.listOrbit));
}
BENCHMARK(BM_DirectEpoch);

void BM_WrapperOrbitAt(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    Vormek::CXOrbit o = f.members.OrbitAt(f.t);
    benchmark::DoNotOptimize(o.m_lpDispatch);
  }
}
BENCHMARK(BM_WrapperOrbitAt);

void BM_DirectOrbitAt(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    model::Ref<model::Orbit> o(DirectOrbitAt(*f.listOrbit->members, f.t));
    benchmark::DoNotOptimize(o.get());
  }
}
BENCHMARK(BM_DirectOrbitAt);

// Both paths in alternating batches of kBatch calls: per-call wrapper and direct times of each
// batch, and the heap allocations of the wrapper calls.
constexpr int kBatch = 2000;
struct Batches {
  std::vector<double> wrapperNs, directNs, overheadNs;
  long long allocations = 0, calls = 0;
  void Run(const Fixture& f) {
    auto t0 = std::chrono::steady_clock::now();
    long long a0 = g_allocations.load();
    for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(f.orbit.Epoch());
    allocations += g_allocations.load() - a0;
    auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(DirectEpoch(*f.listOrbit));
    auto t2 = std::chrono::steady_clock::now();
    calls += kBatch;
    wrapperNs.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / kBatch);
    directNs.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count() / kBatch);
    overheadNs.push_back(wrapperNs.back() - directNs.back());
  }
};
double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The median of the batches' per-call difference.
void BM_Overhead(benchmark::State& state) {
  Fixture f;
  Batches b;
  for (auto _ : state) b.Run(f);
  double w = Median(b.wrapperNs), d = Median(b.directNs);
  state.counters["wrapper_ns"] = w;
  state.counters["direct_ns"] = d;
  state.counters["overhead_ns"] = Median(b.overheadNs);
  state.counters["ratio"] = d > 0 ? w / d : 0;
  state.counters["allocs_per_call"] = b.calls ? static_cast<double>(b.allocations) / static_cast<double>(b.calls) : 0;
}
BENCHMARK(BM_Overhead);

// The same measure outside the benchmark library, for the exit code.
bool WithinLimits() {
  constexpr double kOverheadLimitNs = 100.0;
  Fixture f;
  Batches b;
  for (int k = 0; k < 500; ++k) b.Run(f);
  const double median = Median(b.overheadNs);
  const bool ok = median <= kOverheadLimitNs && b.allocations == 0;
  std::printf(
      "property get through the wrapper: %.1f ns over the direct call (limit %.0f), %lld heap allocations in %lld "
      "calls "
      "(limit 0) %s\n",
      median, kOverheadLimitNs, b.allocations, b.calls, ok ? "OK" : "FAILED");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return WithinLimits() ? 0 : 1;
}
