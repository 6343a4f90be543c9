#include "controls/ChartControlOrbitQuantities.h"

#include <cmath>
#include <memory>

#include "celdralib/MainFrame.h"
#include "controls/Lookup.h"
#include "controls/OrbitState.h"
#include "halvex/LatLon.h"
#include "halvex/Plane.h"
#include "halvex/TimeUTC.h"
#include "halvex/Units.h"
#include "halvex/Vector3.h"

namespace {

constexpr double kPastCrossingDays = Days(600.0);
// Earth's gravitational parameter (m3/s2) of the mean-motion chart, EGM96 / WGS 84 (G) value.
constexpr double kMuMeanMotionM3PerS2 = 3.986004415e14;
constexpr double kTwoPi = 6.283185307179586;
// The speed difference of the acceleration chart is taken over this interval (s).
constexpr double kAccelerationStepSeconds = 10.0;

// The geodetic latitude (deg) of the direction of p, through the host's ellipsoid.
double GeodeticLatitudeOf(Vormek::CKelmor& map, const CVector3& p) {
  return map.Earth().GeodeticLatitude(CLatLon::FromVector3(p).ToDegrees().lat);
}

}  // namespace

BEGIN_MESSAGE_MAP(CChartControlOrbitHeight, CChartControlOrbit)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitHeightApogee, CChartControlOrbit)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitHeightPerigee, CChartControlOrbit)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitVelocity, CChartControlOrbit)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitVelocityOnGround, CChartControlOrbitVelocity)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitAcceleration, CChartControlOrbitVelocity)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitMLST, CChartControlOrbit)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitMLSTDrift, CChartControlOrbit)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitBetaAngle, CChartControlOrbit)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitSunLimbAngle, CChartControlOrbit)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitSunGlint, CChartControlOrbit)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitLatitude, CChartControlOrbit)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitLongitude, CChartControlOrbit)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitSZACutoff, CChartControlOrbit)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitGroundTrackAzimuth, CChartControlOrbit)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitArgLatitude, CChartControlOrbit)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlOrbitMeanMotion, CChartControlOrbit)
END_MESSAGE_MAP()

// ---- heights: the value is written even when it gives no point

bool CChartControlOrbitHeight::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  value = Kilometres(WithChartOrbit(selection, [t](const Vormek::CXOrbit& orbit) { return orbit.Height(t); }));
  return value > 0.0;
}

bool CChartControlOrbitHeightApogee::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  value = Kilometres(WithChartOrbit(selection, [t](const Vormek::CXOrbit& orbit) { return orbit.ApogeeHeight(t); }));
  return value > 0.0;
}

bool CChartControlOrbitHeightPerigee::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  value = Kilometres(WithChartOrbit(selection, [t](const Vormek::CXOrbit& orbit) { return orbit.PerigeeHeight(t); }));
  return value > 0.0;
}

// ---- velocities

bool CChartControlOrbitVelocity::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  return GetValueForOrbitAt(GetChartOrbit(selection), t, value);
}

bool CChartControlOrbitVelocity::GetValueForOrbitAt(Vormek::CXOrbit orbit, DATE t, double& value) {
  value = Kilometres(GetState(orbit, 0, t).velocity.Length());
  return true;
}

bool CChartControlOrbitVelocityOnGround::GetValueForOrbitAt(Vormek::CXOrbit orbit, DATE t, double& value) {
  value = orbit.GroundVelocity(t);
  return true;
}

bool CChartControlOrbitAcceleration::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  Vormek::CXOrbit orbit = OrbitAtTime(GetChartOrbit(selection), t);
  double later = 0.0, now = 0.0;
  CChartControlOrbitVelocity::GetValueForOrbitAt(orbit, t + Days(kAccelerationStepSeconds), later);
  CChartControlOrbitVelocity::GetValueForOrbitAt(orbit, t, now);
  value = Metres((later - now) / kAccelerationStepSeconds);
  return true;
}

// ---- local solar time

bool CChartControlOrbitMLST::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  value = OrbitAtTime(GetChartOrbit(selection), t).LocalSolarTime(t);
  return true;
}

void CChartControlOrbitMLST::ConfigureYAxis2D(CXTPChartDiagram2D* diagram) {
  CXTPChartAxis* axis = diagram ? diagram->GetAxisY() : nullptr;
  if (!axis) return;
  ConfigureYAxis(axis);
  // A rebuild lays the labels out afresh instead of piling new ones on the old.
  axis->GetCustomLabels()->RemoveAll();
  const double lo = axis->GetRange()->GetMinValue();
  const double hi = axis->GetRange()->GetMaxValue();
  auto addLabel = [axis](double position) {
    // A day fraction below 0 is the evening before: -0.25 reads 18:00:00.
    const double fraction = position - std::floor(position);
    auto* label = axis->GetCustomLabels()->Add(new CXTPChartAxisCustomLabel());
    label->SetAxisValue(position);
    label->SetText(DayFraction(0, fraction).Format(L"%H:%M:%S"));
  };
  if (!std::isfinite(lo)) return;
  const double range = hi - lo;
  // A flat or undefined range has nothing to step over: one label at the bottom.
  if (range == 0.0 || std::isnan(range)) {
    addLabel(lo);
    return;
  }
  if (range < 0.0) return;
  // The labels read whole seconds: a step below one second would write the same time on several
  // labels, so a range of a few seconds steps by one second.
  const double step = std::max(range / 10.0, 1.0 / kSecondsPerDay);
  for (int k = 0; k <= 10; ++k) {
    const double position = lo + k * step;
    if (position > hi) break;
    addLabel(position);
  }
}

bool CChartControlOrbitMLSTDrift::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  Vormek::CXOrbit orbit = OrbitAtTime(GetChartOrbit(selection), t);
  const DATE a1 = orbit.PreviousAscendingNode(t);
  if (a1 == 0.0) return false;
  const DATE a2 = orbit.NextAscendingNode(a1 + kPastCrossingDays);
  // Without two distinct crossings there is no drift to report.
  if (a2 == 0.0 || !(a2 > a1)) return false;
  double change = orbit.LocalSolarTime(a2) - orbit.LocalSolarTime(a1);
  // Local time passing midnight between the crossings: the nearest turn is the real change.
  change -= std::round(change);
  value = Seconds(change) / (a2 - a1);
  return true;
}

// ---- Sun angles

bool CChartControlOrbitBetaAngle::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  value = OrbitAtTime(GetChartOrbit(selection), t).BetaAngle(t);
  return true;
}

bool CChartControlOrbitSunLimbAngle::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  value = OrbitAtTime(GetChartOrbit(selection), t).SunLimbAngle(t);
  return true;
}

bool CChartControlOrbitSunGlint::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  Vormek::CXOrbit orbit = OrbitAtTime(GetChartOrbit(selection), t);
  value = SunGlintAt(orbit, t);
  return GetKelmor().m_lpDispatch != nullptr && !std::isnan(value);
}

double CChartControlOrbitSunGlint::SunGlintAt(Vormek::CXOrbit orbit, DATE t) {
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch) return 0.0;
  auto earth = map.Earth();
  if (!earth.m_lpDispatch) return std::nan("");
  const CLatLon geocentric(EarthFixedPositionKm(orbit, t));
  const double latitude = earth.GeodeticLatitude(ToDegrees(geocentric.lat));
  const double longitude = ToDegrees(geocentric.lon);
  return orbit.SunGlint(t, latitude, longitude);
}

// ---- sub-satellite point

bool CChartControlOrbitLatitude::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  return GetValueForOrbitAt(GetChartOrbit(selection), t, value);
}

bool CChartControlOrbitLatitude::GetValueForOrbitAt(Vormek::CXOrbit orbit, DATE t, double& value) {
  double latitude = 0.0, longitude = 0.0;
  orbit.SubSatellitePoint(t, latitude, longitude);
  value = latitude;
  return true;
}

bool CChartControlOrbitLongitude::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  return GetValueForOrbitAt(GetChartOrbit(selection), t, value);
}

bool CChartControlOrbitLongitude::GetValueForOrbitAt(Vormek::CXOrbit orbit, DATE t, double& value) {
  double latitude = 0.0, longitude = 0.0;
  orbit.SubSatellitePoint(t, latitude, longitude);
  value = longitude;
  return true;
}

// ---- Sun-zenith-angle cut-off

CXTPChartDiagram* CChartControlOrbitSZACutoff::BuildSatelliteSeries(CSatSensorMode& selection) {
  CXTPChartSeriesCollection* collection = GetContent()->GetSeries();
  if (m_params.ShowSwathEntry) {
    CrossingKind = 0;
    AddCutoffSeries(collection, selection);
  }
  if (m_params.ShowSwathExit) {
    CrossingKind = 1;
    AddCutoffSeries(collection, selection);
  }
  if (collection->GetCount() == 0) return nullptr;
  CXTPChartDiagram* diagram = collection->GetAt(0)->GetDiagram();
  for (int i = 1; i < collection->GetCount(); ++i) collection->GetAt(i)->SetDiagram(diagram);
  return diagram;
}

void CChartControlOrbitSZACutoff::AddCutoffSeries(CXTPChartSeriesCollection* collection, CSatSensorMode& selection) {
  CString name;
  name.Format(CrossingKind == 0 ? L"%s.entry" : L"%s.exit", GetSeriesName(selection).GetString());
  auto series = std::make_unique<CXTPChartSeries>();
  series->SetName(name);
  FillSeriesPoints(series->GetPoints(), selection, m_startTime, m_endTime);
  ApplySeriesStyle(collection->Add(series.release()), m_params);
  AddOrbitExtras(collection, selection.GetSatellite().Orbit());
}

bool CChartControlOrbitSZACutoff::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  // One orbit for the searches and the positions: on a list whose member changes within the two
  // orbits searched, the host's search keeps to the member of t while a position at the crossing
  // would come from the next member, a latitude where nothing crosses.
  Vormek::CXOrbit orbit = OrbitAtTime(GetChartOrbit(selection), t);
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch || !map.Sun().m_lpDispatch || !map.Earth().m_lpDispatch) return false;
  const double periodSeconds = orbit.NominalPeriod();
  const DATE t1 = t + Days(2.0 * periodSeconds);
  const CLatLon::Degrees here = CLatLon(EarthFixedPositionKm(orbit, t)).ToDegrees();
  const bool dark = map.Sun().ZenithAngle(t, here.lat, here.lon) > 90.0;
  const DATE c = orbit.SZACrossing(t, t1, CrossingKind, m_params.MaxSZA);
  // No crossing within two orbits: no latitude to report.
  if (c == 0.0) return false;
  const StateM atCrossing = GetState(orbit, 1, c);
  CVector3 position = atCrossing.position;
  // The first crossing found is on the pass the chart does not want: take the next one.
  if ((!dark && atCrossing.velocity.z < 0.0) || (dark && atCrossing.velocity.z > 0.0)) {
    DATE c2 = 0.0;
    orbit.FindSecondCrossing(c - Days(periodSeconds) / 3.0, t1, c2);
    if (c2 == 0.0) return false;
    position = EarthFixedPositionKm(orbit, c2);
  }
  value = GeodeticLatitudeOf(map, position);
  return true;
}

// ---- ground track

bool CChartControlOrbitGroundTrackAzimuth::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  value = GroundTrackAzimuthAt(GetChartOrbit(selection), t);
  return !std::isnan(value);
}

double CChartControlOrbitGroundTrackAzimuth::GroundTrackAzimuthAt(Vormek::CXOrbit orbit, DATE t) {
  const StateM s = GetState(orbit, 1, t);
  double azimuth = 0.0;
  if (orbit.Name() == L"test_azimuth") {
    Vormek::CKelmor map = GetKelmor();
    if (!map.m_lpDispatch || !map.Earth().m_lpDispatch) return std::nan("");
    azimuth = orbit.TestAzimuth(GeodeticLatitudeOf(map, s.position));
  } else {
    const CPlane meridian(s.position, CVector3(0.0, 0.0, 0.0), CVector3(0.0, 0.0, 1.0));
    // Over a pole the meridian plane, and with it north, is undefined.
    if (!meridian.IsValid()) return std::nan("");
    const CVector3 north = CVector3::Cross(s.position, meridian.GetNormal());
    azimuth = ToDegrees(CVector3::AngleRadSigned(s.velocity, north, s.position));
  }
  if (!std::isfinite(azimuth)) return std::nan("");
  while (azimuth < 0.0) azimuth += 360.0;
  return azimuth;
}

// ---- argument of latitude and mean motion

bool CChartControlOrbitArgLatitude::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  value = GetChartOrbit(selection).ArgumentOfLatitude(t);
  return true;
}

bool CChartControlOrbitMeanMotion::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  return GetValueForOrbitAt(GetChartOrbit(selection), t, value);
}

bool CChartControlOrbitMeanMotion::GetValueForOrbitAt(Vormek::CXOrbit orbit, DATE t, double& value) {
  double a = 0.0, e = 0.0, i = 0.0, w = 0.0, raan = 0.0, m = 0.0;
  orbit.GetElements(3, t, a, e, i, w, raan, m);
  // A non-positive (or undefined) semi-major axis has no mean motion.
  if (!(a > 0.0)) return false;
  value = std::sqrt(kMuMeanMotionM3PerS2 / (a * a * a)) * kSecondsPerDay / kTwoPi;
  return true;
}
