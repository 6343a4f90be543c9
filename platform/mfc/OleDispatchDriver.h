#pragma once
// COleDispatchDriver: a value holding one reference to an automation object, or none.
// Copying adds a reference, destruction releases it. Every call goes through InvokeHelperV;
// a failure, or a call on an empty driver, throws COleDispatchException (by pointer).
#include "mfc/Dispatch.h"
#include "mfc/Exception.h"
#include "mfc/Variant.h"

// Parameter descriptions for the framework-style InvokeHelper: one byte per argument.
#define VTS_NONE ""
#define VTS_I4 "\x03"
#define VTS_R8 "\x05"
#define VTS_DATE "\x07"
#define VTS_BSTR "\x08"      // const wchar_t*
#define VTS_DISPATCH "\x09"  // LPDISPATCH (borrowed)
#define VTS_BOOL "\x0B"      // BOOL
#define VTS_VARIANT "\x0C"   // const VARIANT*
#define VTS_UI4 "\x13"
#define VTS_PI4 "\x43"  // long* out
#define VTS_PR8 "\x45"  // double* out

class COleDispatchDriver {
public:
  COleDispatchDriver() = default;
  // Takes over the reference the caller holds (no AddRef), as the framework does.
  explicit COleDispatchDriver(LPDISPATCH dispatch, BOOL autoRelease = TRUE)
      : m_lpDispatch(dispatch), m_bAutoRelease(autoRelease) {}
  COleDispatchDriver(const COleDispatchDriver& other);
  COleDispatchDriver(COleDispatchDriver&& other) noexcept;
  COleDispatchDriver& operator=(const COleDispatchDriver& other);
  COleDispatchDriver& operator=(COleDispatchDriver&& other) noexcept;
  ~COleDispatchDriver() { ReleaseDispatch(); }

  void AttachDispatch(LPDISPATCH dispatch, BOOL autoRelease = TRUE);
  LPDISPATCH DetachDispatch();
  void ReleaseDispatch();

  // The call itself: args[0..count) first to last, result filled (and owned by the caller).
  // Inline, with its failures out of line: every sample of a chart is one.
  void InvokeHelperV(DISPID id, WORD flags, VARIANT* args, UINT count, VARIANT* result) const {
    VariantInit(result);
    if (!m_lpDispatch) ThrowEmpty(id);
    EXCEPINFO info;
    const HRESULT hr = m_lpDispatch->Invoke(id, flags, args, count, result, &info);
    if (FAILED(hr)) ThrowFailed(hr, info, result);
  }
  // Framework style: vtRet says what pvRet points at (long, double, BOOL, CString,
  // LPDISPATCH owned by the caller, VARIANT, ULONG); VT_EMPTY discards the result.
  void InvokeHelper(DISPID id, WORD flags, VARTYPE vtRet, void* pvRet, const char* paramInfo, ...) const;
  void GetProperty(DISPID id, VARTYPE vtProp, void* pvProp) const;

  LPDISPATCH m_lpDispatch = nullptr;
  BOOL m_bAutoRelease = TRUE;

private:
  [[noreturn]] static void ThrowEmpty(DISPID id);
  [[noreturn]] static void ThrowFailed(HRESULT hr, const EXCEPINFO& info, VARIANT* result);
};

// Throws the automation exception for code, with detail after the code's text.
[[noreturn]] void ThrowDispatchError(DispatchError code, const CString& detail = {}, SCODE result = 0);
