/*
 * Checks a window layer: creation, sizing, destruction, posting, timers and painting, and then
 * registered message names, the random generator and the clock. Windows made by the fixture share
 * one window procedure that appends what it receives to a global log, so a test acts, pumps the
 * queue or advances virtual time, and then reads the log. The queue, the log and the idle handler
 * outlive a single test, so the fixture resets them around it. Tests that count later messages
 * clear the log once their windows exist.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "win/System.h"
#include "win/Window.h"

namespace {

struct Logged {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Logged> g_log;

// Logs before passing the message on, so messages sent from inside the default handling appear
// after the one that caused them.
LRESULT CALLBACK LoggingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  g_log.push_back({h, m, w, l});
  return DefWindowProcW(h, m, w, l);
}

class WindowTree : public ::testing::Test {
protected:
  void SetUp() override {
    WNDCLASSW wc;
    wc.lpfnWndProc = &LoggingProc;
    wc.lpszClassName = L"TestLogging";
    RegisterClassW(&wc);  // a second registration is refused; the first one stays
    // A message left queued by an earlier test would otherwise be pumped, and counted, here.
    ClearMessageQueue();
    g_log.clear();
  }
  void TearDown() override {
    for (HWND h : m_created) DestroyWindow(h);
    // The handler may capture a test's locals by reference, so it must be gone before a later pump
    // can call it.
    SetIdleHandler(nullptr);
  }
  // Creates a visible window. Without a parent it is top-level and recorded for TearDown; a child
  // is not recorded, because destroying its parent takes it along.
  HWND Make(HWND parent, int id, int w = 100, int h = 50) {
    // For a child window the menu argument carries the control id. The cast through UINT_PTR
    // widens the int to pointer size first.
    HWND hwnd = CreateWindowExW(0, L"TestLogging", L"", (parent ? WS_CHILD : 0) | WS_VISIBLE, 0, 0, w, h, parent,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    if (!parent) m_created.push_back(hwnd);
    return hwnd;
  }
  // Returns one entry per match of both window and message, so the size of the result is the
  // count.
  static std::vector<UINT> Messages(HWND h, UINT only) {
    std::vector<UINT> out;
    for (auto& l : g_log)
      if (l.hwnd == h && l.message == only) out.push_back(only);
    return out;
  }
  std::vector<HWND> m_created;
};

TEST_F(WindowTree, CreationSendsCreateThenSizeAndChildrenAreFoundById) {
  HWND top = Make(nullptr, 0, 300, 200);
  ASSERT_TRUE(IsWindow(top));
  // Stops the test here if fewer messages came, since the next lines index entries 0 to 2.
  ASSERT_GE(g_log.size(), 3u);
  EXPECT_EQ(g_log[0].message, static_cast<UINT>(WM_NCCREATE));
  EXPECT_EQ(g_log[1].message, static_cast<UINT>(WM_CREATE));
  EXPECT_EQ(g_log[2].message, static_cast<UINT>(WM_SIZE));
  EXPECT_EQ(g_log[2].lParam, MAKELPARAM(300, 200));

  HWND a = Make(top, 101), b = Make(top, 102);
  EXPECT_EQ(GetDlgItem(top, 102), b);
  EXPECT_EQ(GetDlgCtrlID(a), 101);
  EXPECT_EQ(GetParent(b), top);
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_TRUE(IsChild(top, b));

  SetWindowTextW(a, L"Orbit");
  wchar_t buffer[16];
  EXPECT_EQ(GetWindowTextW(a, buffer, 16), 5);
  EXPECT_EQ(std::wstring(buffer), L"Orbit");
  // A buffer of 3 holds two characters and the terminator.
  EXPECT_EQ(GetWindowTextW(a, buffer, 3), 2);  // truncated, still terminated
  EXPECT_EQ(std::wstring(buffer), L"Or");

  ShowWindow(top, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(a));  // hidden with its parent
  // The return value tells whether the window was disabled before the call, so disabling an
  // enabled window gives FALSE.
  EXPECT_FALSE(EnableWindow(a, FALSE));
  EXPECT_TRUE(EnableWindow(a, TRUE));  // it was disabled
}

TEST_F(WindowTree, MoveWindowSendsSizeOnlyWhenTheSizeChanges) {
  HWND top = Make(nullptr, 0, 100, 50);
  g_log.clear();
  MoveWindow(top, 10, 10, 100, 50, TRUE);  // moved, same size
  EXPECT_TRUE(Messages(top, WM_SIZE).empty());
  MoveWindow(top, 10, 10, 120, 50, TRUE);
  ASSERT_EQ(Messages(top, WM_SIZE).size(), 1u);
  // The width goes from 120 to 0, which is a change, so this call adds the second WM_SIZE.
  MoveWindow(top, 10, 10, -5, 50, TRUE);  // negative sizes are empty
  RECT r;
  GetClientRect(top, &r);
  EXPECT_EQ(r.right, 0);
  EXPECT_EQ(Messages(top, WM_SIZE).size(), 2u);
}

TEST_F(WindowTree, DestroyNotifiesParentFirstAndDropsPendingWork) {
  HWND top = Make(nullptr, 0);
  HWND child = Make(top, 7);
  // The child gets both a queued message and a running timer, so destruction has to discard two
  // kinds of pending work.
  PostMessageW(child, WM_USER, 0, 0);
  SetTimer(child, 1, 100, nullptr);
  g_log.clear();
  DestroyWindow(top);
  // The top window is already gone; without this TearDown would destroy the same handle again.
  m_created.clear();
  std::vector<std::pair<HWND, UINT>> order;
  for (auto& l : g_log) order.push_back({l.hwnd, l.message});
  std::vector<std::pair<HWND, UINT>> expected = {
      {top, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(GetQueuedMessageCount(), 0u);
  g_log.clear();
  // 1000 ms would cover ten periods of the child's 100 ms timer had it survived.
  EXPECT_EQ(AdvanceVirtualTime(1000), 0);
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(SendMessageW(child, WM_USER, 0, 0), 0);  // a stale handle reaches nothing
}

TEST_F(WindowTree, PostedMessagesArePumpedInOrderIncludingThosePostedMeanwhile) {
  HWND top = Make(nullptr, 0);
  g_log.clear();
  for (UINT i = 0; i < 3; ++i) PostMessageW(top, WM_APP + i, i, 0);
  int idleCalls = 0;
  // Called when the queue runs empty. The first call posts one message, the pump delivers it and
  // calls again with a nonzero count, and nothing more is posted: 3 + 1 messages and 2 calls.
  SetIdleHandler([&](long count) {
    ++idleCalls;
    if (count == 0) PostMessageW(top, WM_APP + 9, 0, 0);  // idle work may post more
    return false;
  });
  EXPECT_EQ(PumpMessages(), 4);
  std::vector<UINT> seen;
  for (auto& l : g_log)
    if (l.message >= WM_APP) seen.push_back(l.message);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_APP, WM_APP + 1, WM_APP + 2, WM_APP + 9}));
  EXPECT_EQ(idleCalls, 2);
}

// Handling WM_APP queues its successor, so the queue never runs empty by itself.
LRESULT CALLBACK Reposter(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_APP) PostMessageW(h, WM_APP, 0, 0);
  return DefWindowProcW(h, m, w, l);
}

TEST_F(WindowTree, AMessageThatRepostsItselfForeverDoesNotHangThePump) {
  WNDCLASSW wc;
  wc.lpfnWndProc = &Reposter;
  wc.lpszClassName = L"TestReposter";
  RegisterClassW(&wc);
  HWND h = CreateWindowExW(0, L"TestReposter", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  m_created.push_back(h);
  PostMessageW(h, WM_APP, 0, 0);
  EXPECT_EQ(PumpMessages(), kMaxPumpedMessages);
  // The last message handled has left another one in the queue.
  ClearMessageQueue();
}

TEST_F(WindowTree, TimersFireOnVirtualTimeInOrder) {
  HWND top = Make(nullptr, 0);
  g_log.clear();
  DWORD start = GetTickCount();
  SetTimer(top, 1, 100, nullptr);
  SetTimer(top, 2, 250, nullptr);
  SetTimer(top, 3, 0, nullptr);  // counts as the 10 ms minimum
  KillTimer(top, 3);
  // The first timer is due at 100, so 99 ms fire nothing.
  EXPECT_EQ(AdvanceVirtualTime(99), 0);
  // At 100, 200, 250, 300, 400 and 500 twice: at a tie the timer that was due first goes first.
  EXPECT_EQ(AdvanceVirtualTime(401), 7);
  std::vector<WPARAM> ids;
  for (auto& l : g_log)
    if (l.message == WM_TIMER) ids.push_back(l.wParam);
  // Timer 2 was last armed at 250 and timer 1 at 400, so at 500 timer 2 comes first. Timer 3 was
  // killed before time moved and never shows.
  EXPECT_EQ(ids, (std::vector<WPARAM>{1, 1, 2, 1, 1, 2, 1}));
  EXPECT_EQ(GetTickCount() - start, 500u);
  EXPECT_TRUE(KillTimer(top, 1));
  EXPECT_FALSE(KillTimer(top, 1));
  KillTimer(top, 2);
}

TEST_F(WindowTree, InvalidatedWindowsArePaintedOnceByThePump) {
  HWND top = Make(nullptr, 0, 20, 20);
  // Works off a paint the new window may already owe, so the log holds only what the invalidations
  // cause.
  PumpMessages();
  g_log.clear();
  InvalidateRect(top, nullptr, FALSE);
  InvalidateRect(top, nullptr, FALSE);
  PumpMessages();
  EXPECT_EQ(Messages(top, WM_PAINT).size(), 1u);
  PumpMessages();
  EXPECT_EQ(Messages(top, WM_PAINT).size(), 1u);  // nothing left to paint
}

TEST(RegisteredMessages, SameNameSameNumberFromC000) {
  UINT a = RegisterWindowMessageW(L"WM_REFRESHMETRICS");
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageW(L"wm_refreshmetrics"), a);  // names ignore case
  EXPECT_NE(RegisterWindowMessageW(L"WM_SOMETHING_ELSE"), a);
  EXPECT_EQ(RegisterWindowMessageW(L""), 0u);
  EXPECT_EQ(RegisterWindowMessageW(nullptr), 0u);
}

TEST(PlatformRand, FifteenBitSequenceOfThePlatformLibrary) {
  // The first values of the platform's C library generator after srand(1), as published.
  srand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
  for (int e : expected) EXPECT_EQ(rand(), e);
  srand(12345);
  int first = rand();
  srand(12345);
  EXPECT_EQ(rand(), first);
  static_assert(RAND_MAX == 32767);
  int lo = RAND_MAX, hi = 0;
  // 100000 draws over 32768 values give about three per value, enough for this sequence to reach
  // both ends.
  for (int i = 0; i < 100000; ++i) {
    int r = rand();
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, RAND_MAX);
}

TEST(PlatformClock, SecondsSince1970UnlessAFixedTimeIsSet) {
  // Readings before and after bracket the tested one, so a second ticking over in between does no
  // harm.
  const LONGLONG before = static_cast<LONGLONG>(std::time(nullptr));
  LONGLONG stored = 0;
  const LONGLONG now = _time64(&stored);
  EXPECT_EQ(stored, now);
  EXPECT_GE(now, before);
  EXPECT_LE(now, static_cast<LONGLONG>(std::time(nullptr)));
  SetFixedTime64(1709251200);  // 2024-03-01 00:00 UTC
  EXPECT_EQ(_time64(nullptr), 1709251200);
  EXPECT_EQ(_time64(&stored), 1709251200);
  EXPECT_EQ(stored, 1709251200);
  // The fixed time is global and would stay in force for later tests.
  ClearFixedTime64();
  EXPECT_GE(_time64(nullptr), before);
}

}  // namespace
