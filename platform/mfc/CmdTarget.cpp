/*
 * Finds and calls the handlers for commands and control events by searching static tables. Each
 * table ends at an entry with a null pfn and links to its base class's table, down to the empty
 * ones of CCmdTarget. OnCmdMsg derives a message and code, gets the first match from
 * FindMessageEntry and calls its thunk; OnEvent searches the event-sink tables in the same order.
 */
#include "mfc/CmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {
constexpr AFX_MSGMAP_ENTRY kNoEntries[] = {{0, 0, 0, 0, nullptr, nullptr}};
constexpr AFX_MSGMAP kCmdTargetMap = {nullptr, &kNoEntries[0]};
constexpr AFX_EVENTSINKMAP_ENTRY kNoEvents[] = {{0, 0, nullptr, nullptr}};
constexpr AFX_EVENTSINKMAP kCmdTargetEventMap = {nullptr, &kNoEvents[0]};
int g_waitCursors = 0;
}  // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() { return &kCmdTargetMap; }
// Being virtual, this starts the search at the most derived map, while the static function lets a
// derived map link to its base without an object.
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }
const AFX_EVENTSINKMAP* CCmdTarget::GetThisEventSinkMap() { return &kCmdTargetEventMap; }
const AFX_EVENTSINKMAP* CCmdTarget::GetEventSinkMap() const { return GetThisEventSinkMap(); }

BOOL CCmdTarget::OnEvent(UINT nCtlID, LONG dispid, VARIANT* args, UINT argCount) {
  for (const AFX_EVENTSINKMAP* map = GetEventSinkMap(); map;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    // The first match settles the event: if its thunk refuses the arguments, the base class maps
    // are not tried.
    for (const AFX_EVENTSINKMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e)
      if (e->nCtlID == nCtlID && e->dispid == dispid) return e->pfn(this, args, argCount) ? TRUE : FALSE;
  }
  return FALSE;
}

namespace afx {
bool EventArg(const VARIANT& v, LPDISPATCH& out) {
  // An empty argument counts as a null object, so the handler must accept null.
  if (v.vt == VT_EMPTY) out = nullptr;
  else if (v.vt == VT_DISPATCH) out = v.pdispVal;
  else return false;
  return true;
}
bool EventArg(const VARIANT& v, long& out) {
  // Types must match exactly, with no conversion: a VT_R8 value does not fit a long parameter.
  if (v.vt != VT_I4) return false;
  out = v.lVal;
  return true;
}
bool EventArg(const VARIANT& v, double& out) {
  if (v.vt != VT_R8) return false;
  out = v.dblVal;
  return true;
}
bool EventArg(const VARIANT& v, BSTR& out) {
  if (v.vt != VT_BSTR) return false;
  out = v.bstrVal;
  return true;
}
}  // namespace afx

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e) {
      if (e->nMessage == AFX_REGISTERED_MESSAGE_MARK && e->pRegisteredMessage) {
        // A registration that failed left 0 in the variable; it matches nothing.
        if (*e->pRegisteredMessage != 0 && *e->pRegisteredMessage == message) return e;
        continue;
      }
      if (e->nMessage != message) continue;
      // Only commands and notifications are told apart by code and id; other messages match on
      // their number alone.
      if (message == WM_COMMAND || message == WM_NOTIFY) {
        if (e->nCode == code && id >= e->nID && id <= e->nLastID) return e;
      } else {
        return e;
      }
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  UINT message = 0;
  UINT code = static_cast<UINT>(nCode);
  // The update code is -1, so splitting it would yield 0xFFFF as the message; it is kept whole to
  // match the map entries.
  if (nCode != CN_UPDATE_COMMAND_UI) {
    message = HIWORD(static_cast<UINT>(nCode));
    code = LOWORD(static_cast<UINT>(nCode));
  }
  // A plain command or control code has a zero high word and means WM_COMMAND, while
  // MAKELONG(code, WM_NOTIFY) has already supplied its message.
  if (message == 0) message = WM_COMMAND;
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, code, nID);
  if (!e) return FALSE;
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->pEntry = e;
    return TRUE;
  }
  AFX_MSGCALL call;
  call.message = message;
  call.nID = nID;
  call.nCode = nCode;
  call.pExtra = pExtra;
  // A handler that declines gives FALSE, the same answer as no entry, so the caller can continue
  // routing.
  return e->pfn(this, call) ? TRUE : FALSE;
}

void CCmdTarget::BeginWaitCursor() { AfxDoWaitCursor(1); }
void CCmdTarget::EndWaitCursor() { AfxDoWaitCursor(-1); }
// Code 0 leaves the count as it is.
void CCmdTarget::RestoreWaitCursor() { AfxDoWaitCursor(0); }

int AfxGetWaitCursorCount() { return g_waitCursors; }

void AfxDoWaitCursor(int code) {
  if (code > 0) ++g_waitCursors;
  else if (code < 0 && g_waitCursors > 0) --g_waitCursors;  // an unpaired End does not go negative
}
