// The element, nodal-period, eclipse and solar-panel charts against independent references: the
// tests' own integration of the model's force model (the zonal field J2-J6, fourth-order
// Runge-Kutta at 1 s from the orbit's state at its epoch), the shadow cone behind the Earth and
// the almanac's low-precision Sun, none of them the model's code. A 700 km sun-synchronous orbit
// of design 0 (no fold), a nadir-pointing satellite with a zenith-facing panel and a
// sun-tracking one on the same orbit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "OrbitChartHost.h"
#include "controls/ChartControlOrbitEclipse.h"
#include "controls/ChartControlOrbitElements.h"
#include "controls/ChartControlSolarPanel.h"
#include "halvex/Units.h"
#include "tests/model/physics/EarthSunReference.h"
#include "tests/model/physics/J2Reference.h"

using namespace orbittest;
using model::Vec3;

namespace {

// The panel of both satellites.
constexpr double kPanelAreaM2 = 2.0, kPanelEfficiency = 0.3;
// At a distance of 1 au; the tests scale it by the inverse square of the Sun's actual distance.
constexpr double kSolarConstantWPerM2 = 1360.8;
constexpr double kAuM = 149597870700.0;

// Both satellites fly the same orbit, so one integrated trajectory serves both. The span starts
// two hours after the epoch, which leaves more than one revolution of reference states before the
// first sample. The panel values must match kPanelAreaM2 and kPanelEfficiency.
const char* kReferenceScenario = R"({
  "timeSpan": { "start": "2024-06-21T02:00:00Z", "end": "2024-06-22T02:00:00Z" },
  "satellites": [
    { "name": "Sso", "attitude": { "name": "Nadir", "law": "nadir" },
      "solarPanels": [ { "name": "Zenith", "areaM2": 2.0, "efficiency": 0.3, "normalBody": [0, 0, -1] } ],
      "orbits": [ { "name": "SSO700", "epoch": "2024-06-21T00:00:00Z", "revolutionAtEpoch": 1,
          "elements": { "heightKm": 700, "eccentricity": 0.001, "inclinationDeg": 98.19,
                        "raanDeg": 67.5, "argPerigeeDeg": 90, "meanAnomalyDeg": 0 } } ] },
    { "name": "Tracker", "attitude": { "name": "Sun", "law": "sunTracking" },
      "solarPanels": [ { "name": "Wing", "areaM2": 2.0, "efficiency": 0.3, "normalBody": [0, 0, -1] } ],
      "orbits": [ { "name": "SSO700", "epoch": "2024-06-21T00:00:00Z", "revolutionAtEpoch": 1,
          "elements": { "heightKm": 700, "eccentricity": 0.001, "inclinationDeg": 98.19,
                        "raanDeg": 67.5, "argPerigeeDeg": 90, "meanAnomalyDeg": 0 } } ] }
  ]
})";

// Light at the satellite by the two shadow cones of the Sun's disc behind the Earth (stretched to
// the equatorial sphere as the model's ellipsoid is): 1 full sunlight, 0.5 penumbra, 0 umbra.
double ReferenceLight(Vec3 satellite, Vec3 sun) {
  if (reference::InUmbraCone(satellite, sun)) return 0.0;
  // Stretching z turns the flattened Earth into a sphere of the equatorial radius. The Sun is
  // stretched alike, because a straight ray stays straight only if both of its ends are mapped the
  // same way.
  const double stretch = model::kEarthEquatorialRadiusM / model::kEarthPolarRadiusM;
  satellite.z *= stretch;
  sun.z *= stretch;
  const double re = model::kEarthEquatorialRadiusM, d = model::Norm(sun);
  // Unit vector from the Sun through the Earth's centre, pointing down the shadow.
  const Vec3 axis = (-1.0 / d) * sun;
  // The penumbra cone opens from its apex on the Sun's side of the Earth.
  const double halfAngle = std::asin((model::kSunRadiusM + re) / d);
  const double apex = re / std::sin(halfAngle);
  const double behind = model::Dot(satellite, axis);
  // On the Sun's side of the Earth's centre there is no shadow, and the cone test below would be
  // wrong there.
  if (behind <= 0.0) return 1.0;
  const double off = model::Norm(satellite - behind * axis);
  // The cone's radius grows with the distance from its apex: at the Earth's centre it is about re,
  // and it widens slowly behind it.
  return off < (apex + behind) * std::tan(halfAngle) ? 0.5 : 1.0;
}

// The osculating elements of a state written out (mu of the model's force model): a (m), e,
// i and RAAN (deg).
struct Elements {
  double a, e, iDeg, raanDeg;
};
// Derives the elements from position and velocity alone: a from the energy, e as the length of the
// eccentricity vector, the plane from the angular momentum h.
Elements ToElements(const reference::State& s) {
  const double mu = model::kEarthMuM3PerS2;
  const double r = model::Norm(s.r), v2 = model::Dot(s.v, s.v);
  const Vec3 h = model::Cross(s.r, s.v);
  const Vec3 ev = (1.0 / mu) * ((v2 - mu / r) * s.r - model::Dot(s.r, s.v) * s.v);
  // The ascending node points along (-h.y, h.x), so its longitude is atan2(h.x, -h.y), in the
  // range -180 to 180 deg. The node is undefined for an orbit in the equator, which the test orbit
  // at 98.19 deg is far from.
  return {1.0 / (2.0 / r - v2 / mu), model::Norm(ev), ToDegrees(std::acos(h.z / model::Norm(h))),
          ToDegrees(std::atan2(h.x, -h.y))};
}

// The reference trajectory at every second from the orbit's epoch.
struct Reference {
  // states[k] is the state k seconds after this instant; the lookups below all rest on that.
  DATE epoch;
  std::vector<reference::State> states;

  Reference(const Vormek::CXOrbit& orbit, double days) : epoch(orbit.Epoch()) {
    reference::State s;
    // Set 0 delivers position and velocity. The reference takes this one state from the model and
    // integrates everything after it independently.
    orbit.GetElements(0L, epoch, s.r.x, s.r.y, s.r.z, s.v.x, s.v.y, s.v.z);
    states.push_back(s);
    // The start state is already stored, and each 1 s step appends one more: 4.2 days give 362880
    // steps.
    reference::Integrate(s, Seconds(days), 1.0, [&](double, const reference::State& x) { states.push_back(x); });
  }
  double SecondsOf(DATE t) const { return Seconds(t - epoch); }
  DATE DateOf(double seconds) const { return epoch + Days(seconds); }
  // The state at a sample instant, which lies on a whole second of the integration.
  const reference::State& At(DATE t) const {
    const double s = SecondsOf(t);
    const long k = std::lround(s);
    // Rounds to the nearest second and reports a sample that is not on one, since a satellite
    // moving at about 7.5 km/s would be compared with the wrong place. An instant outside the
    // trajectory makes at() throw.
    EXPECT_NEAR(s, static_cast<double>(k), 1e-3);
    return states.at(static_cast<size_t>(k));
  }
  // Ascending node crossings (z from negative to non-negative), interpolated within the second,
  // as instants with the state there.
  std::vector<std::pair<DATE, reference::State>> Nodes(DATE from, DATE to) const {
    std::vector<std::pair<DATE, reference::State>> out;
    // A start before the epoch is moved to the first state, and the end is limited to the last
    // index so that k + 1 exists.
    const size_t k0 = static_cast<size_t>(std::max(0.0, std::floor(SecondsOf(from))));
    const size_t k1 = std::min(states.size() - 1, static_cast<size_t>(std::ceil(SecondsOf(to))));
    for (size_t k = k0; k < k1; ++k) {
      const reference::State &a = states[k], &b = states[k + 1];
      // Counting zero on the upper side alone means that a state lying exactly on the equator
      // yields one crossing, not two.
      if (!(a.r.z < 0.0 && b.r.z >= 0.0)) continue;
      // Share of the second before z reaches zero: from -3000 m to 4500 m it is 3000 / 7500 = 0.4.
      // Position and velocity are interpolated with the same share.
      const double f = -a.r.z / (b.r.z - a.r.z);
      out.push_back({DateOf(k + f), {a.r + f * (b.r - a.r), a.v + f * (b.v - a.v)}});
    }
    return out;
  }
  // Takes an index and not an instant, and does not check it; callers keep k within the
  // trajectory.
  double Light(size_t k) const { return ReferenceLight(states[k].r, reference::LowPrecisionSunM(DateOf(k))); }
};

std::vector<std::pair<double, double>> Points(CChartControl& chart) {
  std::vector<std::pair<double, double>> out;
  for (CXTPChartSeries* s : DataSeries(chart))
    for (int i = 0; i < s->GetPoints()->GetCount(); ++i)
      out.push_back({s->GetPoints()->GetAt(i)->GetArgumentValue(), s->GetPoints()->GetAt(i)->GetValue(0)});
  return out;
}

// Slope of the least-squares line. It needs at least two different x values, or the denominator is
// zero.
double SlopePerDay(const std::vector<std::pair<double, double>>& xy) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  const double n = static_cast<double>(xy.size()), x0 = xy.front().first;
  for (auto [x, y] : xy) {
    // Measures from the first x, as squares of DATEs near 45000 would swamp the few days'
    // difference that the slope depends on. x is a copy, so the series is unchanged.
    x -= x0;
    sx += x, sy += y, sxx += x * x, sxy += x * y;
  }
  return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// Angles unwrapped along the series.
std::vector<std::pair<double, double>> Unwrapped(std::vector<std::pair<double, double>> xy) {
  // Adds whole turns until a value is within half a turn of its already unwrapped predecessor:
  // after 359.5, a 0.4 becomes 360.4. Steps must stay below 180 deg.
  for (size_t i = 1; i < xy.size(); ++i) xy[i].second += 360.0 * std::round((xy[i - 1].second - xy[i].second) / 360.0);
  return xy;
}

// Scenario and trajectory are made once for the whole suite, because the integration takes
// hundreds of thousands of steps. The tests read them and do not change them.
struct ReferenceCharts : testing::Test {
  static void SetUpTestSuite() {
    host = new OrbitChartHost(model::LoadScenarioText(kReferenceScenario, "reference.json"));
    host->ShowAverage(false);
    // Comes after the host, whose orbit supplies the start state. The longest test ends 3 days and
    // 2 hours after the epoch, inside the 4.2 days.
    ref = new Reference(host->Satellite(L"Sso").Orbit(), 4.2);
  }
  static void TearDownTestSuite() {
    delete ref;
    delete host;
  }
  template <class Chart>
  static std::unique_ptr<Chart> Build(std::unique_ptr<Chart> chart, int x, int samples,
                                      const wchar_t* satellite = L"Sso") {
    // The caller hands over a finished chart object, so it can set ElementSet first; the
    // parameters then go in before the satellite is added.
    ChartParams p;
    p.XAxisType = x;
    p.Samples = samples;
    chart->SetParams(p);
    CSatSensorMode s = host->Selection(satellite);
    chart->AddSatellite(s);
    return chart;
  }
  static OrbitChartHost* host;
  static Reference* ref;
};
OrbitChartHost* ReferenceCharts::host = nullptr;
Reference* ReferenceCharts::ref = nullptr;

}  // namespace

// Compares each plotted sample with the elements of the integrated state at the same second and
// judges the worst difference.
TEST_F(ReferenceCharts, OsculatingElementsOverADay) {
  const DATE t0 = host->Start(), t1 = t0 + 1;
  struct Row {
    const char* what;
    std::unique_ptr<CChartControlOrbitElements> chart;
    int set;
    // Lengths are plotted in kilometres, so 0.05 means 50 m.
    double tolerance;  // in the chart's unit
    bool angle;        // compared modulo 360 deg
    std::function<double(const reference::State&)> expected;
  };
  Row rows[] = {
      {"semi-major axis, 50 m", std::make_unique<CChartControlOrbitSemiMajorAxis>(t0, t1), 2, 0.05, false,
       [](const reference::State& s) { return Kilometres(ToElements(s).a); }},
      {"eccentricity, 1e-5", std::make_unique<CChartControlOrbitEccentricity>(t0, t1), 2, 1e-5, false,
       [](const reference::State& s) { return ToElements(s).e; }},
      {"inclination, 0.005 deg", std::make_unique<CChartControlOrbitInclination>(t0, t1), 2, 0.005, false,
       [](const reference::State& s) { return ToElements(s).iDeg; }},
      {"RAAN, 0.005 deg", std::make_unique<CChartControlOrbitRAAN>(t0, t1), 2, 0.005, true,
       [](const reference::State& s) { return ToElements(s).raanDeg; }},
      {"radius vector, 50 m", std::make_unique<CChartControlOrbitRadiusVector>(t0, t1), 0, 0.05, false,
       [](const reference::State& s) { return Kilometres(model::Norm(s.r)); }},
  };
  for (Row& r : rows) {
    SCOPED_TRACE(r.what);
    r.chart->ElementSet = r.set;
    // 288 samples a day are 300 s apart, so each falls on a whole second as Reference::At
    // requires.
    auto chart = Build(std::move(r.chart), 0, 288);
    auto points = Points(*chart);
    ASSERT_EQ(points.size(), 288u);
    double worst = 0;
    for (auto [t, v] : points) {
      double d = v - r.expected(ref->At(t));
      // The reference RAAN runs from -180 to 180 deg. A chart value of 181 against -179 differs by
      // 360, which the remainder turns into 0.
      if (r.angle) d = std::remainder(d, 360.0);
      worst = std::max(worst, std::fabs(d));
    }
    EXPECT_LT(worst, r.tolerance);
  }
}

// Compares drift rates, not values: the chart's fitted slope over three days against that of the
// integration's nodes.
TEST_F(ReferenceCharts, MeanRaanDriftsAsTheIntegrationsNodeDoes) {
  const DATE t0 = host->Start(), t1 = t0 + 3;
  auto chart = std::make_unique<CChartControlOrbitRAAN>(t0, t1);
  // Set 3 holds the mean elements, where the test above reads the osculating ones from set 2.
  chart->ElementSet = 3;
  chart = Build(std::move(chart), 0, 432);
  const double chartSlope = SlopePerDay(Unwrapped(Points(*chart)));
  std::vector<std::pair<double, double>> atNodes;
  // Sampling the osculating RAAN at each crossing catches the satellite at the same point of its
  // orbit, so the variation within a revolution drops out and the drift remains.
  for (const auto& [t, s] : ref->Nodes(t0, t1)) atNodes.push_back({t, ToElements(s).raanDeg});
  // Three days hold about 43 revolutions of this orbit.
  ASSERT_GE(atNodes.size(), 40u);
  const double referenceSlope = SlopePerDay(Unwrapped(atNodes));
  // Sun-synchronous: about 0.9856 deg/day.
  EXPECT_NEAR(referenceSlope, 0.9856, 0.02);
  // One percent of the reference rate, about 0.01 deg a day.
  EXPECT_NEAR(chartSlope, referenceSlope, 0.01 * std::fabs(referenceSlope));
}

// The chart must show, for each sample, the time between the two ascending nodes around it,
// whether the samples are nodes themselves or lie anywhere between.
TEST_F(ReferenceCharts, NodalPeriodsAreTheIntervalsBetweenTheIntegrationsCrossings) {
  const DATE t0 = host->Start(), t1 = t0 + 1;
  // The margin is longer than one revolution, so the first and last samples have a crossing on
  // either side. Before the start it is cut at the epoch, two hours earlier, which is still
  // enough.
  const auto nodes = ref->Nodes(t0 - 0.1, t1 + 0.1);
  struct Row {
    const char* what;
    int x, samples;
  } rows[] = {{"sampled at the ascending nodes", 4, 100}, {"sampled in time", 0, 97}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto chart = Build(std::make_unique<CChartControlOrbitNodalPeriod>(t0, t1), r.x, r.samples);
    auto points = Points(*chart);
    ASSERT_GE(points.size(), 14u);
    // The search allows one second, so that a sample placed at a node just before the reference's
    // own crossing is matched with the period that begins there.
    for (auto [t, seconds] : points) {
      // The crossing at or before the sample and the one after it.
      size_t j = 0;
      while (j + 1 < nodes.size() && nodes[j + 1].first <= t + Days(1.0)) ++j;
      ASSERT_LT(j + 1, nodes.size());
      EXPECT_NEAR(seconds, Seconds(nodes[j + 1].first - nodes[j].first), 2.0) << t;
    }
  }
}

TEST_F(ReferenceCharts, EclipseSecondsPerOrbitAndPerDayAgainstA1sShadowConeScan) {
  Vormek::CXOrbit orbit = host->Satellite(L"Sso").Orbit();
  // Per orbit over a day: each umbra interval of the scan goes to the orbit it starts in, split
  // at the ascending node before its start plus whole nominal periods, as the chart does.
  {
    SCOPED_TRACE("per orbit");
    const DATE t0 = host->Start(), t1 = t0 + 1;
    auto chart = Build(std::make_unique<CChartControlOrbitEclipseTime>(t0, t1), 8, 0);
    // An umbra may start in the orbit already under way at t0, so the node before t0 is needed
    // too.
    const auto nodes = ref->Nodes(t0 - 0.2, t1 + 0.2);
    const double period = orbit.NominalPeriod();
    // Counts the nodes after t0 up to t, so 0 is the orbit under way at the start and the result
    // matches the chart's bins.
    auto orbitIndex = [&](DATE t) {
      int k = 0;
      for (const auto& n : nodes) k += n.first > t0 && n.first <= t;
      return k;
    };
    auto nodeBefore = [&](DATE t) {
      DATE a = 0;
      for (const auto& n : nodes)
        if (n.first <= t) a = n.first;
      return a;
    };
    std::map<int, double> bins;
    // Seconds since the epoch, so the scan begins at 7200. The loop has no step of its own; both
    // paths move k on.
    const long k0 = std::lround(ref->SecondsOf(t0)), k1 = std::lround(ref->SecondsOf(t1));
    for (long k = k0; k < k1;) {
      if (ref->Light(k) != 0.0) {
        ++k;
        continue;
      }
      // e ends one past the last umbra second and stops at k1, which clips an eclipse still open
      // at the end of the span.
      long e = k;
      while (e < k1 && ref->Light(e) == 0.0) ++e;
      const DATE s = ref->DateOf(k), end = ref->DateOf(e);
      const int r1 = orbitIndex(s), r2 = orbitIndex(end);
      const DATE a = nodeBefore(s);
      for (long q = k; q < e; ++q) {
        // An umbra within one orbit goes there whole. Otherwise each second is placed by nominal
        // periods since node a: with a period of 5900 s, second 5899 stays in r1 and second 5900
        // goes to r1 + 1.
        const int bin = r1 == r2 ? r1 : r1 + static_cast<int>(std::floor(Seconds(ref->DateOf(q) - a) / period));
        bins[bin] += 1.0;
      }
      k = e;
    }
    auto points = Points(*chart);
    ASSERT_EQ(points.size(), static_cast<size_t>(chart->LastOrbit - chart->FirstOrbit + 1));
    ASSERT_GE(points.size(), 14u);
    for (auto [x, seconds] : points) {
      // The chart plots revolution numbers; taking off FirstOrbit gives the scan's index.
      const int bin = static_cast<int>(x) - chart->FirstOrbit;
      // The scan counts whole seconds, so each end of an umbra may be up to a second off.
      EXPECT_NEAR(seconds, bins[bin], 4.0) << "orbit " << x;
    }
  }
  {
    SCOPED_TRACE("per day");
    // Two days from 02:00 touch three dates, hence three points.
    const DATE t0 = host->Start(), t1 = t0 + 2;
    auto chart = Build(std::make_unique<CChartControlOrbitEclipseTime>(t0, t1), 9, 0);
    std::map<int, double> days;
    // Adds each umbra second to the day it falls on, keyed by the DATE's whole part like the
    // chart's x. The half second keeps an instant meant as midnight from being cut to the day
    // before through rounding.
    for (long k = std::lround(ref->SecondsOf(t0)); k < std::lround(ref->SecondsOf(t1)); ++k)
      if (ref->Light(k) == 0.0) days[static_cast<int>(std::trunc(ref->DateOf(k) + Days(0.5)))] += 1.0;
    auto points = Points(*chart);
    ASSERT_EQ(points.size(), 3u);
    for (auto [x, seconds] : points) EXPECT_NEAR(seconds, days[static_cast<int>(x)], 60.0) << "day " << x;
  }
}

TEST_F(ReferenceCharts, SolarPanelPowerAndEnergy) {
  const DATE t0 = host->Start(), t1 = t0 + 1;
  const int samples = 8640;  // 10 s
  // Power of a panel square to the Sun: 1360.8 * 2.0 * 0.3 is about 816 W at 1 au and about 791 W
  // at 1.016 au.
  auto fullSun = [](DATE t) {
    const double au = model::Norm(reference::LowPrecisionSunM(t)) / kAuM;
    return kSolarConstantWPerM2 / (au * au) * kPanelAreaM2 * kPanelEfficiency;
  };
  // Fully sunlit at the sample and 20 s either side: clear of where the two shadow models part.
  auto clearSun = [&](DATE t) {
    const long k = std::lround(ref->SecondsOf(t));
    return ref->Light(k - 20) == 1.0 && ref->Light(k) == 1.0 && ref->Light(k + 20) == 1.0;
  };
  {
    SCOPED_TRACE("sun-tracking panel in full sunlight, 0.1 %");
    // The tracking panel faces the Sun, so full power is expected without a cosine. The light
    // still comes from the Sso trajectory, which is the same orbit.
    auto chart = Build(std::make_unique<CChartControlSolarPanelPower>(t0, t1), 0, samples, L"Tracker");
    auto points = Points(*chart);
    ASSERT_EQ(points.size(), static_cast<size_t>(samples));
    int checked = 0;
    for (auto [t, watts] : points) {
      if (!clearSun(t)) continue;
      ++checked;
      EXPECT_NEAR(watts, fullSun(t), 1e-3 * fullSun(t)) << t;
    }
    // Skipped samples check nothing, so this makes sure that enough of them were really compared.
    EXPECT_GT(checked, samples / 2);
  }
  {
    SCOPED_TRACE("its energy over the day, 0.5 %");
    auto chart = Build(std::make_unique<CChartControlSolarPanelEnergy>(t0, t1), 0, samples, L"Tracker");
    auto points = Points(*chart);
    ASSERT_EQ(points.size(), static_cast<size_t>(samples));
    // The chart's energy accumulates, so its last point is the day's total. The sum runs up to
    // that point's instant and not to t1, which lies one sample later. One second of power divided
    // by 3600 gives watt-hours, and penumbra counts half.
    double wattHours = 0;
    for (long k = std::lround(ref->SecondsOf(t0)); k < std::lround(ref->SecondsOf(points.back().first)); ++k)
      wattHours += fullSun(ref->DateOf(k)) * ref->Light(k) / 3600.0;
    EXPECT_NEAR(points.back().second, wattHours, 5e-3 * wattHours);
  }
  {
    SCOPED_TRACE("zenith-facing panel of a nadir-pointing satellite, 0.5 %");
    auto chart = Build(std::make_unique<CChartControlSolarPanelPower>(t0, t1), 0, samples, L"Sso");
    auto points = Points(*chart);
    ASSERT_EQ(points.size(), static_cast<size_t>(samples));
    int checked = 0;
    for (auto [t, watts] : points) {
      const reference::State& s = ref->At(t);
      const Vec3 toSun = reference::LowPrecisionSunM(t) - s.r;
      // The panel looks to the zenith, along the satellite's position vector, so its power falls
      // with the cosine between that and the direction to the Sun.
      const double cosine = model::Dot(s.r, toSun) / (model::Norm(s.r) * model::Norm(toSun));
      // At a cosine of 0.1 the Sun stands about 84 deg from the zenith. Beyond that a tiny angle
      // error is large relative to the small expected power, and below zero the panel faces away.
      if (cosine <= 0.1 || !clearSun(t)) continue;
      ++checked;
      EXPECT_NEAR(watts, fullSun(t) * cosine, 5e-3 * fullSun(t) * cosine) << t;
    }
    EXPECT_GT(checked, samples / 10);
  }
}
