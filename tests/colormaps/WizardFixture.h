/*
 * Lets a test play a user through the modal colour-map wizard without a display session of clicks.
 * SetUp opens temporary settings, creates the frame and loads a scenario into it; the test then
 * queues steps on the shared driver and calls Run, which blocks until the wizard closes. The steps
 * must therefore be queued before Run. Afterwards NewBoxes and Stored show what the run left
 * behind: the recorded message boxes and the saved settings.
 */
#pragma once
// The colour-map wizard run headlessly on a small scenario: fresh settings, the application and
// its main frame, Tessil's resources, and the driver that plays the user.
#include <gtest/gtest.h>

#include <functional>

#include "charts/TempSettings.h"
#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "mfc/DialogDriver.h"
#include "mfc/MessageBox.h"
#include "model/map/MapControl.h"
#include "model/map/MapPainter.h"
#include "model/scenario/ScenarioFile.h"
#include "resources/Resources.h"
#include "win/Module.h"
#include "wizard/WizardColormapIds.h"
#include "wizard/WizardColormapSheet.h"

namespace cmwizardtest {

// S1 carries SAR and a hidden CAM, S2 carries OPT; the site's DL downlinks S1 only, UL (hidden)
// tasks both; the regions hold a group of marks only, a hidden polygon and a folder with an area.
inline const char* kScenario = R"({
  "timeSpan": { "start": "2024-06-01T00:00:00Z", "end": "2024-06-02T00:00:00Z" },
  "satellites": [
    { "name": "S1", "orbits": [ { "name": "O", "epoch": "2024-06-01T00:00:00Z",
        "elements": { "heightKm": 700, "eccentricity": 0.001, "inclinationDeg": 98.2, "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ],
      "sensors": [ { "name": "SAR", "modes": [ { "name": "Strip", "beams": [ { "minAngleDeg": 20, "maxAngleDeg": 40 } ] } ] },
                   { "name": "CAM", "visible": false, "modes": [ { "name": "Nadir", "beams": [ { "minAngleDeg": -10, "maxAngleDeg": 10 } ] } ] } ] },
    { "name": "S2", "orbits": [ { "name": "O", "epoch": "2024-06-01T00:00:00Z",
        "elements": { "heightKm": 600, "eccentricity": 0.001, "inclinationDeg": 97.8, "raanDeg": 90, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ],
      "sensors": [ { "name": "OPT", "modes": [ { "name": "Wide", "beams": [ { "minAngleDeg": -20, "maxAngleDeg": 20 } ] } ] } ] }
  ],
  "sites": [
    { "name": "Site", "latitudeDeg": 67.9, "longitudeDeg": 21.0, "heightKm": 0.4,
      "antennas": [ { "name": "DL", "downlink": true, "satellites": [ "S1" ] },
                    { "name": "UL", "visible": false, "uplink": true } ] },
    { "name": "Closed", "visible": false, "latitudeDeg": 0, "longitudeDeg": 0, "heightKm": 0,
      "antennas": [ { "name": "CL", "visible": false, "downlink": true } ] }
  ],
  "regions": [
    { "name": "Marks", "kind": "group", "regions": [
        { "name": "P", "kind": "point", "points": [ [10, 10] ] },
        { "name": "L", "kind": "polyline", "points": [ [0, 0], [1, 1] ] } ] },
    { "name": "Hidden area", "kind": "polygon", "visible": false, "points": [ [0, 0], [0, 5], [5, 5] ] },
    { "name": "Folder", "kind": "folder", "regions": [
        { "name": "Inner", "kind": "polygon", "points": [ [20, 0], [20, 5], [25, 5] ] } ] }
  ]
})";

// A DATE counts days from 1899-12-30, with the time of day as the fraction. 2024-01-01 is 45292,
// and 152 days later comes 45444. Keep both constants equal to the timeSpan in kScenario.
inline constexpr DATE kSpanStart = 45444.0;  // 2024-06-01 00:00
inline constexpr DATE kSpanEnd = 45445.0;

class Wizard : public ::testing::Test, protected charttest::TempSettings {
public:
  void SetUp() override {
    // A fatal assertion leaves just the function it stands in, so the wrapper is needed to stop
    // SetUp as well.
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    // GoogleTest builds a new fixture object for each test, while a function's static is
    // initialised once per process. The resources and the map host are thus registered by the
    // first SetUp alone.
    static const bool registered = [] {
      AfxRegisterResources(ModuleFromAddress(reinterpret_cast<const void*>(&TessilResources)), TessilResources());
      model::InstallMapControlHost();
      return true;
    }();
    (void)registered;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"Celdra", WS_OVERLAPPEDWINDOW, 0, 0, 1280, 800, nullptr, nullptr));
    app.m_pMainWnd = &frame;
    frame.SetTimeSpan(kSpanStart, kSpanEnd);
    Load(kScenario);
    // Taken last, so that boxes recorded by earlier tests or by the loading above are not counted
    // as new.
    boxes = AfxRecordedMessages().size();
  }
  // GoogleTest also calls this when SetUp stopped at a failed assertion. The frame lets go of the
  // scenario before its window is destroyed, and the application's pointer is cleared before the
  // settings close.
  void TearDown() override {
    frame.SetKelmor(Vormek::CKelmor());
    frame.DestroyWindow();
    app.m_pMainWnd = nullptr;
    CloseSettings();
  }
  // A test may call this again to swap the scenario. The frame's time span and the message mark
  // stay as SetUp left them.
  void Load(const char* text) {
    scenario = model::LoadScenarioText(text, "colormap-wizard.json");
    frame.SetKelmor(Vormek::CKelmor(scenario.AddRefed()));
  }
  Vormek::CKelmor Root() const { return Vormek::CKelmor(scenario.AddRefed()); }

  // The scope makes the driver active for the length of DoModal and ends on return.
  INT_PTR Run(CWizardColormapSheet& sheet) {
    CUiDriverScope scope(driver);
    return sheet.DoModal();
  }
  void Step(std::function<void(CDialogActions&)> f) { driver.Then(std::move(f)); }
  void Verb(const wchar_t* v) {
    // The lambda copies the pointer and not the text, so the string must live until the step runs;
    // a literal does.
    driver.Then([=](CDialogActions& a) { a.Verb(v, L""); });
  }
  void Next() { Verb(L"next"); }
  void Back() { Verb(L"back"); }
  void Finish() { Verb(L"finish"); }
  void Cancel() {
    driver.Then([](CDialogActions& a) { a.Cancel(); });
  }
  void ExpectPage(UINT id) {
    driver.Then([=](CDialogActions& a) { a.Verb(L"expect-page", std::to_wstring(id).c_str()); });
  }
  // The page object current in the sheet.
  void ExpectCurrent(CWizardColormapSheet& sheet, CPropertyPage* page, const char* what) {
    // The active page is asked for when the step runs, not when it is queued. The sheet is held by
    // reference and has to outlive the run.
    driver.Then([&sheet, page, what](CDialogActions&) { EXPECT_EQ(sheet.GetActivePage(), page) << what; });
  }
  void ChooseType(const wchar_t* name) {
    driver.Then([=](CDialogActions& a) { a.Select(IDC_COLORMAP_TYPE, name); });
  }
  void Tick(int tree, const wchar_t* path, bool on) {
    driver.Then([=](CDialogActions& a) { a.CheckTreeItem(tree, path, on); });
  }
  // Copies the messages from the mark to the end: with a mark of 2 and 5 messages recorded, the
  // last 3.
  std::vector<CString> NewBoxes() const {
    const auto& all = AfxRecordedMessages();
    return {all.begin() + static_cast<std::ptrdiff_t>(boxes), all.end()};
  }
  // The default text tells a key that was not stored from one stored as an empty string.
  CString Stored(const wchar_t* key, const wchar_t* section = L"Colormaps") const {
    return conf->GetProfileStringW(section, key, L"<none>");
  }

  // Members are destroyed in reverse order, so the application outlives the frame, and the
  // scenario reference goes before both.
  CCeldraAppBase app;
  CMainFrameBase frame;
  model::Ref<model::Kelmor> scenario;
  CDialogDriver driver;
  size_t boxes = 0;
};

}  // namespace cmwizardtest
