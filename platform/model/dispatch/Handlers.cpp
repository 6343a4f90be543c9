// Thin adapters from the member table's rows onto the scenario objects. Each handler runs with
// its arguments' count and types already checked against the row.
#include "model/dispatch/DispatchObject.h"
#include "model/scenario/Scenario.h"

namespace model {
namespace {
using K = Vormek::MemberKind;

template <class T>
T& As(DispatchObject& o) {
  return static_cast<T&>(o);
}

[[noreturn]] void Throw(DispatchError code, const wchar_t* detail) { throw DispatchFailure{code, detail}; }

// The model object behind a dispatch argument, which must answer interface iface.
template <class T>
T& ArgObject(const VARIANT& a, Interface iface) {
  if (!a.pdispVal) Throw(DispatchError::InvalidArgument, L"(no object given)");
  auto* o = dynamic_cast<DispatchObject*>(a.pdispVal);
  if (!o || o->Iface() != iface) Throw(DispatchError::TypeMismatch, L"(object of another kind)");
  return static_cast<T&>(*o);
}

template <class T>
void RegisterNamed(HandlerTable& t) {
  constexpr Interface I = T::kInterface;
  t.Register(I, 1, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<T>(o).name); });
  t.Register(I, 11, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<T>(o).visible); });
  t.Register(I, 11, K::Put, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<T>(o).visible = a[0].boolVal != 0; });
}

template <class T>
void RegisterList(HandlerTable& t) {
  using L = ObjectList<T>;
  constexpr Interface I = T::kListInterface;
  t.Register(I, 1, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<L>(o).Count()); });
  // Item: a 1-based index or a name; none when there is no such item.
  t.Register(I, 18, K::ParamGet, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    auto& list = As<L>(o);
    if (a[0].vt == VT_I4) SetDispatch(r, list.At(a[0].lVal));
    else if (a[0].vt == VT_BSTR) SetDispatch(r, list.Find(a[0].bstrVal ? a[0].bstrVal : L""));
    else Throw(DispatchError::TypeMismatch, L"(Item takes an index or a name)");
  });
  t.Register(I, 7, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    As<L>(o).Add(Ref<T>(&ArgObject<T>(a[0], T::kInterface)));
  });
  t.Register(I, 8, K::Method, [](DispatchObject& o, VARIANT*, VARIANT*) { As<L>(o).items.clear(); });
  t.Register(I, 14, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    if (a[0].vt != VT_BSTR) Throw(DispatchError::TypeMismatch, L"(Contains takes a name)");
    SetBool(r, As<L>(o).Find(a[0].bstrVal ? a[0].bstrVal : L"") != nullptr);
  });
  t.Register(I, 16, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    auto& other = ArgObject<L>(a[0], T::kListInterface);
    // Copied first: the other list may be this one.
    auto items = other.items;
    for (auto& item : items) As<L>(o).Add(item);
  });
}
}  // namespace

void RegisterScenarioHandlers(HandlerTable& t) {
  RegisterList<Satellite>(t);
  RegisterList<Constellation>(t);
  RegisterList<Site>(t);
  RegisterList<Antenna>(t);
  RegisterList<Sensor>(t);
  RegisterList<SensorMode>(t);
  RegisterList<Orbit>(t);
  RegisterNamed<Satellite>(t);
  RegisterNamed<Constellation>(t);
  RegisterNamed<Site>(t);
  RegisterNamed<Antenna>(t);
  RegisterNamed<Sensor>(t);
  RegisterNamed<SensorMode>(t);
  RegisterNamed<Orbit>(t);

  t.Register(Interface::CKelmor, 2, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).antennas.get()); });
  t.Register(Interface::CKelmor, 3, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).satellites.get()); });
  t.Register(Interface::CKelmor, 19, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).constellations.get()); });
  t.Register(Interface::CKelmor, 21, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).sites.get()); });
  t.Register(Interface::CKelmor, 29, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).clock.get()); });
  t.Register(Interface::CKelmor, 115, K::ParamGet, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetDispatch(r, As<Kelmor>(o).SatelliteByName(a[0].bstrVal ? a[0].bstrVal : L""));
  });

  t.Register(Interface::CXClock, 4, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Clock>(o).start); });
  t.Register(Interface::CXClock, 5, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Clock>(o).end); });

  t.Register(Interface::CXSatellite, 14, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Satellite>(o).style.get()); });
  t.Register(Interface::CXSatellite, 23, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Satellite>(o).sensors.get()); });
  t.Register(Interface::CXSatellite, 30, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Satellite>(o).CurrentOrbit()); });
  t.Register(Interface::CXSatelliteStyle, 10, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetUI4(r, As<SatelliteStyle>(o).color); });

  t.Register(Interface::CXConstellation, 23, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Constellation>(o).satellites.get()); });
  t.Register(Interface::CXSensor, 23, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Sensor>(o).modes.get()); });
  t.Register(Interface::CXSite, 27, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Site>(o).antennas.get()); });

  t.Register(Interface::CXOrbit, 19, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<Orbit>(o).kind); });
  t.Register(Interface::CXOrbit, 20, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Orbit>(o).Epoch()); });
  t.Register(Interface::CXOrbit, 36, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Orbit>(o).members.get()); });
  t.Register(Interface::CXOrbit, 60, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<Orbit>(o).listPeriodDays); });
  t.Register(Interface::CXOrbits, 25, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetDispatch(r, OrbitAt(As<ObjectList<Orbit>>(o), a[0].date));
  });
}

}  // namespace model
