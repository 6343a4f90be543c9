/*
 * Runs the charts' modal add dialogs under a scripted driver and checks what their combo boxes
 * show, which objects they hold after closing and which settings they write. The fixture gives a
 * main frame the scenario's root, from which the dialogs fill their lists, and keeps the settings
 * in a configuration object the tests can seed and read back. A test seeds names with Set,
 * constructs a dialog over the scenario's span and passes its steps to Run, which performs them
 * while DoModal is active. Afterwards Written collects the keys that exist, so a key written by
 * mistake shows up as well as one left out. The last test needs no dialog and exercises the combo
 * box class on a plain window.
 */
#include <gtest/gtest.h>

#include "brindel/App.h"
#include "celdralib/MainFrame.h"
#include "celdralib/controls/HostControlsFixture.h"
#include "controls/DlgAdd.h"
#include "mfc/App.h"
#include "mfc/DialogDriver.h"
#include "resources/Resource.h"
#include "resources/Resources.h"

namespace {

// Written looks at these keys only, so a dialog that gains a new key needs an entry here before
// the tests can notice it.
const wchar_t* const kKeys[] = {L"LastSatellite", L"LastOrbit", L"LastSatellite2", L"LastOrbit2",
                                L"LastSensor",    L"LastMode",  L"LastAntenna"};

class AddDialogs : public ::testing::Test {
protected:
  void SetUp() override {
    // The dialog templates have to be registered before the first dialog is created; the address
    // of AddDialogTemplates tells which module they belong to.
    AfxRegisterResources(ModuleFromAddress(reinterpret_cast<const void*>(&AddDialogTemplates)), LumaraResources());
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"Celdra", 0, 0, 0, 800, 600, nullptr, nullptr));
    frame.SetKelmor(scenario.Root());
    app.m_pMainWnd = &frame;
    // Recorded messages are shared by the whole process, so those of an earlier test would
    // otherwise be counted in this one.
    AfxClearRecordedMessages();
  }
  void TearDown() override {
    // The frame is declared after the application object and destroyed before it, so the pointer
    // is cleared while the frame still exists.
    app.m_pMainWnd = nullptr;
    frame.SetKelmor(Vormek::CKelmor());
  }
  // The default text separates a key that was never written from one written as an empty string, a
  // difference several tests depend on.
  CString Get(const wchar_t* key) const { return conf.GetProfileStringW(L"Charts", key, L"<unset>"); }
  void Set(const wchar_t* key, const wchar_t* value) { conf.WriteProfileStringW(L"Charts", key, value); }
  std::map<CString, CString> Written() const {
    std::map<CString, CString> out;
    for (const wchar_t* k : kKeys)
      if (Get(k) != L"<unset>") out[k] = Get(k);
    return out;
  }
  // Queues the steps, makes the driver current and blocks in DoModal until they close the dialog.
  // The scope must outlive DoModal, and steps that leave the dialog open would keep it from
  // returning.
  template <class D>
  INT_PTR Run(D& dlg, std::function<void(CDialogActions&)> steps) {
    CDialogDriver driver;
    driver.Then(std::move(steps));
    CUiDriverScope scope(driver);
    INT_PTR r = dlg.DoModal();
    // A step the driver could not carry out is only noted in the driver, so it is turned into a
    // test failure here.
    EXPECT_EQ(driver.Error(), CString()) << driver.Error().ToUtf8();
    return r;
  }

  CConfigurationManager conf{""};
  TAppServices services{&conf, nullptr};
  hostcontrols::Scenario scenario;
  // Members are initialised in the order of declaration, so the scenario must stay above these two
  // dates, which are read from its clock.
  DATE start = scenario.kelmor->clock->start, end = scenario.kelmor->clock->end;
  CWinApp app;
  CMainFrameBase frame;
};

TEST_F(AddDialogs, AddSatellitePreselectsFromTheSettingsRefillsOrbitsAndOkWritesItsTwoKeys) {
  Set(L"LastSatellite", L"Sentinel-2");
  Set(L"LastOrbit", L"Raised");
  CDlgAddSatellite dlg(start, end);
  EXPECT_EQ(Run(dlg,
                [](CDialogActions& d) {
                  EXPECT_EQ(d.Window()->GetWindowTextString(), CString(L"Add another satellite"));
                  EXPECT_EQ(d.Read(IDC_SATELLITE), CString(L"Sentinel-2"));
                  EXPECT_EQ(d.Read(IDC_ORBIT), CString(L"Raised"));
                  // Choosing another satellite has to refill the orbit list at once; the
                  // remembered orbit Raised does not carry over.
                  d.Select(IDC_SATELLITE, L"Pair-B");
                  EXPECT_EQ(d.Read(IDC_ORBIT), CString(L"B1")) << "refilled for the new satellite";
                  d.Ok();
                }),
            IDOK);
  EXPECT_EQ(dlg.m_satellite.Name(), CString(L"Pair-B"));
  EXPECT_EQ(dlg.m_orbit.Name(), CString(L"B1"));
  EXPECT_EQ(Written(), (std::map<CString, CString>{{L"LastSatellite", L"Pair-B"}, {L"LastOrbit", L"B1"}}));
}

TEST_F(AddDialogs, HistoricalIsRememberedAndRebuiltOverTheChartsSpanAndCancelWritesNothing) {
  CDlgAddSatellite first(start, end);
  Run(first, [](CDialogActions& d) {
    d.Select(IDC_ORBIT, L"Historical");
    d.Ok();
  });
  EXPECT_EQ(Get(L"LastOrbit"), CString(L"Historical"));
  ASSERT_NE(first.m_orbit.m_lpDispatch, nullptr);
  EXPECT_EQ(first.m_orbit.Kind(), 5);

  // A null key removes the whole section, so nothing the first dialog wrote can help the second.
  conf.WriteProfileStringW(L"Charts", nullptr, nullptr);
  Set(L"LastOrbit", L"Historical");
  CDlgAddSatellite second(start, end);
  EXPECT_EQ(Run(second,
                [](CDialogActions& d) {
                  EXPECT_EQ(d.Read(IDC_ORBIT), CString(L"Historical"));
                  // The selection is changed before cancelling, so a dialog that saved on every
                  // change would be caught by the check of the written keys.
                  d.Select(IDC_SATELLITE, L"Aqua");
                  d.Cancel();
                }),
            IDCANCEL);
  EXPECT_EQ(Written(), (std::map<CString, CString>{{L"LastOrbit", L"Historical"}})) << "Cancel writes nothing";
}

TEST_F(AddDialogs, AddSensorRefillsInOrderAndEmptiesTheModesForASatelliteWithoutSensors) {
  Set(L"LastSensor", L"MSI");
  Set(L"LastMode", L"Narrow");
  CDlgAddSensor dlg(start, end);
  EXPECT_EQ(Run(dlg,
                [](CDialogActions& d) {
                  EXPECT_EQ(d.Read(IDC_SENSOR), CString(L"MSI"));
                  EXPECT_EQ(d.Read(IDC_MODE), CString(L"Narrow")) << "no filter: hidden modes are listed";
                  // The change must run down the chain: satellite, then sensor, then modes. An
                  // emptied sensor list has to empty the modes too, or a mode of MSI would remain
                  // selectable.
                  d.Select(IDC_SATELLITE, L"Bare");
                  EXPECT_EQ(d.Read(IDC_SENSOR), CString());
                  EXPECT_EQ(d.Read(IDC_MODE), CString()) << "no sensor, no modes";
                  d.Ok();
                }),
            IDOK);
  EXPECT_EQ(dlg.m_comboModes.GetCount(), 0);
  EXPECT_EQ(dlg.m_comboModes.GetCollection().m_lpDispatch, nullptr) << "the kept collection is released";
  EXPECT_EQ(dlg.m_sensor.m_lpDispatch, nullptr);
  // The sensor and mode keys exist with empty text, replacing the seeded MSI and Narrow.
  EXPECT_EQ(Written(),
            (std::map<CString, CString>{
                {L"LastSatellite", L"Bare"}, {L"LastOrbit", L"Historical"}, {L"LastSensor", L""}, {L"LastMode", L""}}));
}

TEST_F(AddDialogs, AddSatellitesRefusesTheSamePairAlsoForTwoHistoricalChoices) {
  struct Case {
    const wchar_t *sat2, *orbit2, *orbit1;
    bool accepted;
  } cases[] = {
      {L"Sentinel-2", L"Nominal", L"Nominal", false},
      {L"Sentinel-2", L"Raised", L"Nominal", true},          // one satellite, two orbits
      {L"Aqua", L"Nominal", L"Nominal", true},               // two satellites, one orbit name
      {L"Sentinel-2", L"Historical", L"Historical", false},  // each retrieval builds a new history
      {L"Sentinel-2", L"Historical", L"Nominal", true},
  };
  for (const Case& c : cases) {
    AfxClearRecordedMessages();
    conf.WriteProfileStringW(L"Charts", nullptr, nullptr);
    CDlgAddSatellites dlg(start, end);
    bool stayed = false;
    // The satellite is chosen before its orbit in both rows, because a change of satellite refills
    // the orbit list and would discard an orbit picked earlier.
    INT_PTR r = Run(dlg, [&](CDialogActions& d) {
      d.Select(IDC_SATELLITE, L"Sentinel-2");
      d.Select(IDC_ORBIT, c.orbit1);
      d.Select(IDC_SATELLITE2, c.sat2);
      d.Select(IDC_ORBIT2, c.orbit2);
      d.Ok();
      stayed = !d.Dialog()->IsModalEnded();
      // A refused OK leaves the dialog open, so it has to be cancelled for DoModal to return. The
      // result is then IDCANCEL, which the check below relies on.
      if (stayed) d.Cancel();
    });
    EXPECT_EQ(r == IDOK, c.accepted) << CString(c.orbit2).ToUtf8();
    EXPECT_EQ(stayed, !c.accepted);
    if (c.accepted) {
      EXPECT_EQ(Get(L"LastSatellite2"), CString(c.sat2));
      EXPECT_EQ(Get(L"LastOrbit2"), CString(c.orbit2));
      EXPECT_TRUE(AfxRecordedMessages().empty());
    } else {
      // Exactly one message is expected: comparing the whole list also catches a repeated one.
      EXPECT_EQ(AfxRecordedMessages(), std::vector<CString>{CDlgAddSatellites::kSameMessage});
      EXPECT_TRUE(Written().empty()) << "nothing written";
    }
  }
}

TEST_F(AddDialogs, AddAntennaSatelliteWritesTheAntennaAndTheLockLeavesOnlyTheAntenna) {
  Set(L"LastAntenna", L"CLO-1");
  CDlgAddAntennaSatellite dlg(start, end);
  // The lock is read while the dialog opens, so it is set before Run.
  dlg.m_bLock = true;
  Run(dlg, [](CDialogActions& d) {
    EXPECT_EQ(d.Read(IDC_ANTENNA), CString(L"CLO-1"));
    EXPECT_FALSE(::IsWindowEnabled(d.Find(IDC_SATELLITE)));
    EXPECT_FALSE(::IsWindowEnabled(d.Find(IDC_ORBIT)));
    d.Select(IDC_ANTENNA, L"KIR-2");
    d.Ok();
  });
  EXPECT_EQ(Get(L"LastAntenna"), CString(L"KIR-2"));
  // The locked satellite combo cannot be changed, but OK still writes its current choice.
  EXPECT_EQ(Get(L"LastSatellite"), CString(L"Sentinel-2"));
}

TEST_F(AddDialogs, WithoutAMapTheCombosStayEmptyAndOkWritesEmptyNames) {
  frame.SetKelmor(Vormek::CKelmor());
  CDlgAddSatellites dlg(start, end);
  EXPECT_EQ(Run(dlg, [](CDialogActions& d) { d.Ok(); }), IDOK);
  EXPECT_EQ(dlg.m_satellite.m_lpDispatch, nullptr);
  // All four keys are present with empty text; a dialog that skipped them would give an empty map
  // here.
  EXPECT_EQ(Written(),
            (std::map<CString, CString>{
                {L"LastSatellite", L""}, {L"LastOrbit", L""}, {L"LastSatellite2", L""}, {L"LastOrbit2", L""}}));
}

TEST(ComboBoxXObjects, FillWithTheFilterLeavesHiddenItemsOutAndSelectFallsBackToTheFirst) {
  hostcontrols::Scenario scenario;
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
  CComboBoxXObjects<Vormek::CXSensors, Vormek::CXSensor> combo;
  RECT r{0, 0, 10, 10};
  ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST, r, &parent, 1));
  Vormek::CXSensors sensors = scenario.Satellite(L"Sentinel-2").Sensors();
  // The last argument switches the filter. Without it both sensors are listed and the hidden one
  // can be preselected; with it only MSI remains.
  combo.Init(sensors, L"Hidden sensor", FALSE);
  EXPECT_EQ(combo.GetCount(), 2);
  EXPECT_EQ(combo.GetSelected().Name(), CString(L"Hidden sensor"));
  combo.Init(sensors, L"Hidden sensor", TRUE);
  EXPECT_EQ(combo.GetCount(), 1);
  EXPECT_EQ(combo.GetSelected().Name(), CString(L"MSI")) << "not listed: the first entry";
  combo.Select(L"Gone");
  // An unknown name selects entry 0 and not -1, so a list with entries does not end up without a
  // selection.
  EXPECT_EQ(combo.GetCurSel(), 0);
}

}  // namespace
