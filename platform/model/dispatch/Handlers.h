#pragma once
// What the handler files share: the model object behind a call, failures, and the rows every
// named object and every list answer alike. Each interface's handlers live in their own file
// (OrbitHandlers.cpp, SatelliteHandlers.cpp, ...) and register by member name, so an id is
// written only in Members.def. Each handler runs with its arguments' count and types already
// checked against the row.
#include <cmath>

#include "model/dispatch/DispatchObject.h"
#include "model/scenario/Scenario.h"

namespace model::handlers {

namespace Member = Vormek::Member;

template <class T>
T& As(DispatchObject& o) {
  return static_cast<T&>(o);
}

[[noreturn]] inline void Throw(DispatchError code, const wchar_t* detail) { throw DispatchFailure{code, detail}; }

// The model object behind a dispatch argument, which must answer interface iface.
template <class T>
T& ArgObject(const VARIANT& a, Vormek::Interface iface) {
  if (!a.pdispVal) Throw(DispatchError::InvalidArgument, L"(no object given)");
  auto* o = dynamic_cast<DispatchObject*>(a.pdispVal);
  if (!o || o->Iface() != iface) Throw(DispatchError::TypeMismatch, L"(object of another kind)");
  return static_cast<T&>(*o);
}

inline const wchar_t* TextArg(const VARIANT& a) { return a.bstrVal ? a.bstrVal : L""; }

// A number put into the model must be finite; the value stays as it was.
inline double FiniteArg(const VARIANT& a, const wchar_t* member) {
  if (!std::isfinite(a.dblVal)) {
    CString detail;
    detail.Format(L"(%s: not a finite number)", member);
    throw DispatchFailure{DispatchError::InvalidArgument, detail};
  }
  return a.dblVal;
}

void CheckLatitude(double latitudeDeg);

// Method15 of swath and task lists: the arguments (0, 3, false) sort by start time, the only
// order the model keeps; others are refused.
inline void CheckSortByStart(const VARIANT* a) {
  if (a[0].lVal != 0 || a[1].lVal != 3 || a[2].boolVal)
    Throw(DispatchError::InvalidArgument, L"(Method15 sorts by start with (0, 3, false) only)");
}

// Name and Visible of a named scenario object; M is its interface's member rows.
template <class T, class M>
void RegisterNamed(HandlerTable& t) {
  t.Register(M::Name, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<T>(o).name); });
  t.Register(M::Visible, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<T>(o).visible); });
  t.Register(M::SetVisible, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<T>(o).visible = a[0].boolVal != 0; });
}

// Count and Item of a list of T.
template <class T, class M>
void RegisterCountItem(HandlerTable& t) {
  using L = ObjectList<T>;
  t.Register(M::Count, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<L>(o).Count()); });
  // Item: a 1-based index or a name; none when there is no such item.
  t.Register(M::Item, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    auto& list = As<L>(o);
    if (a[0].vt == VT_I4) SetDispatch(r, list.At(a[0].lVal));
    else if (a[0].vt == VT_BSTR) SetDispatch(r, list.Find(TextArg(a[0])));
    else Throw(DispatchError::TypeMismatch, L"(Item takes an index or a name)");
  });
}

// The collection rows of a list of T (Members.def's DISP_COLLECTION_MEMBERS).
template <class T, class M>
void RegisterList(HandlerTable& t) {
  using L = ObjectList<T>;
  RegisterCountItem<T, M>(t);
  t.Register(M::Add,
             [](DispatchObject& o, VARIANT* a, VARIANT*) { As<L>(o).Add(Ref<T>(&ArgObject<T>(a[0], T::kInterface))); });
  t.Register(M::Clear, [](DispatchObject& o, VARIANT*, VARIANT*) { As<L>(o).items.clear(); });
  t.Register(M::Contains, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    if (a[0].vt != VT_BSTR) Throw(DispatchError::TypeMismatch, L"(Contains takes a name)");
    SetBool(r, As<L>(o).Find(TextArg(a[0])) != nullptr);
  });
  t.Register(M::AddList, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    auto& other = ArgObject<L>(a[0], T::kListInterface);
    // Copied first: the other list may be this one.
    auto items = other.items;
    for (auto& item : items) As<L>(o).Add(item);
  });
}

// One per handler file.
void RegisterScenario(HandlerTable& t);       // CKelmor, CXClock, CXFactory
void RegisterEarth(HandlerTable& t);          // CXEarth
void RegisterSun(HandlerTable& t);            // CXSun
void RegisterAtmosphere(HandlerTable& t);     // CXAtmosphere
void RegisterTasks(HandlerTable& t);          // CXTasks, CXTask
void RegisterSatellite(HandlerTable& t);      // CXSatellite(s), style, attitude, solar panels
void RegisterConstellation(HandlerTable& t);  // CXConstellation(s), CXGroup(s)
void RegisterOrbit(HandlerTable& t);          // CXOrbit, CXOrbits
void RegisterSensor(HandlerTable& t);         // CXSensor(s), CXSensorMode(s)
void RegisterSite(HandlerTable& t);           // CXSite(s), CXAntenna(s), antenna style and masks
void RegisterAccess(HandlerTable& t);         // CXAccessAnalysis, CXSatelliteSelection, CXSelectionList
void RegisterMap(HandlerTable& t);            // CKelmor's map parts, regions, layers, colour maps
void RegisterMapView(HandlerTable& t);        // CKelmor's camera and projection choice, CXCamera, ExportBox
void RegisterSwath(HandlerTable& t);          // CXSwaths, CXSwath, footprints and points, CXFactory::NewSwathList

}  // namespace model::handlers
