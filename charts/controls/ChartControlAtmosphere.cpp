/*
 * Computes gaseous attenuation point by point through the host's atmosphere model and charts it as
 * a family of curves. BuildSeries binds the chart type and the two free quantities into one
 * function, AddParameterSeries steps through the second quantity, and AddSeries makes one curve
 * per step, with FillSeries sampling it. The plotted values widen m_valueMin and m_valueMax, which
 * ConfigureYAxis reads for the logarithmic range, so the series have to be built before that axis
 * is set up. A missing map or atmosphere model yields a null diagram and no curve.
 */
#include "controls/ChartControlAtmosphere.h"

#include <cmath>
#include <memory>

#include "celdralib/MainFrame.h"
#include "common/Format.h"
#include "mfc/CmdTarget.h"

namespace {

// What a chart type outside a class's pair draws, without asking the host.
constexpr double kForeignTypeValue = 1e-9;

}  // namespace

BEGIN_MESSAGE_MAP(CChartControlAttenuationPerKm, CChartControl)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlSlantAttenuation, CChartControlAttenuationPerKm)
END_MESSAGE_MAP()

CChartControlAttenuationPerKm::CChartControlAttenuationPerKm(DATE startTime, DATE endTime)
    : CChartControl(startTime, endTime) {}

void CChartControlAttenuationPerKm::AddSatellite(CSatSensorMode& selection) {
  Refresh(selection, m_params.Description);
}

// An empty selection is enough here, since neither BuildSeries in this chart family reads its
// argument. The wait cursor stays up until the function returns.
void CChartControlAttenuationPerKm::OnAddSatellite() {
  CWaitCursor wait;
  CSatSensorMode none{Vormek::CXConstellation(), Vormek::CXSatellite()};
  AddSatellite(none);
}

CString CChartControlAttenuationPerKm::GetYAxisName() {
  switch (m_params.ChartType) {
    case ChartType::AtmosphericAttenuationPerKm: return L"Atmospheric attenuation (dB/km)";
    case ChartType::DryAirAtmosphericAttenuationPerKm: return L"Dry air atmospheric attenuation (dB/km)";
    default: return L"";
  }
}

CString CChartControlSlantAttenuation::GetYAxisName() {
  switch (m_params.ChartType) {
    case ChartType::SlantPathAtmosphericAttenuation: return L"Slant path atmospheric attenuation (dB)";
    case ChartType::SlantPathDryAirAtmosphericAttenuation: return L"Slant path dry air atmospheric attenuation (dB)";
    default: return L"";
  }
}

CXTPChartDiagram* CChartControlAttenuationPerKm::BuildSeries(CSatSensorMode&) {
  const int type = m_params.ChartType;
  // Each point's call goes through its own copy of the model's wrapper.
  auto perKm = [type](Vormek::CXAtmosphere& atm, double heightKm, double fGHz) {
    if (type == ChartType::AtmosphericAttenuationPerKm)
      return Vormek::CXAtmosphere(atm).SpecificAttenuation(heightKm, fGHz);
    if (type == ChartType::DryAirAtmosphericAttenuationPerKm)
      return Vormek::CXAtmosphere(atm).DryAirAttenuation(heightKm, fGHz);
    // The value is positive so that FillSeries keeps the points and the curve shows as a flat
    // line.
    return kForeignTypeValue;
  };
  const int steps = m_params.AtmosphereSteps;
  // The callbacks passed on take the argument-axis value first and the curve's parameter second.
  // On the frequency axis that is (frequency, height), on the height axis (height, frequency), so
  // each lambda reorders the pair for perKm, whose two quantities are both double and would be
  // swapped without a compile error.
  switch (m_params.XAxisType) {
    case XAxisType::Frequency:
      return AddParameterSeries(m_params.AtmosphereHeightKm, steps, L"Height = %.0f km", m_params.AtmosphereFreqGHz,
                                [&](Vormek::CXAtmosphere& atm, double f, double h) { return perKm(atm, h, f); });
    case XAxisType::Height:
      return AddParameterSeries(m_params.AtmosphereFreqGHz, steps, L"Frequency = %.0f GHz", m_params.AtmosphereHeightKm,
                                [&](Vormek::CXAtmosphere& atm, double h, double f) { return perKm(atm, h, f); });
    default: return nullptr;
  }
}

CXTPChartDiagram* CChartControlSlantAttenuation::BuildSeries(CSatSensorMode&) {
  const int type = m_params.ChartType;
  // On this chart the height range is not an axis: its two ends bound the slant path of every
  // point, and only frequency and elevation vary.
  const double lower = m_params.AtmosphereHeightKm.minimum, upper = m_params.AtmosphereHeightKm.maximum;
  auto slant = [=](Vormek::CXAtmosphere& atm, double fGHz, double elevationDeg) {
    if (type != ChartType::SlantPathAtmosphericAttenuation && type != ChartType::SlantPathDryAirAtmosphericAttenuation)
      return kForeignTypeValue;
    const BOOL dry = type == ChartType::SlantPathDryAirAtmosphericAttenuation ? TRUE : FALSE;
    return Vormek::CXAtmosphere(atm).SlantAttenuation(fGHz, lower, upper, elevationDeg, dry);
  };
  const int steps = m_params.AtmosphereSteps;
  switch (m_params.XAxisType) {
    case XAxisType::Frequency:
      return AddParameterSeries(m_params.AtmosphereElevation, steps, L"Elevation = %.0f deg",
                                m_params.AtmosphereFreqGHz,
                                [&](Vormek::CXAtmosphere& atm, double f, double e) { return slant(atm, f, e); });
    case XAxisType::Elevation:
      return AddParameterSeries(m_params.AtmosphereFreqGHz, steps, L"Frequency = %.0f GHz",
                                m_params.AtmosphereElevation,
                                [&](Vormek::CXAtmosphere& atm, double e, double f) { return slant(atm, f, e); });
    default: return nullptr;
  }
}

CXTPChartDiagram* CChartControlAttenuationPerKm::AddParameterSeries(
    const MinMax<double>& range, int count, const wchar_t* namePattern, const MinMax<double>& argument,
    const std::function<double(Vormek::CXAtmosphere&, double, double)>& value) {
  if (count <= 1) return AddSeries(range.maximum, namePattern, argument, value);
  // With 0 to 10 and a count of 5 the step is 2.5 and the curves stand at 0, 3, 6, 9 and 12,
  // because each rounded value is the base of the next; the last need not equal the maximum.
  const double step = std::fabs(range.maximum - range.minimum) / (count - 1);
  CXTPChartDiagram* result = nullptr;
  double v = range.minimum;
  for (int i = 0; i < count; ++i) {
    result = AddSeries(v, namePattern, argument, value);
    // Each value is rounded from the rounded one before, upwards even from a minimum above the
    // maximum.
    v = std::round(v + step);
  }
  return result;
}

CXTPChartDiagram* CChartControlAttenuationPerKm::AddSeries(
    double p, const wchar_t* namePattern, const MinMax<double>& argument,
    const std::function<double(Vormek::CXAtmosphere&, double, double)>& value) {
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch) return nullptr;
  Vormek::CXAtmosphere atm = map.Atmosphere();
  if (!atm.m_lpDispatch) return nullptr;
  // The colour advances only once the map and the model are known to exist, so a call that fails
  // uses none up.
  m_params.NextColor();
  auto series = std::make_unique<CXTPChartSeries>();
  series->SetName(FormatDouble(namePattern, p));
  FillSeries(series.get(), argument, [&](double x) { return value(atm, x, p); });
  CXTPChartSeriesCollection* collection = GetContent()->GetSeries();
  CXTPChartSeries* added = collection->Add(series.release());
  ApplySeriesStyle(added, m_params);
  CXTPChartDiagram* diagram = collection->GetAt(0)->GetDiagram();
  // Curves after the first move to the first one's diagram, so that all share one pair of axes,
  // including those of an earlier family still in the chart.
  if (added != collection->GetAt(0)) added->SetDiagram(diagram);
  return diagram;
}

void CChartControlAttenuationPerKm::FillSeries(CXTPChartSeries* series, const MinMax<double>& argument,
                                               const std::function<double(double)>& value) {
  const double a0 = argument.minimum, a1 = argument.maximum;
  if (a1 >= a0) {
    const int samples = m_params.Samples;
    // A range of 0 to 100 with 50 samples gives a step of 2 and 51 points. Equal ends give a step
    // of 0 and a negative count a negative step; neither advances, so one point is left.
    const double step = samples == 0 ? 1.0 : std::fabs(a1 - a0) / samples;
    // Points by index, with a little of the range allowed for rounding so that the end is kept;
    // a step that cannot advance gives the one point at a0.
    const double end = a1 + 1e-9 * (a1 - a0);
    const bool advances = std::isfinite(step) && step > 0.0;
    const double last = advances ? std::min(std::floor((end - a0) / step), static_cast<double>(kMaxChartSamples)) : 0.0;
    CXTPChartSeriesPointCollection* points = series->GetPoints();
    points->Reserve(static_cast<int>(last) + 1);
    for (int k = 0; k <= static_cast<int>(last); ++k) {
      const double x = a0 + k * step;
      const double y = value(x);
      // The negated test also drops NaN, and it applies on a linear axis too.
      if (!(y > 0.0)) continue;  // a log axis takes no 0
      points->Add(new CXTPChartSeriesPoint(x, y));
      AddValue(y);
    }
  }
  ApplyFlatRangeRule(m_valueMin, m_valueMax);
}

void CChartControlAttenuationPerKm::ConfigureYAxis(CXTPChartAxis* axis) {
  CChartControl::ConfigureYAxis(axis);
  if (!axis || !m_params.AtmosphereLogScale) return;
  axis->SetLogarithmic(TRUE);
  axis->SetLogarithmicBase(10.0);
  CXTPChartAxisRange* range = axis->GetRange();
  range->SetAutoRange(FALSE);
  // One decade is left free on each side: values from 0.01 to 5 give an axis from 0.001 to 50.
  range->SetMinValue(m_valueMin / 10.0);
  range->SetMaxValue(m_valueMax * 10.0);
  axis->GetLabel()->GetFormat()->SetCategory(xtpChartScientific);
  axis->GetLabel()->GetFormat()->SetPattern(L"%.0e");
}
