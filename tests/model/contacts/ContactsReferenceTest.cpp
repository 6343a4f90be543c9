// Look angles, slant range and whole passes of Aster-1 over KIR-1 in the default scenario, against
// tests/data/contacts/aster1_kir1_reference.csv: pyproj's WGS 84 station position, an
// east-north-up rotation and a dense threshold scan made by make_contacts_reference.py from the
// model's own Earth-fixed track (aster1_ecef.csv, whose accuracy the orbit tests hold).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "celdralib/automation/Vormek.h"
#include "model/orbits/OrbitQuantities.h"
#include "model/scenario/Scenario.h"
#include "model/scenario/ScenarioFile.h"

using namespace model;

namespace {

constexpr double kAngleToleranceDeg = 0.01;  // the Done-when figure for elevations 1 to 85 deg
constexpr double kRangeToleranceKm = 0.010;  // 10 m
constexpr double kInstantToleranceS = 1.0;   // AOS and LOS

// As with the other reference data, the path starts at the source tree, and the disabled test
// below writes its track to the same folder.
std::string DataPath(const char* name) { return std::string(CELDRA_SOURCE_DIR) + "/tests/data/contacts/" + name; }

struct LookRow {
  double date, azimuthDeg, elevationDeg, rangeKm;
};
struct PassRow {
  double aos, los;
};

// Returns through parameters because ASSERT_TRUE needs a void function. A failed assertion leaves
// this function but not the test, so the callers check the row counts before they go on.
void ReadReference(std::vector<LookRow>& looks, std::vector<PassRow>& passes) {
  std::ifstream in(DataPath("aster1_kir1_reference.csv"));
  ASSERT_TRUE(in) << "missing reference table";
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream s(line);
    std::string kind, field;
    std::getline(s, kind, ',');
    std::vector<double> v;
    while (std::getline(s, field, ',')) v.push_back(std::stod(field));
    // The first field tells the two kinds of row apart. A row of another kind or with a wrong
    // number of values is passed over without an error, which again leaves it to the counts to
    // notice.
    if (kind == "look" && v.size() == 4) looks.push_back({v[0], v[1], v[2], v[3]});
    if (kind == "pass" && v.size() == 2) passes.push_back({v[0], v[1]});
  }
}

// root is initialised from k, so k must be declared first. AddRefed gives the wrapper a reference
// of its own beside the one k holds.
struct Fixture {
  Ref<Kelmor> k = LoadDefaultScenario();
  Vormek::CKelmor root{k.AddRefed()};
  Vormek::CXOrbit Orbit() const { return root.SatelliteByName(L"Aster-1").Orbit(); }
  Vormek::CXAntenna Antenna() const { return root.Antennas().Item(COleVariant(L"KIR-1")); }
};

// Works on a new analysis with a new antenna list, so the scenario's own analysis keeps its
// antennas. The list must be set before Antennas().Add, which adds to whichever list is current.
// The orbit is passed both as an entry and as the selection's satellite, and still has to be
// searched once for the pass count to match.
Vormek::CXTasks Contacts(const Fixture& f, Vormek::CXAntenna antenna, DATE start, DATE end) {
  Vormek::CXAccessAnalysis access = f.root.Access().NewAnalysis();
  access.SetAntennas(f.root.Factory().NewAntennaList());
  access.Antennas().Add(antenna);
  Vormek::CXSatelliteSelection selection = f.root.Satellites().NewSelection();
  selection.List().Add(f.Orbit());
  selection.List().SetSatellite(f.Orbit());
  return access.ComputeContacts(selection, start, end);
}

}  // namespace

// Not a check: writes the model's Earth-fixed track of Aster-1 over the default day that the
// reference script reads. Run with --gtest_also_run_disabled_tests after an orbit model change.
TEST(ContactsReference, DISABLED_WriteAsterTrack) {
  Fixture f;
  const Orbit& orbit = *f.k->SatelliteByName(L"Aster-1")->CurrentOrbit();
  std::ofstream out(DataPath("aster1_ecef.csv"));
  out << "# Aster-1 (default scenario, current orbit), Earth-fixed state from the scenario model every 120 s\n";
  out << "# written by ContactsReference.DISABLED_WriteAsterTrack; units: automation date, km, km/s\n";
  out << "date,x_km,y_km,z_km,vx_km_s,vy_km_s,vz_km_s\n";
  // A date has five digits before the point, so 13 digits leave eight after it, which is a step of
  // about 1 ms.
  out.precision(13);
  const DATE start = f.k->clock->start, end = f.k->clock->end;
  // The track reaches half an hour beyond either end of the day, so passes near the ends have
  // states around them. Each date is computed from the start, so rounding does not build up over
  // the steps.
  for (double s = -1800.0; AddSeconds(start, s) <= AddSeconds(end, 1800.0); s += 120.0) {
    const DATE t = AddSeconds(start, s);
    // The state is turned to the Earth-fixed frame at the same instant it is taken, then written
    // in km where the model holds metres.
    StateVector e = TodToEcef(orbit.PathAt(t).StateTodCovered(t), t);
    out << t << ',' << e.positionM.x / 1000 << ',' << e.positionM.y / 1000 << ',' << e.positionM.z / 1000 << ','
        << e.velocityMPerS.x / 1000 << ',' << e.velocityMPerS.y / 1000 << ',' << e.velocityMPerS.z / 1000 << '\n';
  }
}

TEST(ContactsReference, LookAnglesAndRangeMatchTheStationFrame) {
  std::vector<LookRow> looks;
  std::vector<PassRow> passes;
  ReadReference(looks, passes);
  ASSERT_GE(looks.size(), 20u);
  Fixture f;
  Vormek::CXOrbit orbit = f.Orbit();
  Vormek::CXAntenna antenna = f.Antenna();
  for (const LookRow& r : looks) {
    SCOPED_TRACE(r.date);
    double az = 0, el = 0;
    orbit.LookAngles(r.date, antenna, az, el);
    // The plain difference fails across north: 359.999 against 0.001 gives 359.998, which the
    // remainder folds to -0.002.
    double dAz = std::remainder(az - r.azimuthDeg, 360.0);
    EXPECT_NEAR(dAz, 0.0, kAngleToleranceDeg);
    EXPECT_NEAR(el, r.elevationDeg, kAngleToleranceDeg);
    EXPECT_NEAR(antenna.Range(orbit, r.date), r.rangeKm, kRangeToleranceKm);
    // Invariant, independent of the table: azimuth in [0, 360).
    EXPECT_GE(az, 0.0);
    EXPECT_LT(az, 360.0);
  }
}

TEST(ContactsReference, EveryPassOfTheDayWithItsMaskAndMinima) {
  std::vector<LookRow> looks;
  std::vector<PassRow> passes;
  ReadReference(looks, passes);
  ASSERT_GE(passes.size(), 4u);
  Fixture f;
  Vormek::CXTasks contacts = Contacts(f, f.Antenna(), f.k->clock->start, f.k->clock->end);
  // The loop indexes passes by the engine's count, so the two must agree first. Items count from 1
  // and the vector from 0, hence i - 1, and both lists must be in time order.
  ASSERT_EQ(contacts.Count(), static_cast<long>(passes.size()));
  for (long i = 1; i <= contacts.Count(); ++i) {
    SCOPED_TRACE(i);
    Vormek::CXTask task = contacts.Item(i);
    EXPECT_NEAR(SecondsBetween(passes[i - 1].aos, task.Start()), 0.0, kInstantToleranceS);
    EXPECT_NEAR(SecondsBetween(passes[i - 1].los, task.End()), 0.0, kInstantToleranceS);
    EXPECT_NEAR(task.Duration(), SecondsBetween(task.Start(), task.End()), 1e-6);
    EXPECT_EQ(task.Name(), CString(L"KIR-1"));
  }
}
