#pragma once
// Command targets and message maps. A class lists its handlers between BEGIN_MESSAGE_MAP and
// END_MESSAGE_MAP; each entry names a member function by pointer (ON_COMMAND(ID_X,
// &CMyView::OnX)), so a handler with the wrong signature does not compile. Dispatch looks in the
// class's own map first, then in each base class's map.
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "mfc/Object.h"
#include "mfc/String.h"
#include "mfc/Variant.h"
#include "win/Messages.h"

class CCmdTarget;
class CCmdUI;
class CDC;
class CMenu;
class CWnd;

// Notification codes of OnCmdMsg: a command, or the request to update a command's interface.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (-1)
#define CN_EVENT (-2)

struct AFX_MSGCALL {
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  UINT nID = 0;
  int nCode = 0;
  void* pExtra = nullptr;
  LRESULT result = 0;
};
// Calls one handler; false when the handler declined (update-UI that continues routing, or an
// ON_COMMAND_EX handler that answered FALSE).
using AFX_PMSGTHUNK = bool (*)(CCmdTarget*, AFX_MSGCALL&);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;                   // window message; WM_COMMAND or WM_NOTIFY for commands
  UINT nCode;                      // control notification, or CN_ code
  UINT nID;                        // first control or command id
  UINT nLastID;                    // last id of a range (== nID for one id)
  const UINT* pRegisteredMessage;  // the variable holding a registered message's number
  AFX_PMSGTHUNK pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled instead of calling the handler when OnCmdMsg is asked only whether one exists.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget = nullptr;
  const AFX_MSGMAP_ENTRY* pEntry = nullptr;
};

// The extra data of a WM_NOTIFY routed through OnCmdMsg.
struct AFX_NOTIFY {
  LRESULT* pResult = nullptr;
  NMHDR* pNMHDR = nullptr;
};

#define AFX_REGISTERED_MESSAGE_MARK 0xC000u

// Event-sink maps: the events that a container (a view, a dialog) takes from the controls it
// holds, by control id and event number, each bound to a member function whose parameters are
// the event's (ON_EVENT, between BEGIN_EVENTSINK_MAP and END_EVENTSINK_MAP). A class's map
// chains to its base class's, as message maps do.
// The calls thunk unpacks the event's arguments; false when they do not fit its parameters.
using AFX_PEVENTTHUNK = bool (*)(CCmdTarget*, VARIANT* args, UINT argCount);
struct AFX_EVENTSINKMAP_ENTRY {
  UINT nCtlID;
  LONG dispid;
  const char* pbParams;  // VTS_ parameter types, one character each
  AFX_PEVENTTHUNK pfn;
};
struct AFX_EVENTSINKMAP {
  const AFX_EVENTSINKMAP* (*pfnGetBaseMap)();
  const AFX_EVENTSINKMAP_ENTRY* lpEntries;
};
// The parameter types are the VTS_ texts of mfc/OleDispatchDriver.h.

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Routes a command (nCode CN_COMMAND or a control notification, MAKELONG(code, WM_NOTIFY) for
  // notifications) or an update request (CN_UPDATE_COMMAND_UI, pExtra the CCmdUI) to this
  // object's message map. True when handled.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The wait cursor is counted: each Begin needs its End (CWaitCursor pairs them).
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

  static const AFX_EVENTSINKMAP* GetThisEventSinkMap();
  virtual const AFX_EVENTSINKMAP* GetEventSinkMap() const;
  // Delivers event `dispid` of control nCtlID with its arguments (first to last) to the first
  // entry of this object's event-sink maps; FALSE when none takes it. What the handler raises
  // goes to the control that fired.
  BOOL OnEvent(UINT nCtlID, LONG dispid, VARIANT* args, UINT argCount);

protected:
  // The first entry of this object's maps (own map first) for a window message or command.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;
};

// The number of wait cursors currently shown (0: the normal cursor).
int AfxGetWaitCursorCount();
// +1 shows one more, -1 removes one (never below 0), 0 re-shows it after a message box.
void AfxDoWaitCursor(int code);

class CWaitCursor {
public:
  CWaitCursor() { AfxDoWaitCursor(1); }
  ~CWaitCursor() { AfxDoWaitCursor(-1); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  void Restore() { AfxDoWaitCursor(0); }
};

// The user-interface state of one command (menu item, toolbar button, control), set by the
// update handlers. The fields after m_bContinueRouting record what was asked.
class CCmdUI {
public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  CMenu* m_pMenu = nullptr;
  CMenu* m_pSubMenu = nullptr;
  CWnd* m_pOther = nullptr;
  UINT m_nIndexMax = 0;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;

  BOOL m_bEnabled = TRUE;
  int m_nCheck = 0;
  BOOL m_bRadio = FALSE;
  BOOL m_bTextChanged = FALSE;
  CString m_strText;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCTSTR lpszText);
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Asks the target to update this command; with bDisableIfNoHndler a command that has no
  // update handler and no command handler is disabled. True when an update handler ran.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// The DC object for a handle, for handlers that take a CDC*.
CDC* AfxDcFromHandle(HDC hdc);
// The window object of a handle (the scroll message's control), for handlers that take a CWnd*.
CWnd* AfxWndFromHandle(HWND hwnd);

namespace afx {
template <class T, auto Fn>
bool CallCommand(CCmdTarget* t, AFX_MSGCALL&) {
  (static_cast<T*>(t)->*Fn)();
  return true;
}
template <class T, auto Fn>
bool CallCommandRange(CCmdTarget* t, AFX_MSGCALL& c) {
  (static_cast<T*>(t)->*Fn)(c.nID);
  return true;
}
template <class T, auto Fn>
bool CallCommandEx(CCmdTarget* t, AFX_MSGCALL& c) {
  return (static_cast<T*>(t)->*Fn)(c.nID) != FALSE;
}
template <class T, auto Fn>
bool CallUpdate(CCmdTarget* t, AFX_MSGCALL& c) {
  auto* ui = static_cast<CCmdUI*>(c.pExtra);
  ui->m_bContinueRouting = FALSE;
  (static_cast<T*>(t)->*Fn)(ui);
  return !ui->m_bContinueRouting;
}
template <class T, auto Fn>
bool CallNotify(CCmdTarget* t, AFX_MSGCALL& c) {
  auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
  (static_cast<T*>(t)->*Fn)(n->pNMHDR, n->pResult);
  return true;
}
template <class T, auto Fn>
bool CallMessage(CCmdTarget* t, AFX_MSGCALL& c) {
  c.result = (static_cast<T*>(t)->*Fn)(c.wParam, c.lParam);
  return true;
}
template <class T, auto Fn>
bool CallVoid(CCmdTarget* t, AFX_MSGCALL&) {
  (static_cast<T*>(t)->*Fn)();
  return true;
}
template <class T, auto Fn>
bool CallSize(CCmdTarget* t, AFX_MSGCALL& c) {
  (static_cast<T*>(t)->*Fn)(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
  return true;
}
template <class T, auto Fn>
bool CallTimer(CCmdTarget* t, AFX_MSGCALL& c) {
  (static_cast<T*>(t)->*Fn)(static_cast<UINT_PTR>(c.wParam));
  return true;
}
template <class T, auto Fn>
bool CallCreate(CCmdTarget* t, AFX_MSGCALL& c) {
  c.result = (static_cast<T*>(t)->*Fn)(reinterpret_cast<LPCREATESTRUCT>(c.lParam));
  return true;
}
template <class T, auto Fn>
bool CallScroll(CCmdTarget* t, AFX_MSGCALL& c) {
  (static_cast<T*>(t)->*Fn)(LOWORD(c.wParam), HIWORD(c.wParam), AfxWndFromHandle(reinterpret_cast<HWND>(c.lParam)));
  return true;
}
template <class T, auto Fn>
bool CallEraseBkgnd(CCmdTarget* t, AFX_MSGCALL& c) {
  c.result = (static_cast<T*>(t)->*Fn)(AfxDcFromHandle(reinterpret_cast<HDC>(c.wParam)));
  return true;
}

template <class F>
struct EventHandlerArity;
template <class C, class R, class... A>
struct EventHandlerArity<R (C::*)(A...)> {
  static constexpr std::size_t value = sizeof...(A);
};
// One event argument as the handler's parameter type; false when its type does not fit.
bool EventArg(const VARIANT& v, LPDISPATCH& out);
bool EventArg(const VARIANT& v, long& out);
bool EventArg(const VARIANT& v, double& out);
bool EventArg(const VARIANT& v, BSTR& out);
template <class T, class R, class... A, std::size_t... I>
bool InvokeEvent(T* t, R (T::*fn)(A...), VARIANT* args, std::index_sequence<I...>) {
  std::tuple<std::decay_t<A>...> values;
  if (!(EventArg(args[I], std::get<I>(values)) && ...)) return false;
  (t->*fn)(std::get<I>(values)...);
  return true;
}
template <class T, auto Fn>
bool CallEvent(CCmdTarget* t, VARIANT* args, UINT argCount) {
  constexpr std::size_t arity = EventHandlerArity<decltype(Fn)>::value;
  if (argCount != arity) return false;
  return InvokeEvent(static_cast<T*>(t), Fn, args, std::make_index_sequence<arity>{});
}
}  // namespace afx

#define DECLARE_EVENTSINK_MAP()                         \
protected:                                              \
  static const AFX_EVENTSINKMAP* GetThisEventSinkMap(); \
  const AFX_EVENTSINKMAP* GetEventSinkMap() const override;

#define BEGIN_EVENTSINK_MAP(theClass, baseClass)                                              \
  const AFX_EVENTSINKMAP* theClass::GetEventSinkMap() const { return GetThisEventSinkMap(); } \
  const AFX_EVENTSINKMAP* theClass::GetThisEventSinkMap() {                                   \
    using TheBaseClass = baseClass;                                                           \
    static constexpr AFX_EVENTSINKMAP_ENTRY _eventEntries[] = {
#define ON_EVENT(theClass, id, dispid, pfnHandler, vtsParams) \
  {static_cast<UINT>(id), static_cast<LONG>(dispid), vtsParams, &::afx::CallEvent<theClass, &theClass::pfnHandler>},
#define END_EVENTSINK_MAP()                                                                             \
  { 0, 0, nullptr, nullptr }                                                                            \
  }                                                                                                     \
  ;                                                                                                     \
  static constexpr AFX_EVENTSINKMAP eventMap = {&TheBaseClass::GetThisEventSinkMap, &_eventEntries[0]}; \
  return &eventMap;                                                                                     \
  }

#define DECLARE_MESSAGE_MAP()                   \
protected:                                      \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static constexpr AFX_MSGMAP_ENTRY _messageEntries[] = {
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass) \
  template <typename type_name>                                    \
  const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const {   \
    return GetThisMessageMap();                                    \
  }                                                                \
  template <typename type_name>                                    \
  const AFX_MSGMAP* theClass<type_name>::GetThisMessageMap() {     \
    using ThisClass [[maybe_unused]] = theClass<type_name>;        \
    using TheBaseClass = baseClass;                                \
    static constexpr AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                           \
  { 0, 0, 0, 0, nullptr, nullptr }                                                                  \
  }                                                                                                 \
  ;                                                                                                 \
  static constexpr AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                               \
  }

#define AFX_ENTRY(msg, code, id, last, thunk) \
  {static_cast<UINT>(msg), static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(last), nullptr, thunk},

#define ON_COMMAND(id, memberFxn) AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, (&::afx::CallCommand<ThisClass, memberFxn>))
#define ON_COMMAND_EX(id, memberFxn) \
  AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, (&::afx::CallCommandEx<ThisClass, memberFxn>))
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, (&::afx::CallCommandRange<ThisClass, memberFxn>))
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
  AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, (&::afx::CallUpdate<ThisClass, memberFxn>))
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
  AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, (&::afx::CallUpdate<ThisClass, memberFxn>))
#define ON_CONTROL(code, id, memberFxn) AFX_ENTRY(WM_COMMAND, code, id, id, (&::afx::CallCommand<ThisClass, memberFxn>))
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
  AFX_ENTRY(WM_COMMAND, code, id, idLast, (&::afx::CallCommandRange<ThisClass, memberFxn>))
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
// Notification codes are negative numbers kept, like the code in MAKELONG(code, WM_NOTIFY), as 16 bits.
#define ON_NOTIFY(code, id, memberFxn) \
  AFX_ENTRY(WM_NOTIFY, static_cast<WORD>(code), id, id, (&::afx::CallNotify<ThisClass, memberFxn>))
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn) \
  AFX_ENTRY(WM_NOTIFY, static_cast<WORD>(code), id, idLast, (&::afx::CallNotify<ThisClass, memberFxn>))
#define ON_MESSAGE(message, memberFxn) AFX_ENTRY(message, 0, 0, 0, (&::afx::CallMessage<ThisClass, memberFxn>))
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
  {AFX_REGISTERED_MESSAGE_MARK, 0, 0, 0, &(nMessageVariable), (&::afx::CallMessage<ThisClass, memberFxn>)},
#define ON_WM_CREATE() AFX_ENTRY(WM_CREATE, 0, 0, 0, (&::afx::CallCreate<ThisClass, &ThisClass::OnCreate>))
#define ON_WM_DESTROY() AFX_ENTRY(WM_DESTROY, 0, 0, 0, (&::afx::CallVoid<ThisClass, &ThisClass::OnDestroy>))
#define ON_WM_CLOSE() AFX_ENTRY(WM_CLOSE, 0, 0, 0, (&::afx::CallVoid<ThisClass, &ThisClass::OnClose>))
#define ON_WM_SIZE() AFX_ENTRY(WM_SIZE, 0, 0, 0, (&::afx::CallSize<ThisClass, &ThisClass::OnSize>))
#define ON_WM_PAINT() AFX_ENTRY(WM_PAINT, 0, 0, 0, (&::afx::CallVoid<ThisClass, &ThisClass::OnPaint>))
#define ON_WM_TIMER() AFX_ENTRY(WM_TIMER, 0, 0, 0, (&::afx::CallTimer<ThisClass, &ThisClass::OnTimer>))
// The handler gets the scroll code, the position and the control that scrolled (a slider, a
// scroll bar; null for the window's own bar).
#define ON_WM_HSCROLL() AFX_ENTRY(WM_HSCROLL, 0, 0, 0, (&::afx::CallScroll<ThisClass, &ThisClass::OnHScroll>))
#define ON_WM_ERASEBKGND() \
  AFX_ENTRY(WM_ERASEBKGND, 0, 0, 0, (&::afx::CallEraseBkgnd<ThisClass, &ThisClass::OnEraseBkgnd>))
