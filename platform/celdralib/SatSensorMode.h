#pragma once
// The host's selection bundle: a constellation (may be empty) and a satellite, the orbit to use,
// and optionally a sensor and one of its modes. Each part is a wrapper value: empty stands for
// "none".
#include "celdralib/automation/Vormek.h"

class CSatSensorMode {
public:
  CSatSensorMode() = default;
  CSatSensorMode(const Vormek::CXConstellation& constellation, const Vormek::CXSatellite& satellite)
      : m_constellation(constellation), m_satellite(satellite) {}
  CSatSensorMode(const Vormek::CXConstellation& constellation, const Vormek::CXSatellite& satellite,
                 const Vormek::CXSensor& sensor, const Vormek::CXSensorMode& mode)
      : m_constellation(constellation), m_satellite(satellite), m_sensor(sensor), m_mode(mode) {}

  void SetOrbit(const Vormek::CXOrbit& orbit) { m_orbit = orbit; }
  // A mode belongs to its sensor, so a new sensor takes the given mode or none.
  void SetSensor(const Vormek::CXSensor& sensor, const Vormek::CXSensorMode& mode = Vormek::CXSensorMode()) {
    m_sensor = sensor;
    m_mode = mode;
  }

  const Vormek::CXConstellation& GetConstellation() const { return m_constellation; }
  const Vormek::CXSatellite& GetSatellite() const { return m_satellite; }
  const Vormek::CXOrbit& GetOrbit() const { return m_orbit; }
  const Vormek::CXSensor& GetSensor() const { return m_sensor; }
  const Vormek::CXSensorMode& GetMode() const { return m_mode; }

private:
  Vormek::CXConstellation m_constellation;
  Vormek::CXSatellite m_satellite;
  Vormek::CXOrbit m_orbit;
  Vormek::CXSensor m_sensor;
  Vormek::CXSensorMode m_mode;
};
