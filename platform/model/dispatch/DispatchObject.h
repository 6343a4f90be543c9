#pragma once
// The model's side of automation: DispatchObject is what every scenario object derives from.
// It counts references, and answers Invoke through the handler registered for its interface
// and the call's dispatch id and kind (one indexed lookup per call). The argument count and
// types are checked against the member table before a handler runs, so handlers read their
// arguments directly. The DispatchContext, shared by all objects of one scenario, counts calls,
// injects faults for tests and counts live objects.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "celdralib/automation/MemberTable.h"
#include "mfc/Dispatch.h"
#include "model/bodies/Sun.h"

namespace model {

class DispatchContext {
public:
  // The n-th call from now fails (1: the next one); once, then the plan is spent.
  void FailNthCall(std::uint64_t n) { m_failAt = n ? m_calls + n : 0; }
  // Every call of that member (any call kind) fails until ClearFaults.
  void FailMember(Vormek::Interface iface, DISPID id) { m_failMembers.emplace_back(iface, id); }
  // Every call of that member that answers an object answers none (a null VT_DISPATCH) until
  // ClearFaults: the empty wrappers a client must test for.
  void EmptyMember(Vormek::Interface iface, DISPID id) { m_emptyMembers.emplace_back(iface, id); }
  bool AnswersEmpty(Vormek::Interface iface, DISPID id) const {
    for (const auto& m : m_emptyMembers)
      if (m.first == iface && m.second == id) return true;
    return false;
  }
  void ClearFaults() {
    m_failAt = 0;
    m_failMembers.clear();
    m_emptyMembers.clear();
  }
  std::uint64_t CallCount() const { return m_calls; }
  // The scenario's Sun, shared by its objects: its node table makes repeated samples cheap.
  const SunEphemeris& Sun() const { return m_sun; }
  long LiveObjects() const { return m_live.load(); }
  // CXEarth::SurfaceModel, global to the scenario: 0 the mean-radius sphere, 1 WGS 84.
  long SurfaceModel() const { return m_surfaceModel; }
  void SetSurfaceModel(long model) { m_surfaceModel = model; }

  // Counts the call; true when it must fail.
  bool OnCall(Vormek::Interface iface, DISPID id) {
    ++m_calls;
    if (m_failAt && m_calls == m_failAt) {
      m_failAt = 0;
      return true;
    }
    for (const auto& m : m_failMembers)
      if (m.first == iface && m.second == id) return true;
    return false;
  }
  void ObjectCreated() { ++m_live; }
  void ObjectDestroyed() { --m_live; }

private:
  std::uint64_t m_calls = 0;
  std::uint64_t m_failAt = 0;
  std::vector<std::pair<Vormek::Interface, DISPID>> m_failMembers;
  std::vector<std::pair<Vormek::Interface, DISPID>> m_emptyMembers;
  std::atomic<long> m_live{0};
  long m_surfaceModel = 1;
  SunEphemeris m_sun;
};

// A handler's failure: the code and a detail naming what was wrong.
struct DispatchFailure {
  DispatchError code;
  CString detail;
};

class DispatchObject;
using Handler = void (*)(DispatchObject& self, VARIANT* args, VARIANT* result);

class DispatchObject : public IDispatch {
public:
  DispatchObject(Vormek::Interface iface, std::shared_ptr<DispatchContext> context);
  DispatchObject(const DispatchObject&) = delete;
  DispatchObject& operator=(const DispatchObject&) = delete;

  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override;
  HRESULT Invoke(DISPID id, WORD flags, VARIANT* args, UINT argCount, VARIANT* result, EXCEPINFO* info) override;

  Vormek::Interface Iface() const { return m_iface; }
  const std::shared_ptr<DispatchContext>& Context() const { return m_context; }
  ULONG RefCount() const { return m_refs.load(); }

protected:
  virtual ~DispatchObject();

private:
  std::atomic<ULONG> m_refs{0};
  Vormek::Interface m_iface;
  std::shared_ptr<DispatchContext> m_context;
};

// An owning pointer to a model object (AddRef on copy, Release on destruction).
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(T* p) : m_p(p) {
    if (m_p) m_p->AddRef();
  }
  Ref(const Ref& o) : Ref(o.m_p) {}
  Ref(Ref&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& o) : Ref(o.get()) {}
  Ref& operator=(Ref o) noexcept {
    std::swap(m_p, o.m_p);
    return *this;
  }
  ~Ref() {
    if (m_p) m_p->Release();
  }
  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  // An added reference for a caller who will own it (a dispatch result).
  T* AddRefed() const {
    if (m_p) m_p->AddRef();
    return m_p;
  }

private:
  T* m_p = nullptr;
};

template <class T, class... A>
Ref<T> Make(const std::shared_ptr<DispatchContext>& context, A&&... a) {
  return Ref<T>(new T(context, std::forward<A>(a)...));
}

// The registry of handlers, filled once from the member table's rows that the model serves.
class HandlerTable {
public:
  static const HandlerTable& Instance();
  // The handler and its row for a call; null when the model does not serve it.
  const Handler* Find(Vormek::Interface iface, DISPID id, WORD flags, const Vormek::MemberInfo** row) const;
  // Registers the handler for a member of the table (Vormek::Member::CXOrbit::Height); a
  // member whose row the table lacks is a programming error and aborts start-up.
  void Register(const Vormek::MemberId& member, Handler h);

private:
  struct Slot {
    Handler handler = nullptr;
    const Vormek::MemberInfo* row = nullptr;
  };
  // Standard ids are negative (Refresh -550): they sit after the positive ones' range.
  static std::size_t SlotIndex(DISPID id) {
    return id >= 0 ? static_cast<std::size_t>(id) : kStandardBase + static_cast<std::size_t>(-static_cast<long>(id));
  }
  static constexpr std::size_t kStandardBase = 1024;
  // [interface][slot of the dispatch id][get, put, method]
  std::vector<std::vector<std::array<Slot, 3>>> m_slots;
};

// Every interface's handlers (Handlers.cpp).
void RegisterScenarioHandlers(HandlerTable& table);

// Result helpers for handlers.
void SetI4(VARIANT* r, long v);
void SetUI4(VARIANT* r, ULONG v);
void SetR8(VARIANT* r, double v);
void SetDate(VARIANT* r, DATE v);
void SetBool(VARIANT* r, bool v);
void SetBstr(VARIANT* r, const std::wstring& v);
void SetDispatch(VARIANT* r, DispatchObject* v);  // adds a reference; null gives none

}  // namespace model
