// Ground sites and their antennas: style, horizon mask, minimum elevations and slant range.
#include <cmath>

#include "model/dispatch/Handlers.h"
#include "model/orbits/OrbitQuantities.h"

namespace model::handlers {

// An antenna carries two separate limits. Mask is a set of points looked up by azimuth, while
// ElevationMask holds one elevation for acquisition and one for loss of signal, with its own
// enabled flag.
void RegisterSite(HandlerTable& t) {
  RegisterList<Site, Member::CXSites>(t);
  RegisterNamed<Site, Member::CXSite>(t);
  t.Register(Member::CXSite::Antennas,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Site>(o).antennas.get()); });

  RegisterList<Antenna, Member::CXAntennas>(t);
  using M = Member::CXAntenna;
  RegisterNamed<Antenna, M>(t);
  t.Register(M::Style, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Antenna>(o).style.get()); });
  t.Register(M::Mask, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Antenna>(o).mask.get()); });
  t.Register(M::ElevationMask,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Antenna>(o).elevationMask.get()); });
  t.Register(M::MaskElevation, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    // NaN and both infinities are stopped here, before the point lookup, where a NaN would make
    // each comparison false. Finite azimuths pass without a range check.
    if (!std::isfinite(a[0].dblVal)) Throw(DispatchError::InvalidArgument, L"(azimuth not finite)");
    // The answer comes from the mask's points alone; the ElevationMask's enabled flag plays no
    // part in it.
    SetR8(r, MaskElevationDeg(As<Antenna>(o).mask->points, a[0].dblVal));
  });
  t.Register(M::Range, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    auto& orbit = ArgObject<Orbit>(a[0], Interface::CXOrbit);
    // The one date serves both to pick the orbit path and to turn the position into the
    // Earth-fixed frame. The Earth turns about a quarter of a degree a minute, so two different
    // times would put the satellite in the wrong place relative to the antenna.
    const DATE at = a[1].date;
    // The position comes in kilometres and is scaled to metres to match the antenna's frame, whose
    // range comes back in metres.
    const Vec3 p = 1000.0 * EarthFixedPositionKm(orbit.PathAt(at), at);
    // The result goes back to kilometres: a slant range of 1250000 m is returned as 1250. It is a
    // plain distance, so it is also given when the satellite is below the horizon.
    SetR8(r, LookAngleFromStation(As<Antenna>(o).Frame(), p).rangeM / 1000.0);
  });

  // Uplink and downlink are independent flags, so an antenna can have both, one or neither.
  t.Register(M::Uplink, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<Antenna>(o).uplink); });
  t.Register(M::SetUplink, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<Antenna>(o).uplink = a[0].boolVal != 0; });
  t.Register(M::Downlink, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<Antenna>(o).downlink); });
  t.Register(M::SetDownlink,
             [](DispatchObject& o, VARIANT* a, VARIANT*) { As<Antenna>(o).downlink = a[0].boolVal != 0; });
  t.Register(M::DeliveryDelay,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<Antenna>(o).deliveryDelayHours); });
  t.Register(M::SetDeliveryDelay, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    As<Antenna>(o).deliveryDelayHours = FiniteArg(a[0], L"DeliveryDelay");
  });
  // The decision is left to the antenna's Serves method; this handler only resolves the satellite
  // argument.
  t.Register(M::Serves, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetBool(r, As<Antenna>(o).Serves(ArgObject<Satellite>(a[0], Interface::CXSatellite)));
  });

  t.Register(Member::CXAntennaStyle::Color,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetUI4(r, As<AntennaStyle>(o).color); });
  // This counts the azimuth mask's points, cast because the automation result is a 32-bit integer.
  t.Register(Member::CXAntennaMask::Count, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    SetI4(r, static_cast<long>(As<AntennaMask>(o).points.size()));
  });
  using E = Member::CXElevationMask;
  t.Register(E::Enabled, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<ElevationMask>(o).enabled); });
  t.Register(E::AosElevation,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<ElevationMask>(o).aosElevationDeg); });
  t.Register(E::LosElevation,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<ElevationMask>(o).losElevationDeg); });
}

}  // namespace model::handlers
