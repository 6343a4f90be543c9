#pragma once
// An automation object whose members the test scripts, for host answers the scenario never
// gives (degenerate node searches, a pole passage, a negative semi-major axis). A member it was
// not given fails as the host's unknown member does.
#include <atomic>
#include <functional>
#include <map>
#include <utility>

#include "mfc/Dispatch.h"

namespace orbittest {

class StubObject : public IDispatch {
public:
  using Handler = std::function<void(VARIANT* args, UINT count, VARIANT* result)>;
  static StubObject* Make() { return new StubObject(); }

  StubObject& On(DISPID id, Handler h) {
    m_members[id] = std::move(h);
    return *this;
  }
  // Shorthands for the result kinds the orbit charts read.
  StubObject& Text(DISPID id, const wchar_t* s) {
    return On(id, [s](VARIANT*, UINT, VARIANT* r) {
      r->vt = VT_BSTR;
      r->bstrVal = SysAllocString(s);
    });
  }
  StubObject& Date(DISPID id, std::function<DATE(DATE)> f) {
    return On(id, [f](VARIANT* a, UINT, VARIANT* r) {
      r->vt = VT_DATE;
      r->date = f(a[0].date);
    });
  }
  StubObject& Real(DISPID id, std::function<double(VARIANT*)> f) {
    return On(id, [f](VARIANT* a, UINT, VARIANT* r) {
      r->vt = VT_R8;
      r->dblVal = f(a);
    });
  }
  StubObject& Int(DISPID id, std::function<long(VARIANT*)> f) {
    return On(id, [f](VARIANT* a, UINT, VARIANT* r) {
      r->vt = VT_I4;
      r->lVal = f(a);
    });
  }
  // IsSame (8): true for this very object.
  StubObject& SameAsSelf() {
    return On(8, [this](VARIANT* a, UINT, VARIANT* r) {
      r->vt = VT_BOOL;
      r->boolVal = a[0].pdispVal == this ? VARIANT_TRUE : VARIANT_FALSE;
    });
  }
  StubObject& Object(DISPID id, IDispatch* o) {
    return On(id, [o](VARIANT*, UINT, VARIANT* r) {
      o->AddRef();
      r->vt = VT_DISPATCH;
      r->pdispVal = o;
    });
  }
  int Calls(DISPID id) const {
    auto it = m_calls.find(id);
    return it == m_calls.end() ? 0 : it->second;
  }

  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    ULONG r = --m_refs;
    if (r == 0) delete this;
    return r;
  }
  HRESULT Invoke(DISPID id, WORD, VARIANT* args, UINT count, VARIANT* result, EXCEPINFO* info) override {
    auto it = m_members.find(id);
    if (it == m_members.end()) {
      if (info) info->wCode = static_cast<WORD>(DispatchError::MemberNotFound);
      return DispatchErrorResult(DispatchError::MemberNotFound);
    }
    ++m_calls[id];
    VariantInit(result);
    it->second(args, count, result);
    return 0;
  }

private:
  StubObject() = default;
  virtual ~StubObject() = default;
  std::map<DISPID, Handler> m_members;
  std::map<DISPID, int> m_calls;
  std::atomic<ULONG> m_refs{1};
};

// Writes six by-reference doubles of CXOrbit::GetElements (args 2..7).
inline void PutSix(VARIANT* a, const double (&v)[6]) {
  for (int i = 0; i < 6; ++i) *a[2 + i].pdblVal = v[i];
}

}  // namespace orbittest
