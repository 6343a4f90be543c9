/*
 * Fetches a sensor's field-of-regard mode, emptying the output first so failure leaves no old
 * mode.
 */
#include "celdralib/FieldOfRegard.h"

bool FieldOfRegardForSensor(const Vormek::CXSensor& sensor, Vormek::CXSensorMode& mode) {
  mode = Vormek::CXSensorMode();
  if (!sensor.m_lpDispatch) return false;
  mode = sensor.FieldOfRegard();
  return mode.m_lpDispatch != nullptr;
}
