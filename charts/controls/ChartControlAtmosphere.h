#pragma once
// The atmosphere charts: a family of curves of the host's gaseous attenuation, one series per
// value of a second quantity (height, frequency or elevation) over the argument axis. No
// satellite, orbit or time enters; every input is in the block.
#include <functional>

#include "controls/ChartControl.h"

class CChartControlAttenuationPerKm : public CChartControl {
  DECLARE_MESSAGE_MAP()
public:
  CChartControlAttenuationPerKm(DATE startTime, DATE endTime);

  // The selection is passed on unread; the title is the chart type's description.
  void AddSatellite(CSatSensorMode& selection) override;
  // Builds the whole family again beside the one shown, in the next colours.
  void OnAddSatellite() override;
  CString GetYAxisName() override;
  CXTPChartDiagram* BuildSeries(CSatSensorMode& selection) override;
  void ConfigureYAxis(CXTPChartAxis* axis) override;

protected:
  // One series per parameter value over range: count values from the minimum in rounded steps,
  // or the maximum alone for a count of 1 or less. The first series' diagram, or null.
  CXTPChartDiagram* AddParameterSeries(const MinMax<double>& range, int count, const wchar_t* namePattern,
                                       const MinMax<double>& argument,
                                       const std::function<double(Vormek::CXAtmosphere&, double, double)>& value);
  // One series for the parameter value p; null without a map or an atmosphere model.
  CXTPChartDiagram* AddSeries(double p, const wchar_t* namePattern, const MinMax<double>& argument,
                              const std::function<double(Vormek::CXAtmosphere&, double, double)>& value);
  // The points of one series: a0 + k step up to a1.
  void FillSeries(CXTPChartSeries* series, const MinMax<double>& argument, const std::function<double(double)>& value);
};

class CChartControlSlantAttenuation : public CChartControlAttenuationPerKm {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlAttenuationPerKm::CChartControlAttenuationPerKm;
  CString GetYAxisName() override;
  CXTPChartDiagram* BuildSeries(CSatSensorMode& selection) override;
};
