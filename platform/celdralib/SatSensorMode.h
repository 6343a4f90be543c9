#pragma once
// A chart's or a command's selection: a satellite (with the constellation it was picked from, if
// any), the orbit to use, and optionally a sensor and one of its modes. Wrappers only: copying a
// selection adds references, and an empty member means "none".
#include "celdralib/automation/Vormek.h"

class CSatSensorMode {
public:
  CSatSensorMode() = default;
  CSatSensorMode(const Vormek::CXConstellation& constellation, const Vormek::CXSatellite& satellite)
      : m_constellation(constellation), m_satellite(satellite) {}

  void SetOrbit(const Vormek::CXOrbit& orbit) { m_orbit = orbit; }
  void SetSensor(const Vormek::CXSensor& sensor, const Vormek::CXSensorMode& mode = {}) {
    m_sensor = sensor;
    m_mode = mode;
  }
  void SetMode(const Vormek::CXSensorMode& mode) { m_mode = mode; }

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
