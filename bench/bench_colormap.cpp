// A global revisit and coverage map at 0.5 deg (259,200 cells) over one day at 10 s: one
// satellite on a circular 700 km, 98.19 deg orbit over the turning sphere with a +/-500 km nadir
// swath. From the same footprints, laid once outside the timings: the naive sweep (every cell
// at every step) on one thread, the engine on one thread and on all cores. Visits and maximum
// gaps must be the same; the engine must be at least 50 times faster than the naive sweep on
// one thread, and on all cores at least min(8, 0.55 x cores) times faster than on one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "BareCairoBaseline.h"
#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "celdralib/automation/Vormek.h"
#include "operator/LatencyInput.h"
#include "model/scenario/ScenarioFile.h"
#include "model/bodies/Constants.h"
#include "model/colormaps/Engine.h"
#include "model/sensors/SwathGeometry.h"

namespace {

using namespace model;

constexpr double kSpeedUpLimit = 50.0;
constexpr AutomationDate kStart = 46000.0;

SweepPiece LayFootprints() {
  const double r = kEarthMeanRadiusM, a = r + 700e3, n = std::sqrt(kEarthMuM3PerS2 / (a * a * a));
  const double inc = 98.19 * kPi / 180, half = 500e3 / r;
  const Vec3 h{0, -std::sin(inc), std::cos(inc)};
  SweepPiece piece;
  for (int i = 0; i <= 8640; ++i) {
    const double t = i * kSweepStepSeconds, u = n * t, th = kEarthRotationRadPerS * t;
    const Vec3 radial{std::cos(u), std::sin(u) * std::cos(inc), std::sin(u) * std::sin(inc)};
    auto fixed = [&](Vec3 x) {
      return Vec3{std::cos(th) * x.x + std::sin(th) * x.y, -std::sin(th) * x.x + std::cos(th) * x.y, x.z};
    };
    const Vec3 c = fixed(radial), hh = fixed(h);
    piece.footprints.push_back({kStart + t / kSecondsPerDay, r * (std::cos(half) * c - std::sin(half) * hh), r * c,
                                r * (std::cos(half) * c + std::sin(half) * hh)});
  }
  return piece;
}

// Every cell at every step, through the same strip test; one satellite, so every sensing is a
// visit.
Coverage NaiveSweep(const SweepPlaces& places, const SweepPiece& piece) {
  const Grid& g = places.grid;
  const PieceStrips ps = StripsOf(piece);
  std::vector<std::vector<Visit>> cells(g.Size());
  for (std::size_t i = 0; i < ps.strips.size(); ++i) {
    const std::uint32_t k = ps.steps[i];
    const double t0 = piece.footprints[k].time, t1 = piece.footprints[k + 1].time;
    for (int row = 0; row < g.rows; ++row)
      for (int col = 0; col < g.columns; ++col) {
        double f;
        if (ps.strips[i].Holds(places.At(row, col), f))
          cells[static_cast<std::size_t>(row) * g.columns + col].push_back({t0 + f * (t1 - t0), 0, k});
      }
  }
  Coverage out;
  out.blocks.resize(1);
  out.cells.resize(g.Size());
  for (std::size_t c = 0; c < g.Size(); ++c) {
    out.cells[c] = {0, static_cast<std::uint32_t>(out.blocks[0].size()), static_cast<std::uint32_t>(cells[c].size())};
    out.blocks[0].insert(out.blocks[0].end(), cells[c].begin(), cells[c].end());
  }
  return out;
}

// The arithmetic of the naive sweep over an hour of steps, rows spread over the threads:
// what this machine gives for work that needs no coordination, one thread against threads.
double NaiveThreadScaling(const SweepPlaces& places, const SweepPiece& piece, int threads) {
  const Grid& g = places.grid;
  const PieceStrips ps = StripsOf(piece);
  const std::size_t steps = std::min<std::size_t>(ps.strips.size(), 360);
  std::vector<std::uint32_t> hits(g.rows);
  auto rows = [&](int n) {
    InArena(n, [&] {
      ParallelOver(n, g.rows, [&](std::size_t row) {
        std::uint32_t h = 0;
        for (std::size_t i = 0; i < steps; ++i)
          for (int col = 0; col < g.columns; ++col) {
            double f;
            h += ps.strips[i].Holds(places.At(static_cast<int>(row), col), f);
          }
        hits[row] = h;
      });
    });
  };
  double one = 1e9, all = 1e9;
  for (int round = 0; round < 3; ++round) {
    one = std::min(one, benchsupport::BestSeconds(1, [&] { rows(1); }));
    all = std::min(all, benchsupport::BestSeconds(5, [&] { rows(threads); }));
  }
  return one / all;
}

double MaxGap(std::span<const Visit> v) {
  double g = 0;
  for (std::size_t i = 1; i < v.size(); ++i) g = std::max(g, v[i].time - v[i - 1].time);
  return g;
}

// Counts the cells whose visits or maximum gap differ.
std::size_t Differences(const Coverage& a, const Coverage& b, std::size_t cells) {
  std::size_t d = 0;
  for (std::size_t c = 0; c < cells; ++c)
    if (a.At(c).size() != b.At(c).size() || MaxGap(a.At(c)) != MaxGap(b.At(c))) ++d;
  return d;
}

// The latency input of the default scenario over a span (the downlink results only), and how
// many swath pieces it made.
double LatencyBuildSeconds(double days, long& pieces) {
  model::Ref<model::Kelmor> k = model::LoadDefaultScenario();
  Vormek::CKelmor map(k.AddRefed());
  // The builder's functors ask the main frame for the main map.
  CCeldraAppBase app;
  CMainFrameBase frame;
  app.m_pMainWnd = &frame;
  frame.SetKelmor(map);
  const DATE start = k->clock->start;
  const double seconds = benchsupport::BestSeconds(1, [&] {
    LatencyInput input;
    Vormek::CXSwaths out;
    Vormek::CXSwaths list = CollectLatencySwaths(input, out, map, start, start + days, 2, 1500.0);
    pieces = list.m_lpDispatch ? list.Count() : 0;
  });
  frame.SetKelmor(Vormek::CKelmor());
  app.m_pMainWnd = nullptr;
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const SweepPlaces places(Grid::Global(), kSurfaceSphere);
  const std::vector<SweepPiece> pieces{LayFootprints()};
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const double threadLimit = std::min(8.0, 0.55 * cores);

  Coverage naive, one, all;
  // The sweep alone: the result it replaces is freed after the clock stops.
  auto time = [](double& best, Coverage& kept, auto sweep) {
    const auto a = std::chrono::steady_clock::now();
    Coverage c = sweep();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count());
    kept = std::move(c);
  };
  double naiveS = 1e9, oneS = 1e9, allS = 1e9;
  time(naiveS, naive, [&] { return NaiveSweep(places, pieces[0]); });
  // This machine's speed drifts from second to second: one and all threads in turn, the best of
  // each.
  for (int round = 0; round < 12; ++round) {
    for (int r = 0; r < 2; ++r) time(oneS, one, [&] { return Sweep(places, pieces, {}, 1); });
    for (int r = 0; r < 8; ++r) time(allS, all, [&] { return Sweep(places, pieces, {}, cores); });
  }
  std::printf("naive sweep, 1 thread: %.3f s\n", naiveS);
  std::printf("engine, 1 thread: %.3f s\n", oneS);
  std::printf("engine, %d threads: %.3f s\n", cores, allS);
  std::printf("for scale, the naive sweep's strip tests split by rows: %.2f times faster on %d threads than on 1\n",
              NaiveThreadScaling(places, pieces[0], cores), cores);
  std::printf("visits: %zu\n", one.VisitCount());
  const double speedUp = naiveS / oneS, threads = oneS / allS;
  std::printf("speed-up: %.2f (limit %.2f)\n", speedUp, kSpeedUpLimit);
  std::printf("threads: %.2f (limit %.2f)\n", threads, threadLimit);
  for (double days : {10.0, 30.0}) {
    long pieces = 0;
    const double s = LatencyBuildSeconds(days, pieces);
    std::printf("latency build, %.0f days: %.3f s (%ld swath pieces)\n", days, s, pieces);
  }
  int rc = 0;
  const std::size_t cells = places.grid.Size();
  if (std::size_t d = Differences(naive, one, cells)) {
    std::printf("FAILED: %zu cells differ between the naive sweep and the engine on 1 thread\n", d);
    rc = 1;
  }
  if (std::size_t d = Differences(one, all, cells)) {
    std::printf("FAILED: %zu cells differ between 1 and %d threads\n", d, cores);
    rc = 1;
  }
  if (speedUp < kSpeedUpLimit) {
    std::printf("FAILED: the engine is only %.2f times faster than the naive sweep\n", speedUp);
    rc = 1;
  }
  if (threads < threadLimit) {
    std::printf("FAILED: %d threads are only %.2f times faster than one\n", cores, threads);
    rc = 1;
  }
  benchmark::Shutdown();
  return rc;
}
