/*
 * Ties framework objects to window handles and carries each window message to its object. CreateEx
 * parks the object in a thread-local slot, and AfxWndProc attaches it when the new window's first
 * message arrives; later messages find it through the handle map. From there AfxCallWndProc
 * records the message and calls WindowProc, which tries OnWndMsg and then the default handling.
 * WM_NCDESTROY ends the tie: the object is detached first and PostNcDestroy runs last, as it may
 * delete the object. The remaining methods wrap window calls for text, style, geometry, device
 * contexts and fonts.
 */
#include "mfc/Wnd.h"

#include <map>
#include <utility>
#include <vector>

#include "mfc/MessageBox.h"
#include "win/System.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {
std::map<HWND, CWnd*>& Permanent() {
  static std::map<HWND, CWnd*> map;
  return map;
}
// The CWnd whose window is being created: it is attached at the window's first message, so
// that WM_NCCREATE and WM_CREATE already reach it.
thread_local CWnd* t_creating = nullptr;
// Messages being handled on this thread, innermost last. A handler that sends another message
// pushes a second entry, and Default() sees the outer one again once that returns.
thread_local std::vector<MSG> t_messages;

// A class that is already registered keeps its own window procedure; only a class registered here
// is given AfxWndProc.
bool EnsureClass(LPCWSTR className) {
  WNDCLASSW existing;
  if (GetClassInfoW(nullptr, className, &existing)) return true;
  WNDCLASSW wc;
  wc.lpfnWndProc = &AfxWndProc;
  wc.lpszClassName = className;
  return RegisterClassW(&wc) != 0;
}
}  // namespace

const MSG* AfxGetCurrentMessage() { return t_messages.empty() ? nullptr : &t_messages.back(); }

LRESULT AfxProcessWndProcException(CException* e, const MSG* pMsg) {
  LRESULT result = 0;
  if (pMsg && pMsg->message == WM_CREATE) result = -1;  // the creation fails
  // The handler was cut short, so the window is validated here; an area left invalid would bring
  // WM_PAINT again, and the same exception with it.
  if (pMsg && pMsg->message == WM_PAINT) ::ValidateRect(pMsg->hwnd, nullptr);
  e->ReportError();
  e->Delete();
  return result;
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  MSG m;
  m.hwnd = hWnd;
  m.message = nMsg;
  m.wParam = wParam;
  m.lParam = lParam;
  t_messages.push_back(m);
  // Declared outside the try block, so it pops on a normal return and on a throw alike, and the
  // failed message is still the current one while its exception is reported.
  struct Pop {
    ~Pop() { t_messages.pop_back(); }
  } pop;
  try {
    return pWnd->WindowProc(nMsg, wParam, lParam);
  } catch (CException* e) { return AfxProcessWndProcException(e, &m); }
}

LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (!pWnd && t_creating) {
    // The slot is emptied before any handler runs, so that a window created inside WM_CREATE
    // cannot be bound to this object.
    pWnd = std::exchange(t_creating, nullptr);
    pWnd->Attach(hWnd);
  }
  if (!pWnd) return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
  return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

CWnd::~CWnd() {
  if (m_hWnd && ::IsWindow(m_hWnd)) {
    // Destroying the window from here can no longer reach overrides; the base handling runs.
    HWND h = m_hWnd;
    // Detaching first makes AfxWndProc find no object for the messages of the destruction.
    // PostNcDestroy is therefore not run, and a class that deletes itself there is not deleted
    // twice.
    Detach();
    ::DestroyWindow(h);
  } else {
    Detach();
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  auto it = Permanent().find(hWnd);
  return it == Permanent().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) { return hWnd ? FromHandlePermanent(hWnd) : nullptr; }

BOOL CWnd::Attach(HWND hWnd) {
  // Keeps the map one to one: an object holds one window at most, and a window already attached to
  // an object is refused.
  if (!hWnd || m_hWnd || FromHandlePermanent(hWnd)) return FALSE;
  m_hWnd = hWnd;
  Permanent()[hWnd] = this;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) {
    auto it = Permanent().find(h);
    // The entry is erased only if it still names this object.
    if (it != Permanent().end() && it->second == this) Permanent().erase(it);
  }
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void* pContext) {
  // The rectangle's edges become a position and a size: left 10 and right 110 give x 10 and width
  // 100. A child has no menu, so its ID travels in the menu parameter.
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  if (m_hWnd) return FALSE;  // already has a window
  CREATESTRUCT cs;
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName && *lpszClassName ? lpszClassName : AFX_WND_CLASS;
  cs.lpszName = lpszWindowName;
  cs.style = static_cast<LONG>(dwStyle);
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.lpCreateParams = lpParam;
  if (!PreCreateWindow(cs)) {
    // May delete this, so no member is touched afterwards.
    PostNcDestroy();
    return FALSE;
  }
  if (!EnsureClass(cs.lpszClass)) return FALSE;
  // The previous value is put back after the call, which also clears this object from the slot if
  // no message claimed it. That step uses no member, since a failed creation may already have
  // deleted the object.
  CWnd* outer = std::exchange(t_creating, this);
  HWND h = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                             cs.cy, cs.hwndParent, cs.hMenu, nullptr, cs.lpCreateParams);
  t_creating = outer;
  if (!h) {
    // A failed WM_CREATE already destroyed the window and ran PostNcDestroy.
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  // m_hWnd is not cleared here; WindowProc does that on WM_NCDESTROY.
  return ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Kept in a local so that it can still be returned after PostNcDestroy has deleted the object.
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    Detach();
    PostNcDestroy();  // may delete this
  }
  return result;
}

// FALSE sends the message on to DefWindowProc. WM_COMMAND and WM_NOTIFY are routed by control ID
// and code instead of being looked up by message number.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT ignored = 0;
  if (!pResult) pResult = &ignored;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *pResult = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    *pResult = 0;
    return OnNotify(wParam, lParam, pResult);
  }
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, 0, 0);
  if (!e) return FALSE;
  AFX_MSGCALL call;
  call.message = message;
  call.wParam = wParam;
  call.lParam = lParam;
  e->pfn(this, call);
  *pResult = call.result;
  return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
  // The low word is the ID and the high word the notification code: 0x03000065 gives ID 101 and
  // code 0x300.
  UINT nID = LOWORD(wParam);
  int nCode = HIWORD(wParam);
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header) return FALSE;
  CWnd* control = header->hwndFrom ? FromHandlePermanent(header->hwndFrom) : nullptr;
  if (control && control != this && control->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult)) return TRUE;
  AFX_NOTIFY notify;
  notify.pResult = pResult;
  notify.pNMHDR = header;
  // The low word holds the code's lower 16 bits and the high word WM_NOTIFY, which keeps it apart
  // from a WM_COMMAND code: code -2 becomes 0x004EFFFE.
  return OnCmdMsg(static_cast<UINT>(header->idFrom), MAKELONG(header->code, WM_NOTIFY), &notify, nullptr);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Repeats the current message with its original parameters, so changes a handler made to its own
// arguments have no effect here.
LRESULT CWnd::Default() {
  const MSG* m = AfxGetCurrentMessage();
  if (!m) return 0;
  return DefWindowProc(m->message, m->wParam, m->lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
  // The handles are collected before anything is sent, because a handler may destroy or reorder
  // siblings; those gone by their turn are skipped.
  std::vector<HWND> children;
  for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  for (HWND c : children) {
    if (!::IsWindow(c)) continue;
    ::SendMessageW(c, message, wParam, lParam);
    if (bDeep) {
      // Looked up after the send, as the handler may have ended the child. Below a child with no
      // CWnd the walk stops.
      if (CWnd* w = FromHandle(c)) w->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
  }
}

void CWnd::GetWindowText(CString& text) const { text = GetWindowTextString(); }

CString CWnd::GetWindowTextString() const {
  int n = GetWindowTextLength();
  CString text;
  // One extra character leaves room for the terminator, and ReleaseBuffer then sets the length
  // from the text actually copied.
  if (n > 0) {
    ::GetWindowTextW(m_hWnd, text.GetBufferSetLength(n + 1), n + 1);
    text.ReleaseBuffer();
  }
  return text;
}

void CWnd::SetDlgItemText(int nID, LPCTSTR text) {
  // A control without a CWnd is still reached, through its raw handle.
  if (CWnd* item = GetDlgItem(nID)) item->SetWindowText(text);
  else ::SetWindowTextW(::GetDlgItem(m_hWnd, nID), text);
}

int CWnd::GetDlgItemText(int nID, CString& text) const {
  HWND item = ::GetDlgItem(m_hWnd, nID);
  int n = ::GetWindowTextLengthW(item);
  text.Empty();
  if (n > 0) {
    ::GetWindowTextW(item, text.GetBufferSetLength(n + 1), n + 1);
    text.ReleaseBuffer();
  }
  return text.GetLength();
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD style = GetStyle();
  // Removal comes first, so a bit in both masks ends up set: style 6, remove 2, add 3 gives 7.
  DWORD updated = (style & ~dwRemove) | dwAdd;
  if (style == updated) return FALSE;
  ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(updated));
  // Position, size and order are masked out, so the zeros are ignored and only the caller's flags
  // act.
  if (nFlags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, nFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
  return TRUE;
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
  return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetTopLevelParent() const {
  HWND h = m_hWnd;
  while (::GetParent(h)) h = ::GetParent(h);
  // Null when the topmost window has no CWnd; a window without a parent yields itself.
  return FromHandle(h);
}

void CWnd::ClientToScreen(LPRECT r) const {
  POINT tl{r->left, r->top}, br{r->right, r->bottom};
  ::ClientToScreen(m_hWnd, &tl);
  ::ClientToScreen(m_hWnd, &br);
  *r = RECT{tl.x, tl.y, br.x, br.y};
}

void CWnd::ScreenToClient(LPRECT r) const {
  POINT tl{r->left, r->top}, br{r->right, r->bottom};
  ::ScreenToClient(m_hWnd, &tl);
  ::ScreenToClient(m_hWnd, &br);
  *r = RECT{tl.x, tl.y, br.x, br.y};
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  HWND around = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetParent(m_hWnd);
  RECT me, area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  ::GetWindowRect(m_hWnd, &me);
  if (around) ::GetClientRect(around, &area);
  // Half the spare room goes on each side: width 300 in an area of 800 starts at 250. A window
  // larger than the area starts before its edge.
  int w = me.right - me.left, h = me.bottom - me.top;
  ::MoveWindow(m_hWnd, area.left + (area.right - area.left - w) / 2, area.top + (area.bottom - area.top - h) / 2, w, h,
               FALSE);
}

// The caller owns the returned object and must hand it to ReleaseDC, which deletes it.
CDC* CWnd::GetDC() {
  HDC h = ::GetDC(m_hWnd);
  if (!h) return nullptr;
  auto* dc = new CDC;
  dc->Attach(h);
  return dc;
}

int CWnd::ReleaseDC(CDC* pDC) {
  if (!pDC) return 0;
  // Detached before the delete so that the handle outlives its wrapper and can be given back to
  // the window.
  HDC h = pDC->Detach();
  delete pDC;
  return ::ReleaseDC(m_hWnd, h);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  // Only the pointer is kept, so the font must outlive its use by this window.
  m_pFont = pFont;
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CWnd* AfxWndFromHandle(HWND hwnd) { return hwnd ? CWnd::FromHandle(hwnd) : nullptr; }
