#pragma once
// The eclipse charts: how long a satellite stays in the Earth's umbra per orbit (x-axis type 8)
// or per day (type 9), in seconds or as a percentage of the orbit or day. They ask the host for
// the eclipse intervals over the span and spread them into bins (EventAccumulation.h) instead
// of sampling a value function.
#include "controls/ChartControlOrbit.h"
#include "controls/EventAccumulation.h"

class CChartControlOrbitEclipse;

// The eclipse intervals of the orbit over the chart's span, in time order and named "0", "1",
// ...; the first is clipped to the span's start, one the host cannot close ends at the span's
// end. Null without a main map control.
Vormek::CXTasks BuildEclipsePeriods(CChartControlOrbitEclipse* chart, Vormek::CXOrbit orbit);

class CChartControlOrbitEclipse : public CChartControlOrbit {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbit::CChartControlOrbit;

  // One point per bin; no series (and the user is told) when the span has no eclipse.
  CXTPChartDiagram* BuildSeries(CSatSensorMode& selection) override;
  // The family's sampling is not used.
  bool GetValueAt(CSatSensorMode&, DATE, double&) override { return false; }
  // Fills bins with the intervals' seconds by the x-axis type; the number of bin 0.
  virtual int CollectBins(Vormek::CXOrbit orbit, Vormek::CXTasks intervals, EventBins& bins);

  // Revolution numbers at the chart's start and end, once the bins are collected by orbit.
  int FirstOrbit = 0;
  int LastOrbit = 0;

protected:
  // The x axis of both charts: the diagram's and value axis' flags, then the count axis.
  void ConfigureEclipseXAxis(CXTPChartDiagram2D* diagram);
};

class CChartControlOrbitEclipseTime : public CChartControlOrbitEclipse {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbitEclipse::CChartControlOrbitEclipse;
  CString GetYAxisName() override { return L"Eclipse time (sec)"; }
  void ConfigureXAxis(CXTPChartDiagram* diagram) override;
  void ConfigureYAxis2D(CXTPChartDiagram2D* diagram) override;
};

class CChartControlOrbitEclipsePercent : public CChartControlOrbitEclipse {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlOrbitEclipse::CChartControlOrbitEclipse;
  CString GetYAxisName() override { return L"Eclipse time (percent)"; }
  // Per day of 86400 s, per orbit of the nominal period; seconds stay seconds without one.
  int CollectBins(Vormek::CXOrbit orbit, Vormek::CXTasks intervals, EventBins& bins) override;
  void ConfigureXAxis(CXTPChartDiagram* diagram) override;
};
