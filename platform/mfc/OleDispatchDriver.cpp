/*
 * Wraps an automation object pointer with reference ownership and turns C-style variadic calls
 * into VARIANT calls. InvokeHelper decodes the parameter string into an argument array, passes it
 * to InvokeHelperV, and lets StoreResult hand the typed result to the caller. Failures along this
 * path end in ThrowDispatchError, so callers get an exception and not a status code.
 */
#include "mfc/OleDispatchDriver.h"

#include <cstdarg>
#include <cstring>

void ThrowDispatchError(DispatchError code, const CString& detail, SCODE result) {
  CString text = DispatchErrorText(code);
  if (!detail.IsEmpty()) text += L" " + detail;
  auto* e = new COleDispatchException(text, 0, static_cast<WORD>(code));
  // An explicit result takes precedence; zero means the SCODE is derived from the error code.
  e->m_scError = result ? result : DispatchErrorResult(code);
  e->m_strSource = L"Celdra";
  throw e;
}

// The copy takes its own reference, so it must release it even when `other` was attached with
// autoRelease off.
COleDispatchDriver::COleDispatchDriver(const COleDispatchDriver& other)
    : m_lpDispatch(other.m_lpDispatch), m_bAutoRelease(TRUE) {
  if (m_lpDispatch) m_lpDispatch->AddRef();
}

// No reference is added: the pointer moves together with its release duty, and `other` is left
// empty so its destructor does nothing.
COleDispatchDriver::COleDispatchDriver(COleDispatchDriver&& other) noexcept
    : m_lpDispatch(other.m_lpDispatch), m_bAutoRelease(other.m_bAutoRelease) {
  other.m_lpDispatch = nullptr;
}

COleDispatchDriver& COleDispatchDriver::operator=(const COleDispatchDriver& other) {
  if (this != &other) {
    // AddRef before Release: other may be the last holder of what we hold.
    if (other.m_lpDispatch) other.m_lpDispatch->AddRef();
    ReleaseDispatch();
    m_lpDispatch = other.m_lpDispatch;
    m_bAutoRelease = TRUE;
  }
  return *this;
}

COleDispatchDriver& COleDispatchDriver::operator=(COleDispatchDriver&& other) noexcept {
  if (this != &other) {
    ReleaseDispatch();
    m_lpDispatch = other.m_lpDispatch;
    m_bAutoRelease = other.m_bAutoRelease;
    other.m_lpDispatch = nullptr;
  }
  return *this;
}

// Drops the current object first, then stores the new pointer without AddRef. With autoRelease
// true the driver takes over the caller's reference; otherwise the caller remains responsible for
// it.
void COleDispatchDriver::AttachDispatch(LPDISPATCH dispatch, BOOL autoRelease) {
  ReleaseDispatch();
  m_lpDispatch = dispatch;
  m_bAutoRelease = autoRelease;
}

// Gives up the pointer without releasing it; any reference the driver owned passes to the caller.
LPDISPATCH COleDispatchDriver::DetachDispatch() {
  LPDISPATCH p = m_lpDispatch;
  m_lpDispatch = nullptr;
  return p;
}

void COleDispatchDriver::ReleaseDispatch() {
  if (m_lpDispatch) {
    LPDISPATCH p = m_lpDispatch;
    // Cleared before Release, so code that runs during the release and looks at this driver finds
    // it empty.
    m_lpDispatch = nullptr;
    if (m_bAutoRelease) p->Release();
  }
}

void COleDispatchDriver::ThrowEmpty(DISPID id) {
  CString detail;
  detail.Format(L"(dispatch id %d)", static_cast<int>(id));
  ThrowDispatchError(DispatchError::EmptyObject, detail);
}

void COleDispatchDriver::ThrowFailed(HRESULT hr, const EXCEPINFO& info, VARIANT* result) {
  // The result is cleared here because the exception keeps control from reaching the caller's own
  // cleanup.
  VariantClear(result);
  // A code reported by the object wins over the general Failed; the HRESULT is carried along in
  // either case.
  auto code = info.wCode ? static_cast<DispatchError>(info.wCode) : DispatchError::Failed;
  ThrowDispatchError(code, info.description, hr);
}

namespace {
// Moves the call's result into the framework-style out pointer, checking the type.
void StoreResult(VARIANT& result, VARTYPE vtRet, void* pvRet) {
  if (vtRet == VT_EMPTY) {
    VariantClear(&result);
    return;
  }
  if (vtRet == VT_VARIANT) {
    auto* out = static_cast<VARIANT*>(pvRet);
    // The target is cleared first, so it must already be an initialised VARIANT. The copy after it
    // is a bitwise handover: `result` is deliberately not cleared, since `out` now owns its
    // contents.
    VariantClear(out);
    *out = result;
    return;
  }
  // Types must match exactly, with no conversion: asking for VT_I4 and receiving VT_R8 throws with
  // "(expected type 3, got 5)".
  if (result.vt != vtRet) {
    // Saved first because VariantClear resets the type to VT_EMPTY.
    VARTYPE got = result.vt;
    VariantClear(&result);
    CString detail;
    detail.Format(L"(expected type %d, got %d)", static_cast<int>(vtRet), static_cast<int>(got));
    ThrowDispatchError(DispatchError::TypeMismatch, detail);
  }
  switch (vtRet) {
    case VT_I4: *static_cast<long*>(pvRet) = result.lVal; break;
    case VT_UI4: *static_cast<ULONG*>(pvRet) = result.ulVal; break;
    case VT_R8:
    case VT_DATE: *static_cast<double*>(pvRet) = result.dblVal; break;
    // VARIANT_TRUE is -1, so the value is normalised to the BOOL TRUE, which is 1.
    case VT_BOOL: *static_cast<BOOL*>(pvRet) = result.boolVal ? TRUE : FALSE; break;
    case VT_BSTR: {
      *static_cast<CString*>(pvRet) =
          CString(result.bstrVal ? result.bstrVal : L"", static_cast<int>(SysStringLen(result.bstrVal)));
      VariantClear(&result);
      break;
    }
    case VT_DISPATCH: *static_cast<LPDISPATCH*>(pvRet) = result.pdispVal; break;  // caller owns it
    default: {
      VariantClear(&result);
      ThrowDispatchError(DispatchError::TypeMismatch, L"(unsupported result type)");
    }
  }
}
}  // namespace

// Each byte of `paramInfo` describes one argument: VTS_I4 VTS_BSTR joins into two bytes, so a long
// and then a wide string are read. The arguments must match these types exactly, since va_arg
// cannot check them; an int where a long is expected is undefined behaviour.
void COleDispatchDriver::InvokeHelper(DISPID id, WORD flags, VARTYPE vtRet, void* pvRet, const char* paramInfo,
                                      ...) const {
  constexpr UINT kMaxArgs = 16;
  UINT count = paramInfo ? static_cast<UINT>(std::strlen(paramInfo)) : 0;
  if (count > kMaxArgs) ThrowDispatchError(DispatchError::BadArgCount);
  // BSTRs made here from text arguments are freed on every exit; a VARIANT argument stays
  // its owner's.
  struct Args {
    VARIANT v[kMaxArgs];
    bool owned[kMaxArgs] = {};
    UINT n = 0;
    ~Args() {
      for (UINT i = 0; i < n; ++i)
        if (owned[i]) SysFreeString(v[i].bstrVal);
    }
  } args;
  va_list ap;
  va_start(ap, paramInfo);
  for (UINT i = 0; i < count; ++i) {
    VARIANT& a = args.v[i];
    VariantInit(&a);
    // Raised as each slot is initialised, so the destructor looks only at slots already reached if
    // a later one throws.
    args.n = i + 1;
    switch (static_cast<unsigned char>(paramInfo[i])) {
      case 0x03:
        a.vt = VT_I4;
        a.lVal = va_arg(ap, long);
        break;
      case 0x13:
        a.vt = VT_UI4;
        a.ulVal = static_cast<ULONG>(va_arg(ap, unsigned long));
        break;
      case 0x05:
        a.vt = VT_R8;
        a.dblVal = va_arg(ap, double);
        break;
      case 0x07:
        a.vt = VT_DATE;
        a.date = va_arg(ap, double);
        break;
      case 0x0B:
        a.vt = VT_BOOL;
        // BOOL is read as int; any non-zero value is sent as VARIANT_TRUE.
        a.boolVal = va_arg(ap, int) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
      case 0x08:
        a.vt = VT_BSTR;
        a.bstrVal = SysAllocString(va_arg(ap, const wchar_t*));
        args.owned[i] = true;
        break;
      case 0x09:
        a.vt = VT_DISPATCH;
        a.pdispVal = va_arg(ap, LPDISPATCH);
        break;
      // A shallow copy; `owned` stays false, so the destructor leaves the caller's contents alone.
      case 0x0C: a = *va_arg(ap, const VARIANT*); break;
      case 0x43:
        a.vt = VT_BYREF | VT_I4;
        a.plVal = va_arg(ap, long*);
        break;
      case 0x45:
        a.vt = VT_BYREF | VT_R8;
        a.pdblVal = va_arg(ap, double*);
        break;
      // va_end has to come before the throw, which skips the normal one below the loop.
      default: va_end(ap); ThrowDispatchError(DispatchError::TypeMismatch, L"(unknown parameter type)");
    }
  }
  va_end(ap);
  VARIANT result;
  // `result` needs no setup, as InvokeHelperV initialises it before anything can fail.
  InvokeHelperV(id, flags, args.v, count, &result);
  StoreResult(result, vtRet, pvRet);
}

void COleDispatchDriver::GetProperty(DISPID id, VARTYPE vtProp, void* pvProp) const {
  InvokeHelper(id, DISPATCH_PROPERTYGET, vtProp, pvProp, VTS_NONE);
}
