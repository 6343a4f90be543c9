/*
 * Turns visits into samples for each place and reduces those to one number per place. SampleKind
 * branches on the type: counting antennas without a sweep, sweeping visibility swaths built from
 * satellite orbits, or sweeping the given pieces. Collect packs every branch's samples into one
 * flat array with an offset per cell. For most swept kinds VisitValue supplies the sample of one
 * visit, or none. ReduceKind must run on SampleKind's finished result, since the statistics flag
 * and period stored there decide how it reads the samples.
 */
#include "model/colormaps/Kinds.h"

#include <oneapi/tbb/enumerable_thread_specific.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

#include "model/bodies/Constants.h"
#include "model/colormaps/Sky.h"
#include "model/orbits/OrbitQuantities.h"
#include "model/sensors/SwathGeometry.h"

namespace model {
namespace {

constexpr double kDeg = kPi / 180.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHoursPerDay = 24.0;
constexpr double kPassStepSeconds = 30.0;
// LatencyComponent flags.
constexpr long kLatencyTasking = 1, kLatencyDownlink = 2, kLatencyDelivery = 4;

// The outward normal at a grid place: on either surface model, the latitude's own normal.
Vec3 UpAt(const Grid& g, std::size_t cell) {
  const double lat = g.Latitude(static_cast<int>(cell / g.columns)) * kDeg;
  const double lon = g.Longitude(static_cast<int>(cell % g.columns)) * kDeg;
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

double Hours(AutomationDate from, AutomationDate to) { return (to - from) * kHoursPerDay; }

// The two latency events the legend names; false when the flags name none.
bool LatencyEvents(long flags, int& from, int& to) {
  // 0 tasking, 1 sensing, 2 downlink, 3 delivery.
  const bool t = flags & kLatencyTasking, d = flags & kLatencyDownlink, v = flags & kLatencyDelivery;
  // Adjacent flags merge into one longer interval, so the wider combinations are tested first:
  // tasking with downlink spans events 0 to 2, while downlink alone spans 1 to 2.
  if (t && d && v) from = 0, to = 3;
  else if (t && d) from = 0, to = 2;
  else if (t) from = 0, to = 1;
  else if (d && v) from = 1, to = 3;
  else if (d) from = 1, to = 2;
  else if (v) from = 2, to = 3;
  else return false;
  return true;
}

// A nonzero period makes ReduceSamples treat the samples as circular, so azimuths of 350 and 10
// average near 0, not 180. Zero means plain linear values.
double Period(long type) {
  switch (type) {
    case 10:
    case 13:
    case 14: return 360.0;
    case 22: return 24.0;
    default: return 0.0;
  }
}

// Where the place lies across the step's footprints (0 at the first edge, 1 at the last).
double AcrossFraction(const SweepFootprint& f0, const SweepFootprint& f1, Vec3 p) {
  // Only the direction of this sum matters: it flips each side plane's normal towards the swath,
  // whichever way the edges run.
  const Vec3 inside = f0.centreM + f1.centreM;
  auto side = [&](Vec3 a, Vec3 b) {
    Vec3 n = Unit(Cross(a, b));
    if (Dot(n, inside) < 0) n = -n;
    return std::max(0.0, Dot(n, p));
  };
  // Distances from the planes through the Earth's centre and the two edge tracks. With a = 300 km
  // and b = 100 km the fraction is 0.75; a place on both planes gets the middle.
  const double a = side(f0.firstM, f1.firstM), b = side(f0.lastM, f1.lastM);
  return a + b > 0 ? a / (a + b) : 0.5;
}

// Interpolates in two halves that meet at the centre: u = 0.25 is halfway from first edge to
// centre, u = 0.75 halfway from centre to last edge. The result is rescaled to radiusM because the
// chord dips below the surface.
Vec3 AlongLine(const SweepFootprint& f, double u, double radiusM) {
  const Vec3 p = u < 0.5 ? (1 - 2 * u) * f.firstM + 2 * u * f.centreM : (2 - 2 * u) * f.centreM + (2 * u - 1) * f.lastM;
  return radiusM * Unit(p);
}

}  // namespace

// Holds the place's across-track fraction fixed and measures how far that point of the line moves
// between the step's two footprints: 70 km in 10 s gives 7 km/s. It needs footprint v.step + 1 to
// exist, at a different time.
double LineOfSightSpeedKmPerS(const SweepPiece& piece, const Visit& v, Vec3 p) {
  const auto& f = piece.footprints;
  const double u = AcrossFraction(f[v.step], f[v.step + 1], p), r = Norm(p);
  const double dt = (f[v.step + 1].time - f[v.step].time) * kSecondsPerDay;
  return Norm(AlongLine(f[v.step + 1], u, r) - AlongLine(f[v.step], u, r)) / dt / 1000.0;
}

namespace {

struct SampleContext {
  const SweepPlaces& places;
  const KindInput& input;
  const SunEphemeris& sun;
};

}  // namespace

// Kinds that need no satellite return from the first switch, so they work for pieces without an
// orbit. An empty result means the visit adds no sample.
std::optional<double> VisitValue(const SweepPlaces& places, const KindInput& input, const Ephemerides& sky,
                                 std::size_t cell, const Visit& v) {
  const SampleContext c{places, input, sky.sun};
  const Grid& g = c.places.grid;
  const long type = c.input.type;
  const SweepPiece& piece = c.input.pieces[v.piece];
  const double lat = g.Latitude(static_cast<int>(cell / g.columns)),
               lon = g.Longitude(static_cast<int>(cell % g.columns));
  const AutomationDate t = v.time;
  switch (type) {
    case 7: {
      int from, to;
      if (!LatencyEvents(c.input.latencyFlags, from, to)) return std::nullopt;
      // Zero marks an absent event. A downlink earlier than this sensing is moved up to it, but an
      // absent one stays zero so that the check below still rejects it.
      const AutomationDate events[4] = {
          piece.taskingTime, t, piece.downlinkTime != 0 ? std::max(piece.downlinkTime, t) : 0.0, piece.deliveryTime};
      if (events[from] == 0 || events[to] == 0) return std::nullopt;
      return Hours(events[from], events[to]);
    }
    case 8:
    case 9:
    case 10: {
      const SkyAngles a = SunAnglesAt(c.sun, t, lat, lon);
      return type == 8 ? a.zenithDeg : type == 9 ? a.elevationDeg : a.azimuthDeg;
    }
    case 11:
    case 12:
    case 13: {
      const SkyAngles a = MoonAnglesAt(sky.moon, t, lat, lon);
      return type == 11 ? a.zenithDeg : type == 12 ? a.elevationDeg : a.azimuthDeg;
    }
    case 22: {
      // Local solar hour from the day fraction and 15 degrees of longitude per hour. The second
      // fmod brings negatives back: 3 h at longitude -90 gives -3, then 21.
      const double ut = AutomationDateToContinuousDays(t);
      return std::fmod(std::fmod((ut - std::floor(ut)) * kHoursPerDay + lon / 15.0, kHoursPerDay) + kHoursPerDay,
                       kHoursPerDay);
    }
    case 20: return LineOfSightSpeedKmPerS(piece, v, c.places.At(cell));
    default: break;
  }
  // The kinds that need the satellite.
  const Trajectory* path = piece.orbit ? piece.orbit(t) : nullptr;
  // The orbit may be unset, have no data at this instant, or return a trajectory that does not
  // cover it; each case drops the visit.
  if (!path || !path->Covers(t)) return std::nullopt;
  switch (type) {
    case 15: return SunGlint(*path, c.sun, t, lat, lon);
    case 16: return BetaAngleDeg(*path, c.sun, t);
    default: break;
  }
  const auto state = path->StateEcefIfCovered(t);
  if (!state) return std::nullopt;
  const Vec3 p = c.places.At(cell), up = UpAt(g, cell);
  const Vec3 look = p - state->positionM;  // from the satellite to the place
  if (type == 14) {
    // Horizontal axes at the place, so the dot products ignore the vertical part of look. The
    // angle runs clockwise from north; due west comes out of atan2 as -90 and becomes 270.
    const Vec3 east{-std::sin(lon * kDeg), std::cos(lon * kDeg), 0.0}, north = Cross(up, east);
    double az = std::atan2(Dot(look, east), Dot(look, north)) / kDeg;
    return az < 0 ? az + 360.0 : az;
  }
  const auto gsd = GroundSampleDistancesM(piece, state->positionM, p, up);
  if (!gsd) return std::nullopt;
  switch (type) {
    case 18: return gsd->alongM;
    case 19: return gsd->acrossM;
    // Ground speed in m/s over the along-track sample size gives lines per second: 7 km/s at 0.5 m
    // is 14000.
    case 21: return LineOfSightSpeedKmPerS(piece, v, p) * 1000.0 / gsd->alongM;
    default: return std::nullopt;
  }
}

std::optional<GroundSampleDistances> GroundSampleDistancesM(const SweepPiece& piece, Vec3 satelliteM, Vec3 placeM,
                                                            Vec3 up) {
  const Vec3 look = placeM - satelliteM;
  const double range = Norm(look), cosIncidence = -Dot(look, up) / range;
  // Written as a negation so that NaN, from a zero range, is rejected together with places the
  // satellite sees from below the horizon.
  if (!(cosIncidence > 0)) return std::nullopt;
  const double sinIncidence = std::sqrt(std::max(0.0, 1 - cosIncidence * cosIncidence));
  GroundSampleDistances g;
  if (piece.sensorKind == 1) {
    g.alongM = piece.alongResolution;
    // Slant resolution projected on the ground: 1 m at 30 degrees incidence becomes 2 m. Straight
    // down has no finite value, so 0 is stored and rejected below.
    g.acrossM = sinIncidence > 0 ? piece.acrossResolution / sinIncidence : 0.0;
  } else {
    // Microradians times range: 1 microradian at 700 km is 0.7 m. Across track the slanted surface
    // stretches it, doubling it to 1.4 m at 60 degrees incidence.
    g.alongM = piece.alongResolution * 1e-6 * range;
    g.acrossM = piece.acrossResolution * 1e-6 * range / cosIncidence;
  }
  if (!(g.alongM > 0) || !(g.acrossM > 0)) return std::nullopt;
  return g;
}

namespace {

// Footprints of a satellite's visibility: the sub-satellite point and, across the Earth-fixed
// velocity, the points where the satellite stands on the horizon (slightly beyond; the
// elevation at closest approach is checked exactly afterwards).
SweepPiece VisibilityPiece(const PassSource& s, int number, AutomationDate start, AutomationDate end, long model) {
  SweepPiece piece;
  piece.satellite = number;
  piece.orbit = s.orbit;
  // Returns a piece without footprints instead of leaving it out, because SampleKind uses the
  // visit's piece number to index both pieces and in.satellites.
  if (!s.orbit || !(end > start)) return piece;
  const SurfaceShape shape = ShapeOf(model);
  // Coarser than the swaths' step: the visibility line is smooth and the elevation at closest
  // approach is checked exactly afterwards.
  const double stepDays = kPassStepSeconds / kSecondsPerDay;
  // The small subtraction stops rounding from adding a step when the span is a whole multiple: 300
  // s gives 10 steps and 11 footprints, the last exactly at end.
  const long steps = static_cast<long>(std::ceil((end - start) / stepDays - 1e-9));
  for (long i = 0; i <= steps; ++i) {
    const AutomationDate t = i == steps ? end : start + i * stepDays;
    const Trajectory* path = s.orbit(t);
    const auto st = path ? path->StateEcefIfCovered(t) : std::nullopt;
    if (!st) continue;
    const Vec3 r = st->positionM, nadir = Unit(r);
    const Vec3 across = Unit(Cross(r, st->velocityMPerS));
    // Earth-central angle to the horizon, about 25.7 degrees for a 6357 km polar radius and an
    // orbit radius of 7057 km. The smaller polar radius and the extra half degree both widen the
    // swath; the minimum keeps acos in its domain.
    const double reach = std::acos(std::min(1.0, shape.polarM / Norm(r))) + 0.5 * kDeg;
    const double radius = shape.equatorialM;
    piece.footprints.push_back({t, radius * (std::cos(reach) * nadir - std::sin(reach) * across), radius * nadir,
                                radius * (std::cos(reach) * nadir + std::sin(reach) * across)});
  }
  return piece;
}

// Per-place samples from per-cell values made by fill(cell, out) over chunks of rows.
template <class Fill>
PlaceSamples Collect(const Grid& g, std::span<const unsigned char> active, int threads, Fill fill) {
  PlaceSamples out;
  out.first.assign(g.Size() + 1, 0);
  std::vector<std::vector<double>> rows(g.rows);
  std::vector<std::uint32_t> counts(g.Size(), 0);
  // Each row writes only its own vector and its own cells' counts, so the threads need no lock.
  ParallelOver(threads, g.rows, [&](std::size_t row) {
    for (int col = 0; col < g.columns; ++col) {
      const std::size_t cell = row * g.columns + col;
      if (!active.empty() && !active[cell]) continue;
      const std::size_t before = rows[row].size();
      fill(cell, rows[row]);
      counts[cell] = static_cast<std::uint32_t>(rows[row].size() - before);
    }
  });
  // Running sum of the counts: 2, 0, 3 gives offsets 0, 2, 2, 5, so cell c owns values from
  // first[c] up to first[c + 1]. Appending the rows in order below is what makes these offsets
  // match.
  for (std::size_t c = 0; c < g.Size(); ++c) out.first[c + 1] = out.first[c] + counts[c];
  out.values.reserve(out.first.back());
  for (auto& r : rows) out.values.insert(out.values.end(), r.begin(), r.end());
  return out;
}

}  // namespace

// Places a point at the coverage height straight above the place and tests its elevation from the
// antenna against the threshold for that azimuth.
bool AntennaCovers(const AntennaCoverage& a, Vec3 placeM, Vec3 up) {
  const Vec3 satellite = placeM + a.coverageHeightKm * 1000.0 * up;
  const LookAngle look = LookAngleFromStation(a.frame, satellite);
  return look.elevationDeg >= a.thresholds.AosDeg(look.azimuthDeg);
}

// Doubling either distance or frequency adds about 6 dB; 1000 km at 8 GHz gives about 170.5 dB.
// Both must be above zero for a finite result.
double FreeSpaceLossDb(double distanceM, double frequencyGHz) {
  return 20.0 * std::log10(4.0 * kPi * distanceM * frequencyGHz * 1e9 / kSpeedOfLightMPerS);
}

// Kinds left out here yield at most one sample per place, already the final value, which
// ReduceKind copies unchanged.
bool KindTakesStatistic(long type) { return (type >= 6 && type <= 16) || (type >= 18 && type <= 22); }
bool KindSweeps(long type) { return type == 0 || (type >= 6 && type <= 22); }

PlaceSamples SampleKind(const SweepPlaces& places, const KindInput& in, std::span<const unsigned char> active,
                        int threads) {
  const Grid& g = places.grid;
  PlaceSamples out;
  InArena(threads, [&] {
    const long type = in.type;
    if (type == 2) {
      out = Collect(g, active, threads, [&](std::size_t cell, std::vector<double>& v) {
        const Vec3 p = places.At(cell), up = UpAt(g, cell);
        double n = 0;
        for (const auto& a : in.antennas) n += AntennaCovers(a, p, up) ? 1 : 0;
        v.push_back(n);
      });
      return;
    }
    if (type == 3 || type == 23) {
      std::vector<SweepPiece> pieces;
      for (std::size_t i = 0; i < in.satellites.size(); ++i)
        pieces.push_back(VisibilityPiece(in.satellites[i], static_cast<int>(i), in.start, in.end, places.surfaceModel));
      const Coverage passes = Sweep(places, pieces, active, threads);
      out = Collect(g, active, threads, [&](std::size_t cell, std::vector<double>& v) {
        const Vec3 p = places.At(cell), up = UpAt(g, cell);
        double count = 0, loss = std::numeric_limits<double>::infinity();
        for (const Visit& visit : passes.At(cell)) {
          const Trajectory* path = pieces[visit.piece].orbit(visit.time);
          const auto st = path ? path->StateEcefIfCovered(visit.time) : std::nullopt;
          if (!st) continue;
          const Vec3 d = st->positionM - p;
          if (!(Dot(d, up) > 0)) continue;  // below the horizon at closest approach
          ++count;
          loss = std::min(loss, FreeSpaceLossDb(Norm(d), in.satellites[visit.piece].linkFrequencyGHz));
        }
        // A count of zero is a real value and is stored, whereas a loss without any pass would be
        // infinite, so that place gets no sample.
        if (type == 3) v.push_back(count);
        else if (count > 0) v.push_back(loss);
      });
      out.visits = passes.VisitCount();
      return;
    }
    if (!KindSweeps(type)) {
      // All-zero offsets give every cell an empty range, which ReduceKind turns into NaN.
      out.first.assign(g.Size() + 1, 0);
      return;
    }
    const Coverage coverage = Sweep(places, in.pieces, active, threads);
    // Each worker thread builds its own Ephemerides on its first local() call and reuses it for
    // later cells, so none is shared between threads.
    oneapi::tbb::enumerable_thread_specific<Ephemerides> skies;
    const double spanDays = in.end - in.start;
    out = Collect(g, active, threads, [&](std::size_t cell, std::vector<double>& v) {
      const auto visits = coverage.At(cell);
      const bool land = !in.land.empty() && in.land[cell];
      const double lat = g.Latitude(static_cast<int>(cell / g.columns));
      switch (type) {
        case 0: v.push_back(static_cast<double>(visits.size())); return;
        case 6: {
          auto gap = [&](AutomationDate from, AutomationDate to) {
            double hours = Hours(from, to);
            // Stretches the gap by the chance of a clear sky at the later visit: 12 h with a cloud
            // probability of 0.6 becomes 30 h.
            if (in.cloudMode == 0) hours /= 1.0 - CloudProbability(lat, to, land);
            v.push_back(hours);
          };
          // A single visit gives no gap here. With wrapping, visits on days 2 and 5 of a 10-day
          // span give 72 h and 168 h, together the whole span before any cloud stretch.
          for (std::size_t i = 1; i < visits.size(); ++i) gap(visits[i - 1].time, visits[i].time);
          // The wrap gap: from the last visit round the span to the first.
          if (in.cyclical && !visits.empty() && spanDays > 0) gap(visits.back().time, visits.front().time + spanDays);
          return;
        }
        case 17: {
          // Without this return the empty product would report 100 percent for a place that was
          // not visited.
          if (visits.empty()) return;
          double p = 1;
          // Chance that all visits are cloudy, taken as independent: two at 0.5 give 25 percent.
          for (const Visit& visit : visits) p *= CloudProbability(lat, visit.time, land);
          v.push_back(100.0 * p);
          return;
        }
        default: break;
      }
      const Ephemerides& sky = skies.local();
      for (const Visit& visit : visits)
        if (auto x = VisitValue(places, in, sky, cell, visit)) v.push_back(*x);
    });
    out.visits = coverage.VisitCount();
  });
  // Set after the arena call because the branches inside assign out as a whole, which would
  // overwrite earlier settings, and their returns leave only the lambda.
  out.statistics = KindTakesStatistic(in.type);
  out.period = Period(in.type);
  return out;
}

std::vector<double> ReduceKind(const PlaceSamples& s, long statistic, double fraction, int threads) {
  const std::size_t cells = s.first.empty() ? 0 : s.first.size() - 1;
  std::vector<double> out(cells, kNaN);
  InArena(threads, [&] {
    constexpr std::size_t kChunk = 4096;
    // The chunk count rounds up so the last partial chunk is included: 259200 cells make 64
    // chunks. Chunks cover separate cells, so their writes to out do not overlap.
    ParallelOver(threads, (cells + kChunk - 1) / kChunk, [&](std::size_t chunk) {
      std::vector<double> x;
      for (std::size_t c = chunk * kChunk; c < std::min(cells, (chunk + 1) * kChunk); ++c) {
        const std::size_t b = s.first[c], e = s.first[c + 1];
        if (b == e) continue;
        if (!s.statistics) {
          out[c] = s.values[b];
          continue;
        }
        // Copied because ReduceSamples reorders its input and s is const; x keeps its capacity
        // between the cells of a chunk.
        x.assign(s.values.begin() + b, s.values.begin() + e);
        out[c] = ReduceSamples(x, statistic, fraction, s.period);
      }
    });
  });
  return out;
}

}  // namespace model
