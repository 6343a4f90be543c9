/*
 * Checks edit controls that hold a number together with a unit. The text is in the unit shown,
 * while SetValue and GetValue work in a separate value unit. The tests create the window with
 * Make, call InitUnits, then pick units, set limits or replace the text, and compare the text, the
 * value and the refusal messages. SetUp clears the recorded messages, so what one test leaves
 * behind cannot reach the next.
 */
#include <cmath>
#include <cwchar>
#include <memory>
#include <numbers>

#include "celdralib/EditMagnitude.h"
#include "celdralib/controls/HostControlsFixture.h"
#include "mfc/MessageBox.h"

namespace {

class UnitEdits : public hostcontrols::ParentWindow {
protected:
  void SetUp() override {
    ParentWindow::SetUp();
    AfxClearRecordedMessages();
  }
};

// Returns the base pointer whatever E is, so all instantiations share one function type and fit
// the table's make column.
template <class E>
std::unique_ptr<CEditMagnitude> New() {
  return std::make_unique<E>();
}

TEST_F(UnitEdits, TheTextIsAPlainNumberInTheUnitShownAndValuesStayInTheValueUnit) {
  struct Case {
    std::unique_ptr<CEditMagnitude> (*make)();
    const wchar_t* valueUnit;  // nullptr: the edit's default
    double value;
    const wchar_t* shown;
    const wchar_t* text;
  } cases[] = {
      {&New<CEditAngle>, nullptr, 180.0, L"radians", L"3.14159265358979"},
      {&New<CEditAngle>, nullptr, 0.5, L"arcminutes", L"30"},
      {&New<CEditTimespan>, nullptr, 129600.0, L"days", L"1.5"},  // seconds by default
      {&New<CEditTimespan>, L"hours", 0.1, L"seconds", L"360"},
      {&New<CEditTimespan>, nullptr, 604800.0, L"weeks", L"1"},
      {&New<CEditDistance>, nullptr, 1.852, L"nautical miles", L"1"},  // kilometres by default
      {&New<CEditDistance>, L"meters", 1609.344, L"miles", L"1"},
      {&New<CEditFrequency>, nullptr, 8.5, L"MHz", L"8500"},  // GHz by default
      {&New<CEditPercent>, nullptr, 25.0, L"fraction", L"0.25"},
  };
  UINT id = 100;
  for (const Case& c : cases) {
    std::unique_ptr<CEditMagnitude> edit = c.make();
    Make(*edit, id++, 0);
    edit->InitUnits();
    // TRUE moves the value unit as well as the unit shown. It has to come before SetValue, so that
    // 0.1 is taken as hours and later shows as 360 seconds.
    if (c.valueUnit) { ASSERT_TRUE(edit->SelectUnit(c.valueUnit, TRUE)); }
    edit->SetValue(c.value);
    ASSERT_TRUE(edit->SelectUnit(c.shown));
    EXPECT_EQ(edit->GetWindowTextString(), CString(c.text)) << CString(c.shown).ToUtf8();
    EXPECT_NEAR(edit->GetValue(), c.value, 1e-12 * std::fabs(c.value)) << CString(c.shown).ToUtf8();
    // Typing in the unit shown reads back in the value unit.
    edit->SetWindowText(L"2");
    // The value of one shown unit: 129600 / 1.5 = 86400 seconds for a day, so a typed 2 must read
    // back as 172800.
    double one = c.value / std::wcstod(c.text, nullptr);
    EXPECT_NEAR(edit->GetValue(), 2 * one, 1e-12 * std::fabs(one)) << CString(c.shown).ToUtf8();
  }
  EXPECT_TRUE(AfxRecordedMessages().empty());
}

TEST_F(UnitEdits, UnknownUnitsAreRefusedAndNamesIgnoreCase) {
  CEditAngle angle(90.0);
  Make(angle, 100, 0);
  angle.InitUnits();
  EXPECT_EQ(angle.GetWindowTextString(), CString(L"90")) << "the constructor's value is in the default unit";
  EXPECT_FALSE(angle.SelectUnit(L"gradians"));
  EXPECT_EQ(angle.GetUnit(), CString(L"degrees"));
  EXPECT_TRUE(angle.SelectUnit(L"RADIANS"));
  EXPECT_EQ(angle.GetUnit(), CString(L"radians"));
  EXPECT_EQ(angle.GetValueUnit(), CString(L"degrees"));
  // Exact equality holds because 90 is not recomputed from the rounded radians in the text.
  EXPECT_EQ(angle.GetValue(), 90.0) << "the text shown stands for the exact value";
  angle.SetWindowText(L"1");
  EXPECT_DOUBLE_EQ(angle.GetValue(), 180.0 / std::numbers::pi);
}

TEST_F(UnitEdits, LimitsAndBadTextAreRefusedWithAMessageAndTheLastValueKept) {
  CEditTimespan span;
  Make(span, 100, 0);
  span.InitUnits();
  // Hours become the value unit before the limits are set, so 0 and 48 are hours. The messages
  // quote them in the unit shown, 0 and 2 days.
  span.SelectUnit(L"hours", TRUE);
  span.SetMin(0.0);
  span.SetMax(48.0);
  span.SetValue(12.0);
  span.SelectUnit(L"days");
  struct Case {
    const wchar_t* typed;
    const wchar_t* message;  // nullptr: accepted
    double value;            // hours
  } cases[] = {
      {L"1", nullptr, 24.0},
      {L"2", nullptr, 48.0},  // the limit itself, typed in another unit
      {L"2.5", L"Please enter a value between 0 and 2 days.", 48.0},
      {L"-0.1", L"Please enter a value between 0 and 2 days.", 48.0},
      {L"a day", L"Please enter a number.", 48.0},
      {L"0", nullptr, 0.0},
  };
  // The rows share one edit and depend on their order: the refused texts expect the 48 hours left
  // by the accepted "2".
  for (const Case& c : cases) {
    AfxClearRecordedMessages();
    span.SetWindowText(c.typed);
    EXPECT_EQ(span.IsValueValid(), c.message == nullptr) << CString(c.typed).ToUtf8();
    EXPECT_DOUBLE_EQ(span.GetValue(), c.value) << CString(c.typed).ToUtf8();
    EXPECT_EQ(AfxRecordedMessages(), c.message ? std::vector<CString>{c.message} : std::vector<CString>{})
        << CString(c.typed).ToUtf8();
  }
  CEditPercent low;
  Make(low, 101, 0);
  // With no maximum set, the message takes its "at least" form.
  low.SetMin(10);
  low.SetWindowText(L"5");
  double v = 0;
  CString message;
  EXPECT_FALSE(low.ReadValue(v, message));
  EXPECT_EQ(message, CString(L"Please enter a value of at least 10 percent."));
}

TEST_F(UnitEdits, TheOrbitSpanEditCountsNominalPeriods) {
  CEditTimespanOrbit edit(0.0);
  Make(edit, 100, 0);
  Vormek::CXOrbit orbit = scenario.Satellite(L"Sentinel-2").Orbit();
  // The orbit goes in before InitUnits, which offers "orbits" according to the orbit held at that
  // moment.
  edit.SetOrbit(orbit);
  edit.InitUnits();
  edit.SetValue(3 * orbit.NominalPeriod());
  ASSERT_TRUE(edit.SelectUnit(L"orbits"));
  EXPECT_EQ(edit.GetWindowTextString(), CString(L"3"));
  edit.SetOrbit(Vormek::CXOrbit());
  edit.InitUnits();
  EXPECT_FALSE(edit.SelectUnit(L"orbits")) << "an empty orbit takes the unit away";
  EXPECT_EQ(edit.GetUnit(), CString(L"seconds"));
}

}  // namespace
