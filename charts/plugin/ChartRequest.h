#pragma once
// The objects and span of one chosen satellite, as the chart command hands them to a chart
// creator. A plain record that lives for one chart command.
#include "celdralib/automation/Vormek.h"
#include "mfc/String.h"
#include "win/Types.h"

struct ChartRequest {
  Vormek::CXSatellite Satellite;
  Vormek::CXOrbit Orbit;
  Vormek::CXAntenna Antenna;  // antenna charts only
  CString SatelliteName;      // cached with the satellite; the first part of chart titles
  CString SecondName;         // the antenna's name on antenna charts, printed after the satellite's
  DATE StartTime = 0.0;
  DATE EndTime = 0.0;

  // Takes both when the satellite wrapper holds an object; an empty one leaves the record as it
  // was. The satellite's name is read here, so a failing host call changes nothing.
  void SetSatelliteOrbit(Vormek::CXSatellite satellite, Vormek::CXOrbit orbit) {
    if (!satellite.m_lpDispatch) return;
    CString name = satellite.Name();
    Satellite = satellite;
    Orbit = orbit;
    SatelliteName = name;
  }
};
