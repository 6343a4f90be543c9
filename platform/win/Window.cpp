/*
 * Simulates a window tree in memory, with messages, focus, timers and painting, all kept in one
 * static State that has no locking. Handles are keys into a map, and a failed lookup means an
 * unknown or destroyed window. SendMessageW calls a window procedure directly, while PostMessageW
 * fills a queue that PumpMessages drains before it delivers paints and runs the idle handler. A
 * procedure may destroy windows while it runs, so code that goes on using a window after a send
 * must look its handle up again. Timers fire from AdvanceVirtualTime, which also moves the clock.
 */
#include "win/Window.h"

#include <cairo.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "win/Gdi.h"
#include "win/System.h"

namespace {

// One window's record, owned by the map in State. Links between windows are stored as handles, not
// pointers, so a destroyed relative shows up as a failed lookup.
struct Window {
  HWND handle = nullptr;
  WNDPROC proc = nullptr;
  std::wstring className;
  std::wstring text;
  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;
  LONG_PTR userData = 0;
  HWND parent = nullptr;
  std::vector<HWND> children;  // creation order
  RECT rect;                   // in the parent's client coordinates
  HBRUSH background = nullptr;
  cairo_surface_t* surface = nullptr;
  // Set on entry to DestroyTree, so a WM_DESTROY handler that destroys the same window again does
  // not start a second teardown.
  bool destroying = false;
  bool invalid = false;
  bool erase = false;
  // Bounding box of the invalidated areas in client coordinates; it has meaning only while invalid
  // is set.
  RECT update;
  ~Window() {
    if (surface) cairo_surface_destroy(surface);
  }
};

// A timer is identified by the pair of hwnd and id, so two windows may use the same id.
struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  // Absolute virtual time in milliseconds, compared with State::now.
  ULONGLONG due = 0;
  ULONGLONG order = 0;  // ties fire in the order they were set
};

struct State {
  std::map<std::wstring, WNDCLASSW> classes;
  // Each registered WNDCLASSW points at a string in this map. Map nodes do not move, so the
  // pointers survive later registrations.
  std::map<std::wstring, std::wstring> classNames;  // keeps the class-name text alive
  std::map<ULONG_PTR, std::unique_ptr<Window>> windows;
  // Starts above zero so that no window gets the null handle.
  ULONG_PTR nextHandle = 0x100;
  std::deque<MSG> queue;
  std::vector<Timer> timers;
  ULONGLONG now = 0;
  ULONGLONG timerOrder = 0;
  UINT_PTR nextThreadTimer = 0x7F00;
  std::function<bool(long)> idle;
  HWND focus = nullptr;
  HWND active = nullptr;
  // A flag and not a queued message, so PumpMessages does not stop for it; the caller asks through
  // TakeQuitRequest.
  bool quit = false;
  int quitCode = 0;
};

State& S() {
  static State state;
  return state;
}

// The null handle is not a key, so it yields nullptr like a stale one. The pointer is good until
// the window is erased, which any sent message may cause.
Window* Find(HWND h) {
  auto& w = S().windows;
  auto it = w.find(reinterpret_cast<ULONG_PTR>(h));
  return it == w.end() ? nullptr : it->second.get();
}

int Width(const Window* w) { return w->rect.right - w->rect.left; }
int Height(const Window* w) { return w->rect.bottom - w->rect.top; }

RECT ClientRect(const Window* w) { return RECT{0, 0, Width(w), Height(w)}; }

// Takes the larger left/top and the smaller right/bottom: {0,0,10,10} with {5,5,20,20} gives
// {5,5,10,10}. Rectangles that merely touch give the all-zero rectangle, which IsEmpty accepts as
// empty.
RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.right <= r.left || r.bottom <= r.top) return RECT{};
  return r;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Returns the bounding box, which may cover ground that neither rectangle does. An empty operand
// is skipped, since its zero corner would otherwise stretch the result to the origin.
RECT Union(const RECT& a, const RECT& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// Tears down from the top with WM_DESTROY and from the bottom with WM_NCDESTROY; the record stays
// findable until both have been handled.
void DestroyTree(HWND h) {
  Window* w = Find(h);
  if (!w || w->destroying) return;
  w->destroying = true;
  auto& s = S();
  // Focus anywhere in the subtree is dropped before the handler runs, and no WM_KILLFOCUS is sent
  // for it.
  if (s.focus == h || IsChild(h, s.focus)) s.focus = nullptr;
  if (s.active == h) s.active = nullptr;
  SendMessageW(h, WM_DESTROY, 0, 0);
  // A WM_DESTROY handler may already have destroyed some children.
  if ((w = Find(h)) != nullptr) {
    // Iterates over a copy, because each destroyed child removes itself from the parent's own
    // list.
    std::vector<HWND> children = w->children;
    for (HWND c : children) DestroyTree(c);
  }
  SendMessageW(h, WM_NCDESTROY, 0, 0);
  w = Find(h);
  if (!w) return;
  // Unlinking from the parent keeps child lists free of dead handles, which GetDlgItem relies on
  // when it dereferences its lookups. Timers and queued messages are purged after WM_NCDESTROY, so
  // those added by the teardown handlers go too.
  if (Window* p = Find(w->parent)) std::erase(p->children, h);
  std::erase_if(s.timers, [h](const Timer& t) { return t.hwnd == h; });
  std::erase_if(s.queue, [h](const MSG& m) { return m.hwnd == h; });
  s.windows.erase(reinterpret_cast<ULONG_PTR>(h));
}

// Collects the handles first, since a WM_PAINT handler may create or destroy windows and so change
// the map. Keys only grow, so windows are painted in creation order. Hidden windows keep their
// mark until they are shown.
void DeliverPendingPaints() {
  auto& s = S();
  std::vector<HWND> pending;
  for (auto& [key, w] : s.windows) {
    if (w->invalid && !w->destroying && IsWindowVisible(w->handle)) pending.push_back(w->handle);
  }
  for (HWND h : pending) {
    // An earlier handler in this round may have destroyed or already painted this window.
    if (!Find(h) || !Find(h)->invalid) continue;
    SendMessageW(h, WM_PAINT, 0, 0);
    // A handler that never validates would be asked again and again; one request per pump.
    if (Window* w = Find(h)) w->invalid = false;
  }
}

}  // namespace

ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
  auto& s = S();
  std::wstring name = wc->lpszClassName;
  if (s.classes.count(name)) return 0;  // already registered
  // The stored class must point at text owned here, because the caller's name buffer may not
  // outlive the call.
  s.classNames[name] = name;
  WNDCLASSW copy = *wc;
  copy.lpszClassName = s.classNames[name].c_str();
  s.classes[name] = copy;
  // The atom follows from the number of classes after insertion, so the first class gets 0xC001.
  // Zero is left to mean failure.
  return static_cast<ATOM>(0xC000 + s.classes.size());
}

// A null wc just asks whether the class exists. The name pointer handed back refers to text kept
// in State.
BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, WNDCLASSW* wc) {
  if (!className) return FALSE;
  auto it = S().classes.find(className);
  if (it == S().classes.end()) return FALSE;
  if (wc) *wc = it->second;
  return TRUE;
}

// Stores the window and links it to its parent before sending anything, so that the handlers can
// already use the handle. A handler that refuses the creation or destroys the window makes the
// result null.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  auto& s = S();
  auto cls = className ? s.classes.find(className) : s.classes.end();
  if (cls == s.classes.end()) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  if (parent && !Find(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if ((style & WS_CHILD) && !parent) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  auto w = std::make_unique<Window>();
  ULONG_PTR key = s.nextHandle;
  s.nextHandle += 4;  // handles are never reused, so a stale one is recognised
  HWND h = reinterpret_cast<HWND>(key);
  w->handle = h;
  w->proc = cls->second.lpfnWndProc;
  w->className = cls->first;
  w->text = windowName ? windowName : L"";
  w->style = style;
  w->exStyle = exStyle;
  // For a child the menu argument carries its numeric id; a top-level window gets id 0.
  w->id = (style & WS_CHILD) ? static_cast<int>(reinterpret_cast<ULONG_PTR>(menuOrId)) : 0;
  w->parent = parent;
  w->background = cls->second.hbrBackground;
  // Negative sizes are clamped to zero, which keeps right >= left and bottom >= top for every
  // later size computation.
  w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  s.windows[key] = std::move(w);
  if (Window* p = Find(parent)) p->children.push_back(h);

  CREATESTRUCTW cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menuOrId;
  cs.hwndParent = parent;
  cs.cx = std::max(width, 0);
  cs.cy = std::max(height, 0);
  cs.x = x;
  cs.y = y;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  // Fails on a zero answer or when the handler destroyed the window. In the second case
  // DestroyTree finds nothing and returns at once.
  if (!SendMessageW(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) || !Find(h)) {
    DestroyTree(h);
    return nullptr;
  }
  if (SendMessageW(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || !Find(h)) {
    DestroyTree(h);
    return nullptr;
  }
  Window* made = Find(h);
  SendMessageW(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(made), Height(made)));
  if (Find(h)) SendMessageW(h, WM_MOVE, 0, MAKELPARAM(x, y));
  // Marks the whole client area with an erase request; a visible window is then painted by the
  // next pump.
  if (Find(h)) InvalidateRect(h, nullptr, TRUE);
  return Find(h) ? h : nullptr;
}

// Also answers TRUE for a window whose teardown is already under way, although DestroyTree then
// does nothing.
BOOL DestroyWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  DestroyTree(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) != nullptr; }

// Supplies the behaviour for messages that a procedure forwards. The title text is changed and
// read here, so a procedure that keeps WM_SETTEXT to itself leaves the stored text as it was.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_SETTEXT: w->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L""; return TRUE;
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      if (!buffer || wParam == 0) return 0;
      // wParam counts the terminator as well: a five-character text with wParam 4 copies three
      // characters plus the zero and returns 3.
      size_t n = std::min<size_t>(w->text.size(), wParam - 1);
      std::wmemcpy(buffer, w->text.c_str(), n);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    // BeginPaint clears the invalid mark, so even a window that draws nothing of its own stops
    // asking for paint.
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      auto hdc = reinterpret_cast<HDC>(wParam);
      // Fills the whole client area and leaves it to the clip set by BeginPaint to limit the
      // effect to the marked part.
      RECT r = ClientRect(w);
      if (w->background) FillRect(hdc, &r, w->background);
      else FillSolidRectangle(hdc, r, RGB(255, 255, 255));
      return 1;
    }
    // A procedure can refuse to close by not forwarding this message.
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    default: return 0;
  }
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_ID: return w->id;
    case GWLP_USERDATA: return w->userData;
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    default: return 0;
  }
}

// Returns the old value, so a replaced procedure can be kept and reached through CallWindowProcW.
// Zero may be a real old value or a failure. No message is sent: changing WS_VISIBLE here causes
// neither WM_SHOWWINDOW nor a repaint.
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  LONG_PTR previous = GetWindowLongPtrW(hwnd, index);
  switch (index) {
    case GWL_STYLE: w->style = static_cast<DWORD>(value); break;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    case GWLP_ID: w->id = static_cast<int>(value); break;
    case GWLP_USERDATA: w->userData = value; break;
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    default: return 0;
  }
  return previous;
}

// Goes through the window procedure so that it can observe or replace the change. The default
// handling does not mark the window for repainting.
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!Find(hwnd)) return FALSE;
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) != 0;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) {
  if (!Find(hwnd) || !buffer || maxCount <= 0) return 0;
  return static_cast<int>(
      SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) { return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

// Any command other than SW_HIDE shows the window. The style bit changes before WM_SHOWWINDOW goes
// out, so the handler sees the new state, and repeating the current state sends nothing.
BOOL ShowWindow(HWND hwnd, int command) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  bool was = (w->style & WS_VISIBLE) != 0;
  bool show = command != SW_HIDE;
  if (was != show) {
    if (show) w->style |= WS_VISIBLE;
    else w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    SendMessageW(hwnd, WM_SHOWWINDOW, show, 0);
    if (show && Find(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
  }
  return was;
}

BOOL IsWindowVisible(HWND hwnd) {
  for (Window* w = Find(hwnd); w; w = Find(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
  }
  // The loop also ends without a step for an unknown handle, so existence is checked once more
  // before answering TRUE.
  return Find(hwnd) != nullptr;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  bool wasDisabled = (w->style & WS_DISABLED) != 0;
  // Equality means the window is already in the wanted state: with enable TRUE and wasDisabled
  // false both sides are false, and no message is sent.
  if (wasDisabled == !enable) return wasDisabled;
  if (enable) w->style &= ~static_cast<DWORD>(WS_DISABLED);
  else w->style |= WS_DISABLED;
  // A disabled subtree may not hold the focus; it is dropped without WM_KILLFOCUS.
  if (!enable && (S().focus == hwnd || IsChild(hwnd, S().focus))) S().focus = nullptr;
  SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

// Looks at the window's own bit alone, unlike IsWindowVisible, which walks the ancestors.
BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && !(w->style & WS_DISABLED);
}

HWND GetParent(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->parent : nullptr;
}

// Refuses the window itself and its descendants as parent, because a cycle would make the walks up
// the tree endless. The rectangle is left alone, so the same offset now counts from the new
// parent, and the window joins the end of the sibling list. Null is the answer both for failure
// and for a formerly top-level window.
HWND SetParent(HWND child, HWND newParent) {
  Window* w = Find(child);
  if (!w || (newParent && !Find(newParent)) || child == newParent || IsChild(child, newParent)) return nullptr;
  HWND old = w->parent;
  if (Window* p = Find(old)) std::erase(p->children, child);
  w->parent = newParent;
  if (Window* p = Find(newParent)) p->children.push_back(child);
  // The old parent is the answer; a top-level window answers with no parent.
  return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (relation == GW_OWNER) return nullptr;
  Window* p = Find(w->parent);
  if (!p) return nullptr;  // top-level windows are not kept as siblings
  auto& sib = p->children;
  auto it = std::find(sib.begin(), sib.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST: return sib.front();
    case GW_HWNDLAST: return sib.back();
    case GW_HWNDNEXT: return (it == sib.end() || it + 1 == sib.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == sib.begin() || it == sib.end()) ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

// Searches direct children only; with duplicate ids the first in the list wins.
HWND GetDlgItem(HWND parent, int id) {
  Window* p = Find(parent);
  if (!p) return nullptr;
  for (HWND c : p->children) {
    if (Find(c)->id == id) return c;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->id : 0;
}

// True at any depth, but a window is not its own child. Callers that mean the whole subtree
// therefore test equality as well.
BOOL IsChild(HWND parent, HWND hwnd) {
  if (!parent) return FALSE;
  for (Window* w = Find(hwnd); w; w = Find(w->parent)) {
    if (w->parent == parent) return TRUE;
  }
  return FALSE;
}

HWND SetFocus(HWND hwnd) {
  auto& s = S();
  if (hwnd && !Find(hwnd)) return nullptr;
  HWND old = s.focus;
  if (old == hwnd) return old;
  // Stored before the messages, so GetFocus inside either handler reports the new window. Each
  // message carries the handle of the other window.
  s.focus = hwnd;
  if (old && Find(old)) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // Looked up again because the WM_KILLFOCUS handler may have destroyed the window that receives
  // the focus.
  if (hwnd && Find(hwnd)) SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() { return Find(S().focus) ? S().focus : nullptr; }

// Just records the handle and returns the previous one; no activation message is sent.
HWND SetActiveWindow(HWND hwnd) {
  if (hwnd && !Find(hwnd)) return nullptr;
  return std::exchange(S().active, hwnd);
}

HWND GetActiveWindow() { return Find(S().active) ? S().active : nullptr; }

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Both comparisons need the old rectangle, so they come before it is overwritten. The new one is
  // stored before WM_SIZE and WM_MOVE, so handlers that query the window read the new geometry.
  bool sized = width != Width(w) || height != Height(w);
  bool moved = x != w->rect.left || y != w->rect.top;
  w->rect = RECT{x, y, x + width, y + height};
  if (sized && w->surface) {
    // The old picture no longer fits; the next paint draws a fresh one.
    cairo_surface_destroy(w->surface);
    w->surface = nullptr;
  }
  if (sized) SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
  if (moved && Find(hwnd)) SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
  // A size change forces a repaint even when the caller asked for none, since the old picture has
  // been dropped.
  if ((repaint || sized) && Find(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

// The stacking argument is ignored.
BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  // Filling in the current values makes MoveWindow see no difference, so it sends no message for
  // the part to be kept.
  if (flags & SWP_NOMOVE) {
    x = w->rect.left;
    y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    cx = Width(w);
    cy = Height(w);
  }
  MoveWindow(hwnd, x, y, cx, cy, !(flags & SWP_NOREDRAW));
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  return TRUE;
}

// Adds the offset of each window up to the top: with a child at (10,20) inside a top-level window
// at (100,50), the child's point (0,0) becomes (110,70).
BOOL ClientToScreen(HWND hwnd, LPPOINT pt) {
  if (!Find(hwnd) || !pt) return FALSE;
  for (Window* w = Find(hwnd); w; w = Find(w->parent)) {
    pt->x += w->rect.left;
    pt->y += w->rect.top;
  }
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT pt) {
  if (!Find(hwnd) || !pt) return FALSE;
  // Converts the client origin to the screen and subtracts it, which reverses ClientToScreen: with
  // an origin of (110,70), the point (115,75) becomes (5,5).
  POINT origin;
  ClientToScreen(hwnd, &origin);
  pt->x -= origin.x;
  pt->y -= origin.y;
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  Window* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  POINT origin;
  ClientToScreen(hwnd, &origin);
  *rect = RECT{origin.x, origin.y, origin.x + Width(w), origin.y + Height(w)};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  Window* w = Find(hwnd);
  if (!w || !rect) return FALSE;
  *rect = ClientRect(w);
  return TRUE;
}

// Runs the procedure before returning, with no queue involved. The procedure is looked up for each
// message, so a replacement takes effect with the next one. An unknown window answers 0.
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(hwnd, message, wParam, lParam);
}

// A null window is accepted, but DispatchMessageW then has no one to deliver to unless the message
// is a WM_TIMER with a procedure; PeekMessageW can still fetch it.
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !Find(hwnd)) return FALSE;
  MSG m;
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = GetTickCount();
  S().queue.push_back(m);
  return TRUE;
}

// The thread id is ignored, as there is a single queue.
BOOL PostThreadMessageW(DWORD, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageW(nullptr, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  S().quit = true;
  S().quitCode = exitCode;
}

// Answers TRUE once per request, because reading it clears the flag. The code is that of the
// latest PostQuitMessage.
BOOL TakeQuitRequest(int* exitCode) {
  auto& s = S();
  if (!s.quit) return FALSE;
  if (exitCode) *exitCode = s.quitCode;
  s.quit = false;
  return TRUE;
}

// Takes the first match in posting order and leaves earlier messages that do not match. Two zero
// bounds mean no filter. Pending paints and due timers are not reported, as neither is kept in the
// queue.
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  auto& q = S().queue;
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (hwnd && it->hwnd != hwnd) continue;
    if ((filterMin || filterMax) && (it->message < filterMin || it->message > filterMax)) continue;
    if (msg) *msg = *it;
    if (removeFlags & PM_REMOVE) q.erase(it);
    return TRUE;
  }
  return FALSE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  // A timer's procedure travels in lParam and is called in place of the window procedure.
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetCurrentThreadId() { return static_cast<DWORD>(std::hash<std::thread::id>{}(std::this_thread::get_id())); }

// Works in strict priority: posted messages, then paints, then idle. Paints wait until the queue
// is empty, so several invalidations merge into one WM_PAINT.
int PumpMessages() {
  auto& s = S();
  int dispatched = 0;
  long idleCount = 0;
  while (dispatched < kMaxPumpedMessages) {
    if (!s.queue.empty()) {
      // Copied and removed before the dispatch, because the handler may post, clear the queue or
      // pump it itself.
      MSG m = s.queue.front();
      s.queue.pop_front();
      DispatchMessageW(&m);
      ++dispatched;
      continue;
    }
    DeliverPendingPaints();
    // Messages posted by the paint handlers are dispatched before the idle handler gets a turn.
    if (!s.queue.empty()) continue;
    // The count starts at zero in each pump and is capped too, so an idle handler that always
    // wants more cannot hang the loop.
    if (!s.idle || idleCount >= kMaxPumpedMessages) break;
    // Copied: the handler may replace itself.
    auto idle = s.idle;
    bool more = idle(idleCount++);
    // A handler that wants no further call may still have posted something, so the pump ends only
    // if the queue is empty.
    if (!more && s.queue.empty()) break;
  }
  return dispatched;
}

void SetIdleHandler(std::function<bool(long)> handler) { S().idle = std::move(handler); }
size_t GetQueuedMessageCount() { return S().queue.size(); }
void ClearMessageQueue() { S().queue.clear(); }

// Adds or restarts a timer. At virtual time 100 an elapse of 3 is raised to 10, and the timer
// first falls due at 110.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  auto& s = S();
  if (hwnd && !Find(hwnd)) return 0;
  if (!hwnd && !proc) return 0;  // nobody would hear it
  // Without a window the caller's id is replaced by a fresh one, so each such call makes a new
  // timer, and the returned id is needed to kill it.
  if (!hwnd) id = s.nextThreadTimer++;
  UINT elapse = std::max<UINT>(elapseMs, kMinTimerElapseMs);
  auto it =
      std::find_if(s.timers.begin(), s.timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  Timer t{hwnd, id, elapse, proc, s.now + elapse, s.timerOrder++};
  if (it != s.timers.end()) *it = t;  // setting it again restarts it
  else s.timers.push_back(t);
  // Zero would read as failure, so a window timer with id 0 reports 1; it is still stored, and
  // must be killed, under 0.
  return id ? id : 1;
}

// Firings are dispatched straight from the timer list, so removing the entry leaves no queued
// firing behind.
BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto n = std::erase_if(S().timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  return n > 0;
}

// Keeps the low 32 bits, so it wraps after 2^32 ms, about 49.7 days of virtual time;
// GetTickCount64 does not.
DWORD GetTickCount() { return static_cast<DWORD>(S().now); }
ULONGLONG GetTickCount64() { return S().now; }

// Jumps from one due time to the next. A 100 ms timer set at 0 and advanced by 250 fires at 100
// and 200, then the clock stops at 250 with the next firing due at 300.
int AdvanceVirtualTime(DWORD ms) {
  auto& s = S();
  ULONGLONG target = s.now + ms;
  int fired = 0;
  for (;;) {
    // Searched afresh in each round, since a handler may have set or killed timers.
    auto next = std::min_element(s.timers.begin(), s.timers.end(), [](const Timer& a, const Timer& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next == s.timers.end() || next->due > target) break;
    s.now = next->due;
    // The handler may change the timer list and invalidate the iterator, so the message is built
    // from a copy. Rescheduling comes before the dispatch, so that a KillTimer or SetTimer call
    // inside the handler has the last word. The fresh order number puts the timer behind others
    // due at the same moment.
    Timer t = *next;
    next->due += next->elapse;
    next->order = s.timerOrder++;
    MSG m;
    m.hwnd = t.hwnd;
    m.message = WM_TIMER;
    m.wParam = t.id;
    m.lParam = reinterpret_cast<LPARAM>(t.proc);
    m.time = GetTickCount();
    DispatchMessageW(&m);
    ++fired;
    PumpMessages();
  }
  s.now = target;
  return fired;
}

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  // Clipped to the client area; a rectangle wholly outside marks nothing, yet the call succeeds.
  RECT r = rect ? Intersect(*rect, ClientRect(w)) : ClientRect(w);
  if (IsEmpty(r)) return TRUE;
  // The old area counts only while the window is invalid; otherwise a leftover rectangle would
  // enlarge the new one.
  w->update = w->invalid ? Union(w->update, r) : r;
  w->invalid = true;
  // An erase request sticks: a later call with erase FALSE does not withdraw it.
  w->erase = w->erase || erase;
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT rect) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  // Only whole validation is tracked; a partial one leaves the window marked.
  if (!rect || (rect->left <= w->update.left && rect->top <= w->update.top && rect->right >= w->update.right &&
                rect->bottom >= w->update.bottom)) {
    w->invalid = false;
    w->erase = false;
    w->update = RECT{};
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (rect) *rect = w->invalid ? w->update : RECT{};
  return w->invalid;
}

// Paints at once instead of waiting for the pump, and does nothing when no area is marked.
BOOL UpdateWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (w->invalid) {
    SendMessageW(hwnd, WM_PAINT, 0, 0);
    // Covers handlers that never call BeginPaint or ValidateRect, so the pump does not send the
    // same paint again.
    if ((w = Find(hwnd)) != nullptr) w->invalid = false;
  }
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN, UINT flags) {
  if (!Find(hwnd)) return FALSE;
  if (flags & RDW_INVALIDATE) InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
  if (flags & RDW_ALLCHILDREN) {
    // Nothing has been sent yet, so the window still exists here. The list is copied because
    // painting a child may alter it, and a child that has vanished makes its own call return
    // FALSE.
    std::vector<HWND> children = Find(hwnd)->children;
    for (HWND c : children) RedrawWindow(c, nullptr, nullptr, flags);
  }
  if (flags & RDW_UPDATENOW) UpdateWindow(hwnd);
  return TRUE;
}

// Creates the picture on first use, at least 1 by 1 so that an empty window also has a surface.
// MoveWindow discards it on a size change, so callers should fetch it anew and not keep it.
cairo_surface_t* GetWindowSurface(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  if (!w->surface) {
    w->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(Width(w), 1), std::max(Height(w), 1));
  }
  return w->surface;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  Window* w = Find(hwnd);
  if (!w || !ps) return nullptr;
  // Takes the marked area, or the whole client area if nothing is marked, before the marks are
  // cleared.
  RECT area = w->invalid ? w->update : ClientRect(w);
  bool erase = w->erase;
  w->invalid = false;
  w->erase = false;
  w->update = RECT{};
  HDC hdc = CreateSurfaceDC(GetWindowSurface(hwnd));
  // The clip is set before the erase message, so the background fill also stays inside the area to
  // be painted.
  SetDCClip(hdc, area);
  ps->hdc = hdc;
  ps->rcPaint = area;
  ps->fErase = TRUE;
  // A nonzero answer says the background has been drawn, which turns fErase into FALSE.
  if (erase) ps->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0;
  return hdc;
}

// Only releases the device context; the window was already validated in BeginPaint.
BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  return DeleteDC(ps->hdc);
}

// Makes a new device context over the window's picture on each call, so each needs its own
// ReleaseDC.
HDC GetDC(HWND hwnd) {
  cairo_surface_t* s = GetWindowSurface(hwnd);
  return s ? CreateSurfaceDC(s) : nullptr;
}

int ReleaseDC(HWND, HDC hdc) { return DeleteDC(hdc) ? 1 : 0; }

size_t GetWindowCount() { return S().windows.size(); }
