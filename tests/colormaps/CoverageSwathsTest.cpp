// The coverage swath collection: what each swath carries, the walk over satellites,
// constellations and groups (visible ones, once per visit), flagged modes, the running names
// across colour maps, and the cut of long swaths into pieces.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/scenario/ScenarioFile.h"
#include "model/sensors/SensorObjects.h"
#include "model/sensors/SwathGeneration.h"
#include "operator/CoverageSwaths.h"

namespace {

// A on its own and in K; B in K and in G (and through G's K); Z hidden. A's optical sensor takes
// its flagged mode F only; its radar sensor has a hidden mode and its third sensor is hidden.
const char* kFixture = R"({
  "timeSpan": { "start": "2024-06-01T00:00:00Z", "end": "2024-06-02T00:00:00Z" },
  "satellites": [
    { "name": "A",
      "orbits": [ { "name": "O", "epoch": "2024-06-01T00:00:00Z",
        "elements": { "heightKm": 700, "eccentricity": 0.001, "inclinationDeg": 98,
                      "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ],
      "sensors": [
        { "name": "Opt", "kind": "optical", "useFlaggedModes": true, "instrument": { "resolution": 300 },
          "modes": [ { "name": "F", "flagged": true, "beams": [ { "minAngleDeg": -5, "maxAngleDeg": 5 } ],
                       "alongTrackIfovMicrorad": 10, "acrossTrackIfovMicrorad": 11 },
                     { "name": "U", "beams": [ { "minAngleDeg": -1, "maxAngleDeg": 1 } ] } ] },
        { "name": "Sar", "kind": "radar",
          "modes": [ { "name": "S", "beams": [ { "minAngleDeg": 20, "maxAngleDeg": 30 } ],
                       "azimuthResolutionM": 5, "slantRangeResolutionM": 3 },
                     { "name": "H", "visible": false, "beams": [ { "minAngleDeg": 30, "maxAngleDeg": 40 } ] } ] },
        { "name": "Off", "visible": false, "modes": [ { "name": "X", "beams": [ { "minAngleDeg": 0, "maxAngleDeg": 1 } ] } ] } ] },
    { "name": "Z", "visible": false,
      "orbits": [ { "name": "O", "epoch": "2024-06-01T00:00:00Z",
        "elements": { "heightKm": 600, "eccentricity": 0, "inclinationDeg": 60,
                      "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ],
      "sensors": [ { "name": "Zs", "modes": [ { "name": "Zm", "beams": [ { "minAngleDeg": 0, "maxAngleDeg": 1 } ] } ] } ] }
  ],
  "constellations": [ { "name": "K", "satellites": [ "A",
    { "name": "B",
      "orbits": [ { "name": "O", "epoch": "2024-06-01T00:00:00Z",
        "elements": { "heightKm": 550, "eccentricity": 0, "inclinationDeg": 53,
                      "raanDeg": 40, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ],
      "sensors": [ { "name": "Bs", "instrument": { "resolution": 100 },
                     "modes": [ { "name": "Bm", "beams": [ { "minAngleDeg": -10, "maxAngleDeg": 10 } ] } ] } ] } ] } ],
  "groups": [ { "name": "G", "satellites": [ "B" ], "constellations": [ "K" ] } ]
})";

class CoverageSwaths : public ::testing::Test {
protected:
  model::Ref<model::Kelmor> k = model::LoadScenarioText(kFixture, "fixture.json");
  Vormek::CKelmor map{k.AddRefed()};
  DATE start = k->clock->start, end = k->clock->start + 0.1;

  // Builds the collection; without a cut unless a maximum is given.
  model::SwathList& Collect(double maximumKm = 1e12) {
    Vormek::CXSwaths work;
    m_list = CollectCoverageSwaths(work, m_out, map, start, end, maximumKm);
    EXPECT_EQ(work.m_lpDispatch, m_list.m_lpDispatch);
    return *static_cast<model::SwathList*>(m_list.m_lpDispatch);
  }
  static std::wstring SatelliteOf(const model::Swath& s) { return s.attributes->Find(L"Satellite")->text; }
  model::SensorMode& Mode(const wchar_t* sat, int sensor, int mode) {
    return *k->SatelliteByName(sat)->sensors->At(sensor)->modes->At(mode);
  }

private:
  Vormek::CXSwaths m_out, m_list;
};

TEST_F(CoverageSwaths, EverySwathCarriesItsSatelliteSensorAndMode) {
  model::SwathList& list = Collect();
  ASSERT_GT(list.Count(), 0);
  EXPECT_FALSE(list.flag4);
  const model::Satellite& a = *k->SatelliteByName(L"A");
  for (const auto& s : list.items) {
    const model::Satellite& sat = *k->SatelliteByName(SatelliteOf(*s));
    EXPECT_EQ(s->orbit.get(), sat.CurrentOrbit());
    EXPECT_EQ(s->attitude.get(), sat.attitude.get());
    EXPECT_EQ(s->instrument->resolution, 100);
  }
  // Per mode: geometry, sensor kind and the mode's two values; the instrument at resolution 300
  // is replaced by its settings at 100, the one at 100 serves itself.
  std::map<const model::SensorGeometry*, int> perMode;
  for (const auto& s : list.items) ++perMode[s->geometry.get()];
  const model::SensorMode &f = Mode(L"A", 1, 1), &sar = Mode(L"A", 2, 1), &bm = Mode(L"B", 1, 1);
  EXPECT_EQ(perMode.size(), 3u);  // F, S and Bm: no unflagged, hidden-mode or hidden-sensor swath
  for (const auto& s : list.items) {
    if (s->geometry.get() == f.geometry.get()) {
      EXPECT_EQ(s->number60, 0);
      EXPECT_EQ(s->value40, 10.0);
      EXPECT_EQ(s->value41, 11.0);
      EXPECT_NE(s->instrument.get(), a.sensors->At(1)->instrument.get());
      EXPECT_EQ(s->instrument->Iface(), Vormek::Interface::CXSwathSettings);
    } else if (s->geometry.get() == sar.geometry.get()) {
      EXPECT_EQ(s->number60, 1);
      EXPECT_EQ(s->value40, 5.0);
      EXPECT_EQ(s->value41, 3.0);
      EXPECT_EQ(s->instrument.get(), a.sensors->At(2)->instrument.get());
    } else {
      EXPECT_EQ(s->geometry.get(), bm.geometry.get());
      EXPECT_EQ(SatelliteOf(*s), L"B");
    }
  }
  // The scenario keeps no generated swath.
  EXPECT_EQ(f.swaths->Count(), 0);
  EXPECT_EQ(sar.swaths->Count(), 0);
}

TEST_F(CoverageSwaths, SatellitesCountOncePerVisit) {
  model::SwathList& list = Collect();
  std::map<std::wstring, std::size_t> perSatellite;
  for (const auto& s : list.items) ++perSatellite[SatelliteOf(*s)];
  // A: on its own, in K, in G's K; B: in K, in G, in G's K. One visit gives what the modes
  // generate over the span the walk left on the orbit.
  const model::Satellite& a = *k->SatelliteByName(L"A");
  const model::Satellite& b = *k->SatelliteByName(L"B");
  EXPECT_EQ(a.CurrentOrbit()->spanStart, start);
  EXPECT_EQ(a.CurrentOrbit()->spanEnd, end);
  const std::size_t oneA =
      model::GenerateSwaths(a, Mode(L"A", 1, 1)).size() + model::GenerateSwaths(a, Mode(L"A", 2, 1)).size();
  const std::size_t oneB = model::GenerateSwaths(b, Mode(L"B", 1, 1)).size();
  ASSERT_GT(oneA, 0u);
  EXPECT_EQ(perSatellite[L"A"], 3 * oneA);
  EXPECT_EQ(perSatellite[L"B"], 3 * oneB);
  EXPECT_EQ(perSatellite.count(L"Z"), 0u);
}

TEST_F(CoverageSwaths, NamesRunOnAcrossColourMaps) {
  const long first = NextCoverageSwathNumber();
  model::SwathList& one = Collect();
  const long n = one.Count();
  for (long i = 1; i <= n; ++i) EXPECT_EQ(one.At(i)->name, std::to_wstring(first + i - 1));
  model::SwathList& two = Collect();
  EXPECT_EQ(two.At(1)->name, std::to_wstring(first + n));
  EXPECT_EQ(NextCoverageSwathNumber(), first + 2 * n);
}

TEST_F(CoverageSwaths, NothingVisibleGivesAnEmptyList) {
  for (auto& s : k->satellites->items) s->visible = false;
  k->constellations->At(1)->visible = false;
  k->groups->At(1)->visible = false;
  model::SwathList& list = Collect();
  EXPECT_EQ(list.Count(), 0);
  // A visible group alone reaches B (and not its hidden constellation's A).
  k->groups->At(1)->visible = true;
  model::SwathList& group = Collect();
  ASSERT_GT(group.Count(), 0);
  for (const auto& s : group.items) EXPECT_EQ(SatelliteOf(*s), L"B");
}

// A swath shorter than the maximum stays; one as long or longer is replaced by ceil(L / max)
// pieces.
TEST(CoverageSplit, PiecesForLength) {
  struct Case {
    double km;
    bool cut;
    long pieces;
  };
  const Case cases[] = {{1499, false, 1}, {1500, true, 1}, {1501, true, 2}, {4500, true, 3}, {4501, true, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(!(c.km < kMaximumSwathLengthKm), c.cut) << c.km;
    EXPECT_EQ(PiecesForLength(c.km, kMaximumSwathLengthKm), c.pieces) << c.km;
  }
}

TEST_F(CoverageSwaths, LongSwathsAreReplacedByTheirPieces) {
  model::SwathList& whole = Collect();
  std::vector<double> lengthKm;
  for (const auto& s : whole.items) lengthKm.push_back(s->LengthKm());
  // The same swaths again, named from first on; pieces keep their swath's name.
  const long first = NextCoverageSwathNumber();
  model::SwathList& cut = Collect(kMaximumSwathLengthKm);
  std::vector<double> sum(lengthKm.size(), 0.0);
  std::vector<long> pieces(lengthKm.size(), 0);
  for (const auto& s : cut.items) {
    const long index = std::stol(s->name) - first;
    ASSERT_GE(index, 0);
    ASSERT_LT(index, static_cast<long>(lengthKm.size()));
    const double km = s->LengthKm();
    EXPECT_LT(km, kMaximumSwathLengthKm * 1.01);  // equal durations: lengths within the speed's spread
    EXPECT_FALSE(SatelliteOf(*s).empty());
    sum[static_cast<std::size_t>(index)] += km;
    ++pieces[static_cast<std::size_t>(index)];
  }
  bool someCut = false;
  for (std::size_t i = 0; i < lengthKm.size(); ++i) {
    const double km = lengthKm[i];
    EXPECT_EQ(pieces[i], km < kMaximumSwathLengthKm ? 1 : PiecesForLength(km, kMaximumSwathLengthKm)) << i;
    EXPECT_NEAR(sum[i], km, 1e-3 * km) << i;
    someCut = someCut || pieces[i] > 1;
  }
  EXPECT_TRUE(someCut);
}

}  // namespace
