// Sensors and their modes.
#include "model/dispatch/Handlers.h"

namespace model::handlers {

void RegisterSensor(HandlerTable& t) {
  RegisterList<Sensor, Member::CXSensors>(t);
  RegisterNamed<Sensor, Member::CXSensor>(t);
  t.Register(Member::CXSensor::Modes, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Sensor>(o).modes.get()); });

  RegisterList<SensorMode, Member::CXSensorModes>(t);
  RegisterNamed<SensorMode, Member::CXSensorMode>(t);
}

}  // namespace model::handlers
