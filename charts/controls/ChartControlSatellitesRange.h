#pragma once
// The two-satellite charts: one quantity of the relation between two satellites over the span
// (range and its parts, range rate, angle, time distance, ground-trace shifts, link losses).
// CChartControlSatellitesRange draws the range and is the base of the others, which give only
// their value at an instant, their value name and, for some, their value axis. A chart is
// started with a pair of selections (satellite and orbit each), never through Refresh, and
// takes further pairs through the add-satellites dialog.
//
// Instants are automation dates (days).
#include "controls/ChartControl.h"

class CChartControlSatellitesRange : public CChartControl {
  DECLARE_MESSAGE_MAP()
public:
  CChartControlSatellitesRange(DATE startTime, DATE endTime);
  ~CChartControlSatellitesRange() override;

  // A pair chart is built from two selections only.
  void AddSatellite(CSatSensorMode&) override {}
  void OnAddSatellite() override;
  CString GetYAxisName() override { return L"Satellite range (km)"; }
  CXTPChartDiagram* BuildSeries(CSatSensorMode&) override { return nullptr; }
  // The titles of x-axis types 0-5; other types set none.
  void SetAxisTitles(CXTPChartDiagram* diagram) override;

  // Adds the pair, or with "All active satellites" every visible satellite but the second
  // paired with the second, each in its own colour.
  virtual void AddSatellitePair(CSatSensorMode& first, CSatSensorMode& second);
  // The value at t; false: no point at t.
  virtual bool ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t, double& value);
  // "satellite1.orbit1 - satellite2.orbit2".
  virtual CString GetPairSeriesName(CSatSensorMode& first, CSatSensorMode& second);
  // True when the pair is shown (the caller must not add it again); removes its series unless
  // they are all the chart shows.
  virtual bool RemovePairSeriesOf(CSatSensorMode& first, CSatSensorMode& second);
  // Builds and adds the pair's series; the diagram all series share, or null with no series.
  virtual CXTPChartDiagram* BuildPairSeries(CSatSensorMode& first, CSatSensorMode& second);

  // Title, series, legend, axes, titles and lines of one pair. A pair missing a satellite or an
  // orbit draws nothing and asks the host nothing.
  void RefreshPair(CSatSensorMode& first, CSatSensorMode& second);
  // Samples ComputePairValue over [start, end) into points and widens the value range; the last
  // sample lies more than 1 s before end.
  void FillPairSeriesPoints(CXTPChartSeriesPointCollection* points, Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2,
                            DATE start, DATE end);
  // The add command once the dialog's pair is known: a shown pair is toggled off, any other is
  // drawn in satellite 1's colour.
  void AddChosenPair(CSatSensorMode& first, CSatSensorMode& second);
};

class CChartControlSatellitesRangeAlong : public CChartControlSatellitesRange {
public:
  using CChartControlSatellitesRange::CChartControlSatellitesRange;
  bool ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t, double& value) override;
};

class CChartControlSatellitesRangeCross : public CChartControlSatellitesRange {
public:
  using CChartControlSatellitesRange::CChartControlSatellitesRange;
  bool ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t, double& value) override;
};

class CChartControlSatellitesRangeRate : public CChartControlSatellitesRange {
public:
  using CChartControlSatellitesRange::CChartControlSatellitesRange;
  bool ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t, double& value) override;
  CString GetYAxisName() override { return L"Range rate (km/s2)"; }
};

class CChartControlSatellitesRangeAngle : public CChartControlSatellitesRange {
public:
  using CChartControlSatellitesRange::CChartControlSatellitesRange;
  bool ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t, double& value) override;
};

class CChartControlSatellitesTimeDistance : public CChartControlSatellitesRange {
public:
  using CChartControlSatellitesRange::CChartControlSatellitesRange;
  bool ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t, double& value) override;
  CString GetYAxisName() override { return L"Time distance (sec)"; }
};

class CChartControlSatellitesGroundTraceShiftAlong : public CChartControlSatellitesRange {
public:
  using CChartControlSatellitesRange::CChartControlSatellitesRange;
  bool ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t, double& value) override;
};

class CChartControlSatellitesGroundTraceShiftCross : public CChartControlSatellitesRange {
public:
  using CChartControlSatellitesRange::CChartControlSatellitesRange;
  bool ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t, double& value) override;
};

class CChartControlSatellitesAtmosphericAttenuation : public CChartControlSatellitesRange {
public:
  using CChartControlSatellitesRange::CChartControlSatellitesRange;
  // No point without a map control or an atmosphere, and none for a link of no attenuation.
  bool ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t, double& value) override;
  CString GetYAxisName() override { return L"Atmospheric attenuation (dB)"; }
  // Logarithmic, one decade below the least and above the greatest value.
  void ConfigureYAxis(CXTPChartAxis* axis) override;
};

class CChartControlSatellitesFreeSpaceLoss : public CChartControlSatellitesRange {
public:
  using CChartControlSatellitesRange::CChartControlSatellitesRange;
  bool ComputePairValue(Vormek::CXOrbit orbit1, Vormek::CXOrbit orbit2, DATE t, double& value) override;
  CString GetYAxisName() override { return L"Free-space loss (dB)"; }
};

// The link frequency of the loss charts, "Charts"/"FrequencyGHz" (GHz), read at every sample.
double LinkFrequencyGHz();
