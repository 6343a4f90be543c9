#include "model/map/ColormapSources.h"

#include <cmath>

#include "model/bodies/Constants.h"

namespace model {

PathAt PathOf(const Ref<Orbit>& orbit) {
  if (!orbit) return {};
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
  auto close = [&] {
    if (piece.footprints.size() >= 2) out.push_back(piece);
    piece.footprints.clear();
  };
  const double first = AutomationDateToContinuousDays(swath.start), last = AutomationDateToContinuousDays(swath.end);
  const double stepDays = kSweepStepSeconds / kSecondsPerDay;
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

AntennaCoverage CoverageOf(const Antenna& antenna) { return {antenna.Frame(), antenna.Thresholds(), 700.0}; }

PassSource PassSourceOf(const Satellite& satellite) {
  Ref<Orbit> orbit(satellite.CurrentOrbit());
  return {PathOf(orbit), 2.2};
}

}  // namespace model
