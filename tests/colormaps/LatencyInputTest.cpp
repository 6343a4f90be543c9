// The latency input: the downlink and tasking searches on placed swaths and passes (with the
// cuts they make), the delivery comparison, the downlink-delay clip, the pass maps, the cut of
// long swaths, and the whole build on a scenario with real passes (with a row per mend).
#include <gtest/gtest.h>

#include <cmath>

#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "model/scenario/ScenarioFile.h"
#include "model/sensors/SensorObjects.h"
#include "operator/LatencyInput.h"
#include "types/ColormapTypes.h"

namespace {

// S on a polar orbit with a sensor whose downlink waits 600 s; a downlink antenna D far north,
// an uplink antenna U, and B doing both.
const char* kFixture = R"({
  "timeSpan": { "start": "2024-06-01T00:00:00Z", "end": "2024-06-02T00:00:00Z" },
  "satellites": [
    { "name": "S", "deliveryDelayHours": 0.5,
      "orbits": [ { "name": "O", "epoch": "2024-06-01T00:00:00Z",
        "elements": { "heightKm": 700, "eccentricity": 0.001, "inclinationDeg": 98,
                      "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ],
      "sensors": [ { "name": "Cam", "deliveryDelayHours": 1, "downlinkDelay": { "seconds": 600 },
                     "modes": [ { "name": "M", "beams": [ { "minAngleDeg": -10, "maxAngleDeg": 10 } ] } ] } ] }
  ],
  "sites": [
    { "name": "North", "latitudeDeg": 78, "longitudeDeg": 15, "heightKm": 0,
      "antennas": [ { "name": "D", "downlink": true, "deliveryDelayHours": 0.25 } ] },
    { "name": "Mid", "latitudeDeg": 43, "longitudeDeg": 1, "heightKm": 0,
      "antennas": [ { "name": "U", "uplink": true }, { "name": "B", "uplink": true, "downlink": true } ] }
  ]
})";

constexpr double kMinute = 1.0 / 1440.0;

class Latency : public ::testing::Test {
protected:
  Latency() {
    app.m_pMainWnd = &frame;
    frame.SetKelmor(map);
    record.Satellite = map.Satellites().Item(COleVariant(1L));
    record.Swaths = map.Factory().NewSwathList();
  }
  ~Latency() override {
    frame.SetKelmor(Vormek::CKelmor());
    app.m_pMainWnd = nullptr;
  }
  // A swath of S's mode over [t0 + a, t0 + b] minutes, added to the record, with a downlink
  // delay attribute (s; -1: none).
  Vormek::CXSwath PlaceSwath(double a, double b, double delaySeconds = -1.0) {
    Vormek::CXSwath swath = record.Swaths.Create(L"s", t0 + a * kMinute, t0 + b * kMinute);
    swath.SetOrbit(record.Satellite.Orbit());
    swath.Attributes().Add(kDownlinkDelayAttribute, COleVariant(delaySeconds));
    return swath;
  }
  // A pass of antenna over [t0 + a, t0 + b] minutes.
  Vormek::CXTask Pass(const wchar_t* antenna, double a, double b) {
    auto task = model::Make<model::Task>(k->Context(), antenna, t0 + a * kMinute, t0 + b * kMinute);
    task->antenna = k->antennas->Find(antenna);
    return Vormek::CXTask(model::Ref<model::Task>(task).AddRefed());
  }
  double Minutes(DATE t) const { return (t - t0) / kMinute; }

  CCeldraAppBase app;
  CMainFrameBase frame;
  model::Ref<model::Kelmor> k = model::LoadScenarioText(kFixture, "fixture.json");
  Vormek::CKelmor map{k.AddRefed()};
  DATE t0 = k->clock->start;
  LatencyInput input;
  LatencySwathRecord record;
};

// S = [600, 610] min; each row one pass, d = 0 unless given.
TEST_F(Latency, SearchDownlinkPassCases) {
  struct Case {
    const char* what;
    double passStart, passEnd;
    double time;   // minutes; -1: no result
    double cutAt;  // minutes; -1: no cut
  };
  const Case cases[] = {
      {"after the swath", 620, 630, 620, -1},
      {"starting inside: downlinked at its start, the rest searches on", 605, 615, 605, 605},
      {"covering the swath: at the swath's start", 595, 615, 600, -1},
      {"before the swath: no candidate", 580, 590, -1, -1},
      {"starting before and ending inside: cut at its end", 595, 605, 595, 605},
      {"ending exactly at the start: no candidate", 590, 600, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record.Swaths.Clear();
    Vormek::CXSwath swath = PlaceSwath(600, 610);
    Vormek::CXLatencyResult result = swath.Latency().Downlink();
    SearchDownlinkPass(input, record, result, swath, Pass(L"D", c.passStart, c.passEnd), 0.0);
    if (c.time < 0) {
      EXPECT_EQ(result.Time(), 0.0);
    } else {
      EXPECT_NEAR(Minutes(result.Time()), c.time, 1e-6);
      EXPECT_NEAR(Minutes(result.ReferenceTime()), c.passEnd, 1e-6);
      EXPECT_NEAR(result.Seconds(), (c.passEnd - c.time) * 60.0, 1e-4);
    }
    if (c.cutAt < 0) {
      EXPECT_EQ(record.Swaths.Count(), 1);
      EXPECT_NEAR(Minutes(swath.End()), 610, 1e-6);
    } else {
      ASSERT_EQ(record.Swaths.Count(), 2);
      Vormek::CXSwath rest = record.Swaths.Item(COleVariant(2L));
      EXPECT_NEAR(Minutes(swath.End()), c.cutAt, 1e-6);
      EXPECT_NEAR(Minutes(rest.Start()), c.cutAt, 1e-6);
      EXPECT_NEAR(Minutes(rest.End()), 610, 1e-6);
    }
  }
}

TEST_F(Latency, AnEarlierDownlinkReplacesALaterOne) {
  Vormek::CXSwath swath = PlaceSwath(600, 610);
  Vormek::CXLatencyResult result = swath.Latency().Downlink();
  SearchDownlinkPass(input, record, result, swath, Pass(L"D", 700, 710), 0.0);
  SearchDownlinkPass(input, record, result, swath, Pass(L"D", 800, 810), 0.0);  // later: kept out
  EXPECT_NEAR(Minutes(result.Time()), 700, 1e-6);
  SearchDownlinkPass(input, record, result, swath, Pass(L"D", 650, 660), 0.0);  // earlier: wins
  EXPECT_NEAR(Minutes(result.Time()), 650, 1e-6);
}

TEST_F(Latency, IsEarlierDownlinkRows) {
  Vormek::CXLatencyResult result = PlaceSwath(600, 610).Latency().Downlink();
  const double hour = 1.0 / 24.0;
  struct Case {
    const char* what;
    int components;
    double time, reference;  // minutes of the stored result; 0: none
    double t, delayDays;
    bool earlier;
  };
  const Case cases[] = {
      {"no result yet", LATENCY_DOWNLINK, 0, 0, 700, 0, true},
      {"stored later than t", LATENCY_DOWNLINK, 710, 720, 700, 0, true},
      {"stored at t", LATENCY_DOWNLINK, 700, 720, 700, 0, false},
      {"stored earlier than t", LATENCY_DOWNLINK, 690, 720, 700, 0, false},
      {"delivery: no result yet", LATENCY_DELIVERY, 0, 0, 700, hour, true},
      {"delivery: stored later than t + d", LATENCY_DELIVERY, 650, 770, 700, hour, true},
      {"delivery: stored before t + d", LATENCY_DELIVERY, 650, 750, 700, hour, false},
      {"delivery: the stored downlink time is not what counts", LATENCY_DELIVERY, 710, 750, 700, hour, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input.Components = c.components;
    result.SetTime(c.time ? t0 + c.time * kMinute : 0.0);
    result.SetReferenceTime(c.reference ? t0 + c.reference * kMinute : 0.0);
    EXPECT_EQ(IsEarlierDownlink(input, t0 + c.t * kMinute, result, c.delayDays), c.earlier);
  }
  // Kept as the Part says: the stored time is its pass end + d, the candidate is compared as
  // t + d, so a candidate whose own delivery (pass end 800 + 1 h = 860) comes after the stored
  // 770 still replaces it, since 770 is later than 700 + 1 h.
  input.Components = LATENCY_DELIVERY;
  Vormek::CXSwath swath = PlaceSwath(600, 610);
  Vormek::CXLatencyResult r = swath.Latency().Downlink();
  SearchDownlinkPass(input, record, r, swath, Pass(L"D", 650, 710), hour);
  EXPECT_NEAR(Minutes(r.ReferenceTime()), 770, 1e-6);
  SearchDownlinkPass(input, record, r, swath, Pass(L"D", 700, 800), hour);
  EXPECT_NEAR(Minutes(r.ReferenceTime()), 860, 1e-6);
}

TEST_F(Latency, DownlinkDelayClipsTheSwath) {
  struct Case {
    const char* what;
    double delaySeconds, passEnd;
    bool go;
    double end;  // of the swath afterwards, minutes
    long count;
  };
  const Case cases[] = {
      {"no delay never clips", -1, 601, true, 610, 1},
      {"the pass ends too early for any of the swath", 600, 610, false, 610, 1},
      {"the limit inside the swath cuts it there", 600, 615, true, 605, 2},
      // Mend: a limit at the swath's end cuts nothing (no piece of no length).
      {"the limit at the swath's end", 600, 620, true, 610, 1},
      {"the limit after the swath", 600, 640, true, 610, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record.Swaths.Clear();
    Vormek::CXSwath swath = PlaceSwath(600, 610, c.delaySeconds);
    EXPECT_EQ(ClipSwathByDownlinkDelay(record, swath, Pass(L"D", 500, c.passEnd)), c.go);
    EXPECT_NEAR(Minutes(swath.End()), c.end, 1e-6);
    EXPECT_EQ(record.Swaths.Count(), c.count);
  }
}

// S = [600, 610] min.
TEST_F(Latency, SearchTaskingPassCases) {
  struct Case {
    const char* what;
    double passStart, passEnd;
    double time;   // -1: no candidate
    double cutAt;  // -1: no cut
  };
  const Case cases[] = {
      {"ending before the swath", 500, 510, 500, -1},
      {"ending at the swath's start", 590, 600, 590, -1},
      {"starting inside: cut there, no candidate", 605, 615, -1, 605},
      {"starting after the swath", 620, 630, -1, -1},
      {"covering the swath", 595, 615, 595, -1},
      {"ending inside: cut at its end", 595, 605, 595, 605},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record.Swaths.Clear();
    Vormek::CXSwath swath = PlaceSwath(600, 610);
    Vormek::CXLatencyResult result = swath.Latency().Tasking();
    SearchTaskingPass(record, result, swath, Pass(L"U", c.passStart, c.passEnd));
    if (c.time < 0) EXPECT_EQ(result.Time(), 0.0);
    else EXPECT_NEAR(Minutes(result.Time()), c.time, 1e-6);
    EXPECT_EQ(record.Swaths.Count(), c.cutAt < 0 ? 1 : 2);
    EXPECT_NEAR(Minutes(swath.End()), c.cutAt < 0 ? 610 : c.cutAt, 1e-6);
  }
  // The latest uplink pass before sensing wins, in whatever order they come.
  record.Swaths.Clear();
  Vormek::CXSwath swath = PlaceSwath(600, 610);
  Vormek::CXLatencyResult result = swath.Latency().Tasking();
  for (double a : {400.0, 550.0, 500.0}) SearchTaskingPass(record, result, swath, Pass(L"U", a, a + 10));
  EXPECT_NEAR(Minutes(result.Time()), 550, 1e-6);
}

// Delivery delay: antenna + satellite + sensor hours; an antenna with both roles is in both
// maps; a pass without antenna is skipped (mend); overlapping passes of two antennas both count.
TEST_F(Latency, PassMapsAndDeliveryDelays) {
  Vormek::CXSwath swath = PlaceSwath(600, 610);
  auto tasks = model::Make<model::ObjectList<model::Task>>(k->Context());
  auto add = [&](const wchar_t* antenna, double a, double b) {
    auto task =
        model::Make<model::Task>(k->Context(), antenna ? antenna : L"eclipse", t0 + a * kMinute, t0 + b * kMinute);
    task->antenna = antenna ? k->antennas->Find(antenna) : nullptr;
    tasks->Add(task);
  };
  add(L"U", 500, 510);
  add(L"D", 700, 710);
  add(L"B", 690, 720);  // overlaps D's pass
  add(L"B", 520, 530);
  add(nullptr, 650, 655);  // mend: an interval of no antenna is skipped, never asked for its roles
  record.Tasks = Vormek::CXTasks(model::Ref<model::ObjectList<model::Task>>(tasks).AddRefed()).Method33();
  input.Components = LATENCY_DOWNLINK;
  LinkSwathsToPasses(input, map, record);
  ASSERT_EQ(input.DownlinkPasses.size(), 2u);
  EXPECT_EQ(input.DownlinkPasses.begin()->first, CString(L"B"));  // plain character order
  EXPECT_EQ(input.DownlinkPasses.at(L"D").second.Count(), 1);
  EXPECT_EQ(input.DownlinkPasses.at(L"B").second.Count(), 2);
  ASSERT_EQ(input.UplinkPasses.size(), 2u);
  EXPECT_EQ(input.UplinkPasses.at(L"B").second.Count(), 2);
  // B's pass starts first (690): downlinked there, delivered at its end + B's 0 h + S's 0.5 h
  // (the swath's sensor is unknown: no sensor delay).
  Vormek::CXLatencyResult down = swath.Latency().Downlink();
  EXPECT_NEAR(Minutes(down.Time()), 690, 1e-6);
  EXPECT_NEAR(Minutes(down.ReferenceTime()), 720 + 30, 1e-6);
  EXPECT_NEAR(Minutes(swath.Latency().Tasking().Time()), 520, 1e-6);
}

TEST_F(Latency, SplitLongSwathsCutsAndClears) {
  // About 3100 km of ground track at 6.76 km/s.
  Vormek::CXSwath swath = PlaceSwath(600, 600 + 3100.0 / 6.76 / 60.0);
  swath.SetGeometry(
      Vormek::CXSensorMode(record.Satellite.Sensors().Item(COleVariant(1L)).Modes().Item(COleVariant(1L))).Geometry());
  const double km = swath.Length();
  ASSERT_GT(km, 3000.0);
  ASSERT_LT(km, 4500.0);
  swath.Links().Add(Pass(L"D", 0, 1));
  auto recordPtr = std::make_unique<LatencySwathRecord>(record);
  input.Records.push_back(std::move(recordPtr));
  SplitLongSwaths(input, 1500.0);
  Vormek::CXSwaths& swaths = input.Records.front()->Swaths;
  ASSERT_EQ(swaths.Count(), 3);
  double sum = 0;
  for (long i = 1; i <= 3; ++i) {
    Vormek::CXSwath piece = swaths.Item(COleVariant(i));
    EXPECT_EQ(piece.Links().Count(), 0);
    EXPECT_EQ(piece.Attributes().Number(kDownlinkDelayAttribute), -1.0);
    sum += piece.Length();
  }
  EXPECT_NEAR(sum, km, 1e-3 * km);
}

}  // namespace

namespace {

// The whole build over half a day of real passes.
TEST_F(Latency, TheWholeBuildOnRealPasses) {
  Vormek::CXSwaths out;
  Vormek::CXSwaths list = CollectLatencySwaths(input, out, map, t0, t0 + 0.5, LATENCY_DOWNLINK, 1500.0);
  ASSERT_NE(list.m_lpDispatch, nullptr);
  ASSERT_EQ(input.Records.size(), 1u);
  const LatencySwathRecord& r = *input.Records.front();
  ASSERT_GT(r.Tasks.Count(), 0);
  EXPECT_EQ(list.Count(), r.Swaths.Count());
  long results = 0;
  for (long i = 1; i <= list.Count(); ++i) {
    Vormek::CXSwath swath = list.Item(COleVariant(i));
    EXPECT_EQ(swath.Attributes().Number(kDownlinkDelayAttribute), 600.0);
    EXPECT_LT(swath.Length(), 1500.0 * 1.01);
    Vormek::CXLatencyResult down = swath.Latency().Downlink();
    if (down.Time() == 0) continue;
    ++results;
    // Delivered at the end of a downlink pass plus antenna + satellite + sensor delays, and the
    // swath ends no later than that pass's end less the sensor's downlink delay.
    bool found = false;
    for (long p = 1; p <= r.Tasks.Count() && !found; ++p) {
      Vormek::CXTask pass = r.Tasks.Item(COleVariant(p));
      Vormek::CXAntenna antenna = pass.Antenna();
      if (!antenna.Downlink()) continue;
      const double d = (antenna.DeliveryDelay() + 0.5 + 1.0) / 24.0;
      if (std::fabs(pass.End() + d - down.ReferenceTime()) < 1e-9) {
        found = true;
        EXPECT_LE(swath.End(), pass.End() - 600.0 / 86400.0 + 1e-9);
      }
    }
    EXPECT_TRUE(found) << i;
  }
  EXPECT_GT(results, 0);
}

// Mend: the tasking search needs passes before the first swath; with tasking the window opens
// a day early, so the swaths at the span's start get their uplink pass.
TEST_F(Latency, WithTaskingTheFirstSwathsFindTheirUplinkPass) {
  for (int components : {int{LATENCY_DOWNLINK}, LATENCY_TASKING | LATENCY_DOWNLINK}) {
    SCOPED_TRACE(components);
    LatencyInput in;
    Vormek::CXSwaths out;
    Vormek::CXSwaths list = CollectLatencySwaths(in, out, map, t0, t0 + 0.2, components, 1500.0);
    ASSERT_EQ(in.Records.size(), 1u);
    const LatencySwathRecord& r = *in.Records.front();
    Vormek::CXTask first = r.Tasks.Item(COleVariant(1L));
    const bool tasking = components & LATENCY_TASKING;
    if (tasking) EXPECT_LT(first.End(), r.Start - 0.5);
    else EXPECT_GT(first.End(), r.Start);
    // The swath at the span's start.
    Vormek::CXSwath earliest = list.Item(COleVariant(1L));
    for (long i = 2; i <= list.Count(); ++i) {
      Vormek::CXSwath s = list.Item(COleVariant(i));
      if (s.Start() < earliest.Start()) earliest = s;
    }
    EXPECT_EQ(earliest.Start(), t0);
    const DATE uplink = earliest.Latency().Tasking().Time();
    if (tasking) {
      EXPECT_GT(uplink, 0.0);
      EXPECT_LT(uplink, t0);
    }
  }
}

TEST_F(Latency, NoListWithoutAntennasOrWhenRestricted) {
  Vormek::CXSwaths out;
  k->antennas->Find(L"U")->servedSatellites = {L"Nobody"};
  k->antennas->Find(L"B")->servedSatellites = {L"Nobody"};
  k->antennas->Find(L"D")->servedSatellites = {L"Nobody"};
  EXPECT_EQ(CollectLatencySwaths(input, out, map, t0, t0 + 0.1, LATENCY_DOWNLINK, 1500.0).m_lpDispatch, nullptr);
  for (auto& a : k->antennas->items) a->visible = false;
  EXPECT_EQ(CollectLatencySwaths(input, out, map, t0, t0 + 0.1, LATENCY_DOWNLINK, 1500.0).m_lpDispatch, nullptr);
  EXPECT_TRUE(input.Records.empty());
}

}  // namespace
