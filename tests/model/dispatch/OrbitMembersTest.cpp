// The orbit, Earth, Sun, task and solar-panel members through their wrappers: units and wiring
// against the physics functions called directly (which are tested against references of their
// own), list orbits answering as the member in force, and the host-chosen meanings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "celdralib/automation/OrbitServices.h"
#include "celdralib/automation/Vormek.h"
#include "model/bodies/Constants.h"
#include "model/events/Events.h"
#include "model/frames/Frames.h"
#include "model/orbits/OrbitQuantities.h"
#include "model/scenario/Date.h"
#include "model/scenario/ScenarioFile.h"

using namespace model;

namespace {

// One satellite on a near-circular polar orbit with a sun-tracking default attitude and one
// panel, and a list orbit of three members five days apart repeating every 10 days.
const char* kFixture = R"({
  "timeSpan": { "start": "2024-06-01T00:00:00Z", "end": "2024-06-02T00:00:00Z" },
  "satellites": [
    { "name": "S",
      "orbits": [
        { "name": "O", "epoch": "2024-06-01T00:00:00Z", "revolutionAtEpoch": 100,
          "elements": { "heightKm": 700, "eccentricity": 0.001, "inclinationDeg": 98.2,
                        "raanDeg": 40, "argPerigeeDeg": 30, "meanAnomalyDeg": 10 },
          "attitude": { "name": "Own", "law": "nadir" } },
        { "name": "L", "kind": "list", "listPeriodDays": 10, "orbits": [
          { "name": "L1", "epoch": "2024-06-01T00:00:00Z", "revolutionAtEpoch": 1,
            "elements": { "semiMajorAxisKm": 7000, "eccentricity": 0, "inclinationDeg": 60, "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } },
          { "name": "L2", "epoch": "2024-06-06T00:00:00Z", "revolutionAtEpoch": 2,
            "elements": { "semiMajorAxisKm": 7100, "eccentricity": 0, "inclinationDeg": 60, "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } },
          { "name": "L3", "epoch": "2024-06-11T00:00:00Z", "revolutionAtEpoch": 3,
            "elements": { "semiMajorAxisKm": 7200, "eccentricity": 0, "inclinationDeg": 60, "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ] }
      ],
      "attitude": { "name": "Sun", "law": "sunTracking" },
      "solarPanels": [ { "name": "P", "areaM2": 2.0, "efficiency": 0.3, "normalBody": [0, 0, -2] } ],
      "elementHistory": [
        { "epoch": "2024-05-30T00:00:00Z", "elements": { "semiMajorAxisKm": 7000, "eccentricity": 0, "inclinationDeg": 98, "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } },
        { "epoch": "2024-05-31T00:00:00Z", "elements": { "semiMajorAxisKm": 7001, "eccentricity": 0, "inclinationDeg": 98, "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } },
        { "epoch": "2024-06-01T12:00:00Z", "elements": { "semiMajorAxisKm": 7002, "eccentricity": 0, "inclinationDeg": 98, "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } },
        { "epoch": "2024-06-03T00:00:00Z", "elements": { "semiMajorAxisKm": 7003, "eccentricity": 0, "inclinationDeg": 98, "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } }
      ] }
  ]
})";

struct OrbitMembers : testing::Test {
  Ref<Kelmor> k = LoadScenarioText(kFixture, "fixture.json");
  Satellite* sat = k->satellites->At(1);
  Orbit* orbit = sat->orbits->At(1);
  Orbit* list = sat->orbits->At(2);
  const J2Orbit& p = orbit->Propagator();
  Vormek::CKelmor root{k.AddRefed()};
  Vormek::CXSatellite wsat{Ref<Satellite>(sat).AddRefed()};
  Vormek::CXOrbit w{Ref<Orbit>(orbit).AddRefed()};
  Vormek::CXOrbit wlist{Ref<Orbit>(list).AddRefed()};
  DATE t = k->clock->start + 0.1234;
  const SunEphemeris& sun = k->Context()->Sun();
};

WORD CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (COleDispatchException* e) {
    WORD c = e->m_wCode;
    e->Delete();
    return c;
  }
  return 0;
}

TEST_F(OrbitMembers, QuantitiesInTheMembersUnits) {
  EXPECT_DOUBLE_EQ(w.Height(t), HeightM(p, t));
  EXPECT_GT(w.Height(t) / 1000.0, 650.0);  // metres, not km
  EXPECT_LT(w.Height(t) / 1000.0, 750.0);
  EXPECT_DOUBLE_EQ(w.ApogeeHeight(t), ApogeeHeightM(p, t));
  EXPECT_DOUBLE_EQ(w.PerigeeHeight(t), PerigeeHeightM(p, t));
  // Mean e: to the short-period terms the first-order J2 mean elements leave.
  EXPECT_NEAR(w.ApogeeHeight(t) - w.PerigeeHeight(t), 2 * 0.001 * (kEarthEquatorialRadiusM + 700e3), 100.0);
  EXPECT_DOUBLE_EQ(w.GroundVelocity(t), GroundVelocityKmPerS(p, t));
  EXPECT_GT(w.GroundVelocity(t), 6.0);  // km/s
  EXPECT_LT(w.GroundVelocity(t), 7.5);
  EXPECT_DOUBLE_EQ(w.LocalSolarTime(t), LocalSolarTimeDayFraction(p, t));
  EXPECT_DOUBLE_EQ(w.BetaAngle(t), BetaAngleDeg(p, sun, t));
  EXPECT_DOUBLE_EQ(w.SunLimbAngle(t), SunLimbAngleDeg(p, sun, t));
  EXPECT_DOUBLE_EQ(w.ArgumentOfLatitude(t), ArgumentOfLatitudeDeg(p, t));
  EXPECT_DOUBLE_EQ(w.TrueAnomalyAt(t), TrueAnomalyDeg(p, t));
  EXPECT_DOUBLE_EQ(w.SunGlint(t, 10.0, 20.0), SunGlint(p, sun, t, 10.0, 20.0));
  EXPECT_EQ(w.LightState(t), static_cast<long>(LightStateAt(p, sun, t)));
  EXPECT_DOUBLE_EQ(w.NominalPeriod(), p.NominalPeriodSeconds());
  // The nominal period is the nodal period of the mean motion, 7 s longer than the Keplerian one here.
  EXPECT_DOUBLE_EQ(w.NominalPeriod(), Vormek::NodalPeriodNominal()(w));
  EXPECT_NEAR(w.NominalPeriod() - kTwoPi * std::sqrt(std::pow(kEarthEquatorialRadiusM + 700e3, 3) / kEarthMuM3PerS2),
              7.2, 0.1);
  EXPECT_DOUBLE_EQ(Vormek::NodalPeriodNominal()(w), p.NodalPeriodNominalSeconds());
  EXPECT_DOUBLE_EQ(w.Inclination(), 98.2);

  double x, y, z;
  w.EarthFixedPosition(t, x, y, z);
  StateVector ecef = p.StateEcefAt(t);
  EXPECT_NEAR(x, ecef.positionM.x / 1000.0, 1e-9);  // km
  EXPECT_NEAR(y, ecef.positionM.y / 1000.0, 1e-9);
  EXPECT_NEAR(z, ecef.positionM.z / 1000.0, 1e-9);
  double lat, lon;
  w.SubSatellitePoint(t, lat, lon);
  Geodetic g = EcefToGeodetic(ecef.positionM);
  EXPECT_NEAR(lat, g.latitudeDeg, 1e-9);
  EXPECT_NEAR(lon, g.longitudeDeg, 1e-9);
}

TEST_F(OrbitMembers, ElementSets) {
  double e[6];
  StateVector tod = p.StateTodAt(t);
  w.GetElements(0L, t, e[0], e[1], e[2], e[3], e[4], e[5]);
  EXPECT_DOUBLE_EQ(e[0], tod.positionM.x);
  EXPECT_DOUBLE_EQ(e[5], tod.velocityMPerS.z);
  StateVector ecef = p.StateEcefAt(t);
  w.GetElements(1L, t, e[0], e[1], e[2], e[3], e[4], e[5]);
  EXPECT_DOUBLE_EQ(e[2], ecef.positionM.z);
  EXPECT_DOUBLE_EQ(e[3], ecef.velocityMPerS.x);
  // Sets 2 and 3: a (m), e, i, argument of perigee, RAAN, anomaly (deg), in that order.
  KeplerElements mean = p.MeanElementsAt(t);
  BOOL ok = w.GetElements(3L, t, e[0], e[1], e[2], e[3], e[4], e[5]);
  EXPECT_TRUE(ok);
  EXPECT_DOUBLE_EQ(e[0], mean.semiMajorAxisM);
  EXPECT_DOUBLE_EQ(e[1], mean.eccentricity);
  EXPECT_NEAR(e[2], mean.inclinationRad * 180.0 / kPi, 1e-12);
  EXPECT_NEAR(e[2], 98.2, 1e-3);
  EXPECT_NEAR(e[3], WrapTwoPiRad(mean.argPerigeeRad) * 180.0 / kPi, 1e-12);
  EXPECT_NEAR(e[4], WrapTwoPiRad(mean.raanRad) * 180.0 / kPi, 1e-12);
  EXPECT_NEAR(e[5], WrapTwoPiRad(mean.meanAnomalyRad) * 180.0 / kPi, 1e-12);
  KeplerElements osc = p.OsculatingAt(t).elements;
  w.GetElements(2L, t, e[0], e[1], e[2], e[3], e[4], e[5]);
  EXPECT_DOUBLE_EQ(e[0], osc.semiMajorAxisM);
  EXPECT_NEAR(e[2], osc.inclinationRad * 180.0 / kPi, 1e-12);
  EXPECT_EQ(CodeOf([&] { w.GetElements(4L, t, e[0], e[1], e[2], e[3], e[4], e[5]); }),
            static_cast<WORD>(DispatchError::InvalidArgument));
}

TEST_F(OrbitMembers, EventsAndOrbitNumbers) {
  DATE next = w.NextAscendingNode(t);
  EXPECT_EQ(next, NextAscendingNode(p, t));
  EXPECT_GT(next, t);
  EXPECT_EQ(w.PreviousAscendingNode(t), PreviousAscendingNode(p, t));
  EXPECT_EQ(w.NextDescendingNode(t), NextDescendingNode(p, t));
  EXPECT_EQ(w.DescendingNodeStart(t), DescendingNodeAtOrBefore(p, t));
  EXPECT_LE(w.DescendingNodeStart(t), t);
  // The revolution steps at each ascending node, from the file's number at the epoch.
  EXPECT_EQ(w.OrbitNumber(next + 1e-4) - w.OrbitNumber(next - 1e-4), 1);
  EXPECT_EQ(w.OrbitNumber(t), OrbitNumber(p, t, 100));

  DATE end = k->clock->end;
  EXPECT_EQ(w.NextEclipseEntry(t, end, 0L), NextEclipseEntry(p, sun, t, end, ShadowKind::Umbra));
  EXPECT_EQ(w.NextEclipseEntry(t, end, 1L), NextEclipseEntry(p, sun, t, end, ShadowKind::Penumbra));
  EXPECT_EQ(w.EclipseBoundary(t, end, 1L), EclipseBoundary(p, sun, t, end, 1, ShadowKind::Umbra));
  EXPECT_EQ(CodeOf([&] { w.EclipseBoundary(t, end, 2L); }), static_cast<WORD>(DispatchError::InvalidArgument));

  // FindSecondCrossing searches the limit of the SZACrossing asked before it.
  DATE t1 = t + 2 * w.NominalPeriod() / 86400.0;
  EXPECT_EQ(w.SZACrossing(t, t1, 0L, 80.0), SzaCrossing(p, sun, t, t1, 0, 80.0));
  DATE second = 1;
  BOOL found = w.FindSecondCrossing(t, t1, second);
  EXPECT_EQ(second, SecondSzaCrossing(p, sun, t, t1, 80.0));
  EXPECT_EQ(found != FALSE, second != 0);
  EXPECT_NE(second, SecondSzaCrossing(p, sun, t, t1, 60.0));
  EXPECT_EQ(CodeOf([&] { w.SZACrossing(t, t1, 2L, 80.0); }), static_cast<WORD>(DispatchError::InvalidArgument));
}

// The list answers every member as its member in force at t folded by the list period: the
// same orbit that CXOrbits::OrbitAt gives for the folded instant (the charts' OrbitAtTime).
TEST_F(OrbitMembers, ListOrbitAnswersAsTheMemberInForce) {
  DATE first = list->members->At(1)->Epoch();
  struct Row {
    const char* what;
    double offsetDays;  // from the first epoch
    const char* member;
  };
  const Row rows[] = {
      {"inside the list", 6.5, "L2"},
      {"on the last epoch", 10.0, "L3"},
      {"after the list: 13 folds to 3", 13.0, "L1"},
      {"after the list: 17 folds to 7", 17.0, "L2"},
      {"before the list: -5 folds to 5", -5.0, "L2"},
      {"before the list: -8 folds to 2", -8.0, "L1"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    DATE at = first + r.offsetDays;
    Orbit* member = list->members->Find(Utf8ToWide(r.member));
    ASSERT_NE(member, nullptr);
    Vormek::CXOrbit viaList = wlist.Orbits().OrbitAt(FoldIntoList(*list->members, at, 10.0));
    EXPECT_EQ(viaList.Name(), CString(Utf8ToWide(r.member).c_str()));
    EXPECT_DOUBLE_EQ(wlist.Height(at), HeightM(member->Propagator(), at));
    EXPECT_DOUBLE_EQ(wlist.Height(at), viaList.Height(at));
    EXPECT_EQ(wlist.OrbitNumber(at), viaList.OrbitNumber(at));
    EXPECT_EQ(wlist.NextAscendingNode(at), viaList.NextAscendingNode(at));
  }
  // Members without an instant describe the first member.
  EXPECT_DOUBLE_EQ(wlist.NominalPeriod(), list->members->At(1)->Propagator().NominalPeriodSeconds());
  // A list period of 0 leaves the instant as it is: after the list the last member holds.
  list->listPeriodDays = 0;
  EXPECT_DOUBLE_EQ(wlist.Height(first + 13.0), HeightM(list->members->At(3)->Propagator(), first + 13.0));
}

TEST_F(OrbitMembers, HistoricalOrbitOverASpan) {
  DATE start = k->clock->start, end = k->clock->end;  // 1 June 0h to 2 June 0h
  Vormek::CXOrbit h = Vormek::HistoricalOrbit()(wsat, start, end);
  ASSERT_TRUE(h.m_lpDispatch);
  EXPECT_EQ(h.Kind(), kOrbitKindList);
  // The set of 31 May is in force at the start, the one of 1 June 12h from then on.
  Vormek::CXOrbits sets = h.Orbits();
  ASSERT_EQ(sets.Count(), 2);
  EXPECT_EQ(sets.Item(COleVariant(1L)).Epoch(), *IsoToDate("2024-05-31T00:00:00Z"));
  EXPECT_EQ(sets.Item(COleVariant(2L)).Epoch(), *IsoToDate("2024-06-01T12:00:00Z"));
  EXPECT_DOUBLE_EQ(h.Height(start + 0.25), HeightM(sat->elementHistory[1]->Propagator(), start + 0.25));
  EXPECT_DOUBLE_EQ(h.Height(start + 0.75), HeightM(sat->elementHistory[2]->Propagator(), start + 0.75));
  // Nothing before the history begins; an empty satellite has none.
  EXPECT_FALSE(Vormek::HistoricalOrbit()(wsat, start - 10, start - 5).m_lpDispatch);
  EXPECT_FALSE(Vormek::HistoricalOrbit()(Vormek::CXSatellite(), start, end).m_lpDispatch);
}

TEST_F(OrbitMembers, SolarPanelPower) {
  Vormek::CXSolarPanels panels = wsat.SolarPanels();
  EXPECT_EQ(panels.Count(), 1);
  Vormek::CXAttitude own = wsat.AttitudeFor(w);
  ASSERT_TRUE(own.m_lpDispatch);
  EXPECT_EQ(own.Name(), CString(L"Own"));
  // An orbit with no attitude of its own (the list) and another satellite's orbit have none.
  EXPECT_FALSE(wsat.AttitudeFor(wlist).m_lpDispatch);
  Vormek::CXAttitude tracking = wsat.Attitude();
  EXPECT_EQ(tracking.Name(), CString(L"Sun"));

  // Sun tracking, lit: the full irradiance at the Sun's distance times area and efficiency;
  // in the umbra nothing.
  DATE lit = t, dark = 0;
  for (int i = 0; i < 2000 && (dark == 0 || LightStateAt(p, sun, lit) != LightState::Sunlit); ++i) {
    DATE s = t + i * 30.0 / 86400.0;
    LightState ls = LightStateAt(p, sun, s);
    if (ls == LightState::Umbra && dark == 0) dark = s;
    if (ls == LightState::Sunlit) lit = s;
  }
  ASSERT_NE(dark, 0);
  ASSERT_EQ(LightStateAt(p, sun, lit), LightState::Sunlit);
  double au = Norm(sun.PositionTodM(lit) - p.StateTodAt(lit).positionM) / kAstronomicalUnitM;
  EXPECT_NEAR(panels.Power(w, tracking, lit), kSolarIrradianceWPerM2 / (au * au) * 2.0 * 0.3, 1e-6);
  EXPECT_EQ(panels.Power(w, tracking, dark), 0.0);
  // Nadir: body z points to the centre, so the panel normal -z faces the zenith; its power is the
  // tracking power times the cosine of the Sun's angle from the zenith (0 when lit from behind).
  StateVector s = p.StateTodAt(lit);
  double cosZenith = Dot(Unit(s.positionM), Unit(sun.PositionTodM(lit) - s.positionM));
  EXPECT_NEAR(panels.Power(w, own, lit), std::max(0.0, cosZenith) * panels.Power(w, tracking, lit), 1e-6);
}

TEST_F(OrbitMembers, EarthSunAndTasks) {
  // Geodetic latitude of a surface point: tan(gd) = tan(gc) / (1 - f)^2.
  double gc = 45.0;
  double expected = std::atan(std::tan(gc * kPi / 180.0) / std::pow(1 - kEarthFlattening, 2)) * 180.0 / kPi;
  EXPECT_NEAR(root.Earth().GeodeticLatitude(gc), expected, 1e-9);
  EXPECT_EQ(root.Earth().GeodeticLatitude(90.0), 90.0);
  EXPECT_EQ(CodeOf([&] { root.Earth().GeodeticLatitude(91.0); }), static_cast<WORD>(DispatchError::InvalidArgument));
  EXPECT_DOUBLE_EQ(root.Sun().ZenithAngle(t, 10.0, 20.0), SunZenithAngleDeg(sun, t, 10.0, 20.0));

  // Method33 gives the union of the intervals in time order, so no instant is counted twice.
  Vormek::CXTasks tasks = root.Factory().NewTaskList();
  EXPECT_EQ(tasks.Count(), 0);
  DATE d = 45000;
  tasks.Create(L"0", d + 0.5, d + 0.6);
  tasks.Create(L"1", d + 0.1, d + 0.2);
  tasks.Create(L"2", d + 0.15, d + 0.3);
  Vormek::CXTask made = tasks.Create(L"3", d + 0.6, d + 0.7);
  EXPECT_NEAR(made.Duration(), 0.1 * 86400, 1e-6);
  Vormek::CXTasks merged = tasks.Method33();
  ASSERT_EQ(merged.Count(), 2);
  Vormek::CXTask a = merged.Item(COleVariant(1L)), b = merged.Item(COleVariant(2L));
  EXPECT_EQ(a.Start(), d + 0.1);
  EXPECT_EQ(a.End(), d + 0.3);
  EXPECT_EQ(a.Name(), CString(L"1"));
  EXPECT_EQ(b.Start(), d + 0.5);
  EXPECT_EQ(b.End(), d + 0.7);
  EXPECT_EQ(tasks.Count(), 4);  // the receiver is left as it was
  EXPECT_EQ(CodeOf([&] { tasks.Create(L"bad", d + 1, d); }), static_cast<WORD>(DispatchError::InvalidArgument));
}

// The test orbit's azimuth against the ground-track heading from the Earth-fixed velocity at the
// ascending node of a circular orbit.
TEST_F(OrbitMembers, TestAzimuthMatchesTheGroundTrackAtTheNode) {
  DATE node = w.NextAscendingNode(t);
  double e[6];
  w.GetElements(1L, node, e[0], e[1], e[2], e[3], e[4], e[5]);
  Vec3 r{e[0], e[1], e[2]}, v{e[3], e[4], e[5]};
  Vec3 up = Unit(r), east = Unit(Cross(Vec3{0, 0, 1}, r)), north = Cross(up, east);
  double heading = std::atan2(Dot(v, east), Dot(v, north)) * 180.0 / kPi;
  if (heading < 0) heading += 360;
  EXPECT_NEAR(w.TestAzimuth(0.0), heading, 0.3);
  // Beyond the inclination's reach the track turns: heading west at the northern limit.
  EXPECT_NEAR(w.TestAzimuth(89.0), 270.0, 1.0);
}

}  // namespace
