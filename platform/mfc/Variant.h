#pragma once
// Automation values: BSTR (length-prefixed wide text), VARIANT (a tagged value) and the
// conversions the dispatch core needs. A VARIANT owns what it holds: its BSTR or one reference
// to its dispatch object; VariantClear releases it.
#include <cstddef>

#include "mfc/String.h"
#include "win/Types.h"

struct IDispatch;
using LPDISPATCH = IDispatch*;
using BSTR = wchar_t*;
using VARIANT_BOOL = SHORT;
using VARTYPE = USHORT;

#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I4 = 3,
  VT_R8 = 5,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UI4 = 19,
  VT_BYREF = 0x4000,
};

struct VARIANT {
  VARTYPE vt;
  union {
    LONG lVal;
    ULONG ulVal;
    double dblVal;
    DATE date;
    VARIANT_BOOL boolVal;
    BSTR bstrVal;
    IDispatch* pdispVal;
    SCODE scode;
    long* plVal;  // the plug-ins pass their own long by reference
    double* pdblVal;
    VARIANT* pvarVal;
  };
};
using VARIANTARG = VARIANT;
using LPVARIANT = VARIANT*;

// BSTR: the text is preceded by its length; a null BSTR is the empty text.
BSTR SysAllocString(const wchar_t* s);
BSTR SysAllocStringLen(const wchar_t* s, UINT length);
void SysFreeString(BSTR s);
UINT SysStringLen(BSTR s);

// Inline: every automation call takes it twice.
inline void VariantInit(VARIANT* v) {
  v->vt = VT_EMPTY;
  v->dblVal = 0;
}
// Frees the BSTR or releases the dispatch reference a variant owns; leaves it VT_EMPTY.
HRESULT VariantClear(VARIANT* v);
// dst = a deep copy of src (a new BSTR, an added reference); dst is cleared first.
HRESULT VariantCopy(VARIANT* dst, const VARIANT* src);

// A VARIANT that clears itself: the framework's value wrapper.
class COleVariant : public VARIANT {
public:
  COleVariant() { VariantInit(this); }
  COleVariant(const VARIANT& v);
  COleVariant(const COleVariant& v) : COleVariant(static_cast<const VARIANT&>(v)) {}
  COleVariant(long value, VARTYPE type = VT_I4);
  COleVariant(int value) : COleVariant(static_cast<long>(value)) {}
  COleVariant(double value, VARTYPE type = VT_R8);
  COleVariant(const wchar_t* text);
  COleVariant(const CString& text) : COleVariant(text.GetString()) {}
  ~COleVariant() { VariantClear(this); }
  COleVariant& operator=(const COleVariant& v);
  COleVariant& operator=(const VARIANT& v);
  void Clear() { VariantClear(this); }
  // Gives up ownership of the held value to the caller.
  VARIANT Detach();
};
