/*
 * Plots values along a sensor's swath, either one per instant or one for each edge of the
 * footprint. BuildSeries clones the sensor mode, creates swath requests, gives them orbit,
 * attitude and geometry, has the host compute them, and then turns each swath into a series.
 * SampleSwath chooses the instants and calls back for the value, so single-value, edge and range
 * charts share the same sampling. Host state that is changed on the way, namely visibility and the
 * Earth's surface model, is put back by a scope guard. Values can be read only after the requests
 * are computed.
 */
#include "controls/ChartControlSwath.h"

#include "controls/ChartControlOrbit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "celdralib/FieldOfRegard.h"
#include "celdralib/MainFrame.h"
#include "controls/DlgAdd.h"
#include "controls/Lookup.h"
#include "halvex/LatLon.h"
#include "halvex/Units.h"
#include "halvex/Vector3.h"
#include "mfc/CmdTarget.h"

namespace {

// Node searches restart ten minutes past the crossing just found, clear of it.
constexpr double kPastCrossingDays = Days(600.0);

// Puts a host property back when the scope ends. Restore() on the normal path lets a failing
// call propagate; on an exception the destructor restores and swallows a second failure, since
// the first one is already on its way out.
template <class Put>
class CRestoreOnExit {
public:
  explicit CRestoreOnExit(Put put) : m_put(std::move(put)) {}
  ~CRestoreOnExit() {
    // An exception that leaves a destructor ends the program, so a failure to restore is caught
    // here.
    if (m_armed) try {
        m_put();
      } catch (...) {}
  }
  // A failing put stays armed: the destructor tries once more on the way out.
  void Restore() {
    m_put();
    m_armed = false;
  }
  // A copy would put the property back a second time, perhaps after someone else had changed it.
  CRestoreOnExit(const CRestoreOnExit&) = delete;
  CRestoreOnExit& operator=(const CRestoreOnExit&) = delete;

private:
  Put m_put;
  bool m_armed = true;
};

// The host writes the three coordinates through references. They are scaled to metres, as the
// callers expect.
CVector3 EarthFixedPositionM(Vormek::CXOrbit& orbit, DATE t) {
  CVector3 s;
  orbit.EarthFixedPosition(t, s.x, s.y, s.z);
  return 1000.0 * s;
}

}  // namespace

BEGIN_MESSAGE_MAP(CChartControlSwath, CChartControl)
END_MESSAGE_MAP()

CChartControlSwath::CChartControlSwath(DATE startTime, DATE endTime) : CChartControl(startTime, endTime) {}

CChartControlSwath::~CChartControlSwath() = default;

CString CChartControlSwath::GetSeriesName(CSatSensorMode& selection) {
  CString name;
  name.Format(L"%s.%s.%s.%s", GetDispatchName(selection.GetSatellite()).GetString(),
              GetDispatchName(selection.GetOrbit()).GetString(), GetDispatchName(selection.GetSensor()).GetString(),
              GetDispatchName(selection.GetMode()).GetString());
  return name;
}

// The suffix tells the edges of one selection apart, as in satellite.orbit.sensor.mode.Near.
// Without one the plain name is used.
CString CChartControlSwath::GetSwathSeriesName(CSatSensorMode& selection, const CString& suffix) {
  CString base = GetSeriesName(selection);
  if (suffix.IsEmpty()) return base;
  CString name;
  name.Format(L"%s.%s", base.GetString(), suffix.GetString());
  return name;
}

void CChartControlSwath::AddSatellite(CSatSensorMode& selection) {
  if (!m_params.MultipleSatellites) {
    Refresh(selection, m_title);
    return;
  }
  for (const Vormek::CXSatellite& satellite : CollectActiveSatellites()) {
    if (!satellite.m_lpDispatch) continue;
    // The selection has no mode, so BuildSeries picks one for each sensor.
    CSatSensorMode one({}, satellite);
    SelectOrbit(one);
    UseSatelliteColor(satellite);
    Vormek::CXSensors sensors = satellite.Sensors();
    // Host collections count from 1, and Item takes its index as a variant.
    for (long i = 1; i <= sensors.Count(); ++i) {
      Vormek::CXSensor sensor = sensors.Item(COleVariant(i));
      if (!sensor.m_lpDispatch || !sensor.Visible()) continue;
      one.SetSensor(sensor);
      Refresh(one, m_title);
    }
  }
}

void CChartControlSwath::OnAddSatellite() {
  CDlgAddSensor dialog(m_startTime, m_endTime);
  if (dialog.DoModal() != IDOK) return;
  CSatSensorMode selection({}, dialog.m_satellite, dialog.m_sensor, dialog.m_mode);
  selection.SetOrbit(dialog.m_orbit);
  if (!selection.GetSatellite().m_lpDispatch) return;
  // Choosing a selection that is already shown takes it off or leaves it alone, and nothing is
  // drawn again.
  if (RemoveSeriesOf(selection)) return;
  CWaitCursor wait;
  UseSatelliteColor(selection.GetSatellite());
  // Only the chosen selection, also with "All active satellites": the others are drawn already.
  Refresh(selection, m_title);
}

CXTPChartDiagram* CChartControlSwath::BuildSeries(CSatSensorMode& selection) {
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch) return nullptr;
  Vormek::CXSatellite satellite = selection.GetSatellite();
  Vormek::CXSensor sensor = selection.GetSensor();
  if (!satellite.m_lpDispatch || !sensor.m_lpDispatch) return nullptr;

  Vormek::CXSensorMode mode = selection.GetMode();
  // Without a chosen mode FieldOfRegardForSensor is tried first, and the sensor's first mode is
  // used when it returns false.
  if (!mode.m_lpDispatch && !FieldOfRegardForSensor(sensor, mode)) mode = sensor.Modes().Item(COleVariant(1L));
  if (!mode.m_lpDispatch) return nullptr;

  // Swaths and options are changed on a clone so that the selected mode keeps its own.
  Vormek::CXSensorMode clone = mode.Clone();
  clone.Swaths().Clear();
  clone.Option41().SetEnabled(FALSE);
  clone.Option35().SetEnabled(FALSE);

  Vormek::CXSwathSettings settings = sensor.Instrument().SwathSettings();
  // Never written back: the settings are a working copy.
  settings.SetResolution(std::max(settings.Resolution(), kMinResolution));

  // The flags are read before anything is forced on, since they are what the guard puts back.
  const BOOL satelliteVisible = satellite.Visible();
  const BOOL sensorVisible = sensor.Visible();
  auto restore = [&] {
    satellite.SetVisible(satelliteVisible);
    sensor.SetVisible(sensorVisible);
  };
  // Armed before the first change, so a failure between the two SetVisible calls still restores
  // both objects.
  CRestoreOnExit<decltype(restore)> visibility(restore);
  satellite.SetVisible(TRUE);
  sensor.SetVisible(TRUE);
  clone.SetVisible(TRUE);

  // The order is fixed: the requests are created, then configured and computed, and only then
  // sampled.
  Vormek::CXSwaths requests = ComputeTestSwaths(map, selection, clone);
  ConfigureSwathRequests(map, selection, clone, settings, requests);
  BuildSwathSeries(selection, requests);
  // Comes after the series are filled, because filling them still queries the swaths while the
  // sensor is shown.
  visibility.Restore();
  return GetDiagram2D();
}

Vormek::CXSwaths CChartControlSwath::ComputeTestSwaths(Vormek::CKelmor& map, CSatSensorMode& selection,
                                                       Vormek::CXSensorMode& clone) {
  Vormek::CXSwaths requests = map.Factory().NewSwathList();
  Vormek::CXSwaths swaths = clone.Swaths();
  const int type = m_params.XAxisType;
  // These two axes lay the orbits over one another, so each orbit needs a swath of its own. The
  // others take one swath for the whole span.
  if (type == XAxisType::FoldedToOneOrbit || type == XAxisType::ArgumentOfLatitude) {
    Vormek::CXOrbit orbit = GetChartOrbit(selection);
    DATE t = m_startTime;
    // The test looks at where a piece starts, so the last piece runs on to its closing node even
    // when that lies after the end time. An empty orbit gives no requests.
    for (long k = 0; orbit.m_lpDispatch && Seconds(m_endTime - t) > 1.0; ++k) {
      const DATE node = orbit.NextAscendingNode(t + kPastCrossingDays);
      // No crossing, or one not after t: the requests cannot advance.
      if (node == 0.0 || node <= t) break;
      CString name;
      name.Format(L"Test%d", static_cast<int>(k));
      requests.Add(swaths.Create(name, t, node));
      // Each piece begins at the node that closed the one before, which leaves no gap between
      // them.
      t = node;
    }
  } else {
    requests.Add(swaths.Create(L"Test", m_startTime, m_endTime));
  }
  return requests;
}

// Completes each request and then computes the whole list once. A request has to have its orbit,
// settings, attitude and geometry before Compute runs.
void CChartControlSwath::ConfigureSwathRequests(Vormek::CKelmor& map, CSatSensorMode& selection,
                                                Vormek::CXSensorMode& clone, Vormek::CXSwathSettings& settings,
                                                Vormek::CXSwaths& requests) {
  Vormek::CXOrbit orbit = GetChartOrbit(selection);
  Vormek::CXAttitude attitude = selection.GetSatellite().Attitude();
  Vormek::CXSensorGeometry geometry = clone.Geometry();
  for (long i = 1; i <= requests.Count(); ++i) {
    Vormek::CXSwath swath = requests.Item(COleVariant(i));
    swath.SetOrbit(orbit);
    swath.SetInstrument(settings);
    swath.SetAttitude(attitude);
    swath.SetGeometry(geometry);
  }
  Vormek::CXEarth earth = map.Earth();
  const long previous = earth.SurfaceModel();
  // When the Earth already uses the wanted model it is not touched, and there is nothing to
  // restore.
  if (previous == m_params.SurfaceModel) {
    requests.Compute();
    return;
  }
  // The model is global: a failed computation must not leave later charts on the wrong Earth.
  auto restore = [&] { earth.SetSurfaceModel(previous); };
  CRestoreOnExit<decltype(restore)> model(restore);
  earth.SetSurfaceModel(m_params.SurfaceModel);
  requests.Compute();
  model.Restore();
}

void CChartControlSwath::BuildSwathSeries(CSatSensorMode& selection, Vormek::CXSwaths& swaths) {
  const CString name = GetSwathSeriesName(selection, CString());
  for (long i = 1; i <= swaths.Count(); ++i) {
    Vormek::CXSwath swath = swaths.Item(COleVariant(i));
    // One selection can give several swaths under one name, so only the first is listed in the
    // legend.
    AddSwathSeries(selection, swath, name, i == 1);
  }
}

void CChartControlSwath::AddSwathSeries(CSatSensorMode& selection, Vormek::CXSwath& swath, const CString& name,
                                        bool legendVisible) {
  AddFilledSeries(name, legendVisible,
                  [&](CXTPChartSeriesPointCollection* points) { FillSwathPoints(points, selection, swath); });
}

template <class Fill>
void CChartControlSwath::AddFilledSeries(const CString& name, bool legendVisible, Fill fill) {
  auto series = std::make_unique<CXTPChartSeries>();
  series->SetName(name);
  fill(series->GetPoints());
  CXTPChartSeriesCollection* collection = GetContent()->GetSeries();
  CXTPChartSeries* added = collection->Add(series.release());
  ApplySeriesStyle(added, m_params);
  // Later series join the diagram of the first, so that they share its axes.
  if (collection->GetCount() > 1) added->SetDiagram(collection->GetAt(0)->GetDiagram());
  added->SetLegendVisible(legendVisible ? TRUE : FALSE);
}

template <class Sample>
void CChartControlSwath::SampleSwath(CSatSensorMode& selection, Vormek::CXSwath& swath, Sample sample) {
  const int samples = m_params.Samples;
  if (samples < 1) return;
  Vormek::CXOrbit orbit = GetChartOrbit(selection);
  if (!orbit.m_lpDispatch) return;
  const DATE start = swath.Start(), end = swath.End();
  const int type = m_params.XAxisType;
  if (type >= XAxisType::TimeUtc && type <= XAxisType::ArgumentOfLatitude) {
    const double step = std::fabs(end - start) / samples;
    // By index, not by a running sum: N samples give N points.
    for (int k = 0; k < samples; ++k) {
      // A swath of 100 minutes with 100 samples is read at minutes 0 to 99, and the end itself is
      // not sampled.
      const DATE t = start + k * step;
      if (!(t < end) || !sample(orbit, start, t)) break;
    }
  } else if (type == XAxisType::SampleAtAnx || type == XAxisType::SampleAtDnx) {
    const bool ascending = type == XAxisType::SampleAtAnx;
    DATE t = ascending ? orbit.NextAscendingNode(start) : orbit.NextDescendingNode(start);
    // A first search that finds no crossing returns 0, which fails the first test, so the loop
    // never starts.
    while (t > 0.0 && t < end && sample(orbit, start, t)) {
      const DATE next =
          ascending ? orbit.NextAscendingNode(t + kPastCrossingDays) : orbit.NextDescendingNode(t + kPastCrossingDays);
      // "No crossing" is 0; an answer that does not move forward would repeat forever.
      if (next <= t) break;
      t = next;
    }
  }
  // The other x-axis types are not offered for these charts: no points.
  ApplyFlatRangeRule(m_valueMin, m_valueMax);
}

void CChartControlSwath::AddPointAndAdvance(CXTPChartSeriesPointCollection* points, Vormek::CXOrbit& orbit, DATE start,
                                            DATE t, double value) {
  // The value range widens only for points that were really added.
  if (AddPoint(points, orbit, start, t, value)) AddValue(value);
}

void CChartControlSwath::FillSwathPoints(CXTPChartSeriesPointCollection* points, CSatSensorMode& selection,
                                         Vormek::CXSwath& swath) {
  SampleSwath(selection, swath, [&](Vormek::CXOrbit& orbit, DATE start, DATE t) {
    // Returning true keeps the sampling going, so an instant whose value is 0.0 for lack of data
    // is still plotted.
    AddPointAndAdvance(points, orbit, start, t, GetSwathValueAt(swath, t));
    return true;
  });
}

// Two-sided charts.

bool CChartControlSwath2Side::IsNearFar(CSatSensorMode& selection) {
  const Vormek::CXSensorMode& mode = selection.GetMode();
  if (!mode.m_lpDispatch) return false;
  Vormek::CXBeams beams = mode.Geometry().Beams();
  if (beams.Count() < 1) return false;
  Vormek::CXBeam beam = beams.Item(COleVariant(1L));
  // Limits of the same sign put the whole beam on one side of the track: 20 and 45 give a positive
  // product and so near and far. With -30 and 30 the product is negative, and the edges are left
  // and right. A limit of 0 also counts as left and right.
  return beam.MinAngle() * beam.MaxAngle() > 0.0;
}

void CChartControlSwath2Side::EdgeNames(CSatSensorMode& selection, CString& first, CString& second) {
  const bool nearFar = IsNearFar(selection);
  first = GetSwathSeriesName(selection, nearFar ? L"Near" : L"Left");
  second = GetSwathSeriesName(selection, nearFar ? L"Far" : L"Right");
}

void CChartControlSwath2Side::BuildSwathSeries(CSatSensorMode& selection, Vormek::CXSwaths& swaths) {
  // A range area draws both edges in one series under the plain name. Other styles draw a series
  // per edge.
  if (m_params.ChartStyle == ChartStyle::RangeArea) {
    const CString name = GetSwathSeriesName(selection, CString());
    for (long i = 1; i <= swaths.Count(); ++i) {
      Vormek::CXSwath swath = swaths.Item(COleVariant(i));
      AddRangeSeries(selection, swath, name, i == 1);
    }
    return;
  }
  CString names[2];
  EdgeNames(selection, names[0], names[1]);
  // All swaths of the first edge come before those of the second. Two orbits therefore give four
  // series, with one legend entry per edge.
  for (int side = 0; side < 2; ++side)
    for (long i = 1; i <= swaths.Count(); ++i) {
      Vormek::CXSwath swath = swaths.Item(COleVariant(i));
      AddEdgeSeries(selection, swath, names[side], i == 1, side);
    }
}

void CChartControlSwath2Side::AddRangeSeries(CSatSensorMode& selection, Vormek::CXSwath& swath, const CString& name,
                                             bool legendVisible) {
  AddFilledSeries(name, legendVisible,
                  [&](CXTPChartSeriesPointCollection* points) { FillSwathPoints(points, selection, swath); });
}

void CChartControlSwath2Side::AddEdgeSeries(CSatSensorMode& selection, Vormek::CXSwath& swath, const CString& name,
                                            bool legendVisible, int side) {
  AddFilledSeries(name, legendVisible,
                  [&](CXTPChartSeriesPointCollection* points) { FillEdgePoints(points, selection, swath, side); });
}

namespace {
// The first and last points of the footprint at t; false (a missing footprint) ends a series.
bool FootprintEdges(Vormek::CXSwath& swath, DATE t, Vormek::CXGeoPoint& first, Vormek::CXGeoPoint& last) {
  Vormek::CXFootprint footprint = swath.FootprintAt(t);
  if (!footprint.m_lpDispatch) return false;
  Vormek::CXGeoPoints points = footprint.Points();
  const long count = points.Count();
  if (count < 1) return false;
  // A footprint of a single point gives the same point twice, so both edges then have equal
  // values.
  first = points.Item(COleVariant(1L));
  last = points.Item(COleVariant(count));
  return true;
}
}  // namespace

void CChartControlSwath2Side::FillEdgePoints(CXTPChartSeriesPointCollection* points, CSatSensorMode& selection,
                                             Vormek::CXSwath& swath, int side) {
  SampleSwath(selection, swath, [&](Vormek::CXOrbit& orbit, DATE start, DATE t) {
    Vormek::CXGeoPoint edges[2];
    // A missing footprint ends the series at this instant, and later ones are not tried.
    if (!FootprintEdges(swath, t, edges[0], edges[1])) return false;
    AddPointAndAdvance(points, orbit, start, t, GetEdgeValueAt(orbit, edges[side == 0 ? 0 : 1], t));
    return true;
  });
}

void CChartControlSwath2Side::FillSwathPoints(CXTPChartSeriesPointCollection* points, CSatSensorMode& selection,
                                              Vormek::CXSwath& swath) {
  SampleSwath(selection, swath, [&](Vormek::CXOrbit& orbit, DATE start, DATE t) {
    Vormek::CXGeoPoint first, last;
    if (!FootprintEdges(swath, t, first, last)) return false;
    const double nearValue = GetEdgeValueAt(orbit, first, t), farValue = GetEdgeValueAt(orbit, last, t);
    if (AddRangePoint(points, orbit, start, t, nearValue, farValue)) {
      // Both ends enter the value range, because either of them can be the larger.
      AddValue(nearValue);
      AddValue(farValue);
    }
    return true;
  });
}

bool CChartControlSwath2Side::RemoveSeriesOf(CSatSensorMode& selection) {
  CXTPChartSeriesCollection* series = GetContent()->GetSeries();
  if (series->GetCount() == 0) return false;
  CString first, second;
  // The names must be formed as BuildSwathSeries forms them for the current style, or the shown
  // series would not be found.
  if (m_params.ChartStyle == ChartStyle::RangeArea) {
    first = second = GetSwathSeriesName(selection, CString());
  } else {
    EdgeNames(selection, first, second);
  }
  // The chart's only selection stays, also when it is drawn per orbit: a chart never ends empty.
  int named = 0;
  for (int i = 0; i < series->GetCount(); ++i) {
    const CString name = series->GetAt(i)->GetName();
    named += name == first || name == second;
  }
  if (named == series->GetCount()) return true;
  const bool removedFirst = RemoveSeriesByName(first);
  // Both removals run before the results are combined. Joined directly with ||, a hit on the first
  // edge would leave the second on the chart.
  const bool removedSecond = RemoveSeriesByName(second);
  return removedFirst || removedSecond;
}

// Values.

double CChartControlSwathWidth::GetSwathValueAt(Vormek::CXSwath& swath, DATE t) {
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch || !swath.m_lpDispatch) return 0.0;
  Vormek::CXFootprints footprints = swath.Footprints();
  if (footprints.Count() < 1) return 0.0;
  Vormek::CXFootprint footprint = swath.FootprintAt(t);
  // With no footprint at t, an end of the list stands in: the first one when t is not after it,
  // otherwise the last. The width then stays at that footprint's value instead of dropping to 0.
  if (!footprint.m_lpDispatch) {
    footprint = footprints.Item(COleVariant(1L));
    if (!footprint.m_lpDispatch) return 0.0;
    if (t > footprint.Time()) footprint = footprints.Item(COleVariant(footprints.Count()));
    if (!footprint.m_lpDispatch) return 0.0;
  }
  Vormek::CXGeoPoints points = footprint.Points();
  const long count = points.Count();
  if (count < 1) return 0.0;
  Vormek::CXGeoPoint first = points.Item(COleVariant(1L)), last = points.Item(COleVariant(count));
  // The width is the distance over the Earth's surface between the first and last footprint
  // points, not the straight line.
  return map.Earth().SurfaceDistance(first.Latitude(), first.Longitude(), last.Latitude(), last.Longitude());
}

double CChartControlSwathGroundSpeed::GetSwathValueAt(Vormek::CXSwath& swath, DATE t) {
  if (!swath.m_lpDispatch) return 0.0;
  return swath.GroundSpeed(t);
}

// The sun's zenith angle depends only on the time and the ground point, so the orbit is not used.
double CChartControlSwathSZA::GetEdgeValueAt(Vormek::CXOrbit&, Vormek::CXGeoPoint& point, DATE t) {
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch) return 0.0;
  return map.Sun().ZenithAngle(t, point.Latitude(), point.Longitude());
}

double CChartControlSwathIncidenceAngle::GetEdgeValueAt(Vormek::CXOrbit& orbit, Vormek::CXGeoPoint& point, DATE t) {
  const CVector3 s = EarthFixedPositionM(orbit, t);
  CVector3 p;
  point.GetPosition(p.x, p.y, p.z);
  // The angle at the ground point between the direction to the satellite and the line from the
  // Earth's centre through the point. It is 0 with the satellite straight above along that line.
  // Both vectors must be in metres.
  return CVector3::AngleRad(s - p, p) * 180.0 / 3.141592653589793;
}

double CChartControlSwathStandOff::GetEdgeValueAt(Vormek::CXOrbit& orbit, Vormek::CXGeoPoint& point, DATE t) {
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch) return 0.0;
  const CLatLon sub(EarthFixedPositionM(orbit, t));
  Vormek::CXEarth earth = map.Earth();
  // The latitude taken from the position vector is converted to geodetic before it is compared
  // with the point's own. Its longitude needs no such step.
  const double latitude = earth.GeodeticLatitude(ToDegrees(sub.lat));
  return earth.SurfaceDistance(latitude, ToDegrees(sub.lon), point.Latitude(), point.Longitude());
}
