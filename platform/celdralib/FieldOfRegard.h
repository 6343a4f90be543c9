#pragma once
// The host's look-up of a sensor's field-of-regard mode (the widest area the sensor can point at).
#include "celdralib/automation/Vormek.h"

// True, with the mode, when the sensor has a field-of-regard mode; false (mode emptied)
// otherwise or for an empty sensor.
bool FieldOfRegardForSensor(const Vormek::CXSensor& sensor, Vormek::CXSensorMode& mode);
