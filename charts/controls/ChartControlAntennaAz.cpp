/*
 * Draws contacts over azimuth instead of time, with elevation, range or range rate as the value,
 * on a radar or a flat diagram. RebuildAntennaChart has BuildAntennaSeries make one track per
 * contact; each instant goes through AddPolarPoint to ComputePolarValue, which drops instants
 * below the horizon. The sky plot then lays the antenna's mask and minimum-elevation curves into
 * the same diagram. ConfigurePolarDiagram comes last, because AddValue has by then collected the
 * value range that the range charts' radar axis reads. The display switches act on the finished
 * series and leave flat diagrams to the base class.
 */
#include "controls/ChartControlAntennaAz.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "controls/Lookup.h"
#include "halvex/Units.h"

namespace {

// Days takes seconds, so the framing points lie 0.1 s outside the contact.
constexpr double kHorizonPointOffsetDays = Days(0.1);
constexpr double kRangeRateSeconds = 10.0;

// The curves' look: dash style 2 and hatch style 2 are the kit's dash and forward diagonal.
constexpr int kCurveDashStyle = xtpChartDashStyleDash;
// Only the area styles use the hatch; line styles take the dash above.
constexpr int kCurveFillMode = xtpChartFillHatch;
constexpr int kCurveHatchStyle = xtpChartHatchStyleForwardDiagonal;

// The minimum-elevation circles' colours (COLORREF) per appearance.
constexpr COLORREF kAosColorNature = 0x000000, kLosColorNature = 0x407F00;
// A COLORREF holds blue, green and red from the high byte down, so 0x00FFFF is yellow and not
// cyan.
constexpr COLORREF kAosColorBlack = 0xFFFFFF, kLosColorBlack = 0x00FFFF;

// Calls f for the series whose style is a Style or derived from it; the cast skips the others, so
// one call is fine on a chart of mixed styles.
template <class Style, class F>
void ForEachStyle(CXTPChartSeriesCollection* series, F f) {
  for (int i = 0; i < series->GetCount(); ++i)
    if (auto* st = dynamic_cast<Style*>(series->GetAt(i)->GetStyle())) f(*st);
}

// Stops at the first style that satisfies f; an empty chart or one without a matching style gives
// false.
template <class Style, class F>
bool AnyStyle(CXTPChartSeriesCollection* series, F f) {
  for (int i = 0; i < series->GetCount(); ++i)
    if (auto* st = dynamic_cast<Style*>(series->GetAt(i)->GetStyle()); st && f(*st)) return true;
  return false;
}

// The spline variants share the style handling of their straight counterparts, so the line
// switches treat them alike.
bool IsRadarLineStyle(int style) { return style == ChartStyle::RadarLine || style == ChartStyle::RadarSpline; }
bool IsRadarAreaStyle(int style) { return style == ChartStyle::RadarArea || style == ChartStyle::RadarSplineArea; }

// With the automatic range off, the bounds hold whatever the data, so charts of different passes
// can be compared.
void SetFixedRange(CXTPChartAxis* axis, double lo, double hi) {
  axis->GetRange()->SetAutoRange(FALSE);
  axis->GetRange()->SetMinValue(lo);
  axis->GetRange()->SetMaxValue(hi);
}

// The look angles at t with the azimuth folded into 0..360; false below the horizon.
bool LookAbove(Vormek::CXOrbit& orbit, Vormek::CXAntenna& antenna, DATE t, double& azimuth, double& elevation) {
  // The azimuth is folded only for a point that will be drawn: -90 becomes 270. After a false
  // result it must not be used.
  orbit.LookAngles(t, antenna, azimuth, elevation);
  if (elevation < 0.0) return false;
  if (azimuth < 0.0) azimuth += 360.0;
  return true;
}

// The minimum of an enabled elevation mask, never below the horizon.
double MinElevation(const Vormek::CXAntenna& antenna, bool aos) {
  if (!antenna.m_lpDispatch) return 0.0;
  Vormek::CXElevationMask mask = antenna.ElevationMask();
  if (!mask.m_lpDispatch || !mask.Enabled()) return 0.0;
  // An AOS minimum of -2 gives 0 and one of 5 stays 5. A missing or disabled mask has already
  // given 0 above.
  return std::max(0.0, aos ? mask.AosElevation() : mask.LosElevation());
}

}  // namespace

// Has the signature that AddAzimuthCurveSeries calls for each whole degree, as do the two
// functions below.
double GetMaskElevation(const Vormek::CXAntenna& antenna, double azimuth) {
  return antenna.m_lpDispatch ? antenna.MaskElevation(azimuth) : 0.0;
}
// These ignore the azimuth: a constant over all degrees makes a circle on the radar and a level
// line on the flat chart.
double GetMinElevationAOS(const Vormek::CXAntenna& antenna, double) { return MinElevation(antenna, true); }
double GetMinElevationLOS(const Vormek::CXAntenna& antenna, double) { return MinElevation(antenna, false); }

BEGIN_MESSAGE_MAP(CChartControlAntennaAz_, CChartControlAntenna)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlAntennaAz_El, CChartControlAntennaAz_)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlAntennaAz_Range, CChartControlAntennaAz_)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CChartControlAntennaAz_RangeRate, CChartControlAntennaAz_Range)
END_MESSAGE_MAP()

// ---- display switches --------------------------------------------------------------------------

void CChartControlAntennaAz_::SetMarkersVisible(bool on) {
  // The radar styles are classes of their own, so the radar case is handled here and flat diagrams
  // go to the base.
  if (!OnRadar()) return CChartControlAntenna::SetMarkersVisible(on);
  ForEachStyle<CXTPChartRadarPointSeriesStyle>(
      GetContent()->GetSeries(), [&](CXTPChartRadarPointSeriesStyle& s) { s.GetMarker()->SetVisible(on); });
}

bool CChartControlAntennaAz_::AreMarkersVisible() {
  if (!OnRadar()) return CChartControlAntenna::AreMarkersVisible();
  // One series with markers is enough for true.
  return AnyStyle<CXTPChartRadarPointSeriesStyle>(
      GetContent()->GetSeries(), [](CXTPChartRadarPointSeriesStyle& s) { return s.GetMarker()->IsVisible() != FALSE; });
}

void CChartControlAntennaAz_::SetLinesVisible(bool on) {
  if (!OnRadar()) return CChartControlAntenna::SetLinesVisible(on);
  const int style = m_params.ChartStyle;
  if (IsRadarLineStyle(style)) {
    ForEachStyle<CXTPChartRadarLineSeriesStyle>(GetContent()->GetSeries(), [&](CXTPChartRadarLineSeriesStyle& s) {
      // Lines are hidden by an empty dash style, which is also what AreLinesVisible looks for; the
      // two must change together.
      s.GetLineStyle()->SetDashStyle(on ? xtpChartDashStyleSolid : xtpChartDashStyleEmpty);
    });
  } else if (IsRadarAreaStyle(style)) {
    ForEachStyle<CXTPChartRadarAreaSeriesStyle>(GetContent()->GetSeries(), [&](CXTPChartRadarAreaSeriesStyle& s) {
      // Border and fill are switched as one, so AreLinesVisible can judge an area by its border
      // alone.
      s.GetBorder()->SetVisible(on);
      s.GetFillStyle()->SetFillMode(on ? xtpChartFillSolid : xtpChartFillEmpty);
    });
  }
}

bool CChartControlAntennaAz_::AreLinesVisible() {
  if (!OnRadar()) return CChartControlAntenna::AreLinesVisible();
  const int style = m_params.ChartStyle;
  if (IsRadarLineStyle(style))
    return AnyStyle<CXTPChartRadarLineSeriesStyle>(GetContent()->GetSeries(), [](CXTPChartRadarLineSeriesStyle& s) {
      return s.GetLineStyle()->GetDashStyle() != xtpChartDashStyleEmpty;
    });
  if (IsRadarAreaStyle(style))
    return AnyStyle<CXTPChartRadarAreaSeriesStyle>(GetContent()->GetSeries(), [](CXTPChartRadarAreaSeriesStyle& s) {
      return s.GetBorder()->IsVisible() != FALSE;
    });
  // Radar styles with neither lines nor areas have nothing to switch.
  return false;
}

void CChartControlAntennaAz_::SetLabelsVisible(bool on) {
  if (!OnRadar()) return CChartControlAntenna::SetLabelsVisible(on);
  ForEachStyle<CXTPChartRadarPointSeriesStyle>(
      GetContent()->GetSeries(), [&](CXTPChartRadarPointSeriesStyle& s) { s.GetLabel()->SetVisible(on); });
}

bool CChartControlAntennaAz_::AreLabelsVisible() {
  if (!OnRadar()) return CChartControlAntenna::AreLabelsVisible();
  return AnyStyle<CXTPChartRadarPointSeriesStyle>(
      GetContent()->GetSeries(), [](CXTPChartRadarPointSeriesStyle& s) { return s.GetLabel()->IsVisible() != FALSE; });
}

// ---- series and axes ---------------------------------------------------------------------------

CXTPChartDiagram* CChartControlAntennaAz_::BuildAntennaSeries(CSatSensorMode& selection, Vormek::CXAntenna antenna) {
  // Guards the division by Samples below.
  if (m_params.Samples < 1) return nullptr;
  CXTPChartSeriesCollection* collection = GetContent()->GetSeries();
  Vormek::CXOrbit orbit = selection.GetOrbit();
  Vormek::CXTasks contacts = ContactsOrMessage(selection, antenna);
  if (!contacts.m_lpDispatch) return nullptr;
  const CString name = GetAntennaSeriesName(selection, antenna);
  // The framing points belong to the flat diagram, where they close the curve at both ends of a
  // contact.
  const bool framed = !OnRadar();
  // One series per contact: joined in one, the last azimuth of a pass would be linked to the first
  // of the next by a line that no satellite flew.
  std::vector<std::unique_ptr<CXTPChartSeries>> tracks;
  for (long i = 1; i <= contacts.Count(); ++i) {
    Vormek::CXTask contact = contacts.Item(COleVariant(i));
    const DATE s = contact.Start(), e = contact.End();
    auto series = std::make_unique<CXTPChartSeries>();
    series->SetName(name);
    CXTPChartSeriesPointCollection* points = series->GetPoints();
    // Contacts are taken whole here, as the host gives them, and not split at the ascending nodes.
    const double step = (e - s) / m_params.Samples;
    if (framed) AddPolarPoint(points, orbit, antenna, s - kHorizonPointOffsetDays, true);
    // By index: a running sum drifts, and a zero step (an instant contact) must still end.
    for (int k = 0; k < m_params.Samples; ++k) {
      const DATE t = s + k * step;
      // A contact of 600 s with 100 samples has a step of 6 s and takes k = 0 to 99, that is 0 to
      // 594 s. An instant contact leaves at k = 0 and keeps only the end point below.
      if (!(t < e)) break;
      AddPolarPoint(points, orbit, antenna, t, false);
    }
    // The end is added by its own value, not as s plus a multiple of the step, so the track
    // reaches the exact end of the contact.
    AddPolarPoint(points, orbit, antenna, e, false);
    if (framed) AddPolarPoint(points, orbit, antenna, e + kHorizonPointOffsetDays, true);
    // All tracks of the pair have the same name; only the first appears in the legend.
    if (!tracks.empty()) series->SetLegendVisible(FALSE);
    tracks.push_back(std::move(series));
  }
  for (auto& series : tracks) ApplySeriesStyle(collection->Add(series.release()), m_params);
  if (collection->GetCount() == 0) return nullptr;
  // The tracks were added after whatever the chart already held, so this can be the diagram of an
  // earlier pair.
  return collection->GetAt(0)->GetDiagram();
}

void CChartControlAntennaAz_::ConfigureXAxis(CXTPChartDiagram* diagram) {
  auto* d = dynamic_cast<CXTPChartDiagram2D*>(diagram);
  if (!d) return;
  if (CXTPChartAxis* value = d->GetAxisY()) ConfigureYAxis(value);
  d->SetAllowZoom(TRUE);
  CXTPChartAxis* argument = d->GetAxisX();
  // A full turn in every case, with a grid line each 30 degrees, which makes twelve sectors.
  SetFixedRange(argument, 0.0, 360.0);
  argument->SetGridSpacingAuto(FALSE);
  argument->SetGridSpacing(30);
}

// The sky plot and the range charts each bring their own ConfigureRadarYAxis, so this one routine
// serves them all. Any other kind of diagram, or null, is left alone.
void CChartControlAntennaAz_::ConfigurePolarDiagram(CXTPChartDiagram* diagram) {
  if (auto* radar = dynamic_cast<CXTPChartRadarDiagram*>(diagram)) {
    SetupLegend();
    ConfigureRadarXAxis(radar);
    ConfigureRadarYAxis(radar);
    // North at the top and east to the right, as the base's radar charts start.
    radar->SetStartAngle(270.0);
  } else if (auto* d2 = dynamic_cast<CXTPChartDiagram2D*>(diagram)) {
    SetupLegend();
    ConfigureXAxis(d2);
  }
}

// ---- sky plot ----------------------------------------------------------------------------------

bool CChartControlAntennaAz_El::ComputePolarValue(Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t,
                                                  double& azimuth, double& value) {
  double elevation = 0.0;
  if (!LookAbove(orbit, antenna, t, azimuth, elevation)) return false;
  value = elevation;
  return true;
}

// A horizon point takes its azimuth from the real look angles but is drawn at 0. If a contact
// starts at 5 degrees because of a mask, the point 0.1 s earlier gives an upright edge from 0 to
// about 5. If the satellite is below the horizon at that instant, no point is added.
void CChartControlAntennaAz_El::AddPolarPoint(CXTPChartSeriesPointCollection* points, Vormek::CXOrbit orbit,
                                              Vormek::CXAntenna antenna, DATE t, bool onHorizon) {
  double azimuth = 0.0, value = 0.0;
  if (!ComputePolarValue(orbit, antenna, t, azimuth, value)) return;
  // The range collects the true elevation, also for a point drawn at 0.
  AddValue(value);
  points->Add(new CXTPChartSeriesPoint(azimuth, onHorizon ? 0.0 : value));
}

// The tracks must come first: the curves join the diagram of the first series in the collection.
// Without contacts there is no diagram, and no curves are drawn either.
void CChartControlAntennaAz_El::RebuildAntennaChart(CSatSensorMode& selection, Vormek::CXAntenna antenna) {
  CXTPChartDiagram* diagram = BuildAntennaSeries(selection, antenna);
  if (!diagram) return;
  AddMaskSeries(antenna);
  AddMinElevationSeries(antenna);
  ConfigurePolarDiagram(diagram);
}

void CChartControlAntennaAz_El::ConfigureRadarYAxis(CXTPChartRadarDiagram* diagram) {
  if (!diagram) return;
  CXTPChartAxis* axis = diagram->GetAxisY();
  if (!axis) return;
  // The zenith at the centre, the horizon on the rim.
  axis->SetReversed(TRUE);
  // With the axis reversed, elevation 60 lies a third of the way out from the centre: (90 - 60) /
  // 90.
  SetFixedRange(axis, 0.0, 90.0);
  axis->SetGridSpacingAuto(FALSE);
  axis->SetGridSpacing(10);
  RegisterDpiFont(axis->GetLabel());
  SetAxisTitle(axis, CString());
}

// An antenna without mask entries gets no curve, rather than a circle at 0.
void CChartControlAntennaAz_El::AddMaskSeries(Vormek::CXAntenna antenna) {
  if (!antenna.m_lpDispatch) return;
  Vormek::CXAntennaMask mask = antenna.Mask();
  if (!mask.m_lpDispatch || mask.Count() == 0) return;
  Vormek::CXAntennaStyle style = antenna.Style();
  // Red, as the low byte of a COLORREF is red, for an antenna without a style.
  AddAzimuthCurveSeries(antenna, &GetMaskElevation, L"%s.Mask", style.m_lpDispatch ? style.Color() : 0x0000FF);
}

void CChartControlAntennaAz_El::AddMinElevationSeries(Vormek::CXAntenna antenna) {
  if (!antenna.m_lpDispatch) return;
  Vormek::CXElevationMask mask = antenna.ElevationMask();
  if (!mask.m_lpDispatch || !mask.Enabled()) return;
  const bool nature = m_params.Appearance == kChartAppearanceNature;
  const COLORREF aos = nature ? kAosColorNature : kAosColorBlack, los = nature ? kLosColorNature : kLosColorBlack;
  // The raw values decide, before the circles are raised to the horizon.
  if (mask.AosElevation() == mask.LosElevation()) {
    AddAzimuthCurveSeries(antenna, &GetMinElevationAOS, L"%s.MinElevation", aos);
    return;
  }
  AddAzimuthCurveSeries(antenna, &GetMinElevationAOS, L"%s.MinElevation.AOS", aos);
  AddAzimuthCurveSeries(antenna, &GetMinElevationLOS, L"%s.MinElevation.LOS", los);
}

// Adds one curve over the whole turn, sampled at the whole degrees 0 to 359. It runs after the
// tracks are in the chart, and the curve function must accept this antenna for every degree.
void CChartControlAntennaAz_El::AddAzimuthCurveSeries(Vormek::CXAntenna antenna, CurveFunction curve,
                                                      const wchar_t* nameFormat, COLORREF color) {
  CXTPChartSeriesCollection* collection = GetContent()->GetSeries();
  if (!collection) return;
  CString name = nameFormat;
  // The finished name serves as the key for the search below, so each kind of curve needs its own
  // format.
  name.Replace(L"%s", GetDispatchName(antenna));
  // A rebuild for another satellite draws the same antenna's curves once.
  for (int i = 0; i < collection->GetCount(); ++i)
    if (collection->GetAt(i)->GetName() == name) return;
  auto series = std::make_unique<CXTPChartSeries>();
  series->SetName(name);
  for (int azimuth = 0; azimuth < 360; ++azimuth) {
    const double value = curve(antenna, azimuth);
    series->GetPoints()->Add(new CXTPChartSeriesPoint(azimuth, value));
    AddValue(value);
  }
  // The collection owns the series from here on; only the returned pointer is used afterwards.
  CXTPChartSeries* added = collection->Add(series.release());
  // Comes before the changes below: it sets the general look from m_params, and the dash, hatch,
  // thickness and colour then replace parts of it.
  ApplySeriesStyle(added, m_params);
  CXTPChartSeriesStyle* style = added->GetStyle();
  // Radar and flat diagrams have separate style classes, hence the same settings twice. A style
  // that is neither line nor area gets only the colour.
  if (OnRadar()) {
    if (auto* line = dynamic_cast<CXTPChartRadarLineSeriesStyle*>(style)) {
      line->GetLineStyle()->SetDashStyle(kCurveDashStyle);
      line->GetLineStyle()->SetThickness(1);
    } else if (auto* area = dynamic_cast<CXTPChartRadarAreaSeriesStyle*>(style)) {
      area->GetFillStyle()->SetFillMode(kCurveFillMode);
      area->GetFillStyle()->SetHatchStyle(kCurveHatchStyle);
      area->GetBorder()->SetThickness(1);
    }
  } else if (auto* line = dynamic_cast<CXTPChartLineSeriesStyle*>(style)) {
    line->GetLineStyle()->SetDashStyle(kCurveDashStyle);
    line->GetLineStyle()->SetThickness(1);
  } else if (auto* area = dynamic_cast<CXTPChartAreaSeriesStyle*>(style)) {
    area->GetFillStyle()->SetFillMode(kCurveFillMode);
    area->GetFillStyle()->SetHatchStyle(kCurveHatchStyle);
    area->GetBorder()->SetThickness(1);
  }
  if (style) style->SetColor(CXTPChartColor::FromCOLORREF(color));
  // Puts the curve on the axes of the tracks. A curve that is alone in the chart already is the
  // first series and keeps its own diagram.
  if (collection->GetCount() > 1) added->SetDiagram(collection->GetAt(0)->GetDiagram());
}

// ---- range and range rate ----------------------------------------------------------------------

bool CChartControlAntennaAz_Range::ComputePolarValue(Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t,
                                                     double& azimuth, double& value) {
  double elevation = 0.0;
  if (!LookAbove(orbit, antenna, t, azimuth, elevation)) return false;
  value = antenna.Range(orbit, t);
  return true;
}

// The horizon flag is ignored, because a distance has no horizon value: the framing points carry
// the real value 0.1 s outside the contact.
void CChartControlAntennaAz_Range::AddPolarPoint(CXTPChartSeriesPointCollection* points, Vormek::CXOrbit orbit,
                                                 Vormek::CXAntenna antenna, DATE t, bool) {
  double azimuth = 0.0, value = 0.0;
  if (!ComputePolarValue(orbit, antenna, t, azimuth, value)) return;
  AddValue(value);
  points->Add(new CXTPChartSeriesPoint(azimuth, value));
}

// The mask and minimum-elevation curves are angles and have no place on an axis of km or km/s, so
// only the tracks are drawn.
void CChartControlAntennaAz_Range::RebuildAntennaChart(CSatSensorMode& selection, Vormek::CXAntenna antenna) {
  CXTPChartDiagram* diagram = BuildAntennaSeries(selection, antenna);
  if (!diagram) return;
  ConfigurePolarDiagram(diagram);
}

// Reads m_valueMin and m_valueMax, which AddValue fills during the build, so it has to run after
// BuildAntennaSeries.
void CChartControlAntennaAz_Range::ConfigureRadarYAxis(CXTPChartRadarDiagram* diagram) {
  if (!diagram) return;
  CXTPChartAxis* axis = diagram->GetAxisY();
  if (!axis) return;
  // Automatic: the kit takes the range from the data; the bounds set here are kept for a later
  // fixed range (the kit's rule).
  axis->GetRange()->SetMinValue(m_valueMin);
  axis->GetRange()->SetMaxValue(m_valueMax);
  axis->GetRange()->SetAutoRange(TRUE);
  axis->GetLabel()->GetFormat()->SetCategory(xtpChartNumber);
  RegisterDpiFont(axis->GetLabel());
  const double span = std::fabs(m_valueMax - m_valueMin);
  // Narrow ranges need more decimals or neighbouring labels would read the same: a span of 0.05
  // has a log10 of about -1.3, which gives 1 + 2 = 3 places, and 0.5 gives 2. A span of 0 is left
  // out because its logarithm is not finite.
  if (span != 0.0 && span < 1.0)
    axis->GetLabel()->GetFormat()->SetDecimalPlaces(static_cast<int>(std::trunc(std::fabs(std::log10(span)))) + 2);
  SetAxisTitle(axis, CString());
}

bool CChartControlAntennaAz_RangeRate::ComputePolarValue(Vormek::CXOrbit orbit, Vormek::CXAntenna antenna, DATE t,
                                                         double& azimuth, double& value) {
  // Both looks use the orbit in force at t, so the difference holds motion and no jump between two
  // orbits.
  Vormek::CXOrbit inForce = OrbitAtTime(orbit, t);
  double r0 = 0.0, r1 = 0.0, azimuth0 = 0.0;
  // The qualified calls reach the range version; an unqualified one would come back to this
  // method. Both looks must be above the horizon, or there is no point.
  if (!CChartControlAntennaAz_Range::ComputePolarValue(inForce, antenna, t, azimuth0, r0)) return false;
  if (!CChartControlAntennaAz_Range::ComputePolarValue(inForce, antenna, t + Days(kRangeRateSeconds), azimuth, r1))
    return false;
  // The rate is given out with the azimuth of the second look, 10 s after t; azimuth0 is dropped.
  // Ranges of 2000 km and then 1930 km give -7 km/s.
  value = (r1 - r0) / kRangeRateSeconds;
  return true;
}
