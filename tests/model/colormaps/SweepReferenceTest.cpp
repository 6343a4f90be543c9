// The sweep against the brute force of tests/data/colormaps/make_sweep_reference.py, and the
// statistics against numpy.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/colormaps/Engine.h"
#include "model/sensors/SwathGeometry.h"

namespace model {
namespace {

// The reference files count time in seconds from this date, so second 43200 reads as 46000.5.
// ReferencePiece adds it and TimesS takes it off again, so both must use the same value.
constexpr AutomationDate kStart = 46000.0;
// Gaps agree within 1 s: the engine interpolates in 10 s steps between two planes, the brute
// force in 0.5 s steps on the moving line.
constexpr double kGapToleranceS = 1.0;
constexpr double kStatisticTolerance = 1e-9;

// A file that does not open raises no error in the readers below: they return no rows, and the row
// counts asserted in the tests are what shows it.
std::string DataPath(const std::string& name) {
  return std::string(CELDRA_SOURCE_DIR) + "/tests/data/colormaps/" + name;
}

// Cuts at each separator and keeps empty fields, so the column numbers used by the callers hold.
// An empty string gives no fields at all.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in(s);
  while (std::getline(in, item, sep)) out.push_back(item);
  // getline yields nothing after a final separator, so "3,4,0,12.5," would come out as four
  // fields. A cell with a single visit has no gaps and may end that way, and ReferenceVisits reads
  // f[4] unconditionally.
  if (!s.empty() && s.back() == sep) out.emplace_back();
  return out;
}

// Reads numbers parted by white space and stops at the first token that is not one. An empty field
// gives an empty vector, which is how a cell without visits or gaps is read.
std::vector<double> Numbers(const std::string& s) {
  std::vector<double> out;
  std::istringstream in(s);
  for (double x; in >> x;) out.push_back(x);
  return out;
}

// Columns are seconds since kStart, then three triples of coordinates in the order of the
// footprint's fields. The satellite index keeps its default, which the test of copies relies on
// being other than 1.
SweepPiece ReferencePiece() {
  std::ifstream in(DataPath("sweep_footprints.csv"));
  SweepPiece piece;
  std::string line;
  while (std::getline(in, line)) {
    // The column header is known by its first letter, t, and data rows start with a number. The
    // visits file uses r in the same way.
    if (line.empty() || line[0] == '#' || line[0] == 't') continue;
    auto f = Split(line, ',');
    auto v = [&](int i) { return std::stod(f[i]); };
    piece.footprints.push_back({kStart + v(0) / 86400.0, {v(1), v(2), v(3)}, {v(4), v(5), v(6)}, {v(7), v(8), v(9)}});
  }
  return piece;
}

// Row 0 is the northernmost and column 0 the westernmost. gapsS[i] is the time from visit i to
// visit i + 1, so n visits have n - 1 gaps.
struct ReferenceCell {
  int row, column;
  bool nearEdge;
  std::vector<double> visitsS, gapsS;
};

std::vector<ReferenceCell> ReferenceVisits() {
  std::ifstream in(DataPath("sweep_visits.csv"));
  std::vector<ReferenceCell> cells;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line[0] == 'r') continue;
    auto f = Split(line, ',');
    cells.push_back({std::stoi(f[0]), std::stoi(f[1]), f[2] == "1", Numbers(f[3]), Numbers(f[4])});
  }
  return cells;
}

// 360 degrees over 90 columns and 168 over 42 rows give cells of 4 degrees both ways. The literal
// 90 in the tests' cell indices is this column count.
Grid ReferenceGrid() { return Grid{GeoBox{-84, 84, -180, 180}, 90, 42}; }

// Near 46000 a double resolves about 0.6 microseconds of a day count, far below the 1 s tolerance,
// so the way through dates and back costs nothing here.
std::vector<double> TimesS(std::span<const Visit> visits) {
  std::vector<double> out;
  for (const auto& v : visits) out.push_back((v.time - kStart) * 86400.0);
  return out;
}

TEST(SweepReference, VisitsAndGapsMatchTheBruteForce) {
  SweepPiece piece = ReferencePiece();
  ASSERT_EQ(piece.footprints.size(), 4321u);
  auto reference = ReferenceVisits();
  ASSERT_EQ(reference.size(), 90u * 42u);
  SweepPlaces places(ReferenceGrid(), kSurfaceSphere);
  std::vector<SweepPiece> pieces{piece};
  // The empty list of active places means that the whole grid is swept, on one thread.
  Coverage coverage = Sweep(places, pieces, {}, 1);
  int compared = 0, visits = 0;
  for (const auto& cell : reference) {
    if (cell.nearEdge) continue;
    auto got = TimesS(coverage.At(static_cast<std::size_t>(cell.row) * 90 + cell.column));
    // The counts must agree before the times are compared, because the loops below index the
    // reference with positions taken from the engine's result.
    ASSERT_EQ(got.size(), cell.visitsS.size()) << "row " << cell.row << " column " << cell.column;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], cell.visitsS[i], kGapToleranceS);
    // Written as i + 1 < size because size() - 1 would wrap to a huge number for a cell without
    // visits.
    for (std::size_t i = 0; i + 1 < got.size(); ++i)
      EXPECT_NEAR(got[i + 1] - got[i], cell.gapsS[i], kGapToleranceS)
          << "row " << cell.row << " column " << cell.column;
    ++compared;
    visits += static_cast<int>(got.size());
  }
  // Cells near an edge are skipped above, so these floors keep the test from passing on too few:
  // of 3780 cells at most 79 may be left out.
  EXPECT_GT(compared, 3700);
  EXPECT_GT(visits, 3000);
}

// What must not change the visits: the thread count, a piece cut in two at a footprint (pieces
// tile), and the same satellite's piece listed twice (a satellite reached on its own and
// through its constellation). Another satellite's copy doubles them.
TEST(SweepReference, VisitsHoldAcrossThreadsPiecesAndCopies) {
  SweepPiece piece = ReferencePiece();
  SweepPlaces places(ReferenceGrid(), kSurfaceSphere);
  std::vector<SweepPiece> one{piece};
  Coverage base = Sweep(places, one, {}, 1);

  SweepPiece head = piece, tail = piece;
  const std::size_t cut = 1777;
  // Both pieces keep footprint 1777: the head holds 0 to 1777 and the tail 1777 to 4320, so no
  // stretch between two footprints is lost at the cut.
  head.footprints.resize(cut + 1);
  tail.footprints.erase(tail.footprints.begin(), tail.footprints.begin() + cut);
  SweepPiece other = piece;
  other.satellite = 1;
  struct Row {
    const char* name;
    std::vector<SweepPiece> pieces;
    int threads;
    std::size_t factor;
  } rows[] = {
      {"all threads", {piece}, 8, 1},
      {"two pieces", {head, tail}, 3, 1},
      {"same satellite twice", {piece, piece}, 4, 1},
      {"another satellite", {piece, other}, 2, 2},
  };
  for (const auto& row : rows) {
    Coverage c = Sweep(places, row.pieces, {}, row.threads);
    ASSERT_EQ(c.VisitCount(), base.VisitCount() * row.factor) << row.name;
    for (std::size_t cell = 0; cell < places.grid.Size(); ++cell) {
      auto a = base.At(cell), b = c.At(cell);
      ASSERT_EQ(b.size(), a.size() * row.factor) << row.name << " cell " << cell;
      // With a factor of 2, b[0] and b[1] are both held against a[0], and b[2] and b[3] against
      // a[1], so the doubled visits must come in time order. With a factor of 1 the times must be
      // identical.
      for (std::size_t i = 0; i < b.size(); ++i)
        EXPECT_NEAR(b[i].time, a[i / row.factor].time, row.factor == 1 ? 0.0 : 1e-9) << row.name;
    }
  }
}

TEST(SweepReference, OnlyActivePlacesAreSwept) {
  SweepPiece piece = ReferencePiece();
  SweepPlaces places(ReferenceGrid(), kSurfaceSphere);
  std::vector<SweepPiece> pieces{piece};
  std::vector<unsigned char> active(places.grid.Size(), 0);
  // As 90 is divisible by 3, this marks whole columns 0, 3, 6 and so on, with two idle columns
  // between them.
  for (std::size_t i = 0; i < active.size(); i += 3) active[i] = 1;
  Coverage all = Sweep(places, pieces, {}, 2), some = Sweep(places, pieces, active, 2);
  for (std::size_t cell = 0; cell < active.size(); ++cell)
    EXPECT_EQ(some.At(cell).size(), active[cell] ? all.At(cell).size() : 0u) << cell;
}

// A grid over part of the globe (a clip box) takes no wrap across the antimeridian: its cells
// see what the same cells of the whole globe see.
TEST(SweepReference, APartOfTheGlobeSeesWhatTheWholeSees) {
  SweepPiece piece = ReferencePiece();
  std::vector<SweepPiece> pieces{piece};
  const Coverage whole = Sweep(SweepPlaces(ReferenceGrid(), kSurfaceSphere), pieces, {}, 2);
  // The boxes keep the 4 degree cells of the whole grid, so centres coincide. For the first, west
  // -32 gives column (-32 + 180) / 4 = 37 and north 40 gives row (84 - 40) / 4 = 11. The other two
  // end at the antimeridian, one from either side.
  struct Row {
    GeoBox box;
    int columns, rows, firstColumn, firstRow;
  } rows[] = {
      {{-40, 40, -32, 60}, 23, 20, 37, 11}, {{60, 84, 140, 180}, 10, 6, 80, 0}, {{-84, -60, -180, -160}, 5, 6, 0, 36}};
  for (const Row& row : rows) {
    const SweepPlaces part(Grid{row.box, row.columns, row.rows}, kSurfaceSphere);
    const Coverage c = Sweep(part, pieces, {}, 2);
    for (int r = 0; r < row.rows; ++r)
      for (int col = 0; col < row.columns; ++col) {
        auto a = c.At(static_cast<std::size_t>(r) * row.columns + col);
        auto b = whole.At(static_cast<std::size_t>(r + row.firstRow) * 90 + col + row.firstColumn);
        ASSERT_EQ(a.size(), b.size()) << row.box.west << " row " << r << " column " << col;
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].time, b[i].time);
      }
  }
}

TEST(SampleStatistics, AgreeWithNumpy) {
  std::map<std::string, std::pair<double, std::vector<double>>> sets;
  {
    std::ifstream in(DataPath("sample_sets.csv"));
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#' || line.rfind("set,", 0) == 0) continue;
      auto f = Split(line, ',');
      auto& s = sets[f[0]];
      s.first = std::stod(f[1]);
      s.second.push_back(std::stod(f[2]));
    }
  }
  ASSERT_EQ(sets.size(), 5u);
  // Looking up a misspelt name here would add an empty set, so the size check fails instead of
  // throwing.
  ASSERT_EQ(sets["random 1000"].second.size(), 1000u);
  std::ifstream in(DataPath("sample_statistics.csv"));
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("set,", 0) == 0) continue;
    auto f = Split(line, ',');
    auto& s = sets.at(f[0]);
    // A fresh copy for each row, so that no statistic depends on what an earlier reduction did to
    // the order of the samples.
    std::vector<double> x = s.second;
    double got = ReduceSamples(x, std::stol(f[1]), std::stod(f[2]), s.first);
    EXPECT_NEAR(got, std::stod(f[3]), kStatisticTolerance) << line;
    ++rows;
  }
  EXPECT_EQ(rows, 5 * 9);
  std::vector<double> none;
  // No samples give NaN rather than zero, so an empty cell can be told from one whose average is
  // 0.
  EXPECT_TRUE(std::isnan(ReduceSamples(none, kStatisticAverage, 0.5, 0)));
}

}  // namespace
}  // namespace model
