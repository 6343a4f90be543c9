#include "model/dispatch/Handlers.h"
#include "model/frames/Frames.h"

namespace model::handlers {

void RegisterEarth(HandlerTable& t) {
  t.Register(Member::CXEarth::GeodeticLatitude, [](DispatchObject&, VARIANT* a, VARIANT* r) {
    CheckLatitude(a[0].dblVal);
    SetR8(r, GeocentricToGeodeticLatitudeDeg(a[0].dblVal));
  });
}

}  // namespace model::handlers
