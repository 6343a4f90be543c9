// Contacts of Aster-1 with KIR-1 (horizon mask, AOS and LOS minima) over 30 days: the access
// analysis's bracketed pass search against a 1 s scan of CXOrbit::LookAngles with the same
// thresholds and pass rules, through the same automation layer. The search must take under a
// tenth of the scan's time and find the same passes (AOS and LOS within 1 s).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "BareCairoBaseline.h"
#include "celdralib/automation/Vormek.h"
#include "model/scenario/Scenario.h"
#include "model/scenario/ScenarioFile.h"

namespace {

constexpr double kLimit = 0.1;
constexpr double kDays = 30.0;
constexpr double kInstantToleranceS = 1.0;

struct Pass {
  double aos, los;  // s from the span's start
};

struct Host {
  model::Ref<model::Kelmor> k = model::LoadDefaultScenario();
  Vormek::CKelmor root{k.AddRefed()};
  DATE start = k->clock->start;
  DATE end = model::AddSeconds(start, kDays * 86400.0);
  Vormek::CXOrbit orbit = root.SatelliteByName(L"Aster-1").Orbit();
  Vormek::CXAntenna antenna = root.Antennas().Item(1);
};

std::vector<Pass> SearchPath(Host& h) {
  Vormek::CXAccessAnalysis access = h.root.Access().NewAnalysis();
  access.SetAntennas(h.root.Factory().NewAntennaList());
  access.Antennas().Add(h.antenna);
  Vormek::CXSatelliteSelection selection = h.root.Satellites().NewSelection();
  selection.List().Add(h.orbit);
  Vormek::CXTasks tasks = access.ComputeContacts(selection, h.start, h.end);
  std::vector<Pass> out;
  for (long i = 1; i <= tasks.Count(); ++i) {
    Vormek::CXTask t = tasks.Item(i);
    out.push_back({model::SecondsBetween(h.start, t.Start()), model::SecondsBetween(h.start, t.End())});
  }
  return out;
}

// Every second: the elevation against the mask raised to the minima; a pass opens on the first
// second above the AOS threshold and closes, once the elevation has stopped rising, on the first
// second below the LOS threshold.
std::vector<Pass> ScanPath(Host& h) {
  Vormek::CXElevationMask minima = h.antenna.ElevationMask();
  const bool enabled = minima.Enabled();
  const double aosMin = minima.AosElevation(), losMin = minima.LosElevation();
  auto threshold = [&](double az, double minimum) {
    const double m = h.antenna.MaskElevation(az);
    return enabled ? std::max(m, minimum) : m;
  };
  std::vector<Pass> out;
  const long steps = static_cast<long>(kDays * 86400.0);
  bool open = false, rising = false;
  double aos = 0, previousEl = -90;
  for (long s = 0; s <= steps; ++s) {
    double az = 0, el = 0;
    h.orbit.LookAngles(model::AddSeconds(h.start, static_cast<double>(s)), h.antenna, az, el);
    if (!open) {
      if (el > threshold(az, aosMin)) {
        open = rising = true;
        aos = s;
      }
    } else {
      if (el <= previousEl) rising = false;
      if (!rising && el < threshold(az, losMin)) {
        out.push_back({aos, static_cast<double>(s)});
        open = false;
      }
    }
    previousEl = el;
  }
  return out;
}

void BM_ComputeContacts30Days(benchmark::State& state) {
  Host h;
  for (auto _ : state) benchmark::DoNotOptimize(SearchPath(h));
}
BENCHMARK(BM_ComputeContacts30Days)->Unit(benchmark::kMillisecond);

void BM_LookAnglesScan1s30Days(benchmark::State& state) {
  Host h;
  for (auto _ : state) benchmark::DoNotOptimize(ScanPath(h));
}
BENCHMARK(BM_LookAnglesScan1s30Days)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Host h;
  std::vector<Pass> found, scanned;
  const double searchSeconds = benchsupport::BestSeconds(3, [&] { found = SearchPath(h); });
  const double scanSeconds = benchsupport::BestSeconds(1, [&] { scanned = ScanPath(h); });
  // The scan sees only passes that open and close inside the span; the search gives them whole.
  while (!found.empty() && found.front().aos < 0) found.erase(found.begin());
  while (!found.empty() && found.back().los > kDays * 86400.0) found.pop_back();
  int rc = 0;
  double worst = 0;
  if (found.size() != scanned.size()) {
    std::printf("the search found %zu passes, the scan %zu\n", found.size(), scanned.size());
    rc = 1;
  } else {
    for (std::size_t i = 0; i < found.size(); ++i)
      worst = std::max({worst, std::fabs(found[i].aos - scanned[i].aos), std::fabs(found[i].los - scanned[i].los)});
    std::printf("%zu passes; largest AOS/LOS difference %.3f s (tolerance %.1f s)\n", found.size(), worst,
                kInstantToleranceS);
    if (worst > kInstantToleranceS) rc = 1;
  }
  rc |= benchsupport::ReportRatio("ComputeContacts, 30 days", searchSeconds, "1 s LookAngles scan of the same span",
                                  scanSeconds, kLimit);
  benchmark::Shutdown();
  return rc;
}
