/*
 * Plots yaw, roll, pitch or Doppler for a satellite, chosen by Kind. BuildSeries draws one series
 * for the attitude angles and one per look angle for the Doppler. The look angle reaches the
 * sampler through m_lookAngleDeg, because the sampled GetValueAt has no parameter for it. Series
 * are recognised by name, so drawing and removal both build their names from LookAngles and
 * LookAngleSeriesName.
 */
#include "controls/ChartControlSteering.h"

#include "controls/Lookup.h"

BEGIN_MESSAGE_MAP(CChartControlSteering, CChartControlOrbit)
END_MESSAGE_MAP()

CChartControlSteering::CChartControlSteering(DATE startTime, DATE endTime) : CChartControlOrbit(startTime, endTime) {}

CChartControlSteering::~CChartControlSteering() = default;

CString CChartControlSteering::GetYAxisName() {
  switch (Kind) {
    case 0: return L"Yaw (deg)";
    case 1: return L"Roll (deg)";
    case 2: return L"Pitch (deg)";
    case 3: return L"Doppler (Hz)";
    default: return L"";
  }
}

double CChartControlSteering::GetValueAt(const Vormek::CXSatellite& satellite, Vormek::CXOrbit& orbit, DATE t,
                                         double lookAngleDeg) {
  switch (Kind) {
    case 0: return satellite.Attitude().Yaw(orbit, t);
    case 1: return satellite.Attitude().Roll(orbit, t);
    case 2: return satellite.Attitude().Pitch(orbit, t);
    case 3: return satellite.Doppler(orbit, t, lookAngleDeg, m_params.DopplerFrequencyGHz);
    default: return 0.0;
  }
}

bool CChartControlSteering::GetValueAt(CSatSensorMode& selection, DATE t, double& value) {
  Vormek::CXOrbit orbit = GetChartOrbit(selection);
  // The orbit is the chart's choice for the selection, the same one that the Doppler series name
  // shows.
  value = GetValueAt(selection.GetSatellite(), orbit, t, m_lookAngleDeg);
  return true;
}

CString CChartControlSteering::LookAngleSeriesName(CSatSensorMode& selection, double lookAngleDeg) {
  // Two decimals go into the name, so look angles that round to the same hundredth share a name.
  if (Kind != 3) return GetSeriesName(selection);
  CString name;
  name.Format(L"%s.%s Look angle: %.2f deg", GetDispatchName(selection.GetSatellite()).GetString(),
              GetDispatchName(GetChartOrbit(selection)).GetString(), lookAngleDeg);
  return name;
}

CXTPChartDiagram* CChartControlSteering::AddLookAngleSeries(CSatSensorMode& selection, double lookAngleDeg) {
  // Must be set before sampling starts, since GetValueAt reads it for each point.
  m_lookAngleDeg = lookAngleDeg;
  AddSampledSeries(selection, LookAngleSeriesName(selection, lookAngleDeg));
  return ShareFirstDiagram();
}

std::vector<double> CChartControlSteering::LookAngles() const {
  const ChartParams& p = m_params;
  // No steps or an empty interval means one angle, which also keeps the division below from a zero
  // divisor.
  if (p.LookAngleSteps <= 0 || p.LookAngleMax == p.LookAngleMin) return {p.LookAngleMin};
  std::vector<double> angles;
  // From 20 to 40 degrees in 4 steps the step is 5, which gives 20, 25, 30, 35 and 40.
  const double step = (p.LookAngleMax - p.LookAngleMin) / p.LookAngleSteps;
  // By index: the last angle is the maximum itself.
  for (int i = 0; i <= p.LookAngleSteps; ++i) angles.push_back(p.LookAngleMin + i * step);
  return angles;
}

CXTPChartDiagram* CChartControlSteering::BuildSeries(CSatSensorMode& selection) {
  // Yaw, roll and pitch take one series per selection whatever look angles the block holds.
  if (Kind != 3) return AddLookAngleSeries(selection, m_params.LookAngleMin);
  const std::vector<double> angles = LookAngles();
  CXTPChartDiagram* diagram = nullptr;
  if (angles.size() == 1) return AddLookAngleSeries(selection, angles.front());
  for (double angle : angles) {
    // Moves to another colour before each series so that the look angles can be told apart.
    m_params.NextColor();
    diagram = AddLookAngleSeries(selection, angle);
  }
  return diagram;
}

bool CChartControlSteering::RemoveSeriesOf(CSatSensorMode& selection) {
  if (Kind != 3) return CChartControlOrbit::RemoveSeriesOf(selection);
  CXTPChartSeriesCollection* series = GetContent()->GetSeries();
  if (series->GetCount() == 0) return false;
  std::vector<CString> names;
  // The names come from the current look-angle settings, so series drawn with other angles are not
  // matched.
  for (double angle : LookAngles()) names.push_back(LookAngleSeriesName(selection, angle));
  auto isSelections = [&](const CString& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
  int named = 0;
  for (int i = 0; i < series->GetCount(); ++i) named += isSelections(series->GetAt(i)->GetName());
  if (named == 0) return false;
  // The chart's only satellite stays: a chart never ends empty.
  if (named == series->GetCount()) return true;
  // Backwards, because removing an entry shifts the ones after it.
  for (int i = series->GetCount() - 1; i >= 0; --i)
    if (isSelections(series->GetAt(i)->GetName())) series->RemoveAt(i);
  return true;
}
