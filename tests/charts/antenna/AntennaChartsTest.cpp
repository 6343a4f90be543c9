// The antenna charts of range, range rate, elevation, azimuth and contact time: their values
// above and below the horizon, the sampling of contacts on the time, per-orbit and count axes,
// the add command, and a host that fails.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "AntennaChartHost.h"
#include "../orbit/StubObject.h"
#include "controls/ChartControlAntenna.h"
#include "halvex/TimeUTC.h"
#include "halvex/Units.h"
#include "mfc/DialogDriver.h"
#include "mfc/Exception.h"
#include "mfc/MessageBox.h"
#include "mfc/UiDriver.h"
#include "model/scenario/Date.h"
#include "resources/Resource.h"
#include "resources/Resources.h"
#include "win/Module.h"

using namespace orbittest;
using antennatest::AntennaHost;

namespace {

// NamesTitlesAndMessages compares this text with the recorded message boxes character for
// character, so rewording the chart's message means changing it here too.
constexpr wchar_t kNoContacts[] =
    L"Antenna - satellite contacts are not available for the simulation period selected. Chart will not be generated";

// Parameters other than type, axis and sample count stay at the ChartParams defaults, and a test
// that needs more reads them back with GetParams, changes them and calls SetParams again before
// adding a satellite. The axis numbers used below are 0 for time, 1 for time since the ascending
// node, 3 for the argument of latitude, 8 for the orbit number and 9 for the day.
template <class Chart>
std::unique_ptr<Chart> Make(DATE start, DATE end, int x, int type, int samples = 50) {
  auto chart = std::make_unique<Chart>(start, end);
  ChartParams p;
  p.ChartType = type;
  p.XAxisType = x;
  p.Samples = samples;
  chart->SetParams(p);
  return chart;
}

// A stub orbit whose look angles follow the instant: above the horizon at azimuth -30 before
// kSet, below it from then on; a stub antenna whose range grows by 1 km per second.
constexpr DATE kT0 = 45352.5;
// Days turns seconds into a fraction of a day, so the stub satellite sets 60 seconds after kT0.
constexpr DATE kSet = kT0 + Days(60.0);
// The numbers given to Int, On and the like are the member ids the wrapper calls. The caller owns
// the returned reference: a test either hands it to a CXOrbit or releases it itself.
StubObject* StubOrbit() {
  StubObject* o = StubObject::Make();
  o->Int(19, [](VARIANT*) { return 0L; });  // Kind: predicted, so OrbitAtTime keeps it
  // Azimuth goes out through argument 2 and elevation through argument 3. The comparison is
  // strict, so at kSet itself the elevation is already -1, which the "below" rows rely on.
  o->On(68, [](VARIANT* a, UINT, VARIANT*) {
    *a[2].pdblVal = -30.0;
    *a[3].pdblVal = a[0].date < kSet ? 10.0 : -1.0;
  });
  return o;
}
StubObject* StubAntenna() {
  StubObject* a = StubObject::Make();
  // The date is the second argument here. The range is 1000 km at kT0 and 1060 km at kSet, and two
  // samples any number of seconds apart give a rate of exactly 1 km/s.
  a->Real(65, [](VARIANT* v) { return 1000.0 + Seconds(v[1].date - kT0); });
  return a;
}

// Calls ComputeValue directly on stubs, without a host. The charts are built on the span 0 to 1,
// far from kT0, so the results must come from the instant passed in and not from the chart's span.
TEST(AntennaValues, AboveAndBelowTheHorizonForEachMember) {
  struct Row {
    const char* member;
    std::unique_ptr<CChartControlAntenna> chart;
    DATE t;
    bool has;
    double value;
  };
  // Range rate needs two samples, and both must be above the horizon. At kSet minus 3 s the first
  // still is, with an elevation of 10, so that row holds only because the second sample falls at
  // kSet or later. The azimuth row shows the wrap into 0 to 360: -30 + 360 = 330.
  Row rows[] = {
      {"range above", std::make_unique<CChartControlAntennaRange>(0, 1), kT0, true, 1000.0},
      {"range below", std::make_unique<CChartControlAntennaRange>(0, 1), kSet, false, 0},
      {"range rate, both samples", std::make_unique<CChartControlAntennaRangeRate>(0, 1), kT0, true, 1.0},
      {"range rate, the second below", std::make_unique<CChartControlAntennaRangeRate>(0, 1), kSet - Days(3.0), false,
       0},
      {"elevation above", std::make_unique<CChartControlAntennaElevation>(0, 1), kT0, true, 10.0},
      {"elevation below", std::make_unique<CChartControlAntennaElevation>(0, 1), kSet, false, 0},
      {"azimuth -30 is drawn as 330", std::make_unique<CChartControlAntennaAzimuth>(0, 1), kT0, true, 330.0},
      {"azimuth below", std::make_unique<CChartControlAntennaAzimuth>(0, 1), kSet, false, 0},
      {"contact time samples nothing", std::make_unique<CChartControlAntennaContactTime>(0, 1), kT0, false, 0},
  };
  for (Row& r : rows) {
    SCOPED_TRACE(r.member);
    Vormek::CXOrbit orbit(StubOrbit());
    Vormek::CXAntenna antenna(StubAntenna());
    double value = 0.0;
    // The answer says whether there is a point to draw. When it is false the value means nothing,
    // so the number is compared on the true rows alone.
    EXPECT_EQ(r.chart->ComputeValue(orbit, antenna, r.t, value), r.has);
    if (r.has) { EXPECT_NEAR(value, r.value, 1e-6); }
  }
}

// The outer orbit is a list of kind 5 whose OrbitAt hands out the member. The member reports kind
// 0, which ends the resolution there. Look angles must then be asked of the member in force and
// not of the list.
TEST(AntennaValues, RangeRateSamplesTheMemberInForce) {
  StubObject* member = StubOrbit();
  StubObject* list = StubObject::Make();
  StubObject* members = StubObject::Make();
  members->Object(25, member);  // OrbitAt
  list->Int(19, [](VARIANT*) { return 5L; }).Object(36, members).Real(60, [](VARIANT*) { return 0.0; });
  Vormek::CXOrbit orbit(list);
  Vormek::CXAntenna antenna(StubAntenna());
  double value = 0.0;
  CChartControlAntennaRangeRate chart(0, 1);
  EXPECT_TRUE(chart.ComputeValue(orbit, antenna, kT0, value));
  // Two calls, one for each end of the rate's interval. A count on the list would mean that a
  // sample was taken before the member was resolved.
  EXPECT_EQ(member->Calls(68), 2);
  EXPECT_EQ(list->Calls(68), 0);
  // These two references belong to the test. The list is not released here because the orbit
  // wrapper was given its reference.
  member->Release();
  members->Release();
}

// A chart that takes every sample as 1, to see where AddContactPoints puts its points.
struct OneEverywhere : CChartControlAntenna {
  using CChartControlAntenna::CChartControlAntenna;
  CString GetYAxisName() override { return L""; }
  // Never answers false, so a point missing in the test below was left out by AddContactPoints and
  // not by the value.
  bool ComputeValue(Vormek::CXOrbit, Vormek::CXAntenna, DATE, double& value) override {
    value = 1.0;
    return true;
  }
};

TEST(AntennaSampling, NoNodeGivesNoPointOnTheFoldedAxis) {
  AntennaHost host;
  // Fault: a node search answering 0 measured the argument from 1899, about 3.9e9 s.
  StubObject* o = StubOrbit();
  // Replaces the node search with one that finds nothing. Zero is a valid DATE in 1899, so the
  // chart has to treat it as "no node" and not subtract it: 45352.5 days times 86400 is the 3.9e9
  // s named above.
  o->Date(65, [](DATE) { return 0.0; });
  CSatSensorMode s({}, host.Satellite(L"Aster-1"));
  s.SetOrbit(Vormek::CXOrbit(o));
  auto chart = Make<OneEverywhere>(kT0, kT0 + 1, 1, 60, 10);
  Vormek::CXTasks contacts = host.Map().Factory().NewTaskList();
  // The contact lies wholly inside the span and lasts 100 s, so there is something to sample and
  // the empty result cannot come from a missing contact.
  contacts.Create(L"c", kT0, kT0 + Days(100.0));
  CXTPChartSeries series;
  chart->AddContactPoints(series.GetPoints(), s, Vormek::CXAntenna(), contacts, kT0, kT0 + 1);
  EXPECT_EQ(series.GetPoints()->GetCount(), 0);
  // The value count must stay 0 as well: a sample without a place on the axis may not take part in
  // the chart's minimum and maximum either.
  EXPECT_EQ(chart->GetValueCount(), 0);
}

TEST(AntennaSampling, AContactStraddlingTheSpanEndIsCutAndFramedByZeroPoints) {
  AntennaHost host;
  Vormek::CXTasks day = host.Contacts(L"Aster-1", host.Start(), host.End());
  // A third pass is required so that one lies beyond the shortened span. The point count below
  // then also shows that it was left out.
  ASSERT_GE(day.Count(), 3);
  Vormek::CXTask second = day.Item(2);
  // The span ends in the middle of the second pass.
  const DATE end = 0.5 * (second.Start() + second.End());
  auto chart = Make<CChartControlAntennaElevation>(host.Start(), end, 0, 60, 20);
  CSatSensorMode s = host.Selection(L"Aster-1");
  chart->AddAntennaSatellite(s, host.Antenna());
  auto series = DataSeries(*chart);
  ASSERT_EQ(series.size(), 1u);
  auto* points = series[0]->GetPoints();
  // Two contacts, each: a zero point, the samples, a zero point.
  ASSERT_EQ(points->GetCount(), 2 * (20 + 2));
  // With 22 points per contact, the first takes indices 0 to 21. The second has its leading zero
  // point at 22, its samples at 23 to 42 and its closing zero point at 43.
  auto x = [&](int i) { return points->GetAt(i)->GetArgumentValue(); };
  auto y = [&](int i) { return points->GetAt(i)->GetValue(0); };
  const DATE secondStart = second.Start();
  EXPECT_NEAR(Seconds(x(22) - DateToContinuousDays(secondStart)), -0.1, 1e-3);
  EXPECT_EQ(y(22), 0.0);
  // The closing zero point sits 0.1 s after the end of the span, where the contact was cut, and
  // not after the pass's own end.
  EXPECT_NEAR(Seconds(x(43) - DateToContinuousDays(end)), 0.1, 1e-3);
  EXPECT_EQ(y(43), 0.0);
  // The end itself is not sampled: 20 samples start at the beginning of the contact and stop one
  // step short of the cut.
  for (int i = 23; i < 43; ++i) EXPECT_LT(x(i), DateToContinuousDays(end));
  // The zero points are not values.
  EXPECT_EQ(chart->GetValueCount(), 40);
  // If a framing zero were counted as a value, the minimum would be 0.
  EXPECT_GT(chart->GetValueMin(), 0.0);
}

TEST(AntennaSampling, OneSeriesPerOrbitWithAContactAndTheLegendOnTheFirst) {
  AntennaHost host;
  // Both axes start again at each ascending node, so each orbit needs a series of its own.
  for (int x : {1, 3}) {
    SCOPED_TRACE(x);
    auto chart = Make<CChartControlAntennaRange>(host.Start(), host.End(), x, 58, 10);
    CSatSensorMode s = host.Selection(L"Aster-1");
    chart->AddAntennaSatellite(s, host.Antenna());
    // The orbits the day's passes fall in, counted from the host's node crossings.
    Vormek::CXOrbit orbit = s.GetOrbit();
    Vormek::CXTasks contacts = host.Contacts(L"Aster-1", host.Start(), host.End());
    int orbitsWithContacts = 0;
    DATE t = host.Start();
    while (t < host.End()) {
      // Steps from node to node, with the last piece cut at the end of the day. The loop ends only
      // while the search answers a node later than t, so the host's orbit has to cover the whole
      // span.
      const DATE next = std::min(host.End(), orbit.NextAscendingNode(t));
      bool any = false;
      for (long i = 1; i <= contacts.Count(); ++i) {
        Vormek::CXTask c = contacts.Item(i);
        // Length of the overlap between this piece and the contact, negative when they are apart.
        // A pass that crosses the node counts in both pieces: with the node at 6000 s, a contact
        // from 5900 to 6500 s gives 100 s to the first and 500 s to the next. Slivers of up to 1 s
        // are not counted.
        any |= Seconds(std::min(next, c.End()) - std::max(t, c.Start())) > 1.0;
      }
      orbitsWithContacts += any;
      t = next;
    }
    auto series = DataSeries(*chart);
    ASSERT_EQ(static_cast<int>(series.size()), orbitsWithContacts);
    // More than one series is needed, or the legend check below would have no later series to look
    // at.
    ASSERT_GT(orbitsWithContacts, 1);
    for (std::size_t i = 0; i < series.size(); ++i) {
      EXPECT_EQ(series[i]->IsLegendVisible() != FALSE, i == 0) << i;
      // The series share one name, which is why a legend entry for each would only repeat it.
      EXPECT_EQ(series[i]->GetName(), CString(L"Aster-1.Nominal.KIR-1"));
    }
    // Folded: seconds since the opening node, never beyond one orbit.
    if (x == 1)
      for (auto* sr : series)
        for (int i = 0; i < sr->GetPoints()->GetCount(); ++i) {
          EXPECT_GE(sr->GetPoints()->GetAt(i)->GetArgumentValue(), 0.0);
          EXPECT_LT(sr->GetPoints()->GetAt(i)->GetArgumentValue(), 6100.0);
        }
  }
}

// A state-vector history that ends inside the span: past its data the node search answers 0.
std::string ShortHistoryScenario(AntennaHost& host, DATE from, DATE to) {
  // The states are taken from the Aster-1 model orbit, so the history follows a real path with
  // proper node crossings.
  const model::Orbit& orbit = *host.ModelSatellite(L"Aster-1").CurrentOrbit();
  std::ostringstream s;
  // The stream's default of 6 significant digits would write 7123.456789 km as 7123.46 and shift
  // the states by metres.
  s.precision(12);
  s << R"({ "timeSpan": { "start": "2024-03-01T06:00:00Z", "end": "2024-03-01T12:00:00Z" },
    "satellites": [ { "name": "Short", "stateHistory": [)";
  bool first = true;
  // One state a minute. The last one is at or just before the given end, and that is where the
  // data runs out.
  for (DATE t = from; t <= to; t += Days(60.0)) {
    model::StateVector st = orbit.PathAt(t).StateTodCovered(t);
    // The model holds metres and the scenario text wants kilometres, hence the divisions by 1000.
    // The comma goes before each state but the first, which keeps the JSON array valid.
    s << (first ? "" : ",") << R"({ "epoch": ")" << model::DateToIso(t) << R"(", "frame": "TOD", "positionKm": [)"
      << st.positionM.x / 1000 << ',' << st.positionM.y / 1000 << ',' << st.positionM.z / 1000
      << R"(], "velocityKmPerS": [)" << st.velocityMPerS.x / 1000 << ',' << st.velocityMPerS.y / 1000 << ','
      << st.velocityMPerS.z / 1000 << "] }";
    first = false;
  }
  s << R"(] } ],
    "sites": [ { "name": "Kiruna", "latitudeDeg": 67.857, "longitudeDeg": 20.964, "heightKm": 0.402,
                 "antennas": [ { "name": "KIR-1" } ] } ] })";
  return s.str();
}

TEST(AntennaSampling, ThePerOrbitSplitEndsWhereTheNodeSearchFindsNone) {
  AntennaHost defaults;
  // 6 h and 9 h after the default start. The scenario text has its span written out as 06:00 to
  // 12:00 on 2024-03-01, so these fractions fit it only while the default start is midnight of
  // that day. The last three hours of the span then have no data.
  const DATE from = defaults.Start() + 0.25, to = defaults.Start() + 0.375;
  AntennaHost host(model::LoadScenarioText(ShortHistoryScenario(defaults, from, to), "short.json"));
  auto chart = Make<CChartControlAntennaElevation>(host.Start(), host.End(), 1, 60, 10);
  ChartParams p = chart->GetParams();
  // Set before SelectOrbit, which is then to choose the state history, the only orbit data this
  // satellite has.
  p.HistoricalOrbit = true;
  chart->SetParams(p);
  CSatSensorMode s({}, host.Satellite(L"Short"));
  chart->SelectOrbit(s);
  ASSERT_TRUE(s.GetOrbit().m_lpDispatch);
  // Makes sure the regime under test is really there: at the end of the data the search finds no
  // further node.
  ASSERT_EQ(s.GetOrbit().NextAscendingNode(to), 0.0);
  // Fault: a node search answering 0 sent t back to 1899 and the split never ended.
  chart->AddAntennaSatellite(s, host.Antenna());
  // Getting here at all shows that the split ended. The orbits before the end of the data must
  // still have been drawn.
  EXPECT_GE(DataSeries(*chart).size(), 1u);
}

TEST(AntennaContactTime, SecondsPerOrbitAndPerDayWithEmptyBins) {
  AntennaHost host;
  struct Row {
    int x;
    double days;
  };
  // Axis 8 makes one bin per orbit and axis 9 one per day.
  for (Row r : {Row{8, 2.0}, Row{9, 3.0}}) {
    SCOPED_TRACE(r.x);
    const DATE end = host.Start() + r.days;
    auto chart = Make<CChartControlAntennaContactTime>(host.Start(), end, r.x, 65);
    CSatSensorMode s = host.Selection(L"Aster-1");
    chart->AddAntennaSatellite(s, host.Antenna());
    auto series = DataSeries(*chart);
    ASSERT_EQ(series.size(), 1u);
    auto* points = series[0]->GetPoints();
    Vormek::CXOrbit orbit = s.GetOrbit();
    // The first bin is the orbit number at the start, or the start's whole day number, since the
    // cast drops the time of day: 45352.5 would give 45352.
    const int first = r.x == 8 ? orbit.OrbitNumber(host.Start()) : static_cast<int>(host.Start());
    const int last = r.x == 8 ? orbit.OrbitNumber(end) : static_cast<int>(end);
    // Bins without contact are points too, so there are at least as many points as orbits or days
    // from first to last.
    ASSERT_GE(points->GetCount(), last - first + 1);
    EXPECT_EQ(points->GetAt(0)->GetArgumentValue(), first);
    // FirstOrbit is filled on the orbit axis and stays 0 on the day axis.
    EXPECT_EQ(chart->FirstOrbit, r.x == 8 ? first : 0);
    // Every second of contact is in one bin, and orbits out of sight count 0.
    Vormek::CXTasks contacts = host.Contacts(L"Aster-1", host.Start(), end);
    double total = 0.0, binned = 0.0;
    // The host's own contact durations are the reference. A contact that crosses a bin border has
    // to be divided between the two bins, because losing or doubling a part would break the sum.
    for (long i = 1; i <= contacts.Count(); ++i) total += contacts.Item(i).Duration();
    int empty = 0;
    for (int i = 0; i < points->GetCount(); ++i) {
      binned += points->GetAt(i)->GetValue(0);
      empty += points->GetAt(i)->GetValue(0) == 0.0;
    }
    EXPECT_NEAR(binned, total, 1e-3);
    // Orbits without a pass are expected on the orbit axis. For days nothing is demanded, as each
    // day may well have contacts.
    if (r.x == 8) { EXPECT_GT(empty, 0); }
    // Drawn in the antenna's colour.
    EXPECT_EQ(chart->GetParams().SeriesColor, CXTPChartColor::FromCOLORREF(0x00A5FF).GetValue());
  }
}

TEST(AntennaCharts, NamesTitlesAndMessages) {
  AntennaHost host;
  auto chart = Make<CChartControlAntennaRange>(host.Start(), host.End(), 1, 58);
  CSatSensorMode s = host.Selection(L"Aster-1");
  EXPECT_EQ(chart->GetAntennaSeriesName(s, host.Antenna()), CString(L"Aster-1.Nominal.KIR-1"));
  EXPECT_EQ(chart->GetYAxisName(), CString(L"Antenna range (km)"));
  EXPECT_EQ(CChartControlAntennaRangeRate(0, 1).GetYAxisName(), CString(L"Antenna range (km)"));
  chart->AddAntennaSatellite(s, host.Antenna());
  CXTPChartDiagram2D* d = chart->GetDiagram2D();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetAxisX()->GetTitle()->GetText(), CString(L"Time since Anx"));

  // No contact in the span, and no map control: the message, nothing drawn.
  struct Row {
    const char* regime;
    bool map;
  };
  for (Row r : {Row{"a span without contacts", true}, Row{"no map control", false}}) {
    SCOPED_TRACE(r.regime);
    AfxClearRecordedMessages();
    // Ten minutes from the start, a stretch in which the default scenario has no pass.
    auto empty = Make<CChartControlAntennaElevation>(host.Start(), host.Start() + Days(600.0), 0, 60);
    Vormek::CXAntenna antenna = host.Antenna();
    // The antenna was fetched above, while the frame still had its map control. An empty wrapper
    // now stands in for a frame without one.
    if (!r.map) host.frame.SetKelmor(Vormek::CKelmor());
    empty->AddAntennaSatellite(s, antenna);
    // AddRefed gives the new wrapper a reference of its own, so that releasing it does not take
    // away the scenario's.
    if (!r.map) host.frame.SetKelmor(Vormek::CKelmor(host.scenario.AddRefed()));
    EXPECT_EQ(empty->GetContent()->GetSeries()->GetCount(), 0);
    // The records were cleared at the top of the row, so this asks for exactly one message, not
    // just for its presence.
    EXPECT_EQ(AfxRecordedMessages(), std::vector<CString>{kNoContacts});
  }
}

TEST(AntennaCharts, AFailingContactComputationGivesTheAntennaItsVisibilityBack) {
  AntennaHost host;
  // KIR-2 starts hidden, which is the case that matters: a chart that shows the antenna for its
  // computation has to hide it again even when an exception leaves the function.
  Vormek::CXAntenna hidden = host.Antenna(L"KIR-2");
  ASSERT_FALSE(hidden.Visible());
  host.scenario->Context()->FailMember(Vormek::Interface::CXAccessAnalysis, 16);
  auto chart = Make<CChartControlAntennaElevation>(host.Start(), host.End(), 0, 60);
  CSatSensorMode s = host.Selection(L"Aster-1");
  bool raised = false;
  try {
    chart->AddAntennaSatellite(s, hidden);
  } catch (COleDispatchException* e) {
    raised = true;
    // MFC exceptions are caught by pointer and have to be freed with Delete by whoever handles
    // them.
    e->Delete();
  }
  // The fault is lifted before the state is read back, so the checks run against a working host.
  host.scenario->Context()->ClearFaults();
  // The failure must reach the caller; a chart that swallowed it would leave raised false.
  EXPECT_TRUE(raised);
  EXPECT_FALSE(hidden.Visible());
  EXPECT_EQ(chart->GetUpdateFlag(), 1);
}

TEST(AntennaCharts, AllActiveSatellitesWalksEveryVisibleSatellite) {
  AntennaHost host;
  auto chart = Make<CChartControlAntennaElevation>(host.Start(), host.End(), 0, 60, 10);
  ChartParams p = chart->GetParams();
  p.MultipleSatellites = true;
  chart->SetParams(p);
  // Deliberately empty: with MultipleSatellites set the chart goes through the satellites itself
  // and does not draw the selection passed in.
  CSatSensorMode ignored;
  chart->AddAntennaSatellite(ignored, host.Antenna());
  std::vector<CString> names = SeriesNames(*chart);
  EXPECT_NE(std::find(names.begin(), names.end(), CString(L"Aster-1.Nominal.KIR-1")), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), CString(L"Relay.Nominal.KIR-1")), names.end());  // hidden
}

// The add command: the pair that is the chart's only series stays; another pair is added, and a
// pair drawn among others is removed.
TEST(AntennaCharts, TheAddCommandTogglesAPair) {
  AntennaHost host;
  // The command opens a dialog, so its templates have to be registered for the module that holds
  // them, and the frame has to exist as a window, before the first call of choose.
  AfxRegisterResources(ModuleFromAddress(reinterpret_cast<const void*>(&AddDialogTemplates)), LumaraResources());
  ASSERT_TRUE(host.frame.CreateEx(0, nullptr, L"Celdra", 0, 0, 0, 800, 600, nullptr, nullptr));
  auto chart = Make<CChartControlAntennaElevation>(host.Start(), host.End(), 0, 60, 10);
  CSatSensorMode s = host.Selection(L"Aster-1");
  chart->AddAntennaSatellite(s, host.Antenna());
  // Runs the command once. The dialog steps are queued first because OnAddSatellite shows the
  // dialog itself and returns only after the script has pressed OK.
  auto choose = [&](const wchar_t* satellite, bool expectLocked) {
    CDialogDriver driver;
    driver.Then([=](CDialogActions& d) {
      EXPECT_EQ(::IsWindowEnabled(d.Find(IDC_SATELLITE)) == FALSE, expectLocked);
      if (!expectLocked) d.Select(IDC_SATELLITE, satellite);
      d.Select(IDC_ANTENNA, L"KIR-1");
      d.Ok();
    });
    CUiDriverScope scope(driver);
    chart->OnAddSatellite();
    // An empty error means that the queued steps ran through; otherwise the driver's message is
    // printed with the failure.
    EXPECT_EQ(driver.Error(), CString()) << driver.Error().ToUtf8();
  };
  choose(L"Aster-1", false);
  EXPECT_EQ(SeriesNames(*chart), std::vector<CString>{L"Aster-1.Nominal.KIR-1"});
  choose(L"Lyra-A", false);
  std::vector<CString> names = SeriesNames(*chart);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1], CString(L"Lyra-A.Nominal.KIR-1"));
  // The same pair as in the first call, but now one of two series, so this time it is removed and
  // Lyra-A is left.
  choose(L"Aster-1", false);
  EXPECT_EQ(SeriesNames(*chart), std::vector<CString>{L"Lyra-A.Nominal.KIR-1"});
  // Each wait cursor begun by the three commands has been ended again.
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);

  // The contact-time chart locks the satellite: only the antenna can be chosen.
  auto contact = Make<CChartControlAntennaContactTime>(host.Start(), host.End(), 8, 65);
  CDialogDriver driver;
  driver.Then([](CDialogActions& d) {
    EXPECT_FALSE(::IsWindowEnabled(d.Find(IDC_SATELLITE)));
    // Leaving through Cancel must not draw anything, which the series count at the end confirms.
    d.Cancel();
  });
  CUiDriverScope scope(driver);
  contact->OnAddSatellite();
  EXPECT_EQ(contact->GetContent()->GetSeries()->GetCount(), 0);
}

}  // namespace

namespace {
// The wizard offers the radar styles on the argument of latitude: a radar diagram with the
// legend and the base's radar axes.
TEST(AntennaCharts, RadarStylesOnTheArgumentOfLatitudeGiveARadarDiagram) {
  AntennaHost host;
  auto chart = Make<CChartControlAntennaElevation>(host.Start(), host.End(), 3, 60, 10);
  ChartParams p = chart->GetParams();
  p.ChartStyle = ChartStyle::RadarLine;
  chart->SetParams(p);
  CSatSensorMode s = host.Selection(L"Aster-1");
  chart->AddAntennaSatellite(s, host.Antenna());
  // The cast gives null for a diagram of another kind, so the assertion below is the real check
  // that the style led to a radar.
  auto* radar = dynamic_cast<CXTPChartRadarDiagram*>(chart->GetContent()->GetSeries()->GetAt(0)->GetDiagram());
  ASSERT_NE(radar, nullptr);
  EXPECT_TRUE(chart->GetContent()->GetLegend()->IsVisible());
  EXPECT_EQ(radar->GetStartAngle(), 270.0);
  EXPECT_EQ(radar->GetAxisX()->GetGridSpacing(), 30.0);
  auto* all = chart->GetContent()->GetSeries();
  // The orbits are separate series but must share one radar; otherwise each would be drawn in a
  // plot of its own.
  for (int i = 1; i < all->GetCount(); ++i) EXPECT_EQ(all->GetAt(i)->GetDiagram(), radar);
}
}  // namespace
