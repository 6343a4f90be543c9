#include "model/dispatch/Handlers.h"
#include "model/frames/Frames.h"
#include "model/sensors/SwathGeometry.h"

namespace model::handlers {

void RegisterEarth(HandlerTable& t) {
  t.Register(Member::CXEarth::GeodeticLatitude, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    CheckLatitude(a[0].dblVal);
    // On the sphere geocentric and geodetic latitude are one.
    SetR8(r, o.Context()->SurfaceModel() == kSurfaceSphere ? a[0].dblVal : GeocentricToGeodeticLatitudeDeg(a[0].dblVal));
  });
  t.Register(Member::CXEarth::SurfaceModel, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, o.Context()->SurfaceModel()); });
  t.Register(Member::CXEarth::SetSurfaceModel, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    if (!IsSurfaceModel(a[0].lVal)) Throw(DispatchError::InvalidArgument, L"(surface model must be 0, the sphere, or 1, WGS 84)");
    o.Context()->SetSurfaceModel(a[0].lVal);
  });
  t.Register(Member::CXEarth::SurfaceDistance, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    CheckLatitude(a[0].dblVal);
    CheckLatitude(a[2].dblVal);
    SetR8(r, SurfaceDistanceKm(o.Context()->SurfaceModel(), a[0].dblVal, a[1].dblVal, a[2].dblVal, a[3].dblVal));
  });
}

}  // namespace model::handlers
