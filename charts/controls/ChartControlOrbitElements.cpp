/*
 * Computes the points of the orbit element charts and of the nodal-period chart. Each element
 * chart hands a constant rule to one shared value function, which picks the sample time, asks the
 * orbit for its elements and converts the chosen one to the axis unit. The nodal-period chart
 * instead measures the time between two successive ascending nodes and draws horizontal reference
 * lines for designed orbits.
 */
#include "controls/ChartControlOrbitElements.h"

#include <cmath>

#include "celdralib/automation/OrbitServices.h"
#include "controls/Lookup.h"
#include "halvex/Units.h"

namespace {

// The search for the next node starts 600 s past the one just found, so that it cannot answer the
// same crossing again.
constexpr double kPastCrossingDays = Days(600.0);

constexpr int kDesignSunSynchronous = 1;
constexpr int kDesignExactRepeat = 2;

// The kit's dash styles of the nominal line and of its band.
constexpr int kNominalDash = 2;
constexpr int kBandDash = 5;

// The charts keep a reference to their rule, so these must stay objects that outlive every chart.
const OrbitElementRule kSemiMajorAxis{L"SMA (km)", OrbitElementValue::SemiMajorAxisKm, true, 3};
const OrbitElementRule kEccentricity{L"Eccentricity", OrbitElementValue::Eccentricity, true, 3};
const OrbitElementRule kInclination{L"Inclination (deg)", OrbitElementValue::InclinationDeg, true, 3};
const OrbitElementRule kRaan{L"RAAN (deg)", OrbitElementValue::RaanDeg, true, 3};
const OrbitElementRule kArgPerigee{L"ArgPerigee (deg)", OrbitElementValue::ArgPerigeeDeg, true, 3};
const OrbitElementRule kApogeeRadius{L"Apogee radius (km)", OrbitElementValue::ApogeeRadiusKm, true, 3};
const OrbitElementRule kPerigeeRadius{L"Perigee radius (km)", OrbitElementValue::PerigeeRadiusKm, false, 3};
const OrbitElementRule kTrueAnomaly{L"True anomaly (deg)", OrbitElementValue::TrueAnomalyDeg, true, 2};
// Set 0 is required here: the value is the length of the first three numbers, which are a position
// only in that set.
const OrbitElementRule kRadiusVector{L"Radius vector (km)", OrbitElementValue::RadiusVectorKm, true, 0};

}  // namespace

DATE FoldTimeIntoCycle(Vormek::CXOrbit orbit, DATE t) {
  const long design = orbit.Design();
  if (design != kDesignSunSynchronous && design != kDesignExactRepeat) return t;
  const DATE epoch = orbit.Epoch();
  const long repeatDays = orbit.RepeatDays();
  // A designed orbit given by its height has no cycle to fold by (fmod by 0 is NaN).
  if (repeatDays <= 0) return t;
  // With a 16-day cycle and a 5940 s period, a sample 20 days after the epoch leaves 4 days
  // (345600 s), which is 58 whole periods and 1080 s, so the result is the epoch plus 1080 s. fmod
  // keeps the sign: a sample before the epoch lands less than one period before it.
  const double r = std::fmod(t - epoch, static_cast<double>(repeatDays));
  const double period = orbit.NominalPeriod();
  if (period == 0.0) return t;
  return epoch + std::fmod(r, Days(period));
}

BEGIN_MESSAGE_MAP(CChartControlOrbitElements, CChartControlOrbit)
END_MESSAGE_MAP()

CChartControlOrbitElements::CChartControlOrbitElements(DATE startTime, DATE endTime, const OrbitElementRule& rule)
    : CChartControlOrbit(startTime, endTime), ElementSet(rule.elementSet), m_rule(rule) {}

bool CChartControlOrbitElements::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  Vormek::CXOrbit orbit = GetChartOrbit(selection);
  const DATE at = m_rule.folded ? FoldTimeIntoCycle(orbit, t) : t;
  if (m_rule.value == OrbitElementValue::TrueAnomalyDeg) {
    value = orbit.TrueAnomalyAt(at);
    return true;
  }
  // Zeros make an element the call leaves unwritten plot as 0 instead of an undefined number.
  double e[6] = {0, 0, 0, 0, 0, 0};
  orbit.GetElements(ElementSet, at, e[0], e[1], e[2], e[3], e[4], e[5]);
  switch (m_rule.value) {
    case OrbitElementValue::SemiMajorAxisKm: value = Kilometres(e[0]); break;
    case OrbitElementValue::Eccentricity: value = e[1]; break;
    case OrbitElementValue::InclinationDeg: value = e[2]; break;
    // The call fills the argument of perigee before the RAAN, so the indices run opposite to these
    // two cases.
    case OrbitElementValue::RaanDeg: value = e[4]; break;
    case OrbitElementValue::ArgPerigeeDeg: value = e[3]; break;
    // Radii count from the Earth's centre: a = 7000000 m and e = 0.001 give 7007 km here and 6993
    // km for the perigee.
    case OrbitElementValue::ApogeeRadiusKm: value = Kilometres((1.0 + e[1]) * e[0]); break;
    case OrbitElementValue::PerigeeRadiusKm: value = Kilometres((1.0 - e[1]) * e[0]); break;
    case OrbitElementValue::RadiusVectorKm:
      value = Kilometres(std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]));
      break;
    case OrbitElementValue::TrueAnomalyDeg: break;
  }
  return true;
}

// Name is pasted into the class name and must match a class the header declares, spelling
// included.
#define LUMARA_ORBIT_ELEMENT_BODY(Name, Rule)                            \
  BEGIN_MESSAGE_MAP(CChartControl##Name, CChartControlOrbitElements)     \
  END_MESSAGE_MAP()                                                      \
  CChartControl##Name::CChartControl##Name(DATE startTime, DATE endTime) \
      : CChartControlOrbitElements(startTime, endTime, Rule) {}
LUMARA_ORBIT_ELEMENT_BODY(OrbitSemiMajorAxis, kSemiMajorAxis)
LUMARA_ORBIT_ELEMENT_BODY(OrbitEccentricity, kEccentricity)
LUMARA_ORBIT_ELEMENT_BODY(OrbitInclination, kInclination)
LUMARA_ORBIT_ELEMENT_BODY(OrbitRAAN, kRaan)
LUMARA_ORBIT_ELEMENT_BODY(OrbitArgPerigee, kArgPerigee)
LUMARA_ORBIT_ELEMENT_BODY(OrbitApogeeRadius, kApogeeRadius)
LUMARA_ORBIT_ELEMENT_BODY(OrbitPerigeeRadius, kPerigeeRadius)
LUMARA_ORBIT_ELEMENT_BODY(OrbitTrueAnonaly, kTrueAnomaly)
LUMARA_ORBIT_ELEMENT_BODY(OrbitRadiusVector, kRadiusVector)
#undef LUMARA_ORBIT_ELEMENT_BODY

// ---- nodal period

BEGIN_MESSAGE_MAP(CChartControlOrbitNodalPeriod, CChartControlOrbit)
END_MESSAGE_MAP()

bool CChartControlOrbitNodalPeriod::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  // Both node searches use the one orbit in force at t, so the difference never mixes two orbits.
  Vormek::CXOrbit orbit = OrbitAtTime(GetChartOrbit(selection), t);
  const DATE t0 = orbit.PreviousAscendingNode(t);
  if (t0 == 0.0) return false;
  const DATE t1 = orbit.NextAscendingNode(t0 + kPastCrossingDays);
  // "No crossing" is 0: a difference with it would be a period of decades.
  if (t1 == 0.0 || !(t1 > t0)) return false;
  // Samples between the same two nodes share one value, so the curve moves in steps of a
  // revolution.
  value = Seconds(t1 - t0);
  return true;
}

void CChartControlOrbitNodalPeriod::AddOrbitExtras(CXTPChartSeriesCollection* collection, Vormek::CXOrbit orbit) {
  if (!orbit.m_lpDispatch) return;
  const long repeatDays = orbit.RepeatDays();
  if (repeatDays <= 0 || m_params.XAxisType > 5) return;
  const double nominal = Vormek::NodalPeriodNominal()(orbit);
  CString label;
  // Besides choosing the label, this keeps orbits of any other design from getting lines.
  switch (orbit.Design()) {
    case kDesignSunSynchronous:
      label.Format(L"Nominal SSO\n%i days\n%i orbits", static_cast<int>(repeatDays),
                   static_cast<int>(orbit.RepeatOrbits()));
      break;
    case kDesignExactRepeat:
      label.Format(L"Nominal Exact Repeat\n%i days\n%i orbits\n%.2f deg", static_cast<int>(repeatDays),
                   static_cast<int>(orbit.RepeatOrbits()), orbit.Inclination());
      break;
    default: return;
  }
  const double tolerance = orbit.PeriodTolerance();
  CString minus, plus;
  minus.Format(L"-%.1f sec", tolerance);
  plus.Format(L"+%.1f sec", tolerance);
  // A nominal period of 5940 s with a tolerance of 0.5 s gives lines at 5940, 5939.5 and 5940.5.
  AddHorizontalLine(collection, orbit, nominal, label, kNominalDash);
  AddHorizontalLine(collection, orbit, nominal - tolerance, minus, kBandDash);
  AddHorizontalLine(collection, orbit, nominal + tolerance, plus, kBandDash);
}

// The three lines share one series name, so only label and dash style tell them apart.
void CChartControlOrbitNodalPeriod::AddHorizontalLine(CXTPChartSeriesCollection* collection, Vormek::CXOrbit orbit,
                                                      double value, const CString& label, int dashStyle) {
  CXTPChartSeries* series = AddReferenceSeries(collection, orbit, value, L"Nominal orbit period");
  if (series) StyleReferenceLine(series, label, dashStyle, CXTPChartColor::FromArgb(255, 255, 0, 0));
}
