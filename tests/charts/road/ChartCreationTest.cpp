// Chart creation from a finished wizard: the chosen objects and colours, the 72-row dispatch to
// the creators, chart windows found again by title, docking of new windows only, and what a
// failing host call leaves behind (no wait cursor, no suspended saving, no lost chart).
#include <gtest/gtest.h>

#include "../ChartHostFixture.h"
#include <unistd.h>

#include <filesystem>
#include <typeindex>

#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"
#include "brindel/LogFile.h"
#include "celdralib/AutoSave.h"
#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "controls/ChartControlAntenna.h"
#include "controls/ChartControlAntennaAz.h"
#include "controls/ChartControlAtmosphere.h"
#include "controls/ChartControlGrid.h"
#include "controls/ChartControlOrbitEclipse.h"
#include "controls/ChartControlOrbitElements.h"
#include "controls/ChartControlOrbitQuantities.h"
#include "controls/ChartControlSatellitesRange.h"
#include "controls/ChartControlSolarPanel.h"
#include "controls/ChartControlSteering.h"
#include "controls/ChartControlSwath.h"
#include "controls/ChartTypes.h"
#include "celdralib/automation/MemberTable.h"
#include "mfc/DialogDriver.h"
#include "mfc/Exception.h"
#include "mfc/MessageBox.h"
#include "mfc/UiDriver.h"
#include "mfc/Resources.h"
#include "model/scenario/ScenarioFile.h"
#include "plugin/ChartCreators.h"
#include "plugin/ChartView.h"
#include "plugin/ChildFrameChart.h"
#include "plugin/PluginDLL.h"
#include "resources/Resource.h"
#include "resources/Resources.h"
#include "win/Module.h"
#include "wizard/WizardChartSheet.h"

namespace fs = std::filesystem;

namespace {

// Frames handed to the docking hook, in call order. They sit outside the fixture because the
// recorder is a free function with no object to write to, so SetUp has to empty the list before a
// test counts on it. The pointers are not owned.
std::vector<CFrameWnd*> g_docked;
void RecordDocking(CFrameWnd* frame) { g_docked.push_back(frame); }

// Host for the creation tests. The base supplies the frame, template, settings and log; this class
// adds a scenario whose members can be made to fail, the plugin under test and a docking hook that
// records instead of docking. A test fills a sheet with Choose, runs Create and then looks the
// window up with View.
class ChartCreation : public charttest::ChartHost {
protected:
  void SetUp() override {
    // A fatal failure in the base set-up returns here, so the lines below do not work on a
    // half-built host.
    ASSERT_NO_FATAL_FAILURE(ChartHost::SetUp());
    // The frame serves the same model that the fixture holds in scenario, which is why a fault set
    // through scenario->Context() reaches the calls the charts make.
    frame.SetKelmor(Vormek::CKelmor(scenario.AddRefed()));
    plugin.DocTemplate = templ;
    g_docked.clear();
    // The hook being replaced is kept for two uses: TearDown puts it back, and the test of the
    // default docking reinstates it early.
    previousDocking = SetChartFrameDocking(&RecordDocking);
  }
  void TearDown() override {
    SetChartFrameDocking(previousDocking);
    // A test that stops at a failed ASSERT may not have reached its own ClearFaults, so the faults
    // are lifted here, before the base takes the host down.
    scenario->Context()->ClearFaults();
    ChartHost::TearDown();
  }

  // An unknown name is reported with ADD_FAILURE, since the ASSERT macros cannot be used in a
  // function that returns a value. The caller then goes on with an empty wrapper rather than a
  // null model pointer.
  Vormek::CXSatellite Satellite(const wchar_t* name) {
    model::Satellite* s = scenario->SatelliteByName(name);
    if (!s) ADD_FAILURE() << "no satellite " << CString(name).ToUtf8();
    return s ? Vormek::CXSatellite(model::Ref<model::Satellite>(s).AddRefed()) : Vormek::CXSatellite();
  }
  // A sheet as the wizard leaves it after Finish with satellite name on its current orbit.
  void Choose(CWizardChartSheet& sheet, const wchar_t* name) {
    // The satellite has to be set before the next line, which reads the orbit from it.
    sheet.Satellite = Satellite(name);
    sheet.Orbit = sheet.Satellite.Orbit();
    // The pair chart test expects exactly this number of points; tests that draw many charts lower
    // it to 8 after calling Choose.
    sheet.Params.Samples = 60;
  }
  void Create(CWizardChartSheet& sheet, int chartType) {
    // Dates count in days, so the chart spans a quarter of a day: six hours from the start of the
    // scenario's clock.
    plugin.CreateChart(sheet, chartType, scenario->clock->start, scenario->clock->start + 0.25);
  }
  int DocumentCount() const {
    int n = 0;
    // GetNextDoc moves pos on by reference and leaves it null after the last document, which ends
    // the loop. With no document the first position is already null and the count is 0.
    for (POSITION pos = templ->GetFirstDocPosition(); pos; templ->GetNextDoc(pos)) ++n;
    return n;
  }
  // Whether fn raised the framework's exception (which is then freed).
  template <class Fn>
  static bool Raises(Fn fn) {
    // The framework throws its exceptions by pointer, so the handler has to free them with Delete.
    // Anything else that is thrown passes through and fails the test instead of counting as the
    // expected error.
    try {
      fn();
    } catch (CException* e) {
      e->Delete();
      return true;
    }
    return false;
  }
  // Gives null when no window bears the title, so callers check the result before they use it.
  CChartView* View(const wchar_t* title) { return FindChartView(templ, title); }

  // The test framework builds a new fixture object for each test, so a scenario changed by one
  // test is not seen by the next.
  model::Ref<model::Kelmor> scenario = model::LoadDefaultScenario();
  CPluginDLL plugin;
  ChartFrameDocking previousDocking = nullptr;
};

TEST_F(ChartCreation, HeightChartOfTheChosenSatelliteInItsOwnWindow) {
  CWizardChartSheet sheet;
  Choose(sheet, L"Aster-1");
  Create(sheet, 1);

  ASSERT_EQ(DocumentCount(), 1);
  CChartView* view = View(L"Aster-1 Height");
  ASSERT_NE(view, nullptr);
  auto* chart = dynamic_cast<CChartControlOrbitHeight*>(view->GetChart());
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->GetTitle(), L"Satellite Orbit Height over the ellipsoid (km)");
  EXPECT_EQ(chart->GetParams().ChartType, 1);
  EXPECT_EQ(chart->GetParams().Description, chart->GetTitle());
  // Aster-1 is red (Windows 0x000000FF): opaque red in the kit's order, not blue.
  EXPECT_EQ(sheet.Params.SeriesColor, 0xFFFF0000u);
  ASSERT_GT(chart->GetContent()->GetSeries()->GetCount(), 0);
  EXPECT_GT(chart->GetContent()->GetSeries()->GetAt(0)->GetPoints()->GetCount(), 0);
  // The cast brings both sides to the same pointer type. The check itself says that the new
  // chart's window has become the active one.
  EXPECT_EQ(static_cast<CMDIChildWnd*>(view->GetParentFrame()), frame.MDIGetActive());
  // This and the next line check that the wait cursor and the hold on automatic saving, both
  // counted or flagged globally, are released on the successful path too.
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
  EXPECT_FALSE(CAutoSave::IsInhibited());
}

TEST_F(ChartCreation, TheSameTitleReplacesTheChartInTheSameWindow) {
  CWizardChartSheet sheet;
  Choose(sheet, L"Aster-1");
  Create(sheet, 1);
  // View and frame are remembered by address, so that the checks after the third creation can tell
  // a reused window from a new one with the same title.
  CChartView* view = View(L"Aster-1 Height");
  ASSERT_NE(view, nullptr);
  CFrameWnd* firstFrame = view->GetParentFrame();
  Create(sheet, 14);  // another window, in front now
  ASSERT_EQ(DocumentCount(), 2);
  // With the latitude window in front, this call must both find the older window and bring it
  // forward. Without the chart created in between, the check of the active window would pass even
  // if nothing had been activated.
  Create(sheet, 1);
  EXPECT_EQ(DocumentCount(), 2);
  EXPECT_EQ(View(L"Aster-1 Height"), view);
  EXPECT_EQ(view->GetParentFrame(), firstFrame);
  EXPECT_EQ(static_cast<CFrameWnd*>(frame.MDIGetActive()), firstFrame);
  EXPECT_NE(dynamic_cast<CChartControlOrbitHeight*>(view->GetChart()), nullptr);

  // Another satellite's chart of the type has a window of its own.
  CWizardChartSheet other;
  Choose(other, L"Aster-2");
  Create(other, 1);
  EXPECT_EQ(DocumentCount(), 3);
  EXPECT_NE(View(L"Aster-2 Height"), nullptr);
}

TEST_F(ChartCreation, AllActiveSatellitesShareOneWindowTitledByTheShortName) {
  // Two separate wizard runs with different first satellites. Were the satellite's name part of
  // the title, the second run would open a second window; with MultipleSatellites set, both look
  // for "Beta angle" and the second finds the first one's.
  for (const wchar_t* name : {L"Aster-1", L"Aster-2"}) {
    CWizardChartSheet sheet;
    Choose(sheet, name);
    sheet.Params.MultipleSatellites = true;
    Create(sheet, 9);
  }
  EXPECT_EQ(DocumentCount(), 1);
  CChartView* view = View(L"Beta angle");
  ASSERT_NE(view, nullptr);
  EXPECT_NE(dynamic_cast<CChartControlOrbitBetaAngle*>(view->GetChart()), nullptr);
  // Every visible satellite, constellations included, is a series of its own.
  EXPECT_GE(view->GetChart()->GetContent()->GetSeries()->GetCount(), 2);
}

// Each chart type reaches its own chart class; the types without a chart class open nothing.
TEST_F(ChartCreation, EveryChartTypeReachesItsCreatorOrNothing) {
  // Keyed by chart type, with the exact class expected. Several types share a class, such as 20
  // and 27, and the map alone cannot tell those apart; the element set compared at the end of the
  // loop does. type_index is used because type_info itself cannot be copied into a map.
  const std::map<int, std::type_index> classes = {
      {1, typeid(CChartControlOrbitHeight)},
      {2, typeid(CChartControlOrbitHeightApogee)},
      {3, typeid(CChartControlOrbitHeightPerigee)},
      {4, typeid(CChartControlOrbitVelocity)},
      {5, typeid(CChartControlOrbitVelocityOnGround)},
      {6, typeid(CChartControlOrbitAcceleration)},
      {7, typeid(CChartControlOrbitMLST)},
      {8, typeid(CChartControlOrbitMLSTDrift)},
      {9, typeid(CChartControlOrbitBetaAngle)},
      {10, typeid(CChartControlOrbitSunLimbAngle)},
      {11, typeid(CChartControlOrbitSunGlint)},
      {14, typeid(CChartControlOrbitLatitude)},
      {15, typeid(CChartControlOrbitLongitude)},
      {16, typeid(CChartControlOrbitSZACutoff)},
      {17, typeid(CChartControlOrbitGroundTrackAzimuth)},
      {18, typeid(CChartControlOrbitArgLatitude)},
      {19, typeid(CChartControlOrbitMeanMotion)},
      {0, typeid(CChartControlOrbitNodalPeriod)},
      {12, typeid(CChartControlOrbitEclipseTime)},
      {13, typeid(CChartControlOrbitEclipsePercent)},
      {20, typeid(CChartControlOrbitSemiMajorAxis)},
      {27, typeid(CChartControlOrbitSemiMajorAxis)},
      {21, typeid(CChartControlOrbitEccentricity)},
      {28, typeid(CChartControlOrbitEccentricity)},
      {22, typeid(CChartControlOrbitInclination)},
      {29, typeid(CChartControlOrbitInclination)},
      {23, typeid(CChartControlOrbitRAAN)},
      {30, typeid(CChartControlOrbitRAAN)},
      {24, typeid(CChartControlOrbitArgPerigee)},
      {31, typeid(CChartControlOrbitArgPerigee)},
      {25, typeid(CChartControlOrbitApogeeRadius)},
      {33, typeid(CChartControlOrbitApogeeRadius)},
      {26, typeid(CChartControlOrbitPerigeeRadius)},
      {34, typeid(CChartControlOrbitPerigeeRadius)},
      {32, typeid(CChartControlOrbitTrueAnonaly)},
      {35, typeid(CChartControlOrbitRadiusVector)},
      {66, typeid(CChartControlSolarPanelPower)},
      {67, typeid(CChartControlSolarPanelEnergy)},
      {48, typeid(CChartControlSatellitesRange)},
      {49, typeid(CChartControlSatellitesRangeAlong)},
      {50, typeid(CChartControlSatellitesRangeCross)},
      {51, typeid(CChartControlSatellitesRangeRate)},
      {52, typeid(CChartControlSatellitesRangeAngle)},
      {53, typeid(CChartControlSatellitesTimeDistance)},
      {54, typeid(CChartControlSatellitesGroundTraceShiftAlong)},
      {55, typeid(CChartControlSatellitesGroundTraceShiftCross)},
      {56, typeid(CChartControlSatellitesAtmosphericAttenuation)},
      {57, typeid(CChartControlSatellitesFreeSpaceLoss)},
      {58, typeid(CChartControlAntennaRange)},
      {59, typeid(CChartControlAntennaRangeRate)},
      {60, typeid(CChartControlAntennaElevation)},
      {61, typeid(CChartControlAntennaAzimuth)},
      {62, typeid(CChartControlAntennaAz_El)},
      {63, typeid(CChartControlAntennaAz_Range)},
      {64, typeid(CChartControlAntennaAz_RangeRate)},
      {65, typeid(CChartControlAntennaContactTime)},
      {36, typeid(CChartControlGridSSO)},
      {37, typeid(CChartControlGridER)},
      {38, typeid(CChartControlHeightInclination)},
      {39, typeid(CChartControlSwathSZA)},
      {40, typeid(CChartControlSwathWidth)},
      {41, typeid(CChartControlSwathIncidenceAngle)},
      {42, typeid(CChartControlSwathGroundSpeed)},
      {43, typeid(CChartControlSwathStandOff)},
      {44, typeid(CChartControlSteering)},
      {45, typeid(CChartControlSteering)},
      {46, typeid(CChartControlSteering)},
      {47, typeid(CChartControlSteering)},
      {68, typeid(CChartControlAttenuationPerKm)},
      {69, typeid(CChartControlAttenuationPerKm)},
      {70, typeid(CChartControlSlantAttenuation)},
      {71, typeid(CChartControlSlantAttenuation)},
  };
  // The repeat-orbit charts' windows bear the short name alone.
  auto title = [](int type) {
    // For example, type 36 gives the short name alone, while type 1 gives "Aster-1 Height".
    return type >= 36 && type <= 38 ? GetChartTypeName(type) : L"Aster-1 " + GetChartTypeName(type);
  };
  // The swath and steering charts name the sensor when one was chosen (none here) and keep titles
  // of their own.
  auto sensorChart = [](int type) { return type >= 39 && type <= 47; };
  // The element set each element chart asks the host for: 3 mean, 2 osculating, 0 state.
  auto elementSet = [](int type) { return type == 35 ? 0 : type >= 27 ? 2 : 3; };
  // The range runs one step past both ends of the map, so -1 and 72 are the types that must open
  // nothing.
  for (int type = -1; type <= 72; ++type) {
    SCOPED_TRACE(type);
    // Windows of the previous type are closed first, so a document count of 1 speaks for this type
    // alone and a title shared by two types cannot find an old window.
    templ->CloseAllDocuments();
    CWizardChartSheet sheet;
    Choose(sheet, L"Aster-1");
    // Set after Choose, which would otherwise put 60 back. Few points are enough here, as the test
    // looks at classes and titles, and it draws a chart for 72 types.
    sheet.Params.Samples = 8;
    // The antenna charts' title: the short name first, then satellite and antenna.
    const bool antenna = IsAntennaChart(type);
    // Antenna charts need an antenna on the sheet; its name is the "KIR-1" in the title expected
    // below.
    if (antenna) sheet.Antenna = frame.GetKelmor().Antennas().Item(1);
    Create(sheet, type);
    auto it = classes.find(type);
    // A type missing from the map has no view to look at, so the loop goes on once it is certain
    // that no document was opened.
    if (it == classes.end()) {
      EXPECT_EQ(DocumentCount(), 0);
      continue;
    }
    ASSERT_EQ(DocumentCount(), 1);
    // The atmosphere charts are titled by their short name whatever the satellite, and draw the
    // description from their block; the antenna charts' title has the short name first, then
    // satellite and antenna.
    const bool atmosphere = GetChartFamily(type) == ChartFamily::Atmosphere;
    // The conditions are tried in order: atmosphere, antenna, pair, then the plain title.
    // Satellite2 is left unset on this sheet, so type 48 is looked up as "Aster-1:  " followed by
    // its short name.
    CChartView* view = View(atmosphere ? GetChartTypeName(type)
                            : antenna  ? GetChartTypeName(type) + L":  Aster-1 - KIR-1"
                            // A pair chart without its second satellite is titled by the first alone.
                            : IsTwoSatelliteChart(type) ? L"Aster-1:  " + GetChartTypeName(type)
                                                        : title(type));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetChart(), nullptr);
    // typeid of the dereferenced pointer gives the object's own class. A dynamic_cast would also
    // accept a class derived from the expected one and could hide a wrong route.
    EXPECT_EQ(std::type_index(typeid(*view->GetChart())), it->second);
    // The expected title starts as the type's description. Type 37 replaces it with a text that
    // carries the sheet's inclination to three decimals, so it has to be built after Create from
    // the same parameters.
    CString description = GetChartTypeDescription(type);
    if (type == 37)
      description.Format(L"%s (inclination = %.3f deg)", GetChartTypeName(37).GetString(), sheet.Params.Inclination);
    if (!sensorChart(type)) { EXPECT_EQ(view->GetChart()->GetTitle(), atmosphere ? CString() : description); }
    if (atmosphere) {
      ASSERT_EQ(view->GetChart()->GetContent()->GetTitles()->GetCount(), 1);
      EXPECT_EQ(view->GetChart()->GetContent()->GetTitles()->GetAt(0)->GetText(), GetChartTypeDescription(type));
    }
    // Types that share a class are separated here: 20 must ask for set 3 and 27 for set 2, though
    // both are semi-major axis charts. Type 35 must ask for 0. Charts of other classes skip the
    // check.
    if (auto* elements = dynamic_cast<CChartControlOrbitElements*>(view->GetChart())) {
      EXPECT_EQ(elements->ElementSet, elementSet(type));
    }
  }
}

TEST_F(ChartCreation, TheSecondSatelliteColoursOnlyTwoSatelliteRoutes) {
  // Lyra-A is yellow (Windows 0x0000FFFF).
  CWizardChartSheet sheet;
  // Choose sets the first satellite only; the second one and its orbit are filled in by hand, as a
  // pair chart needs both.
  Choose(sheet, L"Aster-1");
  sheet.Satellite2 = Satellite(L"Lyra-A");
  sheet.Orbit2 = sheet.Satellite2.Orbit();
  // The one-satellite chart comes first: with a second satellite on the sheet the colour must
  // still be Aster-1's red. The same sheet then goes to a pair chart, which overwrites it.
  Create(sheet, 1);
  EXPECT_EQ(sheet.Params.SeriesColor, 0xFFFF0000u);
  Create(sheet, 48);
  // The Windows value keeps red in its lowest byte: 0x0000FFFF is red FF, green FF, blue 00. With
  // the alpha byte in front and red before blue, that becomes 0xFFFFFF00.
  EXPECT_EQ(sheet.Params.SeriesColor, 0xFFFFFF00u);
  EXPECT_EQ(sheet.Params.ChartType, 48);
  EXPECT_EQ(sheet.Params.Description, GetChartTypeDescription(48));
}

TEST_F(ChartCreation, APairChartIsTitledByBothNamesAndStartedOnThePair) {
  CWizardChartSheet sheet;
  Choose(sheet, L"Aster-1");
  sheet.Satellite2 = Satellite(L"Lyra-A");
  sheet.Orbit2 = sheet.Satellite2.Orbit();
  // Both satellites and both orbits must be on the sheet by now, since the window title and the
  // series name are made from the pair.
  Create(sheet, 57);
  CChartView* view = View(L"Aster-1 - Lyra-A:  Free-space loss");
  ASSERT_NE(view, nullptr);
  auto* chart = dynamic_cast<CChartControlSatellitesFreeSpaceLoss*>(view->GetChart());
  ASSERT_NE(chart, nullptr);
  auto* series = chart->GetContent()->GetSeries();
  ASSERT_EQ(series->GetCount(), 1);
  // Each half of the name is satellite, dot, orbit, so the pair is told apart by orbit as well as
  // by satellite.
  EXPECT_EQ(series->GetAt(0)->GetName(), CString(L"Aster-1.Nominal - Lyra-A.Nominal"));
  // One point for each of the 60 samples set by Choose; none is dropped along the span.
  EXPECT_EQ(series->GetAt(0)->GetPoints()->GetCount(), 60);
  // A view holding any other chart is not started on a pair.
  Create(sheet, 1);
  CChartView* single = View(L"Aster-1 Height");
  ASSERT_NE(single, nullptr);
  // The height chart already has series of its own, so the count is taken before the call and
  // compared after it, rather than expected to be zero.
  const int before = single->GetChart()->GetContent()->GetSeries()->GetCount();
  CSatSensorMode a({}, sheet.Satellite), b({}, sheet.Satellite2);
  single->InitChartSatellites(a, b, sheet.Params);
  EXPECT_EQ(single->GetChart()->GetContent()->GetSeries()->GetCount(), before);
}

TEST_F(ChartCreation, WithoutASatelliteTheColourStays) {
  CWizardChartSheet sheet;
  // An arbitrary colour that no satellite has put there. The sheet never goes through Choose, so
  // its satellite is empty and there is no colour to read; the value must come out unchanged.
  sheet.Params.SeriesColor = 0xFF123456u;
  Create(sheet, 36);
  EXPECT_EQ(sheet.Params.SeriesColor, 0xFF123456u);
}

TEST_F(ChartCreation, AFailingHostCallReleasesCursorAndSavingAndKeepsTheChartInItsView) {
  CWizardChartSheet sheet;
  Choose(sheet, L"Aster-1");
  scenario->Context()->FailMember(Vormek::Interface::CXOrbit, 117);  // Height
  // The error leaves CreateChart, and by then the window is open and the view holds the chart. The
  // cursor and the saving hold must therefore be released while the exception passes through.
  EXPECT_TRUE(Raises([&] { Create(sheet, 1); }));
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
  EXPECT_FALSE(CAutoSave::IsInhibited());
  CChartView* view = View(L"Aster-1 Height");
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->GetChart(), nullptr);  // owned by the view, as far as it was built

  // Once the host answers again, the same title rebuilds the chart in the same window.
  scenario->Context()->ClearFaults();
  // The faults have to be cleared before this call, or it would raise again. A count of 1
  // afterwards shows that the window left by the failed run was found by its title and used again.
  Create(sheet, 1);
  EXPECT_EQ(DocumentCount(), 1);
  EXPECT_GT(View(L"Aster-1 Height")->GetChart()->GetContent()->GetSeries()->GetCount(), 0);
}

TEST_F(ChartCreation, AFailingHostCallInTheOrbitFamilysChartsReleasesCursorAndSaving) {
  struct Row {
    int type;
    Vormek::Interface iface;
    DISPID id;
    int xAxis;
  } rows[] = {
      {0, Vormek::Interface::CXOrbit, 73, 0},         // nodal period: NextAscendingNode
      {27, Vormek::Interface::CXOrbit, 67, 0},        // osculating semi-major axis: GetElements
      {20, Vormek::Interface::CXOrbit, 43, 0},        // mean semi-major axis: Design, in the fold
      {12, Vormek::Interface::CXOrbit, 82, 8},        // eclipse time: EclipseBoundary
      {13, Vormek::Interface::CXTasks, 33, 8},        // eclipse percent: the merged interval list
      {12, Vormek::Interface::CXOrbit, 112, 8},       // eclipse time: OrbitNumber
      {66, Vormek::Interface::CXSolarPanels, 25, 0},  // solar power: Power
      {67, Vormek::Interface::CXSatellite, 68, 0},    // solar energy: AttitudeFor
  };
  // Each row breaks one host member that its chart type needs while drawing. The x axis is part of
  // the row because some of the members are reached with axis 8 set.
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "type " << r.type << ", member " << r.id);
    // Without this, the view found further down could be one that an earlier row opened.
    templ->CloseAllDocuments();
    CWizardChartSheet sheet;
    Choose(sheet, L"Aster-1");
    sheet.Params.Samples = 8;
    sheet.Params.XAxisType = r.xAxis;
    scenario->Context()->FailMember(r.iface, r.id);
    EXPECT_TRUE(Raises([&] { Create(sheet, r.type); }));
    // Cleared as soon as the creation has ended, so the checks below and the next row run against
    // a host that answers.
    scenario->Context()->ClearFaults();
    EXPECT_EQ(AfxGetWaitCursorCount(), 0);
    EXPECT_FALSE(CAutoSave::IsInhibited());
    CChartView* view = View(L"Aster-1 " + GetChartTypeName(r.type));
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->GetChart(), nullptr);
  }
}

TEST_F(ChartCreation, AFailingNameOrColourMakesNoChart) {
  // These two members are read before a window is opened, so their failure leaves no document.
  // That differs from a failure while drawing, after which the window and its chart remain.
  for (auto [iface, id] : {std::pair{Vormek::Interface::CXSatellite, DISPID(1)},
                           std::pair{Vormek::Interface::CXSatelliteStyle, DISPID(10)}}) {
    SCOPED_TRACE(static_cast<int>(id));
    CWizardChartSheet sheet;
    Choose(sheet, L"Aster-1");
    scenario->Context()->FailMember(iface, id);
    EXPECT_TRUE(Raises([&] { Create(sheet, 1); }));
    scenario->Context()->ClearFaults();
    EXPECT_EQ(DocumentCount(), 0);
    EXPECT_EQ(AfxGetWaitCursorCount(), 0);
  }
}

TEST_F(ChartCreation, WithoutATemplateNothingOpensAndAGivenChartIsDeleted) {
  // The sheet is otherwise complete, so the missing template is the one reason for nothing to
  // open.
  plugin.DocTemplate = nullptr;
  CWizardChartSheet sheet;
  Choose(sheet, L"Aster-1");
  Create(sheet, 1);
  EXPECT_EQ(DocumentCount(), 0);

  // A height chart that reports its own destruction, which is how the test sees what became of a
  // chart it has given away.
  struct Counted : CChartControlOrbitHeight {
    using CChartControlOrbitHeight::CChartControlOrbitHeight;
    ~Counted() override { ++*deleted; }
    // Must be set before the chart is destroyed, as the destructor writes through it; the counter
    // it points to has to outlive the chart.
    int* deleted = nullptr;
  };
  int deleted = 0;
  auto chart = std::make_unique<Counted>(0.0, 1.0);
  chart->deleted = &deleted;
  // Ownership passes with the unique_ptr. The test then reads the counter right after the call: 0
  // would mean a leaked chart, and 2 a chart deleted twice.
  plugin.CreateSensorChart(L"Aster-1.SAR Swath width", std::move(chart), sheet);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
}

TEST_F(ChartCreation, SensorChartStartsOnTheSheetsSelection) {
  CWizardChartSheet sheet;
  Choose(sheet, L"Aster-1");
  // This test does not go through CreateChart with a type number, so it sets the type on the sheet
  // itself and then expects to find it in the chart's parameters.
  sheet.Params.ChartType = 14;
  plugin.CreateSensorChart(L"Aster-1.SAR Latitude", std::make_unique<CChartControlOrbitLatitude>(0.0, 0.0), sheet);
  CChartView* view = View(L"Aster-1.SAR Latitude");
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetChart(), nullptr);
  EXPECT_EQ(view->GetChart()->GetParams().ChartType, 14);
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
  EXPECT_FALSE(CAutoSave::IsInhibited());
}

TEST_F(ChartCreation, FindChartViewMatchesWholeTitlesAndEmptyMatchesTheFirst) {
  CWizardChartSheet sheet;
  Choose(sheet, L"Aster-1");
  // The order of the two creations matters: the height window is the first document, and so the
  // one an empty title must return.
  Create(sheet, 1);
  Create(sheet, 14);
  CChartView* height = View(L"Aster-1 Height");
  ASSERT_NE(height, nullptr);
  EXPECT_EQ(View(L""), height);
  // Letter case counts, and in the next check a leading part of a title is no match either. A
  // looser search would put a new chart into another chart's window.
  EXPECT_EQ(View(L"aster-1 height"), nullptr);
  EXPECT_EQ(View(L"Aster-1"), nullptr);
  // Without a template there are no documents to search, and the result is null even for the empty
  // title that otherwise matches.
  EXPECT_EQ(FindChartView(nullptr, L""), nullptr);
}

TEST_F(ChartCreation, OnlyNewlyOpenedWindowsAreDockedAndOnlyWhenTheLayoutSaysSo) {
  CWizardChartSheet sheet;
  Choose(sheet, L"Aster-1");
  Create(sheet, 1);
  EXPECT_TRUE(g_docked.empty());  // "DockingViews" defaults to false

  // Changed in the middle of the test, after a window already exists: the setting must take effect
  // at the next creation without docking windows that are already open.
  conf->WriteProfileBool(L"Layout", L"DockingViews", true);
  Create(sheet, 1);  // reused: keeps its place
  EXPECT_TRUE(g_docked.empty());
  // A title not seen before, so this is the first creation with the setting on that opens a
  // window, and the first to call the hook.
  Create(sheet, 14);
  ASSERT_EQ(g_docked.size(), 1u);
  EXPECT_EQ(g_docked[0], View(L"Aster-1 Latitude")->GetParentFrame());
  // The latitude window now exists, so the second run reuses it and the count stays at 1.
  Create(sheet, 14);
  EXPECT_EQ(g_docked.size(), 1u);
}

TEST_F(ChartCreation, ByDefaultANewWindowDocksInTheMainFrame) {
  // SetUp has put the recorder in place; restoring the earlier hook makes this test go through the
  // real docking, whose effect is then asked of the main frame.
  SetChartFrameDocking(previousDocking);  // the host's own facility
  conf->WriteProfileBool(L"Layout", L"DockingViews", true);
  CWizardChartSheet sheet;
  Choose(sheet, L"Aster-1");
  Create(sheet, 14);
  auto* child = DYNAMIC_DOWNCAST(CMDIChildWnd, View(L"Aster-1 Latitude")->GetParentFrame());
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(frame.IsChildFrameDocked(child));
}

// A plain TEST without the fixture, as the title is built from three strings and needs no host.
TEST(SensorChartTitle, NamesTheSensorOnlyWhenOneWasChosen) {
  EXPECT_EQ(SensorChartTitle(L"Aster-1", L"SAR", L"Point target doppler frequency"),
            L"Aster-1.SAR Point target doppler frequency");
  // With an empty sensor name the dot goes too, so the title does not read "Aster-1. Yaw
  // steering".
  EXPECT_EQ(SensorChartTitle(L"Aster-1", L"", L"Yaw steering"), L"Aster-1 Yaw steering");
}

}  // namespace

namespace {

// A wizard whose run fails counts as cancelled, and the log says why.
TEST_F(ChartCreation, AFailingWizardIsCancelledAndItsErrorLogged) {
  // Presses Next, where the satellite page reads the satellites' names.
  struct PressNext : CUiDriver {
    // Takes the place of the modal loop. It answers IDOK on purpose: the IDCANCEL expected from
    // DoModal can then come only from the failure and not from the driver.
    INT_PTR RunModal(CWnd* dialog) override {
      CDialogActions(dialog).Verb(L"next", {});
      return IDOK;
    }
    // Message boxes get their default answer, so one that opens on the way does not stop the test.
    int MessageBox(const CString&, UINT type) override { return AfxDefaultMessageBoxAnswer(type); }
  } driver;
  CUiDriverScope scope(driver);
  // Set before DoModal, because the name is read while the driver presses Next inside it.
  scenario->Context()->FailMember(Vormek::Interface::CXSatellite, 1);  // Name
  CWizardChartSheet sheet;
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  scenario->Context()->ClearFaults();
  std::vector<CString> lines = log.GetLines();
  ASSERT_FALSE(lines.empty());
  // Find returns 0 when the text stands at the very start, so the last log line must begin with
  // this sentence. The next check asks that the interface which failed is named in it.
  EXPECT_EQ(lines.back().Find(L"The charts wizard failed and was closed as cancelled: "), 0) << lines.back().ToUtf8();
  EXPECT_NE(lines.back().Find(L"CXSatellite"), -1) << lines.back().ToUtf8();
  EXPECT_EQ(DocumentCount(), 0);
}

// Every member that answers an object, answering none: a chart of each route draws or refuses,
// and never calls the host on an empty object ("The automation object is not set.").
TEST_F(ChartCreation, NoChartCallsTheHostOnAnEmptyObject) {
  for (const Vormek::MemberInfo& m : Vormek::AutomationMembers()) {
    // Members that do not answer an object cannot answer an empty one, and a Put returns nothing
    // to the chart, so both are passed over.
    if (m.result != VT_DISPATCH || m.kind == Vormek::MemberKind::Put) continue;
    for (int type : {1, 7, 9, 11, 14, 16, 17}) {
      SCOPED_TRACE(std::string(m.interfaceName) + "." + m.name + " in chart type " + std::to_string(type));
      templ->CloseAllDocuments();
      CWizardChartSheet sheet;
      Choose(sheet, L"Aster-1");
      sheet.Params.Samples = 8;
      // The ANX and epoch lines are switched on so that the host calls made for them are covered
      // as well.
      sheet.Params.ShowAnxLines = sheet.Params.ShowEpochLines = true;
      scenario->Context()->EmptyMember(m.iface, m.id);
      std::string raised;
      // An exception as such is allowed, since a chart may refuse to draw. Its text is kept for
      // the check below; when nothing is raised, the string stays empty and the check passes.
      try {
        Create(sheet, type);
      } catch (CException* e) {
        wchar_t text[512] = L"";
        e->GetErrorMessage(text, 512);
        raised = CString(text).ToUtf8();
        e->Delete();
      }
      // Lifted before the next round, so that one member at a time answers empty and the trace
      // names the one responsible.
      scenario->Context()->ClearFaults();
      EXPECT_EQ(raised.find("not set"), std::string::npos) << raised;
      // An error may also end in a message box instead of an exception, so the recorded boxes are
      // searched for the same words. They are cleared afterwards, or the next rounds would report
      // them again.
      for (const CString& box : AfxRecordedMessages()) EXPECT_EQ(box.Find(L"not set"), -1) << box.ToUtf8();
      AfxClearRecordedMessages();
    }
  }
}

}  // namespace
