#pragma once
// The orbit element charts: mean or osculating Keplerian elements, the true anomaly and the
// radius vector, from CXOrbit::GetElements (a, e, i, argument of perigee, RAAN, anomaly for the
// element sets 2 and 3; TOD position and velocity for set 0, m and m/s). The nine classes share
// one body and differ in the value they take, whether the sample time is folded into the first
// nominal period of a designed orbit's cycle, and their axis name. Also the nodal-period chart
// with the nominal period and its tolerance band of designed orbits.
#include "controls/ChartControlOrbit.h"

// The instant an element chart samples for t: for a designed orbit (sun-synchronous or exact
// repeat) t folded by the repeat cycle, then into the first nominal period after the epoch, at
// the same offset from the last period boundary; for any other orbit, a cycle of no days or a
// nominal period of 0, t itself.
DATE FoldTimeIntoCycle(Vormek::CXOrbit orbit, DATE t);

// What an element chart plots, in the units of its axis name.
enum class OrbitElementValue {
  SemiMajorAxisKm,
  Eccentricity,
  InclinationDeg,
  RaanDeg,
  ArgPerigeeDeg,
  ApogeeRadiusKm,
  PerigeeRadiusKm,
  TrueAnomalyDeg,  // CXOrbit::TrueAnomalyAt, not GetElements
  RadiusVectorKm,  // length of the element set's position
};

struct OrbitElementRule {
  const wchar_t* axisName;
  OrbitElementValue value;
  bool folded;     // sampled at FoldTimeIntoCycle (t) rather than at t
  int elementSet;  // ElementSet until the creator sets it: the one set of a chart with one type
};

class CChartControlOrbitElements : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  CChartControlOrbitElements(DATE startTime, DATE endTime, const OrbitElementRule& rule);

  CString GetYAxisName() override { return m_rule.axisName; }
  // Whatever GetElements' BOOL says, the values it wrote are plotted.
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;

  // The set argument of CXOrbit::GetElements: 3 mean, 2 osculating, 0 inertial state. The true
  // anomaly (2) and the radius vector (0) have only one.
  int ElementSet;

private:
  const OrbitElementRule& m_rule;
};

#define LUMARA_ORBIT_ELEMENT_CLASS(Name)                          \
  class CChartControl##Name : public CChartControlOrbitElements { \
    DECLARE_MESSAGE_MAP()                                         \
  public:                                                         \
    CChartControl##Name(DATE startTime, DATE endTime);            \
  };
LUMARA_ORBIT_ELEMENT_CLASS(OrbitSemiMajorAxis)
LUMARA_ORBIT_ELEMENT_CLASS(OrbitEccentricity)
LUMARA_ORBIT_ELEMENT_CLASS(OrbitInclination)
LUMARA_ORBIT_ELEMENT_CLASS(OrbitRAAN)
LUMARA_ORBIT_ELEMENT_CLASS(OrbitArgPerigee)
LUMARA_ORBIT_ELEMENT_CLASS(OrbitApogeeRadius)
// Sampled at the sample time itself, unlike its apogee twin.
LUMARA_ORBIT_ELEMENT_CLASS(OrbitPerigeeRadius)
LUMARA_ORBIT_ELEMENT_CLASS(OrbitTrueAnonaly)
LUMARA_ORBIT_ELEMENT_CLASS(OrbitRadiusVector)
#undef LUMARA_ORBIT_ELEMENT_CLASS

// Time from the ascending node at or before the sample to the next one (s), on the orbit in
// force at the sample; designed orbits get their nominal period and its tolerance band.
class CChartControlOrbitNodalPeriod : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbit::CChartControlOrbit;
  CString GetYAxisName() override { return L"Nodal period (sec)"; }
  // No point when either node search finds nothing or the crossings are out of order.
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
  void AddOrbitExtras(CXTPChartSeriesCollection* collection, Vormek::CXOrbit orbit) override;
  void AddHorizontalLine(CXTPChartSeriesCollection* collection, Vormek::CXOrbit orbit, double value,
                         const CString& label, int dashStyle);
};
