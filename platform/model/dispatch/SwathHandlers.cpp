// Swath lists, swaths, their footprints and points.
#include "model/dispatch/Handlers.h"
#include "model/sensors/SensorObjects.h"

#include <cmath>

namespace model::handlers {

void RegisterSwath(HandlerTable& t) {
  t.Register(Member::CXFactory::NewSwathList, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    auto list = Make<SwathList>(o.Context());
    SetDispatch(r, list.get());
  });

  using L = Member::CXSwaths;
  RegisterList<Swath, L>(t);
  t.Register(L::Create, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    DATE start = a[1].date, end = a[2].date;
    if (!std::isfinite(start) || !std::isfinite(end) || TimeOrderKey(end) < TimeOrderKey(start))
      Throw(DispatchError::InvalidArgument, L"(a swath ends before it starts)");
    auto& list = As<SwathList>(o);
    auto swath = Make<Swath>(o.Context(), TextArg(a[0]), start, end);
    swath->daylightOnly = list.daylightOnly;
    swath->ascendingOnly = list.ascendingOnly;
    list.Add(swath);
    SetDispatch(r, swath.get());
  });
  t.Register(L::Compute, [](DispatchObject& o, VARIANT*, VARIANT*) { As<SwathList>(o).Compute(); });

  using S = Member::CXSwath;
  t.Register(S::Name, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<Swath>(o).name); });
  t.Register(S::Start, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Swath>(o).start); });
  t.Register(S::End, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Swath>(o).end); });
  t.Register(S::Footprints,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, &As<Swath>(o).FootprintObjects()); });
  t.Register(S::Flag34, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<Swath>(o).flagged); });
  t.Register(S::SetFlag34, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<Swath>(o).flagged = a[0].boolVal != 0; });
  t.Register(S::Display, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Swath>(o).display.get()); });
  t.Register(S::Compute, [](DispatchObject& o, VARIANT*, VARIANT*) { As<Swath>(o).ComputeFootprints(); });
  t.Register(Member::CXSwathDisplay::Visible,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<SwathDisplay>(o).visible); });
  t.Register(Member::CXSwathDisplay::SetVisible,
             [](DispatchObject& o, VARIANT* a, VARIANT*) { As<SwathDisplay>(o).visible = a[0].boolVal != 0; });
  t.Register(S::SetOrbit, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    As<Swath>(o).orbit = &ArgObject<Orbit>(a[0], Interface::CXOrbit);
  });
  t.Register(S::SetGeometry, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    As<Swath>(o).geometry = &ArgObject<SensorGeometry>(a[0], Interface::CXSensorGeometry);
  });
  t.Register(S::SetAttitude, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    As<Swath>(o).attitude = &ArgObject<Attitude>(a[0], Interface::CXAttitude);
  });
  t.Register(S::SetInstrument, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    if (!a[0].pdispVal) Throw(DispatchError::InvalidArgument, L"(no object given)");
    auto* source = dynamic_cast<ResolutionSource*>(a[0].pdispVal);
    if (!source) Throw(DispatchError::TypeMismatch, L"(neither swath settings nor an instrument)");
    As<Swath>(o).instrument = source;
  });
  t.Register(S::FootprintAt, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    auto& swath = As<Swath>(o);
    auto data = swath.FootprintAt(a[0].date);
    if (!data) return SetDispatch(r, nullptr);
    auto footprint = Make<Footprint>(o.Context(), *data, swath.SurfaceModel());
    SetDispatch(r, footprint.get());
  });
  t.Register(S::GroundSpeed,
             [](DispatchObject& o, VARIANT* a, VARIANT* r) { SetR8(r, As<Swath>(o).GroundSpeedKmPerS(a[0].date)); });

  RegisterList<Footprint, Member::CXFootprints>(t);
  t.Register(Member::CXFootprint::Time,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Footprint>(o).time); });
  t.Register(Member::CXFootprint::Points,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, &As<Footprint>(o).Points()); });

  RegisterList<GeoPoint, Member::CXGeoPoints>(t);
  using P = Member::CXGeoPoint;
  t.Register(P::Latitude, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<GeoPoint>(o).latitudeDeg); });
  t.Register(P::Longitude, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<GeoPoint>(o).longitudeDeg); });
  t.Register(P::GetPosition, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    const Vec3 p = As<GeoPoint>(o).ecefM;
    *a[0].pdblVal = p.x;
    *a[1].pdblVal = p.y;
    *a[2].pdblVal = p.z;
  });
}

}  // namespace model::handlers
