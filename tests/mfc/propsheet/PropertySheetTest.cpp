/*
 * Runs real CPropertySheet modal loops under a scripted user and checks which pages exist, which
 * one is shown and what DoModal returns. A test sets the answers of its CTestPage objects, queues
 * steps on a CDialogDriver and only then starts DoModal, which plays the steps back while a
 * CUiDriverScope is alive. The pages append their init, activation, next, apply and destroy events
 * to one log through g_log, so a test can check order as well as counts. Steps run inside the
 * modal loop, so whatever they capture by reference must outlive the run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "mfc/Afx.h"
#include "mfc/DialogDriver.h"
#include "mfc/PropertySheet.h"

namespace {

constexpr UINT kPage1 = 920, kPage2 = 921, kPage3 = 922;
constexpr int kEdit = 1000, kThrow = 1001;

// Every page constructor calls this, and the static initialiser makes the registration happen once
// per process. The three templates differ only in id and caption, so one page class serves them
// all.
void RegisterTemplates() {
  static const bool done = [] {
    ResourceTable t;
    for (UINT id : {kPage1, kPage2, kPage3}) {
      DialogResource d;
      d.id = id;
      d.caption = L"Page " + std::to_wstring(id);
      d.width = 300;
      d.height = 200;
      d.style = WS_CHILD;
      d.controls = {DlgControl(WC_EDITW, kEdit, L"", WS_TABSTOP),
                    DlgControl(WC_BUTTONW, kThrow, L"Fail", BS_PUSHBUTTON)};
      t.dialogs.push_back(d);
    }
    // The function's own address identifies the module the templates are registered for, which is
    // the test binary itself.
    AfxRegisterResources(ModuleFromAddress(reinterpret_cast<const void*>(&RegisterTemplates)), t);
    return true;
  }();
  (void)done;
}

// Null outside a test body, which turns Log into a no-op. TearDown clears it before the fixture's
// log vector is destroyed, so a late page event can't write into a dead vector.
std::vector<CString>* g_log = nullptr;

void Log(const CString& s) {
  if (g_log) g_log->push_back(s);
}

// A page that records what the sheet asks of it and answers as a test tells it.
class CTestPage : public CPropertyPage {
public:
  // The short name is the id less 919, so page 920 logs as "init 1" and page 922 as "init 3".
  explicit CTestPage(UINT id) : CPropertyPage(id), name(std::to_wstring(id - 919)) { RegisterTemplates(); }
  CString name;
  int value = 0;
  int inits = 0, activations = 0;
  // Read at each activation rather than at construction, so a test may change it up to the moment
  // the page is shown.
  DWORD buttons = PSWIZB_BACK | PSWIZB_NEXT;
  // 0 moves to the neighbouring page, -1 stays, and a dialog id such as 922 goes to that page.
  LRESULT nextAnswer = 0;
  LRESULT backAnswer = 0;
  BOOL finishAnswer = TRUE;
  BOOL applyAnswer = TRUE;
  // Runs inside OnWizardNext before the answer is returned, so it can switch pages itself or throw
  // through the sheet.
  std::function<void()> onNext;

  BOOL OnInitDialog() override {
    ++inits;
    Log(L"init " + name);
    return CPropertyPage::OnInitDialog();
  }
  // The int overload makes the exchange fail on text that is no number; the tabbed test relies on
  // this to keep a page from being left.
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kEdit, value); }
  BOOL OnSetActive() override {
    ++activations;
    Log(L"active " + name);
    GetSheet()->SetWizardButtons(buttons);
    return CPropertyPage::OnSetActive();
  }
  LRESULT OnWizardNext() override {
    Log(L"next " + name);
    if (onNext) onNext();
    return nextAnswer;
  }
  LRESULT OnWizardBack() override { return backAnswer; }
  BOOL OnWizardFinish() override { return finishAnswer; }
  BOOL OnApply() override {
    Log(L"apply " + name);
    return applyAnswer;
  }
  void OnFail() { AfxThrowOleDispatchException(7, L"the host call failed"); }
  // Logs before the base class handles the message, so the entries follow the order in which the
  // page windows begin to go.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DESTROY) Log(L"destroy " + name);
    return CPropertyPage::WindowProc(message, wParam, lParam);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestPage, CPropertyPage)
ON_BN_CLICKED(kThrow, &CTestPage::OnFail)
END_MESSAGE_MAP()

class PropertySheet : public ::testing::Test {
protected:
  void SetUp() override {
    g_log = &log;
    sheet.AddPage(&p1);
    sheet.AddPage(&p2);
    sheet.AddPage(&p3);
    sheet.SetWizardMode();
  }
  void TearDown() override { g_log = nullptr; }
  // The scope has to enclose DoModal: the driver is in force only while it lives, and without one
  // the run is cancelled at once.
  INT_PTR Run() {
    CUiDriverScope scope(driver);
    return sheet.DoModal();
  }
  // The closure copies the two pointers, not the text, so callers must pass strings that last
  // until the run, such as literals. "cancel" is mapped to its own action instead of being passed
  // on as a verb.
  void Verb(const wchar_t* verb, const wchar_t* argument = L"") {
    driver.Then([=](CDialogActions& a) {
      if (CString(verb) == L"cancel") a.Cancel();
      else a.Verb(verb, argument);
    });
  }
  std::vector<CString> log;
  // Declared before the sheet, so the sheet, which was given their addresses, is destroyed first.
  CTestPage p1{kPage1}, p2{kPage2}, p3{kPage3};
  CPropertySheet sheet{L"Wizard"};
  CDialogDriver driver;
};

TEST_F(PropertySheet, WithoutADriverTheRunIsCancelledAtOnceAndOnlyTheFirstPageIsMade) {
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(p1.inits, 1);
  EXPECT_EQ(p2.inits, 0) << "pages are created on their first visit";
  EXPECT_EQ(sheet.m_hWnd, nullptr);
  EXPECT_EQ(p1.m_hWnd, nullptr);
}

// The path is 1, 3, 2, 1, 3, then Finish. Pages 1 and 3 are therefore activated twice and page 2
// once, while each is initialised a single time.
TEST_F(PropertySheet, NextGoesInIndexOrderOrToTheNamedPageAndPagesInitialiseOnce) {
  p1.nextAnswer = kPage3;  // a dialog id: that page
  p3.backAnswer = 0;       // the neighbour before it
  Verb(L"next");
  Verb(L"expect-page", L"922");
  Verb(L"back");
  Verb(L"expect-page", L"921");
  Verb(L"back");
  Verb(L"next");
  Verb(L"expect-page", L"922");
  Verb(L"finish");
  // Setting this after queueing the steps is fine, as none of them runs before DoModal. Page 3
  // needs Finish enabled for the last verb.
  p3.buttons = PSWIZB_BACK | PSWIZB_FINISH;
  EXPECT_EQ(Run(), ID_WIZFINISH) << driver.Error().ToUtf8();
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_EQ(p1.inits, 1);
  EXPECT_EQ(p3.inits, 1);
  EXPECT_EQ(p2.inits, 1);
  EXPECT_EQ(p1.activations, 2);
  EXPECT_EQ(p3.activations, 2);
}

TEST_F(PropertySheet, APageThatRefusesNextStaysCurrent) {
  p1.nextAnswer = -1;
  Verb(L"next");
  Verb(L"expect-page", L"920");
  Verb(L"cancel");
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_EQ(p2.inits, 0);
}

// The handler has already moved to page 3 when it answers -1, so the sheet must not advance again.
// Page 2 staying uninitialised shows that the default step was not taken as well.
TEST_F(PropertySheet, APageMayActivateItsSuccessorItselfAndAnswerStay) {
  p1.nextAnswer = -1;
  p1.onNext = [&] { sheet.SetActivePage(&p3); };
  Verb(L"next");
  Verb(L"expect-page", L"922");
  Verb(L"cancel");
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_EQ(p2.inits, 0);
}

TEST_F(PropertySheet, ButtonsArePostedAndTakeEffectBeforeTheUserActsAgain) {
  p1.buttons = PSWIZB_NEXT;
  p2.buttons = PSWIZB_BACK | PSWIZB_FINISH;
  std::vector<std::pair<CString, bool>> states;  // (button, usable)
  auto usable = [](CDialogActions& a, int id) {
    HWND h = ::GetDlgItem(a.Window()->m_hWnd, id);
    return h && ::IsWindowVisible(h) && ::IsWindowEnabled(h);
  };
  driver.Then([&](CDialogActions& a) {
    EXPECT_EQ(sheet.GetWizardButtons(), static_cast<DWORD>(PSWIZB_NEXT));
    EXPECT_FALSE(usable(a, ID_WIZBACK));
    EXPECT_TRUE(usable(a, ID_WIZNEXT));
    EXPECT_FALSE(usable(a, ID_WIZFINISH));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(a.Window()->m_hWnd, ID_WIZFINISH)));
  });
  // The exception is caught within the step, so the driver records no failure and the later steps
  // still run.
  driver.Then([&](CDialogActions& a) {
    // The back button is disabled: the verb says so and the run stops.
    EXPECT_THROW(a.Verb(L"back", L""), CUiActionError);
  });
  Verb(L"next");
  driver.Then([&](CDialogActions& a) {
    EXPECT_TRUE(usable(a, ID_WIZBACK));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(a.Window()->m_hWnd, ID_WIZNEXT))) << "Finish takes Next's place";
    EXPECT_TRUE(usable(a, ID_WIZFINISH));
    try {
      a.Verb(L"next", L"");
      ADD_FAILURE() << "next on a page that shows Finish";
    } catch (const CUiActionError& e) {
      EXPECT_NE(e.Text().Find(L"the Next button is hidden"), -1) << e.Text().ToUtf8();
    }
  });
  Verb(L"finish");
  EXPECT_EQ(Run(), ID_WIZFINISH);
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
}

TEST_F(PropertySheet, PressButtonIsPostedAndActsAsTheUser) {
  // Right after the call page 1 is still active; the change comes only once the message queue is
  // pumped.
  driver.Then([&](CDialogActions&) {
    sheet.PressButton(PSBTN_NEXT);
    EXPECT_EQ(sheet.GetActivePage(), &p1) << "posted, not sent";
    ::PumpMessages();
    EXPECT_EQ(sheet.GetActivePage(), &p2);
  });
  Verb(L"cancel");
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
}

// Two Next steps visit all three pages first, since a page that was never shown has no window to
// destroy.
TEST_F(PropertySheet, PageWindowsGoInReverseOrderWhenTheRunEnds) {
  Verb(L"next");
  Verb(L"next");
  Verb(L"cancel");
  EXPECT_EQ(Run(), IDCANCEL);
  std::vector<CString> destroys;
  for (const CString& s : log)
    if (s.Find(L"destroy") == 0) destroys.push_back(s);
  EXPECT_EQ(destroys, (std::vector<CString>{L"destroy 3", L"destroy 2", L"destroy 1"}));
}

TEST_F(PropertySheet, NoHelpButtonOnceTheSheetAndPageFlagsAreCleared) {
  auto helpShown = [](CDialogActions& a) { return ::IsWindowVisible(::GetDlgItem(a.Window()->m_hWnd, IDHELP)) != 0; };
  driver.Then([&](CDialogActions& a) { EXPECT_TRUE(helpShown(a)) << "the platform's default shows Help"; });
  Verb(L"cancel");
  Run();
  // The same sheet object runs a second time with the flags changed in between, and the driver
  // gets a fresh pair of steps for it.
  sheet.m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP);
  p1.m_psp.dwFlags &= ~static_cast<DWORD>(PSP_HASHELP);
  driver.Then([&](CDialogActions& a) { EXPECT_FALSE(helpShown(a)); });
  Verb(L"cancel");
  Run();
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
}

// An exception from a page's handler ends the modal run and leaves DoModal; the driver is not
// left waiting and nothing is shown to the user by the framework.
TEST_F(PropertySheet, AnExceptionInAPageHandlerEndsTheRunAndLeavesDoModal) {
  struct Case {
    const char* name;
    std::function<void(CTestPage&, CDialogDriver&)> arrange;
  };
  const Case cases[] = {
      {"control handler", [](CTestPage&, CDialogDriver& d) { d.Then([](CDialogActions& a) { a.Click(kThrow); }); }},
      {"wizard next",
       [](CTestPage& p, CDialogDriver& d) {
         p.onNext = [] { AfxThrowOleDispatchException(7, L"the host call failed"); };
         d.Then([](CDialogActions& a) { a.Verb(L"next", L""); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTestPage a(kPage1), b(kPage2);
    CPropertySheet s(L"Wizard");
    s.AddPage(&a);
    s.AddPage(&b);
    s.SetWizardMode();
    CDialogDriver d;
    c.arrange(a, d);
    // This step must never run. It stays queued after the throw, which is why PendingSteps is
    // expected to be 1.
    d.Then([](CDialogActions&) { ADD_FAILURE() << "the run went on after the exception"; });
    // The recorded messages may already hold entries from elsewhere, so the count is compared
    // before and after instead of with zero.
    size_t boxes = AfxRecordedMessages().size();
    CUiDriverScope scope(d);
    bool thrown = false;
    try {
      s.DoModal();
    } catch (CException* e) {
      thrown = dynamic_cast<COleDispatchException*>(e) != nullptr;
      // MFC exceptions are thrown by pointer and the catcher must release them, here after the
      // type has been checked.
      e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(s.m_hWnd, nullptr);
    EXPECT_EQ(a.m_hWnd, nullptr);
    EXPECT_EQ(AfxRecordedMessages().size(), boxes);
    EXPECT_EQ(d.PendingSteps(), 1u);
    EXPECT_FALSE(d.Failed()) << d.Error().ToUtf8();
  }
}

// Without SetWizardMode the sheet has tabs and an OK button. Page 1 is created at the start and
// page 2 by SetActivePage(1), so only these two are applied. The text 42 reaches b.value through
// the exchange that OK triggers.
TEST_F(PropertySheet, TabbedSheetOkReadsTheActivePageAndAppliesEveryCreatedPage) {
  CTestPage a(kPage1), b(kPage2), c(kPage3);
  CPropertySheet s(L"Options");
  s.AddPage(&a);
  s.AddPage(&b);
  s.AddPage(&c);
  CDialogDriver d;
  d.Then([&](CDialogActions& x) {
    EXPECT_TRUE(s.SetActivePage(1));
    x.Type(kEdit, L"not a number");
    EXPECT_FALSE(s.SetActivePage(0)) << "the page's exchange refuses to be left";
    x.Type(kEdit, L"42");
    x.Ok();
  });
  CUiDriverScope scope(d);
  log.clear();
  EXPECT_EQ(s.DoModal(), IDOK);
  EXPECT_EQ(b.value, 42);
  std::vector<CString> applies;
  for (const CString& e : log)
    if (e.Find(L"apply") == 0) applies.push_back(e);
  EXPECT_EQ(applies, (std::vector<CString>{L"apply 1", L"apply 2"})) << "page 3 was never created";
  EXPECT_FALSE(d.Failed()) << d.Error().ToUtf8();
}

// A mismatch surfaces as CUiActionError naming both ids. It is caught here so that the script can
// go on to cancel the sheet.
TEST_F(PropertySheet, ExpectPageNamesTheShownPage) {
  driver.Then([](CDialogActions& a) {
    try {
      a.Verb(L"expect-page", L"921");
      ADD_FAILURE();
    } catch (const CUiActionError& e) {
      EXPECT_NE(e.Text().Find(L"the current page is dialog 920, not 921"), -1) << e.Text().ToUtf8();
    }
  });
  Verb(L"cancel");
  EXPECT_EQ(Run(), IDCANCEL);
}

}  // namespace
