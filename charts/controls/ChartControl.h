#pragma once
// The two layers every chart of the plug-in stands on. CChartControlBase adds to the kit's chart
// control what any chart needs whatever it shows: the span, a title, a legend, fonts scaled once
// for high-DPI screens, the marker, line and label switches, the background hook, the
// series-colour dialog and the picture copy. CChartControl adds the parameter block and the build
// sequence: a selection becomes series through the virtual operations each family overrides,
// then legend, axes, axis titles and the ascending-node and epoch lines are set up.
//
// Instants are automation dates (days). The virtual operations are declared in their slot order;
// families append theirs after these.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "celdralib/SatSensorMode.h"
#include "celdralib/automation/Vormek.h"
#include "common/Guards.h"
#include "controls/ChartParams.h"
#include "controls/ChartTypes.h"
#include "halvex/Units.h"
#include "mfc/Gdi.h"
#include "xtp/chart/ChartControl.h"

class CChartControlBase : public CXTPChartControl {
public:
  CChartControlBase(DATE startTime, DATE endTime);
  ~CChartControlBase() override;

  virtual void SetMarkersVisible(bool on);
  virtual bool AreMarkersVisible();
  virtual void SetLinesVisible(bool on);
  virtual bool AreLinesVisible();
  virtual void SetLabelsVisible(bool on);
  virtual bool AreLabelsVisible();
  virtual void ApplyBackground() {}
  // Creates the title once: a rebuild keeps the first one.
  virtual void AddTitle(const CString& text);
  virtual void SetupLegend();

  // Removes every series of that name (case counts); true when any was removed.
  bool RemoveSeriesByName(const CString& name);
  // Scales the element's font for high DPI unless this chart already scaled that very font.
  void RegisterDpiFont(CXTPChartTextElement* element);
  // The axis title's text, shown only when not empty.
  void SetAxisTitle(CXTPChartAxis* axis, const CString& text);
  // The 2D diagram of the first series; null with no series or a radar diagram.
  CXTPChartDiagram2D* GetDiagram2D();
  // The kit colour dialog over the first series of that name; on OK every series of that name
  // takes the colour. No such series: no dialog.
  void ChooseSeriesColor(const CString& name);
  // Fills the bitmap with a copy of the control's cached picture, in a bitmap compatible with
  // the screen of the application's main window. FALSE when nothing was painted yet.
  BOOL CopyToBitmap(CBitmap& bitmap);

  const CString& GetTitle() const { return m_title; }
  void SetTitle(const CString& title) { m_title = title; }
  DATE GetStartTime() const { return m_startTime; }
  DATE GetEndTime() const { return m_endTime; }
  int GetDpiFontCount() const { return static_cast<int>(m_dpiFonts.size()); }

protected:
  // Held for the life of a build or label switch.
  using UpdateGuard = CUpdateFlagGuard<CXTPChartControl>;

  CString m_title;
  DATE m_startTime;
  DATE m_endTime;

private:
  // A font is known by address and serial: a new font at the address of a dead one is new.
  struct DpiFont {
    const CXTPChartFont* font;
    std::uint64_t serial;
  };
  std::vector<DpiFont> m_dpiFonts;
};

class CChartControl : public CChartControlBase {
public:
  CChartControl(DATE startTime, DATE endTime);
  ~CChartControl() override;

  // Copies the block and loads its appearance into the content before anything is built.
  void SetParams(const ChartParams& params);
  const ChartParams& GetParams() const { return m_params; }

  virtual void Refresh(CSatSensorMode& selection, const CString& title);
  virtual void AddSatellite(CSatSensorMode& selection) = 0;
  virtual void OnAddSatellite() = 0;
  virtual CString GetYAxisName() = 0;
  virtual CString GetXAxisName();
  virtual CXTPChartDiagram* BuildSeries(CSatSensorMode& selection) = 0;
  virtual void ConfigureXAxis(CXTPChartDiagram* diagram);
  virtual void ConfigureYAxis(CXTPChartAxis* axis);
  virtual void ConfigureRadarYAxis(CXTPChartRadarDiagram* diagram);
  virtual void ConfigureYAxis2D(CXTPChartDiagram2D* diagram);
  // first, last: values of the time axis, which counts on the continuous day number
  // (DateToContinuousDays), so that labels before 1899-12-30 keep their order.
  virtual void SetTimeLabels(CXTPChartDiagram2D* diagram, double first, double last);
  virtual void ConfigureTimeAxis(CXTPChartDiagram2D* diagram);
  virtual void ConfigureFrequencyAxis(CXTPChartDiagram2D* diagram);
  virtual void ConfigureHeightAxis(CXTPChartDiagram2D* diagram);
  virtual void ConfigureInclinationAxis(CXTPChartDiagram2D*) {}
  virtual void ConfigureElevationAxis(CXTPChartDiagram2D* diagram);
  virtual void ConfigureLatitudeAxis(CXTPChartDiagram2D* diagram);
  virtual void ConfigureArgLatitudeAxis(CXTPChartDiagram2D* diagram);
  virtual void ConfigureFixedAxis(CXTPChartDiagram2D* diagram);
  virtual void ConfigureTimeSinceAnxAxis(CXTPChartDiagram2D* diagram);
  virtual void SetAxisTitles(CXTPChartDiagram* diagram);
  virtual void ConfigureRadarXAxis(CXTPChartRadarDiagram* diagram);
  // "satellite.orbit" of the selection.
  virtual CString GetSeriesName(CSatSensorMode& selection);
  // True when the selection is shown (so the caller must not add it again); removes its series
  // unless they are all the chart shows.
  virtual bool RemoveSeriesOf(CSatSensorMode& selection);

  // Removes the series named so unless they are all the data series the chart shows; true when
  // the name is shown (so the caller must not add it again).
  bool RemoveSeriesNamed(const CString& name);
  // The satellite's colour becomes the colour of the next series; a satellite without a style
  // keeps the chart's colour.
  void UseSatelliteColor(const Vormek::CXSatellite& satellite);

  // Puts the orbit to use into the selection: the historical orbit over the span when asked for
  // and available, else the satellite's current orbit.
  void SelectOrbit(CSatSensorMode& selection);
  // Appends a point whose argument follows the x-axis type; null (nothing added) for a type with
  // no point argument. The orbit is borrowed: a copy would take and drop a reference a sample.
  CXTPChartSeriesPoint* AddPoint(CXTPChartSeriesPointCollection* points, const Vormek::CXOrbit& orbit, DATE reference,
                                 DATE t, double value);
  CXTPChartSeriesPoint* AddRangePoint(CXTPChartSeriesPointCollection* points, const Vormek::CXOrbit& orbit,
                                      DATE reference, DATE t, double value1, double value2);
  // The argument of latitude at t (deg), unwrapped to the turn nearest the collection's last
  // point so a series never folds back; a series' first sample above 180 deg starts below 0.
  double ContinuousArgLatitude(const CXTPChartSeriesPointCollection* points, const Vormek::CXOrbit& orbit,
                               DATE reference, DATE t);
  // The orbit-number (type 8) or day-number (type 9) argument axis.
  void ConfigureCountAxis(CXTPChartDiagram2D* diagram, int first, int last);
  void AddAnxLines(Vormek::CXOrbit orbit, CXTPChartDiagram2D* diagram, DATE first, DATE last);
  void AddEpochLines(Vormek::CXOrbit orbit, CXTPChartDiagram2D* diagram, DATE first, DATE last);

  // Series styles and reference lines.
  void ApplySeriesStyle(CXTPChartSeries* series, const ChartParams& params);
  void ApplySeriesStyle2D(CXTPChartSeries* series, const ChartParams& params);
  void ApplyRadarSeriesStyle(CXTPChartSeries* series, const ChartParams& params);
  CXTPChartSeries* AddReferenceSeries(CXTPChartSeriesCollection* collection, Vormek::CXOrbit orbit, double value,
                                      const CString& name);
  void StyleReferenceLine(CXTPChartSeries* series, const CString& labelFormat, int dashStyle, CXTPChartColor color);
  void AddAverageLine(CXTPChartSeriesCollection* collection, Vormek::CXOrbit orbit);
  void AddReferencePoints(CXTPChartSeries* series, Vormek::CXOrbit orbit, double value);
  // True for a series made by AddReferenceSeries (average, reference and nominal-period lines).
  static bool IsReferenceSeries(const CXTPChartSeries* series);

  // Value statistics the samplers keep: the first value sets both bounds, later ones widen them.
  void AddValue(double value);
  double GetValueMin() const { return m_valueMin; }
  double GetValueMax() const { return m_valueMax; }
  std::int32_t GetValueCount() const { return m_valueCount; }
  double GetValueSum() const { return m_valueSum; }

protected:
  // The build sequence after the series: legend, axes and axis titles of the diagram, then on a
  // time axis the node lines of the selection's orbit and the epoch lines of that orbit and of
  // second's when given. A radar diagram gets its axes and the start angle 270.
  void SetUpDiagram(CXTPChartDiagram* diagram, CSatSensorMode& selection, const CSatSensorMode* second = nullptr);

  double m_valueMin = 0.0;
  double m_valueMax = 0.0;
  std::int32_t m_valueCount = 0;
  double m_valueSum = 0.0;
  ChartParams m_params;
};

// Widens a flat value range so a constant curve still gets a usable axis. The factors apply as
// they stand, also to negative values (the bounds may then come out swapped; the value axis
// orders them).
void ApplyFlatRangeRule(double& minimum, double& maximum);

// True when more than 1 s lies from t to end. Differences of dates carry a rounding of about a
// microsecond, so a span of 1 s counts as 1 s.
inline bool MoreThanASecondLeft(DATE t, DATE end) { return Seconds(end - t) > 1.0 + 1e-5; }

// Cuts [start, end] at the orbit's ascending nodes and calls piece(from, to) for each piece, the
// first from start itself; pieces of 1 s or less at the end are left out. Stops where a node
// search answers none or does not move forward.
template <class Piece>
void ForEachOrbitPiece(const Vormek::CXOrbit& orbit, DATE start, DATE end, Piece piece) {
  // Ten minutes past a crossing: clear of the crossing just found.
  constexpr double kPastCrossingDays = Days(600.0);
  DATE t = start;
  while (orbit.m_lpDispatch && MoreThanASecondLeft(t, end)) {
    DATE n = orbit.NextAscendingNode(t);
    if (n == 0.0) break;
    // t lies on a crossing: the piece runs to the following one.
    if (Seconds(std::fabs(n - t)) < 1.0) n = orbit.NextAscendingNode(t + kPastCrossingDays);
    if (n == 0.0 || n <= t) break;
    const DATE pieceEnd = std::min(end, n);
    piece(t, pieceEnd);
    t = pieceEnd;
  }
}
