// Scenario files and automation dates.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>

#include "halvex/TimeUTC.h"
#include "model/scenario/Date.h"
#include "model/bodies/Constants.h"
#include "model/scenario/ScenarioFile.h"

using namespace model;

namespace {

// References: DATE 0 is 1899-12-30 00:00; J2000.0 (2000-01-01 12:00, JD 2451545.0) is
// JD - 2415018.5 = 36526.5 days after it.
TEST(Date, IsoAndDateAgree) {
  // Every row is tested in both directions. Parsing may miss by 1e-9 day, about 0.09 ms, but
  // formatting must give back exactly the same text, so a new row needs its ISO string in full
  // form with three decimals and the Z.
  struct Row {
    const char* iso;
    DATE date;
  };
  // The whole part of a DATE selects the day and the size of its fraction gives the time within
  // it. -2.75 is day -2, 1899-12-28, plus 0.75 of a day, 18:00. Read as a plain signed number it
  // would be 2.75 days before the epoch, which is 06:00 on 1899-12-27.
  const Row rows[] = {
      {"1899-12-30T00:00:00.000Z", 0.0},       {"1899-12-30T06:00:00.000Z", 0.25},
      {"1899-12-29T06:00:00.000Z", -1.25},  // before the epoch the fraction still counts forward
      {"1899-12-28T18:00:00.000Z", -2.75},     {"1900-01-01T00:00:00.000Z", 2.0},
      {"2000-01-01T12:00:00.000Z", 36526.5},   {"2024-02-29T23:59:59.500Z", 45351.0 + (86399.5 / 86400.0)},
      {"1600-03-01T00:00:00.000Z", -109511.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.iso);
    auto d = IsoToDate(r.iso);
    // The fatal assertion leaves the test here, so a failed parse is not dereferenced on the next
    // line.
    ASSERT_TRUE(d);
    EXPECT_NEAR(*d, r.date, 1e-9);
    // The comparison is exact, so zero milliseconds must still be written as .000, and the row
    // ending in 59.500 must not come out as 59.499 through floating-point truncation.
    EXPECT_EQ(DateToIso(r.date), r.iso);
  }
  // Invariant: days -> DATE -> days.
  for (double days : {-3.75, -1.0, -0.25, 0.0, 0.5, 40000.125})
    EXPECT_DOUBLE_EQ(DateToContinuousDays(ContinuousDaysToDate(days)), days) << days;
}

// Each string breaks one rule: empty text, a leap day in a common year, month 13, hour 24, minute
// 60, no zone letter, a space in place of T, a decimal point without digits, a numeric offset, and
// the 31st of a 30-day month.
TEST(Date, RejectsImpossibleOrMalformedTimes) {
  for (const char* bad : {"", "2023-02-29T00:00:00Z", "2024-13-01T00:00:00Z", "2024-01-01T24:00:00Z",
                          "2024-01-01T00:60:00Z", "2024-01-01T00:00:00", "2024-01-01 00:00:00Z",
                          "2024-01-01T00:00:00.Z", "2024-01-01T00:00:00+01:00", "2024-04-31T00:00:00Z"})
    EXPECT_FALSE(IsoToDate(bad)) << bad;
  // The counterpart of the first bad date: the same day in a leap year is accepted, so the refusal
  // of 2023 depends on the year. It also shows that the fraction of a second may be left out.
  EXPECT_TRUE(IsoToDate("2024-02-29T00:00:00Z"));
}

TEST(ScenarioFile, DefaultScenario) {
  auto k = LoadDefaultScenario();
  ASSERT_EQ(k->satellites->Count(), 3);
  EXPECT_EQ(k->satellites->At(1)->name, L"Aster-1");
  // Find looks a satellite up by name and the result is used unchecked, so renaming this one in
  // the default scenario breaks the test at this line.
  EXPECT_FALSE(k->satellites->Find(L"Relay")->visible);
  EXPECT_EQ(k->satellites->Find(L"Relay")->style->color, 0xFF0000u);
  const Orbit* nominal = k->satellites->At(1)->CurrentOrbit();
  // A sun-synchronous 29-day, 421-orbit design: the node turns with the mean Sun and 421 nodal
  // periods last 29 days of the Earth's rotation relative to the node.
  EXPECT_EQ(nominal->design, kDesignSunSynchronous);
  EXPECT_EQ(nominal->repeatDays, 29);
  EXPECT_EQ(nominal->repeatOrbits, 421);
  EXPECT_DOUBLE_EQ(nominal->periodToleranceSeconds, 2.5);
  const J2Orbit& p = nominal->Propagator();
  // One turn of the node per tropical year is about 1.99e-7 rad/s, or 0.986 deg a day. The
  // tolerance of 1e-13 therefore allows a relative error of about 5e-7.
  EXPECT_NEAR(p.Rates().raanRadPerS, kTwoPi / (kTropicalYearDays * kSecondsPerDay), 1e-13);
  // The time the Earth takes to turn once relative to the orbit's node. With the node following
  // the mean Sun this comes to about 86400 s, so 29 of them divided by 421 revolutions gives a
  // nodal period near 5951.5 s.
  double nodalDayS = kTwoPi / (kEarthRotationRadPerS - p.Rates().raanRadPerS);
  // The tolerance applies to the whole 29-day cycle. Spread over 421 revolutions it leaves about
  // 24 microseconds for each.
  EXPECT_NEAR(421 * p.NodalPeriodNominalSeconds(), 29 * nodalDayS, 0.01);
  // Exact equality of doubles holds here because the instant is a midnight, a whole number of days
  // that a double represents without rounding.
  EXPECT_EQ(*IsoToDate("2024-03-01T00:00:00Z"), nominal->Epoch());
  const Orbit* list = k->satellites->At(2)->CurrentOrbit();
  EXPECT_EQ(list->kind, kOrbitKindList);
  ASSERT_EQ(list->members->Count(), 2);
  // A list orbit has to report the same epoch as its member At(1).
  EXPECT_EQ(list->Epoch(), list->members->At(1)->Epoch());
  // A constellation that names a scenario satellite shares it.
  auto& lyra = *k->constellations->At(1);
  ASSERT_EQ(lyra.satellites->Count(), 3);
  // This compares object identity, not names or values. A copy with the same name would fail, and
  // changes made through one collection would then not show in the other.
  EXPECT_EQ(lyra.satellites->At(1), k->satellites->At(1));
  // Antennas are in their site and in the scenario's list; position defaults to the site's.
  ASSERT_EQ(k->antennas->Count(), 4);
  EXPECT_EQ(k->antennas->At(1), k->sites->At(1)->antennas->At(1));
  EXPECT_DOUBLE_EQ(k->antennas->At(2)->latitudeDeg, 67.857);
  EXPECT_LT(k->clock->start, k->clock->end);
}

// A valid file whose satellite block is replaced per case; the satellite starts on line 3.
std::string WithSatellite(const std::string& satellite) {
  return "{\n"
         "  \"timeSpan\": {\"start\": \"2024-01-01T00:00:00Z\", \"end\": \"2024-01-02T00:00:00Z\"},\n"
         "  \"satellites\": [\n" +
         satellite + "\n  ]\n}\n";
}

TEST(ScenarioFile, ErrorsNameFileLineAndField) {
  const std::string orbit =
      "      \"orbits\": [{\"name\": \"O\", \"epoch\": \"2024-01-01T00:00:00Z\",\n"
      "        \"elements\": {\"heightKm\": 700, \"eccentricity\": 0.001, \"inclinationDeg\": 98,\n"
      "                     \"raanDeg\": 0, \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0}}]";
  struct Case {
    const char* what;
    // The complete file text. The syntax, missing time span and trailing comma cases write it out
    // themselves instead of using WithSatellite, so their lines count from their own first brace.
    std::string text;
    int line;
    // The path from the root of the file, with array indices counted from 0. It is empty for
    // syntax errors, which belong to no field.
    const char* field;
    // Only a part of the message that must be present, so the rest of the wording can change
    // without touching the table.
    const char* message;
  };
  // Some rows hold a second fault and so fix the order of checks. The bad epoch comes with empty
  // elements, and the unknown frame stands in a history of one state, yet the epoch and the frame
  // must be reported first. Faults that follow from several values blame one field. With 700 km
  // and e = 0.9 the perigee is 7078.137 x 0.1 = 707.8 km, charged to the eccentricity. At 7000 km
  // escape speed is about 10.7 km/s, so 11.0 is refused; 2.0 km/s gives a perigee of roughly 255
  // km, also charged to the velocity.
  const Case cases[] = {
      {"unknown field", WithSatellite("    {\"name\": \"S\",\n      \"color\": 5,\n" + orbit + "}"), 5,
       "satellites[0].color", "unknown field"},
      {"missing name", WithSatellite("    {\n" + orbit + "}"), 4, "satellites[0].name", "missing"},
      {"e >= 1",
       WithSatellite(
           "    {\"name\": \"S\",\n      \"orbits\": [{\"name\": \"O\", \"epoch\": \"2024-01-01T00:00:00Z\",\n"
           "        \"elements\": {\"heightKm\": 700,\n          \"eccentricity\": 1.0, \"inclinationDeg\": 98,"
           " \"raanDeg\": 0, \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0}}]}"),
       7, "satellites[0].orbits[0].elements.eccentricity", "below 1"},
      {"negative height",
       WithSatellite(
           "    {\"name\": \"S\",\n      \"orbits\": [{\"name\": \"O\", \"epoch\": \"2024-01-01T00:00:00Z\",\n"
           "        \"elements\": {\"heightKm\": -1, \"eccentricity\": 0, \"inclinationDeg\": 98,"
           " \"raanDeg\": 0, \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0}}]}"),
       6, "satellites[0].orbits[0].elements.heightKm", "negative"},
      {"wrong type", WithSatellite("    {\"name\": \"S\", \"visible\": \"yes\",\n" + orbit + "}"), 4,
       "satellites[0].visible", "true or false"},
      {"bad epoch",
       WithSatellite(
           "    {\"name\": \"S\",\n      \"orbits\": [{\"name\": \"O\",\n        \"epoch\": \"2024-02-30T00:00:00Z\","
           " \"elements\": {}}]}"),
       6, "satellites[0].orbits[0].epoch", "valid UTC"},
      {"duplicate name", WithSatellite("    {\"name\": \"S\",\n" + orbit + "},\n    {\"name\": \"S\",\n" + orbit + "}"),
       8, "satellites[1].name", "another satellite"},
      {"syntax", "{\n  \"timeSpan\": {\"start\": \"2024-01-01T00:00:00Z\",\n  \"end\" \"x\"}\n}\n", 3, "",
       "not valid JSON"},
      {"missing time span", "{\n  \"satellites\": []\n}\n", 1, "timeSpan", "missing"},
      {"unknown frame",
       WithSatellite("    {\"name\": \"S\", \"stateHistory\": [\n      {\"epoch\": \"2024-01-01T00:00:00Z\",\n"
                     "       \"frame\": \"J2000\", \"positionKm\": [7000, 0, 0], \"velocityKmPerS\": [0, 7.5, 0]}]}"),
       6, "satellites[0].stateHistory[0].frame", "unknown frame"},
      {"state inside the Earth",
       WithSatellite("    {\"name\": \"S\", \"stateHistory\": [\n      {\"epoch\": \"2024-01-01T00:00:00Z\","
                     " \"frame\": \"TOD\",\n       \"positionKm\": [6000, 0, 0], \"velocityKmPerS\": [0, 7.5, 0]}]}"),
       6, "satellites[0].stateHistory[0].positionKm", "above the Earth"},
      {"elements and design",
       WithSatellite("    {\"name\": \"S\", \"orbits\": [{\"name\": \"O\", \"epoch\": \"2024-01-01T00:00:00Z\"}]}"), 4,
       "satellites[0].orbits[0].elements", "exactly one of elements and design"},
      {"design without size",
       WithSatellite("    {\"name\": \"S\", \"orbits\": [{\"name\": \"O\", \"epoch\": \"2024-01-01T00:00:00Z\",\n"
                     "      \"design\": {\"kind\": \"sunSynchronous\", \"eccentricity\": 0, \"raanDeg\": 0,"
                     " \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0}}]}"),
       5, "satellites[0].orbits[0].design", "exactly one of semiMajorAxisKm and heightKm"},
      {"exact repeat without inclination",
       WithSatellite(
           "    {\"name\": \"S\", \"orbits\": [{\"name\": \"O\", \"epoch\": \"2024-01-01T00:00:00Z\",\n"
           "      \"design\": {\"kind\": \"exactRepeat\", \"repeatDays\": 1, \"repeatOrbits\": 14, \"eccentricity\": 0,"
           " \"raanDeg\": 0, \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0}}]}"),
       5, "satellites[0].orbits[0].design.inclinationDeg", "missing"},
      {"no repeat solution",
       WithSatellite("    {\"name\": \"S\", \"orbits\": [{\"name\": \"O\", \"epoch\": \"2024-01-01T00:00:00Z\",\n"
                     "      \"design\": {\"kind\": \"sunSynchronous\", \"repeatDays\": 1,\n       \"repeatOrbits\": 40,"
                     " \"eccentricity\": 0, \"raanDeg\": 0, \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0}}]}"),
       6, "satellites[0].orbits[0].design.repeatOrbits", "no sun-synchronous orbit"},
      {"panel efficiency",
       WithSatellite("    {\"name\": \"S\", \"solarPanels\": [{\"name\": \"P\", \"areaM2\": 2,\n"
                     "      \"efficiency\": 0, \"normalBody\": [0, 0, -1]}]}"),
       5, "satellites[0].solarPanels[0].efficiency", "(0, 1]"},
      {"panel normal",
       WithSatellite("    {\"name\": \"S\", \"solarPanels\": [{\"name\": \"P\", \"areaM2\": 2,"
                     " \"efficiency\": 0.3,\n      \"normalBody\": [0, 0, 0]}]}"),
       5, "satellites[0].solarPanels[0].normalBody", "zero vector"},
      {"attitude law",
       WithSatellite("    {\"name\": \"S\",\n      \"attitude\": {\"name\": \"A\", \"law\": \"inertial\"}}"), 5,
       "satellites[0].attitude.law", "nadir"},
      {"history order",
       WithSatellite(
           "    {\"name\": \"S\", \"elementHistory\": [\n"
           "      {\"epoch\": \"2024-01-02T00:00:00Z\", \"elements\": {\"semiMajorAxisKm\": 7000, \"eccentricity\": 0,"
           " \"inclinationDeg\": 98, \"raanDeg\": 0, \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0}},\n"
           "      {\"epoch\": \"2024-01-01T00:00:00Z\", \"elements\": {\"semiMajorAxisKm\": 7000, \"eccentricity\": 0,"
           " \"inclinationDeg\": 98, \"raanDeg\": 0, \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0}}]}"),
       6, "satellites[0].elementHistory[1].epoch", "increasing"},
      {"missing element",
       WithSatellite(
           "    {\"name\": \"S\", \"orbits\": [{\"name\": \"O\", \"epoch\": \"2024-01-01T00:00:00Z\",\n"
           "      \"elements\": {\"heightKm\": 700, \"eccentricity\": 0,\n       \"raanDeg\": 0, \"argPerigeeDeg\": 0,"
           " \"meanAnomalyDeg\": 0}}]}"),
       5, "satellites[0].orbits[0].elements.inclinationDeg", "missing"},
      {"e >= 1 in an element set",
       WithSatellite(
           "    {\"name\": \"S\", \"elementHistory\": [\n      {\"epoch\": \"2024-01-01T00:00:00Z\", \"elements\":"
           " {\"semiMajorAxisKm\": 7000,\n       \"eccentricity\": 1.2, \"inclinationDeg\": 98, \"raanDeg\": 0,"
           " \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0}}]}"),
       6, "satellites[0].elementHistory[0].elements.eccentricity", "below 1"},
      {"negative height in a design",
       WithSatellite(
           "    {\"name\": \"S\", \"orbits\": [{\"name\": \"O\", \"epoch\": \"2024-01-01T00:00:00Z\",\n"
           "      \"design\": {\"kind\": \"sunSynchronous\", \"heightKm\": -5, \"eccentricity\": 0, \"raanDeg\": 0,"
           " \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0}}]}"),
       5, "satellites[0].orbits[0].design.heightKm", "negative"},
      {"unknown field in a state",
       WithSatellite("    {\"name\": \"S\", \"stateHistory\": [\n      {\"epoch\": \"2024-01-01T00:00:00Z\", "
                     "\"frame\": \"TOD\",\n"
                     "       \"positionKm\": [7000, 0, 0], \"velocityKmPerS\": [0, 7.5, 0], \"covariance\": 1}]}"),
       6, "satellites[0].stateHistory[0].covariance", "unknown field"},
      {"one state only",
       WithSatellite(
           "    {\"name\": \"S\", \"stateHistory\": [\n      {\"epoch\": \"2024-01-01T00:00:00Z\", \"frame\": \"TOD\","
           " \"positionKm\": [7000, 0, 0], \"velocityKmPerS\": [0, 7.5, 0]}]}"),
       5, "satellites[0].stateHistory[0]", "at least two states"},
      {"state at escape speed",
       WithSatellite(
           "    {\"name\": \"S\", \"stateHistory\": [\n      {\"epoch\": \"2024-01-01T00:00:00Z\", \"frame\": \"TOD\","
           " \"positionKm\": [7000, 0, 0],\n       \"velocityKmPerS\": [0, 11.0, 0]}]}"),
       6, "satellites[0].stateHistory[0].velocityKmPerS", "closed orbit"},
      {"states out of order",
       WithSatellite("    {\"name\": \"S\", \"stateHistory\": [\n"
                     "      {\"epoch\": \"2024-01-01T00:01:00Z\", \"frame\": \"TOD\", \"positionKm\": [7000, 0, 0], "
                     "\"velocityKmPerS\": [0, 7.5, 0]},\n"
                     "      {\"epoch\": \"2024-01-01T00:00:00Z\", \"frame\": \"TOD\", \"positionKm\": [7000, 0, 0], "
                     "\"velocityKmPerS\": [0, 7.5, 0]}]}"),
       6, "satellites[0].stateHistory[1].epoch", "increasing"},
      {"semi-major axis inside the Earth",
       WithSatellite("    {\"name\": \"S\", \"orbits\": [{\"name\": \"O\", \"epoch\": \"2024-01-01T00:00:00Z\",\n"
                     "      \"elements\": {\"semiMajorAxisKm\": 100, \"eccentricity\": 0, \"inclinationDeg\": 98,"
                     " \"raanDeg\": 0, \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0}}]}"),
       5, "satellites[0].orbits[0].elements.semiMajorAxisKm", "below the Earth's surface"},
      {"perigee inside the Earth",
       WithSatellite("    {\"name\": \"S\", \"orbits\": [{\"name\": \"O\", \"epoch\": \"2024-01-01T00:00:00Z\",\n"
                     "      \"elements\": {\"heightKm\": 700,\n       \"eccentricity\": 0.9, \"inclinationDeg\": 98,"
                     " \"raanDeg\": 0, \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0}}]}"),
       6, "satellites[0].orbits[0].elements.eccentricity",
       "perigee, 707.8 km from the Earth's centre, lies below the Earth's surface (6378.137 km)"},
      {"orbit not closed near the Earth",
       WithSatellite("    {\"name\": \"S\", \"orbits\": [{\"name\": \"O\", \"epoch\": \"2024-01-01T00:00:00Z\",\n"
                     "      \"elements\": {\"semiMajorAxisKm\": 1e300, \"eccentricity\": 0, \"inclinationDeg\": 98,"
                     " \"raanDeg\": 0, \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0}}]}"),
       5, "satellites[0].orbits[0].elements.semiMajorAxisKm", "does not close within 1500000 km"},
      {"designed perigee inside the Earth",
       WithSatellite(
           "    {\"name\": \"S\", \"orbits\": [{\"name\": \"O\", \"epoch\": \"2024-01-01T00:00:00Z\",\n"
           "      \"design\": {\"kind\": \"sunSynchronous\", \"heightKm\": 700,\n       \"eccentricity\": 0.5,"
           " \"raanDeg\": 0, \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0}}]}"),
       6, "satellites[0].orbits[0].design.eccentricity", "below the Earth's surface"},
      {"state falling into the Earth",
       WithSatellite(
           "    {\"name\": \"S\", \"stateHistory\": [\n      {\"epoch\": \"2024-01-01T00:00:00Z\", \"frame\": \"TOD\","
           " \"positionKm\": [7000, 0, 0],\n       \"velocityKmPerS\": [0, 2.0, 0]}]}"),
       6, "satellites[0].stateHistory[0].velocityKmPerS", "below the Earth's surface"},
      {"number out of range",
       WithSatellite("    {\"name\": \"S\", \"orbits\": [{\"name\": \"O\", \"epoch\": \"2024-01-01T00:00:00Z\",\n"
                     "      \"elements\": {\"heightKm\": 1e999, \"eccentricity\": 0, \"inclinationDeg\": 98,"
                     " \"raanDeg\": 0, \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0}}]}"),
       5, "satellites[0].orbits[0].elements.heightKm", "number out of range: 1e999"},
      {"number out of range in an array",
       WithSatellite(
           "    {\"name\": \"S\", \"stateHistory\": [\n      {\"epoch\": \"2024-01-01T00:00:00Z\", \"frame\": \"TOD\","
           " \"positionKm\": [7000,\n       -1e400, 0], \"velocityKmPerS\": [0, 7.5, 0]}]}"),
       6, "satellites[0].stateHistory[0].positionKm[1]", "number out of range: -1e400"},
      {"trailing comma",
       "{\n  \"timeSpan\": {\"start\": \"2024-01-01T00:00:00Z\", \"end\": \"2024-01-02T00:00:00Z\"},\n}\n", 3, "",
       "not valid JSON"},
  };
  for (const Case& c : cases) {
    // Adds the row's description to every failure below, as the assertions themselves are the same
    // for all rows.
    SCOPED_TRACE(c.what);
    try {
      // The text is parsed from memory. The second argument is only the name that errors must
      // carry, and no such file is needed.
      LoadScenarioText(c.text, "mission.json");
      // A non-fatal failure, so the remaining rows still run when one bad file is accepted. FAIL
      // would leave the whole test.
      ADD_FAILURE() << "loaded";
    } catch (const ScenarioError& e) {
      EXPECT_EQ(e.File(), "mission.json");
      EXPECT_EQ(e.Line(), c.line) << e.what();
      EXPECT_EQ(e.Field(), c.field) << e.what();
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.what();
      // rfind with position 0 can match only at the start, so a result of 0 means that what()
      // begins with the file name and line, for example "mission.json:5: ".
      EXPECT_EQ(std::string(e.what()).rfind("mission.json:" + std::to_string(c.line) + ": ", 0), 0u) << e.what();
    }
  }
}

// Depth is refused at once: 100,000 levels once took minutes and gigabytes.
TEST(ScenarioFile, DeepNestingIsRefusedAtOnce) {
  // Arrays and objects are both tried, so the depth limit has to hold for each kind of nesting.
  for (const char* open : {"[", "{\"a\":"}) {
    SCOPED_TRACE(open);
    std::string text = "{\"satellites\":\n";
    for (int i = 0; i < 100000; ++i) text += open;
    // The clock starts after the text is built, so only the loading counts against the limit of
    // one second. A steady clock is not disturbed by adjustments of the system time.
    auto start = std::chrono::steady_clock::now();
    try {
      LoadScenarioText(text, "deep.json");
      ADD_FAILURE() << "loaded";
    } catch (const ScenarioError& e) {
      EXPECT_EQ(e.Line(), 2) << e.what();
      EXPECT_NE(e.Message().find("nested deeper than 64 levels"), std::string::npos) << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  }
}

TEST(ScenarioFile, AHugeNumberIsQuotedShort) {
  // A hundred thousand sevens make a number of about 7.8e99999, far beyond the largest double,
  // near 1.8e308.
  std::string digits(100000, '7');
  std::string text = "{\n  \"timeSpan\": " + digits + "\n}\n";
  try {
    LoadScenarioText(text, "huge.json");
    FAIL() << "loaded";
  } catch (const ScenarioError& e) {
    EXPECT_EQ(e.Line(), 2) << e.what();
    // A time span should be an object, but the range of the number is reported before its type.
    EXPECT_EQ(e.Field(), "timeSpan");
    // The error must quote only the beginning of the number; quoting it whole would make the
    // message over 100,000 characters long.
    EXPECT_LT(std::string(e.what()).size(), 200u) << e.what();
    EXPECT_NE(e.Message().find("number out of range: 7777"), std::string::npos) << e.what();
  }
}

TEST(ScenarioFile, ListOrbitMembersMustBeOrdered) {
  std::string text = WithSatellite(
      "    {\"name\": \"S\", \"orbits\": [{\"name\": \"L\", \"kind\": \"list\", \"listPeriodDays\": 5, \"orbits\": [\n"
      "      {\"name\": \"a\", \"epoch\": \"2024-01-02T00:00:00Z\", \"elements\": {\"semiMajorAxisKm\": 7000, "
      "\"eccentricity\": 0,"
      " \"inclinationDeg\": 98, \"raanDeg\": 0, \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0}},\n"
      "      {\"name\": \"b\", \"epoch\": \"2024-01-01T00:00:00Z\", \"elements\": {\"semiMajorAxisKm\": 7000, "
      "\"eccentricity\": 0,"
      " \"inclinationDeg\": 98, \"raanDeg\": 0, \"argPerigeeDeg\": 0, \"meanAnomalyDeg\": 0}}]}]}");
  try {
    LoadScenarioText(text, "f.json");
    FAIL() << "loaded";
  } catch (const ScenarioError& e) {
    EXPECT_EQ(e.Field(), "satellites[0].orbits[0].orbits[1].epoch");
    EXPECT_EQ(e.Line(), 6);
  }
}

TEST(ScenarioFile, FilesAndMissingFiles) {
  std::string path = testing::TempDir() + "/scenario-test.json";
  {
    // The stream lives in its own block so that it is closed, and its buffer written to disk,
    // before the file is loaded below.
    std::ofstream out(path);
    out << DefaultScenarioJson();
  }
  EXPECT_EQ(LoadScenarioFile(path)->satellites->Count(), 3);
  try {
    LoadScenarioFile(path + ".missing");
    FAIL() << "loaded";
  } catch (const ScenarioError& e) {
    // A file that cannot be opened must raise the same exception type as bad content, with the
    // path in its text, so callers need only one handler.
    EXPECT_NE(std::string(e.what()).find("scenario-test.json.missing"), std::string::npos);
  }
}

// The member in force is the last one whose epoch is not after the instant. Before the first epoch
// the first member applies, after the last epoch the last one continues, and an empty list gives
// null.
TEST(Scenario, OrbitAtChoosesTheMemberInForce) {
  auto k = Kelmor::Create();
  auto list = Make<ObjectList<Orbit>>(k->Context());
  EXPECT_EQ(OrbitAt(*list, 1.0), nullptr);
  for (double epoch : {100.0, 103.0, 105.0}) {
    // The name is the epoch as a whole number, which lets the rows below state the expected member
    // directly. The orbits get no elements, since the choice is made by epoch alone.
    auto o = Make<Orbit>(k->Context(), std::to_wstring(static_cast<int>(epoch)));
    o->epoch = epoch;
    list->Add(o);
  }
  struct Row {
    DATE t;
    const wchar_t* member;
  };
  // Epochs are 100, 103 and 105. At 102.999 member 100 still applies, while exactly at 103 its
  // successor has taken over, so each interval includes its start and excludes its end. The
  // instants 90 and 500 lie outside all the epochs on either side.
  for (Row r : {Row{90, L"100"}, Row{100, L"100"}, Row{102.999, L"100"}, Row{103, L"103"}, Row{104, L"103"},
                Row{105, L"105"}, Row{500, L"105"}})
    EXPECT_EQ(OrbitAt(*list, r.t)->name, r.member) << r.t;
}

}  // namespace

namespace {
// The example in docs/scenario.md is a valid scenario.
TEST(ScenarioFile, DocumentedExampleLoads) {
  std::ifstream in(std::string(CELDRA_SOURCE_DIR) + "/docs/scenario.md");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto begin = doc.find("```json\n");
  // This also catches a document that could not be opened: the text is then empty and the marker
  // is not found.
  ASSERT_NE(begin, std::string::npos);
  // Skips the eight characters of the opening fence, newline included. The search for the closing
  // fence starts from here, as it would otherwise find the opening one again.
  begin += 8;
  auto end = doc.find("```", begin);
  auto k = LoadScenarioText(doc.substr(begin, end - begin), "scenario.md");
  EXPECT_EQ(k->constellations->At(1)->satellites->At(1), k->satellites->At(1));
  EXPECT_EQ(k->antennas->Count(), 1);
}
}  // namespace

// Fault: the revolution count across element sets integrated the whole gap at load, so two sets
// a thousand years apart held the loader for minutes. Beyond a week the count follows the
// set's mean motion; it must still be the number of nodal periods in the gap.
TEST(ScenarioFile, ElementSetsFarApartLoadAtOnceAndCountTheirRevolutions) {
  // The sets lie about 369,600 days apart. With a nodal period of roughly 5,900 s that makes some
  // 5.4 million revolutions, too many to integrate within the time allowed below.
  const char* text =
      "{\"timeSpan\": {\"start\": \"2024-03-01T00:00:00Z\", \"end\": \"2024-03-02T00:00:00Z\"},"
      "\"satellites\": [{\"name\": \"S\", \"elementHistory\": [\n"
      "  {\"epoch\": \"1012-02-29T00:00:00Z\", \"elements\": {\"semiMajorAxisKm\": 7071.1, \"eccentricity\": 0.0011,"
      " \"inclinationDeg\": 98.19, \"raanDeg\": 119.0, \"argPerigeeDeg\": 90.0, \"meanAnomalyDeg\": 0.0}},\n"
      "  {\"epoch\": \"2024-03-01T12:00:00Z\", \"elements\": {\"semiMajorAxisKm\": 7071.05, \"eccentricity\": 0.0012,"
      " \"inclinationDeg\": 98.19, \"raanDeg\": 120.5, \"argPerigeeDeg\": 91.0, \"meanAnomalyDeg\": 45.0}}]}]}\n";
  auto start = std::chrono::steady_clock::now();
  Ref<Kelmor> scenario = LoadScenarioText(text, "far.json");
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
  // This and the propagator taken from it below are references into the scenario, which has to
  // stay alive until the last check.
  const auto& sets = scenario->satellites->items.at(0)->elementHistory;
  ASSERT_EQ(sets.size(), 2u);
  const J2Orbit& first = sets[0]->Propagator();
  // The first epoch lies before 1899-12-30 and is a negative date, whose fraction runs forward.
  // SecondsBetween takes account of that, where a plain subtraction would be right only for some
  // times of day.
  const double gapSeconds = SecondsBetween(first.Epoch(), sets[1]->epoch);
  const double periods = gapSeconds / first.NodalPeriodNominalSeconds();
  // The gap is generally not a whole number of periods while revolutions are counted in whole
  // steps, so a difference of up to one is allowed.
  EXPECT_NEAR(static_cast<double>(sets[1]->revolutionAtEpoch - sets[0]->revolutionAtEpoch), periods, 1.0);
}

// Fault: an instant years from the epoch was integrated for minutes into gigabytes; it is refused.
TEST(ScenarioFile, AnInstantFarFromTheEpochIsRefusedNotIntegrated) {
  Ref<Kelmor> scenario = LoadScenarioText(
      "{\"timeSpan\": {\"start\": \"2024-03-01T00:00:00Z\", \"end\": \"2024-03-02T00:00:00Z\"},"
      "\"satellites\": [{\"name\": \"S\", \"orbits\": [{\"name\": \"N\", \"epoch\": \"2024-03-01T00:00:00Z\","
      " \"elements\": {\"heightKm\": 700.0, \"eccentricity\": 0.001, \"inclinationDeg\": 98.0, \"raanDeg\": 0.0,"
      " \"argPerigeeDeg\": 90.0, \"meanAnomalyDeg\": 0.0}}]}]}\n",
      "near.json");
  const J2Orbit& orbit = scenario->satellites->items.at(0)->orbits->items.at(0)->Propagator();
  // Days can be added to the epoch directly because the dates stay positive here. This line shows
  // that ordinary requests still work, so the refusals below are due to the distance alone.
  EXPECT_NO_THROW(orbit.StateTodAt(orbit.Epoch() + 10.0));
  // The scenario itself loads without complaint. The refusal comes from the orbit when the state
  // is requested, as std::out_of_range and not as a ScenarioError.
  EXPECT_THROW(orbit.StateTodAt(orbit.Epoch() + 1001.0), std::out_of_range);
  // The limit holds backwards as well; this instant is about a thousand years before the epoch.
  EXPECT_THROW(orbit.StateTodAt(orbit.Epoch() - 365000.0), std::out_of_range);
}
