/*
 * Registers three map templates with the host application, then runs the colour-map wizard and
 * opens the window it describes. The wizard command fills a local operator, a template is chosen
 * by type, and the new view receives the settings it needs later. Zooming is separate: the wizard
 * only raises a mark, and a later host message zooms the active view and clears it. Install has to
 * run first, since no window is created while a template pointer is null.
 */
#include "plugin/PluginDLL.h"

#include <cstdint>
#include <cstring>
#include <exception>

#include "Format.h"
#include "Guards.h"
#include "celdralib/CeldraApp.h"
#include "celdralib/DPIManager.h"
#include "celdralib/MainFrame.h"
#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"
#include "brindel/LogFile.h"
#include "halvex/Trace.h"
#include "plugin/ColormapCreation.h"
#include "wizard/WizardColormapSheet.h"
#include "plugin/ChildFrameMapColormap.h"
#include "plugin/MapViewColormap.h"
#include "resources/Resource.h"

const wchar_t* const kTessilDescription =
    L"Plugin to color thematic maps representing value of mission parameters like revisit time and latency for any "
    L"geographical location";

namespace {

// Anything but a framework exception is swallowed; the log keeps what it was.
void LogCreationFailure(const CString& why) {
  if (CLogFile* log = TApp::GetLog()) log->Append(L"The colour map was not created: " + why);
}

constexpr UINT kMessageZoomToColormap = 1210;
constexpr UINT kMessageVectorIcons = 2502;

constexpr UINT kColormapToolbarIcons[] = {57603, 57607, 32807, 32772, 32773, 33166, 149, 33016, 10836, 10838, 10848};
// The same ids in the same order as above, less 10838.
constexpr UINT kNoStatisticToolbarIcons[] = {57603, 57607, 32807, 32772, 32773, 33166, 149, 33016, 10836, 10848};

}  // namespace

bool CPluginDLL::IsValidPlugIn() { return true; }
const wchar_t* CPluginDLL::GetDescription() { return kTessilDescription; }
bool CPluginDLL::IsUninstallable() { return false; }
UINT CPluginDLL::Uninstall() { return Vormek::CPluginBase::Uninstall(); }

int CPluginDLL::Install() {
  Trace()(FormatString(L"%d", L"Installing Tessil"));
  CWinApp* app = AfxGetApp();
  // In an application of another class no template is added and the pointers stay null; the result
  // is 0 either way.
  if (!app || !app->IsKindOf(RUNTIME_CLASS(CCeldraAppBase))) return 0;
  // The templates share resource id, document class and view class; only the frame class differs.
  auto add = [app](CRuntimeClass* frame) {
    auto* t =
        new CMultiDocTemplate(IDR_COLORMAP_DOCUMENT, RUNTIME_CLASS(CCeldraDoc), frame, RUNTIME_CLASS(CMapViewColormap));
    app->AddDocTemplate(t);
    return t;
  };
  MapTemplate = add(RUNTIME_CLASS(CChildFrameMapColormap));
  MapTemplateDOC = add(RUNTIME_CLASS(CChildFrameMapColormapDOC));
  MapTemplateRevisit = add(RUNTIME_CLASS(CChildFrameMapColormapRevisit));
  return 0;
}

BOOL CPluginDLL::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO*) {
  // FALSE lets the framework go on looking for a handler, so other commands pass through
  // untouched.
  if (id != ID_COLORMAPS_WIZARD) return FALSE;
  // The framework greys a menu entry whose update query nobody answers, so this must return TRUE
  // as well as enable the entry.
  if (code == CN_UPDATE_COMMAND_UI) {
    if (extra) static_cast<CCmdUI*>(extra)->Enable(TRUE);
    return TRUE;
  }
  if (code != CN_COMMAND) return FALSE;
  OnColormapWizard();
  return TRUE;
}

void CPluginDLL::OnColormapWizard() {
  CWizardColormapSheet sheet;
  if (sheet.DoModal() != ID_WIZFINISH) return;
  if (!MapTemplate || !MapTemplateDOC || !MapTemplateRevisit) return;
  try {
    // Declared inside the try, so it is destroyed before a catch block shows its message.
    CLongCommandGuard busy;
    CColormapsOperator op;
    FillOperatorFromWizard(sheet, op);
    CMapView* view = CreateColormapView(sheet, op);
    // The downcast gives null for a null view too, so a failed creation skips the copying and
    // leaves the zoom mark as it was.
    if (auto* colormapView = DYNAMIC_DOWNCAST(CMapViewColormap, view)) {
      CColormapsOperator& own = colormapView->Operator;
      // The local operator ends with this block, so the view gets its own settings;
      // ZoomToNewColormap reads ClipRegions and Type from them.
      own.ClipRegions = op.ClipRegions;
      own.Name = op.Name;
      own.Type = op.Type;
      own.Start = op.Start;
      own.End = op.End;
      own.LegendText = op.LegendText;
      own.Factor = op.Factor;
      ZoomPending = true;
    }
  } catch (CException* e) {
    // A window that already opened stays open with what it got.
    e->ReportError(MB_OK);
    e->Delete();
  } catch (const std::exception& e) { LogCreationFailure(CString(e.what())); } catch (...) {
    LogCreationFailure(L"an unknown exception");
  }
}

CMapView* CPluginDLL::CreateColormapView(CWizardColormapSheet& sheet, CColormapsOperator& op) {
  if (!MapTemplate || !MapTemplateDOC || !MapTemplateRevisit) return nullptr;
  const int type = sheet.GetType();
  // The named types are tested before the range 7 to 22, so that range cannot claim them. Type 2,
  // for example, passes the first test and gets MapTemplateDOC. A type that passes no test gets no
  // window.
  CMultiDocTemplate* docTemplate = nullptr;
  if ((type >= 0 && type <= 3) || type == FREE_SPACE_LOSS) docTemplate = MapTemplateDOC;
  else if (type == REVISIT_TIME) docTemplate = MapTemplateRevisit;
  else if (type >= 7 && type <= 22) docTemplate = MapTemplate;
  if (!docTemplate) return nullptr;
  if (type == LATENCY) {
    CConfigurationManager* conf = TApp::GetConf();
    // Each component is added at most once. With nothing stored the defaults false, true, false
    // leave just LATENCY_DOWNLINK. The sum must be in the operator before Create runs.
    int flags = 0;
    if (conf->GetProfileBool(L"Colormaps", L"LatencyTasking", false)) flags += LATENCY_TASKING;
    if (conf->GetProfileBool(L"Colormaps", L"LatencyDownlink", true)) flags += LATENCY_DOWNLINK;
    if (conf->GetProfileBool(L"Colormaps", L"LatencyDelivery", false)) flags += LATENCY_DELIVERY;
    op.LatencyComponents = flags;
  }
  return op.Create(docTemplate);
}

void CPluginDLL::ZoomToNewColormap() {
  if (!ZoomPending) return;
  // A missing frame or view is no colour-map view: the mark stays for a later message.
  auto* mainFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, ThreadMainWindow());
  CFrameWnd* active = mainFrame ? mainFrame->GetActiveFrame() : nullptr;
  CView* activeView = active ? active->GetActiveView() : nullptr;
  auto* view = DYNAMIC_DOWNCAST(CMapViewColormap, activeView);
  if (!view) return;
  const CColormapsOperator& op = view->Operator;
  Vormek::CKelmor map = view->GetKelmor();
  // The first clip region wins; the colour map's own first region is used only for the one type
  // below. Items count from 1, hence the tests for an empty collection.
  if (op.ClipRegions.m_lpDispatch && op.ClipRegions.Count() != 0) {
    map.ZoomTo(op.ClipRegions.Item(COleVariant(1L)));
  } else if (op.Type == DEPTH_OF_COVERAGE_AOIS) {
    Vormek::CXColormaps colormaps = map.Colormaps();
    if (colormaps.m_lpDispatch && colormaps.Count() > 0) {
      Vormek::CXMapRegions regions = colormaps.Item(COleVariant(1L)).Regions();
      if (regions.m_lpDispatch && regions.Count() > 0) map.ZoomTo(regions.Item(COleVariant(1L)));
    }
  }
  // Cleared even if there was nothing to zoom to, so that later messages leave the user's view
  // alone. An exception from a map call skips this line and keeps the mark.
  ZoomPending = false;
}

UINT CPluginDLL::SendMessage(UINT message, void* data) {
  // The base class answers first, and a non-zero answer ends the matter.
  if (UINT answer = Vormek::CPluginBase::SendMessage(message, data)) return answer;
  if (message == kMessageZoomToColormap) {
    ZoomToNewColormap();
    return 0;
  }
  if (message != kMessageVectorIcons || !data) return 0;
  std::uint32_t toolbarId = 0;
  // The toolbar id is read as 32 bits at byte 8, so the sender's block must hold at least 12
  // bytes. memcpy makes no demand on its alignment.
  std::memcpy(&toolbarId, static_cast<const unsigned char*>(data) + 8, sizeof toolbarId);
  if (toolbarId == IDR_COLORMAP_TOOLBAR)
    return CDPIManager::instance().SetVectorIcons(kColormapToolbarIcons,
                                                  static_cast<int>(std::size(kColormapToolbarIcons)))
               ? 1
               : 0;
  if (toolbarId == IDR_COLORMAP_TOOLBAR_NO_STATISTIC)
    return CDPIManager::instance().SetVectorIcons(kNoStatisticToolbarIcons,
                                                  static_cast<int>(std::size(kNoStatisticToolbarIcons)))
               ? 1
               : 0;
  return 0;
}
