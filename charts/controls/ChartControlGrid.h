#pragma once
// The repeat-orbit planning charts: candidate orbits rather than a satellite over time. The
// sun-synchronous and exact-repeat grids plot every cycle the host's candidate searches find in
// the wizard's ranges, labelled with the other half of the cycle; the height-against-inclination
// chart draws the sun-synchronous height over inclination. Each can add the scenario's
// satellites as labelled markers (and, on the curve, as element tracks over the span).
#include <cmath>
#include <vector>

#include "controls/ChartControl.h"

class CChartControlGridBase : public CChartControl {
  DECLARE_MESSAGE_MAP()
public:
  CChartControlGridBase(DATE startTime, DATE endTime);
  ~CChartControlGridBase() override;

  void SetupLegend() override {}
  void AddSatellite(CSatSensorMode& selection) override { Refresh(selection, m_title); }
  void OnAddSatellite() override {}

  // One marker series for the satellite; false when it has none.
  virtual bool AddSatelliteMarker(CXTPChartSeriesCollection* collection, const Vormek::CXSatellite& satellite) = 0;

  // Every point of the family: y into the value statistics, x into the argument range.
  void UpdateRanges(double x, double y);
  // The selection's satellite, or every visible one with "All active satellites"; nothing
  // without "Include satellite coordinates". True only when every marker was made.
  bool AddSatelliteMarkers(CXTPChartSeriesCollection* collection, CSatSensorMode& selection);
  const MinMax<double>& GetArgumentRange() const { return m_argumentRange; }

protected:
  // The satellites the markers and tracks are made for.
  std::vector<Vormek::CXSatellite> MarkedSatellites(CSatSensorMode& selection);
  // A one-point series "satellite.orbit" labelled with the satellite's name, upright.
  CXTPChartSeries* AddMarkerSeries(CXTPChartSeriesCollection* collection, const Vormek::CXSatellite& satellite,
                                   const Vormek::CXOrbit& orbit, double x, double y);
  // Every series into the first one's diagram, which is returned (null with none).
  CXTPChartDiagram* JoinFirstDiagram();

  MinMax<double> m_argumentRange;
};

class CChartControlGrid : public CChartControlGridBase {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlGridBase::CChartControlGridBase;

  void ApplyBackground() override;
  void AddTitle(const CString& text) override;
  CXTPChartDiagram* BuildSeries(CSatSensorMode& selection) override { return BuildGrid(selection); }
  void ConfigureXAxis(CXTPChartDiagram* diagram) override;
  void ConfigureYAxis2D(CXTPChartDiagram2D* diagram) override;

  virtual CXTPChartDiagram* BuildGrid(CSatSensorMode& selection);
  virtual void ConfigureGridXAxis(CXTPChartDiagram2D* diagram);

  const CString& GetGridSeriesName() const { return m_gridSeriesName; }

protected:
  // The candidates into the grid series, one labelled point each.
  virtual void FillGrid(CXTPChartSeries* series, CSatSensorMode& selection) = 0;
  // The point of one candidate: y and its label follow the y-axis type.
  void AddCandidatePoint(CXTPChartSeries* series, double x, double cycle, int orbits, const CString& cycleLabel);
  // The y value of a cycle: its length in days, its orbits, or 0, by the y-axis type.
  double CycleAxisValue(double cycle, int orbits) const;
  // The wizard's cycle ranges: days as given, orbits 10 to 15 per day of the longest cycle.
  MinMax<int> OrbitsRange() const;

  CString m_gridSeriesName;
};

class CChartControlGridSSO : public CChartControlGrid {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlGrid::CChartControlGrid;
  CString GetYAxisName() override { return L"SSO"; }
  bool AddSatelliteMarker(CXTPChartSeriesCollection* collection, const Vormek::CXSatellite& satellite) override;

protected:
  void FillGrid(CXTPChartSeries* series, CSatSensorMode& selection) override;
};

class CChartControlGridER : public CChartControlGrid {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlGrid::CChartControlGrid;
  CString GetYAxisName() override { return L"ER"; }
  bool AddSatelliteMarker(CXTPChartSeriesCollection* collection, const Vormek::CXSatellite& satellite) override;

protected:
  void FillGrid(CXTPChartSeries* series, CSatSensorMode& selection) override;
};

class CChartControlHeightInclination : public CChartControlGridBase {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlGridBase::CChartControlGridBase;
  CString GetYAxisName() override { return CString(); }
  CXTPChartDiagram* BuildSeries(CSatSensorMode& selection) override;
  void ConfigureInclinationAxis(CXTPChartDiagram2D* diagram) override;
  bool AddSatelliteMarker(CXTPChartSeriesCollection* collection, const Vormek::CXSatellite& satellite) override;

  // The satellite's mean inclination and height over the span, as a line.
  void AddSatelliteTrack(CXTPChartSeriesCollection* collection, const Vormek::CXSatellite& satellite);
  // The sun-synchronous height (km) over the argument range; the node rate scaled by factor.
  CXTPChartSeries* BuildSSOLine(double factor);

private:
  // The historical orbit with "All active satellites" when the satellite has one, else its
  // current orbit.
  Vormek::CXOrbit OrbitOf(const Vormek::CXSatellite& satellite);
};

// Instants start + k * step for k = 0, 1, ... while at most end (with 1e-9 of the span for
// rounding): a zero step gives the first only.
template <class Visit>
void SampleSpan(double start, double end, double step, Visit visit) {
  const double slack = 1e-9 * std::fabs(end - start);
  for (long long k = 0;; ++k) {
    const double t = start + static_cast<double>(k) * step;
    if (!(t <= end + slack)) break;
    visit(t);
    if (!(step > 0.0)) break;
  }
}
