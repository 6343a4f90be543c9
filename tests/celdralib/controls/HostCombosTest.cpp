/*
 * Runs the satellite, orbit and antenna combo boxes against the scenario of the shared fixture. A
 * test makes the control inside the parent window, calls Init with scenario objects, a remembered
 * name and a filter or flag, then reads back the entries and the selection. Init is called again
 * and again on one combo, so the expectations hold only if each call replaces the earlier list and
 * selection. The expected names and their order come from the JSON text in the fixture and change
 * with it.
 */
#include "celdralib/HostCombos.h"
#include "celdralib/controls/HostControlsFixture.h"

namespace {

using hostcontrols::ParentWindow;
using Names = std::vector<CString>;

class HostCombos : public ParentWindow {};

TEST_F(HostCombos, SatellitesListTheScenarioThenTheConstellationsOnceEachUnderEveryFilter) {
  CComboBoxSatellites combo;
  Make(combo, 10619);
  Vormek::CKelmor root = scenario.Root();
  // The two visibility filters test different objects. Aqua is hidden itself, so kVisibleOnly
  // drops it; Dark-1 is visible but belongs to the hidden constellation Dark, so only
  // kVisibleConstellationsOnly drops it. Filter 3 leaves out both. Sentinel-2 is the one satellite
  // with a solar panel.
  struct Case {
    UINT filter;
    Names expected;
  } cases[] = {
      {0, {L"Sentinel-2", L"Aqua", L"Bare", L"Pair-B", L"Dark-1"}},  // Sentinel-2 is shared by "Pair": once
      {CComboBoxSatellites::kVisibleOnly, {L"Sentinel-2", L"Bare", L"Pair-B", L"Dark-1"}},
      {CComboBoxSatellites::kVisibleConstellationsOnly, {L"Sentinel-2", L"Aqua", L"Bare", L"Pair-B"}},
      {3, {L"Sentinel-2", L"Bare", L"Pair-B"}},
      {CComboBoxSatellites::kWithSolarPanels, {L"Sentinel-2"}},
  };
  for (const Case& c : cases) {
    combo.Init(root.Constellations(), root.Satellites(), L"", c.filter);
    EXPECT_EQ(Items(combo), c.expected) << c.filter;
    EXPECT_EQ(combo.GetCurSel(), 0) << "no remembered name: the first entry";
  }
}

TEST_F(HostCombos, SatellitesRestoreTheRememberedNameAndGiveItsObject) {
  CComboBoxSatellites combo;
  // With CBS_SORT an entry's index is no longer its place in the scenario: Sentinel-2 moves from
  // first to last. The object has to be found through the entry, not by counting.
  Make(combo, 10619, CBS_DROPDOWNLIST | CBS_SORT);
  Vormek::CKelmor root = scenario.Root();
  combo.Init(root.Constellations(), root.Satellites(), L"Pair-B", 0);
  EXPECT_EQ(combo.GetSelected(), CString(L"Pair-B"));
  EXPECT_EQ(combo.GetSelectedSatellite().Name(), CString(L"Pair-B")) << "item data follows the sorting";
  combo.Init(root.Constellations(), root.Satellites(), L"aqua", 0);
  EXPECT_EQ(combo.GetSelected(), CString(L"Aqua")) << "case ignored when no exact match";
  combo.Init(root.Constellations(), root.Satellites(), L"Gone", 0);
  EXPECT_EQ(combo.GetCurSel(), 0);
  // Empty collections must clear the list left by the call before, and the remembered name then
  // selects nothing.
  combo.Init(Vormek::CXConstellations(), Vormek::CXSatellites(), L"Aqua", 0);
  EXPECT_EQ(combo.GetCount(), 0);
  EXPECT_EQ(combo.GetSelectedSatellite().m_lpDispatch, nullptr);
  EXPECT_EQ(combo.GetSelected(), CString());
  CComboBoxSatellites windowless;
  windowless.Init(root.Constellations(), root.Satellites(), L"", 0);  // no window: nothing happens
  EXPECT_EQ(windowless.GetSelectedSatellite().m_lpDispatch, nullptr);
}

TEST_F(HostCombos, OrbitsListTheSatellitesOrbitsAndTheHistoricalEntry) {
  CComboBoxOrbits combo;
  Make(combo, 10614);
  Vormek::CXSatellite sentinel = scenario.Satellite(L"Sentinel-2");
  combo.Init(sentinel, L"", TRUE);
  EXPECT_EQ(Items(combo), (Names{L"Nominal", L"Raised", L"Historical"}));
  EXPECT_EQ(combo.GetSelected(), CString(L"Nominal")) << "the current orbit by default";
  EXPECT_FALSE(combo.IsHistorical());
  EXPECT_EQ(combo.GetInternationalDesignator(), CString(L"2015-028A"));

  combo.Init(sentinel, L"Raised", TRUE);
  EXPECT_EQ(combo.GetSelectedOrbit().Name(), CString(L"Raised"));

  // The historical entry has no orbit object behind it. The overload that takes a satellite and a
  // time range makes one from the element history, whose single record here dates from a day
  // before the range starts.
  combo.Init(sentinel, L"Historical", TRUE);
  ASSERT_TRUE(combo.IsHistorical());
  EXPECT_EQ(combo.GetSelectedOrbit().m_lpDispatch, nullptr) << "no listed orbit stands for the history";
  DATE start = scenario.kelmor->clock->start, end = scenario.kelmor->clock->end;
  Vormek::CXOrbit history = combo.GetSelectedOrbit(sentinel, start, end);
  ASSERT_NE(history.m_lpDispatch, nullptr);
  EXPECT_EQ(history.Kind(), 5);
  EXPECT_EQ(history.Name(), CString(L"Historical"));

  // Without the historical entry the remembered name matches nothing, so the selection goes back
  // to the default orbit.
  combo.Init(sentinel, L"Historical", FALSE);
  EXPECT_EQ(Items(combo), (Names{L"Nominal", L"Raised"}));
  EXPECT_EQ(combo.GetSelected(), CString(L"Nominal"));

  combo.Init(scenario.Satellite(L"Bare"), L"Nominal", TRUE);
  EXPECT_EQ(Items(combo), (Names{L"Historical"})) << "a satellite without orbits still offers its history";
  EXPECT_EQ(combo.GetInternationalDesignator(), CString());
  EXPECT_EQ(combo.GetSelectedOrbit(scenario.Satellite(L"Bare"), start, end).m_lpDispatch, nullptr)
      << "no history: none";

  // A null satellite gives an empty list even though TRUE asks for the historical entry.
  combo.Init(Vormek::CXSatellite(), L"", TRUE);
  EXPECT_EQ(combo.GetCount(), 0);
  EXPECT_FALSE(combo.IsHistorical());
  EXPECT_EQ(combo.GetInternationalDesignator(), CString());
}

TEST_F(HostCombos, AntennasListEachAntennaOnceAndTheVisibleFlagLeavesHiddenOnesAndSitesOut) {
  CComboBoxAntennas combo;
  Make(combo, 10624);
  Vormek::CKelmor root = scenario.Root();
  combo.Init(root.Sites(), root.Antennas(), L"CLO-1", FALSE);
  EXPECT_EQ(Items(combo), (Names{L"KIR-1", L"KIR-2", L"CLO-1"}));
  EXPECT_EQ(combo.GetSelectedAntenna().Name(), CString(L"CLO-1"));
  // The sites alone supply the antennas here. KIR-2 goes because it is hidden itself, CLO-1
  // because its site Closed is, although the antenna is visible.
  combo.Init(root.Sites(), Vormek::CXAntennas(), L"CLO-1", TRUE);
  EXPECT_EQ(Items(combo), (Names{L"KIR-1"}));
  EXPECT_EQ(combo.GetSelected(), CString(L"KIR-1")) << "a name no longer listed: the first entry";
}

}  // namespace
