// The colour-map kinds against independent references: PyEphem for the Sun and the Moon
// (tests/data/colormaps/make_sky_reference.py), closed forms on the sphere, the orbit's own
// members at the sensing instants, the contacts' pass search, and exact latencies.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/bodies/Constants.h"
#include "model/colormaps/Kinds.h"
#include "model/colormaps/Sky.h"
#include "model/map/ColormapSources.h"
#include "model/orbits/OrbitQuantities.h"
#include "model/scenario/ScenarioFile.h"
#include "model/sensors/SwathGeometry.h"

namespace model {
namespace {

constexpr double kDeg = kPi / 180.0;
// PyEphem agrees with ERFA's Sun to well under 0.01 deg and with Meeus's Moon to about 0.013 deg.
constexpr double kSunToleranceDeg = 0.01;
// Wider than the Sun's limit because the Moon series itself differs from the reference by about
// 0.013 deg.
constexpr double kMoonToleranceDeg = 0.05;
constexpr double kClosedFormRelative = 1e-3;

// Splits at every comma with no notion of quoting. Inner empty fields are kept, but one after a
// trailing comma is lost, so "a,b," gives two fields.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in(line);
  while (std::getline(in, item, ',')) out.push_back(item);
  return out;
}

// Takes the short way round the circle: 359.9 against 0.1 gives -0.2, not 359.8.
double AzimuthDifferenceDeg(double a, double b) { return std::remainder(a - b, 360.0); }

TEST(SkyAngles, SunAndMoonAgreeWithPyEphem) {
  std::ifstream in(std::string(CELDRA_SOURCE_DIR) + "/tests/data/colormaps/sky_reference.csv");
  std::string line;
  SunEphemeris sun;
  MoonEphemeris moon;
  int rows = 0;
  while (std::getline(in, line)) {
    // Skips blank lines, comments and the header row; rfind with position 0 is a test for the
    // prefix.
    if (line.empty() || line[0] == '#' || line.rfind("name,", 0) == 0) continue;
    auto f = Fields(line);
    const double t = std::stod(f[1]), lat = std::stod(f[2]), lon = std::stod(f[3]);
    const SkyAngles s = SunAnglesAt(sun, t, lat, lon), m = MoonAnglesAt(t, lat, lon);
    // The interpolated Moon the engine samples agrees with the full series.
    const SkyAngles mi = MoonAnglesAt(moon, t, lat, lon);
    // Far tighter than the limits against PyEphem, because this compares two evaluations of the
    // same Moon and bounds only the interpolation error.
    EXPECT_NEAR(mi.elevationDeg, m.elevationDeg, 1e-5) << f[0];
    const double sunEl = std::stod(f[4]), sunAz = std::stod(f[5]), moonEl = std::stod(f[6]), moonAz = std::stod(f[7]);
    EXPECT_NEAR(s.elevationDeg, sunEl, kSunToleranceDeg) << f[0];
    EXPECT_NEAR(s.zenithDeg, 90.0 - sunEl, kSunToleranceDeg) << f[0];
    // An azimuth error counts as the arc it spans on the sky (near the zenith it means little).
    EXPECT_NEAR(AzimuthDifferenceDeg(s.azimuthDeg, sunAz) * std::cos(sunEl * kDeg), 0.0, kSunToleranceDeg) << f[0];
    EXPECT_NEAR(m.elevationDeg, moonEl, kMoonToleranceDeg) << f[0];
    EXPECT_NEAR(AzimuthDifferenceDeg(m.azimuthDeg, moonAz) * std::cos(moonEl * kDeg), 0.0, kMoonToleranceDeg) << f[0];
    ++rows;
  }
  // Also catches a reference file that can't be opened: the loop would then run no checks at all.
  EXPECT_EQ(rows, 20);
}

TEST(AntennaCoverage, RadiusOnTheSphereIsTheClosedForm) {
  const double r = kEarthMeanRadiusM;
  struct Row {
    double maskDeg, heightKm, azimuthDeg;
  } rows[] = {{0, 700, 0}, {5, 700, 45}, {10, 700, 200}, {5, 1200, 300}, {0, 20000, 90}};
  for (const Row& row : rows) {
    AntennaCoverage a;
    // The antenna sits on the x axis, with y as east, z as north and x as up, matching the
    // direction built from the azimuth below.
    a.frame = {{r, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    a.thresholds.mask = {{0.0, row.maskDeg}};
    a.coverageHeightKm = row.heightKm;
    const double e = row.maskDeg * kDeg, h = row.heightKm * 1000;
    // Follows from the law of sines in the triangle of Earth's centre, antenna and satellite. For
    // 700 km and no mask, acos(6371 / 7071) is about 25.7 deg; a 5 deg mask shrinks it to about
    // 21.2 deg.
    const double expected = std::acos(r * std::cos(e) / (r + h)) - e;
    // Along the azimuth: the place at central angle g from the antenna.
    auto covers = [&](double g) {
      const double az = row.azimuthDeg * kDeg;
      const Vec3 dir{0, std::sin(az), std::cos(az)};
      const Vec3 up = std::cos(g) * Vec3{1, 0, 0} + std::sin(g) * dir;
      return AntennaCovers(a, r * up, up);
    };
    // Bisection needs an end that is covered and one that is not, hence the two assertions before
    // the loop.
    double lo = 0, hi = kPi / 2;
    ASSERT_TRUE(covers(lo));
    ASSERT_FALSE(covers(hi));
    // The conditional picks the variable to overwrite: a covered midpoint raises lo, any other
    // lowers hi. Sixty halvings exhaust the precision of a double.
    for (int i = 0; i < 60; ++i) (covers((lo + hi) / 2) ? lo : hi) = (lo + hi) / 2;
    EXPECT_NEAR(lo / expected, 1.0, kClosedFormRelative) << row.maskDeg << " deg, " << row.heightKm << " km";
  }
}

TEST(FreeSpaceLoss, IsTheClosedForm) {
  // 20 log10(d / km) + 20 log10(f / GHz) + 92.4478 dB.
  struct Row {
    double km, ghz;
  } rows[] = {{700, 2.2}, {2000, 8.2}, {35786, 2.2}, {1, 1}};
  // At 1 km and 1 GHz both logarithms vanish, so that row checks the constant alone. At 700 km and
  // 2.2 GHz the sum is about 156.2 dB.
  for (const Row& row : rows)
    EXPECT_NEAR(
        FreeSpaceLossDb(row.km * 1000, row.ghz) / (20 * std::log10(row.km) + 20 * std::log10(row.ghz) + 92.4478), 1.0,
        kClosedFormRelative)
        << row.km;
}

TEST(GroundSampleDistance, IsTheClosedFormOnTheSphere) {
  const double r = kEarthMeanRadiusM, h = 700e3;
  struct Row {
    const char* name;
    int kind;
    double centralDeg;
    bool some;
  } rows[] = {{"optical nadir", 0, 0.0, true},     {"optical 3 deg off", 0, 3.0, true},
              {"optical 6 deg off", 0, 6.0, true}, {"radar nadir: no range resolution", 1, 0.0, false},
              {"radar 3 deg off", 1, 3.0, true},   {"below the horizon", 0, 40.0, false}};
  // Two rows expect no value: radar at nadir, where the division by sin(incidence) has no finite
  // result, and 40 deg, which is past the horizon at about 25.7 deg for this height.
  for (const Row& row : rows) {
    SweepPiece piece;
    piece.sensorKind = row.kind;
    piece.alongResolution = row.kind == 0 ? 2.0 : 5.0;   // microrad, or m
    piece.acrossResolution = row.kind == 0 ? 3.0 : 8.0;  // microrad, or m
    const double g = row.centralDeg * kDeg;
    const Vec3 up{std::cos(g), std::sin(g), 0};
    auto gsd = GroundSampleDistancesM(piece, {r + h, 0, 0}, r * up, up);
    ASSERT_EQ(gsd.has_value(), row.some) << row.name;
    if (!gsd) continue;
    // Law of cosines for the slant range; 3 deg off gives about 783 km.
    const double range = std::sqrt(r * r + (r + h) * (r + h) - 2 * r * (r + h) * std::cos(g));
    // Law of sines for the angle from the local vertical, about 28.2 deg in the 3 deg case. The
    // min keeps rounding from pushing the argument of asin above 1.
    const double incidence = std::asin(std::min(1.0, (r + h) * std::sin(g) / range));
    const double along = row.kind == 0 ? 2e-6 * range : 5.0;
    // An optical pixel is an angle, so it grows with range and is stretched by the slant across
    // the track. A radar cell is a length along the line of sight, so its ground size is divided
    // by sin(incidence): 8 m becomes about 16.9 m at 3 deg.
    const double across = row.kind == 0 ? 3e-6 * range / std::cos(incidence) : 8.0 / std::sin(incidence);
    EXPECT_NEAR(gsd->alongM / along, 1.0, kClosedFormRelative) << row.name;
    EXPECT_NEAR(gsd->acrossM / across, 1.0, kClosedFormRelative) << row.name;
  }
}

// Aster-1 of the default scenario with a nadir-centred beam, pieces laid as the layer lays them.
struct NadirSwath {
  Ref<Kelmor> k = LoadDefaultScenario();
  Satellite& sat = *k->satellites->Find(L"Aster-1");
  // A quarter of a day, that is 6 hours. The members above must be initialised first, because this
  // one takes its context and start time from the scenario.
  Ref<Swath> swath = Make<Swath>(k->Context(), L"nadir", k->clock->start, k->clock->start + 0.25);
  NadirSwath() {
    swath->orbit = Ref<Orbit>(sat.CurrentOrbit());
    swath->geometry = Make<SensorGeometry>(k->Context());
    swath->geometry->beams->Add(Make<Beam>(k->Context(), -20.0, 20.0));
  }
  std::vector<SweepPiece> Pieces() const { return SweepPiecesOf(*swath, 0, k->Context()->Sun(), kSurfaceWgs84); }
};

TEST(GroundVelocity, UnderTheTrackIsTheOrbitsGroundVelocity) {
  NadirSwath s;
  auto pieces = s.Pieces();
  ASSERT_EQ(pieces.size(), 1u);
  const auto& f = pieces[0].footprints;
  // 21600 s in 10 s steps make 2160 intervals, and both ends are counted.
  ASSERT_EQ(f.size(), 2161u);  // 6 h at 10 s
  const Trajectory& path = s.swath->orbit->PathAt(f[0].time);
  for (std::uint32_t k = 0; k + 1 < f.size(); k += 97) {
    // The visit lies halfway through step k of piece 0, and the place is the mean of the two beam
    // centres, so the point is under the track at that time.
    const Visit v{0.5 * (f[k].time + f[k + 1].time), 0, k};
    const Vec3 p = 0.5 * (f[k].centreM + f[k + 1].centreM);
    EXPECT_NEAR(LineOfSightSpeedKmPerS(pieces[0], v, p) / GroundVelocityKmPerS(path, v.time), 1.0, kClosedFormRelative)
        << k;
  }
}

TEST(VisitValues, GlintBetaAndLocalTimeAreTheOrbitsAtTheSensingInstants) {
  NadirSwath s;
  KindInput in;
  in.pieces = s.Pieces();
  const Grid grid{GeoBox{-60, 60, -180, 180}, 180, 60};
  const SweepPlaces places(grid, kSurfaceWgs84);
  const Coverage coverage = Sweep(places, in.pieces, {}, 2);
  const Trajectory& path = s.swath->orbit->PathAt(s.swath->start);
  Ephemerides sky;
  const SunEphemeris& sun = sky.sun;
  int checked = 0;
  // Cells are numbered row by row, so with 180 columns cell 182 is row 1, column 2. Every seventh
  // cell is enough of a sample.
  for (std::size_t cell = 0; cell < grid.Size(); cell += 7) {
    const double lat = grid.Latitude(static_cast<int>(cell / grid.columns));
    const double lon = grid.Longitude(static_cast<int>(cell % grid.columns));
    for (const Visit& v : coverage.At(cell)) {
      in.type = 15;
      // Exact equality is intended: the kind must give the very value that the orbit function
      // gives at the visit's own instant, with no tolerance for a different time.
      EXPECT_EQ(*VisitValue(places, in, sky, cell, v), SunGlint(path, sun, v.time, lat, lon));
      in.type = 16;
      EXPECT_EQ(*VisitValue(places, in, sky, cell, v), BetaAngleDeg(path, sun, v.time));
      in.type = 22;
      const double subLon = SubSatellitePoint(path, v.time).longitudeDeg;
      // Local time shifts by an hour for each 15 deg of longitude from the sub-satellite point:
      // 10.5 h there is 12.5 h at 30 deg further east. Adding 48 keeps the argument of fmod
      // positive.
      const double expected = std::fmod(LocalSolarTimeDayFraction(path, v.time) * 24 + (lon - subLon) / 15 + 48, 24.0);
      // The difference is wrapped too, so values just below 24 h and just above 0 h count as
      // close.
      EXPECT_NEAR(std::remainder(*VisitValue(places, in, sky, cell, v) - expected, 24.0), 0.0, 1e-6) << cell;
      ++checked;
    }
  }
  // Without this an empty coverage would pass, as the inner loop would check nothing.
  EXPECT_GT(checked, 50);
}

// One piece with one footprint step over the place: its visit instant is known exactly.
struct LatencyFixture {
  // A grid of a single cell centred on latitude and longitude zero, so cell 0 is the only one the
  // tests need.
  const Grid grid{GeoBox{-1, 1, -1, 1}, 1, 1};
  const SweepPlaces places{grid, kSurfaceSphere};
  KindInput in;
  Visit visit{};
  LatencyFixture() {
    const double r = kEarthMeanRadiusM, w = 2 * kDeg;
    auto at = [&](double lat, double lon) {
      return Vec3{r * std::cos(lat) * std::cos(lon), r * std::cos(lat) * std::sin(lon), r * std::sin(lat)};
    };
    SweepPiece p;
    // The strip runs from 2 deg south to 2 deg north in 10 s and is 2 deg wide on either side, so
    // it passes over the cell's centre halfway, 5 s after the start.
    p.footprints = {{46000.0, at(-w, -w), at(-w, 0), at(-w, w)},
                    {46000.0 + 10.0 / 86400, at(w, -w), at(w, 0), at(w, w)}};
    p.taskingTime = 45999.5;
    p.downlinkTime = 46000.25;
    p.deliveryTime = 46000.5;
    in.pieces = {p};
    in.type = 7;
    const Coverage c = Sweep(places, in.pieces, {}, 1);
    visit = c.At(0)[0];
  }
};

TEST(Latency, EachFlagCombinationTakesTheTwoEventsTheLegendNames) {
  LatencyFixture f;
  const double s = f.visit.time;
  ASSERT_NEAR(s, 46000.0 + 5.0 / 86400, 1e-9);
  Ephemerides sun;
  // The rows treat the bits as three successive legs: 1 is tasking to sensing, 2 sensing to
  // downlink, 4 downlink to delivery. Adjacent bits join, so 3 spans 0.75 day, or 18 h. With 5 the
  // middle leg is missing and only the first one counts.
  struct Row {
    long flags;
    double from, to;
    bool some;
  } rows[] = {
      {7, 45999.5, 46000.5, true}, {3, 45999.5, 46000.25, true}, {1, 45999.5, s, true},        {5, 45999.5, s, true},
      {6, s, 46000.5, true},       {2, s, 46000.25, true},       {4, 46000.25, 46000.5, true}, {0, 0, 0, false},
  };
  for (const Row& row : rows) {
    f.in.latencyFlags = row.flags;
    auto v = VisitValue(f.places, f.in, sun, 0, f.visit);
    ASSERT_EQ(v.has_value(), row.some) << row.flags;
    if (v) {
      EXPECT_DOUBLE_EQ(*v, (row.to - row.from) * 24.0) << row.flags;
    }
  }
  // Downlink never before sensing; a missing result gives no value.
  f.in.pieces[0].downlinkTime = 45999.9;
  // The downlink now precedes the sensing time, and the latency is held at zero instead of turning
  // negative.
  f.in.latencyFlags = 2;
  EXPECT_DOUBLE_EQ(*VisitValue(f.places, f.in, sun, 0, f.visit), 0.0);
  // Zero marks an event time that is not known, so a latency that starts at tasking has no value.
  f.in.pieces[0].taskingTime = 0;
  f.in.latencyFlags = 3;
  EXPECT_FALSE(VisitValue(f.places, f.in, sun, 0, f.visit).has_value());
}

TEST(Passes, CountAndLeastLossFollowTheContactsPassSearch) {
  Ref<Kelmor> k = LoadDefaultScenario();
  Satellite& sat = *k->satellites->Find(L"Aster-1");
  KindInput in;
  in.type = 3;
  in.start = k->clock->start;
  in.end = k->clock->start + 1.0;
  in.satellites = {PassSourceOf(sat)};
  in.satellites[0].linkFrequencyGHz = 8.2;
  const Grid grid{GeoBox{-80, 80, -180, 180}, 36, 16};
  const SweepPlaces places(grid, kSurfaceWgs84);
  const PlaceSamples counts = SampleKind(places, in, {}, 4);
  in.type = 23;
  const PlaceSamples losses = SampleKind(places, in, {}, 4);
  Ref<Orbit> orbit(sat.CurrentOrbit());
  // Positions come in the Earth-fixed frame, the same one the station lives in, and the path is
  // looked up afresh for each time.
  EcefStateAt state = [&](AutomationDate t) { return orbit->PathAt(t).StateEcefIfCovered(t); };
  int compared = 0;
  for (std::size_t cell = 0; cell < grid.Size(); cell += 5) {
    const Geodetic place{grid.Latitude(static_cast<int>(cell / grid.columns)),
                         grid.Longitude(static_cast<int>(cell % grid.columns)), 0.0};
    const StationFrame station = MakeStationFrame(place);
    // Passes whose closest approach lies well inside the span, and those near its ends.
    double least = 1e300;
    int inside = 0, nearEnds = 0;
    for (const Pass& p : FindPasses(state, station, ContactThresholds{}, in.start, in.end)) {
      double best = 1e300, when = p.aos;
      // Walks the pass in steps of one second and keeps the smallest range with its time,
      // independently of how the kind finds it.
      for (double t = p.aos; t <= p.los; t += 1.0 / 86400) {
        const double d = LookAngleFromStation(station, state(t)->positionM).rangeM;
        if (d < best) best = d, when = t;
      }
      // A closest approach within 60 s of either end of the span may be counted or not, so it only
      // widens the accepted range: 3 inside and 1 near an end allow 3 or 4.
      if (when < in.start + 60.0 / 86400 || when > in.end - 60.0 / 86400) {
        ++nearEnds;
        continue;
      }
      ++inside;
      least = std::min(least, best);
    }
    // The values of a cell lie from first[cell] up to first[cell + 1]. A count is expected for
    // each sampled cell, even where it is zero.
    ASSERT_EQ(counts.first[cell + 1] - counts.first[cell], 1u);
    const double count = counts.values[counts.first[cell]];
    EXPECT_GE(count, inside) << cell;
    EXPECT_LE(count, inside + nearEnds) << cell;
    // A pass near an end could be the closest of all, which would make the least loss ambiguous,
    // so such cells are left out.
    if (nearEnds == 0 && inside > 0) {
      ASSERT_EQ(losses.first[cell + 1] - losses.first[cell], 1u);
      EXPECT_NEAR(losses.values[losses.first[cell]] / FreeSpaceLossDb(least, 8.2), 1.0, kClosedFormRelative) << cell;
      ++compared;
    }
  }
  EXPECT_GT(compared, 10);
}

TEST(Kinds, RevisitGapsWithTheWrapAndTheCloudStandIn) {
  LatencyFixture f;
  // The same step again half a day later: two visits.
  SweepPiece later = f.in.pieces[0];
  // Only the footprint times move, so the second visit comes exactly 12 h after the first over the
  // same place.
  for (auto& fp : later.footprints) fp.time += 0.5;
  f.in.pieces.push_back(later);
  f.in.type = 6;
  // The span is one day long and holds both visits. The wrap joins the last visit to the first one
  // a day later, which here is again 12 h.
  f.in.start = 45999.75;
  f.in.end = 46000.75;
  const double first = f.visit.time, second = f.visit.time + 0.5;
  // The cloud correction divides the gap by the chance of a clear sky at the visit that closes it;
  // a probability of 0.4 would turn 12 h into 20 h.
  struct Row {
    const char* name;
    bool cyclical;
    long cloudMode;
    std::vector<double> hours;
  } rows[] = {
      {"gaps only", false, 2, {12.0}},
      {"with the wrap", true, 2, {12.0, (first + 1.0 - second) * 24}},
      {"cloud corrected", false, 0, {12.0 / (1 - CloudProbability(0.0, second, false))}},
  };
  for (const Row& row : rows) {
    f.in.cyclical = row.cyclical;
    f.in.cloudMode = row.cloudMode;
    const PlaceSamples s = SampleKind(f.places, f.in, {}, 1);
    ASSERT_EQ(s.values.size(), row.hours.size()) << row.name;
    for (std::size_t i = 0; i < row.hours.size(); ++i) EXPECT_NEAR(s.values[i], row.hours[i], 1e-6) << row.name;
  }
  // One visit and no wrap: no gap, no value.
  f.in.pieces.pop_back();
  f.in.cyclical = false;
  // A cell without samples reduces to NaN, not to zero, which would read as a gap of no length.
  EXPECT_TRUE(std::isnan(ReduceKind(SampleKind(f.places, f.in, {}, 1), kStatisticAverage, 0.5, 1)[0]));
}

TEST(Kinds, CloudStandInStaysInItsRangeAndFollowsTheSeasons) {
  // Steps through a whole year from day 45292, from pole to pole, over land and sea.
  for (double lat = -90; lat <= 90; lat += 2.5)
    for (double t = 45292; t < 45292 + 366; t += 15)
      for (bool land : {false, true}) {
        const double p = CloudProbability(lat, t, land);
        EXPECT_GE(p, 0.05);
        EXPECT_LE(p, 0.95);
      }
  // The tropical band follows the Sun: cloudier at 8 N in July than in January.
  EXPECT_GT(CloudProbability(8, 45292 + 196, false), CloudProbability(8, 45292 + 15, false));
  EXPECT_LT(CloudProbability(24, 45292, true), CloudProbability(24, 45292, false));
}

// The comparisons are exact, so each cell's samples must come out in the same order and with the
// same rounding for 1 and 8 threads.
TEST(Kinds, SamplesDoNotDependOnTheThreadCount) {
  NadirSwath s;
  KindInput in;
  in.pieces = s.Pieces();
  in.pieces[0].sensorKind = 0;
  in.pieces[0].alongResolution = 2;
  in.pieces[0].acrossResolution = 2;
  in.start = s.swath->start;
  in.end = s.swath->end;
  const SweepPlaces places(Grid{GeoBox{-90, 90, -180, 180}, 240, 120}, kSurfaceWgs84);
  for (long type : {0L, 6L, 8L, 12L, 14L, 18L, 20L, 22L}) {
    in.type = type;
    const PlaceSamples one = SampleKind(places, in, {}, 1), all = SampleKind(places, in, {}, 8);
    // Guards against two empty results, which would compare equal and prove nothing.
    EXPECT_GT(one.values.size(), 100u) << type;
    EXPECT_EQ(one.first, all.first) << type;
    EXPECT_EQ(one.values, all.values) << type;
    const auto a = ReduceKind(one, kStatisticPercentile, 0.9, 1), b = ReduceKind(all, kStatisticPercentile, 0.9, 8);
    ASSERT_EQ(a.size(), b.size());
    // NaN never equals itself, so cells without a value need their own clause.
    for (std::size_t i = 0; i < a.size(); ++i)
      ASSERT_TRUE(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))) << type << " cell " << i;
  }
}

}  // namespace
}  // namespace model
