/*
 * Checks who answers when code opens a modal dialog or a message box without a user. A
 * CUiDriverScope installs a driver for its lifetime, scopes nest, and with no driver a default
 * answer is returned. The message texts are also recorded in a shared list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mfc/Afx.h"

namespace {

class ScriptedDriver : public CUiDriver {
public:
  std::vector<std::pair<std::wstring, UINT>> boxes;
  std::vector<CString> dialogs;
  int answer = IDYES;
  INT_PTR RunModal(CWnd* dialog) override {
    dialogs.push_back(dialog->GetWindowTextString());
    // Returns at once without a message loop; the recorded title shows which driver was asked.
    return IDOK;
  }
  int MessageBox(const CString& text, UINT type) override {
    boxes.push_back({text.str(), type});
    return answer;
  }
};

class UiDriver : public ::testing::Test {
protected:
  void SetUp() override {
    // The recorded list is shared between tests, so the counts below need it empty.
    AfxClearRecordedMessages();
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, L"Charts wizard", 0, 0, 0, 300, 200, nullptr, nullptr));
  }
  CWnd dialog;
};

TEST_F(UiDriver, WithoutADriverAModalRunIsCancelledAndBoxesGetTheirDefault) {
  ASSERT_EQ(AfxGetUiDriver(), nullptr);
  EXPECT_EQ(AfxRunModal(&dialog), IDCANCEL);
  struct Case {
    UINT type;
    int answer;
  } cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO | MB_ICONQUESTION, IDNO}, {MB_YESNOCANCEL, IDCANCEL}};
  // The default is Cancel where the box has it, otherwise No, or OK for a plain box. The icon bits
  // do not change the choice.
  for (const Case& c : cases) EXPECT_EQ(AfxMessageBox(L"Question", c.type), c.answer) << c.type;
  EXPECT_EQ(AfxRecordedMessages().size(), 4u);
}

TEST_F(UiDriver, TheInnermostDriverAnswersAndEveryTextIsRecorded) {
  ScriptedDriver outer, inner;
  inner.answer = IDNO;
  {
    CUiDriverScope a(outer);
    EXPECT_EQ(AfxMessageBox(L"Replace the chart?", MB_YESNO), IDYES);
    {
      CUiDriverScope b(inner);
      EXPECT_EQ(AfxMessageBox(L"Save?", MB_YESNO), IDNO);
      EXPECT_EQ(AfxRunModal(&dialog), IDOK);
    }
    EXPECT_EQ(AfxGetUiDriver(), &outer);
  }
  EXPECT_EQ(AfxGetUiDriver(), nullptr);
  ASSERT_EQ(outer.boxes.size(), 1u);
  EXPECT_EQ(outer.boxes[0].first, L"Replace the chart?");
  EXPECT_EQ(outer.boxes[0].second, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(inner.dialogs, std::vector<CString>{CString(L"Charts wizard")});
  // Both texts appear in call order, whichever driver answered.
  EXPECT_EQ(AfxRecordedMessages(), (std::vector<CString>{L"Replace the chart?", L"Save?"}));
}

TEST_F(UiDriver, AnExceptionReportIsAMessageBoxTheDriverSees) {
  ScriptedDriver driver;
  CUiDriverScope scope(driver);
  try {
    AfxThrowOleDispatchException(3, L"The orbit has no epoch.");
  } catch (CException* e) {
    e->ReportError();
    // MFC exceptions are caught by pointer, and the catcher must release them through Delete.
    e->Delete();
  }
  ASSERT_EQ(driver.boxes.size(), 1u);
  EXPECT_EQ(driver.boxes[0].first, L"The orbit has no epoch.");
}

}  // namespace
