/*
 * Turns the periods in which a ground antenna can see a satellite into chart series.
 * AddAntennaSatellite hands one pair, or the active satellites in turn, to RebuildAntennaChart,
 * which lets BuildAntennaSeries fetch the contacts and add the series, then sets up legend and
 * axes on the diagram that comes back. AddContactPoints walks the contacts and asks the virtual
 * ComputeValue for each sample, so a derived chart mostly supplies just that method; the
 * contact-time chart replaces the sampling by sums per orbit or day. The series colour in m_params
 * must be set before the series are built, and the axes come after them.
 */
#include "controls/ChartControlAntenna.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "Message.h"
#include "celdralib/MainFrame.h"
#include "controls/DlgAdd.h"
#include "controls/EventAccumulation.h"
#include "controls/Lookup.h"
#include "halvex/Units.h"
#include "mfc/CmdTarget.h"

namespace {

constexpr wchar_t kNoContactsMessage[] =
    L"Antenna - satellite contacts are not available for the simulation period selected. Chart will not be generated";

// The zero points that frame a contact on a time axis lie this far outside it.
constexpr double kZeroPointOffsetDays = Days(0.1);
// The range rate differences the range over this many seconds.
constexpr double kRangeRateSeconds = 10.0;

// Gives the antenna its visibility back on every exit of the contact computation, also when the
// host's call raises: a failing computation must not leave a hidden antenna shown on the map.
class CAntennaVisibleGuard {
public:
  // The old state is read in the initialiser list, so it is saved before SetVisible overwrites it.
  // Only a reference is kept: the antenna must outlive the guard.
  explicit CAntennaVisibleGuard(const Vormek::CXAntenna& antenna) : m_antenna(antenna), m_visible(antenna.Visible()) {
    m_antenna.SetVisible(TRUE);
  }
  ~CAntennaVisibleGuard() {
    try {
      m_antenna.SetVisible(m_visible);
    } catch (COleDispatchException* e) {
      // The command's own failure is already on its way out; this one adds nothing to it.
      e->Delete();
    }
  }
  // A copy would put the visibility back twice, the first time perhaps while the computation still
  // needs the antenna visible.
  CAntennaVisibleGuard(const CAntennaVisibleGuard&) = delete;
  CAntennaVisibleGuard& operator=(const CAntennaVisibleGuard&) = delete;

private:
  const Vormek::CXAntenna& m_antenna;
  BOOL m_visible;
};

// The look angles at t; false below the horizon.
bool AboveHorizon(Vormek::CXOrbit& orbit, Vormek::CXAntenna& antenna, DATE t, double& azimuth, double& elevation) {
  // An elevation of exactly 0 still counts as above, so a sample on the horizon is drawn.
  orbit.LookAngles(t, antenna, azimuth, elevation);
  return elevation >= 0.0;
}

}  // namespace

// The wrappers are taken by value, so the guard's reference to the antenna holds until the
// function returns. The result can be an empty wrapper or a list with a count of 0;
// ContactsOrMessage treats both alike.
Vormek::CXTasks ComputeAntennaContacts(CChartControlAntenna* chart, Vormek::CXOrbit orbit, Vormek::CXAntenna antenna) {
  Vormek::CKelmor map = GetKelmor();
  // Without an antenna or an orbit there is nothing to ask the host: no contacts.
  if (!map.m_lpDispatch || !antenna.m_lpDispatch || !orbit.m_lpDispatch) return {};
  Vormek::CXAccessAnalysis access = map.Access().NewAnalysis();
  Vormek::CXSatelliteSelection selection = map.Satellites().NewSelection();
  Vormek::CXSelectionList list = selection.List();
  list.Add(orbit);
  list.SetSatellite(orbit);
  // Has to stand before ComputeContacts. The return value is computed first and the guard's
  // destructor runs after it, so the antenna is visible for the whole call.
  CAntennaVisibleGuard visible(antenna);
  // The analysis gets a new list before anything is added through Antennas(), so the contacts are
  // asked for this one antenna.
  access.SetAntennas(map.Factory().NewAntennaList());
  access.Antennas().Add(antenna);
  return access.ComputeContacts(selection, chart->GetStartTime(), chart->GetEndTime());
}

BEGIN_MESSAGE_MAP(CChartControlAntenna, CChartControl)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlAntennaRange, CChartControlAntenna)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlAntennaRangeRate, CChartControlAntennaRange)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlAntennaElevation, CChartControlAntenna)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlAntennaAzimuth, CChartControlAntenna)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlAntennaContactTime, CChartControlAntenna)
END_MESSAGE_MAP()

CChartControlAntenna::CChartControlAntenna(DATE startTime, DATE endTime) : CChartControl(startTime, endTime) {}

CChartControlAntenna::~CChartControlAntenna() = default;

// With multiple satellites the passed selection is not used: each active satellite gets a
// selection of its own with an orbit from SelectOrbit, while the antenna stays the same. The
// colour is taken again in each round because the series are styled from m_params as they are
// built.
void CChartControlAntenna::AddAntennaSatellite(CSatSensorMode& selection, Vormek::CXAntenna antenna) {
  UpdateGuard guard(*this);
  AddTitle(m_title);
  if (!m_params.MultipleSatellites) {
    RebuildAntennaChart(selection, antenna);
    return;
  }
  for (const Vormek::CXSatellite& satellite : CollectActiveSatellites()) {
    if (!satellite.m_lpDispatch) continue;
    CSatSensorMode one({}, satellite);
    SelectOrbit(one);
    TakeStyleColor(satellite.Style());
    RebuildAntennaChart(one, antenna);
  }
}

// The plain antenna chart has no quantity of its own, so no sample yields a point until a derived
// chart overrides this.
bool CChartControlAntenna::ComputeValue(Vormek::CXOrbit, Vormek::CXAntenna, DATE, double&) { return false; }

// Null for an empty chart, which RebuildAntennaChart takes as nothing to configure. One shared
// diagram means that the axes need setting up only once for all series.
CXTPChartDiagram* CChartControlAntenna::JoinFirstDiagram() {
  CXTPChartSeriesCollection* collection = GetContent()->GetSeries();
  if (collection->GetCount() == 0) return nullptr;
  CXTPChartDiagram* diagram = collection->GetAt(0)->GetDiagram();
  for (int i = 1; i < collection->GetCount(); ++i) collection->GetAt(i)->SetDiagram(diagram);
  return diagram;
}

// A missing list and an empty one end the same way, so callers test only m_lpDispatch. With
// multiple satellites the message comes once for each satellite without contacts.
Vormek::CXTasks CChartControlAntenna::ContactsOrMessage(CSatSensorMode& selection, Vormek::CXAntenna antenna) {
  Vormek::CXTasks contacts = ComputeAntennaContacts(this, selection.GetOrbit(), antenna);
  if (contacts.m_lpDispatch && contacts.Count() > 0) return contacts;
  ShowMessage(kNoContactsMessage);
  return {};
}

CXTPChartDiagram* CChartControlAntenna::BuildAntennaSeries(CSatSensorMode& selection, Vormek::CXAntenna antenna) {
  // Samples is the divisor of the step in AddContactPoints, so 0 must not get that far.
  if (m_params.Samples < 1) return nullptr;
  Vormek::CXOrbit orbit = selection.GetOrbit();
  Vormek::CXTasks contacts = ContactsOrMessage(selection, antenna);
  if (!contacts.m_lpDispatch) return nullptr;
  const CString name = GetAntennaSeriesName(selection, antenna);
  CXTPChartSeriesCollection* collection = GetContent()->GetSeries();
  const int x = m_params.XAxisType;
  // Both axes start again at every ascending node. Each orbit therefore becomes a series of its
  // own; a single series would draw a line back across the chart from the end of one orbit to the
  // start of the next.
  if (x == XAxisType::FoldedToOneOrbit || x == XAxisType::ArgumentOfLatitude) {
    std::vector<std::unique_ptr<CXTPChartSeries>> kept;
    DATE t = m_startTime;
    // Cuts the span at the nodes. A span from 00:00 to 04:00 with nodes at 00:40, 02:20 and 04:01
    // gives the pieces 00:00-00:40, 00:40-02:20 and 02:20-04:00. A remainder of a second or less
    // is dropped.
    while (Seconds(m_endTime - t) > 1.0) {
      const DATE node = orbit.NextAscendingNode(t);
      // "No crossing" is 0; an answer not after t would split the same orbit for ever.
      if (node == 0.0 || !(node > t)) break;
      const DATE segmentEnd = std::min(m_endTime, node);
      auto series = std::make_unique<CXTPChartSeries>();
      series->SetName(name);
      AddContactPoints(series->GetPoints(), selection, antenna, contacts, t, segmentEnd);
      // Orbits without a contact leave no empty series behind. The pieces share one name, so only
      // the first one kept shows in the legend.
      if (series->GetPoints()->GetCount() > 0) {
        if (!kept.empty()) series->SetLegendVisible(FALSE);
        kept.push_back(std::move(series));
      }
      t = segmentEnd;
    }
    // The collection takes over each series here; until then the unique_ptr frees it if a host
    // call raises.
    for (auto& series : kept) ApplySeriesStyle(collection->Add(series.release()), m_params);
  } else {
    auto series = std::make_unique<CXTPChartSeries>();
    series->SetName(name);
    AddContactPoints(series->GetPoints(), selection, antenna, contacts, m_startTime, m_endTime);
    ApplySeriesStyle(collection->Add(series.release()), m_params);
  }
  return JoinFirstDiagram();
}

void CChartControlAntenna::AddContactPoints(CXTPChartSeriesPointCollection* points, CSatSensorMode& selection,
                                            Vormek::CXAntenna antenna, Vormek::CXTasks contacts, DATE start, DATE end) {
  Vormek::CXOrbit orbit = selection.GetOrbit();
  const int x = m_params.XAxisType;
  const bool timeAxis = x == XAxisType::TimeUtc;
  // The host's collections count from 1.
  for (long i = 1; i <= contacts.Count(); ++i) {
    Vormek::CXTask contact = contacts.Item(COleVariant(i));
    // Cuts the contact to the piece being drawn. For the orbit 00:40-02:20 a contact 02:15-02:25
    // gives 02:15-02:20, and the next orbit draws the rest. A contact outside the piece gives b
    // before a, and the sampling loop below does not run.
    const DATE a = std::max(start, contact.Start()), b = std::min(end, contact.End());
    if (timeAxis) AddPoint(points, orbit, start, a - kZeroPointOffsetDays, 0.0);
    const double step = (b - a) / m_params.Samples;
    DATE t = a;
    // Tests the seconds left and not t < b, so rounding in the running sum cannot add a sample
    // right at the end. A contact of 600 s with 100 samples has a step of 6 s: points at 0, 6 and
    // so on to 594, then it stops at 600. A contact of a second or less gets no sample.
    while (Seconds(b - t) > 1.0) {
      double value = 0.0;
      if (ComputeValue(orbit, antenna, t, value)) {
        if (x == XAxisType::FoldedToOneOrbit) {
          // Measured from the node that opens the orbit: without one there is no argument.
          const DATE node = orbit.PreviousAscendingNode(t);
          if (node != 0.0) {
            AddValue(value);
            AddPoint(points, orbit, node, t, value);
          }
        } else if (x == XAxisType::TimeUtc || x == XAxisType::ArgumentOfLatitude) {
          AddValue(value);
          AddPoint(points, orbit, start, t, value);
        }
      }
      t += step;
    }
    // t has stopped at the end of the contact or up to a second before it, so this zero follows
    // the last sample directly. Neither zero point goes through AddValue here.
    if (timeAxis) AddPoint(points, orbit, start, t + kZeroPointOffsetDays, 0.0);
  }
  ApplyFlatRangeRule(m_valueMin, m_valueMax);
}

// The name is also the key by which RemoveAntennaSeriesOf finds a pair, so all series of a pair
// must carry exactly this text.
CString CChartControlAntenna::GetAntennaSeriesName(CSatSensorMode& selection, Vormek::CXAntenna antenna) {
  CString name;
  name.Format(L"%s.%s.%s", GetDispatchName(selection.GetSatellite()).GetString(),
              GetDispatchName(selection.GetOrbit()).GetString(), GetDispatchName(antenna).GetString());
  return name;
}

// Lets the add command work as a switch: choosing a drawn pair again takes it off the chart. An
// empty chart answers false, and the pair is added.
bool CChartControlAntenna::RemoveAntennaSeriesOf(CSatSensorMode& selection, Vormek::CXAntenna antenna) {
  CXTPChartSeriesCollection* series = GetContent()->GetSeries();
  if (series->GetCount() == 0) return false;
  const CString name = GetAntennaSeriesName(selection, antenna);
  // The last series stays, as removing it would empty the chart; true still tells the caller not
  // to draw it twice.
  if (series->GetCount() == 1) return series->GetAt(0)->GetName() == name;
  return RemoveSeriesByName(name);
}

// A null diagram fails both casts, so without contacts the legend and axes stay as they are.
void CChartControlAntenna::RebuildAntennaChart(CSatSensorMode& selection, Vormek::CXAntenna antenna) {
  CXTPChartDiagram* diagram = BuildAntennaSeries(selection, antenna);
  if (auto* d2 = dynamic_cast<CXTPChartDiagram2D*>(diagram)) {
    SetupLegend();
    ConfigureXAxis(d2);
    SetAxisTitles(d2);
  } else if (auto* radar = dynamic_cast<CXTPChartRadarDiagram*>(diagram)) {
    // The wizard offers the radar styles on the argument of latitude: the base's radar axes.
    SetupLegend();
    ConfigureRadarXAxis(radar);
    ConfigureRadarYAxis(radar);
    radar->SetStartAngle(270.0);
  }
}

void CChartControlAntenna::SetAxisTitles(CXTPChartDiagram* diagram) {
  CXTPChartAxis* argument = nullptr;
  CXTPChartAxis* value = nullptr;
  if (auto* d2 = dynamic_cast<CXTPChartDiagram2D*>(diagram)) {
    argument = d2->GetAxisX();
    value = d2->GetAxisY();
  } else if (auto* radar = dynamic_cast<CXTPChartRadarDiagram*>(diagram)) {
    argument = radar->GetAxisX();
    value = radar->GetAxisY();
  }
  if (!argument || !value) return;
  const wchar_t* title = nullptr;
  switch (m_params.XAxisType) {
    case XAxisType::TimeUtc: title = L""; break;
    case XAxisType::FoldedToOneOrbit: title = L"Time since Anx"; break;
    case XAxisType::OrbitNumber: title = L"Orbit number"; break;
    case XAxisType::DayNumber: title = L"Day"; break;
    // Other axis types, such as the argument of latitude, keep both titles. Leaving here also
    // means that title is not null below.
    default: return;
  }
  SetAxisTitle(argument, title);
  SetAxisTitle(value, CString());
}

void CChartControlAntenna::OnAddSatellite() {
  CDlgAddAntennaSatellite dialog(m_startTime, m_endTime);
  dialog.m_bLock = DrawsInAntennaColor();
  if (dialog.DoModal() != IDOK) return;
  CSatSensorMode selection({}, dialog.m_satellite);
  selection.SetOrbit(dialog.m_orbit);
  Vormek::CXAntenna antenna = dialog.m_antenna;
  // Comes before the contacts are computed, so taking a pair off costs no host analysis.
  if (RemoveAntennaSeriesOf(selection, antenna)) return;
  CWaitCursor wait;
  // Must precede AddAntennaSatellite, which builds the series in the colour then held in m_params.
  if (DrawsInAntennaColor()) TakeStyleColor(antenna.Style());
  else TakeStyleColor(selection.GetSatellite().Style());
  AddAntennaSatellite(selection, antenna);
}

// ---- sampled members ---------------------------------------------------------------------------

bool CChartControlAntennaRange::ComputeValue(Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t, double& value) {
  double azimuth = 0.0, elevation = 0.0;
  if (!AboveHorizon(orbit, antenna, t, azimuth, elevation)) return false;
  value = antenna.Range(orbit, t);
  return true;
}

bool CChartControlAntennaRangeRate::ComputeValue(Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t,
                                                 double& value) {
  // Both ranges use the orbit in force at t. A change of orbit within the 10 s would otherwise
  // show up as a jump in the rate.
  Vormek::CXOrbit inForce = OrbitAtTime(orbit, t);
  double r0 = 0.0, r1 = 0.0;
  // The qualified call is needed: a plain ComputeValue would dispatch back to this override and
  // never end.
  if (!CChartControlAntennaRange::ComputeValue(inForce, antenna, t, r0)) return false;
  // The second instant must be above the horizon too, so a sample whose later look falls below it
  // gives no point.
  if (!CChartControlAntennaRange::ComputeValue(inForce, antenna, t + Days(kRangeRateSeconds), r1)) return false;
  // Negative while the satellite approaches: 1500 km and then 1450 km give -50 / 10 = -5 km/s.
  value = (r1 - r0) / kRangeRateSeconds;
  return true;
}

bool CChartControlAntennaElevation::ComputeValue(Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t,
                                                 double& value) {
  double azimuth = 0.0, elevation = 0.0;
  if (!AboveHorizon(orbit, antenna, t, azimuth, elevation)) return false;
  value = elevation;
  return true;
}

bool CChartControlAntennaAzimuth::ComputeValue(Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t,
                                               double& value) {
  double azimuth = 0.0, elevation = 0.0;
  if (!AboveHorizon(orbit, antenna, t, azimuth, elevation)) return false;
  // -30 becomes 330; 0 and above pass unchanged.
  value = azimuth < 0.0 ? azimuth + 360.0 : azimuth;
  return true;
}

// ---- contact time ------------------------------------------------------------------------------

void CChartControlAntennaContactTime::AddAntennaSatellite(CSatSensorMode& selection, Vormek::CXAntenna antenna) {
  // Set before the base method runs, since that one builds and styles the series.
  TakeStyleColor(antenna.Style());
  CChartControlAntenna::AddAntennaSatellite(selection, antenna);
}

// Nothing is sampled here, so Samples plays no part: the bins hold whole contact seconds.
CXTPChartDiagram* CChartControlAntennaContactTime::BuildAntennaSeries(CSatSensorMode& selection,
                                                                      Vormek::CXAntenna antenna) {
  Vormek::CXOrbit orbit = selection.GetOrbit();
  Vormek::CXTasks contacts = ContactsOrMessage(selection, antenna);
  if (!contacts.m_lpDispatch) return nullptr;
  EventBins bins;
  int offset = 0;
  if (m_params.XAxisType == XAxisType::OrbitNumber) {
    // Kept in members because ConfigureXAxis needs them once the series are built.
    FirstOrbit = static_cast<int>(orbit.OrbitNumber(m_startTime));
    LastOrbit = static_cast<int>(orbit.OrbitNumber(m_endTime));
    AccumulatePerOrbit(bins, orbit, contacts, FirstOrbit, LastOrbit);
    offset = FirstOrbit;
  } else if (m_params.XAxisType == XAxisType::DayNumber) {
    // The whole part of an automation date is its day: 45292.75 falls on day 45292.
    const int firstDay = static_cast<int>(std::trunc(m_startTime)), lastDay = static_cast<int>(std::trunc(m_endTime));
    AccumulatePerDay(bins, contacts, firstDay, lastDay);
    offset = firstDay;
  }
  auto series = std::make_unique<CXTPChartSeries>();
  series->SetName(GetAntennaSeriesName(selection, antenna));
  // Keys count from the first orbit or day, and the offset turns them into axis numbers: key 2
  // with first orbit 1500 is drawn at 1502.
  for (const auto& [key, seconds] : bins) {
    series->GetPoints()->Add(new CXTPChartSeriesPoint(static_cast<double>(key + offset), seconds));
    AddValue(seconds);
  }
  ApplyFlatRangeRule(m_valueMin, m_valueMax);
  CXTPChartSeries* added = GetContent()->GetSeries()->Add(series.release());
  ApplySeriesStyle(added, m_params);
  return JoinFirstDiagram();
}

void CChartControlAntennaContactTime::ConfigureYAxis2D(CXTPChartDiagram2D* diagram) {
  if (!diagram) return;
  CXTPChartAxis* axis = diagram->GetAxisY();
  // Bars of similar length stay distinguishable, as the automatic range need not reach down to 0.
  axis->GetRange()->SetShowZeroLevel(FALSE);
  axis->GetRange()->SetAutoRange(TRUE);
  RegisterDpiFont(axis->GetLabel());
}

void CChartControlAntennaContactTime::ConfigureXAxis(CXTPChartDiagram* diagram) {
  auto* d = dynamic_cast<CXTPChartDiagram2D*>(diagram);
  if (!d) return;
  ConfigureYAxis2D(d);
  d->SetAllowZoom(TRUE);
  // Zooming then stretches only the orbit or day axis.
  d->GetAxisY()->SetAllowZoom(FALSE);
  ConfigureCountAxis(d, FirstOrbit, LastOrbit);
}
