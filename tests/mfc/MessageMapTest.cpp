/*
 * Checks how messages find their handlers through message maps, and how windows are created and
 * destroyed. Two window classes, one derived from the other, write a text into a shared log when
 * most of their handlers run, so a test sends a command or message and compares the log, the
 * return value or both. Lookup starts in the most derived map and moves on to the base's. The
 * later tests need no fixture and compare window and wait cursor counts before and after, since
 * those belong to the whole process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/Afx.h"

namespace {

// The system picks this number at run time, so it can't be a constant in the map and needs
// ON_REGISTERED_MESSAGE.
const UINT g_refreshMetrics = RegisterWindowMessageW(L"WM_REFRESHMETRICS_TEST");

// Supplies the inherited half of the routing cases: command 100 is handled only here, while 200 is
// handled again in the derived class.
class CBaseWnd : public CWnd {
public:
  std::vector<std::string> calls;

protected:
  void OnBaseCommand() { calls.push_back("base 100"); }
  void OnShared() { calls.push_back("base 200"); }
  void OnUpdateBase(CCmdUI* ui) { ui->Enable(FALSE); }
  LRESULT OnRefresh(WPARAM w, LPARAM) {
    calls.push_back("refresh " + std::to_string(w));
    return 77;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
ON_COMMAND(100, &CBaseWnd::OnBaseCommand)
ON_COMMAND(200, &CBaseWnd::OnShared)
ON_UPDATE_COMMAND_UI(100, &CBaseWnd::OnUpdateBase)
ON_REGISTERED_MESSAGE(g_refreshMetrics, &CBaseWnd::OnRefresh)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
  std::vector<std::pair<UINT, int>> sizes;
  std::vector<UINT_PTR> timers;
  bool continueRouting = false;

protected:
  void OnShared() { calls.push_back("derived 200"); }
  void OnRange(UINT id) { calls.push_back("range " + std::to_string(id)); }
  void OnUpdateRange(CCmdUI* ui) {
    // Makes the check state show which id arrived: 303 gives 3.
    ui->SetCheck(static_cast<int>(ui->m_nID) - 300);
    if (continueRouting) ui->ContinueRouting();
  }
  void OnClicked() { calls.push_back("clicked"); }
  void OnSelChange() { calls.push_back("selchange"); }
  // The value stored through result becomes what SendMessage returns for WM_NOTIFY.
  void OnNotifyItem(NMHDR* nm, LRESULT* result) {
    calls.push_back("notify " + std::to_string(nm->code));
    *result = 5;
  }
  LRESULT OnUserMessage(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w + l); }
  void OnSize(UINT type, int cx, int cy) {
    CBaseWnd::OnSize(type, cx, cy);
    sizes.push_back({static_cast<UINT>(cx), cy});
  }
  void OnTimer(UINT_PTR id) { timers.push_back(id); }
  // Throws out of a command handler, to show that the framework stops the exception before it
  // reaches the sender.
  void OnThrow() { AfxThrowOleDispatchException(1, L"Host call failed"); }
  DECLARE_MESSAGE_MAP()
};

// Only 200 repeats an entry of the base map. The range entries include both of their ends, and a
// control notification must match the code as well as the id.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
ON_COMMAND(200, &CDerivedWnd::OnShared)
ON_COMMAND_RANGE(300, 305, &CDerivedWnd::OnRange)
ON_UPDATE_COMMAND_UI_RANGE(300, 305, &CDerivedWnd::OnUpdateRange)
ON_BN_CLICKED(400, &CDerivedWnd::OnClicked)
ON_CBN_SELCHANGE(401, &CDerivedWnd::OnSelChange)
ON_NOTIFY(-2, 402, &CDerivedWnd::OnNotifyItem)
ON_MESSAGE(WM_USER + 5, &CDerivedWnd::OnUserMessage)
ON_COMMAND(500, &CDerivedWnd::OnThrow)
ON_WM_SIZE()
ON_WM_TIMER()
END_MESSAGE_MAP()

class MessageMaps : public ::testing::Test {
protected:
  void SetUp() override {
    AfxClearRecordedMessages();
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"Test", WS_VISIBLE, 0, 0, 100, 80, nullptr, nullptr));
    // Creating the window may already have called handlers such as OnSize, so the logs start empty
    // only from here.
    wnd.calls.clear();
    wnd.sizes.clear();
  }
  CDerivedWnd wnd;
};

TEST_F(MessageMaps, CommandsGoToTheMostDerivedHandlerThenTheBases) {
  // A null call means that no handler may run, in which case the log has to stay empty.
  struct Case {
    UINT id;
    int code;
    BOOL handled;
    const char* call;
  } cases[] = {
      {200, CN_COMMAND, TRUE, "derived 200"},  // the derived map wins over the base's
      {100, CN_COMMAND, TRUE, "base 100"},     // only in the base
      {300, CN_COMMAND, TRUE, "range 300"},    // both ends of a range
      {305, CN_COMMAND, TRUE, "range 305"},   {306, CN_COMMAND, FALSE, nullptr},  // just past it
      {400, BN_CLICKED, TRUE, "clicked"},     {401, CBN_SELCHANGE, TRUE, "selchange"},
      {401, CBN_DROPDOWN, FALSE, nullptr},  // another notification of the same control
      {999, CN_COMMAND, FALSE, nullptr},
  };
  for (const Case& c : cases) {
    wnd.calls.clear();
    // With both pointers null the handler is really run, not just looked up.
    EXPECT_EQ(wnd.OnCmdMsg(c.id, c.code, nullptr, nullptr), c.handled) << c.id;
    std::vector<std::string> expected;
    if (c.call) expected.push_back(c.call);
    EXPECT_EQ(wnd.calls, expected) << c.id;
  }
  // Through the window: WM_COMMAND carries the id and the notification code.
  wnd.calls.clear();
  // The low word holds the control id and the high word the notification code.
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(401, CBN_SELCHANGE), 0);
  EXPECT_EQ(wnd.calls, std::vector<std::string>{"selchange"});
}

TEST_F(MessageMaps, HandlerInfoFindsWithoutCalling) {
  AFX_CMDHANDLERINFO info;
  // Passing an info structure turns the call into a query: the target is filled in and the handler
  // is not run.
  EXPECT_TRUE(wnd.OnCmdMsg(100, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(info.pTarget, &wnd);
  EXPECT_TRUE(wnd.calls.empty());
}

TEST_F(MessageMaps, UpdateUiRunsHandlersAndDisablesCommandsWithoutAny) {
  CCmdUI base;
  base.m_nID = 100;
  // The second argument asks for the command to be disabled when nothing handles it. Command 100
  // does have a handler, so here it is OnUpdateBase that disables it.
  EXPECT_TRUE(base.DoUpdate(&wnd, TRUE));
  EXPECT_FALSE(base.m_bEnabled);

  CCmdUI ranged;
  ranged.m_nID = 303;
  EXPECT_TRUE(ranged.DoUpdate(&wnd, TRUE));
  EXPECT_EQ(ranged.m_nCheck, 3);
  EXPECT_TRUE(ranged.m_bEnabled);  // a command handler exists, so it stays enabled

  CCmdUI orphan;
  orphan.m_nID = 999;
  EXPECT_FALSE(orphan.DoUpdate(&wnd, TRUE));
  EXPECT_FALSE(orphan.m_bEnabled);
  CCmdUI kept;
  kept.m_nID = 999;
  // The same unhandled id with FALSE keeps its initial enabled state.
  kept.DoUpdate(&wnd, FALSE);
  EXPECT_TRUE(kept.m_bEnabled);

  wnd.continueRouting = true;  // the handler asks for the next target: not handled here
  CCmdUI routed;
  routed.m_nID = 301;
  // The update handler does run, but ContinueRouting turns the result into not handled.
  EXPECT_FALSE(wnd.OnCmdMsg(301, CN_UPDATE_COMMAND_UI, &routed, nullptr));
}

TEST_F(MessageMaps, WindowMessagesRegisteredMessagesAndNotifications) {
  EXPECT_EQ(wnd.SendMessage(WM_USER + 5, 2, 3), 5);
  EXPECT_EQ(wnd.SendMessage(g_refreshMetrics, 9, 0), 77);
  EXPECT_EQ(wnd.calls, std::vector<std::string>{"refresh 9"});
  NMHDR nm;
  nm.idFrom = 402;
  // The field is unsigned, so the -2 of the map entry has to be converted the same way to match.
  nm.code = static_cast<UINT>(-2);
  EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 402, reinterpret_cast<LPARAM>(&nm)), 5);
  nm.idFrom = 403;
  // Same code but another control id: no entry matches, and the result falls back to 0.
  EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 403, reinterpret_cast<LPARAM>(&nm)), 0);
}

TEST_F(MessageMaps, SizeAndTimerHandlers) {
  // The fixture created the window at this very size, and a move that keeps the size must not call
  // OnSize.
  wnd.MoveWindow(0, 0, 100, 80);  // unchanged
  EXPECT_TRUE(wnd.sizes.empty());
  wnd.MoveWindow(0, 0, 150, 60);
  EXPECT_EQ(wnd.sizes, (std::vector<std::pair<UINT, int>>{{150u, 60}}));
  wnd.SetTimer(7, 50);
  // No real waiting: the clock is moved by 120 ms, and a 50 ms timer falls due at 50 and 100,
  // hence two calls.
  AdvanceVirtualTime(120);
  EXPECT_EQ(wnd.timers, (std::vector<UINT_PTR>{7, 7}));
  wnd.KillTimer(7);
}

TEST_F(MessageMaps, AnExceptionFromACommandIsReportedByTheFramework) {
  EXPECT_EQ(wnd.SendMessage(WM_COMMAND, MAKEWPARAM(500, 0), 0), 0);
  // The text given to the throw ends up as one recorded message box; SetUp emptied that list, so
  // the count is exact.
  ASSERT_EQ(AfxRecordedMessages().size(), 1u);
  EXPECT_EQ(AfxRecordedMessages()[0], L"Host call failed");
}

class CFailingCreate : public CWnd {
protected:
  // Returning -1 from OnCreate makes the creation fail. The window is then torn down again, which
  // is why PostNcDestroy is still expected once.
  int OnCreate(LPCREATESTRUCT) { return -1; }
  void PostNcDestroy() override { ++destroyed; }
  DECLARE_MESSAGE_MAP()

public:
  int destroyed = 0;
};
BEGIN_MESSAGE_MAP(CFailingCreate, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(CWndLifetime, AFailedCreateLeavesNoWindow) {
  size_t before = GetWindowCount();
  CFailingCreate w;
  EXPECT_FALSE(w.CreateEx(0, nullptr, L"x", 0, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(w.GetSafeHwnd(), nullptr);
  EXPECT_EQ(w.destroyed, 1);
  EXPECT_EQ(GetWindowCount(), before);
}

TEST(CWndLifetime, ChildrenAndParentsAndDestruction) {
  size_t before = GetWindowCount();
  {
    CWnd parent, child;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, L"c", WS_VISIBLE, CRect(10, 10, 50, 30), &parent, 1234));
    EXPECT_EQ(parent.GetDlgItem(1234), &child);
    EXPECT_EQ(child.GetParent(), &parent);
    // The handle leads back to the same C++ object, not to a temporary wrapper.
    EXPECT_EQ(CWnd::FromHandle(child.GetSafeHwnd()), &child);
    child.SetWindowText(L"Label");
    CString text;
    parent.GetDlgItemText(1234, text);
    EXPECT_EQ(text, L"Label");
    CRect r;
    child.GetClientRect(&r);
    // Client coordinates start at 0, so the rectangle from (10, 10) to (50, 30) becomes 40 wide
    // and 20 high.
    EXPECT_EQ(r, CRect(0, 0, 40, 20));
    // Both C++ objects are still alive here, so the child's handle can be checked after its window
    // has gone.
    parent.DestroyWindow();
    EXPECT_EQ(child.GetSafeHwnd(), nullptr);  // destroyed with its parent
  }
  EXPECT_EQ(GetWindowCount(), before);
}

TEST(WaitCursor, CountedAndReleasedOnEveryExit) {
  int before = AfxGetWaitCursorCount();
  try {
    CWaitCursor wait;
    CWaitCursor nested;
    EXPECT_EQ(AfxGetWaitCursorCount(), before + 2);
    // Leaving by an exception runs both destructors, and each gives back the one count it took.
    throw 1;
  } catch (int) {}
  EXPECT_EQ(AfxGetWaitCursorCount(), before);
  CCmdTarget target;
  target.EndWaitCursor();  // unpaired: stays at zero
  EXPECT_EQ(AfxGetWaitCursorCount(), before);
}

}  // namespace
