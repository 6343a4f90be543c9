// Satellites and what hangs off one: its style, attitude and solar panels.
#include "model/dispatch/Handlers.h"
#include "model/sensors/SensorObjects.h"

namespace model::handlers {

// Each handler gets the target object, its argument array and a result slot; the setters and
// Update leave the slot alone. As<> is given the C++ class that belongs to the member's interface,
// so a member id and its cast must be changed together.
void RegisterSatellite(HandlerTable& t) {
  using M = Member::CXSatellite;
  RegisterList<Satellite, Member::CXSatellites>(t);
  t.Register(Member::CXSatellites::NewSelection, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    // The local handle lets go of the selection when the handler returns, so after that only the
    // reference handed over through the result keeps it alive. The selection is tied to the list's
    // context and is not stored in the list.
    auto selection = Make<SatelliteSelection>(o.Context());
    SetDispatch(r, selection.get());
  });
  RegisterNamed<Satellite, M>(t);
  t.Register(M::Style, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Satellite>(o).style.get()); });
  t.Register(M::Sensors,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Satellite>(o).sensors.get()); });
  t.Register(M::Orbit,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Satellite>(o).CurrentOrbit()); });
  t.Register(M::Orbits, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Satellite>(o).orbits.get()); });
  t.Register(M::InternationalDesignator,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<Satellite>(o).internationalDesignator); });
  // Identity is by address: two satellites with equal names and orbits still give false, and only
  // the very same object gives true.
  t.Register(M::IsSame, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetBool(r, &ArgObject<Satellite>(a[0], Interface::CXSatellite) == &o);
  });
  // The sort works on the satellite itself, and the bool that SortSatelliteSwaths returns is
  // passed on as the result.
  t.Register(M::Method63, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, SortSatelliteSwaths(As<Satellite>(o))); });
  t.Register(M::Attitude,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Satellite>(o).attitude.get()); });
  t.Register(M::SolarPanels,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Satellite>(o).solarPanels.get()); });
  t.Register(M::AttitudeFor, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetDispatch(r, As<Satellite>(o).AttitudeFor(ArgObject<Orbit>(a[0], Interface::CXOrbit)));
  });
  t.Register(M::HistoricalOrbit, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    // The orbit comes back as a counted reference, so h must hold it until SetDispatch has handed
    // it over; calling get() on a temporary in a separate statement would leave a dangling
    // pointer.
    Ref<Orbit> h = As<Satellite>(o).HistoricalOrbit(a[0].date, a[1].date);
    SetDispatch(r, h.get());
  });

  t.Register(Member::CXSatelliteStyle::Color,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetUI4(r, As<SatelliteStyle>(o).color); });
  t.Register(Member::CXAttitude::Name,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<Attitude>(o).name); });
  // Yaw, Roll and Pitch each run AnglesAt again and keep one component. A caller who wants one
  // consistent triple has to pass the same orbit and date to all three.
  t.Register(Member::CXAttitude::Yaw, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, As<Attitude>(o).AnglesAt(ArgObject<Orbit>(a[0], Interface::CXOrbit), a[1].date).yaw);
  });
  t.Register(Member::CXAttitude::Roll, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, As<Attitude>(o).AnglesAt(ArgObject<Orbit>(a[0], Interface::CXOrbit), a[1].date).roll);
  });
  t.Register(Member::CXAttitude::Pitch, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, As<Attitude>(o).AnglesAt(ArgObject<Orbit>(a[0], Interface::CXOrbit), a[1].date).pitch);
  });
  t.Register(M::Doppler, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    const Orbit& orbit = ArgObject<Orbit>(a[0], Interface::CXOrbit);
    // The satellite's own attitude is used, not one looked up through AttitudeFor, and it is
    // dereferenced, so it has to be set before this call.
    SetR8(r, PointTargetDopplerHz(orbit, *As<Satellite>(o).attitude, a[1].date, a[2].dblVal, a[3].dblVal));
  });

  t.Register(M::DeliveryDelay,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<Satellite>(o).deliveryDelayHours); });
  t.Register(M::SetDeliveryDelay, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    // FiniteArg runs before the store, so if it throws the old delay stays. The value is in hours.
    As<Satellite>(o).deliveryDelayHours = FiniteArg(a[0], L"DeliveryDelay");
  });
  t.Register(M::Update, [](DispatchObject& o, VARIANT*, VARIANT*) { As<Satellite>(o).Update(); });

  using P = Member::CXSolarPanels;
  t.Register(P::Count, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    SetI4(r, static_cast<long>(As<SolarPanels>(o).panels.size()));
  });
  // The attitude is an argument rather than taken from the satellite, so power can be worked out
  // for any orbit and attitude pair without changing the satellite.
  t.Register(P::Power, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    const Orbit& orbit = ArgObject<Orbit>(a[0], Interface::CXOrbit);
    const Attitude& attitude = ArgObject<Attitude>(a[1], Interface::CXAttitude);
    SetR8(r, As<SolarPanels>(o).PowerW(orbit, attitude, a[2].date));
  });
}

}  // namespace model::handlers
