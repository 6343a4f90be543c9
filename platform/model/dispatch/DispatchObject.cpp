/*
 * Carries an automation call from Invoke through the handler table to a registered function, and
 * turns failures into an HRESULT with an EXCEPINFO. The table is built on first use, when each
 * registration is checked against the member table, and is only read afterwards. Handlers report
 * errors by throwing, and Invoke catches these and clears the result. The context shared by the
 * objects counts the calls and can force a failure or an empty answer.
 */
#include "model/dispatch/DispatchObject.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

namespace model {

// The reference count starts at 0, not 1, so a new object needs a Ref or an AddRef before anything
// releases it.
DispatchObject::DispatchObject(Vormek::Interface iface, std::shared_ptr<DispatchContext> context)
    : m_iface(iface), m_context(std::move(context)) {
  m_context->ObjectCreated();
}

DispatchObject::~DispatchObject() { m_context->ObjectDestroyed(); }

ULONG DispatchObject::Release() {
  // The count is kept in a local because the member is gone after the delete. The decrement is
  // atomic, so only one caller can see 0.
  ULONG n = --m_refs;
  if (n == 0) delete this;
  return n;
}

namespace {
// The flags must equal one kind exactly; a combination such as get with method yields -1, which
// Find treats as not served.
int KindSlot(WORD flags) {
  switch (flags) {
    case DISPATCH_PROPERTYGET: return 0;
    case DISPATCH_PROPERTYPUT: return 1;
    case DISPATCH_METHOD: return 2;
    default: return -1;
  }
}

HRESULT Fail(EXCEPINFO* info, DispatchError code, const CString& detail) {
  if (info) {
    info->wCode = static_cast<WORD>(code);
    info->scode = DispatchErrorResult(code);
    info->description = detail;
  }
  return DispatchErrorResult(code);
}

CString MemberText(Vormek::Interface iface, DISPID id) {
  CString s;
  // InterfaceName returns narrow text, which %S takes in a wide format.
  s.Format(L"(%S member %d)", Vormek::InterfaceName(iface), static_cast<int>(id));
  return s;
}

// A VARIANT row type accepts any value; every other type must match exactly.
bool ArgMatches(VARTYPE stated, VARTYPE given) { return stated == VT_VARIANT || stated == given; }
}  // namespace

HRESULT DispatchObject::Invoke(DISPID id, WORD flags, VARIANT* args, UINT argCount, VARIANT* result, EXCEPINFO* info) {
  // Defined on every exit, so that a caller may always clear it.
  VariantInit(result);
  // Comes before the lookup, so calls of unknown members count too and an injected fault never
  // reaches a handler. After 10 calls, FailNthCall(1) plans number 11, the next one.
  if (m_context->OnCall(m_iface, id)) return Fail(info, DispatchError::InjectedFault, MemberText(m_iface, id));
  const Vormek::MemberInfo* row = nullptr;
  const Handler* h = HandlerTable::Instance().Find(m_iface, id, flags, &row);
  if (!h) return Fail(info, DispatchError::MemberNotFound, MemberText(m_iface, id));
  if (argCount != row->args.size()) return Fail(info, DispatchError::BadArgCount, MemberText(m_iface, id));
  for (UINT i = 0; i < argCount; ++i) {
    // No conversion is tried: a VT_I4 given where the row states VT_R8 is a mismatch.
    if (!ArgMatches(row->args[i], args[i].vt)) return Fail(info, DispatchError::TypeMismatch, MemberText(m_iface, id));
    // Handlers write through out-pointers without testing them, so a null one has to be stopped
    // here.
    if ((args[i].vt & VT_BYREF) && !args[i].pdblVal)
      return Fail(info, DispatchError::InvalidArgument, MemberText(m_iface, id));
  }
  try {
    (*h)(*this, args, result);
  } catch (const DispatchFailure& f) {
    // Drops whatever the handler had already put in the result. Values it wrote through
    // out-arguments are not undone.
    VariantClear(result);
    return Fail(info, f.code, f.detail.IsEmpty() ? MemberText(m_iface, id) : f.detail);
  } catch (const std::bad_alloc&) {
    VariantClear(result);
    return Fail(info, DispatchError::Failed, L"(out of memory)");
  } catch (const std::exception& e) {
    // No exception may cross the dispatch boundary; the physics' own text says what went wrong.
    VariantClear(result);
    return Fail(info, DispatchError::Failed, CString(("(" + std::string(e.what()) + ")").c_str()));
  }
  // The handler has already run, so its side effects stand; only the object it answered is
  // released and replaced by null.
  if (result && result->vt == VT_DISPATCH && m_context->AnswersEmpty(m_iface, id)) {
    VariantClear(result);
    result->vt = VT_DISPATCH;
    result->pdispVal = nullptr;
  }
  return S_OK;
}

const HandlerTable& HandlerTable::Instance() {
  // A local static is initialised once even when threads race for it, so the lookups need no lock.
  static const HandlerTable table = [] {
    HandlerTable t;
    RegisterScenarioHandlers(t);
    return t;
  }();
  return table;
}

const Handler* HandlerTable::Find(Vormek::Interface iface, DISPID id, WORD flags,
                                  const Vormek::MemberInfo** row) const {
  auto i = static_cast<std::size_t>(iface);
  int k = KindSlot(flags);
  std::size_t at = SlotIndex(id);
  if (i >= m_slots.size() || at >= m_slots[i].size() || k < 0) return nullptr;
  const Slot& s = m_slots[i][at][static_cast<std::size_t>(k)];
  // Growing the table leaves gaps: an id registered only as a get has empty put and method slots.
  if (!s.handler) return nullptr;
  *row = s.row;
  return &s.handler;
}

void HandlerTable::Register(const Vormek::MemberId& member, Handler h) {
  const auto [iface, id, kind] = member;
  WORD flags = kind == Vormek::MemberKind::Put      ? DISPATCH_PROPERTYPUT
               : kind == Vormek::MemberKind::Method ? DISPATCH_METHOD
                                                    : DISPATCH_PROPERTYGET;
  // The row is found by the same flags a call would carry, and its kind is compared as well, so a
  // handler cannot be filed under the wrong kind.
  const Vormek::MemberInfo* row = Vormek::FindMember(iface, id, flags);
  if (!row || row->kind != kind) {
    std::fprintf(stderr, "model: handler for %s member %d has no row in the member table\n",
                 Vormek::InterfaceName(iface), static_cast<int>(id));
    std::abort();
  }
  auto i = static_cast<std::size_t>(iface);
  if (m_slots.size() <= i) m_slots.resize(i + 1);
  std::size_t at = SlotIndex(id);
  // Grows only when too short, which keeps earlier entries. Id -550 lands at 1024 + 550 = 1574, so
  // that interface then holds at least 1575 slots.
  if (m_slots[i].size() <= at) m_slots[i].resize(at + 1);
  m_slots[i][at][static_cast<std::size_t>(KindSlot(flags))] = {h, row};
}

void SetI4(VARIANT* r, long v) {
  r->vt = VT_I4;
  r->lVal = static_cast<LONG>(v);
}
void SetUI4(VARIANT* r, ULONG v) {
  r->vt = VT_UI4;
  r->ulVal = v;
}
void SetR8(VARIANT* r, double v) {
  r->vt = VT_R8;
  r->dblVal = v;
}
void SetDate(VARIANT* r, DATE v) {
  r->vt = VT_DATE;
  r->date = v;
}
void SetBool(VARIANT* r, bool v) {
  r->vt = VT_BOOL;
  r->boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
}
void SetBstr(VARIANT* r, const std::wstring& v) {
  // The length is passed explicitly, so characters after an embedded null are kept.
  r->bstrVal = SysAllocStringLen(v.data(), static_cast<UINT>(v.size()));
  r->vt = VT_BSTR;
}
void SetDispatch(VARIANT* r, DispatchObject* v) {
  if (v) v->AddRef();
  r->vt = VT_DISPATCH;
  r->pdispVal = v;
}

}  // namespace model
