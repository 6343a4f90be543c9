/*
 * Answers the sun's zenith angle for a date and place from the context's sun, after the latitude
 * has been checked.
 */
#include "model/dispatch/Handlers.h"
#include "model/events/Events.h"
#include "model/frames/Frames.h"

namespace model::handlers {

void RegisterSun(HandlerTable& t) {
  t.Register(Member::CXSun::ZenithAngle, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    CheckLatitude(a[1].dblVal);
    SetR8(r, SunZenithAngleDeg(o.Context()->Sun(), a[0].date, a[1].dblVal, a[2].dblVal));
  });
}

}  // namespace model::handlers
