// The atmosphere pages through the driver: first-run defaults into the block and the settings,
// the equal-frequency refusal on Finish and on Back, the keys both pages share and the height
// keys each keeps, and a refused height that stores nothing of either page.
#include <gtest/gtest.h>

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

// Runs the atmosphere pages inside a modal wizard sheet, with scripted steps in place of a user. A
// test hands its page steps to RunOn, which plays them while DoModal blocks, and then checks the
// sheet's Params, the keys in the settings store and the messages recorded since the last look.
// Settings written by one run stay for the next run of the same test, which is how carry-over
// between the two pages is observed.
class AtmospherePages : public ::testing::Test, protected charttest::TempSettings {
protected:
  void SetUp() override {
    // ASSERT_NO_FATAL_FAILURE makes a failed assertion inside OpenSettings end SetUp too; on its
    // own it would end only the helper.
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    AfxRegisterResources(ModuleFromAddress(reinterpret_cast<const void*>(&LumaraResources)), LumaraResources());
    app.m_pMainWnd = &frame;
    frame.SetTimeSpan(45352.0, 45353.0);
    scenario = model::LoadDefaultScenario();
    frame.SetKelmor(Vormek::CKelmor(scenario.AddRefed()));
    // The recorded messages come from a global function and may hold entries of earlier tests, so
    // the mark starts at the present length.
    seen = AfxRecordedMessages().size();
  }
  // The frame drops the scenario and the app drops the frame while both still exist. Members are
  // destroyed in reverse order, frame before app, so app would otherwise be left pointing at a
  // destroyed frame.
  void TearDown() override {
    frame.SetKelmor(Vormek::CKelmor());
    app.m_pMainWnd = nullptr;
    CloseSettings();
  }
  // One wizard run: the chart type, Next, then the steps on the atmosphere page.
  INT_PTR RunOn(int chartType, std::function<void(CDialogActions&)> onPage, CWizardChartSheet& sheet) {
    CString group = GetChartGroupName(GetChartTypeGroup(chartType)), chart = GetChartTypeName(chartType);
    // The split falls after 69: types 68 and 69 expect the per-km page, 70 and 71 the slant page.
    const UINT page = chartType <= 69 ? IDD_WIZARD_ATMOSPHERE_PER_KM : IDD_WIZARD_ATMOSPHERE_SLANT;
    CDialogDriver driver;
    // This step is only queued here and runs later, inside DoModal, so it captures the names and
    // the page number by value.
    driver.Then([=](CDialogActions& a) {
      a.Select(IDC_WIZARD_GROUP, group);
      a.Select(IDC_WIZARD_CHART, chart);
      a.Verb(L"next", L"");
      a.Verb(L"expect-page", std::to_wstring(page).c_str());
    });
    driver.Then(std::move(onPage));
    // The scope has to be alive while DoModal runs, because the modal loop is where the queued
    // steps are played.
    CUiDriverScope scope(driver);
    INT_PTR r = sheet.DoModal();
    // A fatal ASSERT needs a function returning void, so a failed step is reported with EXPECT and
    // the dialog result still reaches the caller.
    EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
    return r;
  }
  // Returns the messages added since the last call and moves the mark to the end. With seen at 3
  // and five recorded, it returns the last two and sets seen to 5; a second call straight after
  // returns none.
  std::vector<CString> NewBoxes() {
    const auto& all = AfxRecordedMessages();
    std::vector<CString> out(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
    seen = all.size();
    return out;
  }
  bool Has(const wchar_t* key) const { return conf->GetProfileStringW(L"Charts", key, L"<none>") != L"<none>"; }
  // A missing key reads as -999, which lies outside the values these tests store.
  double Stored(const wchar_t* key) const { return conf->GetProfileDouble(L"Charts", key, -999); }

  CCeldraAppBase app;
  CMainFrameBase frame;
  model::Ref<model::Kelmor> scenario;
  size_t seen = 0;
};

// The bounds are kept in the order given, unsorted, so Range(100, 10) can stand for a minimum
// above its maximum.
MinMax<double> Range(double a, double b) { return {a, b, false}; }

}  // namespace

// Both cases use one settings store. Type 71 therefore meets the shared frequency keys already
// written by type 68 with the same default values, while its own elevation and slant keys are
// still absent.
TEST_F(AtmospherePages, FirstRunDefaultsReachTheBlockAndTheSettings) {
  struct Case {
    int type;
    std::vector<std::pair<int, const wchar_t*>> shown;
    // The ranges expected in Params after Finish. The per-km page has no elevation, so type 68
    // expects that range to stay as default-built.
    MinMax<double> heights, elevations;
    std::vector<const wchar_t*> keys;
  };
  const Case cases[] = {
      {68,
       {{IDC_WIZARD_ATMOSPHERE_FREQ_MIN, L"0"},
        {IDC_WIZARD_ATMOSPHERE_FREQ_MAX, L"1000"},
        {IDC_WIZARD_SAMPLES, L"1000"},
        {IDC_WIZARD_ATMOSPHERE_LOG_SCALE, L"on"},
        {IDC_WIZARD_ATMOSPHERE_HEIGHT_MIN, L"0"},
        {IDC_WIZARD_ATMOSPHERE_HEIGHT_MAX, L"100"},
        {IDC_WIZARD_ATMOSPHERE_HEIGHT_STEPS, L"5"}},
       Range(0, 100),
       MinMax<double>{},
       {L"AtmosphereHeightSteps", L"AtmosphereHeightKmMin", L"AtmosphereHeightKmMax"}},
      {71,
       {{IDC_WIZARD_ATMOSPHERE_ELEVATION_MIN, L"5"},
        {IDC_WIZARD_ATMOSPHERE_ELEVATION_MAX, L"90"},
        {IDC_WIZARD_ATMOSPHERE_HEIGHT_MIN, L"0"},
        {IDC_WIZARD_ATMOSPHERE_HEIGHT_MAX, L"100"},
        {IDC_WIZARD_ATMOSPHERE_ELEVATION_STEPS, L"5"},
        {IDC_WIZARD_ATMOSPHERE_FREQ_MAX, L"1000"}},
       Range(0, 100),
       Range(5, 90),
       {L"AtmosphereElevationSteps", L"AtmosphereElevationMin", L"AtmosphereElevationMax", L"AtmosphereSlantKmMin",
        L"AtmosphereSlantKmMax"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CWizardChartSheet sheet;
    ASSERT_EQ(RunOn(
                  c.type,
                  [&c](CDialogActions& a) {
                    // The texts are read before Finish and nothing is typed, so what gets stored
                    // below is the page's own defaults.
                    for (const auto& [id, text] : c.shown) EXPECT_EQ(a.Read(id), CString(text)) << id;
                    a.Verb(L"finish", L"");
                  },
                  sheet),
              ID_WIZFINISH);
    EXPECT_EQ(sheet.GetChartType(), c.type);
    EXPECT_EQ(sheet.Params.AtmosphereFreqGHz, Range(0, 1000));
    EXPECT_EQ(sheet.Params.Samples, 1000);
    EXPECT_TRUE(sheet.Params.AtmosphereLogScale);
    // One field serves both pages: it takes the height steps on the per-km page and the elevation
    // steps on the slant page, although the two counts are stored under different keys.
    EXPECT_EQ(sheet.Params.AtmosphereSteps, 5);
    // The slant page fills this same field from its own height boxes, whose keys are the
    // AtmosphereSlantKm pair.
    EXPECT_EQ(sheet.Params.AtmosphereHeightKm, c.heights);
    EXPECT_EQ(sheet.Params.AtmosphereElevation, c.elevations);
    EXPECT_EQ(sheet.Params.XAxisType, XAxisType::Frequency);
    for (const wchar_t* key : {L"AtmosphereSamples", L"AtmosphereLogScale", L"AtmosphereFreqMin", L"AtmosphereFreqMax"})
      EXPECT_TRUE(Has(key)) << CString(key).ToUtf8();
    for (const wchar_t* key : c.keys) EXPECT_TRUE(Has(key)) << CString(key).ToUtf8();
  }
}

TEST_F(AtmospherePages, EqualFrequenciesAreRefusedOnFinishAndBackStoresNothing) {
  CWizardChartSheet sheet;
  EXPECT_EQ(RunOn(
                70,
                [](CDialogActions& a) {
                  a.Type(IDC_WIZARD_ATMOSPHERE_FREQ_MIN, L"50");
                  a.Type(IDC_WIZARD_ATMOSPHERE_FREQ_MAX, L"50");
                  a.Verb(L"finish", L"");
                  a.Verb(L"expect-page", std::to_wstring(IDD_WIZARD_ATMOSPHERE_SLANT).c_str());
                  // Back behaves differently from Finish on the same equal values: the message
                  // appears again, but the wizard still moves to the config page.
                  a.Verb(L"back", L"");
                  a.Verb(L"expect-page", std::to_wstring(IDD_WIZARD_CONFIG).c_str());
                  a.Cancel();
                },
                sheet),
            IDCANCEL);
  // One message comes from Finish and one from Back, so the same text is expected twice.
  EXPECT_EQ(NewBoxes(), (std::vector<CString>{kEqualFrequenciesMessage, kEqualFrequenciesMessage}));
  for (const wchar_t* key : {L"AtmosphereSamples", L"AtmosphereFreqMin", L"AtmosphereElevationSteps", L"LastXAxis"})
    EXPECT_FALSE(Has(key)) << CString(key).ToUtf8();
  // A minimum above the maximum passes; Back applies it and moves on.
  CWizardChartSheet again;
  EXPECT_EQ(RunOn(
                70,
                [](CDialogActions& a) {
                  a.Type(IDC_WIZARD_ATMOSPHERE_FREQ_MIN, L"100");
                  a.Type(IDC_WIZARD_ATMOSPHERE_FREQ_MAX, L"10");
                  a.Verb(L"back", L"");
                  a.Verb(L"expect-page", std::to_wstring(IDD_WIZARD_CONFIG).c_str());
                  a.Cancel();
                },
                again),
            IDCANCEL);
  EXPECT_TRUE(NewBoxes().empty());
  EXPECT_EQ(Stored(L"AtmosphereFreqMin"), 100.0);
  EXPECT_EQ(Stored(L"AtmosphereFreqMax"), 10.0);
  // Back has filled the block and the settings even though the run then ends in Cancel.
  EXPECT_EQ(again.Params.AtmosphereFreqGHz, Range(100, 10));
}

// The first run changes values on the per-km page and the second reads them on the slant page.
// Maximum frequency 500, samples 200 and the cleared log scale carry over; the height maximum of
// 50 does not.
TEST_F(AtmospherePages, BothPagesShareTheFrequencyKeysAndKeepTheirOwnHeights) {
  CWizardChartSheet perKm;
  ASSERT_EQ(RunOn(
                69,
                [](CDialogActions& a) {
                  a.Type(IDC_WIZARD_ATMOSPHERE_FREQ_MAX, L"500");
                  a.Type(IDC_WIZARD_SAMPLES, L"200");
                  a.Check(IDC_WIZARD_ATMOSPHERE_LOG_SCALE, false);
                  a.Type(IDC_WIZARD_ATMOSPHERE_HEIGHT_MAX, L"50");
                  a.Type(IDC_WIZARD_ATMOSPHERE_HEIGHT_STEPS, L"3");
                  a.Verb(L"finish", L"");
                },
                perKm),
            ID_WIZFINISH);
  EXPECT_EQ(perKm.Params.AtmosphereHeightKm, Range(0, 50));
  EXPECT_EQ(perKm.Params.AtmosphereSteps, 3);
  EXPECT_FALSE(perKm.Params.AtmosphereLogScale);
  CWizardChartSheet slant;
  ASSERT_EQ(RunOn(
                70,
                [](CDialogActions& a) {
                  EXPECT_EQ(a.Read(IDC_WIZARD_ATMOSPHERE_FREQ_MAX), CString(L"500"));
                  EXPECT_EQ(a.Read(IDC_WIZARD_SAMPLES), CString(L"200"));
                  EXPECT_EQ(a.Read(IDC_WIZARD_ATMOSPHERE_LOG_SCALE), CString(L"off"));
                  // The slant height has its own key, still unwritten at this point, so the
                  // default 100 shows and not the 50 typed on the other page.
                  EXPECT_EQ(a.Read(IDC_WIZARD_ATMOSPHERE_HEIGHT_MAX), CString(L"100"));
                  EXPECT_EQ(a.Read(IDC_WIZARD_ATMOSPHERE_ELEVATION_STEPS), CString(L"5"));
                  a.Verb(L"finish", L"");
                },
                slant),
            ID_WIZFINISH);
  EXPECT_EQ(slant.Params.AtmosphereHeightKm, Range(0, 100));
  EXPECT_EQ(slant.Params.AtmosphereFreqGHz, Range(0, 500));
  // Both maxima now sit side by side in the store, 50 for the per-km page and 100 for the slant
  // page.
  EXPECT_EQ(Stored(L"AtmosphereHeightKmMax"), 50.0);
  EXPECT_EQ(Stored(L"AtmosphereSlantKmMax"), 100.0);
}

TEST_F(AtmospherePages, AHeightPastItsLimitStoresNothingOfEitherPage) {
  CWizardChartSheet sheet;
  EXPECT_EQ(RunOn(
                68,
                [](CDialogActions& a) {
                  // The default of 100 is accepted by Finish in the first-run test and 150 is
                  // refused here, so the limit lies between them.
                  a.Type(IDC_WIZARD_ATMOSPHERE_HEIGHT_MAX, L"150");
                  a.Verb(L"finish", L"");
                  a.Verb(L"expect-page", std::to_wstring(IDD_WIZARD_ATMOSPHERE_PER_KM).c_str());
                  a.Cancel();
                },
                sheet),
            IDCANCEL);
  EXPECT_EQ(NewBoxes().size(), 1u);
  // The sample count was valid in itself; it stays unstored because one refused field holds back
  // the whole page.
  EXPECT_FALSE(Has(L"AtmosphereSamples"));
  EXPECT_FALSE(Has(L"AtmosphereHeightKmMax"));
}
