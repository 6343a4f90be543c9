#pragma once
// What each colour-map kind takes at a place: its samples (one a visit, or one value for the
// kinds without a statistic), from the sweep of the swath pieces or from static sources
// (antennas, satellites' passes). Layer units: counts, hours, degrees, %, m, km/s, lines/s, dB.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/colormaps/Engine.h"
#include "model/colormaps/Sky.h"
#include "model/contacts/Contacts.h"

namespace model {

// Kind 2: an antenna's coverage region (sub-satellite points from which a satellite at
// coverageHeightKm clears its masks).
struct AntennaCoverage {
  StationFrame frame;
  ContactThresholds thresholds;
  double coverageHeightKm = 700.0;
};
// Whether a satellite at the antenna's coverage height above the place (surface point placeM,
// outward normal up) clears the antenna's masks.
bool AntennaCovers(const AntennaCoverage& antenna, Vec3 placeM, Vec3 up);

// Kinds 3 and 23: a satellite whose passes count.
struct PassSource {
  PathAt orbit;
  double linkFrequencyGHz = 2.2;
};

struct KindInput {
  long type = 0;
  std::vector<SweepPiece> pieces;         // 0, 6-22
  std::vector<AntennaCoverage> antennas;  // 2
  std::vector<PassSource> satellites;     // 3, 23
  AutomationDate start = 0, end = 0;      // the span: the revisit's wrap gap, the passes of 3 and 23
  bool cyclical = false;                  // 6
  long cloudMode = 2;                     // 6: 0 divides each gap by 1 - the cloud probability
  long latencyFlags = 2;                  // 7: LatencyComponent flags
  std::vector<unsigned char> land;        // per cell, 1 over land (cloud stand-in); empty: ocean
};

// Per place samples.
struct PlaceSamples {
  std::vector<std::uint32_t> first;  // cells + 1 offsets into values
  std::vector<double> values;
  bool statistics = false;  // false: a place's one sample is its value
  double period = 0;        // 360 or 24 for angles and times of day; 0 otherwise
  std::size_t visits = 0;   // visits the sweep found
};

// Whether a statistic reduces the kind's samples (not 0-3, 17, 23, nor 4, 5).
bool KindTakesStatistic(long type);
// Whether the kind is computed from swath pieces.
bool KindSweeps(long type);

// Samples of the places whose active flag is set (all when active is empty). Kinds 4, 5 and
// unknown kinds give none. The result does not depend on threads.
PlaceSamples SampleKind(const SweepPlaces& places, const KindInput& input, std::span<const unsigned char> active,
                        int threads);
// One value a place: NaN without a sample.
std::vector<double> ReduceKind(const PlaceSamples& samples, long statistic, double fraction, int threads);

// The value of kind input.type (7-16, 18-22) at one visit of a place; none where it has none.
// sky: this thread's.
std::optional<double> VisitValue(const SweepPlaces& places, const KindInput& input, const Ephemerides& sky,
                                 std::size_t cell, const Visit& visit);
// The speed over the ground (km/s) of the line of sight that passes the place (surface point
// placeM): the footprint points at the place's position across the line, one step apart.
double LineOfSightSpeedKmPerS(const SweepPiece& piece, const Visit& visit, Vec3 placeM);
// Ground sample distances (m): optical, IFOV x slant range, across track divided by the cosine
// of the incidence; radar, the azimuth resolution and the slant-range resolution divided by its
// sine. None where the satellite is below the place's horizon or a resolution is missing.
struct GroundSampleDistances {
  double alongM = 0, acrossM = 0;
};
std::optional<GroundSampleDistances> GroundSampleDistancesM(const SweepPiece& piece, Vec3 satelliteM, Vec3 placeM,
                                                            Vec3 up);

// 20 log10(4 pi d f / c) (dB) of a distance (m) and a frequency (GHz).
double FreeSpaceLossDb(double distanceM, double frequencyGHz);

}  // namespace model
