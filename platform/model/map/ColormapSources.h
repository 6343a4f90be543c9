#pragma once
// What a colour-map layer hands the engine: its swaths as sweep pieces, its antennas and
// satellites as static sources.
#include <vector>

#include "model/colormaps/Kinds.h"
#include "model/sensors/SensorObjects.h"

namespace model {

// The pieces of one swath: footprints laid as CXSwaths::Compute lays them (options obeyed) at
// the sweep's step over [start, end], the last one at the end, on surface model `model`; a
// piece ends where a footprint is missing. satellite: the engine's number of its satellite.
std::vector<SweepPiece> SweepPiecesOf(const Swath& swath, int satellite, const SunEphemeris& sun, long model);

// The pieces of a layer's swaths, with their sensor's kind and resolutions and their latency
// results; swaths without an orbit give none. Swaths on one orbit are one satellite's.
std::vector<SweepPiece> SweepPiecesOf(const SwathList& swaths, long model, int threads);

// The trajectory of orbit at an instant, null where it has no data.
PathAt PathOf(const Ref<Orbit>& orbit);

AntennaCoverage CoverageOf(const Antenna& antenna);
PassSource PassSourceOf(const Satellite& satellite);

}  // namespace model
