/*
 * Turns swaths, antennas and satellites into the plain inputs that the colour-map engine samples.
 * The list form of SweepPiecesOf numbers the orbits, lays each swath's footprints in parallel
 * through the single-swath form, stamps the pieces with sensor and latency data, and joins them in
 * list order. Sweep pieces and satellite passes both reach their orbit through the function that
 * PathOf builds.
 */
#include "model/map/ColormapSources.h"

#include <oneapi/tbb/enumerable_thread_specific.h>

#include <cmath>
#include <map>

#include "model/bodies/Constants.h"

namespace model {

PathAt PathOf(const Ref<Orbit>& orbit) {
  if (!orbit) return {};
  // The lambda captures the Ref by value, so it holds the orbit for as long as a copy of the
  // function exists.
  return [orbit](AutomationDate t) -> const Trajectory* {
    try {
      return &orbit->PathAt(t);
    } catch (...) {
      return nullptr;  // no data at t: the sample is left out
    }
  };
}

std::vector<SweepPiece> SweepPiecesOf(const Swath& swath, int satellite, const SunEphemeris& sun, long model) {
  std::vector<SweepPiece> out;
  if (!swath.orbit || !swath.geometry || !(swath.end > swath.start)) return out;
  SweepPiece piece;
  piece.satellite = satellite;
  piece.orbit = PathOf(swath.orbit);
  // One footprint alone sweeps no ground between two instants, so a run shorter than two is
  // dropped.
  auto close = [&] {
    if (piece.footprints.size() >= 2) out.push_back(piece);
    piece.footprints.clear();
  };
  const double first = AutomationDateToContinuousDays(swath.start), last = AutomationDateToContinuousDays(swath.end);
  const double stepDays = kSweepStepSeconds / kSecondsPerDay;
  // The 1e-9 absorbs rounding: a span of 10.0000000001 steps gives 10, not 11. A span of 2.5 steps
  // gives 3, sampled at 0, 1, 2 and the exact end.
  const long steps = static_cast<long>(std::ceil((last - first) / stepDays - 1e-9));
  for (long i = 0; i <= steps; ++i) {
    const DATE t = i == steps ? swath.end : ContinuousDaysToAutomationDate(first + i * stepDays);
    std::optional<FootprintData> f;
    try {
      f = swath.LaidFootprintAt(t, sun, model, 3);
    } catch (...) {
      f.reset();  // the orbit has no data there
    }
    if (!f) {
      close();
      continue;
    }
    piece.footprints.push_back({t, f->ecefM[0], f->ecefM[1], f->ecefM[2]});
  }
  close();
  return out;
}

std::vector<SweepPiece> SweepPiecesOf(const SwathList& swaths, long model, int threads) {
  // One engine number per orbit: a satellite reached twice lays its swaths twice on the same
  // orbit object, and its copies must count as one satellite.
  std::map<const Orbit*, int> numbers;
  std::vector<const Swath*> list;
  for (const auto& s : swaths.items) {
    if (!s || !s->orbit) continue;
    list.push_back(s.get());
    // emplace leaves an orbit already listed with its first number, so numbers run 0, 1, 2 in
    // order of first appearance.
    numbers.emplace(s->orbit.get(), static_cast<int>(numbers.size()));
  }
  // Each task writes only its own slot, so the slots need no lock and the order of the result does
  // not depend on thread timing.
  std::vector<std::vector<SweepPiece>> per(list.size());
  InArena(threads, [&] {
    oneapi::tbb::enumerable_thread_specific<SunEphemeris> suns;
    ParallelOver(threads, list.size(), [&](std::size_t i) {
      const Swath& s = *list[i];
      per[i] = SweepPiecesOf(s, numbers.at(s.orbit.get()), suns.local(), model);
      for (SweepPiece& p : per[i]) {
        p.sensorKind = static_cast<int>(s.number60);
        p.alongResolution = s.value40;
        p.acrossResolution = s.value41;
        p.taskingTime = s.latency->tasking->time;
        p.downlinkTime = s.latency->downlink->time;
        p.deliveryTime = s.latency->downlink->referenceTime;
      }
    });
  });
  std::vector<SweepPiece> out;
  for (auto& v : per)
    for (auto& p : v) out.push_back(std::move(p));
  return out;
}

AntennaCoverage CoverageOf(const Antenna& antenna) { return {antenna.Frame(), antenna.Thresholds(), 700.0}; }

PassSource PassSourceOf(const Satellite& satellite) {
  Ref<Orbit> orbit(satellite.CurrentOrbit());
  return {PathOf(orbit), satellite.linkFrequencyGHz};
}

}  // namespace model
