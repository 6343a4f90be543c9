/*
 * Turns a finished chart wizard into a chart window. CreateChart gathers the sheet's objects into
 * one or two ChartRequest records, completes the sheet's own params and picks a creator from a
 * table indexed by chart class. The creator works out a window title, and ActivateChartView finds
 * the window with that title or opens one. The chart then goes to the view with SetChart and is
 * started with an InitChart call, in that order, because the view starts only a chart that already
 * has its window. Since the title alone identifies a window, changing a title format changes which
 * charts replace each other.
 */
#include "plugin/ChartCreators.h"

#include <memory>

#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"
#include "common/Guards.h"
#include "celdralib/MainFrame.h"
#include "controls/ChartControlAntenna.h"
#include "controls/ChartControlAntennaAz.h"
#include "controls/ChartControlAtmosphere.h"
#include "controls/ChartControlGrid.h"
#include "controls/ChartControlOrbitEclipse.h"
#include "controls/ChartControlOrbitElements.h"
#include "controls/ChartControlOrbitQuantities.h"
#include "controls/ChartControlSatellitesRange.h"
#include "controls/ChartControlSolarPanel.h"
#include "controls/ChartControlSteering.h"
#include "controls/ChartControlSwath.h"
#include "controls/ChartTypes.h"
#include "mfc/Document.h"
#include "plugin/ChartRequest.h"
#include "plugin/ChartView.h"
#include "plugin/PluginDLL.h"
#include "wizard/WizardChartSheet.h"

namespace {

// The strings go through Format's variable arguments, so they are passed as plain character
// pointers, and the pattern must hold exactly two %s directives.
CString Formatted(const wchar_t* format, const CString& a, const CString& b) {
  CString text;
  text.Format(format, a.GetString(), b.GetString());
  return text;
}
CString Formatted(const wchar_t* format, const CString& a, const CString& b, const CString& c) {
  CString text;
  text.Format(format, a.GetString(), b.GetString(), c.GetString());
  return text;
}

// The host's docking facility: the main frame takes the child frame as a docked view.
void DockInMainFrame(CFrameWnd* frame) {
  // Both casts must succeed. With another kind of main window or frame the chart simply stays an
  // ordinary child window.
  auto* main = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
  auto* child = DYNAMIC_DOWNCAST(CMDIChildWnd, frame);
  if (main && child) main->DockChildFrame(child);
}
// The docking function in use, shared by all chart windows. OpenChartDocument tests it for null
// before each use, so null turns docking off.
ChartFrameDocking s_docking = &DockInMainFrame;

// GetNextView moves pos on and gives the current view. Views of other classes cast to null and are
// passed over, so a document with several kinds of view still yields its chart view.
CChartView* FirstChartView(CDocument* doc) {
  POSITION pos = doc->GetFirstViewPosition();
  while (pos) {
    if (auto* view = DYNAMIC_DOWNCAST(CChartView, doc->GetNextView(pos))) return view;
  }
  return nullptr;
}

// Does nothing when there is no main frame or when the view is not inside a frame.
void ActivateFrameOf(CChartView* view) {
  CMainFrameBase* main = CMainFrameDispatcher::GetMainFrame();
  CFrameWnd* frame = view->GetParentFrame();
  if (main && frame) main->MDIActivate(frame);
}

// Fills the record and takes the series colour from the satellite's style. An empty wrapper
// returns first, so neither the record nor the colour changes. When called for two satellites in
// turn, the later one with a style decides the colour.
void TakeSatellite(ChartRequest& record, const Vormek::CXSatellite& satellite, const Vormek::CXOrbit& orbit,
                   ChartParams& params) {
  if (!satellite.m_lpDispatch) return;
  record.SetSatelliteOrbit(satellite, orbit);
  // A satellite without a style keeps the chart's colour.
  if (auto style = record.Satellite.Style(); style.m_lpDispatch)
    params.SeriesColor = CXTPChartColor::FromCOLORREF(style.Color()).GetValue();
}

}  // namespace

ChartFrameDocking SetChartFrameDocking(ChartFrameDocking docking) {
  ChartFrameDocking old = s_docking;
  s_docking = docking;
  return old;
}

CChartView* FindChartView(CDocTemplate* templ, const CString& title) {
  if (!templ) return nullptr;
  POSITION pos = templ->GetFirstDocPosition();
  while (pos) {
    CDocument* doc = templ->GetNextDoc(pos);
    // An empty title skips this test and accepts each document in turn. A document with the right
    // title but no chart view does not end the search.
    if (!title.IsEmpty() && doc->GetTitle() != title) continue;
    if (CChartView* view = FirstChartView(doc)) return view;
  }
  return nullptr;
}

void OpenChartDocument(CWnd* mainWindow, CDocTemplate* templ, const CString& title) {
  if (!templ) return;
  CScopedWaitCursor cursor(mainWindow);
  CChartView* view = FindChartView(templ, title);
  if (!view) {
    // A null path makes a new, empty document, and TRUE shows its frame. The title is set straight
    // afterwards because later lookups find the window by nothing else.
    CDocument* doc = templ->OpenDocumentFile(nullptr, TRUE);
    if (!doc) return;
    doc->SetTitle(title);
    // The new document's own view: with an empty title a lookup by title could answer an
    // older window.
    view = FirstChartView(doc);
    if (!view) return;
    CConfigurationManager* conf = TApp::GetConf();
    // Docking is inside the branch for new windows, so a window that was already open stays where
    // the user has put it and is only activated below.
    if (s_docking && conf && conf->GetProfileBool(L"Layout", L"DockingViews", false)) {
      if (CFrameWnd* frame = view->GetParentFrame()) s_docking(frame);
    }
  }
  ActivateFrameOf(view);
}

// Satellite A, sensor S and short name R give "A.S R"; with an empty sensor name the result is "A
// R".
CString SensorChartTitle(const CString& satelliteName, const CString& sensorName, const CString& shortName) {
  if (sensorName.IsEmpty()) return Formatted(L"%s %s", satelliteName, shortName);
  return Formatted(L"%s.%s %s", satelliteName, sensorName, shortName);
}

// Gives the view a creator should fill. OpenChartDocument returns nothing, so a newly opened
// window is found again by its title. The result is null when there is no template or no document
// or view could be made, and the creators then stop without building anything further.
CChartView* CPluginDLL::ActivateChartView(const CString& title) {
  if (CChartView* view = FindChartView(DocTemplate, title)) {
    ActivateFrameOf(view);
    return view;
  }
  OpenChartDocument(ThreadMainWindow(), DocTemplate, title);
  return FindChartView(DocTemplate, title);
}

// With MultipleSatellites set the title is the short name alone, so the same window is reused
// whichever satellite comes first. Otherwise satellite A and short name R give "A R", one window
// for each satellite.
template <class Chart, class SetUp>
void CPluginDLL::CreateOrbitChart(const ChartRequest& first, ChartParams& params, const CString& shortName,
                                  SetUp setUp) {
  CreateTitledChart<Chart>(params.MultipleSatellites ? shortName : Formatted(L"%s %s", first.SatelliteName, shortName),
                           first, params, setUp);
}

// The common route for charts of one satellite. The window title finds the window, while
// params.Description becomes the title drawn in the chart.
template <class Chart, class SetUp>
void CPluginDLL::CreateTitledChart(const CString& title, const ChartRequest& first, ChartParams& params, SetUp setUp) {
  CChartView* view = ActivateChartView(title);
  if (!view) return;
  CLongCommandGuard busy;
  auto chart = std::make_unique<Chart>(first.StartTime, first.EndTime);
  chart->SetTitle(params.Description);
  // Runs before the chart reaches the view, so settings such as the element set are in place
  // before its window is created and the satellite is added.
  setUp(*chart);
  // The view owns the chart from here on and deletes it, so the smart pointer must let go of it.
  view->SetChart(chart.release());
  CSatSensorMode selection(Vormek::CXConstellation(), first.Satellite);
  selection.SetOrbit(first.Orbit);
  view->InitChart(selection, params);
}

template <class Chart>
void CPluginDLL::CreatePairChart(const ChartRequest& first, const ChartRequest& second, ChartParams& params,
                                 const CString& shortName) {
  // Names A and B with short name R give "A - B:  R". Without a second satellite the title is "A:
  // R", and the second selection below is built from empty wrappers.
  const CString pair = second.Satellite.m_lpDispatch ? Formatted(L"%s - %s", first.SatelliteName, second.SatelliteName)
                                                     : first.SatelliteName;
  CChartView* view = ActivateChartView(Formatted(L"%s:  %s", pair, shortName));
  if (!view) return;
  CLongCommandGuard busy;
  auto chart = std::make_unique<Chart>(first.StartTime, first.EndTime);
  chart->SetTitle(params.Description);
  CSatSensorMode selection1(Vormek::CXConstellation(), first.Satellite);
  selection1.SetOrbit(first.Orbit);
  CSatSensorMode selection2(Vormek::CXConstellation(), second.Satellite);
  selection2.SetOrbit(second.Orbit);
  view->SetChart(chart.release());
  view->InitChartSatellites(selection1, selection2, params);
}

// Takes a chart that is already built and set up, unlike the other routes, which build theirs once
// the view is known. It reads sheet.Params, the same object CreateChart has filled in through its
// reference.
void CPluginDLL::CreateSensorChart(const CString& title, std::unique_ptr<CChartControl> chart,
                                   CWizardChartSheet& sheet) {
  CChartView* view = ActivateChartView(title);
  if (!view) return;  // the chart goes with its owner
  CLongCommandGuard busy;
  view->SetChart(chart.release());
  CSatSensorMode selection(Vormek::CXConstellation(), sheet.Satellite, sheet.Sensor, sheet.Mode);
  selection.SetOrbit(sheet.Orbit);
  view->InitChart(selection, sheet.Params);
}

// Short name R, satellite A and antenna N give "R:  A - N". The antenna goes to the view beside
// the selection, which carries only the satellite and its orbit.
template <class Chart>
void CPluginDLL::CreateAntennaChart(const ChartRequest& first, ChartParams& params, const CString& shortName) {
  // The short name first, then "satellite - antenna".
  CString title;
  title.Format(L"%s:  %s", shortName.GetString(),
               Formatted(L"%s - %s", first.SatelliteName, first.SecondName).GetString());
  CChartView* view = ActivateChartView(title);
  if (!view) return;
  CLongCommandGuard busy;
  auto chart = std::make_unique<Chart>(first.StartTime, first.EndTime);
  chart->SetTitle(params.Description);
  view->SetChart(chart.release());
  CSatSensorMode selection(Vormek::CXConstellation(), first.Satellite);
  selection.SetOrbit(first.Orbit);
  view->InitChartAntenna(selection, first.Antenna, params);
}

// Builds the chart, lets setUp adjust it and hands it over with its window title. The sensor's
// name is asked for only when the wrapper holds an object; otherwise the title leaves the sensor
// out.
template <class Chart, class SetUp>
void CPluginDLL::BuildSensorChart(const ChartRequest& first, const CString& shortName, CWizardChartSheet& sheet,
                                  SetUp setUp) {
  auto chart = std::make_unique<Chart>(first.StartTime, first.EndTime);
  setUp(*chart);
  const CString sensorName = sheet.Sensor.m_lpDispatch ? sheet.Sensor.Name() : CString();
  CreateSensorChart(SensorChartTitle(first.SatelliteName, sensorName, shortName), std::move(chart), sheet);
}

namespace {
// The swath charts' drawn titles, by chart type.
const wchar_t* SwathChartTitle(int chartType) {
  // A type not listed here gets an empty drawn title.
  switch (chartType) {
    case ChartType::SunZenithAngle: return L"Sun Zenith Angle at swath footprint (degrees)";
    case ChartType::SwathWidth: return L"Swath width on ground (km)";
    case ChartType::IncidenceAngle: return L"Incidence Angle at swath footprint (degrees)";
    case ChartType::SwathGroundSpeed: return L"Satellite ground speed at swath center (km/sec)";
    case ChartType::SwathStandOff: return L"Distance between subsatellite point and swath side edges (km)";
    default: return L"";
  }
}
}  // namespace

// The creators' bodies by shape: the element charts also take the element set to sample.
#define LUMARA_CREATOR_BODY_Sensor(Name)                         \
  BuildSensorChart<CChartControl##Name>(first, shortName, sheet, \
                                        [&](auto& chart) { chart.SetTitle(SwathChartTitle(params.ChartType)); });
// Kind is the chart type's distance from YawSteeringAngle: that type gives 0 and the type numbered
// one higher gives 1. The steering types must therefore stay in one run, in the order the chart
// control expects.
#define LUMARA_CREATOR_BODY_Steering(Name) \
  BuildSensorChart<CChartControl##Name>(   \
      first, shortName, sheet, [&](auto& chart) { chart.Kind = params.ChartType - ChartType::YawSteeringAngle; });
#define LUMARA_CREATOR_BODY_SingleSatellite(Name) \
  CreateOrbitChart<CChartControl##Name>(first, params, shortName, [](auto&) {});
#define LUMARA_CREATOR_BODY_Antenna(Name) CreateAntennaChart<CChartControl##Name>(first, params, shortName);
// The window title is the short name without a satellite, so a chart for another satellite reuses
// the same window.
#define LUMARA_CREATOR_BODY_ShortTitle(Name) \
  CreateTitledChart<CChartControl##Name>(shortName, first, params, [](auto&) {});
#define LUMARA_CREATOR_BODY_OrbitElements(Name) \
  CreateOrbitChart<CChartControl##Name>(first, params, shortName, [=](auto& chart) { chart.ElementSet = elementSet; });
#define LUMARA_CREATOR_BODY_TwoSatellites(Name) CreatePairChart<CChartControl##Name>(first, second, params, shortName);
#define LUMARA_CREATOR_BODY_Atmosphere(Name) \
  CreateSensorChart(shortName, std::make_unique<CChartControl##Name>(first.StartTime, first.EndTime), sheet);
// Defines one CreateChart method for each row of LUMARA_CHART_CLASSES. The bodies use the
// parameter names first, second, params, shortName, sheet and elementSet, so the argument list of
// each shape must use exactly these names. A new shape needs an argument list, a body macro here
// and a call macro below.
#define LUMARA_DEFINE_CREATOR(Name, Shape) \
  void CPluginDLL::CreateChart##Name(LUMARA_CREATOR_ARGS_##Shape) { LUMARA_CREATOR_BODY_##Shape(Name) }
LUMARA_CHART_CLASSES(LUMARA_DEFINE_CREATOR)
#undef LUMARA_DEFINE_CREATOR

namespace {

// What the chart command hands every creator; each shape takes its part.
struct CreatorCall {
  // The members are references to objects in CreateChart's frame, so a CreatorCall must not
  // outlive that call.
  CWizardChartSheet& sheet;
  const ChartRequest& first;
  const ChartRequest& second;
  ChartParams& params;
  const CString& shortName;
  int elementSet;
};
// The call macros pass each shape's arguments in the order of its argument list. They bring the
// differing signatures down to the single one of Creator.
#define LUMARA_CREATOR_CALL_SingleSatellite(Name) plugin.CreateChart##Name(call.first, call.params, call.shortName);
#define LUMARA_CREATOR_CALL_Antenna(Name) plugin.CreateChart##Name(call.first, call.params, call.shortName);
#define LUMARA_CREATOR_CALL_ShortTitle(Name) LUMARA_CREATOR_CALL_SingleSatellite(Name)
#define LUMARA_CREATOR_CALL_OrbitElements(Name) \
  plugin.CreateChart##Name(call.first, call.params, call.shortName, call.elementSet);
#define LUMARA_CREATOR_CALL_Sensor(Name) plugin.CreateChart##Name(call.first, call.params, call.shortName, call.sheet);
#define LUMARA_CREATOR_CALL_Steering LUMARA_CREATOR_CALL_Sensor
#define LUMARA_CREATOR_CALL_TwoSatellites(Name) \
  plugin.CreateChart##Name(call.first, call.second, call.params, call.shortName);
#define LUMARA_CREATOR_CALL_Atmosphere(Name) plugin.CreateChart##Name(call.sheet, call.first, call.shortName);

using Creator = void (*)(CPluginDLL&, const CreatorCall&);
// Indexed by ChartClass.
constexpr Creator kCreators[] = {nullptr,
#define LUMARA_CREATOR_ENTRY(Name, Shape) \
  [](CPluginDLL& plugin, const CreatorCall& call) { LUMARA_CREATOR_CALL_##Shape(Name) },
                                 LUMARA_CHART_CLASSES(LUMARA_CREATOR_ENTRY)
#undef LUMARA_CREATOR_ENTRY
};
// Slot 0 is null and each class row adds one entry. The check catches a differing count but not a
// changed order, so the rows must follow the order of ChartClass.
static_assert(std::size(kCreators) == static_cast<size_t>(ChartClass::Count));

// Null for a chart type without a row, and also for a row whose class is slot 0.
Creator CreatorOf(int chartType) {
  const ChartTypeRow* row = FindChartTypeRow(chartType);
  return row ? kCreators[static_cast<size_t>(row->chartClass)] : nullptr;
}

}  // namespace

void CPluginDLL::OnChartsWizard() {
  CWizardChartSheet sheet;
  // Leaving the wizard by anything but Finish creates nothing. The sheet is a local object, which
  // is enough because the creators finish their work before CreateChart returns.
  if (sheet.DoModal() != ID_WIZFINISH) return;
  CreateChart(sheet, sheet.GetChartType(), sheet.GetStartTime(), sheet.GetEndTime());
}

void CPluginDLL::CreateChart(CWizardChartSheet& sheet, int chartType, DATE start, DATE end) {
  ChartRequest first, second;
  // A reference, not a copy: the colour, description and chart type written below are what the
  // sensor route later reads from the sheet itself.
  ChartParams& params = sheet.Params;
  TakeSatellite(first, sheet.Satellite, sheet.Orbit, params);
  // A second satellite left in the sheet by an earlier visit to the two-satellite page belongs
  // to no other route, so it neither fills the record nor colours the chart there.
  if (IsTwoSatelliteChart(chartType)) TakeSatellite(second, sheet.Satellite2, sheet.Orbit2, params);
  first.StartTime = start;
  first.EndTime = end;
  first.Antenna = sheet.Antenna;
  // The antenna's name keeps two antennas' charts of one satellite in their own windows.
  if (IsAntennaChart(chartType) && first.Antenna.m_lpDispatch) first.SecondName = first.Antenna.Name();

  params.Description = GetChartTypeDescription(chartType);
  CString shortName = GetChartTypeName(chartType);
  params.ChartType = chartType;
  // This chart's drawn title also states the inclination to three decimals, so 98.1234 is printed
  // as 98.123. The window title still uses the short name without it.
  if (chartType == ChartType::ExactRepeatGrid) {
    CString description;
    description.Format(L"%s (inclination = %.3f deg)", shortName.GetString(), params.Inclination);
    params.Description = description;
  }
  // A type without a creator opens no window. The second row lookup needs no null test, because
  // CreatorOf gives a creator only when the row exists.
  if (Creator creator = CreatorOf(chartType))
    creator(*this, {sheet, first, second, params, shortName, FindChartTypeRow(chartType)->elementSet});
}
