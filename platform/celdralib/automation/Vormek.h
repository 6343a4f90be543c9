#pragma once
// The Vormek::CX* wrappers of the host's automation objects, expanded from Members.def.
// A wrapper is a COleDispatchDriver: a value holding one reference or none. Getters carry the
// member's name (orbit.Kind()), puts are SetMember (sat.SetVisible(TRUE)). A call costs one
// InvokeHelperV: the arguments live on the stack, only text arguments allocate.
#include <array>
#include <cstddef>
#include <utility>

#include "mfc/OleDispatchDriver.h"

namespace Vormek {
namespace disp {

// Checks a result's type; a wrong one is a failed call, never a silent conversion.
inline void ExpectResult(VARIANT& r, VARTYPE vt) {
  if (r.vt != vt) {
    VARTYPE got = r.vt;
    VariantClear(&r);
    CString detail;
    detail.Format(L"(result type %d, stated %d)", static_cast<int>(got), static_cast<int>(vt));
    ThrowDispatchError(DispatchError::TypeMismatch, detail);
  }
}

// Type tags: the C++ parameter and result type of each automation type, and how a value goes
// into an argument VARIANT (ToArg returns true when the VARIANT owns a BSTR to free).
struct I4 {
  static constexpr VARTYPE vt = VT_I4;
  using param = long;
  using result = long;
  static bool ToArg(VARIANT& v, long x) {
    v.vt = VT_I4;
    v.lVal = x;
    return false;
  }
  static long FromResult(VARIANT& r) {
    ExpectResult(r, vt);
    return r.lVal;
  }
};
struct UI4 {
  static constexpr VARTYPE vt = VT_UI4;
  using param = ULONG;
  using result = ULONG;
  static bool ToArg(VARIANT& v, ULONG x) {
    v.vt = VT_UI4;
    v.ulVal = x;
    return false;
  }
  static ULONG FromResult(VARIANT& r) {
    ExpectResult(r, vt);
    return r.ulVal;
  }
};
struct R8 {
  static constexpr VARTYPE vt = VT_R8;
  using param = double;
  using result = double;
  static bool ToArg(VARIANT& v, double x) {
    v.vt = VT_R8;
    v.dblVal = x;
    return false;
  }
  static double FromResult(VARIANT& r) {
    ExpectResult(r, vt);
    return r.dblVal;
  }
};
struct Date {
  static constexpr VARTYPE vt = VT_DATE;
  using param = DATE;
  using result = DATE;
  static bool ToArg(VARIANT& v, DATE x) {
    v.vt = VT_DATE;
    v.date = x;
    return false;
  }
  static DATE FromResult(VARIANT& r) {
    ExpectResult(r, vt);
    return r.date;
  }
};
struct Bool {
  static constexpr VARTYPE vt = VT_BOOL;
  using param = BOOL;
  using result = BOOL;
  static bool ToArg(VARIANT& v, BOOL x) {
    v.vt = VT_BOOL;
    v.boolVal = x ? VARIANT_TRUE : VARIANT_FALSE;
    return false;
  }
  static BOOL FromResult(VARIANT& r) {
    ExpectResult(r, vt);
    return r.boolVal ? TRUE : FALSE;
  }
};
struct Bstr {
  static constexpr VARTYPE vt = VT_BSTR;
  using param = const wchar_t*;
  using result = CString;
  static bool ToArg(VARIANT& v, const wchar_t* x) {
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(x ? x : L"");
    return true;
  }
  static CString FromResult(VARIANT& r) {
    ExpectResult(r, vt);
    CString s(r.bstrVal ? r.bstrVal : L"", static_cast<int>(SysStringLen(r.bstrVal)));
    VariantClear(&r);
    return s;
  }
};
// A VARIANT argument is passed as it stands (borrowed); an index or a text converts to one on
// the stack. A VARIANT result is handed over.
struct Variant {
  static constexpr VARTYPE vt = VT_VARIANT;
  using param = const COleVariant&;
  using result = COleVariant;
  static bool ToArg(VARIANT& v, const COleVariant& x) {
    v = x;
    return false;
  }
  static COleVariant FromResult(VARIANT& r) {
    COleVariant out;
    static_cast<VARIANT&>(out) = r;
    VariantInit(&r);
    return out;
  }
};
// A dispatch argument is borrowed from its wrapper; a dispatch result's reference is owned by
// the returned wrapper (empty when the host answers none).
template <class T>
struct Disp {
  static constexpr VARTYPE vt = VT_DISPATCH;
  using param = const T&;
  using result = T;
  static bool ToArg(VARIANT& v, const T& x) {
    v.vt = VT_DISPATCH;
    v.pdispVal = x.m_lpDispatch;
    return false;
  }
  static T FromResult(VARIANT& r) {
    ExpectResult(r, vt);
    LPDISPATCH p = r.pdispVal;
    VariantInit(&r);
    return T(p);
  }
};
struct Void {
  static constexpr VARTYPE vt = VT_EMPTY;
  using result = void;
  static void FromResult(VARIANT& r) { VariantClear(&r); }
};
struct R8Ref {
  static constexpr VARTYPE vt = VT_BYREF | VT_R8;
  using param = double&;
  static bool ToArg(VARIANT& v, double& x) {
    v.vt = vt;
    v.pdblVal = &x;
    return false;
  }
};
struct DateRef {
  static constexpr VARTYPE vt = VT_BYREF | VT_DATE;
  using param = DATE&;
  static bool ToArg(VARIANT& v, DATE& x) {
    v.vt = vt;
    v.pdblVal = &x;
    return false;
  }  // DATE is a double
};
struct I4Ref {
  static constexpr VARTYPE vt = VT_BYREF | VT_I4;
  using param = long&;
  static bool ToArg(VARIANT& v, long& x) {
    v.vt = vt;
    v.plVal = &x;
    return false;
  }
};

template <std::size_t N>
struct ArgBlock {
  VARIANT v[N ? N : 1];
  bool owned[N ? N : 1] = {};
  ~ArgBlock() {
    for (std::size_t i = 0; i < N; ++i)
      if (owned[i]) SysFreeString(v[i].bstrVal);
  }
};

template <class F>
struct Sig;
template <class R, class... A>
struct Sig<R(A...)> {
  using result = typename R::result;
  static constexpr VARTYPE resultType = R::vt;
  static constexpr std::array<VARTYPE, sizeof...(A)> argTypes{A::vt...};

  static result Invoke(const COleDispatchDriver& d, DISPID id, WORD flags, typename A::param... a) {
    ArgBlock<sizeof...(A)> args;
    [[maybe_unused]] std::size_t i = 0;
    ((args.owned[i] = A::ToArg(args.v[i], a), ++i), ...);
    VARIANT r;
    d.InvokeHelperV(id, flags, args.v, static_cast<UINT>(sizeof...(A)), &r);
    return R::FromResult(r);
  }
};

// The wrappers' common base: it brings the type tags into the scope of every wrapper class.
class Wrapper : public COleDispatchDriver {
public:
  Wrapper() = default;
  explicit Wrapper(LPDISPATCH dispatch, BOOL autoRelease = TRUE) : COleDispatchDriver(dispatch, autoRelease) {}

protected:
  using I4 = disp::I4;
  using UI4 = disp::UI4;
  using R8 = disp::R8;
  using Date = disp::Date;
  using Bool = disp::Bool;
  using Bstr = disp::Bstr;
  using Variant = disp::Variant;
  using Void = disp::Void;
  using R8Ref = disp::R8Ref;
  using I4Ref = disp::I4Ref;
  using DateRef = disp::DateRef;
  template <class T>
  using Disp = disp::Disp<T>;
  template <class F>
  using Sig = disp::Sig<F>;
};
}  // namespace disp

// Pass 1: every wrapper class, so that results can name any of them.
#define DISP_BEGIN(I) class I;
#define DISP_END(I)
#define DISP_GET(I, M, Id, R)
#define DISP_PGET(I, M, Id, R, ...)
#define DISP_PUT(I, M, Id, V)
#define DISP_PPUT(I, M, Id, ...)
#define DISP_METHOD(I, M, Id, R, ...)
#include "celdralib/automation/Members.def"

// Pass 2: the classes with their member declarations.
#define DISP_BEGIN(I)              \
  class I : public disp::Wrapper { \
  public:                          \
    using Wrapper::Wrapper;
#define DISP_END(I) \
  }                 \
  ;
#define DISP_GET(I, M, Id, R) auto M() const->Sig<R()>::result;
#define DISP_PGET(I, M, Id, R, ...) \
  template <class... T>             \
  auto M(T&&... a) const->typename Sig<R(__VA_ARGS__)>::result;
#define DISP_PUT(I, M, Id, V) void Set##M(typename V::param value) const;
#define DISP_PPUT(I, M, Id, ...) \
  template <class... T>          \
  void Set##M(T&&... a) const;
#define DISP_METHOD(I, M, Id, R, ...) \
  template <class... T>               \
  auto M(T&&... a) const->typename Sig<R(__VA_ARGS__)>::result;
#include "celdralib/automation/Members.def"

// Pass 3: the member definitions, now that every result type is complete.
#define DISP_BEGIN(I)
#define DISP_END(I)
#define DISP_GET(I, M, Id, R) \
  inline auto I::M() const->Sig<R()>::result { return Sig<R()>::Invoke(*this, Id, DISPATCH_PROPERTYGET); }
#define DISP_PGET(I, M, Id, R, ...)                                                             \
  template <class... T>                                                                         \
  auto I::M(T&&... a) const->typename Sig<R(__VA_ARGS__)>::result {                             \
    return Sig<R(__VA_ARGS__)>::Invoke(*this, Id, DISPATCH_PROPERTYGET, std::forward<T>(a)...); \
  }
#define DISP_PUT(I, M, Id, V) \
  inline void I::Set##M(typename V::param value) const { Sig<Void(V)>::Invoke(*this, Id, DISPATCH_PROPERTYPUT, value); }
#define DISP_PPUT(I, M, Id, ...)                                                            \
  template <class... T>                                                                     \
  void I::Set##M(T&&... a) const {                                                          \
    Sig<Void(__VA_ARGS__)>::Invoke(*this, Id, DISPATCH_PROPERTYPUT, std::forward<T>(a)...); \
  }
#define DISP_METHOD(I, M, Id, R, ...)                                                      \
  template <class... T>                                                                    \
  auto I::M(T&&... a) const->typename Sig<R(__VA_ARGS__)>::result {                        \
    return Sig<R(__VA_ARGS__)>::Invoke(*this, Id, DISPATCH_METHOD, std::forward<T>(a)...); \
  }
#include "celdralib/automation/Members.def"
}  // namespace Vormek
