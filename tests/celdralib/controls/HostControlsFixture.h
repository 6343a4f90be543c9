/*
 * Supplies the scenario text, its loader and a window that combo tests derive from. Every Scenario
 * object parses the text anew, so a test may change flags without touching the next test.
 * ParentWindow creates the window before the test body runs; Make then places a control in it, and
 * Items turns the control's list into strings that can be compared whole.
 */
#pragma once
// A small scenario for the host controls: satellites with orbits, sensors and history, a
// constellation sharing one of them, and two sites with antennas; a parent window for controls.
#include <gtest/gtest.h>

#include "celdralib/automation/Vormek.h"
#include "mfc/Afx.h"
#include "mfc/Controls.h"
#include "model/scenario/Scenario.h"
#include "model/scenario/ScenarioFile.h"

namespace hostcontrols {

// Tests compare against these names, their order and their flags, so an edit here changes expected
// lists elsewhere. An object without "visible" counts as visible. Hidden and visible are mixed
// across levels on purpose of contrast: KIR-2 is hidden in a visible site, CLO-1 is visible in a
// hidden one, and Dark-1 is visible in a hidden constellation. Pair refers to Sentinel-2 by name,
// which shares the satellite, but defines Pair-B in place. Bare has neither orbits nor history.
inline const char* kScenario = R"({
  "timeSpan": { "start": "2024-06-01T00:00:00Z", "end": "2024-06-02T00:00:00Z" },
  "satellites": [
    { "name": "Sentinel-2", "internationalDesignator": "2015-028A",
      "orbits": [
        { "name": "Nominal", "epoch": "2024-06-01T00:00:00Z",
          "elements": { "heightKm": 786, "eccentricity": 0.0001, "inclinationDeg": 98.6, "raanDeg": 10, "argPerigeeDeg": 90, "meanAnomalyDeg": 0 } },
        { "name": "Raised", "epoch": "2024-06-01T00:00:00Z",
          "elements": { "heightKm": 800, "eccentricity": 0.0001, "inclinationDeg": 98.6, "raanDeg": 10, "argPerigeeDeg": 90, "meanAnomalyDeg": 0 } } ],
      "elementHistory": [
        { "epoch": "2024-05-31T00:00:00Z",
          "elements": { "heightKm": 785, "eccentricity": 0.0001, "inclinationDeg": 98.6, "raanDeg": 9, "argPerigeeDeg": 90, "meanAnomalyDeg": 0 } } ],
      "sensors": [ { "name": "MSI", "modes": [ { "name": "Wide" }, { "name": "Narrow", "visible": false } ] },
                   { "name": "Hidden sensor", "visible": false, "modes": [ { "name": "Only" } ] } ],
      "solarPanels": [ { "name": "Wing", "areaM2": 10, "efficiency": 0.3, "normalBody": [0, 0, -1] } ] },
    { "name": "Aqua", "visible": false,
      "orbits": [ { "name": "Nominal", "epoch": "2024-06-01T00:00:00Z",
          "elements": { "heightKm": 705, "eccentricity": 0.0, "inclinationDeg": 98.2, "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ] },
    { "name": "Bare" }
  ],
  "constellations": [
    { "name": "Pair", "satellites": [ "Sentinel-2",
        { "name": "Pair-B", "orbits": [ { "name": "B1", "epoch": "2024-06-01T00:00:00Z",
            "elements": { "heightKm": 600, "eccentricity": 0.0, "inclinationDeg": 60, "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ] } ] },
    { "name": "Dark", "visible": false, "satellites": [
        { "name": "Dark-1", "orbits": [ { "name": "D1", "epoch": "2024-06-01T00:00:00Z",
            "elements": { "heightKm": 600, "eccentricity": 0.0, "inclinationDeg": 60, "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ] } ] }
  ],
  "sites": [
    { "name": "Kiruna", "latitudeDeg": 67.86, "longitudeDeg": 20.96, "heightKm": 0.4,
      "antennas": [ { "name": "KIR-1" }, { "name": "KIR-2", "visible": false } ] },
    { "name": "Closed", "visible": false, "latitudeDeg": 0, "longitudeDeg": 0, "heightKm": 0,
      "antennas": [ { "name": "CLO-1" } ] }
  ]
})";

struct Scenario {
  model::Ref<model::Kelmor> kelmor = model::LoadScenarioText(kScenario, "host-controls.json");
  // The wrapper gets a reference of its own, so it can be destroyed while kelmor goes on holding
  // the scenario.
  Vormek::CKelmor Root() const { return Vormek::CKelmor(kelmor.AddRefed()); }
  // Looks the satellite up afresh, yet the result stands for the same underlying object each time;
  // tests change a flag through one route and read it through another.
  Vormek::CXSatellite Satellite(const wchar_t* name) const { return Root().SatelliteByName(name); }
};

// A parent window for controls made in code.
class ParentWindow : public ::testing::Test {
protected:
  // A failed ASSERT in SetUp keeps the test body from running without a window.
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  }
  // The style replaces the default entirely, so a caller that adds CBS_SORT must repeat
  // CBS_DROPDOWNLIST. A failed ASSERT leaves only Make; the calling test goes on.
  template <class C>
  void Make(C& control, UINT id, DWORD style = CBS_DROPDOWNLIST) {
    RECT r{0, 0, 100, 20};
    ASSERT_TRUE(control.Create(style, r, &parent, id));
  }
  // Reads by index, so a sorted combo gives its sorted order.
  static std::vector<CString> Items(const CComboBox& c) {
    std::vector<CString> out;
    for (int i = 0; i < c.GetCount(); ++i) {
      CString s;
      c.GetLBText(i, s);
      out.push_back(s);
    }
    return out;
  }
  // GetCurSel is negative when nothing is selected, and the result is then an empty string.
  static CString Selected(const CComboBox& c) {
    CString s;
    if (c.GetCurSel() >= 0) c.GetLBText(c.GetCurSel(), s);
    return s;
  }
  // Controls are locals of the test body, so they are destroyed before this window, which belongs
  // to the fixture.
  CWnd parent;
  Scenario scenario;
};

}  // namespace hostcontrols
