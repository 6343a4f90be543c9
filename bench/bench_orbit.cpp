// Orbit sampling cost: the model's height over 30 days at 10 s against a bare Kepler + J2-secular +
// geodetic loop written here, and the full-precision Sun against the interpolated one. Fails
// (exit 1) when the integration of 30 days costs more than 0.5x the bare loop, or the model's
// 259,200 heights, integration included, more than 1.5x.
#include "model/bodies/Constants.h"
#include "model/bodies/Sun.h"
#include "model/orbits/J2Orbit.h"
#include "model/orbits/OrbitQuantities.h"

#include <GeographicLib/Geocentric.hpp>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace {
// Every orbit here starts at this epoch, and instants are counted in days from it, while the bare
// loop counts seconds.
constexpr double kEpoch = 45400.0;
constexpr int kSamples = 259200;  // 30 days at 10 s
constexpr double kStepDays = 10.0 / 86400.0;

// The bare loop and the model start from these same elements, so their times compare like with
// like.
model::KeplerElements Sso() {
  const double a = model::kEarthEquatorialRadiusM + 700e3;
  return {a, 0.001, *model::SunSynchronousInclinationRad(a, 0.001), 0.5, 1.5, 0.2};
}

// Kepler with J2 secular rates and a geodetic height: no short-period terms, no dates.
double BareLoop() {
  // The elements and rates are worked out once outside the loop, so the per-sample cost is only
  // the propagation and the geodetic conversion.
  const model::KeplerElements k = Sso();
  const model::J2SecularRates r = model::J2SecularRatesOf(k.semiMajorAxisM, k.eccentricity, k.inclinationRad);
  const auto& earth = GeographicLib::Geocentric::WGS84();
  double sum = 0.0;
  for (int s = 0; s < kSamples; ++s) {
    const double dt = s * 10.0;
    const double M = k.meanAnomalyRad + r.meanAnomalyRadPerS * dt;
    double E = M;
    // Newton's method on Kepler's equation, starting from E = M. The count is fixed at six with no
    // convergence test, so each sample costs the same; at an eccentricity of 0.001 that is ample.
    for (int it = 0; it < 6; ++it) E -= (E - k.eccentricity * std::sin(E) - M) / (1.0 - k.eccentricity * std::cos(E));
    // The half-angle form with atan2 finds the quadrant without a branch. M grows over many turns
    // and is never reduced, which does no harm because f is used only inside sines and cosines.
    const double f = 2.0 * std::atan2(std::sqrt(1 + k.eccentricity) * std::sin(E / 2),
                                      std::sqrt(1 - k.eccentricity) * std::cos(E / 2));
    const double rad = k.semiMajorAxisM * (1.0 - k.eccentricity * std::cos(E));
    const double u = k.argPerigeeRad + r.argPerigeeRadPerS * dt + f;
    const double O = k.raanRad + r.raanRadPerS * dt;
    // Turns the radius at argument of latitude u through the inclination and then the node, giving
    // inertial equatorial coordinates.
    const double x = rad * (std::cos(O) * std::cos(u) - std::sin(O) * std::sin(u) * std::cos(k.inclinationRad));
    const double y = rad * (std::sin(O) * std::cos(u) + std::cos(O) * std::sin(u) * std::cos(k.inclinationRad));
    const double z = rad * std::sin(u) * std::sin(k.inclinationRad);
    double lat = 0, lon = 0, h = 0;
    // The position is not rotated into the Earth-fixed frame. The ellipsoid is symmetric about its
    // axis, so the height comes out the same and only the longitude, unused here, would differ.
    earth.Reverse(x, y, z, lat, lon, h);
    sum += h;
  }
  return sum;
}

// 30 days of the integration alone: a fresh orbit asked for its state at the end.
double Integration() {
  const model::J2Orbit orbit(kEpoch, Sso());
  return orbit.StateTodAt(kEpoch + 30.0).positionM.x;
}

// A fresh orbit each time: the integration is part of the cost.
double ModelLoop() {
  const model::J2Orbit orbit(kEpoch, Sso());
  double sum = 0.0;
  // Each instant is multiplied out from the sample index, so 259,200 additions cannot build up
  // rounding error.
  for (int s = 0; s < kSamples; ++s) sum += model::HeightM(orbit, kEpoch + s * kStepDays);
  return sum;
}

void BM_HeightBare(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BareLoop());
}
void BM_Integration30Days(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Integration());
}
void BM_HeightModel(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ModelLoop());
}
void BM_SunFull(benchmark::State& state) {
  // Time moves on 10 s per iteration, so no call repeats the previous instant.
  double t = kEpoch;
  for (auto _ : state) benchmark::DoNotOptimize(model::SunPositionTodFullM(t += kStepDays));
}
void BM_SunInterpolated(benchmark::State& state) {
  // Built once outside the timed loop, so its construction is not counted.
  const model::SunEphemeris sun;
  double t = kEpoch;
  for (auto _ : state) benchmark::DoNotOptimize(sun.PositionTodM(t += kStepDays));
}
BENCHMARK(BM_HeightBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Integration30Days)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeightModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SunFull);
BENCHMARK(BM_SunInterpolated);

template <class F>
double SecondsOf(F f, int repeats) {
  // Keeps the shortest run, since interference from the machine can only lengthen one. The huge
  // start value gives way to the first measurement.
  double best = 1e300;
  for (int k = 0; k < repeats; ++k) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(f());
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  constexpr double kIntegrationLimit = 0.5, kModelLimit = 1.5;
  // These separate timings decide the exit code; the registered benchmarks above only report.
  const double bare = SecondsOf(BareLoop, 5), integration = SecondsOf(Integration, 5),
               modelTime = SecondsOf(ModelLoop, 5);
  // The second orbit has half the integration tolerance. The distance between the two after 30
  // days shows how far the result depends on the tolerance; it is printed but not tested.
  const model::J2Orbit orbit(kEpoch, Sso()), finer(kEpoch, Sso(), 0.5 * model::ZonalPath::kRelativeTolerance);
  const double moved =
      model::Norm(orbit.StateTodAt(kEpoch + 30.0).positionM - finer.StateTodAt(kEpoch + 30.0).positionM);
  std::printf("integration of 30 days: %.1f ms, %ld field evaluations, %.3f m from the run at half the tolerance\n",
              integration * 1e3, orbit.IntegrationEvaluations(), moved);
  // Seconds times 1e3 give milliseconds, and seconds per sample times 1e6 give microseconds:
  // 0.05184 s over 259,200 samples is 51.84 ms, or 0.2 us each.
  std::printf("height, %d samples: bare %.1f ms (%.3f us/sample), model %.1f ms (%.3f us/sample)\n", kSamples,
              bare * 1e3, bare / kSamples * 1e6, modelTime * 1e3, modelTime / kSamples * 1e6);
  const double integrationRatio = integration / bare, modelRatio = modelTime / bare;
  std::printf("ratios to the bare loop: integration %.2f (limit %.1f), model with integration %.2f (limit %.1f)\n",
              integrationRatio, kIntegrationLimit, modelRatio, kModelLimit);
  benchmark::Shutdown();
  // Both ratios must hold, and a ratio exactly at its limit passes.
  const bool ok = integrationRatio <= kIntegrationLimit && modelRatio <= kModelLimit;
  if (!ok) std::printf("FAILED: past a limit\n");
  return ok ? 0 : 1;
}
