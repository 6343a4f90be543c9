// Access analyses (CXAccessAnalysis) and the satellite selections they compute contacts for.
#include <cmath>

#include "model/dispatch/Handlers.h"

namespace model::handlers {
namespace {

// An orbit, or a satellite for its current orbit.
Ref<Orbit> OrbitArg(const VARIANT& a) {
  // Tested first so that a missing object is reported as InvalidArgument; without this a null
  // would fall through to the TypeMismatch at the end.
  if (!a.pdispVal) Throw(DispatchError::InvalidArgument, L"(no object given)");
  // The cast gives null for an IDispatch that is not one of the model's, so Iface() is asked only
  // of model objects, and its answer is what justifies the static_casts.
  auto* obj = dynamic_cast<DispatchObject*>(a.pdispVal);
  if (obj && obj->Iface() == Interface::CXOrbit) return Ref<Orbit>(static_cast<Orbit*>(obj));
  if (obj && obj->Iface() == Interface::CXSatellite) {
    // Resolved now, once: the caller receives the orbit itself, so a satellite given another orbit
    // later does not change what was added.
    Orbit* current = static_cast<Satellite*>(obj)->CurrentOrbit();
    if (!current) Throw(DispatchError::InvalidArgument, L"(the satellite has no orbit)");
    return Ref<Orbit>(current);
  }
  Throw(DispatchError::TypeMismatch, L"(an orbit or a satellite)");
}

// Orbits are compared by identity, not by name or elements: the same object twice leaves one
// entry, while two separate orbits with equal elements are both kept.
void AddOnce(SelectionList& list, const Ref<Orbit>& orbit) {
  for (const auto& o : list.orbits)
    if (o.get() == orbit.get()) return;
  list.orbits.push_back(orbit);
}

}  // namespace

void RegisterAccess(HandlerTable& t) {
  using M = Member::CXAccessAnalysis;
  t.Register(M::NewAnalysis, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    // The local Ref holds one reference and SetDispatch adds the caller's, so the object outlives
    // this handler.
    auto analysis = Make<AccessAnalysis>(o.Context());
    SetDispatch(r, analysis.get());
  });
  t.Register(M::Antennas,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<AccessAnalysis>(o).antennas.get()); });
  t.Register(M::SetAntennas, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    // The list is shared with the caller rather than copied, so later edits to it reach the
    // analysis. A wrong argument throws before the assignment and leaves the old list in place.
    As<AccessAnalysis>(o).antennas =
        Ref<ObjectList<Antenna>>(&ArgObject<ObjectList<Antenna>>(a[0], Interface::CXAntennas));
  });
  t.Register(M::Sites,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<AccessAnalysis>(o).sites.get()); });
  t.Register(M::SetSites, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    As<AccessAnalysis>(o).sites = Ref<ObjectList<Site>>(&ArgObject<ObjectList<Site>>(a[0], Interface::CXSites));
  });
  t.Register(M::ComputeContacts, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    const DATE start = a[1].date, end = a[2].date;
    // Order is judged on the keys because raw automation dates run backwards within a negative
    // day: -1.75 is later than -1.25. Equal ends pass as an empty span.
    if (!std::isfinite(start) || !std::isfinite(end) || TimeOrderKey(end) < TimeOrderKey(start))
      Throw(DispatchError::InvalidArgument, L"(the span ends before it starts)");
    // A satellite stands for a selection of its current orbit.
    auto* given = a[0].pdispVal ? dynamic_cast<DispatchObject*>(a[0].pdispVal) : nullptr;
    // Declared outside the if so that the temporary selection stays alive through ComputeContacts.
    Ref<SatelliteSelection> own;
    if (given && given->Iface() == Interface::CXSatellite) {
      own = Make<SatelliteSelection>(o.Context());
      own->list->orbits.push_back(OrbitArg(a[0]));
    }
    // A null argument also comes this way, and ArgObject refuses it.
    auto& selection = own ? *own : ArgObject<SatelliteSelection>(a[0], Interface::CXSatelliteSelection);
    auto tasks = As<AccessAnalysis>(o).ComputeContacts(*selection.list, start, end);
    SetDispatch(r, tasks.get());
  });

  t.Register(Member::CXSatelliteSelection::List,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<SatelliteSelection>(o).list.get()); });
  using L = Member::CXSelectionList;
  t.Register(L::Add, [](DispatchObject& o, VARIANT* a, VARIANT*) { AddOnce(As<SelectionList>(o), OrbitArg(a[0])); });
  t.Register(L::SetSatellite, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    auto& list = As<SelectionList>(o);
    list.current = OrbitArg(a[0]);
    // Keeps the current orbit among the list's orbits. The previous current one stays listed, and
    // Add never changes which is current.
    AddOnce(list, list.current);
  });
}

}  // namespace model::handlers
