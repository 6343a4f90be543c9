/*
 * Allocates length-prefixed strings and manages what a tagged value owns. The wrapper class builds
 * on VariantCopy and VariantClear, so both must agree on which tags own something: exactly VT_BSTR
 * and VT_DISPATCH. Other values, by-reference ones included, are copied bit for bit and never
 * freed.
 */
#include "mfc/Variant.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "mfc/Dispatch.h"

namespace {
// The length lives in the UINT just before the text, as on the platform.
UINT* Header(BSTR s) { return reinterpret_cast<UINT*>(s) - 1; }
}  // namespace

BSTR SysAllocStringLen(const wchar_t* s, UINT length) {
  static_assert(alignof(wchar_t) <= alignof(UINT) && sizeof(UINT) % alignof(wchar_t) == 0);
  // One extra character holds the terminator, which the stored length leaves out.
  void* block = std::malloc(sizeof(UINT) + (static_cast<size_t>(length) + 1) * sizeof(wchar_t));
  if (!block) throw std::bad_alloc();
  auto* header = static_cast<UINT*>(block);
  *header = length;
  auto* text = reinterpret_cast<wchar_t*>(header + 1);
  if (s) std::wmemcpy(text, s, length);
  else std::wmemset(text, L'\0', length);
  text[length] = L'\0';
  return text;
}

BSTR SysAllocString(const wchar_t* s) {
  if (!s) return nullptr;
  return SysAllocStringLen(s, static_cast<UINT>(std::wcslen(s)));
}

void SysFreeString(BSTR s) {
  if (s) std::free(Header(s));
}

UINT SysStringLen(BSTR s) { return s ? *Header(s) : 0; }

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  if (v->vt == VT_BSTR) SysFreeString(v->bstrVal);
  else if (v->vt == VT_DISPATCH && v->pdispVal) v->pdispVal->Release();
  // Resetting the tag makes a second clear harmless.
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dst, const VARIANT* src) {
  if (!dst || !src) return E_INVALIDARG;
  if (dst == src) return S_OK;
  // The new string or reference is taken before dst is cleared. If the allocation throws, dst is
  // unchanged, and an object held by both sides cannot lose its last reference in between.
  VARIANT copy = *src;
  if (src->vt == VT_BSTR)
    copy.bstrVal = src->bstrVal ? SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal)) : nullptr;
  else if (src->vt == VT_DISPATCH && src->pdispVal) src->pdispVal->AddRef();
  VariantClear(dst);
  *dst = copy;
  return S_OK;
}

COleVariant::COleVariant(const VARIANT& v) {
  // VariantCopy clears its target first, so the tag must be valid before the call.
  VariantInit(this);
  VariantCopy(this, &v);
}

COleVariant::COleVariant(long value, VARTYPE type) {
  VariantInit(this);
  if (type == VT_BOOL) {
    vt = VT_BOOL;
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  } else if (type == VT_UI4) {
    vt = VT_UI4;
    ulVal = static_cast<ULONG>(value);
  } else {
    vt = VT_I4;
    lVal = value;
  }
}

COleVariant::COleVariant(double value, VARTYPE type) {
  VariantInit(this);
  vt = type == VT_DATE ? VT_DATE : VT_R8;
  dblVal = value;
}

COleVariant::COleVariant(const wchar_t* text) {
  VariantInit(this);
  vt = VT_BSTR;
  // Null text is stored as an allocated empty string, not as a null BSTR.
  bstrVal = SysAllocString(text ? text : L"");
}

COleVariant& COleVariant::operator=(const COleVariant& v) {
  VariantCopy(this, &v);
  return *this;
}

COleVariant& COleVariant::operator=(const VARIANT& v) {
  VariantCopy(this, &v);
  return *this;
}

VARIANT COleVariant::Detach() {
  VARIANT v = *this;
  // Emptying this object keeps its destructor from freeing what the caller now owns.
  VariantInit(this);
  return v;
}
