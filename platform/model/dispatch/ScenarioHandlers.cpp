// The scenario's root (CKelmor), its clock and its factory.
#include "model/dispatch/Handlers.h"

namespace model::handlers {

// The getters hand out the objects the scenario itself holds, not copies, so whatever a caller
// changes through a returned list or object changes the scenario.
void RegisterScenario(HandlerTable& t) {
  using M = Member::CKelmor;
  t.Register(M::Antennas,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).antennas.get()); });
  t.Register(M::Satellites,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).satellites.get()); });
  t.Register(M::Constellations,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).constellations.get()); });
  t.Register(M::Groups, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).groups.get()); });
  t.Register(M::Sites, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).sites.get()); });
  t.Register(M::Clock, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).clock.get()); });
  t.Register(M::Earth, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).earth.get()); });
  t.Register(M::Sun, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).sun.get()); });
  t.Register(M::Atmosphere,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).atmosphere.get()); });
  t.Register(M::Factory, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).factory.get()); });
  t.Register(M::Access, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).access.get()); });
  t.Register(M::SatelliteByName, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    // Whatever pointer the lookup gives goes straight to SetDispatch. What happens for an unknown
    // name is therefore settled in SatelliteByName, not in this handler.
    SetDispatch(r, As<Kelmor>(o).SatelliteByName(TextArg(a[0])));
  });

  // This function registers just the getters for the clock's span, and both ends go out through
  // SetDate as dates, not plain numbers.
  t.Register(Member::CXClock::Start, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Clock>(o).start); });
  t.Register(Member::CXClock::End, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Clock>(o).end); });

  // The three list makers here use the factory object only for its context. Each call makes a
  // separate list that is not attached to the scenario, so filling it leaves the scenario's own
  // lists alone. The factory's NewSwathList is registered in RegisterSwath, because swaths need
  // their own list class.
  t.Register(Member::CXFactory::NewTaskList, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    auto list = Make<ObjectList<Task>>(o.Context());
    SetDispatch(r, list.get());
  });
  t.Register(Member::CXFactory::NewSiteList, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    auto list = Make<ObjectList<Site>>(o.Context());
    SetDispatch(r, list.get());
  });
  // This makes a free-standing list, unlike the root's Antennas member, which returns the list the
  // scenario holds.
  t.Register(Member::CXFactory::NewAntennaList, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    auto list = Make<ObjectList<Antenna>>(o.Context());
    SetDispatch(r, list.get());
  });
}

}  // namespace model::handlers
