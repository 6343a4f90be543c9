#pragma once
// The solar-panel charts: the electric power of a satellite's panels (W) and the energy they
// deliver from the start of its series (Wh, trapezoid rule). The host computes the power for an
// orbit, an attitude and an instant; the chart keeps the satellite, orbit and attitude of the
// last sample so that the attitude is looked up once per satellite and orbit. Both charts change
// their state with every sample, so they rely on samples taken in time order within a series,
// as the family's sampler takes them.
#include "controls/ChartControlOrbit.h"

class CChartControlSolarPanel : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  CChartControlSolarPanel(double tStart, double tEnd);
  ~CChartControlSolarPanel() override;

  // Rebuilds the context when one of its wrappers is empty or differs from the selection's
  // satellite or chart orbit: the satellite's attitude for that orbit, else its default one.
  // A selection without an orbit leaves Orbit and Attitude empty.
  void UpdateAttitudeContext(CSatSensorMode& selection);

  Vormek::CXSatellite Satellite;
  Vormek::CXOrbit Orbit;
  Vormek::CXAttitude Attitude;

protected:
  // The panels' power (W) at t in the current context; false (and no host power call) without
  // an orbit, an attitude or a solar-panel object.
  bool PowerAt(CSatSensorMode& selection, DATE t, double& watts);
};

class CChartControlSolarPanelPower : public CChartControlSolarPanel {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlSolarPanel::CChartControlSolarPanel;
  CString GetYAxisName() override { return L"Solar panels power (watt)"; }
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;
};

class CChartControlSolarPanelEnergy : public CChartControlSolarPanel {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlSolarPanel::CChartControlSolarPanel;
  CString GetYAxisName() override { return L"Solar panels cumulated energy (watt-hour)"; }
  // Each satellite's series starts at 0 Wh; its per-orbit pieces continue one another.
  CXTPChartDiagram* BuildSatelliteSeries(CSatSensorMode& selection) override;
  bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) override;

  double Energy = 0.0;         // Wh cumulated so far
  double PreviousPower = 0.0;  // W of the previous sample
  double PreviousTime = 0.0;   // DATE of the previous sample

private:
  bool m_seriesStart = true;
};
