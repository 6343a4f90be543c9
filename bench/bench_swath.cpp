// One day of Aster-1's Stripmap footprints at resolution 800 through CXSwaths::Compute, against a
// bare loop over the same instants: the state, the yaw-steered axes and the eleven ray
// intersections of each footprint. Compute must stay within 2 times the loop.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <cmath>
#include <cstdio>

#include "BareCairoBaseline.h"
#include "celdralib/automation/Vormek.h"
#include "model/bodies/Constants.h"
#include "model/scenario/ScenarioFile.h"
#include "model/sensors/SensorObjects.h"

namespace {

constexpr double kLimit = 2.0;
constexpr long kResolution = 800;

struct Scenario {
  model::Ref<model::Kelmor> k = model::LoadDefaultScenario();
  model::Satellite& sat = *k->satellites->Find(L"Aster-1");
  model::Orbit& orbit = *sat.CurrentOrbit();
  model::SensorMode& mode = *sat.sensors->At(1)->modes->At(1);
};

// A wrapper holding its own reference to a model object.
template <class W, class T>
W Wrap(T* object) {
  return W(model::Ref<T>(object).AddRefed());
}

long ComputePath(Scenario& s) {
  auto mode = Wrap<Vormek::CXSensorMode>(&s.mode);
  Vormek::CXSwaths list = mode.Swaths();
  list.Clear();
  Vormek::CXSwath swath = list.Create(L"Day", s.k->clock->start, s.k->clock->start + 1.0);
  Vormek::CXSwathSettings settings = Wrap<Vormek::CXSensor>(s.sat.sensors->At(1)).Instrument().SwathSettings();
  settings.SetResolution(kResolution);
  swath.SetOrbit(Wrap<Vormek::CXOrbit>(&s.orbit));
  swath.SetInstrument(settings);
  swath.SetAttitude(Wrap<Vormek::CXAttitude>(s.sat.attitude.get()));
  swath.SetGeometry(mode.Geometry());
  list.Compute();
  return swath.Footprints().Count();
}

double BarePath(Scenario& s) {
  const DATE start = s.k->clock->start;
  const double step = s.orbit.Path().NodalPeriodSecondsNear(start) / kResolution / model::kSecondsPerDay;
  const auto shape = model::ShapeOf(model::kSurfaceWgs84);
  double sum = 0.0;
  for (long i = 0; i * step <= 1.0; ++i) {
    const DATE t = start + i * step;
    const model::StateVector st = s.orbit.Path().StateTodCovered(t);
    auto points = model::FootprintEcefM(st, model::YawSteeringAxes(st), t, 20.0, 45.0, model::kFootprintPoints, shape);
    if (points) sum += points->front().x;
  }
  return sum;
}

void BM_SwathComputeOneDay(benchmark::State& state) {
  Scenario s;
  for (auto _ : state) benchmark::DoNotOptimize(ComputePath(s));
}
BENCHMARK(BM_SwathComputeOneDay)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FootprintsBareLoop(benchmark::State& state) {
  Scenario s;
  for (auto _ : state) benchmark::DoNotOptimize(BarePath(s));
}
BENCHMARK(BM_FootprintsBareLoop)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Scenario s;
  long footprints = 0;
  double sum = 0.0;
  // Rounds of a hundredth of a second each, alternated, so that a busy moment falls on both.
  double computeSeconds = 1e300, bareSeconds = 1e300;
  for (int round = 0; round < 15; ++round) {
    computeSeconds = std::min(computeSeconds, benchsupport::BestSeconds(1, [&] { footprints = ComputePath(s); }));
    bareSeconds = std::min(bareSeconds, benchsupport::BestSeconds(1, [&] { sum = BarePath(s); }));
  }
  std::printf("%ld footprints laid; the loop's checksum %.6g m\n", footprints, sum);
  const int rc = benchsupport::ReportRatio("One day of footprints at resolution 800, CXSwaths::Compute", computeSeconds,
                                           "the same states and ray intersections in a bare loop", bareSeconds, kLimit);
  benchmark::Shutdown();
  return rc;
}
