// Orbit members on state-vector histories, through the wrappers, against the predicted orbit the
// states were sampled from (an independent reference for the interpolation); and the awkward
// orbits and instants: equatorial, polar, e = 0.7, a start inside an eclipse, instants before
// 1899-12-30, lists and histories outside their span.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "celdralib/automation/OrbitServices.h"
#include "celdralib/automation/Vormek.h"
#include "halvex/Units.h"
#include "model/bodies/Constants.h"
#include "model/events/Events.h"
#include "model/frames/Frames.h"
#include "model/orbits/OrbitQuantities.h"
#include "model/scenario/Date.h"
#include "model/scenario/ScenarioFile.h"
#include "model/dispatch/FailureCode.h"

using namespace model;

namespace {

constexpr double kDeg = ToRadians(1.0);

using model::failures::CodeOf;
using model::failures::kInvalid;

// The reference: a near-circular sun-synchronous-like orbit.
J2Orbit Reference() {
  KeplerElements k;
  k.semiMajorAxisM = kEarthEquatorialRadiusM + 700e3;
  k.eccentricity = 0.001;
  k.inclinationRad = 98.2 * kDeg;
  k.raanRad = 40 * kDeg;
  k.argPerigeeRad = 30 * kDeg;
  k.meanAnomalyRad = 10 * kDeg;
  return J2Orbit(*IsoToDate("2024-06-01T00:00:00Z"), k);
}

// n states of the reference every stepS from start, in the TOD or the Earth-fixed frame.
std::string States(const J2Orbit& ref, DATE start, double stepS, int n, bool ecef) {
  std::string out;
  char line[400];
  for (int i = 0; i < n; ++i) {
    DATE t = AddSeconds(start, i * stepS);
    StateVector s = ecef ? ref.StateEcefAt(t) : ref.StateTodAt(t);
    std::snprintf(line, sizeof line,
                  "%s{\"epoch\": \"%s\", \"frame\": \"%s\", \"positionKm\": [%.6f, %.6f, %.6f], "
                  "\"velocityKmPerS\": [%.9f, %.9f, %.9f]}\n",
                  i ? "," : "", DateToIso(t).c_str(), ecef ? "ECEF" : "TOD", s.positionM.x / 1e3, s.positionM.y / 1e3,
                  s.positionM.z / 1e3, s.velocityMPerS.x / 1e3, s.velocityMPerS.y / 1e3, s.velocityMPerS.z / 1e3);
    out += line;
  }
  return out;
}

// Four hours of states every 60 s (about 2.4 revolutions), once in TOD and once Earth-fixed, and
// a satellite without any history.
struct StateHistories : testing::Test {
  J2Orbit ref = Reference();
  DATE first = ref.Epoch();
  DATE last = AddSeconds(first, 240 * 60.0);
  Ref<Kelmor> k = LoadScenarioText(
      "{ \"timeSpan\": { \"start\": \"2024-06-01T00:00:00Z\", \"end\": \"2024-06-01T04:00:00Z\" },\n"
      "  \"satellites\": [\n"
      "  { \"name\": \"Tracked\", \"stateHistory\": [\n" +
          States(ref, first, 60.0, 241, false) +
          "] },\n"
          "  { \"name\": \"Fixed\", \"stateHistory\": [\n" +
          States(ref, first, 60.0, 241, true) +
          "] },\n"
          "  { \"name\": \"Bare\", \"orbits\": [ { \"name\": \"O\", \"epoch\": \"2024-06-01T00:00:00Z\",\n"
          "      \"elements\": { \"heightKm\": 700, \"eccentricity\": 0.001, \"inclinationDeg\": 98.2,\n"
          "                    \"raanDeg\": 40, \"argPerigeeDeg\": 30, \"meanAnomalyDeg\": 10 } } ] } ] }",
      "histories.json");
  Vormek::CXSatellite tracked{Ref<Satellite>(k->satellites->At(1)).AddRefed()};
  Vormek::CXSatellite fixed{Ref<Satellite>(k->satellites->At(2)).AddRefed()};
  Vormek::CXSatellite bare{Ref<Satellite>(k->satellites->At(3)).AddRefed()};
  Vormek::CXOrbit h = Vormek::HistoricalOrbit()(tracked, first, last);
  const SunEphemeris& sun = k->Context()->Sun();
};

TEST_F(StateHistories, TheHistoricalOrbitIsTheStateHistory) {
  ASSERT_TRUE(h.m_lpDispatch);
  EXPECT_EQ(h.Kind(), kOrbitKindStates);
  EXPECT_EQ(h.Name(), CString(L"Historical"));
  EXPECT_EQ(h.Epoch(), first);
  EXPECT_FALSE(h.Orbits().m_lpDispatch);  // no element sets: no epoch lines
  // A span that only touches the states still has it; one that misses them has none, as has a
  // satellite without history; none of it throws.
  EXPECT_TRUE(Vormek::HistoricalOrbit()(tracked, last, last + 1).m_lpDispatch);
  EXPECT_TRUE(Vormek::HistoricalOrbit()(tracked, first + 1, first - 1).m_lpDispatch);  // reversed span
  EXPECT_FALSE(Vormek::HistoricalOrbit()(tracked, last + 0.001, last + 1).m_lpDispatch);
  EXPECT_FALSE(Vormek::HistoricalOrbit()(tracked, first - 1, first - 0.001).m_lpDispatch);
  EXPECT_EQ(CodeOf([&] { EXPECT_FALSE(Vormek::HistoricalOrbit()(bare, first, last).m_lpDispatch); }), 0);
}

// Between states the interpolation follows the reference to well under a metre (60 s steps).
TEST_F(StateHistories, ValuesFollowTheSampledOrbit) {
  ASSERT_TRUE(h.m_lpDispatch);
  Vormek::CXOrbit hf = Vormek::HistoricalOrbit()(fixed, first, last);
  for (double minutes : {0.0, 0.5, 17.25, 61.7, 150.5, 239.9, 240.0}) {
    SCOPED_TRACE(minutes);
    DATE t = AddSeconds(first, minutes * 60);
    EXPECT_NEAR(h.Height(t), HeightM(ref, t), 0.5);
    EXPECT_NEAR(hf.Height(t), HeightM(ref, t), 0.5);  // given Earth-fixed, the same orbit
    double x, y, z;
    h.EarthFixedPosition(t, x, y, z);
    Vec3 e = ref.StateEcefAt(t).positionM;
    EXPECT_LT(Norm(Vec3{x, y, z} - (1e-3 * e)), 1e-3);  // km
    double lat, lon;
    h.SubSatellitePoint(t, lat, lon);
    Geodetic g = SubSatellitePoint(ref, t);
    EXPECT_NEAR(lat, g.latitudeDeg, 1e-5);
    EXPECT_NEAR(lon, g.longitudeDeg, 1e-5);
    EXPECT_NEAR(h.GroundVelocity(t), GroundVelocityKmPerS(ref, t), 1e-4);
    EXPECT_NEAR(h.ArgumentOfLatitude(t), ArgumentOfLatitudeDeg(ref, t), 1e-4);
    EXPECT_NEAR(h.BetaAngle(t), BetaAngleDeg(ref, sun, t), 1e-4);
    EXPECT_NEAR(h.LocalSolarTime(t), LocalSolarTimeDayFraction(ref, t), 1e-7);
    double e6[6], o6[6];
    h.GetElements(0L, t, e6[0], e6[1], e6[2], e6[3], e6[4], e6[5]);
    StateVector tod = ref.StateTodAt(t);
    EXPECT_NEAR(e6[2], tod.positionM.z, 0.5);       // m
    EXPECT_NEAR(e6[3], tod.velocityMPerS.x, 0.02);  // m/s: the cubic's derivative, O(step^3)
    // A state vector has no mean elements: set 3 is the osculating set 2.
    h.GetElements(2L, t, o6[0], o6[1], o6[2], o6[3], o6[4], o6[5]);
    h.GetElements(3L, t, e6[0], e6[1], e6[2], e6[3], e6[4], e6[5]);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(e6[i], o6[i]);
    EXPECT_NEAR(o6[0], ref.OsculatingAt(t).elements.semiMajorAxisM, 40.0);  // 2 a^2 v dv / mu
  }
  // The states' speed and direction carry over in ECEF (the transport term undone).
  EXPECT_NEAR(hf.GroundVelocity(first + 0.01), GroundVelocityKmPerS(ref, first + 0.01), 1e-4);
}

TEST_F(StateHistories, OutsideTheStatesValuesFailAndSearchesFindNothing) {
  ASSERT_TRUE(h.m_lpDispatch);
  DATE after = last + 1e-3, before = first - 1e-3;
  std::wstring text;
  EXPECT_EQ(CodeOf([&] { h.Height(after); }, &text), kInvalid);
  // The text names the instant and the span the data cover.
  EXPECT_NE(text.find(L"no orbit data at " + Utf8ToWide(DateToIso(after))), std::wstring::npos) << text;
  EXPECT_NE(text.find(Utf8ToWide(DateToIso(first)) + L" to " + Utf8ToWide(DateToIso(last))), std::wstring::npos)
      << text;
  double x, y, z;
  const std::function<void()> values[] = {
      [&] { h.Height(before); },
      [&] { h.ApogeeHeight(after); },
      [&] { h.GroundVelocity(after); },
      [&] { h.LocalSolarTime(after); },
      [&] { h.SunGlint(after, 0.0, 0.0); },
      [&] { h.SunLimbAngle(after); },
      [&] { h.BetaAngle(after); },
      [&] { h.LightState(after); },
      [&] { h.OrbitNumber(after); },
      [&] { h.ArgumentOfLatitude(before); },
      [&] { h.TrueAnomalyAt(after); },
      [&] { h.EarthFixedPosition(after, x, y, z); },
      [&] { h.SubSatellitePoint(after, x, y); },
      [&] { h.GetElements(3L, after, x, y, z, x, y, z); },
      [&] { tracked.SolarPanels().Power(h, tracked.Attitude(), after); },
  };
  for (std::size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(CodeOf(values[i]), kInvalid) << "value member " << i;

  // Searches keep to the states: none beyond them, and from before they begin, the first inside.
  EXPECT_EQ(h.NextAscendingNode(after), 0.0);
  EXPECT_EQ(h.PreviousAscendingNode(before), 0.0);
  EXPECT_EQ(h.NextEclipseEntry(after, after + 1, 0L), 0.0);
  EXPECT_EQ(h.EclipseBoundary(after, after + 1, 1L), 0.0);
  EXPECT_EQ(h.SZACrossing(after, after + 1, 0L, 80.0), 0.0);
  DATE second = 1;
  EXPECT_FALSE(h.FindSecondCrossing(after, after + 1, second));
  EXPECT_EQ(second, 0.0);
  DATE node = h.NextAscendingNode(before);
  EXPECT_NEAR(SecondsBetween(NextAscendingNode(ref, first), node), 0.0, 0.05);
}

TEST_F(StateHistories, EventsAndRevolutionsFromTheStates) {
  ASSERT_TRUE(h.m_lpDispatch);
  // Nodes and eclipses where the reference has them.
  DATE t = first;
  for (int n = 0; n < 2; ++n) {
    DATE node = h.NextAscendingNode(t), expected = NextAscendingNode(ref, t);
    ASSERT_NE(node, 0.0);
    EXPECT_NEAR(SecondsBetween(expected, node), 0.0, 0.05);
    EXPECT_NEAR(SecondsBetween(DescendingNodeAtOrBefore(ref, node), h.DescendingNodeStart(node)), 0.0, 0.05);
    // The revolution is 1 at the first state and steps at each node.
    EXPECT_EQ(h.OrbitNumber(AddSeconds(node, -1)), 1 + n);
    EXPECT_EQ(h.OrbitNumber(AddSeconds(node, 1)), 2 + n);
    t = AddSeconds(node, 1);
  }
  EXPECT_EQ(h.OrbitNumber(first), 1);
  EXPECT_EQ(h.OrbitNumber(last), 3);  // 2.4 revolutions from a first state past its node
  DATE entry = h.NextEclipseEntry(first, last, 0L);
  ASSERT_NE(entry, 0.0);
  EXPECT_NEAR(SecondsBetween(NextEclipseEntry(ref, sun, first, last, ShadowKind::Umbra), entry), 0.0, 0.05);
  EXPECT_NEAR(
      SecondsBetween(EclipseBoundary(ref, sun, first, last, 1, ShadowKind::Umbra), h.EclipseBoundary(first, last, 1L)),
      0.0, 0.05);
}

// Members without an instant: the elements averaged over the first revolution stand for the
// reference's mean elements.
TEST_F(StateHistories, MembersWithoutAnInstantUseTheAveragedElements) {
  ASSERT_TRUE(h.m_lpDispatch);
  EXPECT_NEAR(h.NominalPeriod(), ref.NominalPeriodSeconds(), 0.1);
  EXPECT_NEAR(Vormek::NodalPeriodNominal()(h), ref.NodalPeriodNominalSeconds(), 0.1);
  EXPECT_NEAR(h.Inclination(), 98.2, 0.005);
  Vormek::CXOrbit predicted = bare.Orbit();
  EXPECT_NEAR(h.TestAzimuth(30.0), predicted.TestAzimuth(30.0), 0.01);
  // The osculating period at the first state is off by the short-period terms: the average matters.
  double e[6];
  h.GetElements(2L, first, e[0], e[1], e[2], e[3], e[4], e[5]);
  double osculatingPeriod = kTwoPi * std::sqrt(std::pow(e[0], 3) / kEarthMuM3PerS2);
  EXPECT_GT(std::fabs(osculatingPeriod - ref.NominalPeriodSeconds()), 1.0);
}

// Predicted orbits whose geometry strains the node and height members: the node on an equatorial
// orbit, the polar one, a highly eccentric one.
TEST(AwkwardOrbits, NodesHeightsAndRevolutions) {
  struct Row {
    const char* what;
    double aKm, e, iDeg;
  };
  const Row rows[] = {
      {"equatorial", 7000, 0.001, 0.0},
      {"polar", 7000, 0.001, 90.0},
      {"e = 0.7", 26600, 0.7, 63.4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    char text[800];
    std::snprintf(
        text, sizeof text,
        "{ \"timeSpan\": { \"start\": \"2024-06-01T00:00:00Z\", \"end\": \"2024-06-02T00:00:00Z\" },"
        "  \"satellites\": [ { \"name\": \"S\", \"orbits\": [ { \"name\": \"O\", \"epoch\": \"2024-06-01T00:00:00Z\","
        "    \"revolutionAtEpoch\": 10, \"elements\": { \"semiMajorAxisKm\": %.1f, \"eccentricity\": %.3f,"
        "    \"inclinationDeg\": %.1f, \"raanDeg\": 20, \"argPerigeeDeg\": 270, \"meanAnomalyDeg\": 5 } } ] } ] }",
        r.aKm, r.e, r.iDeg);
    Ref<Kelmor> k = LoadScenarioText(text, "awkward.json");
    Vormek::CXOrbit w{Ref<Orbit>(k->satellites->At(1)->CurrentOrbit()).AddRefed()};
    DATE t = k->clock->start + 0.01;
    double period = w.NominalPeriod() / 86400.0;
    // The nominal period is the nodal period of the mean motion, not the Keplerian one.
    EXPECT_DOUBLE_EQ(w.NominalPeriod(), Vormek::NodalPeriodNominal()(w));
    EXPECT_GT(std::fabs(w.NominalPeriod() - kTwoPi * std::sqrt(std::pow(r.aKm * 1e3, 3) / kEarthMuM3PerS2)), 1.0);
    // Mean perigee and apogee heights: a (1 -+ e) less the equatorial radius, to the short-period
    // terms that the first-order J2 mean elements leave (J3-J6, J2 squared).
    EXPECT_NEAR(w.PerigeeHeight(t), r.aKm * 1e3 * (1 - r.e) - kEarthEquatorialRadiusM, 100.0);
    EXPECT_NEAR(w.ApogeeHeight(t), r.aKm * 1e3 * (1 + r.e) - kEarthEquatorialRadiusM, 100.0);

    // Nodes: within an orbit, the argument of latitude 0 and 180 there, one revolution each.
    DATE asc = w.NextAscendingNode(t), desc = w.NextDescendingNode(t);
    ASSERT_GT(asc, t);
    ASSERT_GT(desc, t);
    EXPECT_LT(asc - t, 1.1 * period);
    EXPECT_LT(desc - t, 1.1 * period);
    double uAsc = w.ArgumentOfLatitude(asc);
    EXPECT_LT(std::min(uAsc, 360 - uAsc), 1e-3);
    EXPECT_NEAR(w.ArgumentOfLatitude(desc), 180.0, 1e-3);
    EXPECT_NEAR(SecondsBetween(asc, w.PreviousAscendingNode(asc)), 0.0, 2e-3);  // at or before
    EXPECT_GT(w.NextAscendingNode(asc), asc + 0.9 * period);
    // Node to node is the nominal (nodal) period, to the short-period and J3-J6 terms.
    EXPECT_NEAR(SecondsBetween(asc, w.NextAscendingNode(asc)), w.NominalPeriod(), 0.002 * w.NominalPeriod());
    EXPECT_EQ(w.OrbitNumber(asc + 1e-5) - w.OrbitNumber(asc - 1e-5), 1);
    if (r.iDeg > 0) {
      // Off the equator the node is where the satellite crosses it northwards.
      double lat, lon, latBefore, lonBefore;
      w.SubSatellitePoint(asc, lat, lon);
      w.SubSatellitePoint(asc - 30.0 / 86400, latBefore, lonBefore);
      EXPECT_NEAR(lat, 0.0, 1e-3);
      EXPECT_LT(latBefore, lat);
    }
  }
}

// A span that starts inside an eclipse: the boundary search gives the start of that eclipse,
// before the span, and its end; the next entry is the following eclipse.
TEST(AwkwardSpans, StartingInsideAnEclipse) {
  Ref<Kelmor> k = LoadScenarioText(
      "{ \"timeSpan\": { \"start\": \"2024-06-01T00:00:00Z\", \"end\": \"2024-06-02T00:00:00Z\" },"
      "  \"satellites\": [ { \"name\": \"S\", \"orbits\": [ { \"name\": \"O\", \"epoch\": \"2024-06-01T00:00:00Z\","
      "    \"elements\": { \"heightKm\": 550, \"eccentricity\": 0, \"inclinationDeg\": 53,"
      "    \"raanDeg\": 0, \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0 } } ] } ] }",
      "eclipse.json");
  Vormek::CXOrbit w{Ref<Orbit>(k->satellites->At(1)->CurrentOrbit()).AddRefed()};
  DATE t = k->clock->start, step = 20.0 / 86400;
  while (w.LightState(t) != 2 && t < k->clock->end) t += step;
  ASSERT_LT(t, k->clock->end);
  t += 5 * step;  // well inside
  ASSERT_EQ(w.LightState(t), 2);
  DATE limit = t + 0.2;
  DATE start = w.EclipseBoundary(t, limit, 0L), end = w.EclipseBoundary(t, limit, 1L);
  ASSERT_NE(start, 0.0);
  ASSERT_NE(end, 0.0);
  EXPECT_LT(start, t);
  EXPECT_GT(end, t);
  const double s = 1.0 / 86400;
  EXPECT_EQ(w.LightState(start + 0.01 * s), 2);
  EXPECT_NE(w.LightState(start - 0.01 * s), 2);
  EXPECT_EQ(w.LightState(end - 0.01 * s), 2);
  EXPECT_NE(w.LightState(end + 0.01 * s), 2);
  // The eclipse in progress is not "next": the next entry comes an orbit later.
  DATE next = w.NextEclipseEntry(t, limit, 0L);
  EXPECT_GT(next, end);
  EXPECT_NEAR(next - start, w.NodalPeriodNominal() / 86400, 120 * s);
  // An end past the limit is none.
  EXPECT_EQ(w.EclipseBoundary(t, end - 60 * s, 1L), 0.0);
}

// Before 1899-12-30 automation dates do not sort as numbers: -1.75 (12-29 18:00) is later than
// -1.25 (12-29 06:00). Orbits, lists and tasks there keep to time order.
TEST(AwkwardSpans, InstantsBefore1899) {
  auto elements = [](double ma) {
    return "\"elements\": { \"semiMajorAxisKm\": 7000, \"eccentricity\": 0.01, \"inclinationDeg\": 60,"
           " \"raanDeg\": 0, \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": " +
           std::to_string(ma) + " }";
  };
  std::string text =
      "{ \"timeSpan\": { \"start\": \"1899-12-29T00:00:00Z\", \"end\": \"1899-12-29T23:00:00Z\" },"
      "  \"satellites\": [ { \"name\": \"S\", \"orbits\": ["
      "    { \"name\": \"Old\", \"epoch\": \"1899-12-29T00:00:00Z\", " +
      elements(0) +
      " },"
      "    { \"name\": \"New\", \"epoch\": \"2024-01-01T00:00:00Z\", " +
      elements(0) +
      " },"
      "    { \"name\": \"L\", \"kind\": \"list\", \"listPeriodDays\": 0, \"orbits\": ["
      "      { \"name\": \"A\", \"epoch\": \"1899-12-29T00:00:00Z\", " +
      elements(0) +
      " },"
      "      { \"name\": \"B\", \"epoch\": \"1899-12-29T12:00:00Z\", " +
      elements(90) + " } ] } ] } ] }";
  Ref<Kelmor> k = LoadScenarioText(text, "old.json");  // B is after A in time, though -1.5 < -1.0
  ASSERT_EQ(*IsoToDate("1899-12-29T12:00:00Z"), -1.5);
  Satellite& s = *k->satellites->At(1);
  Vormek::CXOrbit old{Ref<Orbit>(s.orbits->At(1)).AddRefed()};
  Vormek::CXOrbit now{Ref<Orbit>(s.orbits->At(2)).AddRefed()};
  Vormek::CXOrbit list{Ref<Orbit>(s.orbits->At(3)).AddRefed()};
  // Six hours after the epoch either way: the same place in the orbit.
  DATE sixHoursOld = -1.25, sixHoursNew = now.Epoch() + 0.25;
  EXPECT_NEAR(old.TrueAnomalyAt(sixHoursOld), now.TrueAnomalyAt(sixHoursNew), 1e-6);
  EXPECT_NEAR(old.ArgumentOfLatitude(sixHoursOld), now.ArgumentOfLatitude(sixHoursNew), 1e-6);
  DATE node = old.NextAscendingNode(sixHoursOld);
  EXPECT_GT(SecondsBetween(sixHoursOld, node), 0.0);
  EXPECT_NEAR(SecondsBetween(sixHoursOld, node), SecondsBetween(sixHoursNew, now.NextAscendingNode(sixHoursNew)), 0.01);
  // 18:00 on the 29th is after B's epoch: B holds; 06:00 is before it: A.
  EXPECT_EQ(list.Orbits().OrbitAt(-1.75).Name(), CString(L"B"));
  EXPECT_EQ(list.Orbits().OrbitAt(-1.25).Name(), CString(L"A"));
  EXPECT_DOUBLE_EQ(list.Height(-1.75), Vormek::CXOrbit(list.Orbits().Item(COleVariant(2L))).Height(-1.75));
  // A task from 06:00 to 18:00 lasts 12 hours and is a valid interval.
  Vormek::CKelmor root{k.AddRefed()};
  Vormek::CXTasks tasks = root.Factory().NewTaskList();
  EXPECT_NEAR(tasks.Create(L"T", -1.25, -1.75).Duration(), 12 * 3600.0, 1e-3);
  EXPECT_EQ(CodeOf([&] { tasks.Create(L"Backwards", -1.75, -1.25); }), kInvalid);
}

// A list outside its span: with no list period the nearest end member holds (as OrbitAt gives);
// element-set histories count revolutions on from set to set, never stepping back.
TEST(AwkwardSpans, ListsAndElementSetsOutsideTheirSpan) {
  auto set = [](const char* epoch, double aKm) {
    return std::string("{ \"epoch\": \"") + epoch + "\", \"elements\": { \"semiMajorAxisKm\": " + std::to_string(aKm) +
           ", \"eccentricity\": 0, \"inclinationDeg\": 98, \"raanDeg\": 0, \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0 "
           "} }";
  };
  std::string text =
      "{ \"timeSpan\": { \"start\": \"2024-06-01T00:00:00Z\", \"end\": \"2024-06-05T00:00:00Z\" },"
      "  \"satellites\": [ { \"name\": \"S\", \"elementHistory\": [ " +
      set("2024-06-01T00:00:00Z", 7000) + ", " + set("2024-06-02T00:00:00Z", 7010) + ", " +
      set("2024-06-03T00:00:00Z", 7020) + " ] } ] }";
  Ref<Kelmor> k = LoadScenarioText(text, "sets.json");
  Vormek::CXSatellite sat{Ref<Satellite>(k->satellites->At(1)).AddRefed()};
  DATE start = k->clock->start, end = k->clock->end;
  Vormek::CXOrbit h = Vormek::HistoricalOrbit()(sat, start - 1, end);
  ASSERT_TRUE(h.m_lpDispatch);
  Vormek::CXOrbits sets = h.Orbits();
  ASSERT_EQ(sets.Count(), 3);
  // Before the first set the first holds, after the last the last: the values of that set.
  Vormek::CXOrbit firstSet = sets.Item(COleVariant(1L)), lastSet = sets.Item(COleVariant(3L));
  EXPECT_DOUBLE_EQ(h.Height(start - 0.5), firstSet.Height(start - 0.5));
  EXPECT_DOUBLE_EQ(h.Height(end + 3), lastSet.Height(end + 3));
  EXPECT_EQ(sets.OrbitAt(start - 0.5).Epoch(), firstSet.Epoch());
  // Revolutions: 1 at the first set, then on without a step back at each change of set.
  EXPECT_EQ(h.OrbitNumber(start + 1e-6), 1);
  int previous = 1;
  for (DATE t = start; t < end; t += 300.0 / 86400) {
    int n = h.OrbitNumber(t);
    ASSERT_GE(n, previous) << t - start;
    ASSERT_LE(n, previous + 1) << t - start;
    previous = n;
  }
  // The sets' revolutions over the days each holds (1, 1, 2); each of the two changes of set may
  // drop the part of a revolution on which the sets disagree.
  double revolutions = 86400.0 / firstSet.NodalPeriodNominal() +
                       86400.0 / Vormek::CXOrbit(sets.Item(COleVariant(2L))).NodalPeriodNominal() +
                       2 * 86400.0 / lastSet.NodalPeriodNominal();
  EXPECT_LE(previous, 1 + revolutions + 1);
  EXPECT_GE(previous, 1 + revolutions - 3);  // and the last sample may fall just short of a node
}

}  // namespace
