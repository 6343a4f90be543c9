// The repeat-orbit grid pages through the driver on the default scenario: first-run defaults and
// what Finish stores, the height or nodal-period pair following the x-axis (also when the page
// becomes current), the exact-repeat inclination rules, and the curve's page, reached by number.
#include <gtest/gtest.h>

#include <cmath>

#include "../TempSettings.h"
#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "mfc/DialogDriver.h"
#include "model/scenario/ScenarioFile.h"
#include "resources/Resources.h"
#include "win/Module.h"
#include "wizard/ChartVocabulary.h"
#include "wizard/WizardChartSheet.h"

namespace {

// Steps are queued on the driver member by Start and Step, and Run then plays them against a sheet
// and leaves an empty driver for the next run. The queue has to be complete before Run, since
// DoModal does not return until the wizard closes. Sheets in one test share the settings store, so
// a later run sees what an earlier one stored.
class GridPages : public ::testing::Test, protected charttest::TempSettings {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    AfxRegisterResources(ModuleFromAddress(reinterpret_cast<const void*>(&LumaraResources)), LumaraResources());
    app.m_pMainWnd = &frame;
    frame.SetTimeSpan(45352.0, 45353.0);
    // The scenario is loaded by its member initializer, so it is ready before SetUp hands it to
    // the frame.
    frame.SetKelmor(Vormek::CKelmor(scenario.AddRefed()));
  }
  // Unhooks the scenario from the frame and the frame from the app before the members are
  // destroyed, frame first and app after it.
  void TearDown() override {
    frame.SetKelmor(Vormek::CKelmor());
    app.m_pMainWnd = nullptr;
    CloseSettings();
  }
  // Queues the choice of group and chart and the move off the config page; nothing happens until
  // Run.
  void Start(int chartType) {
    driver.Then([=](CDialogActions& a) {
      a.Select(IDC_WIZARD_GROUP, GetChartGroupName(GetChartTypeGroup(chartType)));
      a.Select(IDC_WIZARD_CHART, GetChartTypeName(chartType));
      a.Verb(L"next", L"");
    });
  }
  void Step(std::function<void(CDialogActions&)> f) { driver.Then(std::move(f)); }
  INT_PTR Run(CWizardChartSheet& sheet) {
    CUiDriverScope scope(driver);
    INT_PTR r = sheet.DoModal();
    EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
    // A fresh driver drops the played steps, so a second Start in the same test begins with an
    // empty queue.
    driver = CDialogDriver();
    return r;
  }
  // Controls belong to the active page's window and not to the sheet, and GetDlgItem searches
  // direct children only, so the page has to be found first. The result is false too when there is
  // no active page or no such control.
  static bool Shown(CDialogActions& a, int id) {
    auto* sheet = dynamic_cast<CPropertySheet*>(a.Window());
    CPropertyPage* page = sheet ? sheet->GetActivePage() : nullptr;
    HWND h = page ? ::GetDlgItem(page->m_hWnd, id) : nullptr;
    return h && ::IsWindowVisible(h);
  }
  // The fallback -999 marks a key that was not written.
  double Stored(const wchar_t* key) const { return conf->GetProfileDouble(L"Charts", key, -999.0); }
  // Reads the value from the scenario itself, so the expected inclination is not a number copied
  // into the test.
  double AsterInclination() {
    return Vormek::CKelmor(scenario.AddRefed()).SatelliteByName(L"Aster-1").Orbit().Inclination();
  }

  CCeldraAppBase app;
  CMainFrameBase frame;
  model::Ref<model::Kelmor> scenario = model::LoadDefaultScenario();
  CDialogDriver driver;
};

TEST_F(GridPages, FirstRunShowsTheDefaultsAndFinishStoresEveryRange) {
  Start(36);
  Step([](CDialogActions& a) {
    a.Verb(L"expect-page", L"10629");
    const std::pair<int, const wchar_t*> defaults[] = {
        {IDC_WIZARD_HEIGHT_MIN, L"400"},        {IDC_WIZARD_HEIGHT_MAX, L"900"},
        {IDC_WIZARD_NODAL_PERIOD_MIN, L"5540"}, {IDC_WIZARD_NODAL_PERIOD_MAX, L"6160"},
        {IDC_WIZARD_REPEAT_CYCLE_MIN, L"1"},    {IDC_WIZARD_REPEAT_CYCLE_MAX, L"40"},
        {IDC_WIZARD_INCLUDE_SATELLITES, L"on"}, {IDC_WIZARD_RANGE_CAPTION, L"Orbit height"}};
    for (auto [id, text] : defaults) EXPECT_EQ(a.Read(id), CString(text)) << id;
    a.Type(IDC_WIZARD_HEIGHT_MIN, L"950");  // above the maximum: stored as typed
    // A maximum of 0 below the minimum of 1 is taken as typed, like the height pair above.
    a.Type(IDC_WIZARD_REPEAT_CYCLE_MAX, L"0");
    // Both ranges are stored, whichever the x-axis shows at Finish.
    a.Select(IDC_WIZARD_XAXIS, L"Nodal period");
    // Typed while the nodal-period pair is the visible one; the axis then goes back to orbit
    // height, so at Finish this value sits in a hidden box and still has to be stored.
    a.Type(IDC_WIZARD_NODAL_PERIOD_MAX, L"6000");
    a.Select(IDC_WIZARD_XAXIS, L"Orbit height");
    a.Verb(L"finish", L"");
  });
  CWizardChartSheet sheet;
  ASSERT_EQ(Run(sheet), ID_WIZFINISH);
  EXPECT_EQ(Stored(L"HeightKmMin"), 950.0);
  EXPECT_EQ(Stored(L"HeightKmMax"), 900.0);
  EXPECT_EQ(Stored(L"NodalPeriodMin"), 5540.0);
  EXPECT_EQ(Stored(L"NodalPeriodMax"), 6000.0);
  EXPECT_EQ(Stored(L"RepeatCycleMin"), 1.0);
  EXPECT_EQ(Stored(L"RepeatCycleMax"), 0.0);
  EXPECT_EQ(Stored(L"IncludeSatCoordinates"), 1.0);
  const ChartParams& p = sheet.Params;
  EXPECT_EQ(p.HeightKm.minimum, 950.0);
  EXPECT_EQ(p.HeightKm.maximum, 900.0);
  // The block also carries the range of the axis that was not chosen.
  EXPECT_EQ(p.NodalPeriod.maximum, 6000.0);
  EXPECT_EQ(p.RepeatCycle.minimum, 1);
  EXPECT_EQ(p.RepeatCycle.maximum, 0);
  EXPECT_TRUE(p.HeightKm.empty) << "the records' flags stay as built";
  EXPECT_TRUE(p.IncludeSatCoordinates);
  EXPECT_EQ(p.XAxisType, XAxisType::OrbitHeight);
}

// Two runs on type 36: the first switches the axis by hand and finishes, which stores the choice;
// the second opens with that axis already selected and has to show the matching pair without a
// selection event from the user.
TEST_F(GridPages, TheShownPairFollowsTheXAxisAlsoWhenThePageBecomesCurrent) {
  Start(36);
  Step([](CDialogActions& a) {
    EXPECT_TRUE(Shown(a, IDC_WIZARD_HEIGHT_MIN));
    EXPECT_FALSE(Shown(a, IDC_WIZARD_NODAL_PERIOD_MIN));
    a.Select(IDC_WIZARD_XAXIS, L"Nodal period");
    // The caption changes together with the boxes, so the label names the pair on show.
    EXPECT_EQ(a.Read(IDC_WIZARD_RANGE_CAPTION), CString(L"Nodal period"));
    for (int id : {IDC_WIZARD_HEIGHT_MIN, IDC_WIZARD_HEIGHT_MAX}) EXPECT_FALSE(Shown(a, id)) << id;
    for (int id : {IDC_WIZARD_NODAL_PERIOD_MIN, IDC_WIZARD_NODAL_PERIOD_MAX}) EXPECT_TRUE(Shown(a, id)) << id;
    a.Verb(L"finish", L"");
  });
  CWizardChartSheet first;
  ASSERT_EQ(Run(first), ID_WIZFINISH);
  EXPECT_EQ(first.Params.XAxisType, XAxisType::NodalPeriod);
  // The next run preselects the stored "Nodal period": its pair from the start.
  Start(36);
  Step([](CDialogActions& a) {
    EXPECT_EQ(a.Read(IDC_WIZARD_XAXIS), CString(L"Nodal period"));
    EXPECT_EQ(a.Read(IDC_WIZARD_RANGE_CAPTION), CString(L"Nodal period"));
    EXPECT_FALSE(Shown(a, IDC_WIZARD_HEIGHT_MIN));
    EXPECT_TRUE(Shown(a, IDC_WIZARD_NODAL_PERIOD_MAX));
    a.Select(IDC_WIZARD_XAXIS, L"Orbit height");
    EXPECT_TRUE(Shown(a, IDC_WIZARD_HEIGHT_MAX));
    EXPECT_FALSE(Shown(a, IDC_WIZARD_NODAL_PERIOD_MAX));
    // Clearing the check hides the satellite rows.
    a.Check(IDC_WIZARD_INCLUDE_SATELLITES, false);
    // The satellite and orbit boxes, the two controls given by number and the all-satellites check
    // are hidden together.
    for (int id : {IDC_WIZARD_SATELLITE, 10643, IDC_WIZARD_ORBIT, 10642, IDC_WIZARD_ALL_SATELLITES})
      EXPECT_FALSE(Shown(a, id)) << id;
    a.Cancel();
  });
  CWizardChartSheet second;
  // The result is not compared because the run ends in Cancel; Run itself still reports a failed
  // step.
  Run(second);
}

// Three runs on one settings store: with a satellite, without one, and once more to see the stored
// state return. The first must leave the key unwritten, or the second could not show the default
// 97.5.
TEST_F(GridPages, ExactRepeatInclinationComesFromTheSatelliteOrTheSettings) {
  const double aster = AsterInclination();
  // With a satellite: its current orbit's inclination, also after another orbit is chosen;
  // Finish leaves "Inclination" unwritten.
  Start(37);
  Step([aster](CDialogActions& a) {
    a.Verb(L"expect-page", L"10630");
    a.Select(IDC_WIZARD_SATELLITE, L"Aster-1");
    // The box holds formatted text, so the number is parsed back and compared within 1e-6 instead
    // of exactly.
    EXPECT_NEAR(std::wcstod(a.Read(IDC_WIZARD_GRID_INCLINATION).GetString(), nullptr), aster, 1e-6);
    a.Select(IDC_WIZARD_ORBIT, L"Historical");
    EXPECT_NEAR(std::wcstod(a.Read(IDC_WIZARD_GRID_INCLINATION).GetString(), nullptr), aster, 1e-6);
    a.Verb(L"finish", L"");
  });
  CWizardChartSheet first;
  ASSERT_EQ(Run(first), ID_WIZFINISH);
  EXPECT_NEAR(first.Params.Inclination, aster, 1e-6);
  // Reading back -999 means the satellite's inclination reached the block but not the settings.
  EXPECT_EQ(Stored(L"Inclination"), -999.0);

  // Without satellites: the stored value (first 97.5), and what Finish stores comes back.
  Start(37);
  Step([](CDialogActions& a) {
    // Clearing the check changes the source of the inclination from the satellite to the settings.
    a.Check(IDC_WIZARD_INCLUDE_SATELLITES, false);
    EXPECT_EQ(a.Read(IDC_WIZARD_GRID_INCLINATION), CString(L"97.5"));
    a.Type(IDC_WIZARD_GRID_INCLINATION, L"53");
    a.Verb(L"finish", L"");
  });
  CWizardChartSheet second;
  ASSERT_EQ(Run(second), ID_WIZFINISH);
  EXPECT_EQ(second.Params.Inclination, 53.0);
  EXPECT_FALSE(second.Params.IncludeSatCoordinates);
  EXPECT_EQ(Stored(L"Inclination"), 53.0);
  Start(37);
  Step([](CDialogActions& a) {
    // The cleared check was stored as well. If it came back on, the box would follow the satellite
    // rule and 53 would not be shown.
    EXPECT_EQ(a.Read(IDC_WIZARD_INCLUDE_SATELLITES), CString(L"off"));
    EXPECT_EQ(a.Read(IDC_WIZARD_GRID_INCLINATION), CString(L"53"));
    a.Cancel();
  });
  CWizardChartSheet third;
  Run(third);
}

// There is no Start here: the sheet opens directly on the curve's page, so the first queued step
// already runs there.
TEST_F(GridPages, TheCurvePageReachedByNumberStoresItsRangeAndTheCheck) {
  Step([](CDialogActions& a) {
    a.Verb(L"expect-page", L"10684");
    EXPECT_EQ(a.Read(IDC_WIZARD_INCLINATION_MIN), CString(L"96"));
    EXPECT_EQ(a.Read(IDC_WIZARD_INCLINATION_MAX), CString(L"99"));
    EXPECT_EQ(a.Read(IDC_WIZARD_INCLUDE_SATELLITES), CString(L"on"));
    EXPECT_EQ(a.Read(IDC_WIZARD_XAXIS), CString(L"Orbit inclination"));
    a.Type(IDC_WIZARD_INCLINATION_MAX, L"98.5");
    a.Check(IDC_WIZARD_INCLUDE_SATELLITES, false);
    a.Verb(L"finish", L"");
  });
  // Type 38 is in no group's list: the run starts on its page.
  CWizardChartSheet sheet;
  // Both lines are needed before Run: the type is set on the config page object, since no list
  // selection does it, and the active page is set so that DoModal opens there.
  sheet.m_pageConfig.ChartType = ChartType::SSOHeightVsInclination;
  sheet.SetActivePage(&sheet.m_pageParamsHI);
  ASSERT_EQ(Run(sheet), ID_WIZFINISH);
  // The minimum was left alone, so the default 96 is stored next to the typed 98.5.
  EXPECT_EQ(sheet.Params.InclinationRange.minimum, 96.0);
  EXPECT_EQ(sheet.Params.InclinationRange.maximum, 98.5);
  EXPECT_FALSE(sheet.Params.IncludeSatCoordinates);
  EXPECT_EQ(Stored(L"InclinationMax"), 98.5);
  // A cleared check is stored as 0, which differs from a missing key, read here as -999.
  EXPECT_EQ(Stored(L"IncludeSatCoordinates"), 0.0);
}

}  // namespace
