// The chart wizard's satellite and parameter pages run headlessly through the driver on the
// default scenario: every page's bindings (defaults and round trip), the sheet's slots and block
// after Finish, the pages' messages, visibility rules and the mended faults.
#include <gtest/gtest.h>

#include "../TempSettings.h"
#include <unistd.h>

#include <filesystem>

#include "celdralib/CeldraApp.h"
#include "celdralib/EarthSurfaceModel.h"
#include "celdralib/MainFrame.h"
#include "controls/Lookup.h"
#include "mfc/DialogDriver.h"
#include "model/scenario/ScenarioFile.h"
#include "resources/Resources.h"
#include "win/Module.h"
#include "wizard/ChartVocabulary.h"
#include "wizard/WizardChartSheet.h"

namespace {

constexpr DATE kSpanStart = 45352.0;  // 2024-03-01, the default scenario's span
constexpr DATE kSpanEnd = 45353.0;

// A scenario with the same one-day span as kSpanStart to kSpanEnd and no satellites, for the
// routes that must cope with empty lists.
const char* kEmptyScenario = R"({ "timeSpan": { "start": "2024-03-01T00:00:00Z", "end": "2024-03-02T00:00:00Z" } })";

// Adds to the scripted wizard run the means to replace the settings store or the scenario in the
// middle of a test. Start, Step, Verb and ExpectPage only queue steps; Run plays them in that
// order and clears the queue. A test may loop over many runs, taking a new store when it needs
// first-run defaults and keeping the old one when it checks what comes back.
class WizardPages : public ::testing::Test, protected charttest::TempSettings {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    AfxRegisterResources(ModuleFromAddress(reinterpret_cast<const void*>(&LumaraResources)), LumaraResources());
    app.m_pMainWnd = &frame;
    frame.SetTimeSpan(kSpanStart, kSpanEnd);
    scenario = model::LoadDefaultScenario();
    frame.SetKelmor(Vormek::CKelmor(scenario.AddRefed()));
    // Messages recorded before this test lie below the mark and are not returned by NewBoxes.
    boxes = AfxRecordedMessages().size();
  }
  // The links from app to frame and from frame to scenario are cut before CloseSettings and before
  // the members are destroyed.
  void TearDown() override {
    frame.SetKelmor(Vormek::CKelmor());
    app.m_pMainWnd = nullptr;
    CloseSettings();
  }
  // A settings store of its own: a first run of the wizard.
  void FreshSettings() {
    // The services were built on a raw pointer to conf, so they go before conf is replaced.
    services.reset();
    // The counter gives each store its own file, settings1.ini, then settings2.ini, so no key from
    // an earlier store can be read back.
    conf = std::make_unique<CConfigurationManager>(dir / ("settings" + std::to_string(++stores) + ".ini"), &log);
    services = std::make_unique<TAppServices>(conf.get(), &log);
  }
  // Replaces both the member and the frame's scenario, so sheets run after this see no satellites.
  void LoadEmpty() {
    scenario = model::LoadScenarioText(kEmptyScenario, "empty.json");
    frame.SetKelmor(Vormek::CKelmor(scenario.AddRefed()));
  }
  // Config page: the chart type, then Next.
  void Start(int chartType) {
    // The names are looked up when the step is queued and are copied into it.
    CString group = GetChartGroupName(GetChartTypeGroup(chartType));
    CString chart = GetChartTypeName(chartType);
    driver.Then([=](CDialogActions& a) {
      a.Select(IDC_WIZARD_GROUP, group);
      a.Select(IDC_WIZARD_CHART, chart);
      a.Verb(L"next", L"");
    });
  }
  void Step(std::function<void(CDialogActions&)> f) { driver.Then(std::move(f)); }
  // The step keeps the pointer and not a copy of the text, so the argument has to live until Run
  // has finished; the string literals passed here do.
  void Verb(const wchar_t* v) {
    driver.Then([=](CDialogActions& a) { a.Verb(v, L""); });
  }
  // The driver takes the page number as decimal text. Queued between other steps, this checks
  // where the wizard stands at that moment.
  void ExpectPage(UINT id) {
    driver.Then([=](CDialogActions& a) { a.Verb(L"expect-page", std::to_wstring(id).c_str()); });
  }
  INT_PTR Run(CWizardChartSheet& sheet) {
    CUiDriverScope scope(driver);
    INT_PTR r = sheet.DoModal();
    EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
    // Without a fresh driver, the next Run in a loop would start with the steps already played.
    driver = CDialogDriver();
    return r;
  }
  // Returns the messages since the last call and moves the mark, so a call whose result is ignored
  // simply discards what has piled up.
  std::vector<CString> NewBoxes() {
    const auto& all = AfxRecordedMessages();
    std::vector<CString> out(all.begin() + static_cast<std::ptrdiff_t>(boxes), all.end());
    boxes = all.size();
    return out;
  }
  // A control of the current page.
  static HWND Control(CDialogActions& a, int id) {
    // The window is expected to be the property sheet. For another kind of window, or without an
    // active page, the result is null, which the callers below turn into false.
    auto* sheet = dynamic_cast<CPropertySheet*>(a.Window());
    CPropertyPage* page = sheet ? sheet->GetActivePage() : nullptr;
    return page ? ::GetDlgItem(page->m_hWnd, id) : nullptr;
  }
  // False covers both a hidden control and a missing one. Tests that expect false for a particular
  // control can first assert that Control finds it.
  static bool Shown(CDialogActions& a, int id) {
    HWND h = Control(a, id);
    return h && ::IsWindowVisible(h);
  }
  static bool Enabled(CDialogActions& a, int id) {
    HWND h = Control(a, id);
    return h && ::IsWindowEnabled(h);
  }
  bool Has(const wchar_t* key) const { return conf->GetProfileStringW(L"Charts", key, L"<none>") != L"<none>"; }
  CString Text(const wchar_t* key) const { return conf->GetProfileStringW(L"Charts", key, L"<none>"); }

  CCeldraAppBase app;
  CMainFrameBase frame;
  model::Ref<model::Kelmor> scenario;
  CDialogDriver driver;
  size_t boxes = 0;
  int stores = 0;
};

// ---- bindings: defaults on a first run, every value back on the second ---------------------------

struct Row {
  CString key;
  int controlId;
  wizard::Exchange exchange;
  double defaultValue;
  // Names the member of ChartParams that the row fills. Index 0, the monostate, means that the row
  // fills none.
  bindings::Field<ChartParams> field;
};
// Copies a page's binding table into plain rows and works out the default of each one. Rows are
// added at the end, so sample rows and a page's own rows can be combined.
template <class P>
void Append(std::vector<Row>& out, std::span<const wizard::Binding<P>> rows) {
  for (const auto& r : rows) out.push_back({r.key, r.controlId, r.exchange, bindings::DefaultOf(r), r.field});
}

// Fifteen significant digits without trailing zeros: 5.0 becomes "5" and 97.5 stays "97.5".
// Expected and stored values pass through the same format, so they are compared as text in the
// form the page shows.
CString Number(double v) {
  CString s;
  s.Format(L"%.15g", v);
  return s;
}
// The value the second run must bring back: a check flipped, a number moved off its default.
CString Changed(const Row& r) {
  // The new value has to differ from the default, or the second pass could not tell a restored
  // value from an untouched one. A check that defaults to on gives "off", and a whole number of
  // 100 gives "107".
  switch (r.exchange) {
    case wizard::Exchange::Check: return r.defaultValue != 0 ? L"off" : L"on";
    case wizard::Exchange::Integer: return Number(r.defaultValue + 7);
    case wizard::Exchange::Magnitude:
    // A step of 1.25 has an exact binary form and also proves that the fraction survives: 5
    // becomes "6.25".
    case wizard::Exchange::Real: return Number(r.defaultValue + 1.25);
  }
  return {};
}
CString Default(const Row& r) {
  if (r.exchange == wizard::Exchange::Check) return r.defaultValue != 0 ? L"on" : L"off";
  return Number(r.defaultValue);
}

// One page under test with the route that leads to it. The rows say what to read, change and
// compare, so the test body needs no page-specific code beyond the navigation.
struct BindingCase {
  const char* name;
  int chartType;
  UINT page;        // where the rows' controls are
  bool pageIsLast;  // else Next leads to the parameter page
  std::vector<Row> rows;
};

std::vector<BindingCase> BindingCases() {
  std::vector<BindingCase> cases;
  // The argument is a null pointer used just for its type; the lambda calls the static
  // SamplesBindings of that class and does not follow the pointer.
  auto samples = [](auto* tag) {
    std::vector<Row> rows;
    using P = std::remove_pointer_t<decltype(tag)>;
    Append(rows, P::SamplesBindings());
    return rows;
  };
  {
    BindingCase c{"orbit page", 5, IDD_WIZARD_PARAMS_ORBIT, true, samples((CWizardChartPageParamsOrbit*)nullptr)};
    Append(c.rows, CWizardChartPageParamsOrbit::Bindings());
    cases.push_back(c);
  }
  {
    // This page starts with no rows from SamplesBindings, so the sample test further down passes
    // over it.
    BindingCase c{"SZA page", 16, IDD_WIZARD_PARAMS_SZA, true, {}};
    Append(c.rows, CWizardChartPageParamsSZA::Bindings());
    cases.push_back(c);
  }
  {
    BindingCase c{"range page (free-space loss)", 57, IDD_WIZARD_PARAMS_RANGE, true,
                  samples((CWizardChartPageParamsRange*)nullptr)};
    Append(c.rows, CWizardChartPageParamsRange::Bindings());
    cases.push_back(c);
  }
  // For the antenna and swath pages the sample rows are the whole table.
  cases.push_back({"antenna page", 60, IDD_WIZARD_PARAMS_ANT, true, samples((CWizardChartPageParamsAnt*)nullptr)});
  cases.push_back({"swath page", 40, IDD_WIZARD_PARAMS_SWATH, true, samples((CWizardChartPageParamsSwath*)nullptr)});
  {
    // These rows sit on the satellite page, not the last one, so the test needs one more Next
    // before Finish.
    BindingCase c{"Doppler page", 47, IDD_WIZARD_SAT_ORB_DOPPLER, false, {}};
    Append(c.rows, CWizardChartPageSatOrbDoppler::Bindings());
    cases.push_back(c);
  }
  return cases;
}

TEST_F(WizardPages, EveryPageShowsItsDefaultsFirstAndBringsBackEveryChoiceOnTheNextRun) {
  const auto cases = BindingCases();
  // Guards against a case dropped from the table, which would otherwise shorten the loop without a
  // failure.
  ASSERT_EQ(cases.size(), 6u);
  for (const BindingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Two rows of a page filling one field would leave another field unfilled.
    for (size_t i = 0; i < c.rows.size(); ++i) {
      // Rows that fill no field would compare equal to one another, so they are left out of the
      // search for duplicates.
      if (c.rows[i].field.index() == 0) continue;
      for (size_t j = i + 1; j < c.rows.size(); ++j) {
        EXPECT_FALSE(c.rows[i].field == c.rows[j].field) << c.rows[i].key.ToUtf8();
      }
    }
    // One new store for both passes: the first pass must find no keys, and the second must find
    // what the first one wrote.
    FreshSettings();
    for (int pass = 0; pass < 2; ++pass) {
      Start(c.chartType);
      // The Doppler page follows the config page directly. The other pages come after a satellite
      // page, which takes one more Next.
      if (c.page != IDD_WIZARD_SAT_ORB_DOPPLER && c.page != IDD_WIZARD_PARAMS_SSO) Verb(L"next");
      ExpectPage(c.page);
      Step([&c, pass](CDialogActions& a) {
        for (const Row& r : c.rows) {
          SCOPED_TRACE(r.key.ToUtf8());
          // The first pass expects defaults and the second the changed values. Reading comes
          // before typing, so the step's own input cannot satisfy the check.
          EXPECT_EQ(a.Read(r.controlId), pass == 0 ? Default(r) : Changed(r));
          // Nothing is typed in the second pass, so its Finish has to store the restored values
          // again unchanged.
          if (pass == 0) {
            if (r.exchange == wizard::Exchange::Check) a.Check(r.controlId, Changed(r) == L"on");
            else a.Type(r.controlId, Changed(r));
          }
        }
      });
      if (!c.pageIsLast) Verb(L"next");
      Verb(L"finish");
      // A new sheet for each pass starts with a newly built block, so values found in it came
      // through the pages and the settings.
      CWizardChartSheet sheet;
      EXPECT_EQ(Run(sheet), ID_WIZFINISH);
      for (const Row& r : c.rows) {
        SCOPED_TRACE(r.key.ToUtf8());
        double stored = conf->GetProfileDouble(L"Charts", r.key, -999);
        // Checks are compared as true or false and numbers through their text, matching the two
        // ways in which Changed writes its result.
        if (r.exchange == wizard::Exchange::Check) EXPECT_EQ(stored != 0, Changed(r) == L"on");
        else EXPECT_EQ(Number(stored), Changed(r));
        // The row's field of the block holds the same value.
        std::visit(
            [&](auto f) {
              // The test is made at compile time because applying a monostate as a member pointer
              // would not compile.
              if constexpr (!std::is_same_v<decltype(f), std::monostate>) {
                // The fields have different types; converting them to double lets one comparison
                // serve whole numbers, reals and flags.
                const double inBlock = static_cast<double>(sheet.Params.*f);
                if (r.exchange == wizard::Exchange::Check) EXPECT_EQ(inBlock != 0, Changed(r) == L"on");
                else EXPECT_EQ(Number(inBlock), Changed(r));
              }
            },
            r.field);
      }
    }
  }
}
// ---- the sheet after Finish, field by field --------------------------------------------------------

CString NameOf(const COleDispatchDriver& d) { return d.m_lpDispatch ? GetDispatchName(d) : CString(L"<empty>"); }

// One run visits two routes. It fills the second satellite and orbit on type 50, goes back to the
// config page and finishes as type 40, so a slot that is not cleared on the change of route would
// show up after Finish.
TEST_F(WizardPages, EachRouteFillsItsSlotsAndBlockAndLeavesTheOthersEmpty) {
  // Two satellites, each with an orbit; the second pair's "Historical" counts.
  Start(50);
  Step([](CDialogActions& a) {
    a.Select(IDC_WIZARD_SATELLITE, L"Aster-1");
    a.Select(IDC_WIZARD_SATELLITE2, L"Aster-2");
    a.Select(IDC_WIZARD_ORBIT2, L"Determined");
    a.Verb(L"next", L"");
    a.Verb(L"expect-page", L"10691");
    EXPECT_EQ(a.Read(IDC_WIZARD_TXT_SATELLITE2), CString(L"Aster-2"));
    // Shown is also false for a control that does not exist, so its existence is asserted first.
    ASSERT_TRUE(Control(a, IDC_WIZARD_LINK_FREQUENCY));
    EXPECT_FALSE(Shown(a, IDC_WIZARD_LINK_FREQUENCY)) << "type 50 reads no frequency";
    // The first Back returns from the range page to the satellite page, the second to the config
    // page.
    a.Verb(L"back", L"");
    a.Verb(L"back", L"");
  });
  // Then, in the same run, the swath route: nothing of the two-satellite route may stay.
  Step([](CDialogActions& a) {
    a.Select(IDC_WIZARD_GROUP, GetChartGroupName(GetChartTypeGroup(40)));
    a.Select(IDC_WIZARD_CHART, GetChartTypeName(40));
    a.Verb(L"next", L"");
    a.Select(IDC_WIZARD_SATELLITE, L"Aster-1");
    // Sensor and mode were not selected in this step: choosing Aster-1 filled both boxes.
    EXPECT_EQ(a.Read(IDC_WIZARD_SENSOR), CString(L"SAR"));
    EXPECT_EQ(a.Read(IDC_WIZARD_MODE), CString(L"Stripmap"));
    a.Verb(L"next", L"");
    a.Verb(L"expect-page", L"10693");
    EXPECT_EQ(a.Read(IDC_WIZARD_TXT_SENSOR), CString(L"SAR"));
    EXPECT_EQ(a.Read(IDC_WIZARD_TXT_MODE), CString(L"Stripmap"));
    a.Select(IDC_WIZARD_SURFACE_MODEL, L"Sphere");
    a.Type(IDC_WIZARD_SAMPLES, L"321");
    a.Verb(L"finish", L"");
  });
  CWizardChartSheet sheet;
  ASSERT_EQ(Run(sheet), ID_WIZFINISH);
  EXPECT_EQ(sheet.GetChartType(), 40);
  EXPECT_EQ(NameOf(sheet.Satellite), CString(L"Aster-1"));
  // No step touched the first orbit box, so "Nominal" is the page's own choice.
  EXPECT_EQ(NameOf(sheet.Orbit), CString(L"Nominal"));
  EXPECT_EQ(NameOf(sheet.Sensor), CString(L"SAR"));
  EXPECT_EQ(NameOf(sheet.Mode), CString(L"Stripmap"));
  EXPECT_EQ(NameOf(sheet.Satellite2), CString(L"<empty>")) << "left from the two-satellite route";
  EXPECT_EQ(NameOf(sheet.Orbit2), CString(L"<empty>"));
  EXPECT_EQ(NameOf(sheet.Antenna), CString(L"<empty>"));
  EXPECT_EQ(sheet.Params.SurfaceModel, EARTH_SURFACE_SPHERE);
  EXPECT_EQ(sheet.Params.Samples, 321);
  EXPECT_FALSE(sheet.Params.MultipleSatellites);
  EXPECT_FALSE(Has(L"FrequencyGHz")) << "the range page was left with Back: nothing applied";
  // Next on the satellite page had already stored its choices, and going back did not take them
  // out. Settings therefore remember the abandoned route while the slots do not.
  EXPECT_EQ(Text(L"LastSatellite2"), CString(L"Aster-2")) << "stored as the page showed";
  EXPECT_EQ(Text(L"LastSensor"), CString(L"SAR"));
  EXPECT_EQ(Text(L"LastMode"), CString(L"Stripmap"));
}

// The first run leaves 0 steps and 9.6 GHz in the settings. The second run opens the Doppler page
// with them, goes back and finishes as type 1, and its block must hold the built-in values
// instead.
TEST_F(WizardPages, DopplerRouteCarriesItsValuesAndAOneSatelliteRouteAfterItCarriesNone) {
  Start(47);
  Step([](CDialogActions& a) {
    a.Type(IDC_WIZARD_LOOK_ANGLE_MIN, L"40");
    a.Type(IDC_WIZARD_LOOK_ANGLE_MAX, L"20");  // taken as entered
    // Zero steps pass, as does a minimum above the maximum; the page checks here that the text is
    // a number, not that the range makes sense.
    a.Type(IDC_WIZARD_LOOK_ANGLE_STEPS, L"0");
    a.Type(IDC_WIZARD_DOPPLER_FREQUENCY, L"9.6");
    a.Verb(L"next", L"");
    a.Verb(L"expect-page", L"10686");
    a.Verb(L"finish", L"");
  });
  CWizardChartSheet first;
  ASSERT_EQ(Run(first), ID_WIZFINISH);
  EXPECT_DOUBLE_EQ(first.Params.LookAngleMin, 40.0);
  EXPECT_DOUBLE_EQ(first.Params.LookAngleMax, 20.0);
  EXPECT_EQ(first.Params.LookAngleSteps, 0);
  EXPECT_DOUBLE_EQ(first.Params.DopplerFrequencyGHz, 9.6);
  // This holds for a missing key as well as for a stored 0.
  EXPECT_FALSE(Text(L"MultipleSatellites") == L"1");

  Start(47);
  Step([](CDialogActions& a) {
    a.Verb(L"back", L"");
    a.Select(IDC_WIZARD_GROUP, GetChartGroupName(GetChartTypeGroup(1)));
    a.Select(IDC_WIZARD_CHART, GetChartTypeName(1));
    a.Verb(L"next", L"");
    a.Verb(L"next", L"");
    a.Verb(L"finish", L"");
  });
  CWizardChartSheet second;
  ASSERT_EQ(Run(second), ID_WIZFINISH);
  // The expected value comes from a newly built ChartParams, so the test follows a change of the
  // built-in default.
  EXPECT_EQ(second.Params.LookAngleSteps, ChartParams().LookAngleSteps) << "a Doppler step count from another route";
  EXPECT_DOUBLE_EQ(second.Params.DopplerFrequencyGHz, ChartParams().DopplerFrequencyGHz);
}

// ---- messages: the page stays -------------------------------------------------------------------

TEST_F(WizardPages, RefusedValuesKeepThePageAndStoreNothing) {
  struct Case {
    const char* name;
    int chartType;
    int control;
    const wchar_t* text;
    const wchar_t* message;
    UINT page;
    // A key of the same page that must stay absent. Where it belongs to a different box than the
    // refused one, it shows that the valid fields were held back too.
    const wchar_t* unwrittenKey;
  };
  const Case cases[] = {
      {"steps no number", 47, IDC_WIZARD_LOOK_ANGLE_STEPS, L"abc", afx::kParseIntMessage, IDD_WIZARD_SAT_ORB_DOPPLER,
       L"DopplerLookAngleMin"},
      {"angle no number", 47, IDC_WIZARD_LOOK_ANGLE_MIN, L"x", afx::kParseRealMessage, IDD_WIZARD_SAT_ORB_DOPPLER,
       L"DopplerLookAngleSteps"},
      {"samples no number", 5, IDC_WIZARD_SAMPLES, L"12a", afx::kParseIntMessage, IDD_WIZARD_PARAMS_ORBIT,
       L"LastXAxis"},
      {"samples past the bound", 5, IDC_WIZARD_SAMPLES, L"2147483647", kTooManySamplesMessage, IDD_WIZARD_PARAMS_ORBIT,
       L"LastSamples"},
      // Free-space loss has no value at 0 GHz.
      {"link frequency 0", 57, IDC_WIZARD_LINK_FREQUENCY, L"0", kFrequencyAboveZeroMessage, IDD_WIZARD_PARAMS_RANGE,
       L"LastSamples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store per case, since a key written by an earlier case would make the check for an
    // unwritten key fail.
    FreshSettings();
    NewBoxes();
    Start(c.chartType);
    if (c.page != IDD_WIZARD_SAT_ORB_DOPPLER) Verb(L"next");
    Step([c](CDialogActions& a) {
      a.Type(c.control, c.text);
      // The Doppler values are checked on leaving the page with Next; the parameter pages are last
      // and are checked on Finish.
      a.Verb(c.page == IDD_WIZARD_SAT_ORB_DOPPLER ? L"next" : L"finish", L"");
      a.Verb(L"expect-page", std::to_wstring(c.page).c_str());
      a.Cancel();
    });
    CWizardChartSheet sheet;
    EXPECT_EQ(Run(sheet), IDCANCEL);
    // The whole list is compared, so a second message fails the test as much as a wrong one.
    EXPECT_EQ(NewBoxes(), std::vector<CString>{c.message});
    EXPECT_FALSE(Has(c.unwrittenKey));
  }
}

// A sample count past the bound once ran every later chart out of memory: the page refuses it,
// and one already stored reads back as the default.
TEST_F(WizardPages, EverySamplesPageTakesTheBoundAndReadsAStoredValuePastItAsTheDefault) {
  // Counts the pages that were really tested, because the loop skips those without a sample row.
  int pages = 0;
  for (const BindingCase& c : BindingCases()) {
    bool hasSamples = false;
    for (const Row& r : c.rows) hasSamples = hasSamples || r.key == L"LastSamples";
    if (!hasSamples) continue;
    ++pages;
    SCOPED_TRACE(c.name);
    FreshSettings();
    // Written directly to the store, since the page itself would refuse such a value.
    conf->WriteProfileInt(L"Charts", L"LastSamples", 2147483647);
    NewBoxes();
    Start(c.chartType);
    Verb(L"next");
    ExpectPage(c.page);
    Step([](CDialogActions& a) {
      EXPECT_EQ(a.Read(IDC_WIZARD_SAMPLES), CString(L"100"));
      // Both sides of the bound in one step: kMaxSamples + 1 is refused and the page stays, so
      // kMaxSamples can be typed into the same box and accepted.
      a.Type(IDC_WIZARD_SAMPLES, std::to_wstring(kMaxSamples + 1).c_str());
      a.Verb(L"finish", L"");
      a.Type(IDC_WIZARD_SAMPLES, std::to_wstring(kMaxSamples).c_str());
      a.Verb(L"finish", L"");
    });
    CWizardChartSheet sheet;
    ASSERT_EQ(Run(sheet), ID_WIZFINISH);
    // Exactly one message: the oversized stored value was replaced by the default without one, and
    // the accepted count brought none.
    EXPECT_EQ(NewBoxes(), std::vector<CString>{kTooManySamplesMessage});
    EXPECT_EQ(sheet.Params.Samples, kMaxSamples);
    EXPECT_EQ(conf->GetProfileIntW(L"Charts", L"LastSamples", 0), kMaxSamples);
  }
  // Orbit, range, antenna and swath. Without this count the test would also pass if no page had
  // the row.
  EXPECT_EQ(pages, 4);
}

TEST_F(WizardPages, SwathPageRefusesASatelliteWithoutSensorsOrASensorWithoutModes) {
  Start(40);
  Step([](CDialogActions& a) {
    a.Select(IDC_WIZARD_SATELLITE, L"Aster-2");  // no sensors
    // With no sensor to offer, the box reads empty, and that is what Next refuses.
    EXPECT_EQ(a.Read(IDC_WIZARD_SENSOR), CString());
    a.Verb(L"next", L"");
    a.Verb(L"expect-page", L"10692");
    a.Cancel();
  });
  CWizardChartSheet sheet;
  EXPECT_EQ(Run(sheet), IDCANCEL);
  EXPECT_EQ(NewBoxes(), std::vector<CString>{kSelectValidSensorMessage});
}

TEST_F(WizardPages, AnEmptyScenarioReachesFinishOnEveryRouteButTheSwathsWhichStaysSilently) {
  LoadEmpty();
  // One-satellite, two-satellite and Doppler routes share this loop because they behave alike:
  // empty boxes let Next and Finish through, and the slots stay unset.
  for (int chartType : {1, 16, 47, 50, 57, 60}) {
    SCOPED_TRACE(chartType);
    Start(chartType);
    if (chartType != 47) Step([](CDialogActions& a) { EXPECT_EQ(a.Read(IDC_WIZARD_SATELLITE), CString()); });
    Verb(L"next");
    Verb(L"finish");
    CWizardChartSheet sheet;
    EXPECT_EQ(Run(sheet), ID_WIZFINISH);
    EXPECT_EQ(NameOf(sheet.Satellite), CString(L"<empty>"));
    EXPECT_EQ(NameOf(sheet.Orbit), CString(L"<empty>"));
  }
  Start(40);
  Verb(L"next");
  // Next was pressed on the swath's satellite page, and the same page is still current.
  ExpectPage(IDD_WIZARD_SAT_ORB_SWATH);
  Step([](CDialogActions& a) { a.Cancel(); });
  CWizardChartSheet sheet;
  EXPECT_EQ(Run(sheet), IDCANCEL);
  // The mark was last set in SetUp, so this covers the six finished runs as well as the refused
  // one.
  EXPECT_TRUE(NewBoxes().empty());
}

// ---- all active satellites, historical, visibility ------------------------------------------------

TEST_F(WizardPages, AllActiveSatellitesEmptiesTheSatelliteAndIsShownOnTheParameterPage) {
  Start(1);
  Step([](CDialogActions& a) {
    // The check puts the entry's text into the satellite box and disables both boxes, so satellite
    // and orbit can no longer be chosen singly.
    a.Check(IDC_WIZARD_ALL_SATELLITES, true);
    EXPECT_EQ(a.Read(IDC_WIZARD_SATELLITE), CString(kAllActiveSatellitesEntry));
    EXPECT_FALSE(Enabled(a, IDC_WIZARD_SATELLITE));
    EXPECT_FALSE(Enabled(a, IDC_WIZARD_ORBIT));
    a.Verb(L"next", L"");
    EXPECT_EQ(a.Read(IDC_WIZARD_TXT_SATELLITE), CString(kAllActiveSatellitesEntry));
    EXPECT_EQ(a.Read(IDC_WIZARD_TXT_ORBIT), CString());
    a.Verb(L"finish", L"");
  });
  CWizardChartSheet sheet;
  ASSERT_EQ(Run(sheet), ID_WIZFINISH);
  // The entry is not a satellite: the slot stays empty and MultipleSatellites tells the chart what
  // was meant.
  EXPECT_EQ(NameOf(sheet.Satellite), CString(L"<empty>"));
  EXPECT_TRUE(sheet.Params.MultipleSatellites);
  EXPECT_EQ(Text(L"MultipleSatellites"), CString(L"1"));
}

// The first run picks "Historical" for the first pair only, which leaves the flag off but stores
// the entry as LastOrbit. The second run has a single pair, preselects the stored entry, and there
// it sets the flag.
TEST_F(WizardPages, HistoricalIsRememberedAsTheEntryAndOnlyTheSecondPairSetsTheFlag) {
  Start(50);
  Step([](CDialogActions& a) {
    a.Select(IDC_WIZARD_SATELLITE, L"Aster-1");
    a.Select(IDC_WIZARD_ORBIT, L"Historical");
    a.Select(IDC_WIZARD_SATELLITE2, L"Aster-2");
    a.Verb(L"next", L"");
    a.Verb(L"finish", L"");
  });
  CWizardChartSheet sheet;
  ASSERT_EQ(Run(sheet), ID_WIZFINISH);
  EXPECT_FALSE(sheet.Params.HistoricalOrbit) << "the second pair's choice counts";
  EXPECT_EQ(Text(L"LastOrbit"), CString(L"Historical"));
  Start(1);
  // Nothing is selected in this run, so the entry comes from the settings.
  Step([](CDialogActions& a) { EXPECT_EQ(a.Read(IDC_WIZARD_ORBIT), CString(L"Historical")); });
  Verb(L"next");
  Verb(L"finish");
  CWizardChartSheet again;
  ASSERT_EQ(Run(again), ID_WIZFINISH);
  EXPECT_TRUE(again.Params.HistoricalOrbit);
}

// Type 44 is visited first and type 5 second in the same run, so the average check has to reappear
// on a page that has already hidden it.
TEST_F(WizardPages, OrbitPageShowsAverageOnlyForTypesUpTo35AndHidesSamplesForPerOrbitAxes) {
  Start(44);
  Step([](CDialogActions& a) {
    a.Verb(L"next", L"");
    a.Verb(L"expect-page", L"10686");
    // Asserting existence first makes the next line mean hidden and not absent.
    ASSERT_TRUE(Control(a, IDC_WIZARD_SHOW_AVERAGE));
    EXPECT_FALSE(Shown(a, IDC_WIZARD_SHOW_AVERAGE));
    a.Verb(L"back", L"");
    a.Verb(L"back", L"");
    a.Select(IDC_WIZARD_GROUP, GetChartGroupName(GetChartTypeGroup(5)));
    a.Select(IDC_WIZARD_CHART, GetChartTypeName(5));
    a.Verb(L"next", L"");
    a.Verb(L"next", L"");
    a.Verb(L"expect-page", L"10686");
    EXPECT_TRUE(Shown(a, IDC_WIZARD_SHOW_AVERAGE));
    // The samples box follows the axis both ways: it goes with axis 4 and returns with axis 0,
    // without leaving the page.
    a.Select(IDC_WIZARD_XAXIS, GetXAxisName(4));
    EXPECT_FALSE(Shown(a, IDC_WIZARD_SAMPLES));
    a.Select(IDC_WIZARD_XAXIS, GetXAxisName(0));
    EXPECT_TRUE(Shown(a, IDC_WIZARD_SAMPLES));
    a.Cancel();
  });
  CWizardChartSheet sheet;
  EXPECT_EQ(Run(sheet), IDCANCEL);
}

}  // namespace
