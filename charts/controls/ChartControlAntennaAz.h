#pragma once
// The polar antenna charts: each contact plotted against the azimuth at which the antenna sees
// the satellite, its elevation (the sky plot), slant range or range rate, on a radar diagram
// (azimuth round the circle) or a 2D one (azimuth 0..360 along the argument axis). Contacts are
// drawn whole, not cut to the span. The sky plot adds the antenna's horizon mask and its
// minimum-elevation circles.
#include "controls/ChartControlAntenna.h"

class CChartControlAntennaAz_ : public CChartControlAntenna {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlAntenna::CChartControlAntenna;

  // On the radar diagram the switches act on the radar styles; elsewhere as the base's.
  void SetMarkersVisible(bool on) override;
  bool AreMarkersVisible() override;
  void SetLinesVisible(bool on) override;
  bool AreLinesVisible() override;
  void SetLabelsVisible(bool on) override;
  bool AreLabelsVisible() override;
  CString GetXAxisName() override { return L"Azimuth (deg)"; }
  void ConfigureXAxis(CXTPChartDiagram* diagram) override;
  CXTPChartDiagram* BuildAntennaSeries(CSatSensorMode& selection, Vormek::CXAntenna antenna) override;

  // The azimuth (deg, 0..360) and value at t; false: no point.
  virtual bool ComputePolarValue(Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t, double& azimuth,
                                 double& value) = 0;
  // Appends the point (azimuth, value) at t; onHorizon marks the points just outside a contact.
  virtual void AddPolarPoint(CXTPChartSeriesPointCollection* points, Vormek::CXOrbit orbit, Vormek::CXAntenna antenna,
                             DATE t, bool onHorizon) = 0;

protected:
  bool OnRadar() const { return m_params.XAxisType == XAxisType::RadarDiagram; }
  // The base's radar legend and axes (the axis overrides decide the value axis).
  void ConfigurePolarDiagram(CXTPChartDiagram* diagram);
};

// Degrees of the horizon mask at an azimuth; 0 without an antenna.
double GetMaskElevation(const Vormek::CXAntenna& antenna, double azimuth);
// The minimum elevation (deg) that opens (AOS) or closes (LOS) a pass, never below 0; 0 without
// an antenna or while the elevation mask is disabled.
double GetMinElevationAOS(const Vormek::CXAntenna& antenna, double azimuth);
double GetMinElevationLOS(const Vormek::CXAntenna& antenna, double azimuth);

// The sky plot: elevation against azimuth, the zenith at the centre of the radar diagram.
class CChartControlAntennaAz_El : public CChartControlAntennaAz_ {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlAntennaAz_::CChartControlAntennaAz_;
  using CurveFunction = double (*)(const Vormek::CXAntenna& antenna, double azimuth);

  CString GetYAxisName() override { return L"AzEl (deg)"; }
  void ConfigureRadarYAxis(CXTPChartRadarDiagram* diagram) override;
  void RebuildAntennaChart(CSatSensorMode& selection, Vormek::CXAntenna antenna) override;
  bool ComputePolarValue(Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t, double& azimuth,
                         double& value) override;
  // The on-horizon points are drawn at 0 so that a track closes on the horizon.
  void AddPolarPoint(CXTPChartSeriesPointCollection* points, Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t,
                     bool onHorizon) override;

  void AddMaskSeries(Vormek::CXAntenna antenna);
  void AddMinElevationSeries(Vormek::CXAntenna antenna);
  // One point per whole degree of azimuth, named by the format with the antenna's name, dashed
  // (a line) or hatched (an area) in the colour (COLORREF); once per name.
  void AddAzimuthCurveSeries(Vormek::CXAntenna antenna, CurveFunction curve, const wchar_t* nameFormat, COLORREF color);
};

// Slant range (km) against azimuth.
class CChartControlAntennaAz_Range : public CChartControlAntennaAz_ {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlAntennaAz_::CChartControlAntennaAz_;
  CString GetYAxisName() override { return L"Range (km)"; }
  void ConfigureRadarYAxis(CXTPChartRadarDiagram* diagram) override;
  void RebuildAntennaChart(CSatSensorMode& selection, Vormek::CXAntenna antenna) override;
  bool ComputePolarValue(Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t, double& azimuth,
                         double& value) override;
  // The points keep their real values also just outside a contact.
  void AddPolarPoint(CXTPChartSeriesPointCollection* points, Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t,
                     bool onHorizon) override;
};

// The range's change over 10 s (km/s) against the azimuth of its second sample.
class CChartControlAntennaAz_RangeRate : public CChartControlAntennaAz_Range {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlAntennaAz_Range::CChartControlAntennaAz_Range;
  CString GetYAxisName() override { return L"Az Range rate(km/sec2)"; }
  bool ComputePolarValue(Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t, double& azimuth,
                         double& value) override;
};
