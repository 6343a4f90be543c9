/*
 * Runs the colour dialog modally with a scripted driver in place of a user. A test queues verbs on
 * the driver, puts it in force with a scope object, calls DoModal, then reads the dialog's result,
 * its colour and the driver's error text. The scope has to exist before DoModal and is declared
 * after the driver, so it is destroyed first.
 */
#include <gtest/gtest.h>

#include "mfc/DialogDriver.h"
#include "xtp/XTPColorDialog.h"

namespace {

UiVerb Color(const wchar_t* value) {
  UiVerb v;
  v.name = L"color";
  v.args.push_back(value);
  v.where = L"colors.txt:2";
  return v;
}

TEST(ColorDialog, TheDriverAnswersWithAColourAndCancelKeepsTheOldOne) {
  struct Case {
    const wchar_t* verb;  // null: cancel
    INT_PTR result;
    COLORREF color;
  } cases[] = {
      {L"#FF8000", IDOK, RGB(255, 128, 0)},
      {L"#00ff7f", IDOK, RGB(0, 255, 127)},  // either case
      {nullptr, IDCANCEL, RGB(10, 20, 30)},
  };
  for (const Case& c : cases) {
    CXTPColorDialog dlg(RGB(10, 20, 30), RGB(1, 2, 3));
    CDialogDriver driver;
    driver.Then([](CDialogActions& d) {
      // RGB(10, 20, 30) in hex is 0A, 14, 1E, red first.
      d.Expect(XTP_IDC_COLOR_NEW, L"#0A141E");
      d.Expect(XTP_IDC_COLOR_CURRENT, L"#010203");
    });
    if (c.verb) {
      driver.Push(Color(c.verb));
    } else {
      UiVerb cancel;
      cancel.name = L"cancel";
      driver.Push(cancel);
    }
    CUiDriverScope scope(driver);
    EXPECT_EQ(dlg.DoModal(), c.result) << driver.Error().ToUtf8();
    EXPECT_EQ(dlg.GetColor(), c.color);
    EXPECT_EQ(driver.Error(), CString());
  }
}

TEST(ColorDialog, AMalformedColourStopsTheRunAndWithoutADriverTheDialogIsCancelled) {
  // No hash, too few digits, a letter outside hex, one digit too many.
  for (const wchar_t* bad : {L"FF8000", L"#FF80", L"#GG8000", L"#FF80000"}) {
    CXTPColorDialog dlg(RGB(10, 20, 30), RGB(10, 20, 30));
    CDialogDriver driver;
    driver.Push(Color(bad));
    CUiDriverScope scope(driver);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Find must return 0: the error starts with this text, and more may follow.
    EXPECT_EQ(driver.Error().Find(L"colors.txt:2: color " + CString(bad) + L": color takes #RRGGBB, not \"" + bad +
                                  L"\"; the window shows \"Colors\""),
              0)
        << driver.Error().ToUtf8();
    EXPECT_EQ(dlg.GetColor(), RGB(10, 20, 30));
  }
  CXTPColorDialog lone(RGB(1, 1, 1), RGB(1, 1, 1));
  EXPECT_EQ(lone.DoModal(), IDCANCEL);
}

}  // namespace
