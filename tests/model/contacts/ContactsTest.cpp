// Stations, horizon masks and the pass search on their own: the mask's interpolation rule, the
// scenario file's antenna fields and their errors, and the search's regimes (a pass under way at
// the span's start, a geostationary satellite always in view, an invisible antenna, a peak below
// the LOS minimum).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "celdralib/automation/Vormek.h"
#include "model/contacts/Contacts.h"
#include "model/scenario/Scenario.h"
#include "model/scenario/ScenarioFile.h"

using namespace model;

namespace {

// Past the last vertex the mask runs on to the first one taken 360 degrees later, here from 4 at
// 270 to 2 at 370. Azimuth 315 is 45 of those 100 degrees along, so 4 - 2 * 0.45 = 3.1, and
// azimuth 0, read as 360, gives 4 - 2 * 0.9 = 2.2.
TEST(HorizonMask, LinearInAzimuthAndWrappingAt360) {
  const std::vector<HorizonMaskPoint> mask = {{10, 2}, {90, 6}, {270, 4}};
  struct Row {
    const char* regime;
    double azimuthDeg, elevationDeg;
  };
  const Row rows[] = {
      {"on a vertex", 90, 6},
      {"between vertices", 50, 4},
      {"last edge", 180, 5},
      {"across 360, after the last", 315, 3.1},
      {"across 360, before the first", 0, 2.2},
      {"360 is 0", 360, 2.2},
      {"negative azimuth", -45, 3.1},
  };
  for (const Row& r : rows) EXPECT_NEAR(MaskElevationDeg(mask, r.azimuthDeg), r.elevationDeg, 1e-12) << r.regime;
  // No mask means a horizon at 0 degrees, and a mask of one vertex holds its elevation at every
  // azimuth.
  EXPECT_EQ(MaskElevationDeg({}, 123), 0.0);
  const std::vector<HorizonMaskPoint> one = {{100, 7}};
  EXPECT_EQ(MaskElevationDeg(one, 3), 7.0);
}

// The threshold at an azimuth is the larger of the mask and the minimum. With an AOS minimum of 5,
// the mask's 2 at azimuth 0 rises to 5 while its 8 at 180 stays.
TEST(ContactThresholds, TheMaskRaisedToTheMinimaWhileEnabled) {
  ContactThresholds t;
  t.mask = {{0, 2}, {180, 8}};
  t.aosMinimumDeg = 5;
  t.losMinimumDeg = -3;
  EXPECT_EQ(t.AosDeg(0), 2.0);  // disabled: the mask alone
  t.minimumEnabled = true;
  EXPECT_EQ(t.AosDeg(0), 5.0);
  EXPECT_EQ(t.AosDeg(180), 8.0);
  EXPECT_EQ(t.LosDeg(0), 2.0);  // a negative minimum never lowers the mask
  // Lowest and highest are taken over AOS and LOS together: AOS runs from 5 to 8 and LOS from 2 to
  // 8, so the range is 2 to 8.
  EXPECT_EQ(t.LowestDeg(), 2.0);
  EXPECT_EQ(t.HighestDeg(), 8.0);
}

// The offsets are straight lines along the station's axes, not along the curved ground, so the
// horizontal ones have an elevation of exactly 0. South plus up gives 45 degrees at 1000 times the
// square root of 2, about 1414 m.
TEST(Station, LookAnglesOfPointsAlongTheLocalAxes) {
  const StationFrame s = MakeStationFrame({45.0, 10.0, 0.0});
  struct Row {
    const char* direction;
    Vec3 offset;
    double azimuthDeg, elevationDeg;
  };
  const Row rows[] = {{"north", s.northEcef, 0, 0},
                      {"east", s.eastEcef, 90, 0},
                      {"south, raised", -1.0 * s.northEcef + s.upEcef, 180, 45},
                      {"west", -1.0 * s.eastEcef, 270, 0},
                      {"down", -1.0 * s.upEcef, 0, -90}};
  for (const Row& r : rows) {
    LookAngle a = LookAngleFromStation(s, s.positionEcefM + 1000.0 * r.offset);
    // Straight down has no azimuth, so that row checks elevation and range alone.
    if (r.elevationDeg > -90) { EXPECT_NEAR(a.azimuthDeg, r.azimuthDeg, 1e-9) << r.direction; }
    EXPECT_NEAR(a.elevationDeg, r.elevationDeg, 1e-9) << r.direction;
    EXPECT_NEAR(a.rangeM, 1000.0 * Norm(r.offset), 1e-6) << r.direction;
  }
}

std::string WithAntenna(const std::string& antenna) {
  return R"({ "timeSpan": { "start": "2024-03-01T00:00:00Z", "end": "2024-03-02T00:00:00Z" },
  "sites": [ { "name": "S", "latitudeDeg": 10, "longitudeDeg": 20, "heightKm": 0,
    "antennas": [
)" + antenna +
         R"(
    ] } ] })";
}

// Antenna B gives nothing but a name, so it shows the defaults: an empty mask and minima that are
// switched off.
TEST(ScenarioFile, AntennaColourMaskAndMinima) {
  auto k = LoadScenarioText(WithAntenna(R"({ "name": "A", "colour": "0x00FF00",
      "mask": [ { "azimuthDeg": 0, "elevationDeg": 1 }, { "azimuthDeg": 180, "elevationDeg": 3 } ],
      "elevationMask": { "enabled": true, "aosDeg": 5, "losDeg": 10 } }, { "name": "B" })"),
                            "a.json");
  Antenna* a = k->antennas->At(1);
  EXPECT_EQ(a->style->color, 0x00FF00u);
  ASSERT_EQ(a->mask->points.size(), 2u);
  EXPECT_TRUE(a->elevationMask->enabled);
  EXPECT_EQ(a->elevationMask->losElevationDeg, 10.0);
  Antenna* b = k->antennas->At(2);
  EXPECT_EQ(b->style->color, 0x0000FFu);  // red, as for satellites
  EXPECT_TRUE(b->mask->points.empty());
  EXPECT_FALSE(b->elevationMask->enabled);
}

// Azimuths must lie from 0 up to but not including 360 and strictly increase, which gives each
// vertex one place in the interpolation. 360 is refused because it is the same direction as 0.
TEST(ScenarioFile, AntennaMaskErrorsNameLineAndField) {
  struct Row {
    const char* regime;
    const char* antenna;
    const char* field;
    int line;
  };
  const Row rows[] = {
      {"azimuth 360", R"({ "name": "A", "mask": [
        { "azimuthDeg": 360, "elevationDeg": 1 } ] })",
       "sites[0].antennas[0].mask[0].azimuthDeg", 5},
      {"azimuth not increasing", R"({ "name": "A", "mask": [ { "azimuthDeg": 10, "elevationDeg": 1 },
        { "azimuthDeg": 10, "elevationDeg": 2 } ] })",
       "sites[0].antennas[0].mask[1].azimuthDeg", 5},
      {"negative azimuth", R"({ "name": "A", "mask": [ { "azimuthDeg": -1, "elevationDeg": 1 } ] })",
       "sites[0].antennas[0].mask[0].azimuthDeg", 4},
      {"elevation above 90", R"({ "name": "A", "mask": [ { "azimuthDeg": 1,
        "elevationDeg": 91 } ] })",
       "sites[0].antennas[0].mask[0].elevationDeg", 5},
      {"AOS minimum below -90", R"({ "name": "A", "elevationMask": { "enabled": true,
        "aosDeg": -91, "losDeg": 0 } })",
       "sites[0].antennas[0].elevationMask.aosDeg", 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.regime);
    try {
      LoadScenarioText(WithAntenna(r.antenna), "a.json");
      ADD_FAILURE() << "loaded";
    } catch (const ScenarioError& e) {
      EXPECT_EQ(e.Field(), r.field);
      EXPECT_EQ(e.Line(), r.line);
      EXPECT_NE(std::string(e.what()).find("a.json"), std::string::npos);
    }
  }
}

// Contacts of one orbit over one antenna through the members the charts call.
struct Access {
  Ref<Kelmor> k = LoadDefaultScenario();
  Vormek::CKelmor root{k.AddRefed()};
  // Uses a fresh analysis per call, so spans and orbits can be compared within one test without
  // carrying over state. Here the orbit is given through Add alone.
  Vormek::CXTasks Contacts(Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE start, DATE end) const {
    Vormek::CXAccessAnalysis access = root.Access().NewAnalysis();
    access.SetAntennas(root.Factory().NewAntennaList());
    access.Antennas().Add(antenna);
    Vormek::CXSatelliteSelection selection = root.Satellites().NewSelection();
    selection.List().Add(orbit);
    return access.ComputeContacts(selection, start, end);
  }
  Vormek::CXOrbit OrbitOf(const wchar_t* satellite) const { return root.SatelliteByName(satellite).Orbit(); }
  Vormek::CXAntenna Kir1() const { return root.Antennas().Item(1); }
};

// Searching from the middle of the second pass must drop the first pass and nothing else, and must
// look back before the span to find where the second began. The times may differ by 0.01 s because
// the two searches start from different instants.
TEST(AccessAnalysis, APassUnderWayAtTheStartIsWhole) {
  Access a;
  Vormek::CXTasks day = a.Contacts(a.OrbitOf(L"Aster-1"), a.Kir1(), a.k->clock->start, a.k->clock->end);
  ASSERT_GT(day.Count(), 1);
  Vormek::CXTask pass = day.Item(2);
  const DATE middle = 0.5 * (pass.Start() + pass.End());
  Vormek::CXTasks fromMiddle = a.Contacts(a.OrbitOf(L"Aster-1"), a.Kir1(), middle, a.k->clock->end);
  ASSERT_EQ(fromMiddle.Count(), day.Count() - 1);
  EXPECT_NEAR(SecondsBetween(fromMiddle.Item(1).Start(), pass.Start()), 0.0, 1e-2);
  EXPECT_NEAR(SecondsBetween(fromMiddle.Item(1).End(), pass.End()), 0.0, 1e-2);
  // A span inside one pass gives that pass, whole.
  Vormek::CXTasks inside = a.Contacts(a.OrbitOf(L"Aster-1"), a.Kir1(), middle, AddSeconds(middle, 1.0));
  ASSERT_EQ(inside.Count(), 1);
  EXPECT_NEAR(inside.Item(1).Duration(), pass.Duration(), 1e-2);
}

TEST(AccessAnalysis, InvisibleAntennasAndEmptySelectionsGiveNone) {
  Access a;
  a.k->antennas->At(1)->visible = false;
  EXPECT_EQ(a.Contacts(a.OrbitOf(L"Aster-1"), a.Kir1(), a.k->clock->start, a.k->clock->end).Count(), 0);
  // This second analysis is given no antenna and an empty selection, and still has to return an
  // empty list rather than fail.
  Vormek::CXAccessAnalysis access = a.root.Access().NewAnalysis();
  EXPECT_EQ(access.ComputeContacts(a.root.Satellites().NewSelection(), a.k->clock->start, a.k->clock->end).Count(), 0);
}

TEST(AccessAnalysis, ASatelliteStandsForItsCurrentOrbitAndASpanBackwardsFails) {
  Access a;
  Vormek::CXAccessAnalysis access = a.root.Access().NewAnalysis();
  access.SetAntennas(a.root.Factory().NewAntennaList());
  access.Antennas().Add(a.Kir1());
  Vormek::CXSatelliteSelection selection = a.root.Satellites().NewSelection();
  // The wrapper takes an orbit; the raw call takes a satellite too.
  VARIANT arg;
  // The argument borrows the satellite's pointer: no reference is added, and so the variant must
  // not be cleared.
  arg.vt = VT_DISPATCH;
  arg.pdispVal = a.k->SatelliteByName(L"Aster-1");
  VARIANT r;
  EXCEPINFO info;
  // Calls the list's member 7 by number, past the typed wrapper. The cast works because the
  // wrapper's dispatch pointer is the model's own object in this process.
  ASSERT_TRUE(SUCCEEDED(
      static_cast<DispatchObject*>(selection.List().m_lpDispatch)->Invoke(7, DISPATCH_METHOD, &arg, 1, &r, &info)));
  EXPECT_GT(access.ComputeContacts(selection, a.k->clock->start, a.k->clock->end).Count(), 0);
  try {
    access.ComputeContacts(selection, a.k->clock->end, a.k->clock->start);
    ADD_FAILURE() << "no exception";
  } catch (COleDispatchException* e) {
    // MFC throws this exception by pointer, so the handler has to release it with Delete once the
    // code is read.
    EXPECT_EQ(e->m_wCode, static_cast<WORD>(DispatchError::InvalidArgument));
    e->Delete();
  }
}

// A geostationary satellite near the station's longitude (the vernal equinox lies at about 159 W
// at the epoch) is in view throughout: one pass, cut at
// one day beyond either end of the span.
TEST(AccessAnalysis, AlwaysInViewIsCutADayBeyondTheSpan) {
  // At this semi-major axis one revolution takes a sidereal day, and without eccentricity or
  // inclination the satellite stands still over the equator. The zero angles place it at the
  // equinox, near 159 W, about 9 degrees of longitude from the station at 150 W.
  const char* text = R"({ "timeSpan": { "start": "2024-03-01T00:00:00Z", "end": "2024-03-03T00:00:00Z" },
    "satellites": [ { "name": "Geo", "orbits": [ { "name": "Nominal", "epoch": "2024-03-01T00:00:00Z",
      "elements": { "semiMajorAxisKm": 42164.17, "eccentricity": 0, "inclinationDeg": 0, "raanDeg": 0,
                    "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ] } ],
    "sites": [ { "name": "S", "latitudeDeg": 10, "longitudeDeg": -150, "heightKm": 0, "antennas": [ { "name": "A" } ] } ] })";
  Ref<Kelmor> k = LoadScenarioText(text, "geo.json");
  Vormek::CKelmor root(k.AddRefed());
  Vormek::CXAccessAnalysis access = root.Access().NewAnalysis();
  access.SetAntennas(root.Factory().NewAntennaList());
  access.Antennas().Add(root.Antennas().Item(1));
  Vormek::CXSatelliteSelection selection = root.Satellites().NewSelection();
  // Here the orbit is set through SetSatellite alone, without an Add.
  selection.List().SetSatellite(root.Satellites().Item(1).Orbit());
  Vormek::CXTasks tasks = access.ComputeContacts(selection, k->clock->start, k->clock->end);
  ASSERT_EQ(tasks.Count(), 1);
  // SecondsBetween is positive when the second date is later, so both checks put the pass's ends
  // outside the span, by 86400 s each.
  EXPECT_NEAR(SecondsBetween(tasks.Item(1).Start(), k->clock->start), 86400.0, 1e-3);
  EXPECT_NEAR(SecondsBetween(k->clock->end, tasks.Item(1).End()), 86400.0, 1e-3);
}

// A peak between the AOS and the LOS minimum: the pass ends at its culmination.
TEST(AccessAnalysis, APeakBelowTheLosMinimumEndsAtTheCulmination) {
  Access a;
  Antenna& kir = *a.k->antennas->At(1);
  // Without a mask the thresholds are the two minima alone, whatever the default scenario sets for
  // this antenna.
  kir.mask->points.clear();
  kir.elevationMask->enabled = true;
  kir.elevationMask->aosElevationDeg = 1;
  // A pass that rises through 1 degree but peaks below 89 has no moment at which it falls through
  // the LOS minimum, so the search needs another end for it.
  kir.elevationMask->losElevationDeg = 89;
  Vormek::CXTasks tasks = a.Contacts(a.OrbitOf(L"Aster-1"), a.Kir1(), a.k->clock->start, a.k->clock->end);
  ASSERT_GT(tasks.Count(), 0);
  Vormek::CXOrbit orbit = a.OrbitOf(L"Aster-1");
  for (long i = 1; i <= tasks.Count(); ++i) {
    Vormek::CXTask t = tasks.Item(i);
    double az, before, at, after;
    orbit.LookAngles(AddSeconds(t.End(), -2.0), a.Kir1(), az, before);
    orbit.LookAngles(t.End(), a.Kir1(), az, at);
    orbit.LookAngles(AddSeconds(t.End(), 2.0), a.Kir1(), az, after);
    // The elevation at the end must be no lower than 2 s before and 2 s after, which places the
    // end at the peak to within about that step.
    EXPECT_GE(at, before) << i;
    EXPECT_GE(at, after) << i;
  }
}

}  // namespace
