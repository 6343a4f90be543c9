/*
 * Holds the latitude check the handlers share and the one function that calls each interface's
 * registration while the handler table is being filled.
 */
#include "model/dispatch/Handlers.h"

#include <cmath>

namespace model {
namespace handlers {

void CheckLatitude(double latitudeDeg) {
  // Written as a negated comparison so that NaN, for which it is false, is refused too.
  if (!(std::fabs(latitudeDeg) <= 90.0)) Throw(DispatchError::InvalidArgument, L"(latitude outside -90 to 90 deg)");
}

}  // namespace handlers

void RegisterScenarioHandlers(HandlerTable& t) {
  handlers::RegisterScenario(t);
  handlers::RegisterEarth(t);
  handlers::RegisterSun(t);
  handlers::RegisterAtmosphere(t);
  handlers::RegisterTasks(t);
  handlers::RegisterSatellite(t);
  handlers::RegisterConstellation(t);
  handlers::RegisterOrbit(t);
  handlers::RegisterSensor(t);
  handlers::RegisterSite(t);
  handlers::RegisterMap(t);
  handlers::RegisterMapView(t);
  handlers::RegisterSwath(t);
  handlers::RegisterAccess(t);
}

}  // namespace model
