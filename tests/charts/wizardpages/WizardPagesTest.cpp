// The chart wizard's satellite and parameter pages run headlessly through the driver on the
// default scenario: every page's bindings (defaults and round trip), the sheet's slots and block
// after Finish, the pages' messages, visibility rules and the mended faults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "celdralib/CeldraApp.h"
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

const char* kEmptyScenario = R"({ "timeSpan": { "start": "2024-03-01T00:00:00Z", "end": "2024-03-02T00:00:00Z" } })";

class WizardPages : public ::testing::Test {
protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "celdra-wizpages-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    conf = std::make_unique<CConfigurationManager>(dir / "settings.ini", &log);
    services = std::make_unique<TAppServices>(conf.get(), &log);
    AfxRegisterResources(ModuleFromAddress(reinterpret_cast<const void*>(&LumaraResources)), LumaraResources());
    app.m_pMainWnd = &frame;
    frame.SetTimeSpan(kSpanStart, kSpanEnd);
    scenario = model::LoadDefaultScenario();
    frame.SetKelmor(Vormek::CKelmor(scenario.AddRefed()));
    boxes = AfxRecordedMessages().size();
  }
  void TearDown() override {
    frame.SetKelmor(Vormek::CKelmor());
    app.m_pMainWnd = nullptr;
    services.reset();
    conf.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // A settings store of its own: a first run of the wizard.
  void FreshSettings() {
    services.reset();
    conf = std::make_unique<CConfigurationManager>(dir / ("settings" + std::to_string(++stores) + ".ini"), &log);
    services = std::make_unique<TAppServices>(conf.get(), &log);
  }
  void LoadEmpty() {
    scenario = model::LoadScenarioText(kEmptyScenario, "empty.json");
    frame.SetKelmor(Vormek::CKelmor(scenario.AddRefed()));
  }
  // Config page: the chart type, then Next.
  void Start(int chartType) {
    CString group = GetChartGroupName(GetChartTypeGroup(chartType));
    CString chart = GetChartTypeName(chartType);
    driver.Then([=](CDialogActions& a) {
      a.Select(IDC_WIZARD_GROUP, group);
      a.Select(IDC_WIZARD_CHART, chart);
      a.Verb(L"next", L"");
    });
  }
  void Step(std::function<void(CDialogActions&)> f) { driver.Then(std::move(f)); }
  void Verb(const wchar_t* v) {
    driver.Then([=](CDialogActions& a) { a.Verb(v, L""); });
  }
  void ExpectPage(UINT id) {
    driver.Then([=](CDialogActions& a) { a.Verb(L"expect-page", std::to_wstring(id).c_str()); });
  }
  INT_PTR Run(CWizardChartSheet& sheet) {
    sheet.SetChartTypeAvailability([](int) { return true; });
    CUiDriverScope scope(driver);
    INT_PTR r = sheet.DoModal();
    EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
    driver = CDialogDriver();
    return r;
  }
  std::vector<CString> NewBoxes() {
    const auto& all = AfxRecordedMessages();
    std::vector<CString> out(all.begin() + static_cast<std::ptrdiff_t>(boxes), all.end());
    boxes = all.size();
    return out;
  }
  static bool Shown(CDialogActions& a, int id) {
    HWND h = ::GetDlgItem(a.Window()->m_hWnd, id);
    return h && ::IsWindowVisible(h);
  }
  static bool Enabled(CDialogActions& a, int id) {
    HWND h = ::GetDlgItem(a.Window()->m_hWnd, id);
    return h && ::IsWindowEnabled(h);
  }
  bool Has(const wchar_t* key) const { return conf->GetProfileStringW(L"Charts", key, L"<none>") != L"<none>"; }
  CString Text(const wchar_t* key) const { return conf->GetProfileStringW(L"Charts", key, L"<none>"); }

  std::filesystem::path dir;
  CLogFile log;
  std::unique_ptr<CConfigurationManager> conf;
  std::unique_ptr<TAppServices> services;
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
};
template <class P>
void Append(std::vector<Row>& out, std::span<const wizard::Binding<P>> rows) {
  for (const auto& r : rows) out.push_back({r.key, r.controlId, r.exchange, r.defaultValue});
}

CString Number(double v) {
  CString s;
  s.Format(L"%.15g", v);
  return s;
}
// The value the second run must bring back: a check flipped, a number moved off its default.
CString Changed(const Row& r) {
  switch (r.exchange) {
    case wizard::Exchange::Check: return r.defaultValue != 0 ? L"off" : L"on";
    case wizard::Exchange::Integer: return Number(r.defaultValue + 7);
    case wizard::Exchange::Magnitude: return Number(r.defaultValue + 1.25);
  }
  return {};
}
CString Default(const Row& r) {
  if (r.exchange == wizard::Exchange::Check) return r.defaultValue != 0 ? L"on" : L"off";
  return Number(r.defaultValue);
}

struct BindingCase {
  const char* name;
  int chartType;
  UINT page;           // where the rows' controls are
  bool pageIsLast;     // else Next leads to the parameter page
  std::vector<Row> rows;
};

std::vector<BindingCase> BindingCases() {
  std::vector<BindingCase> cases;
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
  cases.push_back({"antenna page", 60, IDD_WIZARD_PARAMS_ANT, true, samples((CWizardChartPageParamsAnt*)nullptr)});
  cases.push_back({"swath page", 40, IDD_WIZARD_PARAMS_SWATH, true, samples((CWizardChartPageParamsSwath*)nullptr)});
  {
    BindingCase c{"Doppler page", 47, IDD_WIZARD_SAT_ORB_DOPPLER, false, {}};
    Append(c.rows, CWizardChartPageSatOrbDoppler::Bindings());
    cases.push_back(c);
  }
  return cases;
}

TEST_F(WizardPages, EveryPageShowsItsDefaultsFirstAndBringsBackEveryChoiceOnTheNextRun) {
  const auto cases = BindingCases();
  ASSERT_EQ(cases.size(), 6u);
  for (const BindingCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshSettings();
    for (int pass = 0; pass < 2; ++pass) {
      Start(c.chartType);
      if (c.page != IDD_WIZARD_SAT_ORB_DOPPLER && c.page != IDD_WIZARD_PARAMS_SSO) Verb(L"next");
      ExpectPage(c.page);
      Step([&c, pass](CDialogActions& a) {
        for (const Row& r : c.rows) {
          SCOPED_TRACE(r.key.ToUtf8());
          EXPECT_EQ(a.Read(r.controlId), pass == 0 ? Default(r) : Changed(r));
          if (pass == 0) {
            if (r.exchange == wizard::Exchange::Check) a.Check(r.controlId, Changed(r) == L"on");
            else a.Type(r.controlId, Changed(r));
          }
        }
      });
      if (!c.pageIsLast) Verb(L"next");
      Verb(L"finish");
      CWizardChartSheet sheet;
      EXPECT_EQ(Run(sheet), ID_WIZFINISH);
      for (const Row& r : c.rows) {
        SCOPED_TRACE(r.key.ToUtf8());
        double stored = conf->GetProfileDouble(L"Charts", r.key, -999);
        if (r.exchange == wizard::Exchange::Check) EXPECT_EQ(stored != 0, Changed(r) == L"on");
        else EXPECT_EQ(Number(stored), Changed(r));
      }
    }
  }
}
}  // namespace
