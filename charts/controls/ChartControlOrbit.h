#pragma once
// The orbit chart family: every chart that plots one value of a satellite's orbit against time
// or an orbit position. A concrete chart gives its value function and value-axis name; this
// layer samples it over the span (fixed steps, per orbit or once per node crossing), cuts the
// span into one series per orbit where the x-axis type asks for it, and adds the satellites of
// a chart, one or "All active satellites".
//
// Instants are automation dates (days).
#include "controls/ChartControl.h"

// The orbit a value function samples: the selection's, else its satellite's current orbit.
Vormek::CXOrbit GetChartOrbit(CSatSensorMode& selection);
// f(that orbit), borrowed from the selection where it holds it: a sample takes no reference.
template <class F>
auto WithChartOrbit(CSatSensorMode& selection, F&& f) {
  if (selection.GetOrbit().m_lpDispatch) return f(selection.GetOrbit());
  return f(selection.GetSatellite().Orbit());
}

class CChartControlOrbit : public CChartControl {
  DECLARE_MESSAGE_MAP()
public:
  CChartControlOrbit(DATE startTime, DATE endTime);
  ~CChartControlOrbit() override;

  void AddSatellite(CSatSensorMode& selection) override;
  void OnAddSatellite() override;
  CXTPChartDiagram* BuildSeries(CSatSensorMode& selection) override;
  // Also takes the average and reference lines drawn with the selection's series; the chart's
  // only satellite stays.
  bool RemoveSeriesOf(CSatSensorMode& selection) override;

  // The chart quantity at t; false: no value at t, the sample gives no point.
  virtual bool GetValueAt(CSatSensorMode& selection, DATE t, double& value) = 0;
  // Builds and adds the series of one selection; the diagram all series share, or null when the
  // chart has no series.
  virtual CXTPChartDiagram* BuildSatelliteSeries(CSatSensorMode& selection);
  // Decorations of one satellite after its series; orbit is the satellite's current orbit.
  virtual void AddOrbitExtras(CXTPChartSeriesCollection*, Vormek::CXOrbit) {}

  // Samples GetValueAt over [tFrom, tTo) into points and widens the chart-wide value range;
  // tTo itself is never sampled.
  void FillSeriesPoints(CXTPChartSeriesPointCollection* points, CSatSensorMode& selection, DATE tFrom, DATE tTo);

  // The add command once a satellite and orbit were chosen: a plotted selection is toggled off,
  // any other is drawn in its satellite's colour. An empty choice does nothing.
  void AddChosenSatellite(CSatSensorMode& selection);

protected:
  // Draws one selection in its satellite's colour (the walk of "All active satellites").
  void AddInSatelliteColor(CSatSensorMode& selection);
  // Samples the selection over the span into styled series of that name: one per orbit piece
  // for the per-orbit x-axes (only the first in the legend), else one.
  void AddSampledSeries(CSatSensorMode& selection, const CString& name);
  // Every series takes the first one's diagram, which is returned; null without series.
  CXTPChartDiagram* ShareFirstDiagram();
};
