#include "plugin/PluginDLL.h"

#include <cstdint>
#include <cstring>

#include "Format.h"
#include "Guards.h"
#include "celdralib/CeldraApp.h"
#include "celdralib/DPIManager.h"
#include "celdralib/MainFrame.h"
#include "halvex/Trace.h"
#include "plugin/ChildFrameMapColormap.h"
#include "plugin/MapViewColormap.h"
#include "resources/Resource.h"

const wchar_t* const kTessilDescription =
    L"Plugin to color thematic maps representing value of mission parameters like revisit time and latency for any "
    L"geographical location";

namespace {

constexpr UINT kMessageZoomToColormap = 1210;
constexpr UINT kMessageVectorIcons = 2502;

constexpr UINT kColormapToolbarIcons[] = {57603, 57607, 32807, 32772, 32773, 33166, 149, 33016, 10836, 10838, 10848};
constexpr UINT kNoStatisticToolbarIcons[] = {57603, 57607, 32807, 32772, 32773, 33166, 149, 33016, 10836, 10848};

}  // namespace

bool CPluginDLL::IsValidPlugIn() { return true; }
const wchar_t* CPluginDLL::GetDescription() { return kTessilDescription; }
bool CPluginDLL::IsUninstallable() { return false; }
UINT CPluginDLL::Uninstall() { return Vormek::CPluginBase::Uninstall(); }

int CPluginDLL::Install() {
  Trace()(FormatString(L"%d", L"Installing Tessil"));
  CWinApp* app = AfxGetApp();
  if (!app || !app->IsKindOf(RUNTIME_CLASS(CCeldraAppBase))) return 0;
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
  if (id != ID_COLORMAPS_WIZARD) return FALSE;
  if (code == CN_UPDATE_COMMAND_UI) {
    if (extra) static_cast<CCmdUI*>(extra)->Enable(TRUE);
    return TRUE;
  }
  if (code != CN_COMMAND) return FALSE;
  OnColormapWizard();
  return TRUE;
}

// The wizard and the window it creates land with the colour-map wizard; until then the command
// is routed here and opens nothing.
void CPluginDLL::OnColormapWizard() {}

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
  if (op.ClipRegions.m_lpDispatch && op.ClipRegions.Count() != 0) {
    map.ZoomTo(op.ClipRegions.Item(COleVariant(1L)));
  } else if (op.Type == DEPTH_OF_COVERAGE_AOIS) {
    Vormek::CXColormaps colormaps = map.Colormaps();
    if (colormaps.m_lpDispatch && colormaps.Count() > 0) {
      Vormek::CXMapRegions regions = colormaps.Item(COleVariant(1L)).Regions();
      if (regions.m_lpDispatch && regions.Count() > 0) map.ZoomTo(regions.Item(COleVariant(1L)));
    }
  }
  ZoomPending = false;
}

UINT CPluginDLL::SendMessage(UINT message, void* data) {
  if (UINT answer = Vormek::CPluginBase::SendMessage(message, data)) return answer;
  if (message == kMessageZoomToColormap) {
    ZoomToNewColormap();
    return 0;
  }
  if (message != kMessageVectorIcons || !data) return 0;
  std::uint32_t toolbarId = 0;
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
