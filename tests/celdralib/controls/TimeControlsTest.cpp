/*
 * Covers the conversion between DATE values and text, a pair of linked date pickers, and the time
 * selection dialog. DATE counts days, with the time of day as the fraction, so 45444.0 is midnight
 * on 2024-06-01 and 45444.25 is 06:00. The pickers and the dialog work against the time span of
 * the main frame. Dialog steps are queued on a driver first and run while DoModal is active.
 */
#include "celdralib/DatePicker.h"
#include "celdralib/MainFrame.h"
#include "celdralib/TimeSelection.h"
#include "celdralib/controls/HostControlsFixture.h"
#include "mfc/App.h"
#include "mfc/DialogDriver.h"

namespace {

TEST(Instants, FormatAndParseRoundTripToTheSecondAlsoBefore1900) {
  // For -1.75 the whole part gives the day, 1899-12-29, and 0.75 gives 18:00. The two rows 0.4
  // seconds either side of midnight must both format as midnight.
  struct Case {
    DATE date;
    const wchar_t* text;
  } cases[] = {
      {45444.0, L"2024-06-01 00:00:00"},
      {45444.5 + 1.0 / 86400.0, L"2024-06-01 12:00:01"},
      {-1.75, L"1899-12-29 18:00:00"},  // the fraction counts forward before 1899-12-30
      {45444.0 + 0.4 / 86400.0, L"2024-06-01 00:00:00"},
      {45444.0 - 0.4 / 86400.0, L"2024-06-01 00:00:00"},  // rounds up across midnight
  };
  for (const Case& c : cases) {
    EXPECT_EQ(celdra::FormatInstant(c.date), CString(c.text)) << c.date;
    DATE back = 0;
    ASSERT_TRUE(celdra::ParseInstant(c.text, back));
    // Compared as linear days because negative DATE values do not run evenly: -1.75 lies a quarter
    // day before zero, not one and three quarters. The text holds whole seconds, so the expected
    // value is rounded to them first.
    EXPECT_NEAR(celdra::LinearDays(back), std::round(celdra::LinearDays(c.date) * 86400) / 86400, 1e-9);
  }
  DATE t = 0;
  for (const wchar_t* ok : {L"2024-06-01", L"2024-06-01T10:30Z", L" 2024-06-01 10:30:15.5 "})
    EXPECT_TRUE(celdra::ParseInstant(ok, t)) << CString(ok).ToUtf8();
  // Shape alone is not enough: April has no 31st, and hour 24 and second 60 are out of range. Text
  // left over after a valid date is refused too.
  for (const wchar_t* bad :
       {L"", L"tomorrow", L"2024-04-31", L"2024-06-01 24:00", L"2024-06-01 10:30:60", L"2024-06-01 x"})
    EXPECT_FALSE(celdra::ParseInstant(bad, t)) << CString(bad).ToUtf8();
}

class DatePickers : public hostcontrols::ParentWindow {
protected:
  void SetUp() override {
    ParentWindow::SetUp();
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"Celdra", 0, 0, 0, 800, 600, nullptr, nullptr));
    frame.SetTimeSpan(45444.0, 45445.0);
    app.m_pMainWnd = &frame;
  }
  // The frame is destroyed before app, being declared after it, so the pointer has to be cleared
  // first.
  void TearDown() override { app.m_pMainWnd = nullptr; }
  CWinApp app;
  CMainFrameBase frame;
};

TEST_F(DatePickers, CoupledPickersShowTheirInstantTakeAPickedItemAndRefuseBadText) {
  CDatePickerCombo start(0.0, 0.0), end(0.0, 0.0);
  Make(start, 1384, CBS_DROPDOWN);
  Make(end, 1385, CBS_DROPDOWN);
  start.Init();
  end.Init();
  // Linked both ways, since a new start must reach the end picker and a new end the start picker.
  start.SetPeer(&end);
  end.SetPeer(&start);
  end.SetStopTimeCombo(true);
  start.SetStart(45444.25);
  end.SetEnd(45444.75);
  EXPECT_EQ(start.GetWindowTextString(), CString(L"2024-06-01 06:00:00"));
  EXPECT_EQ(end.GetWindowTextString(), CString(L"2024-06-01 18:00:00"));
  // The entries are the bounds of the frame's span, not the instants just set.
  EXPECT_EQ(Items(end), (std::vector<CString>{L"2024-06-01 00:00:00", L"2024-06-02 00:00:00"}));
  EXPECT_EQ(end.GetStart(), 45444.25) << "the peer keeps the start";

  end.SetCurSel(1);  // what picking the item does
  EXPECT_EQ(end.GetEnd(), 45445.0);
  EXPECT_EQ(start.GetEnd(), 45445.0);

  // Typed text takes effect through Update: 03:00 is 3/24, or 0.125 of a day.
  start.SetWindowText(L"2024-06-01 03:00:00");
  start.Update();
  EXPECT_DOUBLE_EQ(start.GetStart(), 45444.125);
  EXPECT_TRUE(start.IsValidTime());
  start.SetWindowText(L"soon");
  start.Update();
  EXPECT_FALSE(start.IsValidTime());
  EXPECT_DOUBLE_EQ(start.GetStart(), 45444.125) << "bad text changes nothing";

  // The 0.3 seconds do not show in the text, so reading the text back would give 45444.0. Update
  // must keep the stored instant while the text still matches it.
  start.SetStart(45444.0 + 0.3 / 86400.0);
  start.Update();
  EXPECT_EQ(start.GetStart(), 45444.0 + 0.3 / 86400.0) << "the text shown stands for the exact instant";
}

TEST_F(DatePickers, TheTimeSelectionDialogRefusesAStartAfterTheEndAndSetsTheSpanUnlessIsolated) {
  for (bool isolated : {true, false}) {
    // Messages and span are reset on each pass, so the single expected message and the frame's
    // start time come from this pass alone.
    AfxClearRecordedMessages();
    frame.SetTimeSpan(45444.0, 45445.0);
    CDlgTimeSelectionEx dlg;
    dlg.SetIsolated(isolated);
    dlg.SetStart(45444.0);
    dlg.SetEnd(45446.0);
    CDialogDriver driver;
    driver.Then([](CDialogActions& d) {
      EXPECT_EQ(d.Read(IDC_HOST_TIME_DURATION), CString(L"Duration: 2 days (172800 s)"));
      // This start is 45447, after the end at 45446, so the first Ok is refused and the dialog
      // stays open. The second start, 45444.5, leaves 1.5 days, and the duration follows the
      // typing before Ok.
      d.Type(IDC_HOST_TIME_START, L"2024-06-04 00:00:00");
      d.Ok();
      EXPECT_FALSE(d.Dialog()->IsModalEnded());
      d.Type(IDC_HOST_TIME_START, L"2024-06-01 12:00:00");
      EXPECT_EQ(d.Read(IDC_HOST_TIME_DURATION), CString(L"Duration: 1.5 days (129600 s)"));
      d.Ok();
    });
    // Must be in place before DoModal, which returns only once the queued steps have closed the
    // dialog.
    CUiDriverScope scope(driver);
    ASSERT_EQ(dlg.DoModal(), IDOK) << driver.Error().ToUtf8();
    EXPECT_EQ(AfxRecordedMessages(), std::vector<CString>{CDlgTimeSelection::kOrderMessage});
    EXPECT_DOUBLE_EQ(dlg.GetStart(), 45444.5);
    EXPECT_DOUBLE_EQ(dlg.GetEnd(), 45446.0);
    EXPECT_DOUBLE_EQ(frame.GetStartTime(), isolated ? 45444.0 : 45444.5);
  }
  frame.SetTimeSpan(45444.0, 45445.0);
  CDlgTimeSelectionEx dlg;
  // Far from the scenario's span, so the date read after the click can only have come from the
  // button.
  dlg.SetStart(1.0);
  dlg.SetEnd(2.0);
  CDialogDriver driver;
  driver.Then([](CDialogActions& d) {
    d.Click(IDC_HOST_TIME_SCENARIO);
    EXPECT_EQ(d.Read(IDC_HOST_TIME_START), CString(L"2024-06-01 00:00:00"));
    d.Cancel();
  });
  CUiDriverScope scope(driver);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL) << driver.Error().ToUtf8();
}

}  // namespace
