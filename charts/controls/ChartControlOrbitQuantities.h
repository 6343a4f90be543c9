#pragma once
// The orbit quantity charts: one quantity of a satellite's orbit over the chart span, each a
// value function and a value-axis name on the orbit family. The host answers heights and
// positions in m (EarthFixedPosition in km), angles in degrees, local solar time as a day
// fraction; the charts plot km, km/s, m/s2, degrees, s/day and rev/day as their axis names say.
#include "controls/ChartControlOrbit.h"

class CChartControlOrbitHeight : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbit::CChartControlOrbit;
  CString GetYAxisName() override { return L"Height (km)"; }
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
};

class CChartControlOrbitHeightApogee : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbit::CChartControlOrbit;
  CString GetYAxisName() override { return L"Height apogee (km)"; }
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
};

class CChartControlOrbitHeightPerigee : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbit::CChartControlOrbit;
  CString GetYAxisName() override { return L"Height perigee (km)"; }
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
};

// Inertial speed (km/s).
class CChartControlOrbitVelocity : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbit::CChartControlOrbit;
  CString GetYAxisName() override { return L"Velocity (km/sec)"; }
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
  virtual bool GetValueForOrbitAt(Vormek::CXOrbit orbit, DATE t, double& value);
};

// Speed of the sub-satellite point (km/s).
class CChartControlOrbitVelocityOnGround : public CChartControlOrbitVelocity {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbitVelocity::CChartControlOrbitVelocity;
  CString GetYAxisName() override { return L"Velocity on ground (km/sec)"; }
  bool GetValueForOrbitAt(Vormek::CXOrbit orbit, DATE t, double& value) override;
};

// The forward difference of the inertial speed over 10 s (m/s2), on the orbit in force at t:
// the change of speed, not a vector acceleration.
class CChartControlOrbitAcceleration : public CChartControlOrbitVelocity {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbitVelocity::CChartControlOrbitVelocity;
  CString GetYAxisName() override { return L"Acceleration (m/sec2)"; }
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
};

// Mean local solar time (day fraction) on a time-of-day axis.
class CChartControlOrbitMLST : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbit::CChartControlOrbit;
  CString GetYAxisName() override { return L"MLST"; }
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
  void ConfigureYAxis2D(CXTPChartDiagram2D* diagram) override;
};

// Drift of the local time at the ascending node (s/day) between the crossing at or before t
// and the next one.
class CChartControlOrbitMLSTDrift : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbit::CChartControlOrbit;
  CString GetYAxisName() override { return L"MLST drift (sec/day)"; }
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
};

class CChartControlOrbitBetaAngle : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbit::CChartControlOrbit;
  CString GetYAxisName() override { return L"Beta angle (deg)"; }
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
};

class CChartControlOrbitSunLimbAngle : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbit::CChartControlOrbit;
  CString GetYAxisName() override { return L"Sun limb angle (deg)"; }
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
};

// Sun glint (0..1) at the sub-satellite point.
class CChartControlOrbitSunGlint : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbit::CChartControlOrbit;
  CString GetYAxisName() override { return L"Sun glint (0..1)"; }
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
  // 0 while no main map is open.
  double SunGlintAt(Vormek::CXOrbit orbit, DATE t);
};

// Geodetic latitude of the sub-satellite point (deg).
class CChartControlOrbitLatitude : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbit::CChartControlOrbit;
  CString GetYAxisName() override { return L"Latitude"; }
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
  virtual bool GetValueForOrbitAt(Vormek::CXOrbit orbit, DATE t, double& value);
};

// Longitude of the sub-satellite point (deg).
class CChartControlOrbitLongitude : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbit::CChartControlOrbit;
  CString GetYAxisName() override { return L"Longitude"; }
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
  virtual bool GetValueForOrbitAt(Vormek::CXOrbit orbit, DATE t, double& value);
};

// Per orbit, the geodetic latitude at which the sub-satellite Sun zenith angle crosses
// ChartParams::MaxSZA entering (".entry") and leaving (".exit") the swath.
class CChartControlOrbitSZACutoff : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbit::CChartControlOrbit;
  CString GetYAxisName() override { return L"SZA Cut-off latitude (deg)"; }
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
  CXTPChartDiagram* BuildSatelliteSeries(CSatSensorMode& selection) override;
  void AddCutoffSeries(CXTPChartSeriesCollection* collection, CSatSensorMode& selection);

  int CrossingKind = 0;  // 0 swath entry, 1 swath exit
};

// Heading of the ground track (deg from north, [0, 360)).
class CChartControlOrbitGroundTrackAzimuth : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbit::CChartControlOrbit;
  CString GetYAxisName() override { return L"Ground track azimuth (deg)"; }
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
  // NaN where the heading is undefined (straight over a pole). An orbit named exactly
  // "test_azimuth" answers the host's TestAzimuth of the sub-satellite geodetic latitude.
  double GroundTrackAzimuthAt(Vormek::CXOrbit orbit, DATE t);
};

class CChartControlOrbitArgLatitude : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbit::CChartControlOrbit;
  CString GetYAxisName() override { return L"Argument of latitude (deg)"; }
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
};

// Keplerian mean motion of the mean semi-major axis (rev/day).
class CChartControlOrbitMeanMotion : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbit::CChartControlOrbit;
  CString GetYAxisName() override { return L"Mean motion (rev per day)"; }
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
  virtual bool GetValueForOrbitAt(Vormek::CXOrbit orbit, DATE t, double& value);
};
