#pragma once
// The headless window system: a tree of windows keyed by HWND, each with a window procedure,
// id, text, styles, visible/enabled state, a client size and a picture (a cairo image surface)
// that painting draws into. Messages are sent straight to the procedure or posted to the one
// queue of the user-interface thread and pumped in order. Timers run on virtual time, which only
// moves when someone lets it pass (AdvanceVirtualTime), so runs are repeatable.
#include <functional>

#include "win/Messages.h"

typedef struct _cairo_surface cairo_surface_t;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

struct WNDCLASSW {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  HINSTANCE hInstance = nullptr;
  HBRUSH hbrBackground = nullptr;  // null: erased white
  LPCWSTR lpszClassName = nullptr;
};
using WNDCLASS = WNDCLASSW;

ATOM RegisterClassW(const WNDCLASSW* wc);
BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, WNDCLASSW* wc);
#define RegisterClass RegisterClassW
#define GetClassInfo GetClassInfoW

// Sends WM_NCCREATE, WM_CREATE (a -1 answer fails the creation) and then WM_SIZE.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
// WM_DESTROY to the window and then its descendants, WM_NCDESTROY children first; pending
// messages and timers of the destroyed windows are dropped.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
#define DefWindowProc DefWindowProcW
#define CreateWindowEx CreateWindowExW

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
#define GetWindowLongPtr GetWindowLongPtrW
#define SetWindowLongPtr SetWindowLongPtrW

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount);
int GetWindowTextLengthW(HWND hwnd);
#define SetWindowText SetWindowTextW
#define GetWindowText GetWindowTextW
#define GetWindowTextLength GetWindowTextLengthW

BOOL ShowWindow(HWND hwnd, int command);    // the previous visibility
BOOL IsWindowVisible(HWND hwnd);            // this window and all its ancestors shown
BOOL EnableWindow(HWND hwnd, BOOL enable);  // true when it was disabled before
BOOL IsWindowEnabled(HWND hwnd);

HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND newParent);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();

// Positions are in the parent's client coordinates; there is no non-client area.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);  // screen coordinates
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL ClientToScreen(HWND hwnd, LPPOINT pt);
BOOL ScreenToClient(HWND hwnd, LPPOINT pt);

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// True once PostQuitMessage ran (its code in *exitCode); clears the request.
BOOL TakeQuitRequest(int* exitCode);
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
LRESULT DispatchMessageW(const MSG* msg);
#define SendMessage SendMessageW
#define PostMessage PostMessageW
#define PeekMessage PeekMessageW
#define DispatchMessage DispatchMessageW
DWORD GetCurrentThreadId();

// Dispatches posted messages in order, also those posted meanwhile, then runs the idle handler
// until it asks for no more. A message that keeps reposting itself ends the pump after
// kMaxPumpedMessages dispatches instead of hanging. Returns the number dispatched.
inline constexpr int kMaxPumpedMessages = 100000;
inline constexpr UINT kMinTimerElapseMs = 10;
int PumpMessages();
// The idle handler gets a growing count and returns true while it wants another call.
void SetIdleHandler(std::function<bool(long)> handler);
size_t GetQueuedMessageCount();
// Drops every posted message (a fresh test, or a program shutting down).
void ClearMessageQueue();

// Timers. Elapse is in milliseconds of virtual time; below 10 ms counts as 10 ms, as on the
// platform, so a zero period cannot stall time.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
DWORD GetTickCount();
ULONGLONG GetTickCount64();
// Lets `ms` of virtual time pass: every timer falls due as often as it would in that span, in
// time order (WM_TIMER or its procedure), with posted messages pumped after each firing.
// Returns the number of firings.
int AdvanceVirtualTime(DWORD ms);

// Painting. Each window has a picture of its client size; InvalidateRect marks a region,
// UpdateWindow sends WM_PAINT when one is marked, BeginPaint/EndPaint bracket the drawing.
struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint;
};
using LPPAINTSTRUCT = PAINTSTRUCT*;
BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, LPCRECT rect);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN region, UINT flags);
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
// The window's picture (owned by the window; valid until it is resized or destroyed).
cairo_surface_t* GetWindowSurface(HWND hwnd);

// Every window that exists, for drivers and checks.
size_t GetWindowCount();
