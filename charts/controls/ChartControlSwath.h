#pragma once
// The swath charts: quantities of a sensor mode's swath over the chart's span. A build clones the
// chosen mode, lets the host compute temporary "Test" swaths over the span (one, or one per
// orbit for the per-orbit x-axes), samples their footprints and draws one series per swath (one
// value), two (one per edge) or one band (both edges). The scenario is left as it was found:
// visibility and the Earth's surface model are put back on every exit.
//
// Instants are automation dates (days).
#include "controls/ChartControl.h"

class CChartControlSwath : public CChartControl {
  DECLARE_MESSAGE_MAP()
public:
  CChartControlSwath(DATE startTime, DATE endTime);
  ~CChartControlSwath() override;

  void AddSatellite(CSatSensorMode& selection) override;
  void OnAddSatellite() override;
  CXTPChartDiagram* BuildSeries(CSatSensorMode& selection) override;
  // "satellite.orbit.sensor.mode"; a missing part is empty.
  CString GetSeriesName(CSatSensorMode& selection) override;

  // Fills one series from one swath.
  virtual void FillSwathPoints(CXTPChartSeriesPointCollection* points, CSatSensorMode& selection,
                               Vormek::CXSwath& swath);
  virtual void AddSwathSeries(CSatSensorMode& selection, Vormek::CXSwath& swath, const CString& name,
                              bool legendVisible);
  virtual void BuildSwathSeries(CSatSensorMode& selection, Vormek::CXSwaths& swaths);
  // The one value at t.
  virtual double GetSwathValueAt(Vormek::CXSwath& swath, DATE t) = 0;
  // The base name alone for an empty suffix, else "base.suffix".
  virtual CString GetSwathSeriesName(CSatSensorMode& selection, const CString& suffix);

  // The "Test" requests on the clone's swath list: one over the span, or one per orbit for the
  // per-orbit x-axes (from each start to the first ascending node after it plus ten minutes).
  Vormek::CXSwaths ComputeTestSwaths(Vormek::CKelmor& map, CSatSensorMode& selection, Vormek::CXSensorMode& clone);
  // Gives every request its orbit, instrument, attitude and geometry and computes them on the
  // chart's surface model.
  void ConfigureSwathRequests(Vormek::CKelmor& map, CSatSensorMode& selection, Vormek::CXSensorMode& clone,
                              Vormek::CXSwathSettings& settings, Vormek::CXSwaths& requests);
  // Appends one sampled value (x after the x-axis type, reference the swath's start) and counts
  // it into the value statistics.
  void AddPointAndAdvance(CXTPChartSeriesPointCollection* points, Vormek::CXOrbit& orbit, DATE start, DATE t,
                          double value);

protected:
  // The sampling frame of every swath series: calls sample(t) at each instant of the swath after
  // the x-axis type until it answers false; then the flat-range rule.
  template <class Sample>
  void SampleSwath(CSatSensorMode& selection, Vormek::CXSwath& swath, Sample sample);
  // Adds a series filled by fill, styled and put into the first series' diagram.
  template <class Fill>
  void AddFilledSeries(const CString& name, bool legendVisible, Fill fill);
  // The resolution below which the charts compute their swaths finer.
  static constexpr long kMinResolution = 800;
};

class CChartControlSwath2Side : public CChartControlSwath {
public:
  using CChartControlSwath::CChartControlSwath;

  bool RemoveSeriesOf(CSatSensorMode& selection) override;
  // Range points: both edges.
  void FillSwathPoints(CXTPChartSeriesPointCollection* points, CSatSensorMode& selection,
                       Vormek::CXSwath& swath) override;
  void BuildSwathSeries(CSatSensorMode& selection, Vormek::CXSwaths& swaths) override;
  double GetSwathValueAt(Vormek::CXSwath&, DATE) override { return 0.0; }

  // side 0: the footprint's first edge point, side 1 its last.
  virtual void FillEdgePoints(CXTPChartSeriesPointCollection* points, CSatSensorMode& selection, Vormek::CXSwath& swath,
                              int side);
  virtual void AddRangeSeries(CSatSensorMode& selection, Vormek::CXSwath& swath, const CString& name,
                              bool legendVisible);
  virtual void AddEdgeSeries(CSatSensorMode& selection, Vormek::CXSwath& swath, const CString& name, bool legendVisible,
                             int side);
  virtual double GetEdgeValueAt(Vormek::CXOrbit& orbit, Vormek::CXGeoPoint& point, DATE t) = 0;

  // Both edges on one side of the track (beam 1's angles of one sign): "Near"/"Far", else
  // "Left"/"Right".
  bool IsNearFar(CSatSensorMode& selection);

private:
  void EdgeNames(CSatSensorMode& selection, CString& first, CString& second);
};

class CChartControlSwathWidth : public CChartControlSwath {
public:
  using CChartControlSwath::CChartControlSwath;
  CString GetYAxisName() override { return L"Width (km)"; }
  double GetSwathValueAt(Vormek::CXSwath& swath, DATE t) override;
};

class CChartControlSwathGroundSpeed : public CChartControlSwath {
public:
  using CChartControlSwath::CChartControlSwath;
  CString GetYAxisName() override { return L"Ground speed (km/sec)"; }
  double GetSwathValueAt(Vormek::CXSwath& swath, DATE t) override;
};

class CChartControlSwathSZA : public CChartControlSwath2Side {
public:
  using CChartControlSwath2Side::CChartControlSwath2Side;
  CString GetYAxisName() override { return L"SZA (deg)"; }
  double GetEdgeValueAt(Vormek::CXOrbit& orbit, Vormek::CXGeoPoint& point, DATE t) override;
};

class CChartControlSwathIncidenceAngle : public CChartControlSwath2Side {
public:
  using CChartControlSwath2Side::CChartControlSwath2Side;
  CString GetYAxisName() override { return L"OZA (deg)"; }
  double GetEdgeValueAt(Vormek::CXOrbit& orbit, Vormek::CXGeoPoint& point, DATE t) override;
};

class CChartControlSwathStandOff : public CChartControlSwath2Side {
public:
  using CChartControlSwath2Side::CChartControlSwath2Side;
  CString GetYAxisName() override { return L"StandOff (km)"; }
  double GetEdgeValueAt(Vormek::CXOrbit& orbit, Vormek::CXGeoPoint& point, DATE t) override;
};
