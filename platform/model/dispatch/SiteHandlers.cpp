// Ground sites and their antennas.
#include "model/dispatch/Handlers.h"

namespace model::handlers {

void RegisterSite(HandlerTable& t) {
  RegisterList<Site, Member::CXSites>(t);
  RegisterNamed<Site, Member::CXSite>(t);
  t.Register(Member::CXSite::Antennas, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Site>(o).antennas.get()); });

  RegisterList<Antenna, Member::CXAntennas>(t);
  RegisterNamed<Antenna, Member::CXAntenna>(t);
}

}  // namespace model::handlers
