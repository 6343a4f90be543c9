#include "controls/ChartControlSolarPanel.h"

namespace {

bool SameSatellite(const Vormek::CXSatellite& a, const Vormek::CXSatellite& b) {
  return a.m_lpDispatch && b.m_lpDispatch && a.IsSame(b);
}
bool SameOrbit(const Vormek::CXOrbit& a, const Vormek::CXOrbit& b) {
  return a.m_lpDispatch && b.m_lpDispatch && a.IsSame(b);
}

}  // namespace

BEGIN_MESSAGE_MAP(CChartControlSolarPanel, CChartControlOrbit)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlSolarPanelPower, CChartControlSolarPanel)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlSolarPanelEnergy, CChartControlSolarPanel)
END_MESSAGE_MAP()

CChartControlSolarPanel::CChartControlSolarPanel(double tStart, double tEnd) : CChartControlOrbit(tStart, tEnd) {}

CChartControlSolarPanel::~CChartControlSolarPanel() {
  Attitude = Vormek::CXAttitude();
  Orbit = Vormek::CXOrbit();
  Satellite = Vormek::CXSatellite();
}

void CChartControlSolarPanel::UpdateAttitudeContext(CSatSensorMode& selection) {
  const Vormek::CXSatellite& satellite = selection.GetSatellite();
  if (!satellite.m_lpDispatch) {
    Satellite = {}, Orbit = {}, Attitude = {};
    return;
  }
  const Vormek::CXOrbit orbit = GetChartOrbit(selection);
  // Also after a selection without an orbit: its empty context must not stand for the next one.
  if (Attitude.m_lpDispatch && SameSatellite(Satellite, satellite) && SameOrbit(Orbit, orbit)) return;
  Satellite = satellite;
  Orbit = orbit;
  Attitude = {};
  if (!Orbit.m_lpDispatch) return;
  Attitude = Satellite.AttitudeFor(Orbit);
  if (!Attitude.m_lpDispatch) Attitude = Satellite.Attitude();
}

bool CChartControlSolarPanel::PowerAt(CSatSensorMode& selection, DATE t, double& watts) {
  UpdateAttitudeContext(selection);
  if (!Attitude.m_lpDispatch || !Orbit.m_lpDispatch) return false;
  Vormek::CXSolarPanels panels = Satellite.SolarPanels();
  // No panel object at all gives no point; an empty panel set is a real 0 W.
  if (!panels.m_lpDispatch) return false;
  watts = panels.Power(Orbit, Attitude, t);
  return true;
}

bool CChartControlSolarPanelPower::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  return PowerAt(selection, t, value);
}

CXTPChartDiagram* CChartControlSolarPanelEnergy::BuildSatelliteSeries(CSatSensorMode& selection) {
  m_seriesStart = true;
  return CChartControlSolarPanel::BuildSatelliteSeries(selection);
}

bool CChartControlSolarPanelEnergy::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  double power = 0.0;
  if (!PowerAt(selection, t, power)) return false;
  // Another satellite's series would otherwise start with a trapezoid back in time on top of
  // the previous satellite's energy.
  double energy = 0.0;
  if (m_valueCount != 0 && !m_seriesStart) energy = Energy + (t - PreviousTime) * 24.0 * (power + PreviousPower) * 0.5;
  m_seriesStart = false;
  PreviousPower = power;
  PreviousTime = t;
  Energy = energy;
  value = energy;
  return true;
}
