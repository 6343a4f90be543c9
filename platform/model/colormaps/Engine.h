#pragma once
// The colour-map engine: which places the swath pieces sense and when (the sweep), and the
// statistic that reduces a place's samples to its value. A place is sensed when the piece's
// cross-track line passes over it: each step between two footprints is a strip between two
// cross-track planes, half-open (the plane ahead in, the plane behind out) so that steps and
// pieces tile, and only the cells of the step's latitude/longitude box are tested. Kinds that
// sample at the visits are in Kinds.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <span>
#include <vector>

#include "model/colormaps/Grid.h"
#include "model/frames/Vector3.h"
#include "model/orbits/Trajectory.h"

namespace model {

// The sweep's step; sensings of one satellite less than a step apart are one visit.
inline constexpr double kSweepStepSeconds = 10.0;

// One footprint: its instant and the cross-track line's first edge, centre and last edge on
// the surface (Earth-fixed, m).
struct SweepFootprint {
  AutomationDate time = 0;
  Vec3 firstM, centreM, lastM;
};

// The satellite's trajectory in force at an instant; null where its orbit has no data.
using PathAt = std::function<const Trajectory*(AutomationDate)>;

// A swath piece as the engine takes it.
struct SweepPiece {
  std::vector<SweepFootprint> footprints;  // in time order
  int satellite = 0;                       // pieces of one satellite share the number
  PathAt orbit;                            // may be empty: kinds that need the satellite get no value
  int sensorKind = 0;                      // 0 optical, 1 radar
  double alongResolution = 0;              // optical: along-track IFOV (microrad); radar: azimuth resolution (m)
  double acrossResolution = 0;             // optical: across-track IFOV (microrad); radar: slant-range resolution (m)
  AutomationDate taskingTime = 0;          // latency results (automation dates), 0: none
  AutomationDate downlinkTime = 0;
  AutomationDate deliveryTime = 0;
};

// The grid's places on a surface model (Earth-fixed, m).
class SweepPlaces {
public:
  SweepPlaces(const Grid& grid, long surfaceModel);
  Vec3 At(int row, int column) const { return {rho_[row] * cosLon_[column], rho_[row] * sinLon_[column], z_[row]}; }
  Vec3 At(std::size_t cell) const {
    return At(static_cast<int>(cell / grid.columns), static_cast<int>(cell % grid.columns));
  }
  Grid grid;
  long surfaceModel;

private:
  std::vector<double> rho_, z_, cosLon_, sinLon_;
};

// The strip of one step, between footprint k and k + 1.
struct SweepStrip {
  Vec3 ahead;      // normal of footprint k's cross-track plane, along track
  Vec3 behind;     // the same of footprint k + 1
  Vec3 firstSide;  // the side planes through the edges, normals inwards
  Vec3 lastSide;
  Vec3 centre;
  // Whether p lies in the strip; fraction = where in the step its crossing falls, [0, 1).
  bool Holds(Vec3 p, double& fraction) const {
    const double a = Dot(ahead, p);
    if (a < 0) return false;
    const double b = Dot(behind, p);
    if (b >= 0) return false;
    if (Dot(firstSide, p) < 0 || Dot(lastSide, p) < 0 || Dot(centre, p) <= 0) return false;
    fraction = a / (a - b);
    return true;
  }
};

// The strips of a piece, one per step (none for a step of no length or width).
struct PieceStrips {
  std::vector<SweepStrip> strips;
  std::vector<std::uint32_t> steps;  // the footprint each strip starts at
};
PieceStrips StripsOf(const SweepPiece& piece);

struct Visit {
  AutomationDate time;
  std::uint32_t piece;
  std::uint32_t step;  // footprint the strip starts at
};

// Leaves new elements uninitialised: the sweep writes every cell's entry itself, on its threads.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <class U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};

// Where a place's visits are: block, first, count.
struct CellVisits {
  std::uint32_t block, begin, count;
};

// Each place's visits in time order (a place's visits of one satellite at least a step apart),
// kept in blocks (the sweep's tiles).
class Coverage {
public:
  std::span<const Visit> At(std::size_t cell) const {
    const CellVisits& c = cells[cell];
    return {blocks[c.block].data() + c.begin, c.count};
  }
  std::size_t VisitCount() const;
  std::vector<std::vector<Visit>> blocks;
  std::vector<CellVisits, UninitialisedAllocator<CellVisits>> cells;
};

// The sweep over the places whose active flag is set (all when active is empty), on threads
// threads (>= 1); the result does not depend on the count.
Coverage Sweep(const SweepPlaces& places, std::span<const SweepPiece> pieces, std::span<const unsigned char> active,
               int threads);

// Held by a program's main for its whole run: leaving it waits for oneTBB's workers to end, so
// that none is still ending while the process exits (LeakSanitizer's exit check, which stops
// every thread, can trip over one).
class WorkerThreadsLifetime {
public:
  WorkerThreadsLifetime();
  ~WorkerThreadsLifetime();
  WorkerThreadsLifetime(const WorkerThreadsLifetime&) = delete;
  WorkerThreadsLifetime& operator=(const WorkerThreadsLifetime&) = delete;

private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
};

// Runs work on an arena of threads threads (oneTBB); ParallelOver inside it spreads over them.
void InArena(int threads, const std::function<void()>& work);
// Runs body(i) for i in [0, count), on one thread when threads <= 1.
void ParallelOver(int threads, std::size_t count, const std::function<void(std::size_t)>& body);

// CXColormap::Statistic.
enum EngineStatistic : long {
  kStatisticAverage = 0,
  kStatisticMaximum = 1,
  kStatisticMinimum = 2,
  kStatisticStdDev = 3,
  kStatisticMedian = 4,
  kStatisticPercentile = 5,
};

// A place's samples reduced by statistic: population standard deviation, numpy's linear
// percentile at fraction (0..1). With period > 0 the samples are angles of that period
// (360 deg, 24 h): unwrapped around their circular mean first, the result (not the standard
// deviation) brought back into [0, period). NaN without a sample. samples is reordered.
double ReduceSamples(std::span<double> samples, long statistic, double fraction, double period);

}  // namespace model
