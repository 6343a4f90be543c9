#include "model/dispatch/Handlers.h"

namespace model::handlers {

void RegisterConstellation(HandlerTable& t) {
  using M = Member::CXConstellation;
  RegisterList<Constellation, Member::CXConstellations>(t);
  RegisterNamed<Constellation, M>(t);
  t.Register(M::Satellites,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Constellation>(o).satellites.get()); });
}

}  // namespace model::handlers
