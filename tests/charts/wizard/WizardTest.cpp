// The chart wizard run headlessly through the driver: routing by chart type, the buttons, the
// Config page's settings and checks, the time part, and failing host calls.
#include <gtest/gtest.h>

#include "../TempSettings.h"
#include "../TypeRanges.h"
#include <unistd.h>

#include <filesystem>

#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "celdralib/ThemeManager.h"
#include "celdralib/TimeSelection.h"
#include "celdralib/automation/MemberTable.h"
#include "mfc/DialogDriver.h"
#include "win/Module.h"
#include "model/scenario/ScenarioFile.h"
#include "resources/Resources.h"
#include "wizard/ChartVocabulary.h"
#include "wizard/WizardChartSheet.h"
#include "wizard/WizardSettings.h"

namespace {

// "N" carries no panel but a sensor (the swath route needs one); "C1" holds "P", the constellation's only satellite
// with one.
const char* kScenario = R"({
  "timeSpan": { "start": "2024-06-01T00:00:00Z", "end": "2024-06-02T00:00:00Z" },
  "satellites": [
    { "name": "N", "orbits": [ { "name": "O", "epoch": "2024-06-01T00:00:00Z",
        "elements": { "heightKm": 700, "eccentricity": 0.001, "inclinationDeg": 98.2, "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ],
      "sensors": [ { "name": "SAR", "modes": [ { "name": "Stripmap" } ] } ] }
  ],
  "constellations": [ { "name": "C1", "satellites": [
    { "name": "P", "orbits": [ { "name": "O", "epoch": "2024-06-01T00:00:00Z",
        "elements": { "heightKm": 600, "eccentricity": 0.001, "inclinationDeg": 97.8, "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ],
      "solarPanels": [ { "name": "Wing", "areaM2": 4.0, "efficiency": 0.28, "normalBody": [0, 0, -1] } ] } ] } ]
})";

// One satellite with neither sensor nor solar panels, and no constellations. The solar panel test
// swaps it in so that the search for a panel comes up empty.
const char* kNoPanels = R"({
  "timeSpan": { "start": "2024-06-01T00:00:00Z", "end": "2024-06-02T00:00:00Z" },
  "satellites": [ { "name": "N", "orbits": [ { "name": "O", "epoch": "2024-06-01T00:00:00Z",
        "elements": { "heightKm": 700, "eccentricity": 0.001, "inclinationDeg": 98.2, "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ] } ]
})";

// A DATE counts days from 1899-12-30 with the time of day as the fraction, so the tests write
// offsets in days: kSpanStart + 0.25 is 06:00 on the first day, kSpanStart + 4.5 is noon on
// 2024-06-05.
constexpr DATE kSpanStart = 45444.0;  // 2024-06-01 00:00
constexpr DATE kSpanEnd = 45445.0;

// Fixture for a scripted run. A test first queues steps on the driver, then Run opens the sheet
// modally and the steps act on it. Results are read afterwards from the sheet, the temporary
// settings, the recorded message boxes and the driver's own failure state, which a test has to
// check itself.
class Wizard : public ::testing::Test, protected charttest::TempSettings {
protected:
  // The settings come first, and a fatal failure there leaves SetUp at once. The frame needs its
  // span and scenario before a sheet is built. The message count is taken last, so boxes recorded
  // earlier, by other tests or during this setup, are not charged to the test.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    AfxRegisterResources(ModuleFromAddress(reinterpret_cast<const void*>(&LumaraResources)), LumaraResources());
    app.m_pMainWnd = &frame;
    frame.SetTimeSpan(kSpanStart, kSpanEnd);
    Load(kScenario);
    boxes = AfxRecordedMessages().size();
  }
  // The frame member is destroyed before the app member, so the app's main window pointer is
  // cleared here instead of being left pointing at a dead frame.
  void TearDown() override {
    frame.SetKelmor(Vormek::CKelmor());
    app.m_pMainWnd = nullptr;
    CloseSettings();
  }
  // Replaces the frame's scenario, and can be called again in the middle of a test. The fixture
  // keeps its own reference in scenario, through which a test can still reach the context, for
  // instance to make a member fail.
  void Load(const char* text) {
    scenario = model::LoadScenarioText(text, "wizard.json");
    frame.SetKelmor(Vormek::CKelmor(scenario.AddRefed()));
  }
  // DoModal returns only when the sheet has closed, so the whole script must be queued before this
  // call. The driver is in force just for the scope of this function.
  INT_PTR Run(CWizardChartSheet& sheet) {
    CUiDriverScope scope(driver);
    return sheet.DoModal();
  }
  // The function runs later, during Run. Whatever it captures by reference must therefore still be
  // alive then: locals of the test body are fine, locals of a helper that has returned are not.
  void Step(std::function<void(CDialogActions&)> f) { driver.Then(std::move(f)); }
  void Verb(const wchar_t* v, const wchar_t* arg = L"") {
    driver.Then([=](CDialogActions& a) { a.Verb(v, arg); });
  }
  void ExpectPage(UINT id) {
    driver.Then([=](CDialogActions& a) { a.Verb(L"expect-page", std::to_wstring(id).c_str()); });
  }
  void Cancel() {
    driver.Then([](CDialogActions& a) { a.Cancel(); });
  }
  // The group is selected first because changing it resets the chart list to that group's first
  // chart, which would overwrite a chart chosen before. The names are captured by value, as the
  // step outlives this call.
  void ChooseChart(CString group, CString chart) {
    driver.Then([=](CDialogActions& a) {
      a.Select(IDC_WIZARD_GROUP, group);
      a.Select(IDC_WIZARD_CHART, chart);
    });
  }
  // Copies the messages recorded since the mark in boxes. A test that loops over cases moves the
  // mark forward for each case, otherwise an earlier case's box would count again.
  std::vector<CString> NewBoxes() const {
    const auto& all = AfxRecordedMessages();
    return {all.begin() + static_cast<std::ptrdiff_t>(boxes), all.end()};
  }
  // Typing into a picker and leaving it, as the user's tab does: the picker takes the text when
  // it loses the focus.
  static void TypeDate(CDialogActions& a, int id, const CString& text) {
    a.Type(id, text);
    ::SetFocus(a.Find(IDC_WIZARD_GROUP));
  }
  // A control that does not exist counts as not usable. IsWindowVisible also looks at the parents,
  // so a visible control on a hidden page gives false as well.
  static bool Usable(CDialogActions& a, int id) {
    HWND h = ::GetDlgItem(a.Window()->m_hWnd, id);
    return h && ::IsWindowVisible(h) && ::IsWindowEnabled(h);
  }
  // The default text lets a test tell a key that was never written from one stored with an empty
  // value.
  CString Text(const wchar_t* key) const { return conf->GetProfileStringW(L"Charts", key, L"<none>"); }

  CCeldraAppBase app;
  CMainFrameBase frame;
  model::Ref<model::Kelmor> scenario;
  CDialogDriver driver;
  size_t boxes = 0;
};

// The satellite page each chart type leads to, and the parameter page after it (0: none).
struct RouteCase {
  int chartType;
  UINT first;
  UINT second;
};
// Samples of the routes, walked through the real dialogs. The full range of types is checked
// without dialogs in the next test.
const RouteCase kRoutes[] = {
    {1, IDD_WIZARD_SAT_ORB_M, IDD_WIZARD_PARAMS_ORBIT},
    {13, IDD_WIZARD_SAT_ORB_M, IDD_WIZARD_PARAMS_ORBIT},
    {16, IDD_WIZARD_SAT_ORB_M, IDD_WIZARD_PARAMS_SZA},
    {36, IDD_WIZARD_PARAMS_SSO, 0},
    {37, IDD_WIZARD_PARAMS_ER, 0},
    {40, IDD_WIZARD_SAT_ORB_SWATH, IDD_WIZARD_PARAMS_SWATH},
    {45, IDD_WIZARD_SAT_ORB_M, IDD_WIZARD_PARAMS_ORBIT},
    {47, IDD_WIZARD_SAT_ORB_DOPPLER, IDD_WIZARD_PARAMS_ORBIT},
    {50, IDD_WIZARD_SAT_ORB_2, IDD_WIZARD_PARAMS_RANGE},
    {57, IDD_WIZARD_SAT_ORB_2, IDD_WIZARD_PARAMS_RANGE},
    {60, IDD_WIZARD_SAT_ORB_ANT, IDD_WIZARD_PARAMS_ANT},
    {66, IDD_WIZARD_SAT_ORB_M, IDD_WIZARD_PARAMS_ORBIT},
    {69, IDD_WIZARD_ATMOSPHERE_PER_KM, 0},
    {71, IDD_WIZARD_ATMOSPHERE_SLANT, 0},
};

TEST_F(Wizard, EachChartGroupRoutesNextAndBackAndShowsItsButtons) {
  for (const RouteCase& c : kRoutes) {
    SCOPED_TRACE(c.chartType);
    // The chart can be selected only under a group whose list holds it. A type for which the
    // catalogue gives a negative group is looked for under group 3, and type 66 is sought under
    // Energy whatever the catalogue answers.
    CString group = GetChartGroupName(GetChartTypeGroup(c.chartType) < 0 ? 3 : GetChartTypeGroup(c.chartType));
    if (c.chartType == 66) group = L"Energy";
    // A new driver drops the steps and the failure state of the previous case, so each route is
    // judged alone.
    driver = CDialogDriver();
    ChooseChart(group, GetChartTypeName(c.chartType));
    Step([](CDialogActions& a) {
      EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(a.Window()->m_hWnd, ID_WIZBACK))) << "Config hides Back";
      EXPECT_TRUE(Usable(a, ID_WIZNEXT));
    });
    Verb(L"next");
    ExpectPage(c.first);
    if (c.second) {
      Step([](CDialogActions& a) {
        EXPECT_TRUE(Usable(a, ID_WIZBACK));
        EXPECT_TRUE(Usable(a, ID_WIZNEXT));
      });
      Verb(L"next");
      ExpectPage(c.second);
      // On the last page Finish takes the place of Next: Next must be hidden, not merely disabled.
      Step([](CDialogActions& a) {
        EXPECT_TRUE(Usable(a, ID_WIZBACK));
        EXPECT_TRUE(Usable(a, ID_WIZFINISH));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(a.Window()->m_hWnd, ID_WIZNEXT)));
      });
      Verb(L"back");
      ExpectPage(c.first);
    } else {
      Step([](CDialogActions& a) { EXPECT_TRUE(Usable(a, ID_WIZFINISH)); });
    }
    // Both branches stand on the first page after Config here, so one Back is enough. Type 16 goes
    // Config, SAT_ORB_M, PARAMS_SZA, back to SAT_ORB_M, back to Config, then forward through both
    // pages again to Finish. Type 36 goes Config, PARAMS_SSO, Config, PARAMS_SSO, Finish.
    Verb(L"back");
    ExpectPage(IDD_WIZARD_CONFIG);
    Verb(L"next");
    ExpectPage(c.first);
    if (c.second) Verb(L"next");
    Verb(L"finish");
    CWizardChartSheet sheet;
    EXPECT_EQ(Run(sheet), ID_WIZFINISH);
    EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
    EXPECT_EQ(sheet.GetChartType(), c.chartType);
    EXPECT_EQ(Text(L"LastGraph"), GetChartTypeName(c.chartType));
  }
}

// The configuration page's Next for every chart type against the ranges of the routing table:
// the catalogue's route and the wizard's page for it together. The solar-panel types' own check
// comes after this choice (below).
TEST_F(Wizard, ConfigRoutesEveryChartTypeByTheRangesOfTheRoutingTable) {
  // The sheet is never shown. It is needed for the addresses of its page members, which the rules
  // compare with the pages ConfigNextPage returns.
  CWizardChartSheet sheet;
  // The ranges include both ends and together cover 0 to 71 without gap or overlap. A new chart
  // type needs an entry here, or the expected page falls back to null.
  const std::vector<charttest::RangeRule<CPropertyPage*>> rules = {
      {{{0, 35}, {44, 46}, {66, 67}}, &sheet.m_pageSatOrbM},
      {{{36, 36}}, &sheet.m_pageParamsSSO},
      {{{37, 37}}, &sheet.m_pageParamsER},
      {{{38, 38}}, &sheet.m_pageParamsHI},
      {{{39, 43}}, &sheet.m_pageSatOrbSwath},
      {{{47, 47}}, &sheet.m_pageSatOrbDoppler},
      {{{48, 57}}, &sheet.m_pageSatOrb2},
      {{{58, 65}}, &sheet.m_pageSatOrbAnt},
      {{{68, 69}}, &sheet.m_pageAtmospherePerKm},
      {{{70, 71}}, &sheet.m_pageAtmosphereSlant},
  };
  // Starts one below and ends one above the valid types, so -1 and 72 must give no page.
  for (int t = -1; t <= 72; ++t)
    EXPECT_EQ(ConfigNextPage(sheet, t), charttest::AnswerFor<CPropertyPage*>(rules, t, nullptr)) << "chart type " << t;
}

TEST_F(Wizard, TheSheetHasSixteenPagesInIndexOrderAndNoHelp) {
  CWizardChartSheet sheet;
  const UINT ids[] = {10617, 10685, 10690, 10688, 10692, 10696, 10660, 10665,
                      10686, 10687, 10691, 10689, 10693, 10629, 10630, 10684};
  // An assertion that stops the test, since the loop below would otherwise ask for pages that do
  // not exist.
  ASSERT_EQ(sheet.GetPageCount(), 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(sheet.GetPage(i)->GetTemplateID(), ids[i]) << i;
  EXPECT_EQ(sheet.GetTitle(), CString(L"Charts wizard"));
  EXPECT_TRUE(sheet.IsWizard());
  Step([](CDialogActions& a) { EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(a.Window()->m_hWnd, IDHELP))); });
  Cancel();
  EXPECT_EQ(Run(sheet), IDCANCEL);
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
}

TEST_F(Wizard, FirstRunOpensOnTheGroupsDefaultChartAndTheHostSpan) {
  Step([](CDialogActions& a) {
    a.Expect(IDC_WIZARD_GROUP, L"Orbit");
    // The catalogue's default entry of the group, not its first.
    a.Expect(IDC_WIZARD_CHART, L"Height");
    a.Expect(IDC_TIME_START, L"2024-06-01 00:00:00");
    a.Expect(IDC_TIME_END, L"2024-06-02 00:00:00");
    a.Expect(IDC_TIME_DURATION, L"1");
  });
  Cancel();
  CWizardChartSheet sheet;
  EXPECT_EQ(Run(sheet), IDCANCEL);
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_EQ(Text(L"LastGraph"), CString(L"<none>")) << "cancel on the first page stores nothing";
}

TEST_F(Wizard, ChangingGroupTakesItsFirstChartAndStoredChoicesComeBackByExactText) {
  ChooseChart(L"Eclipse", L"Eclipse percent");
  Step([](CDialogActions& a) {
    // Selecting Range and then Eclipse again loses the earlier choice of chart, so Eclipse percent
    // has to be picked once more before Next.
    a.Select(IDC_WIZARD_GROUP, L"Range");
    a.Expect(IDC_WIZARD_CHART, GetChartTypeName(GetChartGroupTypes(6)[0]));
    a.Select(IDC_WIZARD_GROUP, L"Eclipse");
    a.Select(IDC_WIZARD_CHART, L"Eclipse percent");
  });
  // Next applies the Config page and writes the choice to the settings. The Cancel that follows
  // happens on the second page and does not take it back.
  Verb(L"next");
  Cancel();
  {
    CWizardChartSheet sheet;
    Run(sheet);
  }
  EXPECT_EQ(Text(L"LastGraph"), CString(L"Eclipse percent")) << "applied settings stay after Cancel";
  EXPECT_EQ(Text(L"LastGraphGroup"), CString(L"Eclipse"));
  // These steps go to the same driver, whose earlier steps were used up by the first run. The
  // second sheet gets its selection from the stored names alone.
  Step([](CDialogActions& a) {
    a.Expect(IDC_WIZARD_GROUP, L"Eclipse");
    a.Expect(IDC_WIZARD_CHART, L"Eclipse percent");
    a.Expect(IDC_WIZARD_GROUP_NAME, L"Eclipse");
    a.Expect(IDC_WIZARD_CHART_NAME, L"Eclipse percent");
  });
  Cancel();
  CWizardChartSheet again;
  Run(again);
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();

  // A stored name in another case is no match: the group's default and the first group.
  conf->WriteProfileStringW(L"Charts", L"LastGraphGroup", L"eclipse");
  conf->WriteProfileStringW(L"Charts", L"LastGraph", L"eclipse percent");
  driver = CDialogDriver();
  Step([](CDialogActions& a) {
    a.Expect(IDC_WIZARD_GROUP, L"Orbit");
    a.Expect(IDC_WIZARD_CHART, L"Height");
  });
  Cancel();
  CWizardChartSheet third;
  Run(third);
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
}

TEST_F(Wizard, TimeControlsHideForAtmosphereAndTheRepeatGrids) {
  auto shown = [](CDialogActions& a) { return ::IsWindowVisible(a.Find(IDC_TIME_START)) != 0; };
  // One run walks through shown and hidden states in both directions, so a switch that hides the
  // controls but fails to bring them back is noticed too. In the Repeat track group the chart
  // matters, which is why type 37 is picked explicitly.
  Step([&](CDialogActions& a) {
    EXPECT_TRUE(shown(a));
    a.Select(IDC_WIZARD_GROUP, L"Atmosphere");
    EXPECT_FALSE(shown(a));
    for (int id : {IDC_TIME_END, IDC_TIME_DURATION, IDC_TIME_SELECT, IDC_TIME_REVERT, 10638, 10640, 10641})
      EXPECT_FALSE(::IsWindowVisible(a.Find(id))) << id;
    a.Select(IDC_WIZARD_GROUP, L"Orbit");
    EXPECT_TRUE(shown(a));
    a.Select(IDC_WIZARD_GROUP, L"Repeat track");
    a.Select(IDC_WIZARD_CHART, GetChartTypeName(37));
    EXPECT_FALSE(shown(a));
    a.Select(IDC_WIZARD_GROUP, L"Eclipse");
    EXPECT_TRUE(shown(a));
  });
  Cancel();
  CWizardChartSheet sheet;
  Run(sheet);
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
}

TEST_F(Wizard, TimeChecksOnNext) {
  struct Case {
    const char* name;
    const wchar_t* start;
    const wchar_t* end;
    bool passes;
  };
  // The last two cases guard against comparing raw DATE numbers. Before day zero the fraction
  // still counts forward in time while the number is negative: 1899-12-29 06:00 is -1.25 and 18:00
  // is -1.75. The later instant is the smaller number, so a plain comparison would refuse the good
  // span and pass the reversed one.
  const Case cases[] = {
      {"equal instants pass", L"2024-06-01 06:00:00", L"2024-06-01 06:00:00", true},
      {"start one second after end", L"2024-06-01 06:00:01", L"2024-06-01 06:00:00", false},
      {"before the epoch day", L"1899-12-29 06:00:00", L"1899-12-29 18:00:00", true},
      {"before the epoch day, reversed", L"1899-12-29 18:00:00", L"1899-12-29 06:00:00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver = CDialogDriver();
    boxes = AfxRecordedMessages().size();
    // A marker value that none of the cases produces. If it is still there after a refused Next,
    // nothing was stored.
    conf->WriteProfileDouble(L"Charts", L"StartTime", 1.0);
    Step([&](CDialogActions& a) {
      a.Type(IDC_TIME_START, c.start);
      a.Type(IDC_TIME_END, c.end);
    });
    Verb(L"next");
    ExpectPage(c.passes ? IDD_WIZARD_SAT_ORB_M : IDD_WIZARD_CONFIG);
    Cancel();
    CWizardChartSheet sheet;
    Run(sheet);
    EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
    if (c.passes) {
      EXPECT_TRUE(NewBoxes().empty());
      EXPECT_DOUBLE_EQ(conf->GetProfileDouble(L"Charts", L"StartTime", 0), sheet.GetStartTime());
      EXPECT_DOUBLE_EQ(conf->GetProfileDouble(L"Charts", L"EndTime", 0), sheet.GetEndTime());
    } else {
      EXPECT_EQ(NewBoxes(), (std::vector<CString>{kTimesIncorrectMessage}));
      EXPECT_DOUBLE_EQ(conf->GetProfileDouble(L"Charts", L"StartTime", 0), 1.0) << "nothing stored";
    }
  }
}

TEST_F(Wizard, DurationMovesTheEndAndRevertTakesTheHostSpan) {
  conf->WriteProfileStringW(L"Charts", L"TimeDurationUnits", L"hours");
  Step([](CDialogActions& a) {
    a.Expect(IDC_TIME_DURATION, L"24");
    a.Type(IDC_TIME_DURATION, L"6");
    a.Expect(IDC_TIME_START, L"2024-06-01 00:00:00");
    a.Expect(IDC_TIME_END, L"2024-06-01 06:00:00");
    a.Expect(IDC_TIME_DURATION, L"6");
    // Editing the duration keeps the start and moves the end, while editing a date keeps the other
    // date and recalculates the duration. With the end at 2024-06-01 06:00, a start of 2024-05-31
    // 00:00 gives 24 + 6 = 30 hours.
    TypeDate(a, IDC_TIME_START, L"2024-05-31 00:00:00");
    a.Expect(IDC_TIME_DURATION, L"30");
    a.Click(IDC_TIME_REVERT);
    a.Expect(IDC_TIME_START, L"2024-06-01 00:00:00");
    a.Expect(IDC_TIME_END, L"2024-06-02 00:00:00");
    a.Expect(IDC_TIME_DURATION, L"24");
  });
  Cancel();
  CWizardChartSheet sheet;
  Run(sheet);
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_EQ(Text(L"TimeDurationUnits"), CString(L"hours")) << "only read";
}

TEST_F(Wizard, PlusOpensTheIsolatedTimeSelectionAndTakesItsSpanOnOkOnly) {
  // The click opens a second modal dialog, so the checks on it belong in a step of their own. Once
  // that dialog closes, the next step is back on the Config page.
  Step([](CDialogActions& a) { a.Click(IDC_TIME_SELECT); });
  Step([](CDialogActions& a) {
    a.Expect(IDC_HOST_TIME_START, L"2024-06-01 00:00:00");
    a.Expect(IDC_HOST_TIME_END, L"2024-06-02 00:00:00");
    a.Type(IDC_HOST_TIME_START, L"2024-06-03 00:00:00");
    a.Type(IDC_HOST_TIME_END, L"2024-06-05 12:00:00");
    a.Ok();
  });
  Step([](CDialogActions& a) {
    a.Expect(IDC_TIME_START, L"2024-06-03 00:00:00");
    a.Expect(IDC_TIME_END, L"2024-06-05 12:00:00");
    a.Expect(IDC_TIME_DURATION, L"2.5");
    a.Click(IDC_TIME_SELECT);
  });
  Step([](CDialogActions& a) {
    // The selection dialog opens with the wizard's present span, not the host's, so the values
    // accepted the first time show up again. From 2024-06-03 00:00 to 2024-06-05 12:00 is 2.5
    // days, and Cancel must leave that untouched.
    a.Expect(IDC_HOST_TIME_START, L"2024-06-03 00:00:00");
    a.Type(IDC_HOST_TIME_START, L"2024-01-01 00:00:00");
    a.Cancel();
  });
  Step([](CDialogActions& a) {
    a.Expect(IDC_TIME_START, L"2024-06-03 00:00:00");
    a.Expect(IDC_TIME_DURATION, L"2.5");
  });
  Verb(L"next");
  Cancel();
  CWizardChartSheet sheet;
  Run(sheet);
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_DOUBLE_EQ(conf->GetProfileDouble(L"Charts", L"StartTime", 0), kSpanStart + 2);
  EXPECT_DOUBLE_EQ(conf->GetProfileDouble(L"Charts", L"EndTime", 0), kSpanStart + 4.5);
  EXPECT_EQ(frame.GetStartTime(), kSpanStart) << "the wizard's span is not the scenario's";
  EXPECT_EQ(frame.GetEndTime(), kSpanEnd);
}

TEST_F(Wizard, PickersOfferTheHostSpanAndTheDurationFollowsInTheStoredUnits) {
  struct Case {
    const wchar_t* units;  // stored; null: none
    const wchar_t* day;    // one day in the units shown
    const wchar_t* sixHours;
  };
  // The case without stored units has to stay first: the settings live on from case to case, so a
  // later place would find the units of the case before. Hours is accepted in spite of its
  // capital, and an unknown unit falls back to days.
  const Case cases[] = {
      {nullptr, L"1", L"0.25"}, {L"minutes", L"1440", L"360"}, {L"Hours", L"24", L"6"}, {L"fortnights", L"1", L"0.25"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units ? CString(c.units).ToUtf8() : "none");
    driver = CDialogDriver();
    // The stored span runs from 18:00 to midnight, which is 6 hours or 0.25 days. It differs from
    // the host's span, so the first check shows that stored times win over the host's.
    conf->WriteProfileDouble(L"Charts", L"StartTime", kSpanStart + 0.75);
    conf->WriteProfileDouble(L"Charts", L"EndTime", kSpanStart + 1.0);
    if (c.units) conf->WriteProfileStringW(L"Charts", L"TimeDurationUnits", c.units);
    Step([&](CDialogActions& a) {
      a.Expect(IDC_TIME_START, L"2024-06-01 18:00:00");
      a.Expect(IDC_TIME_DURATION, c.sixHours);
      // The list holds the host's span; picking takes the item's instant at once.
      a.Select(IDC_TIME_START, L"2024-06-01 00:00:00");
      a.Expect(IDC_TIME_DURATION, c.day);
      // Picking the host's start as the end makes both instants equal, which is a valid span of
      // zero. Typing six hours then moves the end to 06:00.
      a.Select(IDC_TIME_END, L"2024-06-01 00:00:00");
      a.Expect(IDC_TIME_DURATION, L"0");
      a.Type(IDC_TIME_DURATION, c.sixHours);
      a.Expect(IDC_TIME_END, L"2024-06-01 06:00:00");
    });
    Verb(L"next");
    Cancel();
    CWizardChartSheet sheet;
    Run(sheet);
    EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
    EXPECT_DOUBLE_EQ(sheet.GetEndTime(), kSpanStart + 0.25);
    if (c.units) { EXPECT_EQ(Text(L"TimeDurationUnits"), CString(c.units)) << "only read"; }
  }
}

TEST_F(Wizard, ANegativeDurationIsRefusedWithTheEditsMessageButAReversedSpanWithTheTimesMessage) {
  Step([](CDialogActions& a) { a.Type(IDC_TIME_DURATION, L"-1"); });
  // The refused value must not have moved the end.
  Step([](CDialogActions& a) { a.Expect(IDC_TIME_END, L"2024-06-02 00:00:00"); });
  Verb(L"next");
  ExpectPage(IDD_WIZARD_CONFIG);
  // The page's own negative duration (start after end) leaves the verdict to the span check.
  Step([](CDialogActions& a) {
    // Revert clears the typed -1 first. The start is then put one day after the end, so the field
    // shows the same -1, but this time the page worked it out. Hence the second message is the one
    // about the times.
    a.Click(IDC_TIME_REVERT);
    TypeDate(a, IDC_TIME_START, L"2024-06-03 00:00:00");
    a.Expect(IDC_TIME_DURATION, L"-1");
  });
  Verb(L"next");
  ExpectPage(IDD_WIZARD_CONFIG);
  Cancel();
  CWizardChartSheet sheet;
  Run(sheet);
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_EQ(NewBoxes(), (std::vector<CString>{L"Please enter a value of at least 0 days.", kTimesIncorrectMessage}));
  EXPECT_EQ(Text(L"StartTime"), CString(L"<none>"));
}

// The time part on a page of its own with an empty section: the host's span, the edit's own
// units, and nothing read from or written to the settings.
class CEmptySectionPage : public CWizardTimePage<CWizardChartPage> {
public:
  CEmptySectionPage() : CWizardTimePage<CWizardChartPage>(L"", IDD_WIZARD_CONFIG) {}

protected:
  void DoDataExchange(CDataExchange* pDX) override {
    CWizardChartPage::DoDataExchange(pDX);
    ExchangeTimeControls(pDX);
  }
  // The base class goes first, so that the dialog is set up before the time controls are filled.
  BOOL OnInitDialog() override {
    CWizardChartPage::OnInitDialog();
    InitTimeControls();
    return TRUE;
  }
  // The buttons are set each time the page becomes active. As the sheet's single page it offers
  // Finish without Back or Next.
  BOOL OnSetActive() override {
    BOOL r = CWizardChartPage::OnSetActive();
    GetSheet()->SetWizardButtons(PSWIZB_FINISH);
    return r;
  }
  // Finish applies the page first. If that is refused, the result is FALSE, which keeps the sheet
  // open, and the base class is not called.
  BOOL OnWizardFinish() override { return OnApply() && CWizardTimePage<CWizardChartPage>::OnWizardFinish(); }
  DECLARE_MESSAGE_MAP()
};

// The map chains to CWizardChartPage and names the time part's handlers itself, so without these
// entries they would not be called. A date needs two notifications: losing the focus for typed
// text, closing the list for a picked item.
BEGIN_MESSAGE_MAP(CEmptySectionPage, CWizardChartPage)
ON_CONTROL(CBN_KILLFOCUS, IDC_TIME_START, &CEmptySectionPage::OnKillFocusDate)
ON_CONTROL(CBN_KILLFOCUS, IDC_TIME_END, &CEmptySectionPage::OnKillFocusDate)
ON_CONTROL(CBN_CLOSEUP, IDC_TIME_START, &CEmptySectionPage::OnCloseUpDate)
ON_CONTROL(CBN_CLOSEUP, IDC_TIME_END, &CEmptySectionPage::OnCloseUpDate)
ON_EN_CHANGE(IDC_TIME_DURATION, &CEmptySectionPage::OnChangeDuration)
ON_BN_CLICKED(IDC_TIME_SELECT, &CEmptySectionPage::OnSelectTimes)
ON_BN_CLICKED(IDC_TIME_REVERT, &CEmptySectionPage::OnRevertTimes)
END_MESSAGE_MAP()

TEST_F(Wizard, AnEmptySectionReadsAndWritesNoSettings) {
  // Values that differ from the host's span and from the edit's own units, so reading any of them
  // would show in the first checks, and writing would change what is compared at the end.
  conf->WriteProfileDouble(L"Charts", L"StartTime", kSpanStart - 3);
  conf->WriteProfileDouble(L"Charts", L"EndTime", kSpanStart - 2);
  conf->WriteProfileStringW(L"Charts", L"TimeDurationUnits", L"hours");
  Step([](CDialogActions& a) {
    a.Expect(IDC_TIME_START, L"2024-06-01 00:00:00");
    a.Expect(IDC_TIME_END, L"2024-06-02 00:00:00");
    // The edit's own unit is the second here: the one-day span shows as 86400, and 3600 moves the
    // end to 01:00.
    a.Expect(IDC_TIME_DURATION, L"86400");
    a.Type(IDC_TIME_DURATION, L"3600");
    a.Expect(IDC_TIME_END, L"2024-06-01 01:00:00");
  });
  Verb(L"finish");
  // The sheet keeps a pointer to the page, so the page is declared first and outlives it.
  CEmptySectionPage page;
  CPropertySheet sheet(L"Time");
  sheet.AddPage(&page);
  sheet.SetWizardMode();
  {
    CUiDriverScope scope(driver);
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
  }
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_DOUBLE_EQ(page.GetEndTime(), kSpanStart + 1.0 / 24);
  EXPECT_DOUBLE_EQ(conf->GetProfileDouble(L"Charts", L"StartTime", 0), kSpanStart - 3);
  EXPECT_DOUBLE_EQ(conf->GetProfileDouble(L"Charts", L"EndTime", 0), kSpanStart - 2);
}

// Mends: an invalid picker and an unparsable duration keep the page and store nothing.
TEST_F(Wizard, InvalidDateOrDurationKeepsThePageAndStoresNothing) {
  struct Case {
    const char* name;
    std::function<void(CDialogActions&)> spoil;
    const wchar_t* message;
  };
  // June has 30 days, so the first date is well formed but does not exist. The second case leaves
  // the bad text in the focused picker, so Next itself has to take and check it.
  const Case cases[] = {
      {"invalid date left", [](CDialogActions& a) { TypeDate(a, IDC_TIME_END, L"2024-06-31 00:00:00"); },
       kInvalidDateMessage},
      {"invalid date still in the picker", [](CDialogActions& a) { a.Type(IDC_TIME_START, L"soon"); },
       kInvalidDateMessage},
      {"duration not a number", [](CDialogActions& a) { a.Type(IDC_TIME_DURATION, L"1,5x"); }, afx::kParseRealMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver = CDialogDriver();
    boxes = AfxRecordedMessages().size();
    ChooseChart(L"Eclipse", L"Eclipse percent");
    Step(c.spoil);
    Verb(L"next");
    ExpectPage(IDD_WIZARD_CONFIG);
    Cancel();
    CWizardChartSheet sheet;
    Run(sheet);
    EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
    // Exactly one box is expected: a bad field must not also set off the message about the order
    // of the times.
    EXPECT_EQ(NewBoxes(), (std::vector<CString>{c.message}));
    EXPECT_EQ(Text(L"StartTime"), CString(L"<none>"));
    EXPECT_EQ(Text(L"EndTime"), CString(L"<none>"));
  }
}

TEST_F(Wizard, SolarPanelChartsNeedASatelliteWithPanelsAnywhereInTheScenario) {
  ChooseChart(L"Energy", GetChartTypeName(66));
  Verb(L"next");
  ExpectPage(IDD_WIZARD_SAT_ORB_M);
  Cancel();
  {
    CWizardChartSheet sheet;
    Run(sheet);
  }
  EXPECT_FALSE(driver.Failed()) << "the panel sits in a constellation only; " << driver.Error().ToUtf8();

  // The message mark is not moved between the two runs, so the single box expected at the end also
  // proves that the first run raised none.
  Load(kNoPanels);
  driver = CDialogDriver();
  ChooseChart(L"Energy", GetChartTypeName(67));
  Verb(L"next");
  ExpectPage(IDD_WIZARD_CONFIG);
  Cancel();
  CWizardChartSheet sheet;
  Run(sheet);
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_EQ(NewBoxes(), (std::vector<CString>{kNoSolarPanelsMessage}));
}

TEST_F(Wizard, EveryChartTypeHasItsChartAndGoesOn) {
  // Every catalogue row names its chart class; 32 and 38 are reached by number only.
  for (int t = -1; t <= 72; ++t) EXPECT_EQ(IsChartTypeBuilt(t), t >= 0 && t <= 71) << t;
  ChooseChart(L"Repeat track", GetChartTypeName(37));
  Verb(L"next");
  ExpectPage(IDD_WIZARD_PARAMS_ER);
  Cancel();
  ChooseChart(L"Orbit", GetChartTypeName(19));
  Verb(L"next");
  ExpectPage(IDD_WIZARD_SAT_ORB_M);
  Cancel();
  CWizardChartSheet sheet;
  Run(sheet);
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_TRUE(NewBoxes().empty());
}

TEST_F(Wizard, AFailingHostCallEndsTheRunAsACancelAndPopsTheTheme) {
  // Type 66 is a solar panel type, so its Next has to look through the satellites, and that is the
  // host member made to fail below. The step after Next must never be reached.
  ChooseChart(L"Energy", GetChartTypeName(66));
  Verb(L"next");
  Step([](CDialogActions&) { ADD_FAILURE() << "the run went on"; });
  scenario->Context()->FailMember(Vormek::Interface::CXSatellites, 1);
  // Taken before the run, so the comparison afterwards shows that the theme was popped although
  // the run ended early.
  int depth = CThemeManager::instance().Depth();
  CWizardChartSheet sheet;
  EXPECT_EQ(Run(sheet), IDCANCEL);
  EXPECT_EQ(CThemeManager::instance().Depth(), depth);
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_EQ(sheet.m_hWnd, nullptr);
}

TEST_F(Wizard, ThemeIsPushedOverTheRun) {
  int depth = CThemeManager::instance().Depth();
  // The depth and tone are read inside a step because the theme is in place only while the sheet
  // runs. After Run the depth must be back at its old value.
  Step([&](CDialogActions&) {
    EXPECT_EQ(CThemeManager::instance().Depth(), depth + 1);
    EXPECT_EQ(CThemeManager::instance().CurrentTone(), 1);
  });
  Cancel();
  CWizardChartSheet sheet;
  Run(sheet);
  EXPECT_EQ(CThemeManager::instance().Depth(), depth);
}

}  // namespace
