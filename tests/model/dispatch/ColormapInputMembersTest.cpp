// The scenario members the colour-map builders read and write, through their wrappers: groups,
// antenna roles and delays, sensor and mode members, swath attributes, latency results, Clone,
// Split and Length, list edits and sorting, passes that keep their antenna, and the file fields
// behind them with their errors.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "celdralib/automation/Vormek.h"
#include "model/bodies/Constants.h"
#include "model/dispatch/FailureCode.h"
#include "model/scenario/ScenarioFile.h"
#include "model/sensors/SensorObjects.h"

using namespace model;
using model::failures::CodeOf;
using model::failures::kInvalid;

namespace {

// An equatorial circular orbit on the sphere (its nadir track stays on the equator), a polar
// one, two antennas with roles and one restricted to a satellite, a group over both.
const char* kFixture = R"({
  "timeSpan": { "start": "2024-06-01T00:00:00Z", "end": "2024-06-02T00:00:00Z" },
  "satellites": [
    { "name": "Eq", "deliveryDelayHours": 0.75, "linkFrequencyGHz": 8.1,
      "orbits": [ { "name": "O", "epoch": "2024-06-01T00:00:00Z",
        "elements": { "heightKm": 700, "eccentricity": 0, "inclinationDeg": 0,
                      "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ],
      "sensors": [ { "name": "Cam", "kind": "optical", "useFlaggedModes": true, "deliveryDelayHours": 2,
                     "downlinkDelay": { "seconds": 90 },
                     "modes": [ { "name": "Nadir", "flagged": true, "beams": [ { "minAngleDeg": -1, "maxAngleDeg": 1 } ],
                                  "alongTrackIfovMicrorad": 12.5, "acrossTrackIfovMicrorad": 13.5 },
                                { "name": "Side", "beams": [ { "minAngleDeg": 10, "maxAngleDeg": 20 } ] } ] },
                   { "name": "Sar", "kind": "radar",
                     "modes": [ { "name": "Strip", "beams": [ { "minAngleDeg": 20, "maxAngleDeg": 30 } ],
                                  "azimuthResolutionM": 5, "slantRangeResolutionM": 3 } ] } ] },
    { "name": "Polar",
      "orbits": [ { "name": "O", "epoch": "2024-06-01T00:00:00Z",
        "elements": { "heightKm": 700, "eccentricity": 0, "inclinationDeg": 90,
                      "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ] }
  ],
  "constellations": [ { "name": "C", "satellites": [ "Polar" ] } ],
  "groups": [ { "name": "G", "visible": false, "satellites": [ "Eq" ], "constellations": [ "C" ] } ],
  "sites": [
    { "name": "S", "latitudeDeg": 10, "longitudeDeg": 20, "heightKm": 0,
      "antennas": [ { "name": "Up", "uplink": true, "satellites": [ "Polar" ] },
                    { "name": "Down", "downlink": true, "deliveryDelayHours": 1.5, "coverageHeightKm": 800 } ] }
  ]
})";

// gtest builds a new fixture for every test, so edits to the scenario do not reach the next one.
// The members are initialised from those above them, so their order matters, and eq and cam are
// plain pointers that stay valid through k.
struct ColormapInputMembers : testing::Test {
  Ref<Kelmor> k = LoadScenarioText(kFixture, "fixture.json");
  Satellite* eq = k->satellites->At(1);
  Sensor* cam = eq->sensors->At(1);
  Vormek::CKelmor root{k.AddRefed()};
  DATE t0 = k->clock->start;

  // A swath of Eq's first mode over [t0 + a, t0 + b] days.
  Ref<Swath> SwathOver(double a, double b) {
    // The swath has no attitude, attributes or computed footprints yet. Tests that need footprints
    // call ComputeFootprints themselves, and those that need an attitude set it first.
    auto s = Make<Swath>(k->Context(), L"s", t0 + a, t0 + b);
    s->orbit = eq->CurrentOrbit();
    s->geometry = cam->modes->At(1)->geometry;
    s->instrument = cam->instrument;
    return s;
  }
  // Puts a model object behind its wrapper with a reference of its own, so the wrapper's release
  // at the end leaves the object to the fixture.
  template <class W, class T>
  static W Wrap(T* object) {
    return W(Ref<T>(object).AddRefed());
  }
};

// Checks both directions: values from the file are read through the wrappers, and values set
// through the wrappers are read from the model. Fields that the file leaves out for one object
// show the default beside a given value for another.
TEST_F(ColormapInputMembers, FileFieldsReachTheMembers) {
  Vormek::CXGroups groups = root.Groups();
  ASSERT_EQ(groups.Count(), 1);
  Vormek::CXGroup g = groups.Item(COleVariant(1L));
  EXPECT_EQ(g.Name(), CString(L"G"));
  EXPECT_FALSE(g.Visible());
  // The group holds the scenario's own objects.
  EXPECT_TRUE(g.Satellites().Item(COleVariant(1L)).IsSame(root.Satellites().Item(COleVariant(1L))));
  // Compares pointers, so a copy of the constellation with equal contents would fail.
  EXPECT_EQ(g.Constellations().Item(COleVariant(1L)).m_lpDispatch, k->constellations->At(1));

  auto sat = Wrap<Vormek::CXSatellite>(eq);
  EXPECT_DOUBLE_EQ(sat.DeliveryDelay(), 0.75);
  EXPECT_DOUBLE_EQ(eq->linkFrequencyGHz, 8.1);
  // Polar gives no link frequency, so this is the default, as 700 is below for the coverage height
  // of the first antenna.
  EXPECT_DOUBLE_EQ(k->satellites->At(2)->linkFrequencyGHz, 2.2);
  auto sensor = Wrap<Vormek::CXSensor>(cam);
  // The number stands for the sensor's kind: 0 for optical and 1 for radar.
  EXPECT_EQ(sensor.Number35(), 0);
  EXPECT_EQ(Wrap<Vormek::CXSensor>(eq->sensors->At(2)).Number35(), 1);
  EXPECT_TRUE(sensor.UseFlaggedModes());
  EXPECT_DOUBLE_EQ(sensor.DeliveryDelay(), 2.0);
  EXPECT_TRUE(sensor.DownlinkDelay().Enabled());
  EXPECT_DOUBLE_EQ(sensor.DownlinkDelay().Value(), 90.0);
  EXPECT_FALSE(Wrap<Vormek::CXSensor>(eq->sensors->At(2)).DownlinkDelay().Enabled());
  Vormek::CXSensorMode nadir = sensor.Modes().Item(COleVariant(1L));
  EXPECT_TRUE(nadir.Flag26());
  EXPECT_DOUBLE_EQ(nadir.Value59(), 12.5);
  EXPECT_DOUBLE_EQ(nadir.Value60(), 13.5);
  EXPECT_FALSE(Vormek::CXSensorMode(sensor.Modes().Item(COleVariant(2L))).Flag26());
  // The same two members serve both kinds of sensor. For an optical mode they hold the along-track
  // and across-track IFOV, here 12.5 and 13.5, and for a radar mode the azimuth and slant-range
  // resolution, here 5 and 3. A reader has to look at the kind before using them.
  Vormek::CXSensorMode strip = Wrap<Vormek::CXSensor>(eq->sensors->At(2)).Modes().Item(COleVariant(1L));
  EXPECT_DOUBLE_EQ(strip.Value59(), 5.0);
  EXPECT_DOUBLE_EQ(strip.Value60(), 3.0);

  Vormek::CXAntennas antennas = root.Antennas();
  Vormek::CXAntenna up = antennas.Item(COleVariant(1L)), down = antennas.Item(COleVariant(2L));
  EXPECT_TRUE(up.Uplink());
  EXPECT_FALSE(up.Downlink());
  EXPECT_TRUE(down.Downlink());
  EXPECT_DOUBLE_EQ(down.DeliveryDelay(), 1.5);
  EXPECT_DOUBLE_EQ(k->antennas->At(2)->coverageHeightKm, 800.0);
  EXPECT_DOUBLE_EQ(k->antennas->At(1)->coverageHeightKm, 700.0);
  // Up serves Polar only; Down, restricted to none, serves any.
  Vormek::CXSatellite polar = root.Satellites().Item(COleVariant(2L));
  EXPECT_FALSE(up.Serves(sat));
  EXPECT_TRUE(up.Serves(polar));
  EXPECT_TRUE(down.Serves(sat));

  // The delays are written back; a non-finite one is refused and the value stays.
  down.SetDeliveryDelay(2.25);
  EXPECT_DOUBLE_EQ(k->antennas->At(2)->deliveryDelayHours, 2.25);
  EXPECT_EQ(CodeOf([&] { down.SetDeliveryDelay(NAN); }), kInvalid);
  EXPECT_DOUBLE_EQ(down.DeliveryDelay(), 2.25);
  // The flag goes through to the model's mode, which the file had set to true.
  nadir.SetFlag26(FALSE);
  EXPECT_FALSE(cam->modes->At(1)->flagged);
}

// Each case changes one piece of the valid fixture and expects the load to fail with a message
// that names the field by its path. As the rest of the text stays valid, the error can be put down
// to that change.
TEST_F(ColormapInputMembers, FileErrorsNameTheField) {
  // from must match the fixture's text to the letter, spaces included. Where a short piece occurs
  // twice it carries its neighbours: the list with Polar also stands in the constellation, so the
  // antenna's case starts at "uplink".
  struct Case {
    const char* what;
    std::string from, to;
    const char* message;
  };
  const std::string text = kFixture;
  const Case cases[] = {
      {"a group names no satellite", R"("satellites": [ "Eq" ], "constellations")",
       R"("satellites": [ "Nobody" ], "constellations")",
       "groups[0].satellites[0]: no satellite of the scenario has this name"},
      {"a group names no constellation", R"("constellations": [ "C" ] })", R"("constellations": [ "D" ] })",
       "groups[0].constellations[0]: no constellation of the scenario has this name"},
      {"an antenna serves no such satellite", R"("uplink": true, "satellites": [ "Polar" ])",
       R"("uplink": true, "satellites": [ "Polr" ])",
       "antennas[0].satellites[0]: no satellite of the scenario has this name"},
      {"a radar mode with an optical field", R"("azimuthResolutionM": 5)", R"("alongTrackIfovMicrorad": 5)",
       "modes[0].alongTrackIfovMicrorad: an optical mode's field"},
      {"an unknown sensor kind", R"("kind": "radar")", R"("kind": "lidar")", "kind: must be \"optical\" or \"radar\""},
      {"a negative delay", R"("deliveryDelayHours": 1.5)", R"("deliveryDelayHours": -1.5)",
       "deliveryDelayHours: must lie in [0, inf]"},
      {"a zero coverage height", R"("coverageHeightKm": 800)", R"("coverageHeightKm": 0)",
       "coverageHeightKm: must be positive"},
      {"a zero link frequency", R"("linkFrequencyGHz": 8.1)", R"("linkFrequencyGHz": 0)",
       "linkFrequencyGHz: must be positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bad = text;
    const auto at = bad.find(c.from);
    // If the fixture is reworded and a piece is no longer found, the case stops here instead of
    // loading the unchanged text.
    ASSERT_NE(at, std::string::npos);
    // Replaces the first occurrence and no other, which is why from has to single out its place.
    bad.replace(at, c.from.size(), c.to);
    try {
      LoadScenarioText(bad, "bad.json");
      ADD_FAILURE() << "loaded";
    } catch (const ScenarioError& e) {
      // The message is looked for inside the whole text, so the file name, line and leading part
      // of the path may stand around it.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(ColormapInputMembers, AttributesKeepNumbersAndTexts) {
  auto swath = SwathOver(0.0, 0.01);
  Vormek::CXAttributes a = Wrap<Vormek::CXSwath>(swath.get()).Attributes();
  // The variant holds a double, so the attribute is kept as a number. SetText keeps text, and the
  // kind decides below which reads succeed.
  a.Add(L"DOWNLINK_DELAY", COleVariant(-1.0));
  a.SetText(L"Satellite", L"Eq");
  EXPECT_EQ(a.Count(), 2);
  EXPECT_DOUBLE_EQ(a.Number(L"DOWNLINK_DELAY"), -1.0);
  EXPECT_EQ(a.Text(L"Satellite"), CString(L"Eq"));
  // A number can be read as text and comes without decimals when it is whole. An absent name reads
  // as empty text.
  EXPECT_EQ(a.Text(L"DOWNLINK_DELAY"), CString(L"-1"));
  EXPECT_EQ(a.Text(L"absent"), CString());
  // Adding a name again replaces its value.
  a.Add(L"DOWNLINK_DELAY", COleVariant(30.0));
  EXPECT_EQ(a.Count(), 2);
  EXPECT_DOUBLE_EQ(a.Number(L"DOWNLINK_DELAY"), 30.0);
  // Reading a number is stricter than reading text: an absent name is an invalid argument, and an
  // attribute that holds text is a type mismatch, so a caller can tell the two apart.
  EXPECT_EQ(CodeOf([&] { a.Number(L"absent"); }), kInvalid);
  EXPECT_EQ(CodeOf([&] { a.Number(L"Satellite"); }), static_cast<WORD>(DispatchError::TypeMismatch));
}

// Sets members to values unlike their neighbours, so that one copied into the wrong place shows. A
// member added to Swath needs a line here and one among the checks below.
TEST_F(ColormapInputMembers, CloneCopiesEveryMemberAndAttribute) {
  auto swath = SwathOver(0.1, 0.12);
  swath->attitude = eq->attitude;
  // A text attribute: the flag is false, the number is unused at 0 and the text comes last.
  swath->attributes->Set({L"Satellite", false, 0.0, L"Eq"});
  swath->latency->downlink->time = t0 + 0.2;
  swath->latency->downlink->referenceTime = t0 + 0.3;
  swath->latency->downlink->seconds = 42.0;
  swath->latency->tasking->time = t0 + 0.05;
  swath->links->Add(Make<Task>(k->Context(), L"p", t0, t0 + 0.01));
  swath->number60 = 1;
  swath->value40 = 4.0;
  swath->value41 = 4.1;
  swath->sensorSerial = cam->serial;
  // Computed before the clone is made, so that the copy has a footprint list to match.
  swath->ComputeFootprints();
  auto w = Wrap<Vormek::CXSwath>(swath.get());
  Vormek::CXSwath copy = w.Clone();
  ASSERT_NE(copy.m_lpDispatch, w.m_lpDispatch);
  // The wrapper's dispatch pointer is the model object itself, so the cast gives access to members
  // that are compared directly.
  const Swath& c = *static_cast<Swath*>(copy.m_lpDispatch);
  EXPECT_EQ(c.name, swath->name);
  EXPECT_EQ(c.start, swath->start);
  EXPECT_EQ(c.end, swath->end);
  // The clone shares the orbit, attitude, geometry and instrument with the original, so these are
  // compared by pointer. Its attributes and latency results are separate objects, which the last
  // lines of the test show by changing them.
  EXPECT_EQ(c.orbit.get(), swath->orbit.get());
  EXPECT_EQ(c.attitude.get(), swath->attitude.get());
  EXPECT_EQ(c.geometry.get(), swath->geometry.get());
  EXPECT_EQ(c.instrument.get(), swath->instrument.get());
  EXPECT_EQ(copy.Footprints().Count(), w.Footprints().Count());
  EXPECT_EQ(copy.Attributes().Text(L"Satellite"), CString(L"Eq"));
  EXPECT_EQ(copy.Latency().Downlink().Time(), t0 + 0.2);
  EXPECT_EQ(copy.Latency().Downlink().ReferenceTime(), t0 + 0.3);
  EXPECT_EQ(copy.Latency().Downlink().Seconds(), 42.0);
  EXPECT_EQ(copy.Latency().Tasking().Time(), t0 + 0.05);
  // Checks the number of links and not whether the copy holds the same task object.
  EXPECT_EQ(copy.Links().Count(), 1);
  EXPECT_EQ(copy.Number60(), 1);
  EXPECT_EQ(copy.Value40(), 4.0);
  EXPECT_EQ(copy.Value41(), 4.1);
  // The sensor's serial number, copied with the swath, ties it to cam. The radar sensor of the
  // same satellite has another and must not match.
  EXPECT_TRUE(copy.MadeBy(Wrap<Vormek::CXSensor>(cam)));
  EXPECT_FALSE(copy.MadeBy(Wrap<Vormek::CXSensor>(eq->sensors->At(2))));
  // The copy's results and attributes are its own.
  copy.Latency().Downlink().SetTime(0.0);
  copy.Attributes().SetText(L"Satellite", L"X");
  EXPECT_EQ(w.Latency().Downlink().Time(), t0 + 0.2);
  EXPECT_EQ(w.Attributes().Text(L"Satellite"), CString(L"Eq"));
}

// Pieces tile their swath: each starts where the one before ends, the first at the swath's
// start and the last at its end, of equal duration; checked on random spans and counts.
TEST_F(ColormapInputMembers, SplitPiecesTileTheSwath) {
  // A fixed seed, so a failing trial comes back on the next run with the same library.
  std::mt19937 random(27);
  // Spans run from 1e-4 days, which is 8.64 s, to 0.2 days, which is 4.8 hours, and begin up to
  // three days before or after the orbit's epoch.
  std::uniform_real_distribution<double> startDay(-3.0, 3.0), lengthDay(1e-4, 0.2);
  std::uniform_int_distribution<long> count(1, 9);
  for (int trial = 0; trial < 200; ++trial) {
    // The count is held as a double so that the duration below divides without truncation, and is
    // cast back where Split wants a whole number.
    const double a = startDay(random), n = static_cast<double>(count(random));
    auto swath = SwathOver(a, a + lengthDay(random));
    swath->attributes->Set({L"Satellite", false, 0.0, L"Eq"});
    Vormek::CXSwaths pieces = Wrap<Vormek::CXSwath>(swath.get()).Split(static_cast<long>(n));
    ASSERT_EQ(pieces.Count(), static_cast<long>(n));
    const double duration = SecondsBetween(swath->start, swath->end) / n;
    DATE at = swath->start;
    for (long i = 1; i <= pieces.Count(); ++i) {
      Vormek::CXSwath piece = pieces.Item(COleVariant(i));
      // Exact equality: a piece must start at the very value at which the one before ended, with
      // no room for a gap or an overlap from rounding.
      EXPECT_EQ(piece.Start(), at);
      // The durations get a tolerance because the cuts are rounded to dates, which resolve about
      // 0.6 microseconds at this size.
      EXPECT_NEAR(SecondsBetween(piece.Start(), piece.End()), duration, 1e-4);
      EXPECT_EQ(piece.Attributes().Text(L"Satellite"), CString(L"Eq"));
      at = piece.End();
    }
    // The last end must be the swath's own end to the bit, not the start plus n rounded steps.
    EXPECT_EQ(at, swath->end);
  }
  // A count of zero is refused with an error; no empty list comes back.
  EXPECT_EQ(CodeOf([&] { Wrap<Vormek::CXSwath>(SwathOver(0, 0.1).get()).Split(0L); }), kInvalid);
}

// On the sphere an equatorial orbit's nadir point stays on the equator, so its track is the arc
// R dlon between the longitudes of the first and last positions (the track turns eastwards
// less than once in 0.05 days).
TEST_F(ColormapInputMembers, LengthIsTheCentreTrackOverTheRotatingEarth) {
  // Must come before the length is taken. The expected value below uses the mean radius, which
  // fits the sphere and not an ellipsoid.
  k->Context()->SetSurfaceModel(kSurfaceSphere);
  const double days = 0.05;
  auto swath = SwathOver(0.0, days);
  Vormek::CXOrbit orbit = Wrap<Vormek::CXSatellite>(eq).Orbit();
  auto longitude = [&](DATE t) {
    double x = 0, y = 0, z = 0;
    orbit.EarthFixedPosition(t, x, y, z);
    return std::atan2(y, x);
  };
  // The remainder folds the turn into -180 to 180 degrees, so a longer eastward turn comes out
  // negative and gets a full circle added. In 4320 s the satellite runs about 262 degrees and the
  // Earth about 18, which leaves 244: the remainder gives -116, and adding 360 restores 244.
  const double turn = std::remainder(longitude(t0 + days) - longitude(t0), 2.0 * kPi);
  const double expectedKm = kEarthMeanRadiusM / 1000.0 * (turn < 0 ? turn + 2.0 * kPi : turn);
  // The ratio makes this a relative tolerance: 1e-5 of roughly 27000 km is about 0.3 km.
  EXPECT_NEAR(Wrap<Vormek::CXSwath>(swath.get()).Length() / expectedKm, 1.0, 1e-5);
  // Without a geometry there is no track.
  swath->geometry = {};
  EXPECT_EQ(swath->LengthKm(), 0.0);
}

// The list holds references to the swaths, so removing one from it leaves the swath usable, as
// late is in the second half of the test.
TEST_F(ColormapInputMembers, ListsRemoveSortAndClearFootprints) {
  auto list = Make<SwathList>(k->Context());
  auto late = SwathOver(0.3, 0.31), early = SwathOver(0.1, 0.11), mid = SwathOver(0.2, 0.21);
  // Added out of time order, so that the sort below has something to do.
  for (auto& s : {late, early, mid}) list->Add(s);
  auto w = Wrap<Vormek::CXSwaths>(list.get());
  EXPECT_TRUE(w.Flag3());
  w.SetFlag3(FALSE);
  w.SetFlag4(FALSE);
  // Both flags are cleared through the wrapper and must both be false in the model: if either
  // setter missed its member, the result would be true.
  EXPECT_FALSE(list->flag3 || list->flag4);
  // After this call the three stand as early, mid, late. The same call with 1 as its first
  // argument is refused.
  w.Method15(0L, 3L, FALSE);
  EXPECT_EQ(list->At(1), early.get());
  EXPECT_EQ(list->At(3), late.get());
  EXPECT_EQ(CodeOf([&] { w.Method15(1L, 3L, FALSE); }), kInvalid);
  // Remove takes a position counted from 1 or the object itself. Position 2 is mid, so late moves
  // up into its place.
  w.Remove(COleVariant(2L));
  EXPECT_EQ(list->At(2), late.get());
  COleVariant swathArg;
  swathArg.vt = VT_DISPATCH;
  // Borrows the pointer without adding a reference, which is why the type is set to VT_EMPTY
  // further down.
  swathArg.pdispVal = early.get();
  w.Remove(swathArg);
  ASSERT_EQ(list->Count(), 1);
  // The swath is no longer in the list, so removing it again is an error, as is a position beyond
  // the end. Neither is passed over in silence.
  EXPECT_EQ(CodeOf([&] { w.Remove(swathArg); }), kInvalid);
  EXPECT_EQ(CodeOf([&] { w.Remove(COleVariant(5L)); }), kInvalid);
  // COleVariant clears itself when destroyed, and for a VT_DISPATCH value that releases the
  // object. No reference was taken for early, so without this line one release too many would
  // follow.
  swathArg.vt = VT_EMPTY;

  // Clearing a swath's footprint list clears its footprints; a new span drops them too.
  late->ComputeFootprints();
  auto ws = Wrap<Vormek::CXSwath>(late.get());
  ASSERT_GT(ws.Footprints().Count(), 0);
  ws.Footprints().Clear();
  EXPECT_TRUE(late->footprints.empty());
  EXPECT_EQ(ws.Footprints().Count(), 0);
  // Computed again because the list was just cleared; otherwise the last check would hold whether
  // or not SetEnd drops the footprints.
  late->ComputeFootprints();
  ws.SetEnd(late->end - 0.001);
  EXPECT_TRUE(late->footprints.empty());
}

// Passes keep their antenna: Method33 merges overlapping passes of one antenna only, and
// intervals of no antenna with each other.
TEST_F(ColormapInputMembers, MergedPassesKeepTheirAntenna) {
  auto list = Make<ObjectList<Task>>(k->Context());
  Antenna* up = k->antennas->At(1);
  Antenna* down = k->antennas->At(2);
  // An interval without an antenna, such as an eclipse, has a null antenna and a name of its own.
  // Bounds are in days from t0.
  auto add = [&](Antenna* antenna, double a, double b) {
    auto task = Make<Task>(k->Context(), antenna ? antenna->name : L"eclipse", t0 + a, t0 + b);
    task->antenna = antenna;
    list->Add(task);
  };
  add(up, 0.10, 0.20);
  add(down, 0.15, 0.25);
  // Overlaps the first pass of Up but starts after the pass of Down, so the merge has to look past
  // a neighbour of another antenna. It joins to 0.10 to 0.30, while Down keeps 0.15 to 0.25
  // although both overlap it.
  add(up, 0.18, 0.30);
  add(nullptr, 0.40, 0.50);
  add(nullptr, 0.45, 0.55);
  Vormek::CXTasks merged = Wrap<Vormek::CXTasks>(list.get()).Method33();
  ASSERT_EQ(merged.Count(), 3);
  struct Want {
    Antenna* antenna;
    double start, end;
  };
  // The merged passes are expected in order of their start, with the antennas mixed, and not
  // grouped by antenna.
  const Want want[] = {{up, 0.10, 0.30}, {down, 0.15, 0.25}, {nullptr, 0.40, 0.55}};
  for (long i = 1; i <= 3; ++i) {
    Vormek::CXTask task = merged.Item(COleVariant(i));
    // For the merged eclipse the wrapper must hand back a null pointer. The cast brings the
    // antenna to the interface type, so the two pointers compare as the same base.
    EXPECT_EQ(task.Antenna().m_lpDispatch, static_cast<LPDISPATCH>(want[i - 1].antenna)) << i;
    // Exact, because a merged pass takes over the bounds of its parts, and the same sum with t0
    // gives the same double.
    EXPECT_EQ(task.Start(), t0 + want[i - 1].start) << i;
    EXPECT_EQ(task.End(), t0 + want[i - 1].end) << i;
  }
}

TEST_F(ColormapInputMembers, ContactsNameTheirAntenna) {
  // The scenario's own analysis gets both antennas. Polar is the satellite chosen because Up
  // serves no other, so either antenna may contribute passes.
  k->access->antennas->items = k->antennas->items;
  SelectionList selection(k->Context());
  selection.orbits.push_back(Ref<Orbit>(k->satellites->At(2)->CurrentOrbit()));
  auto tasks = k->access->ComputeContacts(selection, t0, t0 + 1.0);
  ASSERT_GT(tasks->Count(), 0);
  for (const auto& task : tasks->items) {
    // Stops at a missing antenna, since the next line reads through the pointer.
    ASSERT_NE(task->antenna.get(), nullptr);
    EXPECT_EQ(task->antenna->name, task->name);
  }
}

// Setting the span does no work by itself. Update is the step that readies the orbit, and so it is
// also where a bad span is reported.
TEST_F(ColormapInputMembers, UpdateReadiesTheOrbitOverItsSpan) {
  auto sat = Wrap<Vormek::CXSatellite>(eq);
  Vormek::CXOrbit orbit = sat.Orbit();
  sat.Update();  // no span yet: nothing to ready
  orbit.SetSpanStart(t0);
  orbit.SetSpanEnd(t0 + 3.0);
  EXPECT_EQ(orbit.SpanStart(), t0);
  EXPECT_EQ(orbit.SpanEnd(), t0 + 3.0);
  sat.Update();
  // SetSpanEnd accepts an end before the start without complaint, and the error comes from Update.
  orbit.SetSpanEnd(t0 - 1.0);
  EXPECT_EQ(CodeOf([&] { sat.Update(); }), kInvalid);
  orbit.SetSpanEnd(t0 + 2000.0);  // beyond what the orbit integrates
  // Any error will do here; the code is not fixed, unlike for the reversed span above.
  EXPECT_NE(CodeOf([&] { sat.Update(); }), 0);
  // A satellite without an orbit fails too. It is called on the model directly, so the model's own
  // exception arrives and not the one CodeOf reads from a wrapper.
  Satellite bare(k->Context(), L"bare");
  EXPECT_THROW(bare.Update(), DispatchFailure);
}

}  // namespace
