/*
 * Builds and dresses satellite charts on the chart kit, turning orbit samples into points and
 * laying out titles, legend, axes and marker lines around them. Refresh adds the title, has
 * BuildSeries fill the chart and passes the resulting diagram to SetUpDiagram. AddValue keeps the
 * running minimum, maximum, sum and count that ConfigureYAxis and AddAverageLine read, so values
 * must be in before those run. The x-axis type picks a row through GetXAxisRow, and that row
 * decides point arguments, series styles, axis set-up and reference lines, so the type must not
 * change between building and set-up. Time axes count in continuous days, and whatever is placed
 * on them is converted first.
 */
#include "controls/ChartControl.h"

#include <algorithm>
#include <cmath>

#include "celdralib/StyleFont.h"
#include "celdralib/automation/OrbitServices.h"
#include "controls/Lookup.h"
#include "halvex/TimeUTC.h"
#include "halvex/Units.h"
#include "mfc/App.h"
#include "xtp/XTPColorDialog.h"

namespace {

// Marks the series made by AddReferenceSeries, so the toggle rule can tell them from data.
constexpr std::intptr_t kReferenceSeriesTag = 0x52454621;  // "REF!"

// Ten minutes past a node crossing: the next search starts clear of the crossing just found.
constexpr double kPastCrossingDays = Days(600.0);

// The cast also accepts styles derived from the point style, as the line, spline, area and radar
// styles made below are. A null style gives false.
bool IsPointStyle(CXTPChartSeriesStyle* style) { return dynamic_cast<CXTPChartPointSeriesStyle*>(style) != nullptr; }

// The instant rounded to the nearest whole second.
DATE RoundToSecond(DATE t) { return std::round(Seconds(t)) / kSecondsPerDay; }

// The first series with exactly this name and a style decides; a namesake without a style is
// passed over and the search goes on.
CXTPChartColor FirstSeriesColorNamed(CXTPChartDiagram2D* diagram, const CString& name, CXTPChartColor fallback) {
  for (CXTPChartSeries* s : diagram->GetSeries())
    if (s->GetName() == name && s->GetStyle()) return s->GetStyle()->GetColor();
  return fallback;
}

// The value must already be on the axis's own scale, so callers with a DATE convert it to
// continuous days first. The line stays out of the legend, which a long span with a line per orbit
// would otherwise fill.
void AddConstantLine(CXTPChartAxis* axis, double value, CXTPChartColor color, const CString& text) {
  auto* line = axis->GetConstantLines()->Add(new CXTPChartAxisConstantLine());
  line->SetAxisValue(value);
  line->SetLegendVisible(FALSE);
  line->SetColor(color);
  line->SetText(text);
}

// Automatic ranging is switched off as well, since otherwise the axis would go on fitting itself
// to its points.
void SetFixedRange(CXTPChartAxis* axis, double lo, double hi) {
  axis->GetRange()->SetAutoRange(FALSE);
  axis->GetRange()->SetMinValue(lo);
  axis->GetRange()->SetMaxValue(hi);
}

// Accepts the pair in either order: a range given as 10 to 1 becomes 1 to 10.
void SetFixedRange(CXTPChartAxis* axis, const MinMax<double>& bounds) {
  SetFixedRange(axis, std::min(bounds.minimum, bounds.maximum), std::max(bounds.minimum, bounds.maximum));
}

}  // namespace

// Opens up a range that is too flat to draw: 700 and 700 become 699.993 and 700.007. The factors
// assume positive values, so -5 and -5 come out as -4.99995 and -5.00005, the minimum above the
// maximum, and users of the result must order the two. Two zeros stay zeros.
void ApplyFlatRangeRule(double& minimum, double& maximum) {
  // A zero minimum is dealt with first because the test below divides by it.
  if (minimum == 0.0 && std::fabs(maximum) < 1e-6) {
    maximum *= 1.00001;
    return;
  }
  // Flat means a spread under one millionth of the minimum: 700 and 700.0005 differ by about 7e-7
  // of it and are widened. A zero minimum with a larger maximum divides to infinity and is left
  // alone.
  if (std::fabs((maximum - minimum) / minimum) < 1e-6) {
    minimum *= 0.99999;
    maximum *= 1.00001;
  }
}

// ---- CChartControlBase

CChartControlBase::CChartControlBase(DATE startTime, DATE endTime) : m_startTime(startTime), m_endTime(endTime) {}

CChartControlBase::~CChartControlBase() = default;

// Series whose style is missing or not derived from the point style are passed over.
void CChartControlBase::SetMarkersVisible(bool on) {
  auto* series = GetContent()->GetSeries();
  for (int i = 0; i < series->GetCount(); ++i)
    if (auto* st = dynamic_cast<CXTPChartPointSeriesStyle*>(series->GetAt(i)->GetStyle()))
      st->GetMarker()->SetVisible(on);
}

// One visible marker is enough for true, so after a mix of settings a toggle built on this would
// switch them all off first.
bool CChartControlBase::AreMarkersVisible() {
  auto* series = GetContent()->GetSeries();
  for (int i = 0; i < series->GetCount(); ++i)
    if (auto* st = dynamic_cast<CXTPChartPointSeriesStyle*>(series->GetAt(i)->GetStyle()))
      if (st->GetMarker()->IsVisible()) return true;
  return false;
}

// Lines are hidden by an empty dash style, areas by dropping both border and fill; the series and
// their points stay. Switching on sets solid lines and fills and does not bring back an earlier
// dash or fill mode.
void CChartControlBase::SetLinesVisible(bool on) {
  auto* series = GetContent()->GetSeries();
  for (int i = 0; i < series->GetCount(); ++i) {
    CXTPChartSeriesStyle* style = series->GetAt(i)->GetStyle();
    if (auto* line = dynamic_cast<CXTPChartLineSeriesStyle*>(style)) {
      line->GetLineStyle()->SetDashStyle(on ? xtpChartDashStyleSolid : xtpChartDashStyleEmpty);
    } else if (auto* area = dynamic_cast<CXTPChartAreaSeriesStyle*>(style)) {
      area->GetBorder()->SetVisible(on);
      area->GetFillStyle()->SetFillMode(on ? xtpChartFillSolid : xtpChartFillEmpty);
    }
  }
}

// Reads back what SetLinesVisible writes. For an area the border alone is checked, since that
// method changes border and fill together.
bool CChartControlBase::AreLinesVisible() {
  auto* series = GetContent()->GetSeries();
  for (int i = 0; i < series->GetCount(); ++i) {
    CXTPChartSeriesStyle* style = series->GetAt(i)->GetStyle();
    if (auto* line = dynamic_cast<CXTPChartLineSeriesStyle*>(style)) {
      if (line->GetLineStyle()->GetDashStyle() != xtpChartDashStyleEmpty) return true;
    } else if (auto* area = dynamic_cast<CXTPChartAreaSeriesStyle*>(style)) {
      if (area->GetBorder()->IsVisible()) return true;
    }
  }
  return false;
}

void CChartControlBase::SetLabelsVisible(bool on) {
  UpdateGuard guard(*this);
  auto* series = GetContent()->GetSeries();
  for (int i = 0; i < series->GetCount(); ++i) {
    CXTPChartSeriesStyle* style = series->GetAt(i)->GetStyle();
    if (!IsPointStyle(style)) continue;
    style->GetLabel()->SetVisible(on);
    // Runs on each toggle, yet the text does not keep growing, because a font already on the list
    // is not scaled again.
    RegisterDpiFont(style->GetLabel());
  }
}

bool CChartControlBase::AreLabelsVisible() {
  auto* series = GetContent()->GetSeries();
  for (int i = 0; i < series->GetCount(); ++i) {
    CXTPChartSeriesStyle* style = series->GetAt(i)->GetStyle();
    if (IsPointStyle(style) && style->GetLabel()->IsVisible()) return true;
  }
  return false;
}

// The first title stays: on a chart that already has one, the new text is dropped, so a repeated
// Refresh does not stack titles.
void CChartControlBase::AddTitle(const CString& text) {
  auto* titles = GetContent()->GetTitles();
  if (titles->GetCount() > 0) return;
  auto* title = titles->Add(new CXTPChartTitle());
  title->SetText(text);
  RegisterDpiFont(title);
}

void CChartControlBase::SetupLegend() {
  CXTPChartLegend* legend = GetContent()->GetLegend();
  if (!legend) return;
  legend->SetVisible(TRUE);
  legend->SetVerticalAlignment(xtpChartLegendCenter);
  legend->SetHorizontalAlignment(xtpChartLegendFarOutside);
  legend->SetDirection(xtpChartLegendTopToBottom);
  RegisterDpiFont(legend);
}

bool CChartControlBase::RemoveSeriesByName(const CString& nameIn) {
  // A copy: the caller may pass the name of a series this removes.
  const CString name = nameIn;
  auto* series = GetContent()->GetSeries();
  bool removed = false;
  // Backwards, so neighbours of the same name are all seen.
  for (int i = series->GetCount() - 1; i >= 0; --i) {
    if (series->GetAt(i)->GetName() == name) {
      series->RemoveAt(i);
      removed = true;
    }
  }
  return removed;
}

// Scales an element's font for the screen's DPI once and remembers it. Scaling starts from the
// font's current size, so a second pass would enlarge it again. The serial is compared along with
// the pointer, so a new font that happens to reuse an old address is still scaled when its serial
// differs.
void CChartControlBase::RegisterDpiFont(CXTPChartTextElement* element) {
  if (!element) return;
  CXTPChartFont* font = element->GetFont();
  if (!font) return;
  for (const DpiFont& known : m_dpiFonts)
    if (known.font == font && known.serial == font->GetSerial()) return;
  LOGFONT lf = font->GetLogFont();
  CStyleFont::SetFontHightDPI(lf);
  font->SetLogFont(lf);
  // The serial is read after SetLogFont, so the stored pair describes the font as it was left.
  m_dpiFonts.push_back({font, font->GetSerial()});
}

// An empty text hides the title instead of leaving an empty line beside the axis.
void CChartControlBase::SetAxisTitle(CXTPChartAxis* axis, const CString& text) {
  if (!axis) return;
  CXTPChartAxisTitle* title = axis->GetTitle();
  title->SetText(text);
  title->SetVisible(!text.IsEmpty());
  RegisterDpiFont(title);
}

// The diagram is found through the first series, so a chart without series has none to give. A
// diagram of another kind, such as a radar, also answers null.
CXTPChartDiagram2D* CChartControlBase::GetDiagram2D() {
  CXTPChartContent* content = GetContent();
  if (!content || content->GetSeries()->GetCount() == 0) return nullptr;
  return dynamic_cast<CXTPChartDiagram2D*>(content->GetSeries()->GetAt(0)->GetDiagram());
}

// One satellite may be drawn as several series of the same name. The dialog opens with the colour
// of the first, and the choice goes to each namesake that has a style. An unknown name or a
// cancelled dialog changes nothing.
void CChartControlBase::ChooseSeriesColor(const CString& name) {
  auto* series = GetContent()->GetSeries();
  int firstIndex = -1;
  for (int i = 0; i < series->GetCount() && firstIndex < 0; ++i)
    if (series->GetAt(i)->GetName() == name) firstIndex = i;
  if (firstIndex < 0) return;
  const COLORREF current = GetContent()->GetSeriesColor(series->GetAt(firstIndex)).ToCOLORREF();
  CXTPColorDialog dialog(current, current, 0x100, this);
  if (dialog.DoModal() != IDOK) return;
  const CXTPChartColor chosen = CXTPChartColor::FromCOLORREF(dialog.GetColor());
  for (int i = 0; i < series->GetCount(); ++i) {
    CXTPChartSeries* s = series->GetAt(i);
    if (s->GetName() == name && s->GetStyle()) s->GetStyle()->SetColor(chosen);
  }
  Paint();
  // The control can be used without a window, as when a chart is only saved to a file; there is
  // then nothing to invalidate.
  if (GetSafeHwnd()) Invalidate();
}

// Draws into a local bitmap and hands it over only once the drawing has worked, so on failure the
// caller's bitmap keeps its content.
BOOL CChartControlBase::CopyToBitmap(CBitmap& bitmap) {
  const ChartPicture& picture = GetCachedPicture();
  if (picture.width <= 0 || picture.height <= 0) return FALSE;
  CWnd* main = AfxGetMainWnd();
  HWND screenWnd = main ? main->GetSafeHwnd() : nullptr;
  CDC screen;
  // This device context is borrowed from the system. It must be detached again and given back with
  // ReleaseDC for the same window, because the CDC destructor would delete it instead.
  screen.Attach(::GetDC(screenWnd));
  BOOL ok = FALSE;
  CBitmap copy;
  if (copy.CreateCompatibleBitmap(&screen, picture.width, picture.height)) {
    CDC memory;
    if (memory.CreateCompatibleDC(&screen)) {
      CBitmap* old = memory.SelectObject(&copy);
      ok = DrawCachedPicture(memory.GetSafeHdc(), 0, 0);
      // The old bitmap goes back before the memory context is destroyed, so the copy is no longer
      // selected when its handle is passed on.
      memory.SelectObject(old);
    }
  }
  ::ReleaseDC(screenWnd, screen.Detach());
  if (!ok) return FALSE;
  // The caller's object may still hold a bitmap; that one is deleted before the new handle is
  // attached.
  bitmap.DeleteObject();
  bitmap.Attach(copy.Detach());
  return TRUE;
}

// ---- CChartControl

CChartControl::CChartControl(DATE startTime, DATE endTime) : CChartControlBase(startTime, endTime) {
  GetContent()->GetAppearance()->LoadAppearance(m_params.Appearance);
}

CChartControl::~CChartControl() = default;

void CChartControl::SetParams(const ChartParams& params) {
  // The caller may have edited m_params and passed it back; the copy is then skipped but the
  // appearance is still loaded.
  if (&params != &m_params) m_params = params;
  // An empty or unknown name keeps the current look (the kit answers FALSE and changes nothing).
  GetContent()->GetAppearance()->LoadAppearance(m_params.Appearance);
}

void CChartControl::Refresh(CSatSensorMode& selection, const CString& title) {
  UpdateGuard guard(*this);
  AddTitle(title);
  SetUpDiagram(BuildSeries(selection), selection);
}

// Dresses a 2D or a radar diagram; null or another kind is left alone. Node and epoch lines are
// drawn only on a time axis, where their instants have a place. With a second selection, its
// epochs are marked too, but not its nodes.
void CChartControl::SetUpDiagram(CXTPChartDiagram* diagram, CSatSensorMode& selection, const CSatSensorMode* second) {
  if (auto* d2 = dynamic_cast<CXTPChartDiagram2D*>(diagram)) {
    SetupLegend();
    ConfigureXAxis(d2);
    SetAxisTitles(d2);
    if (IsTimeXAxis(m_params.XAxisType) && (m_params.ShowAnxLines || m_params.ShowEpochLines)) {
      Vormek::CXOrbit orbit = selection.GetOrbit();
      // A selection may carry no orbit of its own; the satellite's orbit then stands in.
      if (!orbit.m_lpDispatch && selection.GetSatellite().m_lpDispatch) orbit = selection.GetSatellite().Orbit();
      if (orbit.m_lpDispatch) {
        if (m_params.ShowAnxLines) AddAnxLines(orbit, d2, m_startTime, m_endTime);
        if (m_params.ShowEpochLines) AddEpochLines(orbit, d2, m_startTime, m_endTime);
      }
      if (second && m_params.ShowEpochLines && second->GetOrbit().m_lpDispatch)
        AddEpochLines(second->GetOrbit(), d2, m_startTime, m_endTime);
    }
  } else if (auto* radar = dynamic_cast<CXTPChartRadarDiagram*>(diagram)) {
    SetupLegend();
    ConfigureRadarXAxis(radar);
    ConfigureRadarYAxis(radar);
    radar->SetStartAngle(270.0);
  }
}

CString CChartControl::GetXAxisName() { return GetXAxisRow(m_params.XAxisType).name; }

namespace {
// The set-ups ConfigureXAxis calls, indexed by XAxisSetup; each a virtual operation the families
// may override.
using AxisSetup = void (CChartControl::*)(CXTPChartDiagram2D*);
// The order must follow XAxisSetup, because the enum value is used as the index. The assertion
// below compares only the length, so two swapped entries would still compile.
constexpr AxisSetup kAxisSetups[] = {
    nullptr,  // the families that offer such a type set their axis up themselves
    &CChartControl::ConfigureTimeAxis,
    &CChartControl::ConfigureTimeSinceAnxAxis,
    &CChartControl::ConfigureLatitudeAxis,
    &CChartControl::ConfigureArgLatitudeAxis,
    &CChartControl::ConfigureInclinationAxis,
    &CChartControl::ConfigureFrequencyAxis,
    &CChartControl::ConfigureHeightAxis,
    &CChartControl::ConfigureElevationAxis,
};
static_assert(std::size(kAxisSetups) == static_cast<size_t>(XAxisSetup::Elevation) + 1);
}  // namespace

// The vertical axis and zooming are set for each 2D chart, even when the table has no set-up for
// the x-axis type. The call through the member pointer is virtual, so a derived chart's override
// runs.
void CChartControl::ConfigureXAxis(CXTPChartDiagram* diagram) {
  auto* d = dynamic_cast<CXTPChartDiagram2D*>(diagram);
  if (!d) return;
  ConfigureYAxis2D(d);
  d->SetAllowZoom(TRUE);
  if (AxisSetup setup = kAxisSetups[static_cast<size_t>(GetXAxisRow(m_params.XAxisType).setup)]) (this->*setup)(d);
}

// Fits the axis to the collected values with a twentieth of their span added at each end: 690 to
// 710 gives a margin of 1 and an axis from 689 to 711.
void CChartControl::ConfigureYAxis(CXTPChartAxis* axis) {
  if (!axis) return;
  CXTPChartAxisRange* range = axis->GetRange();
  range->SetShowZeroLevel(FALSE);
  double span = std::fabs(m_valueMax - m_valueMin);
  double margin = span / 20.0;
  // The flat-range rule leaves negative constants with their bounds swapped: order them here.
  double lo = std::min(m_valueMin, m_valueMax), hi = std::max(m_valueMin, m_valueMax);
  range->SetAutoRange(FALSE);
  range->SetMinValue(lo - margin);
  range->SetMaxValue(hi + margin);
  axis->GetLabel()->GetFormat()->SetCategory(xtpChartNumber);
  RegisterDpiFont(axis->GetLabel());
  // Small spans get more decimals: 0.05 has a logarithm of about -1.3, which truncates to 1 and
  // gives 4 decimals, and 0.5 gives 3. Spans of 1 or more keep the label's own setting. Zero is
  // excluded because its logarithm is infinite.
  if (span != 0.0 && std::log10(span) < 0.0)
    axis->GetLabel()->GetFormat()->SetDecimalPlaces(static_cast<int>(std::trunc(std::fabs(std::log10(span)))) + 3);
  axis->SetAllowZoom(FALSE);
}

void CChartControl::ConfigureRadarYAxis(CXTPChartRadarDiagram* diagram) {
  if (diagram) ConfigureYAxis(diagram->GetAxisY());
}

void CChartControl::ConfigureYAxis2D(CXTPChartDiagram2D* diagram) {
  if (diagram) ConfigureYAxis(diagram->GetAxisY());
}

// Replaces the time labels, choosing format and step by the length of the span: whole dates above
// two days, dates with hours above one day, and full times up to one day.
void CChartControl::SetTimeLabels(CXTPChartDiagram2D* diagram, double t0, double t1) {
  if (!diagram) return;
  double span = t1 - t0;
  double step = span / 20.0;
  const wchar_t* format = L"%d/%m/%Y\n%H:%M:%S";
  double first = t0, last = t1;
  if (span > 2.0) {
    // The ends move out to whole days while the step stays a twentieth of the original span. From
    // 100.25 to 110.25 the step is 0.5 and the labels run from 100 to 111, 23 in all.
    first = std::floor(t0);
    last = std::floor(t1 + 1.0);
    format = L"%d/%m/%Y";
  } else if (span > 1.0) {
    format = L"%d/%m/%Y\n%Hh";
    // Whole hours of the span; the small allowance keeps 40 h computed as 39.9999999 at 40.
    double hours = std::trunc(span * 24.0 + 1e-6);
    // A step of whole hours: 40 h gives 2 h, and 30 h gives 1 h and so 31 labels. This branch has
    // at least 24 hours, so the step cannot be zero.
    step = std::trunc(hours / 20.0) / 24.0;
  }
  CXTPChartAxis* axis = diagram->GetAxisX();
  axis->SetGridSpacing(20);
  // Labels from an earlier set-up would otherwise stay beside the new ones.
  axis->GetCustomLabels()->RemoveAll();
  RegisterDpiFont(axis->GetLabel());
  // Reversed ends leave the axis without labels, and so does a NaN, which fails this comparison.
  // The clamp below also needs its bounds in order.
  if (!(first <= last)) return;
  // Each label is first + k * step (no running sum to drift), at the nearest whole second, so
  // labels read round times; the count comes from the span, so the last label is kept. A zero
  // step gives the one label at the first instant.
  long count = step > 0.0 ? static_cast<long>(std::floor((last - first) / step + 1e-9)) : 0;
  for (long k = 0; k <= count; ++k) {
    // Rounding to a second can move a label just outside the span, so it is clamped back to the
    // ends.
    double t = std::clamp(RoundToSecond(first + static_cast<double>(k) * step), first, last);
    auto* label = axis->GetCustomLabels()->Add(new CXTPChartAxisCustomLabel());
    label->SetAxisValue(t);
    // The label sits at the continuous day number, but CTimeUTC takes a DATE, so the instant is
    // converted back for the text.
    label->SetText(CTimeUTC(ContinuousDaysToDate(t)).Format(format));
  }
}

// A DATE below zero counts its fraction away from zero and so does not run evenly through the day;
// the continuous day number does, which keeps distances on the axis true.
void CChartControl::ConfigureTimeAxis(CXTPChartDiagram2D* diagram) {
  const double first = DateToContinuousDays(m_startTime), last = DateToContinuousDays(m_endTime);
  SetFixedRange(diagram->GetAxisX(), first, last);
  SetTimeLabels(diagram, first, last);
}

void CChartControl::ConfigureFrequencyAxis(CXTPChartDiagram2D* diagram) {
  SetFixedRange(diagram->GetAxisX(), m_params.AtmosphereFreqGHz);
}

void CChartControl::ConfigureHeightAxis(CXTPChartDiagram2D* diagram) {
  SetFixedRange(diagram->GetAxisX(), m_params.AtmosphereHeightKm);
}

void CChartControl::ConfigureElevationAxis(CXTPChartDiagram2D* diagram) {
  SetFixedRange(diagram->GetAxisX(), m_params.AtmosphereElevation);
}

void CChartControl::ConfigureLatitudeAxis(CXTPChartDiagram2D* diagram) {
  SetFixedRange(diagram->GetAxisX(), -90.0, 90.0);
  diagram->GetAxisX()->SetGridSpacing(10);
}

// One full turn with ten degrees of room at each side, so points at 0 and 360 do not lie on the
// border.
void CChartControl::ConfigureArgLatitudeAxis(CXTPChartDiagram2D* diagram) {
  SetFixedRange(diagram->GetAxisX(), -10.0, 370.0);
  diagram->GetAxisX()->SetGridSpacing(10);
}

// Only stops automatic ranging; the bounds stay as they are, so whoever calls this sets them
// separately.
void CChartControl::ConfigureFixedAxis(CXTPChartDiagram2D* diagram) {
  diagram->GetAxisX()->GetRange()->SetAutoRange(FALSE);
  diagram->GetAxisX()->SetGridSpacing(10);
}

// The length in seconds depends on the points, so the axis fits itself to them.
void CChartControl::ConfigureTimeSinceAnxAxis(CXTPChartDiagram2D* diagram) {
  diagram->GetAxisX()->GetRange()->SetAutoRange(TRUE);
  diagram->GetAxisX()->SetGridSpacing(10);
}

// A null value title means the combination is unknown and both titles stay untouched. An empty one
// is a real choice: the argument title is set and the value title is hidden.
void CChartControl::SetAxisTitles(CXTPChartDiagram* diagram) {
  if (!diagram) return;
  const XAxisRow& axis = GetXAxisRow(m_params.XAxisType);
  const int y = m_params.YAxisType, type = m_params.ChartType;
  // Null unless the y-axis type is one of these two. A Cycle row then changes no title, while a
  // CycleOrHeight row falls back to the orbit height.
  const wchar_t* cycle = y == YAxisType::RepeatCycle   ? L"Repeat cycle (days)"
                         : y == YAxisType::CycleLength ? L"Cycle length (orbits)"
                                                       : nullptr;
  const wchar_t* value = nullptr;
  switch (axis.valueTitle) {
    case XAxisValueTitle::Keep: break;
    case XAxisValueTitle::Empty: value = L""; break;
    case XAxisValueTitle::Cycle: value = cycle; break;
    case XAxisValueTitle::CycleOrHeight: value = cycle ? cycle : L"Orbit height (km)"; break;
    case XAxisValueTitle::AttenuationByType:
      if (type == ChartType::AtmosphericAttenuationPerKm || type == ChartType::DryAirAtmosphericAttenuationPerKm)
        value = L"Attenuation (dB/km)";
      else if (type == ChartType::SlantPathAtmosphericAttenuation ||
               type == ChartType::SlantPathDryAirAtmosphericAttenuation)
        value = L"Attenuation (dB)";
      break;
    case XAxisValueTitle::AttenuationPerKm: value = L"Attenuation (dB/km)"; break;
    case XAxisValueTitle::Attenuation: value = L"Attenuation (dB)"; break;
  }
  if (!value) return;  // any other combination leaves both titles as they are
  SetAxisTitle(diagram->GetAxisX(), axis.argumentTitle);
  SetAxisTitle(diagram->GetAxisY(), value);
}

void CChartControl::ConfigureRadarXAxis(CXTPChartRadarDiagram* diagram) {
  if (!diagram) return;
  CXTPChartAxis* axis = diagram->GetAxisX();
  axis->SetInterlaced(TRUE);
  // With a spacing of 30 this gives twelve directions, 0 to 330; one at 360 would coincide with 0.
  SetFixedRange(axis, 0.0, 330.0);
  axis->SetGridSpacingAuto(FALSE);
  axis->SetGridSpacing(30);
  SetAxisTitle(axis, CString());
  RegisterDpiFont(axis->GetLabel());
}

// The satellite's and the orbit's names joined by a dot. Removal looks series up by this text, so
// a series must be added under the same name to be found again.
CString CChartControl::GetSeriesName(CSatSensorMode& selection) {
  CString name;
  name.Format(L"%s.%s", GetDispatchName(selection.GetSatellite()).GetString(),
              GetDispatchName(selection.GetOrbit()).GetString());
  return name;
}

bool CChartControl::RemoveSeriesOf(CSatSensorMode& selection) { return RemoveSeriesNamed(GetSeriesName(selection)); }

// True means that the chart shows the named selection, not that something was removed: the last
// satellite on the chart is kept and still answers true.
bool CChartControl::RemoveSeriesNamed(const CString& name) {
  auto* series = GetContent()->GetSeries();
  if (series->GetCount() == 0) return false;
  // A single series is never removed; the answer only tells whether it is the one asked for.
  if (series->GetCount() == 1) return series->GetAt(0)->GetName() == name;
  // One satellite may be drawn as many same-named pieces (one per orbit) beside its reference
  // lines: when every data series is the selection's, it is the chart's only satellite and stays.
  int data = 0, named = 0;
  for (int i = 0; i < series->GetCount(); ++i) {
    const CXTPChartSeries* s = series->GetAt(i);
    // Reference lines do not count as another satellite. With two pieces named A and an average
    // line, data and named are both 2, so A stays; add one series named B and data is 3, so A's
    // pieces go.
    if (IsReferenceSeries(s)) continue;
    ++data;
    named += s->GetName() == name;
  }
  if (data > 0 && named == data) return true;
  return RemoveSeriesByName(name);
}

// Stores the colour in m_params, so it affects only the styles applied after this call.
void CChartControl::UseSatelliteColor(const Vormek::CXSatellite& satellite) {
  // A satellite without a style keeps the chart's colour.
  if (auto style = satellite.Style(); style.m_lpDispatch)
    m_params.SeriesColor = CXTPChartColor::FromCOLORREF(style.Color()).GetValue();
}

// Puts the orbit to draw into the selection. With the historical option on, an orbit covering the
// chart's span is asked for first; if none comes back, the satellite's own orbit is used as
// without the option.
void CChartControl::SelectOrbit(CSatSensorMode& selection) {
  const Vormek::CXSatellite& satellite = selection.GetSatellite();
  if (m_params.HistoricalOrbit) {
    Vormek::CXOrbit history = Vormek::HistoricalOrbit()(satellite, m_startTime, m_endTime);
    if (history.m_lpDispatch) {
      selection.SetOrbit(history);
      return;
    }
  }
  selection.SetOrbit(satellite.Orbit());
}

namespace {
// The argument of a new point for the x-axis type, or false when the type has none.
bool PointArgument(CChartControl& chart, int xAxisType, const CXTPChartSeriesPointCollection* points,
                   const Vormek::CXOrbit& orbit, DATE reference, DATE t, double& argument) {
  switch (GetXAxisRow(xAxisType).argument) {
    case XAxisArgument::Instant:
      // The time axis counts on the continuous day number, as its labels do.
      argument = DateToContinuousDays(t);
      return true;
    // The difference of the two instants is in days, so 0.01 becomes 864 s.
    case XAxisArgument::SecondsSinceReference: argument = Seconds(t - reference); return true;
    case XAxisArgument::SubSatelliteLatitude: {
      double latitude = 0.0, longitude = 0.0;
      orbit.SubSatellitePoint(t, latitude, longitude);
      argument = latitude;
      return true;
    }
    case XAxisArgument::ArgumentOfLatitude:
      argument = chart.ContinuousArgLatitude(points, orbit, reference, t);
      return true;
    case XAxisArgument::None: break;
  }
  return false;
}
}  // namespace

// Places a value at the argument the x-axis type asks for, and returns null without adding a point
// when the type has none. It does not touch the running extremes; the caller reports the value
// through AddValue.
CXTPChartSeriesPoint* CChartControl::AddPoint(CXTPChartSeriesPointCollection* points, const Vormek::CXOrbit& orbit,
                                              DATE reference, DATE t, double value) {
  double argument = 0.0;
  if (!points || !PointArgument(*this, m_params.XAxisType, points, orbit, reference, t, argument)) return nullptr;
  return points->Add(new CXTPChartSeriesPoint(argument, value));
}

// The same rule for a point with two values, as a range area needs for its lower and upper edge.
CXTPChartSeriesPoint* CChartControl::AddRangePoint(CXTPChartSeriesPointCollection* points,
                                                   const Vormek::CXOrbit& orbit, DATE reference, DATE t, double value1,
                                                   double value2) {
  double argument = 0.0;
  if (!points || !PointArgument(*this, m_params.XAxisType, points, orbit, reference, t, argument)) return nullptr;
  return points->Add(new CXTPChartSeriesPoint(argument, value1, value2));
}

// Unwraps the argument of latitude so that a curve passing a node runs on instead of jumping back
// by 360. It looks at the last point already in the collection, so points must be added in time
// order.
double CChartControl::ContinuousArgLatitude(const CXTPChartSeriesPointCollection* points, const Vormek::CXOrbit& orbit,
                                            DATE reference, DATE t) {
  double u = orbit.ArgumentOfLatitude(t);
  // The reference instant is mapped to -180 to 180: 359.9 just before a node becomes -0.1, and the
  // curve starts beside 0 rather than at the far end.
  if (t == reference) return u > 180.0 ? u - 360.0 : u;
  if (!points || points->GetCount() == 0) return u;
  // The turn nearest the previous point: never more than half a turn from it, however many
  // turns the series has already made.
  double previous = points->GetAt(points->GetCount() - 1)->GetArgumentValue();
  // With a previous argument of 359 and u = 2, the quotient 0.99 rounds to 1 and the result is
  // 362.
  return u + 360.0 * std::round((previous - u) / 360.0);
}

// Spaces the grid of an axis that counts orbits or days. Other types, or an orbit range that runs
// backwards, get a spacing of 1.
void CChartControl::ConfigureCountAxis(CXTPChartDiagram2D* diagram, int first, int last) {
  if (!diagram) return;
  CXTPChartAxis* axis = diagram->GetAxisX();
  axis->GetRange()->SetAutoRange(TRUE);
  long n = 1;
  long count = 0;
  bool counted = false;
  if (m_params.XAxisType == XAxisType::OrbitNumber && last >= first) {
    count = static_cast<long>(last) - first + 1;
    counted = true;
  } else if (m_params.XAxisType == XAxisType::DayNumber) {
    // Both end days count: from 100.5 to 103.2 there are 4.
    count = static_cast<long>(std::trunc(m_endTime)) - static_cast<long>(std::trunc(m_startTime)) + 1;
    counted = true;
  }
  // A tenth of the count, or the count itself below ten, capped at 20 further down: 45 gives 4, 7
  // gives 7, and 365 gives 20 instead of 36.
  if (counted) n = count / 10 != 0 ? count / 10 : count;
  axis->SetGridSpacingAuto(FALSE);
  axis->SetGridSpacing(static_cast<double>(std::min(n, 20L)));
  RegisterDpiFont(axis->GetLabel());
}

// Marks the ascending nodes before t1 by walking from one to the next, each line labelled with the
// orbit's name and number.
void CChartControl::AddAnxLines(Vormek::CXOrbit orbit, CXTPChartDiagram2D* diagram, DATE t0, DATE t1) {
  if (!diagram) return;
  CString name = orbit.Name();
  CXTPChartColor color = FirstSeriesColorNamed(diagram, name, CXTPChartColor::DarkRed);
  CXTPChartAxis* axis = diagram->GetAxisX();
  DATE t = orbit.NextAscendingNode(t0);
  // A node search answers 0 for "none"; an answer that does not move forward would repeat forever.
  DATE previous = t0;
  while (t != 0.0 && DateToContinuousDays(t) < DateToContinuousDays(t1) &&
         DateToContinuousDays(t) > DateToContinuousDays(previous)) {
    CString text;
    // The number is read ten minutes after the crossing, so a rounding error in t cannot put the
    // instant on the other side of the node.
    text.Format(L"%s.%i", name.GetString(), static_cast<int>(orbit.OrbitNumber(t + kPastCrossingDays)));
    AddConstantLine(axis, DateToContinuousDays(t), color, text);
    previous = t;
    t = orbit.NextAscendingNode(t + kPastCrossingDays);
  }
}

// Marks the epochs of the orbits in the orbit's own list. An orbit without such a list, or with an
// empty one, adds no line.
void CChartControl::AddEpochLines(Vormek::CXOrbit orbit, CXTPChartDiagram2D* diagram, DATE t0, DATE t1) {
  if (!diagram) return;
  Vormek::CXOrbits list = orbit.Orbits();
  if (!list.m_lpDispatch || list.Count() == 0) return;
  CString name = orbit.Name();
  CXTPChartColor color = FirstSeriesColorNamed(diagram, name, CXTPChartColor::DarkGreen);
  CXTPChartAxis* axis = diagram->GetAxisX();
  // The collection counts from 1, and its items are asked for by a variant index.
  for (long i = 1; i <= list.Count(); ++i) {
    Vormek::CXOrbit item = list.Item(COleVariant(i));
    if (!item.m_lpDispatch) continue;
    DATE e = item.Epoch();
    const double at = DateToContinuousDays(e);
    // Only epochs strictly inside the span are marked; one exactly at either end is left out.
    if (!(DateToContinuousDays(t0) < at && at < DateToContinuousDays(t1))) continue;
    CString text;
    text.Format(L"%s.%i", name.GetString(), static_cast<int>(item.OrbitNumber(e + kPastCrossingDays)));
    AddConstantLine(axis, at, color, text);
  }
}

// ---- styles and reference lines

namespace {
// The test relies on the radar styles being numbered in one unbroken run from RadarLine to
// RadarSplineArea.
bool IsRadarStyle(int style) { return style >= ChartStyle::RadarLine && style <= ChartStyle::RadarSplineArea; }
}  // namespace

// Decides between the radar, bar, point and 2D routes from the x-axis type first; the chart style
// has a say only where the row allows it. A polar axis type therefore gets the radar route even
// when the chart style is a 2D one.
void CChartControl::ApplySeriesStyle(CXTPChartSeries* series, const ChartParams& params) {
  if (!series) return;
  const int style = params.ChartStyle;
  bool radar = false, point = false;
  switch (GetXAxisRow(params.XAxisType).seriesStyle) {
    case XAxisSeriesStyle::TwoD: break;
    case XAxisSeriesStyle::RadarOrTwoD: radar = IsRadarStyle(style); break;
    case XAxisSeriesStyle::Radar: radar = true; break;
    case XAxisSeriesStyle::StackedBarOrTwoD:
      // The bar is finished here and returns early; with another chart style this axis type goes
      // on to the 2D route.
      if (style == ChartStyle::StackedBar) {
        auto* bar = new CXTPChartStackedBarSeriesStyle();
        bar->GetLabel()->SetVisible(FALSE);
        bar->SetColor(params.SeriesColor);
        series->SetStyle(bar);
        return;
      }
      break;
    case XAxisSeriesStyle::Point: point = true; break;
    case XAxisSeriesStyle::PointUnlessHeightInclination:
      // The one chart type excepted here takes the 2D route, so its chart style counts; the others
      // get plain points.
      point = params.ChartType != ChartType::SSOHeightVsInclination;
      break;
  }
  if (radar) {
    ApplyRadarSeriesStyle(series, params);
    return;
  }
  if (!point) {
    ApplySeriesStyle2D(series, params);
    return;
  }
  auto* pointStyle = new CXTPChartPointSeriesStyle();
  series->SetArgumentScaleType(xtpChartScaleNumerical);
  pointStyle->GetLabel()->SetVisible(FALSE);
  pointStyle->GetMarker()->SetVisible(FALSE);
  pointStyle->SetColor(params.SeriesColor);
  series->SetStyle(pointStyle);
}

void CChartControl::ApplyRadarSeriesStyle(CXTPChartSeries* series, const ChartParams& params) {
  if (!series) return;
  CXTPChartRadarPointSeriesStyle* style = nullptr;
  // The four styles share the point style as base, so the settings below the switch are written
  // once. A style outside the four returns before the scale is changed.
  switch (params.ChartStyle) {
    case ChartStyle::RadarLine: style = new CXTPChartRadarLineSeriesStyle(); break;
    case ChartStyle::RadarSpline: style = new CXTPChartRadarSplineSeriesStyle(); break;
    case ChartStyle::RadarArea: style = new CXTPChartRadarAreaSeriesStyle(); break;
    case ChartStyle::RadarSplineArea: style = new CXTPChartRadarSplineAreaSeriesStyle(); break;
    default: return;  // the series keeps the kit's default look
  }
  style->GetLabel()->SetVisible(FALSE);
  style->GetMarker()->SetVisible(FALSE);
  series->SetArgumentScaleType(xtpChartScaleNumerical);
  style->SetColor(params.SeriesColor);
  series->SetStyle(style);
}

namespace {
enum class Style2D { None, Line, Spline, ScatterLine, Area, SplineArea, RangeSplineArea };

// Combines what the axis row permits with the style asked for. ByStyle honours each listed style
// and turns others into a scatter line, Scatter honours only the range area, and the last two
// ignore the style.
Style2D Choose2DStyle(XAxisStyles2D row, int style) {
  switch (row) {
    case XAxisStyles2D::ByStyle:
      switch (style) {
        case ChartStyle::Line: return Style2D::Line;
        case ChartStyle::LineSpline: return Style2D::Spline;
        case ChartStyle::Area: return Style2D::Area;
        case ChartStyle::AreaSpline: return Style2D::SplineArea;
        case ChartStyle::RangeArea: return Style2D::RangeSplineArea;
        default: return Style2D::ScatterLine;
      }
    case XAxisStyles2D::Scatter:
      return style == ChartStyle::RangeArea ? Style2D::RangeSplineArea : Style2D::ScatterLine;
    case XAxisStyles2D::ScatterOnly: return Style2D::ScatterLine;
    case XAxisStyles2D::LineOnly: return Style2D::Line;
    case XAxisStyles2D::None: break;
  }
  return Style2D::None;
}

// Returns a new object that the caller must hand to a series; for None it returns null and creates
// nothing.
CXTPChartPointSeriesStyle* Make2DStyle(Style2D s) {
  switch (s) {
    case Style2D::Line: return new CXTPChartLineSeriesStyle();
    case Style2D::Spline: return new CXTPChartSplineSeriesStyle();
    case Style2D::ScatterLine: return new CXTPChartScatterLineSeriesStyle();
    case Style2D::Area: return new CXTPChartAreaSeriesStyle();
    case Style2D::SplineArea: return new CXTPChartSplineAreaSeriesStyle();
    case Style2D::RangeSplineArea: return new CXTPChartRangeSplineAreaSeriesStyle();
    case Style2D::None: break;
  }
  return nullptr;
}
}  // namespace

// The argument scale is set even if no style comes out of the choice. A row with neither of the
// two scales leaves the series' scale as it is.
void CChartControl::ApplySeriesStyle2D(CXTPChartSeries* series, const ChartParams& params) {
  if (!series) return;
  const XAxisRow& axis = GetXAxisRow(params.XAxisType);
  if (axis.scale == XAxisScale::DateTime) series->SetArgumentScaleType(xtpChartScaleDateTime);
  else if (axis.scale == XAxisScale::Numerical) series->SetArgumentScaleType(xtpChartScaleNumerical);
  CXTPChartPointSeriesStyle* style = Make2DStyle(Choose2DStyle(axis.styles2D, params.ChartStyle));
  if (!style) return;
  style->GetLabel()->SetVisible(FALSE);
  style->GetMarker()->SetVisible(FALSE);
  style->SetColor(params.SeriesColor);
  series->SetStyle(style);
}

// Gives a horizontal line its two end points. Which ends they are depends on the x-axis type, so
// the line crosses the whole plot on each of them.
void CChartControl::AddReferencePoints(CXTPChartSeries* series, Vormek::CXOrbit orbit, double value) {
  if (!series) return;
  CXTPChartSeriesPointCollection* points = series->GetPoints();
  switch (GetXAxisRow(m_params.XAxisType).reference) {
    case XAxisReference::Span:
      // The start serves as reference for both points, so an axis in seconds gets 0 and the length
      // of the span, while a time axis gets the two instants.
      AddPoint(points, orbit, m_startTime, m_startTime, value);
      AddPoint(points, orbit, m_startTime, m_endTime, value);
      break;
    case XAxisReference::OneOrbit: {
      // Takes the orbit containing the start, from node to node, with the first node as reference,
      // so in seconds the line runs from 0 to one revolution. The second search begins ten minutes
      // later so that it does not find the first node again.
      DATE a = orbit.PreviousAscendingNode(m_startTime);
      DATE b = orbit.NextAscendingNode(a + kPastCrossingDays);
      AddPoint(points, orbit, a, a, value);
      AddPoint(points, orbit, a, b, value);
      break;
    }
    case XAxisReference::Latitude:
      // The ends are fixed by the axis itself, so the points are added directly without asking the
      // orbit.
      points->Add(new CXTPChartSeriesPoint(-90.0, value));
      points->Add(new CXTPChartSeriesPoint(90.0, value));
      break;
    case XAxisReference::ArgLatitude:
      points->Add(new CXTPChartSeriesPoint(0.0, value));
      points->Add(new CXTPChartSeriesPoint(360.0, value));
      break;
    case XAxisReference::None: break;
  }
}

// Goes by the tag and not the name, so a reference line that shares its name with data is still
// recognised.
bool CChartControl::IsReferenceSeries(const CXTPChartSeries* series) {
  return series && series->GetTag() == kReferenceSeriesTag;
}

// Adds a tagged horizontal line and widens the value range to include it, so it must run before
// ConfigureYAxis for the line to fit. Count and sum are left alone, which keeps the line out of
// the average.
CXTPChartSeries* CChartControl::AddReferenceSeries(CXTPChartSeriesCollection* collection, Vormek::CXOrbit orbit,
                                                   double value, const CString& name) {
  if (!collection) return nullptr;
  auto* series = new CXTPChartSeries();
  series->SetName(name);
  series->SetLegendVisible(FALSE);
  series->SetTag(kReferenceSeriesTag);
  // Until the collection takes it, the series belongs to this method. An exception from the orbit
  // would otherwise leak it.
  try {
    AddReferencePoints(series, orbit, value);
  } catch (...) {
    delete series;
    throw;
  }
  // With no data yet, the value alone sets both bounds. The count stays 0, so the first AddValue
  // afterwards starts the range anew and drops this value; reference lines therefore belong after
  // the data.
  if (m_valueCount == 0) {
    m_valueMin = m_valueMax = value;
  } else {
    m_valueMin = std::min(m_valueMin, value);
    m_valueMax = std::max(m_valueMax, value);
  }
  return collection->Add(series);
}

void CChartControl::StyleReferenceLine(CXTPChartSeries* series, const CString& labelFormat, int dashStyle,
                                       CXTPChartColor color) {
  if (!series) return;
  auto* line = new CXTPChartLineSeriesStyle();
  line->GetLabel()->SetVisible(TRUE);
  // The format may be finished text with no place for a number, as AddAverageLine passes; the
  // label then shows it as it stands.
  line->GetLabel()->SetFormat(labelFormat);
  line->GetMarker()->SetVisible(FALSE);
  line->SetColor(color);
  line->GetLineStyle()->SetDashStyle(dashStyle);
  line->GetLineStyle()->SetThickness(1);
  series->SetStyle(line);
  series->SetArgumentScaleType(xtpChartScaleDateTime);
  RegisterDpiFont(line->GetLabel());
}

void CChartControl::AddAverageLine(CXTPChartSeriesCollection* collection, Vormek::CXOrbit orbit) {
  // Without values the average is 0 rather than a division by zero.
  double average = m_valueCount > 0 ? m_valueSum / m_valueCount : 0.0;
  CString text;
  text.Format(L"Average\n%.3f", average);
  CXTPChartSeries* series = AddReferenceSeries(collection, orbit, average, L"Average");
  if (!series) return;
  StyleReferenceLine(series, text, xtpChartDashStyleDash, CXTPChartColor(0xFF00FF00));
  // The cast holds because StyleReferenceLine has just given the series a line style.
  static_cast<CXTPChartLineSeriesStyle*>(series->GetStyle())->GetLabel()->SetAngle(315);
}

// Each plotted value must pass through here once. The first sets both bounds, so what they held
// before does not matter. After 5, 3 and 10 the range is 3 to 10, the sum 18, and the average line
// falls at 6.
void CChartControl::AddValue(double value) {
  if (m_valueCount == 0) {
    m_valueMin = m_valueMax = value;
  } else {
    m_valueMin = std::min(m_valueMin, value);
    m_valueMax = std::max(m_valueMax, value);
  }
  ++m_valueCount;
  m_valueSum += value;
}
