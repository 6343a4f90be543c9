#pragma once
// The automation object interface. An object counts its references and answers calls by
// dispatch id and call kind. Arguments come first-to-last (not reversed); a by-reference
// argument (VT_BYREF | VT_R8, VT_BYREF | VT_I4) is written through its pointer. The callee
// never frees the arguments; it fills *result with a value the caller then owns.
#include "mfc/String.h"
#include "mfc/Variant.h"

using DISPID = LONG;

#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4

// Why an automation call failed. The code travels in COleDispatchException::m_wCode and the
// text comes from DispatchErrorText, so tests compare codes and users read one wording.
enum class DispatchError : WORD {
  None = 0,
  EmptyObject = 1,     // the wrapper holds no object
  MemberNotFound = 2,  // no such dispatch id, or not for this call kind
  TypeMismatch = 3,    // an argument or the result is not of the member's stated type
  BadArgCount = 4,
  InjectedFault = 5,    // a test asked for this call to fail
  InvalidArgument = 6,  // right type, unusable value
  Failed = 7,           // the object could not do it
};

const wchar_t* DispatchErrorText(DispatchError code);
HRESULT DispatchErrorResult(DispatchError code);

struct EXCEPINFO {
  WORD wCode = 0;
  SCODE scode = 0;
  CString description;  // detail naming the member or value; the code's text leads
};

struct IDispatch {
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  virtual HRESULT Invoke(DISPID id, WORD flags, VARIANT* args, UINT argCount, VARIANT* result, EXCEPINFO* info) = 0;

protected:
  ~IDispatch() = default;
};
