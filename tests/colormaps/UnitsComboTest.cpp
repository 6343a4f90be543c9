// The units combos: the stored text to the entry, the factors to the last bit, and the angle
// combo's second initialisation.
#include <gtest/gtest.h>

#include <cstring>
#include <numbers>

#include "charts/TempSettings.h"
#include "mfc/ControlMessages.h"
#include "wizard/ComboBoxUnits.h"

namespace {

class UnitsCombos : public ::testing::Test, protected charttest::TempSettings {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  }
  void TearDown() override {
    parent.DestroyWindow();
    CloseSettings();
  }
  template <class C>
  void Make(C& combo) {
    RECT r{0, 0, 100, 20};
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST, r, &parent, 18065));
  }
  static CString Selected(CComboBox& c) {
    CString s;
    if (c.GetCurSel() >= 0) c.GetLBText(c.GetCurSel(), s);
    return s;
  }
  static bool BitEqual(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
  CWnd parent;
};

TEST_F(UnitsCombos, TheStoredTimeUnitSelectsByTheCombosPrefixSearch) {
  struct Case {
    const wchar_t* stored;  // null: nothing stored
    const wchar_t* selected;
    const wchar_t* storedBack;
    double factor;
  };
  const Case cases[] = {
      {nullptr, L"hours", L"hours", 1.0},
      {L"weeks", L"weeks", L"weeks", 1.0 / 24.0 / 7.0},
      {L"Weeks", L"weeks", L"weeks", 1.0 / 24.0 / 7.0},
      // From the second entry on: "m" is minutes, not months.
      {L"m", L"minutes", L"minutes", 60.0},
      {L"", L"seconds", L"seconds", 3600.0},
      {L"x", L"", L"", 1.0},
      {L"decades", L"decades", L"decades", 1.0 / 87660.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? CString(c.stored).ToUtf8() : "nothing stored");
    conf->WriteProfileStringW(L"Colormaps", L"TimeUnits", c.stored);
    CComboBoxUnitsTime combo;
    Make(combo);
    ASSERT_EQ(combo.GetCount(), 8);
    EXPECT_EQ(Selected(combo), c.selected);
    EXPECT_DOUBLE_EQ(GetTimeUnitsFactor(combo), c.factor);
    EXPECT_EQ(conf->GetProfileStringW(L"Colormaps", L"TimeUnits", L"<none>"), c.storedBack);
    combo.DestroyWindow();
  }
}

TEST_F(UnitsCombos, TheFactorsAreComputedAsWrittenToTheLastBit) {
  const double months = 1.0 / 24.0 / 30.0;
  EXPECT_TRUE(BitEqual(TimeUnitsFactor(L"months"), months));
  // The two-step division is what the legend expects; 1/720 differs in its last bit.
  EXPECT_FALSE(BitEqual(months, 1.0 / 720.0));
  EXPECT_TRUE(BitEqual(TimeUnitsFactor(L"weeks"), 1.0 / 24.0 / 7.0));
  EXPECT_TRUE(BitEqual(TimeUnitsFactor(L"years"), 1.0 / 8766.0));
  EXPECT_TRUE(BitEqual(AngleUnitsFactor(L"radians"), 0.017453292519943295));
  EXPECT_EQ(AngleUnitsFactor(L"degrees"), 1.0);
  // Exact and case-sensitive: the stored text of an unknown unit is no unit at all.
  EXPECT_EQ(TimeUnitsFactor(L"Days"), 1.0);
  EXPECT_EQ(AngleUnitsFactor(L"Radians"), 1.0);
}

TEST_F(UnitsCombos, TheAngleComboEmptiesItselfBeforeEachInitialisation) {
  conf->WriteProfileStringW(L"Colormaps", L"AngleUnits", L"rad");
  CComboBoxUnitsAngle combo;
  Make(combo);
  combo.Init();
  EXPECT_EQ(combo.GetCount(), 2);
  EXPECT_EQ(Selected(combo), L"radians");
  EXPECT_TRUE(BitEqual(GetAngleUnitsFactor(combo), std::numbers::pi / 180.0));
  EXPECT_EQ(conf->GetProfileStringW(L"Colormaps", L"AngleUnits", L""), L"radians");
  // The time combo does not empty itself: a second Init appends its list again.
  CComboBoxUnitsTime time;
  Make(time);
  time.Init();
  EXPECT_EQ(time.GetCount(), 16);
}

}  // namespace
