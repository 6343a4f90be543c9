// Constellations and groups.
#include "model/dispatch/Handlers.h"

namespace model::handlers {

// Both kinds get the common list and name rows from the templates; only the rows that reach their
// inner lists are written out here.
void RegisterConstellation(HandlerTable& t) {
  using M = Member::CXConstellation;
  RegisterList<Constellation, Member::CXConstellations>(t);
  RegisterNamed<Constellation, M>(t);
  t.Register(M::Satellites,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Constellation>(o).satellites.get()); });

  using G = Member::CXGroup;
  RegisterList<Group, Member::CXGroups>(t);
  RegisterNamed<Group, G>(t);
  t.Register(G::Satellites,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Group>(o).satellites.get()); });
  // Answers the group's own list, not a copy, so what a client adds or clears there changes the
  // group.
  t.Register(G::Constellations,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Group>(o).constellations.get()); });
}

}  // namespace model::handlers
