#pragma once
// The antenna charts: how a ground antenna sees a satellite during their contacts over the span
// (slant range, range rate, elevation, azimuth) and the contact seconds per orbit or per day. The
// host's access engine gives the contacts; each contact is sampled (cut to the span, or to the
// orbit on a per-orbit axis) and a time chart drops to 0 between contacts. Series are named
// "satellite.orbit.antenna"; the add command takes further satellite-antenna pairs.
//
// Instants are automation dates (days).
#include "controls/ChartControl.h"

class CChartControlAntenna;

// The contacts of the orbit with the antenna over the chart's span, or none without a main map.
// The antenna is made visible for the call and given back its own visibility on every exit.
Vormek::CXTasks ComputeAntennaContacts(CChartControlAntenna* chart, Vormek::CXOrbit orbit, Vormek::CXAntenna antenna);

class CChartControlAntenna : public CChartControl {
  DECLARE_MESSAGE_MAP()
public:
  CChartControlAntenna(DATE startTime, DATE endTime);
  ~CChartControlAntenna() override;

  void OnAddSatellite() override;
  void SetAxisTitles(CXTPChartDiagram* diagram) override;
  // An antenna chart is built only through AddAntennaSatellite.
  void AddSatellite(CSatSensorMode&) override {}
  CXTPChartDiagram* BuildSeries(CSatSensorMode&) override { return nullptr; }

  // Builds the chart for the pair, or with "All active satellites" for every visible satellite.
  virtual void AddAntennaSatellite(CSatSensorMode& selection, Vormek::CXAntenna antenna);
  // The value at t; false: no point.
  virtual bool ComputeValue(Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t, double& value);
  virtual CXTPChartDiagram* BuildAntennaSeries(CSatSensorMode& selection, Vormek::CXAntenna antenna);
  virtual CString GetAntennaSeriesName(CSatSensorMode& selection, Vormek::CXAntenna antenna);
  // True when the pair is drawn and must not be added again; removes its series unless they are
  // all the chart shows.
  virtual bool RemoveAntennaSeriesOf(CSatSensorMode& selection, Vormek::CXAntenna antenna);
  virtual void RebuildAntennaChart(CSatSensorMode& selection, Vormek::CXAntenna antenna);

  // Samples every contact over [start, end] into points and widens the value range.
  void AddContactPoints(CXTPChartSeriesPointCollection* points, CSatSensorMode& selection, Vormek::CXAntenna antenna,
                        Vormek::CXTasks contacts, DATE start, DATE end);

protected:
  // The pair's contacts over the span; none or none at all: the message, and an empty wrapper.
  Vormek::CXTasks ContactsOrMessage(CSatSensorMode& selection, Vormek::CXAntenna antenna);
  // Puts the series of the chart from the second on into the first one's diagram; that diagram.
  CXTPChartDiagram* JoinFirstDiagram();
  // The contact-time chart draws in the antenna's colour, and its add command changes only the
  // antenna (the dialog's lock).
  virtual bool DrawsInAntennaColor() const { return false; }
  // The chart's series colour from a host style colour (COLORREF); an empty style keeps it.
  template <class Style>
  void TakeStyleColor(const Style& style) {
    if (style.m_lpDispatch) m_params.SeriesColor = CXTPChartColor::FromCOLORREF(style.Color()).GetValue();
  }
};

// The slant range antenna-satellite (km) while the satellite is above the horizon.
class CChartControlAntennaRange : public CChartControlAntenna {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlAntenna::CChartControlAntenna;
  CString GetYAxisName() override { return L"Antenna range (km)"; }
  bool ComputeValue(Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t, double& value) override;
};

// The range's change over 10 s (km/s); it keeps the range chart's value name.
class CChartControlAntennaRangeRate : public CChartControlAntennaRange {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlAntennaRange::CChartControlAntennaRange;
  bool ComputeValue(Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t, double& value) override;
};

class CChartControlAntennaElevation : public CChartControlAntenna {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlAntenna::CChartControlAntenna;
  CString GetYAxisName() override { return L"Elevation (deg)"; }
  bool ComputeValue(Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t, double& value) override;
};

// Degrees 0..360: a negative azimuth of the host is drawn one turn up.
class CChartControlAntennaAzimuth : public CChartControlAntenna {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlAntenna::CChartControlAntenna;
  CString GetYAxisName() override { return L"Azimuth (deg)"; }
  bool ComputeValue(Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t, double& value) override;
};

// Contact seconds per orbit (x-axis type 8) or per day (9), in the antenna's colour.
class CChartControlAntennaContactTime : public CChartControlAntenna {
  DECLARE_MESSAGE_MAP()
public:
  using CChartControlAntenna::CChartControlAntenna;
  CString GetYAxisName() override { return L"Contact time (sec)"; }
  void AddAntennaSatellite(CSatSensorMode& selection, Vormek::CXAntenna antenna) override;
  CXTPChartDiagram* BuildAntennaSeries(CSatSensorMode& selection, Vormek::CXAntenna antenna) override;
  void ConfigureYAxis2D(CXTPChartDiagram2D* diagram) override;
  void ConfigureXAxis(CXTPChartDiagram* diagram) override;

  int FirstOrbit = 0;
  int LastOrbit = 0;

protected:
  bool DrawsInAntennaColor() const override { return true; }
};
