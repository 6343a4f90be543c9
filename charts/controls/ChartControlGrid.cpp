/*
 * Charts repeat-orbit candidates as a grid of labelled points, and satellite heights against
 * inclination with a curve of the sun-synchronous condition. For the grids BuildGrid fills the
 * candidate series, colours it, adds the satellite markers and joins everything to one diagram;
 * the SSO and ER classes supply the candidates and the marker positions. Candidate, track and
 * curve points pass through UpdateRanges, whose ranges give the fixed axis limits, so the series
 * have to be built before the axes are configured. In the height chart, tracks and markers also
 * widen the inclination range over which the curve is then sampled.
 */
#include "controls/ChartControlGrid.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <cmath>

#include "brindel/App.h"
#include "celdralib/MainFrame.h"
#include "celdralib/RepeatOrbitCandidates.h"
#include "celdralib/automation/OrbitServices.h"
#include "controls/Lookup.h"
#include "halvex/NumberText.h"
#include "halvex/Units.h"

namespace {

constexpr wchar_t kOrbitHeightNote[] = L"Orbit height = Semimajor axis - Equatorial radius(6378.137 km)";

CString Formatted(const wchar_t* format, int value) {
  CString text;
  text.Format(format, value);
  return text;
}

CString DottedName(const CString& a, const CString& b, const wchar_t* suffix = L"") {
  CString text;
  text.Format(L"%s.%s%s", a.GetString(), b.GetString(), suffix);
  return text;
}

// The mean a (m) and i (deg) at t.
void MeanAxisInclination(const Vormek::CXOrbit& orbit, DATE t, double& a, double& i) {
  double e = 0, w = 0, raan = 0, m = 0;
  orbit.GetElements(3, t, a, e, i, w, raan, m);
}

// The step of `samples` over a span; 1.0 without samples (a negative count is none).
double StepOf(double span, std::int32_t samples) { return samples > 0 ? std::fabs(span) / samples : 1.0; }

void SetFixedRange(CXTPChartAxis* axis, double lo, double hi) {
  axis->GetRange()->SetAutoRange(FALSE);
  axis->GetRange()->SetMinValue(lo);
  axis->GetRange()->SetMaxValue(hi);
}

}  // namespace

// ---- CChartControlGridBase

BEGIN_MESSAGE_MAP(CChartControlGridBase, CChartControl)
END_MESSAGE_MAP()

CChartControlGridBase::CChartControlGridBase(DATE startTime, DATE endTime) : CChartControl(startTime, endTime) {}

CChartControlGridBase::~CChartControlGridBase() = default;

// The axes get fixed limits from these two ranges, so a point that skips this call can fall
// outside the visible area.
void CChartControlGridBase::UpdateRanges(double x, double y) {
  AddValue(y);
  m_argumentRange.Include(x);
}

// Without MultipleSatellites the result is the selected satellite, or nothing if none is selected.
// With it the selection is ignored and satellites are gathered from the map's own collection and
// from its constellations; a missing map gives an empty list.
std::vector<Vormek::CXSatellite> CChartControlGridBase::MarkedSatellites(CSatSensorMode& selection) {
  std::vector<Vormek::CXSatellite> satellites;
  if (!m_params.MultipleSatellites) {
    if (selection.GetSatellite().m_lpDispatch) satellites.push_back(selection.GetSatellite());
    return satellites;
  }
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch) return satellites;
  CollectVisibleItems(map.Satellites(), satellites);
  CollectVisibleItemsNested(map.Constellations(), satellites);
  return satellites;
}

// Markers switched off count as success. One satellite that cannot be placed makes the result
// false but does not stop the others from being drawn.
bool CChartControlGridBase::AddSatelliteMarkers(CXTPChartSeriesCollection* collection, CSatSensorMode& selection) {
  if (!m_params.IncludeSatCoordinates || !collection) return true;
  bool all = true;
  for (const Vormek::CXSatellite& satellite : MarkedSatellites(selection))
    if (!AddSatelliteMarker(collection, satellite)) all = false;
  return all;
}

// Each marker is a series of its own with a single point, which lets it carry the satellite's
// colour and name. The axis ranges are left alone here; a caller that wants them widened calls
// UpdateRanges itself, as the height chart does.
CXTPChartSeries* CChartControlGridBase::AddMarkerSeries(CXTPChartSeriesCollection* collection,
                                                        const Vormek::CXSatellite& satellite,
                                                        const Vormek::CXOrbit& orbit, double x, double y) {
  auto* series = collection->Add(new CXTPChartSeries());
  series->SetName(DottedName(GetDispatchName(satellite), GetDispatchName(orbit)));
  series->GetPoints()->Add(new CXTPChartSeriesPoint(x, y))->SetLabelText(GetDispatchName(satellite));
  auto* style = new CXTPChartPointSeriesStyle();
  style->GetLabel()->SetVisible(TRUE);
  style->GetLabel()->SetAngle(270);
  style->GetMarker()->SetVisible(TRUE);
  style->GetMarker()->SetType(1);
  // A satellite without a style keeps the chart's colour.
  CXTPChartColor color(m_params.SeriesColor);
  if (auto s = satellite.Style(); s.m_lpDispatch) color = CXTPChartColor::FromCOLORREF(s.Color());
  style->SetColor(color);
  series->SetStyle(style);
  series->SetArgumentScaleType(xtpChartScaleNumerical);
  return series;
}

// Every series is moved to the diagram of series 0, so the axes configured on the returned diagram
// hold for all of them. An empty collection gives null.
CXTPChartDiagram* CChartControlGridBase::JoinFirstDiagram() {
  CXTPChartSeriesCollection* collection = GetContent()->GetSeries();
  if (!collection || collection->GetCount() == 0) return nullptr;
  CXTPChartDiagram* diagram = collection->GetAt(0)->GetDiagram();
  for (int i = 1; i < collection->GetCount(); ++i) collection->GetAt(i)->SetDiagram(diagram);
  return diagram;
}

// ---- CChartControlGrid

BEGIN_MESSAGE_MAP(CChartControlGrid, CChartControlGridBase)
END_MESSAGE_MAP()

void CChartControlGrid::ApplyBackground() {
  // The grid series is found by name because the markers share the collection and keep their own
  // colours. It needs its style already set, since a series without one is passed over. A White
  // background gets dark points, any other light yellow ones.
  const CString background = TApp::GetConf()->GetProfileStringW(L"Charts", L"Background", L"White");
  CXTPChartSeriesCollection* collection = GetContent()->GetSeries();
  for (int i = 0; i < collection->GetCount(); ++i) {
    CXTPChartSeries* series = collection->GetAt(i);
    if (series->GetName() != m_gridSeriesName || !series->GetStyle()) continue;
    series->GetStyle()->SetColor(background == L"White" ? CXTPChartColor::DarkSlateGray : CXTPChartColor::LightYellow);
    return;
  }
}

void CChartControlGrid::AddTitle(const CString& text) {
  CChartControlBase::AddTitle(text);
  if (m_params.XAxisType != XAxisType::OrbitHeight) return;
  CXTPChartTitleCollection* titles = GetContent()->GetTitles();
  // A rebuild keeps the one note it has.
  for (int i = 0; i < titles->GetCount(); ++i)
    if (titles->GetAt(i)->GetText() == kOrbitHeightNote) return;
  CXTPChartTitle* note = titles->Add(new CXTPChartTitle());
  note->SetText(kOrbitHeightNote);
  note->SetDocking(1);
  note->SetAlignment(2);
  note->SetFont(CXTPChartFont::GetTahoma12());
  note->SetTextColor(CXTPChartColor::Gray);
}

MinMax<int> CChartControlGrid::OrbitsRange() const {
  // 15 orbits a day is about the most a satellite flies; the product may not overflow.
  const long long most = 15LL * std::max(m_params.RepeatCycle.minimum, m_params.RepeatCycle.maximum);
  // Cycles of 1 to 20 days give 10 to 300 orbits. Taking the larger end also covers a range
  // entered backwards.
  return {10, static_cast<int>(std::clamp<long long>(most, 0, INT_MAX)), true};
}

double CChartControlGrid::CycleAxisValue(double cycle, int orbits) const {
  if (m_params.YAxisType == YAxisType::RepeatCycle) return cycle;
  if (m_params.YAxisType == YAxisType::CycleLength) return orbits;
  return 0.0;
}

void CChartControlGrid::AddCandidatePoint(CXTPChartSeries* series, double x, double cycle, int orbits,
                                          const CString& cycleLabel) {
  CString label;
  // The label shows the quantity the axis does not: a candidate of 3 days and 43 orbits sits at y
  // = 3 labelled 43 on the repeat-cycle axis, and at y = 43 labelled with its 3 days on the
  // cycle-length axis.
  if (m_params.YAxisType == YAxisType::RepeatCycle) label = Formatted(L"%d", orbits);
  else if (m_params.YAxisType == YAxisType::CycleLength) label = cycleLabel;
  const double y = CycleAxisValue(cycle, orbits);
  series->GetPoints()->Add(new CXTPChartSeriesPoint(x, y))->SetLabelText(label);
  UpdateRanges(x, y);
}

CXTPChartDiagram* CChartControlGrid::BuildGrid(CSatSensorMode& selection) {
  CXTPChartSeriesCollection* collection = GetContent()->GetSeries();
  if (!collection) return nullptr;
  // The name describes the point labels, not the axis, so it is the opposite of the Y axis type.
  // ApplyBackground later finds the series by it.
  if (m_params.YAxisType == YAxisType::RepeatCycle) m_gridSeriesName = L"Cycle length (number of orbits per cycle)";
  else if (m_params.YAxisType == YAxisType::CycleLength) m_gridSeriesName = L"Repeat cycle (days)";
  auto* series = collection->Add(new CXTPChartSeries());
  series->SetName(m_gridSeriesName);
  FillGrid(series, selection);
  auto* style = new CXTPChartPointSeriesStyle();
  style->GetLabel()->SetVisible(TRUE);
  style->GetLabel()->SetAngle(45);
  style->GetMarker()->SetVisible(TRUE);
  style->GetMarker()->SetType(0);
  series->SetStyle(style);
  series->SetArgumentScaleType(xtpChartScaleNumerical);
  ApplyBackground();
  AddSatelliteMarkers(collection, selection);
  return JoinFirstDiagram();
}

void CChartControlGrid::ConfigureXAxis(CXTPChartDiagram* diagram) {
  auto* d = dynamic_cast<CXTPChartDiagram2D*>(diagram);
  if (!d) return;
  ConfigureYAxis2D(d);
  ConfigureGridXAxis(d);
  d->SetAllowZoom(TRUE);
}

void CChartControlGrid::ConfigureYAxis2D(CXTPChartDiagram2D* diagram) {
  if (!diagram) return;
  CXTPChartAxis* axis = diagram->GetAxisY();
  axis->GetRange()->SetShowZeroLevel(FALSE);
  // One unit is left free at each end, so rows from 3 to 16 days get an axis from 2 to 17 and the
  // outer points do not lie on the border.
  SetFixedRange(axis, m_valueMin - 1.0, m_valueMax + 1.0);
  if (m_params.YAxisType == YAxisType::RepeatCycle) {
    axis->SetGridSpacingAuto(FALSE);
    axis->SetGridSpacing(1);
  } else if (m_params.YAxisType == YAxisType::CycleLength) {
    axis->SetGridSpacingAuto(TRUE);
  }
  axis->GetLabel()->GetFormat()->SetCategory(xtpChartNumber);
  axis->GetLabel()->GetFormat()->SetDecimalPlaces(0);
  RegisterDpiFont(axis->GetLabel());
}

void CChartControlGrid::ConfigureGridXAxis(CXTPChartDiagram2D* diagram) {
  if (!diagram) return;
  CXTPChartAxis* axis = diagram->GetAxisX();
  SetFixedRange(axis, m_argumentRange.minimum, m_argumentRange.maximum);
  axis->SetGridSpacing(10);
  RegisterDpiFont(axis->GetLabel());
}

// ---- CChartControlGridSSO

BEGIN_MESSAGE_MAP(CChartControlGridSSO, CChartControlGrid)
END_MESSAGE_MAP()

void CChartControlGridSSO::FillGrid(CXTPChartSeries* series, CSatSensorMode&) {
  const MinMax<int>& days = m_params.RepeatCycle;
  const MinMax<int> orbits = OrbitsRange();
  CandidatesSSO candidates;
  const int x = m_params.XAxisType;
  if (x == XAxisType::OrbitHeight || x == XAxisType::OrbitInclination) {
    const MinMax<double>& h = m_params.HeightKm;
    // The middle of the range is passed as the search key, along with the range itself. The
    // inclination axis searches by height as well, because the inclination is worked out
    // afterwards from each candidate's days and orbits.
    candidates.CollectByHeight((h.minimum + h.maximum) * 0.5, days, orbits, h);
  } else if (x == XAxisType::NodalPeriod) {
    const MinMax<double>& p = m_params.NodalPeriod;
    candidates.CollectByNodalPeriod((p.minimum + p.maximum) * 0.5, days, orbits, p);
  }
  for (const CandidateSSO& c : candidates.items) {
    double argument = c.heightKm;
    if (x == XAxisType::OrbitInclination) argument = SSOInclinationDeg(c.days, c.orbits);
    else if (x == XAxisType::NodalPeriod) argument = c.days * kSecondsPerDay / c.orbits;
    AddCandidatePoint(series, argument, c.days, c.orbits, Formatted(L"%d", c.days));
  }
}

bool CChartControlGridSSO::AddSatelliteMarker(CXTPChartSeriesCollection* collection,
                                              const Vormek::CXSatellite& satellite) {
  if (!collection || !satellite.m_lpDispatch) return false;
  Vormek::CXOrbit orbit = satellite.Orbit();
  if (!orbit.m_lpDispatch) return false;
  // The nominal period is the nodal one: the search key, the x value and the cycle's unit.
  const double period = orbit.NominalPeriod();
  CandidatesSSO candidates;
  candidates.CollectByNodalPeriod(period, m_params.RepeatCycle);
  if (candidates.items.empty()) return false;
  const CandidateSSO& c = candidates.items.front();
  // The cycle is measured with the satellite's own period, so the marker shows how far it is from
  // a whole-day row: 43 orbits of 6000 s make 258000 s, about 2.986 days, just under the row at 3.
  const double y = CycleAxisValue(Days(c.orbits * period), c.orbits);
  double x = 0.0;
  switch (m_params.XAxisType) {
    case XAxisType::OrbitHeight: x = SSOHeightKm(period); break;
    case XAxisType::OrbitInclination:
      x = SSOInclinationDeg(static_cast<int>(std::lround(Days(c.orbits * period))), c.orbits);
      break;
    case XAxisType::NodalPeriod: x = period; break;
    default: return false;
  }
  // Checked before the series is added, so a position that cannot be computed leaves no empty
  // marker behind.
  if (!std::isfinite(x)) return false;
  AddMarkerSeries(collection, satellite, orbit, x, y);
  return true;
}

// ---- CChartControlGridER

BEGIN_MESSAGE_MAP(CChartControlGridER, CChartControlGrid)
END_MESSAGE_MAP()

void CChartControlGridER::FillGrid(CXTPChartSeries* series, CSatSensorMode& selection) {
  // The selected satellite's orbit sets the inclination whatever the markers say.
  Vormek::CXOrbit orbit;
  if (selection.GetSatellite().m_lpDispatch)
    orbit = selection.GetOrbit().m_lpDispatch ? selection.GetOrbit() : selection.GetSatellite().Orbit();
  // The inclination comes from the selected orbit, then from the selected satellite's own orbit,
  // then from the parameters. The orbit may stay null and is still passed to the searches.
  const double inclination = orbit.m_lpDispatch ? orbit.Inclination() : m_params.Inclination;
  const MinMax<int>& days = m_params.RepeatCycle;
  const MinMax<int> orbits = OrbitsRange();
  CandidatesER candidates;
  const int x = m_params.XAxisType;
  if (x == XAxisType::OrbitHeight || x == XAxisType::OrbitInclination) {
    const MinMax<double>& h = m_params.HeightKm;
    candidates.CollectByHeight(orbit, inclination, (h.minimum + h.maximum) * 0.5, days, orbits, h);
  } else if (x == XAxisType::NodalPeriod) {
    const MinMax<double>& p = m_params.NodalPeriod;
    candidates.CollectByNodalPeriod(orbit, inclination, (p.minimum + p.maximum) * 0.5, days, orbits, p);
  }
  for (const CandidateER& c : candidates.items) {
    // The cycle comes from the candidate's own period and need not be a whole number of days: 29
    // orbits of 5900 s give about 1.9803. The candidate's days stand in only when it has no
    // orbits.
    const double cycle = c.orbits > 0 ? Days(c.orbits * c.periodS) : c.days;
    const double argument = x == XAxisType::OrbitHeight   ? c.heightKm
                            : x == XAxisType::NodalPeriod ? c.nodalPeriodS
                                                          : 0.0;
    AddCandidatePoint(series, argument, cycle, c.orbits, ToString(cycle, 4));
  }
}

bool CChartControlGridER::AddSatelliteMarker(CXTPChartSeriesCollection* collection,
                                             const Vormek::CXSatellite& satellite) {
  if (!collection || !satellite.m_lpDispatch) return false;
  Vormek::CXOrbit orbit = satellite.Orbit();
  if (!orbit.m_lpDispatch) return false;
  const double period = orbit.Period15();
  const double inclination = orbit.Inclination();
  const double height = orbit.Height(orbit.Epoch()) / 1000.0;
  CandidatesER candidates;
  candidates.SortByHeight(orbit, inclination, height);
  if (candidates.items.empty()) return false;
  const CandidateER& c = candidates.items.front();
  const double y = CycleAxisValue(Days(c.orbits * period), c.orbits);
  double x = 0.0;
  // The x value is the candidate's, not the satellite's own, so the marker stands in the
  // candidate's column, while y above uses the satellite's period. Other axis types get no marker.
  if (m_params.XAxisType == XAxisType::OrbitHeight) x = c.heightKm;
  else if (m_params.XAxisType == XAxisType::NodalPeriod) x = c.nodalPeriodS;
  else return false;
  AddMarkerSeries(collection, satellite, orbit, x, y);
  return true;
}

// ---- CChartControlHeightInclination

BEGIN_MESSAGE_MAP(CChartControlHeightInclination, CChartControlGridBase)
END_MESSAGE_MAP()

Vormek::CXOrbit CChartControlHeightInclination::OrbitOf(const Vormek::CXSatellite& satellite) {
  // Both the track and the marker take their orbit from here, so the marker agrees with the line
  // it belongs to.
  if (m_params.MultipleSatellites) {
    // A satellite without history in the span still has its current orbit.
    Vormek::CXOrbit history = Vormek::HistoricalOrbit()(satellite, m_startTime, m_endTime);
    if (history.m_lpDispatch) return history;
  }
  return satellite.Orbit();
}

void CChartControlHeightInclination::AddSatelliteTrack(CXTPChartSeriesCollection* collection,
                                                       const Vormek::CXSatellite& satellite) {
  if (!collection || !satellite.m_lpDispatch) return;
  Vormek::CXOrbit orbit = OrbitOf(satellite);
  if (!orbit.m_lpDispatch) return;
  auto* series = collection->Add(new CXTPChartSeries());
  series->SetName(DottedName(GetDispatchName(satellite), GetDispatchName(orbit), L".line"));
  SampleSpan(m_startTime, m_endTime, StepOf(m_endTime - m_startTime, m_params.Samples), [&](DATE t) {
    double a = 0, i = 0;
    MeanAxisInclination(orbit, t, a, i);
    // This is the mean semimajor axis less the equatorial radius, not the distance to the ground:
    // 7000000 m less 6378.137 km is 621.863 km.
    const double h = a / 1000.0 - kRepeatEquatorialRadiusKm;
    series->GetPoints()->Add(new CXTPChartSeriesPoint(i, h));
    UpdateRanges(i, h);
  });
  ApplySeriesStyle(series, m_params);
}

bool CChartControlHeightInclination::AddSatelliteMarker(CXTPChartSeriesCollection* collection,
                                                        const Vormek::CXSatellite& satellite) {
  if (!collection || !satellite.m_lpDispatch) return false;
  Vormek::CXOrbit orbit = OrbitOf(satellite);
  if (!orbit.m_lpDispatch) return false;
  double a = 0, i = 0;
  MeanAxisInclination(orbit, m_endTime, a, i);
  const double h = a / 1000.0 - kRepeatEquatorialRadiusKm;
  UpdateRanges(i, h);
  AddMarkerSeries(collection, satellite, orbit, i, h);
  return true;
}

CXTPChartSeries* CChartControlHeightInclination::BuildSSOLine(double factor) {
  constexpr double kJ2 = 0.001082;
  constexpr double kRe = 6378137.0;                         // m
  constexpr double kJ2Term = -66024665071.81809;            // -1.5 J2 Re^2, m^2
  constexpr double kMu = 3.986004415e14;                    // m^3/s^2
  constexpr double kNodeRatePerDay = 0.017202791693753737;  // 2 pi / 365.2421897
  constexpr double kSiderealDayS = 86164.0905308;
  // kJ2Term is written out as a number but depends on the two constants above; a change to either
  // stops the build until it is brought into line.
  static_assert(std::fabs(-1.5 * kJ2 * kRe * kRe - kJ2Term) < 1e-3);
  auto series = std::make_unique<CXTPChartSeries>();
  const double rate = kNodeRatePerDay * factor / kSiderealDayS;
  // A zero rate has no solution and would divide by zero, so the curve stays empty; the caller
  // still gets a series it owns.
  if (rate == 0.0) return series.release();
  const double lo = m_argumentRange.minimum, hi = m_argumentRange.maximum;
  SampleSpan(lo, hi, StepOf(hi - lo, m_params.Samples), [&](double x) {
    // The exponent is the real 2/7: a^(7/2) = sqrt(mu) (-1.5 J2 Re^2) cos i / rate.
    const double a = std::pow(std::sqrt(kMu) * kJ2Term * std::cos(x * M_PI / 180.0) / rate, 2.0 / 7.0);
    const double h = (a - kRe) / 1000.0;
    // With a positive rate, inclinations below 90 degrees make the base of the power negative and
    // pow returns NaN; the negated test drops that along with heights at or below 0. At 98 degrees
    // and factor 1, a is about 7025 km and h about 647 km.
    if (!(h > 0.0)) return;
    series->GetPoints()->Add(new CXTPChartSeriesPoint(x, h));
    UpdateRanges(x, h);
  });
  return series.release();
}

CXTPChartDiagram* CChartControlHeightInclination::BuildSeries(CSatSensorMode& selection) {
  CXTPChartSeriesCollection* collection = GetContent()->GetSeries();
  if (!collection) return nullptr;
  // Tracks and markers come first because they widen m_argumentRange, which BuildSSOLine samples
  // from end to end.
  if (m_params.IncludeSatCoordinates)
    for (const Vormek::CXSatellite& satellite : MarkedSatellites(selection)) AddSatelliteTrack(collection, satellite);
  AddSatelliteMarkers(collection, selection);
  MinMax<double>& range = m_params.InclinationRange;
  // An empty range becomes 97 to 98 degrees. The variable is a reference, so the default is stored
  // in the parameters and ConfigureInclinationAxis sees it too.
  if (range.maximum - range.minimum == 0.0) range = {97.0, 98.0, true};
  m_argumentRange.Include(range.minimum);
  m_argumentRange.Include(range.maximum);
  // 5 % of the range's own width on each side.
  const double margin = 0.05 * (m_argumentRange.maximum - m_argumentRange.minimum);
  // The margin is worked out once, before either end moves, so both sides get the same: a
  // collected range of 97 to 98 becomes 96.95 to 98.05.
  m_argumentRange.minimum -= margin;
  m_argumentRange.maximum += margin;
  // Changed only after the tracks and markers are styled, since both are styled from the same
  // m_params.
  m_params.SeriesColor = CXTPChartColor::Orange;
  if (CXTPChartSeries* curve = BuildSSOLine(1.0)) ApplySeriesStyle(collection->Add(curve), m_params);
  return JoinFirstDiagram();
}

void CChartControlHeightInclination::ConfigureInclinationAxis(CXTPChartDiagram2D* diagram) {
  if (!diagram) return;
  const MinMax<double>& r = m_params.InclinationRange;
  // The axis covers the requested range, entered in either order, as well as the widened range of
  // what was plotted.
  SetFixedRange(diagram->GetAxisX(), std::min({r.minimum, r.maximum, m_argumentRange.minimum}),
                std::max({r.minimum, r.maximum, m_argumentRange.maximum}));
  RegisterDpiFont(diagram->GetAxisX()->GetLabel());
}
