#pragma once
// The attitude charts: yaw, roll and pitch steering angles of a satellite's attitude, and the
// two-way Doppler of a point target seen at one look angle or several. They add satellites as
// the orbit family does and sample its way; the Doppler chart draws a series per look angle.
//
// Instants are automation dates (days).
#include "controls/ChartControlOrbit.h"

class CChartControlSteering : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  CChartControlSteering(DATE startTime, DATE endTime);
  ~CChartControlSteering() override;

  // What is plotted: 0 yaw, 1 roll, 2 pitch, 3 Doppler.
  std::int32_t Kind = 0;

  CString GetYAxisName() override;
  CXTPChartDiagram* BuildSeries(CSatSensorMode& selection) override;
  // The Doppler chart's selection is present by its look-angle series.
  bool RemoveSeriesOf(CSatSensorMode& selection) override;
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;

  // The series of one look angle (deg); the diagram of the chart's first series, or null.
  virtual CXTPChartDiagram* AddLookAngleSeries(CSatSensorMode& selection, double lookAngleDeg);
  // The value of the chart's kind at t; the look angle counts for the Doppler only.
  double GetValueAt(const Vormek::CXSatellite& satellite, Vormek::CXOrbit& orbit, DATE t, double lookAngleDeg);

private:
  CString LookAngleSeriesName(CSatSensorMode& selection, double lookAngleDeg);
  // The look angles a build draws: steps + 1 from the minimum to the maximum, or the minimum.
  std::vector<double> LookAngles() const;
  double m_lookAngleDeg = 0.0;  // of the series being sampled
};
