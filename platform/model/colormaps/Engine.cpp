#include "model/colormaps/Engine.h"

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/enumerable_thread_specific.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "model/bodies/Constants.h"
#include "model/colormaps/Phases.h"
#include "model/sensors/SwathGeometry.h"

namespace model {
namespace {

constexpr double kDeg = kPi / 180.0;
constexpr double kStepDays = kSweepStepSeconds / kSecondsPerDay;
// Cells per tile of the sweep: the unit of parallel work, each tile owning its cells.
constexpr int kTileRows = 16;
constexpr int kTileColumns = 32;

// The cells a step may touch: rows [row0, row1], columns in up to two runs.
struct StepCells {
  int row0 = 0, row1 = -1;
  int runs = 0;
  int col0[2] = {0, 0}, col1[2] = {-1, -1};
};

struct FlatStep {
  std::uint32_t piece, step;
  AutomationDate t0, t1;
  SweepStrip strip;
  StepCells cells;
};

double SurfaceLatitudeDeg(Vec3 p, const SurfaceShape& s) {
  const double k = (s.equatorialM * s.equatorialM) / (s.polarM * s.polarM);
  return std::atan2(p.z * k, std::hypot(p.x, p.y)) / kDeg;
}

// The normal of the plane through the centre and the line a-b, turned towards `towards`.
Vec3 PlaneNormal(Vec3 a, Vec3 b, Vec3 towards) {
  Vec3 n = Unit(Cross(a, b));
  return Dot(n, towards) < 0 ? -n : n;
}

Vec3 Slerp(Vec3 a, Vec3 b, double u) { return (1 - u) * a + u * b; }

// A footprint's latitude range and its longitudes about the centre's: points along its line (the
// great-circle arcs bulge between the edges and the centre) give them.
struct Extent {
  double south = 90, north = -90, centreLon = 0, low = 0, high = 0;
};

Extent ExtentOf(const SweepFootprint& f, const SurfaceShape& shape) {
  Extent e;
  e.centreLon = std::atan2(f.centreM.y, f.centreM.x) / kDeg;
  constexpr int kParts = 8;
  for (int i = 0; i <= kParts; ++i) {
    const double u = static_cast<double>(i) / kParts;
    const Vec3 p = u < 0.5 ? Slerp(f.firstM, f.centreM, 2 * u) : Slerp(f.centreM, f.lastM, 2 * u - 1);
    const double lat = SurfaceLatitudeDeg(p, shape);
    const double lon = std::remainder(std::atan2(p.y, p.x) / kDeg - e.centreLon, 360.0);
    e.south = std::min(e.south, lat);
    e.north = std::max(e.north, lat);
    e.low = std::min(e.low, lon);
    e.high = std::max(e.high, lon);
  }
  return e;
}

StepCells CellsOf(const SweepStrip& strip, const Extent& e0, const Extent& e1, const Grid& grid,
                  const SurfaceShape& shape) {
  const double lon1 = e0.centreLon + std::remainder(e1.centreLon - e0.centreLon, 360.0);
  double west = std::min(e0.centreLon + e0.low, lon1 + e1.low), east = std::max(e0.centreLon + e0.high, lon1 + e1.high);
  double south = std::min(e0.south, e1.south), north = std::max(e0.north, e1.north);
  // A cell of margin covers the bulge of the sides and the cells' own size.
  const double rowStep = (grid.box.north - grid.box.south) / grid.rows, colStep = grid.Step();
  south -= rowStep;
  north += rowStep;
  bool allLongitudes = false;
  double frac;
  if (strip.Holds({0, 0, shape.polarM}, frac) || north >= 89.999) {
    north = 90;
    allLongitudes = true;
  }
  if (strip.Holds({0, 0, -shape.polarM}, frac) || south <= -89.999) {
    south = -90;
    allLongitudes = true;
  }
  const double c = std::cos(std::max(std::abs(south), std::abs(north)) * kDeg);
  const double lonPad = colStep + rowStep / std::max(c, 1e-9);
  west -= lonPad;
  east += lonPad;
  if (east - west >= 360) allLongitudes = true;

  StepCells cells;
  cells.row0 = std::max(0, static_cast<int>(std::floor((grid.box.north - north) / rowStep)));
  cells.row1 = std::min(grid.rows - 1, static_cast<int>(std::floor((grid.box.north - south) / rowStep)));
  const bool global = grid.box.west <= -180 && grid.box.east >= 180;
  if (allLongitudes) {
    cells.runs = 1;
    cells.col0[0] = 0;
    cells.col1[0] = grid.columns - 1;
    return cells;
  }
  if (global) {
    int c0 = static_cast<int>(std::floor((west - grid.box.west) / colStep));
    int c1 = static_cast<int>(std::floor((east - grid.box.west) / colStep));
    if (c1 - c0 + 1 >= grid.columns) {
      cells.runs = 1;
      cells.col0[0] = 0;
      cells.col1[0] = grid.columns - 1;
      return cells;
    }
    const int shift = ((c0 % grid.columns) + grid.columns) % grid.columns - c0;
    c0 += shift;
    c1 += shift;
    if (c1 < grid.columns) {
      cells.runs = 1;
      cells.col0[0] = c0;
      cells.col1[0] = c1;
    } else {
      cells.runs = 2;
      cells.col0[0] = c0;
      cells.col1[0] = grid.columns - 1;
      cells.col0[1] = 0;
      cells.col1[1] = c1 - grid.columns;
    }
    return cells;
  }
  // A part of the globe: the box shifted by whole turns onto it.
  for (double shift : {-360.0, 0.0, 360.0}) {
    const double w = std::max(west + shift, grid.box.west), e = std::min(east + shift, grid.box.east);
    if (w > e || cells.runs == 2) continue;
    int c0 = std::max(0, static_cast<int>(std::floor((w - grid.box.west) / colStep)));
    int c1 = std::min(grid.columns - 1, static_cast<int>(std::floor((e - grid.box.west) / colStep)));
    if (c0 > c1) continue;
    cells.col0[cells.runs] = c0;
    cells.col1[cells.runs] = c1;
    ++cells.runs;
  }
  return cells;
}

// Footprint k's cross-track plane, its normal along track. Each footprint's plane is made
// once, so that the plane behind one step is bit for bit the plane ahead of the next (and of
// the next piece, which starts at the same footprint).
Vec3 FootprintPlane(const std::vector<SweepFootprint>& f, std::size_t k) {
  const Vec3 along = k + 1 < f.size() ? f[k + 1].centreM - f[k].centreM : f[k].centreM - f[k - 1].centreM;
  return PlaneNormal(f[k].firstM, f[k].lastM, along);
}

bool StripOf(const std::vector<SweepFootprint>& f, std::size_t k, Vec3 ahead, Vec3 behind, SweepStrip& s) {
  if (!(f[k + 1].time > f[k].time) || Norm(ahead) == 0 || Norm(behind) == 0) return false;
  const Vec3 inside = f[k].centreM + f[k + 1].centreM;
  s = {ahead, behind, PlaneNormal(f[k].firstM, f[k + 1].firstM, inside),
       PlaneNormal(f[k].lastM, f[k + 1].lastM, inside), Unit(inside)};
  return true;
}

struct Sensing {
  std::uint32_t cell;
  std::uint32_t piece;
  std::uint32_t step;
  AutomationDate time;
};

}  // namespace

SweepPlaces::SweepPlaces(const Grid& g, long model) : grid(g), surfaceModel(model) {
  const SurfaceShape s = ShapeOf(model);
  const double e2 = 1 - (s.polarM * s.polarM) / (s.equatorialM * s.equatorialM);
  rho_.resize(g.rows);
  z_.resize(g.rows);
  for (int r = 0; r < g.rows; ++r) {
    const double phi = g.Latitude(r) * kDeg, sp = std::sin(phi);
    const double n = s.equatorialM / std::sqrt(1 - e2 * sp * sp);
    rho_[r] = n * std::cos(phi);
    z_[r] = n * (1 - e2) * sp;
  }
  cosLon_.resize(g.columns);
  sinLon_.resize(g.columns);
  for (int c = 0; c < g.columns; ++c) {
    cosLon_[c] = std::cos(g.Longitude(c) * kDeg);
    sinLon_[c] = std::sin(g.Longitude(c) * kDeg);
  }
}

PieceStrips StripsOf(const SweepPiece& piece) {
  PieceStrips out;
  const auto& f = piece.footprints;
  if (f.size() < 2) return out;
  std::vector<Vec3> planes(f.size());
  for (std::size_t k = 0; k < f.size(); ++k) planes[k] = FootprintPlane(f, k);
  for (std::size_t k = 0; k + 1 < f.size(); ++k) {
    SweepStrip s;
    if (!StripOf(f, k, planes[k], planes[k + 1], s)) continue;
    out.strips.push_back(s);
    out.steps.push_back(static_cast<std::uint32_t>(k));
  }
  return out;
}

struct WorkerThreadsLifetime::Handle {
  oneapi::tbb::task_scheduler_handle tbb{oneapi::tbb::attach{}};
};

WorkerThreadsLifetime::WorkerThreadsLifetime() : handle_(std::make_unique<Handle>()) {}

WorkerThreadsLifetime::~WorkerThreadsLifetime() {
  // False while another part of the program still holds the workers: they then end at exit.
  (void)oneapi::tbb::finalize(handle_->tbb, std::nothrow);
}

void InArena(int threads, const std::function<void()>& work) {
  // Already in an arena of that many (the process's own, or one made by an outer call): a new
  // one would only have to gather its workers again.
  if (threads <= 1 || oneapi::tbb::this_task_arena::max_concurrency() == threads) {
    work();
    return;
  }
  oneapi::tbb::task_arena arena(threads);
  arena.execute(work);
}

void ParallelOver(int threads, std::size_t count, const std::function<void(std::size_t)>& body) {
  if (threads <= 1 || count <= 1) {
    for (std::size_t i = 0; i < count; ++i) body(i);
    return;
  }
  // Inside InArena this runs on that arena's threads; outside it, on the default one's.
  oneapi::tbb::parallel_for(oneapi::tbb::blocked_range<std::size_t>(0, count, 1),
                            [&](const oneapi::tbb::blocked_range<std::size_t>& r) {
                              for (std::size_t i = r.begin(); i != r.end(); ++i) body(i);
                            });
}

namespace {

// The rows of tiles a step's cells reach, first to last (none when first > last).
std::pair<int, int> TileRowsOf(const StepCells& c) {
  if (c.row0 > c.row1) return {1, 0};
  return {c.row0 / kTileRows, c.row1 / kTileRows};
}

// A thread's buffers for sensing its tiles, kept from tile to tile. Per sweep, not thread_local:
// buffers freed by exiting workers widened a race of LeakSanitizer's exit check with them.
struct TileScratch {
  std::vector<Sensing> sensed, ordered;
  std::vector<std::uint32_t> first, fill;
  std::vector<Visit> kept;
};

Coverage SweepIn(const SweepPlaces& places, std::span<const SweepPiece> pieces, std::span<const unsigned char> active,
                 int threads) {
  const Grid& grid = places.grid;
  const SurfaceShape shape = ShapeOf(places.surfaceModel);
  Coverage out;
  if (grid.Size() == 0) return out;
  out.cells.resize(grid.Size());

  // Strips and their cells, in chunks of footprints across all pieces (a day of one satellite
  // is one piece: its steps must spread over the threads too).
  constexpr std::uint32_t kChunk = 64;
  struct Chunk {
    std::uint32_t piece, begin, end;  // footprints [begin, end], steps [begin, end)
  };
  std::vector<Chunk> chunks;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const std::size_t n = pieces[p].footprints.size();
    for (std::size_t b = 0; b + 1 < n; b += kChunk)
      chunks.push_back({static_cast<std::uint32_t>(p), static_cast<std::uint32_t>(b),
                        static_cast<std::uint32_t>(std::min(n - 1, b + kChunk))});
  }
  std::vector<std::vector<FlatStep>> chunkSteps(chunks.size());
  // The rows of tiles a chunk's steps reach, from low: first the counts, then where the
  // chunk's entries go in rowSteps.
  struct ChunkRows {
    int low = 0;
    std::vector<std::uint32_t> counts;
  };
  std::vector<ChunkRows> chunkRows(chunks.size());

  const int tileRows = (grid.rows + kTileRows - 1) / kTileRows;
  const int tileCols = (grid.columns + kTileColumns - 1) / kTileColumns;
  const std::size_t tiles = static_cast<std::size_t>(tileRows) * tileCols;
  // The steps that reach each row of tiles, in step order (chunk * kChunk + index in chunk).
  std::vector<std::uint32_t> rowFirst(tileRows + 1, 0), rowSteps;
  // Tiles by the steps their row holds, most first, so that the long ones do not come last.
  std::vector<std::uint32_t> order(tiles);
  out.blocks.resize(tiles);

  oneapi::tbb::enumerable_thread_specific<TileScratch> scratch;
  Phase phases[3];
  phases[0].count = chunks.size();
  phases[0].item = [&](std::size_t i) {
    const Chunk& c = chunks[i];
    const auto& f = pieces[c.piece].footprints;
    // The chunk's own planes and extents, its last footprint's too (the next chunk makes the
    // same one again, bit for bit).
    Vec3 planes[kChunk + 1];
    Extent extents[kChunk + 1];
    for (std::uint32_t k = c.begin; k <= c.end; ++k) {
      planes[k - c.begin] = FootprintPlane(f, k);
      extents[k - c.begin] = ExtentOf(f[k], shape);
    }
    // Filled here and stored once: the lists' headers lie side by side, shared by the threads.
    FlatStep made[kChunk];
    std::uint32_t n = 0;
    for (std::uint32_t k = c.begin; k < c.end; ++k) {
      const std::uint32_t j = k - c.begin;
      SweepStrip strip;
      if (!StripOf(f, k, planes[j], planes[j + 1], strip)) continue;
      made[n++] = {c.piece, k, f[k].time, f[k + 1].time, strip, CellsOf(strip, extents[j], extents[j + 1], grid, shape)};
    }
    chunkSteps[i].assign(made, made + n);
    // How many of the chunk's steps reach each row of tiles, over the rows they reach.
    int low = tileRows, high = -1;
    for (std::uint32_t j = 0; j < n; ++j) {
      const auto [a, b] = TileRowsOf(made[j].cells);
      if (a <= b) low = std::min(low, a), high = std::max(high, b);
    }
    ChunkRows& rows = chunkRows[i];
    rows.low = low > high ? 0 : low;
    rows.counts.assign(low > high ? 0 : high - low + 1, 0);
    for (std::uint32_t j = 0; j < n; ++j) {
      const auto [a, b] = TileRowsOf(made[j].cells);
      for (int tr = a; tr <= b; ++tr) ++rows.counts[tr - low];
    }
  };
  phases[0].then = [&] {
    // Each chunk's place in each row's list, in step order.
    for (const ChunkRows& c : chunkRows)
      for (std::size_t r = 0; r < c.counts.size(); ++r) rowFirst[c.low + r + 1] += c.counts[r];
    std::partial_sum(rowFirst.begin(), rowFirst.end(), rowFirst.begin());
    rowSteps.resize(rowFirst.back());
    std::vector<std::uint32_t> fill(rowFirst.begin(), rowFirst.end() - 1);
    for (ChunkRows& c : chunkRows)
      for (std::size_t r = 0; r < c.counts.size(); ++r) {
        const std::uint32_t n = c.counts[r];
        c.counts[r] = fill[c.low + r];
        fill[c.low + r] += n;
      }
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      const std::uint32_t ra = a / tileCols, rb = b / tileCols;
      return rowFirst[ra + 1] - rowFirst[ra] > rowFirst[rb + 1] - rowFirst[rb];
    });
  };
  phases[1].count = chunks.size();
  phases[1].item = [&](std::size_t c) {
    ChunkRows& rows = chunkRows[c];
    for (std::size_t j = 0; j < chunkSteps[c].size(); ++j) {
      const auto [a, b] = TileRowsOf(chunkSteps[c][j].cells);
      for (int tr = a; tr <= b; ++tr) rowSteps[rows.counts[tr - rows.low]++] = static_cast<std::uint32_t>(c * kChunk + j);
    }
  };

  // Each tile senses its own cells, orders each cell's sensings and keeps one visit per
  // satellite per step. A tile's visits stay in its own block.
  phases[2].count = tiles;
  phases[2].item = [&](std::size_t i) {
    TileScratch& x = scratch.local();
    const std::size_t t = order[i];
    auto& sensed = x.sensed;
    auto& ordered = x.ordered;
    auto& first = x.first;
    sensed.clear();
    const int tr = static_cast<int>(t / tileCols), tc = static_cast<int>(t % tileCols);
    const int r0 = tr * kTileRows, r1 = std::min(grid.rows, r0 + kTileRows) - 1;
    const int c0 = tc * kTileColumns, c1 = std::min(grid.columns, c0 + kTileColumns) - 1;
    const int width = c1 - c0 + 1;
    for (std::uint32_t e = rowFirst[tr]; e < rowFirst[tr + 1]; ++e) {
      const FlatStep& s = chunkSteps[rowSteps[e] / kChunk][rowSteps[e] % kChunk];
      const int ra = std::max(r0, s.cells.row0), rb = std::min(r1, s.cells.row1);
      for (int run = 0; run < s.cells.runs; ++run) {
        const int ca = std::max(c0, s.cells.col0[run]), cb = std::min(c1, s.cells.col1[run]);
        for (int row = ra; row <= rb; ++row)
          for (int col = ca; col <= cb; ++col) {
            const std::size_t cell = static_cast<std::size_t>(row) * grid.columns + col;
            if (!active.empty() && !active[cell]) continue;
            double fraction;
            if (!s.strip.Holds(places.At(row, col), fraction)) continue;
            sensed.push_back({static_cast<std::uint32_t>((row - r0) * width + (col - c0)), s.piece, s.step,
                              s.t0 + fraction * (s.t1 - s.t0)});
          }
      }
    }
    // By cell (counting), then by time within a cell: a total order, whatever the threads.
    const std::size_t local = static_cast<std::size_t>(r1 - r0 + 1) * width;
    first.assign(local + 1, 0);
    for (const Sensing& s : sensed) ++first[s.cell + 1];
    std::partial_sum(first.begin(), first.end(), first.begin());
    ordered.resize(sensed.size());
    x.fill.assign(first.begin(), first.end() - 1);
    for (const Sensing& s : sensed) ordered[x.fill[s.cell]++] = s;
    auto before = [](const Sensing& a, const Sensing& b) {
      if (a.time != b.time) return a.time < b.time;
      if (a.piece != b.piece) return a.piece < b.piece;
      return a.step < b.step;
    };
    // Kept in the thread's buffer and stored once, as the blocks' headers lie side by side.
    auto& kept = x.kept;
    kept.clear();
    for (std::size_t lc = 0; lc < local; ++lc) {
      auto b = ordered.begin() + first[lc], e = ordered.begin() + first[lc + 1];
      std::sort(b, e, before);
      const std::size_t cell = static_cast<std::size_t>(r0 + lc / width) * grid.columns + c0 + lc % width;
      const std::size_t start = kept.size();
      for (auto it = b; it != e; ++it) {
        bool again = false;
        for (std::size_t j = kept.size(); j-- > start;) {
          if (it->time - kept[j].time >= kStepDays) break;
          if (pieces[kept[j].piece].satellite == pieces[it->piece].satellite) {
            again = true;
            break;
          }
        }
        if (!again) kept.push_back({it->time, it->piece, it->step});
      }
      out.cells[cell] = {static_cast<std::uint32_t>(t), static_cast<std::uint32_t>(start),
                         static_cast<std::uint32_t>(kept.size() - start)};
    }
    out.blocks[t].assign(kept.begin(), kept.end());
  };
  RunPhases(threads, phases);
  return out;
}

}  // namespace

Coverage Sweep(const SweepPlaces& places, std::span<const SweepPiece> pieces, std::span<const unsigned char> active,
               int threads) {
  Coverage out;
  InArena(threads, [&] { out = SweepIn(places, pieces, active, threads); });
  return out;
}

std::size_t Coverage::VisitCount() const {
  std::size_t n = 0;
  for (const auto& b : blocks) n += b.size();
  return n;
}

double ReduceSamples(std::span<double> x, long statistic, double fraction, double period) {
  const std::size_t n = x.size();
  if (n == 0) return std::numeric_limits<double>::quiet_NaN();
  double centre = 0;
  if (period > 0) {
    double s = 0, c = 0;
    for (double v : x) {
      s += std::sin(v * kTwoPi / period);
      c += std::cos(v * kTwoPi / period);
    }
    centre = std::atan2(s, c) * period / kTwoPi;
    for (double& v : x) v = centre + std::remainder(v - centre, period);
  }
  auto wrap = [period](double v) {
    if (period <= 0) return v;
    v = std::fmod(v, period);
    return v < 0 ? v + period : v;
  };
  double mean = 0;
  for (double v : x) mean += v;
  mean /= static_cast<double>(n);
  switch (statistic) {
    case kStatisticAverage: return wrap(mean);
    case kStatisticMaximum: return wrap(*std::max_element(x.begin(), x.end()));
    case kStatisticMinimum: return wrap(*std::min_element(x.begin(), x.end()));
    case kStatisticStdDev: {
      double ss = 0;
      for (double v : x) ss += (v - mean) * (v - mean);
      return std::sqrt(ss / static_cast<double>(n));
    }
    case kStatisticMedian:
    case kStatisticPercentile: {
      const double q = statistic == kStatisticMedian ? 0.5 : std::clamp(fraction, 0.0, 1.0);
      std::sort(x.begin(), x.end());
      const double h = (static_cast<double>(n) - 1) * q;
      const std::size_t lo = static_cast<std::size_t>(std::floor(h));
      const double g = h - static_cast<double>(lo);
      if (lo + 1 >= n) return wrap(x[n - 1]);
      // numpy's lerp: from the nearer end, so that equal neighbours give themselves exactly.
      const double a = x[lo], b = x[lo + 1];
      return wrap(g >= 0.5 ? b - (b - a) * (1 - g) : a + (b - a) * g);
    }
    default: return std::numeric_limits<double>::quiet_NaN();
  }
}

}  // namespace model
