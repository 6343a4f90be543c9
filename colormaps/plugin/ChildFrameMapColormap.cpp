/*
 * Sets up the toolbar of the colour-map frames and supplies the text its combos show. The
 * constructors choose the toolbar and the statistics submenu, OnCreateControl builds the three
 * combos, and OnCreate then sets their kinds again. ComboDisplayText uses that kind to decide what
 * to read: the mask and background come from the configuration, the statistic from the first
 * colour map of the active view. The frames therefore keep no copy of the current choice.
 */
#include "plugin/ChildFrameMapColormap.h"

#include "ControlComboBoxPopupEx.h"
#include "Guards.h"
#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"
#include "celdralib/DPIManager.h"
#include "mfc/Menu.h"
#include "plugin/MapViewColormap.h"
#include "resources/Resource.h"
#include "win/System.h"

// The number is assigned at run time and is the same for every program that registers this string,
// so the message map refers to this variable instead of a constant.
const UINT WM_REFRESHMETRICS = RegisterWindowMessageW(L"WM_REFRESHMETRICS");

IMPLEMENT_DYNCREATE(CChildFrameMapColormap, CChildFrameMap)
IMPLEMENT_DYNCREATE(CChildFrameMapColormapDOC, CChildFrameMapColormap)
IMPLEMENT_DYNCREATE(CChildFrameMapColormapRevisit, CChildFrameMapColormap)

BEGIN_MESSAGE_MAP(CChildFrameMapColormap, CChildFrameMap)
ON_WM_CLOSE()
ON_WM_CREATE()
ON_XTP_CREATECONTROL()
ON_REGISTERED_MESSAGE(WM_REFRESHMETRICS, &CChildFrameMapColormap::OnRefreshMetrics)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CChildFrameMapColormapDOC, CChildFrameMapColormap)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CChildFrameMapColormapRevisit, CChildFrameMapColormap)
END_MESSAGE_MAP()

namespace {

// Widths at 96 dots per inch.
constexpr int kMaskComboWidth96 = 100;
constexpr int kStatisticComboWidth96 = 80;
constexpr int kBackgroundComboWidth96 = 80;

}  // namespace

CChildFrameMapColormap::CChildFrameMapColormap() {
  m_nToolbarID = IDR_COLORMAP_TOOLBAR;
  m_strToolbarName = L"Map";
}

// Runs after the base constructor and so replaces the toolbar id set there.
CChildFrameMapColormapDOC::CChildFrameMapColormapDOC() { m_nToolbarID = IDR_COLORMAP_TOOLBAR_NO_STATISTIC; }

// Must be set before the toolbar is built, as OnCreateControl reads it to choose submenu 1 of the
// statistics menu.
CChildFrameMapColormapRevisit::CChildFrameMapColormapRevisit() { m_bRevisit = true; }

// Calls CMDIChildWnd directly, passing over the map frame's level, and builds the toolbar itself.
// -1 makes the window creation fail. The kinds can be set only once the toolbar exists.
int CChildFrameMapColormap::OnCreate(LPCREATESTRUCT lpcs) {
  if (CMDIChildWnd::OnCreate(lpcs) == -1) return -1;
  if (!CreateFrameToolbar()) return -1;
  if (auto* popup = DYNAMIC_DOWNCAST(CControlComboBoxPopup, FindToolbarControl(kMapToolsCombo))) popup->Kind = 0;
  SetComboKind(ID_COLORMAP_MASK, COMBO_MASK);
  SetComboKind(ID_COLORMAP_STATISTIC, COMBO_STATISTIC);
  // A background combo the kit recreated from its class has kind 0 and would show the mask.
  SetComboKind(ID_COLORMAP_BACKGROUND, COMBO_BACKGROUND);
  return 0;
}

void CChildFrameMapColormap::SetComboKind(UINT nID, ColormapComboKind kind) {
  if (!GetCommandBars()) return;
  // The cast gives null both for a missing control and for one of another class, so a toolbar
  // without the statistics combo needs no special case.
  if (auto* combo = DYNAMIC_DOWNCAST(CControlComboBoxPopupEx, FindToolbarControl(nID))) combo->Kind = kind;
}

// Answers TRUE for the three combo ids, which tells the kit that the request was handled here;
// other ids go to the base frame.
BOOL CChildFrameMapColormap::OnCreateControl(LPCREATECONTROLSTRUCT lpCreateControl) {
  struct Combo {
    UINT id, menu;
    int submenu;
    ColormapComboKind kind;
    int width96;
  };
  const Combo combos[] = {
      {ID_COLORMAP_MASK, IDR_COLORMAP_MASK_MENU, 0, COMBO_MASK, kMaskComboWidth96},
      {ID_COLORMAP_STATISTIC, IDR_COLORMAP_STATISTIC_MENU, m_bRevisit ? 1 : 0, COMBO_STATISTIC, kStatisticComboWidth96},
      {ID_COLORMAP_BACKGROUND, IDR_COLORMAP_BACKGROUND_MENU, 0, COMBO_BACKGROUND, kBackgroundComboWidth96},
  };
  for (const Combo& c : combos) {
    if (lpCreateControl->nID != c.id) continue;
    // The widths grow with the display: 100 at 96 dots per inch becomes 150 at 144.
    CreateComboBoxPopup(lpCreateControl, GetCommandBars(), c.menu, c.submenu, c.kind,
                        CXTPDpi::Instance().ScaleX(c.width96));
    return TRUE;
  }
  return CChildFrameMap::OnCreateControl(lpCreateControl);
}

LRESULT CChildFrameMapColormap::OnRefreshMetrics(WPARAM, LPARAM) {
  LRESULT result = m_toolbarImpl.OnRefreshMetrics(GetCommandBars(), m_nToolbarID);
  // RDW_UPDATENOW repaints before the call returns, so the new metrics show at once.
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return result;
}

void CreateComboBoxPopup(LPCREATECONTROLSTRUCT lpCreateControl, CXTPCommandBars* pCommandBars, UINT menuId,
                         int submenu, ColormapComboKind kind, int width) {
  BuildComboBoxPopup(lpCreateControl, pCommandBars, menuId, submenu, kind, width);
}

// Follows the main window's active view, not the frame that owns the combo. The text is empty when
// that view is no colour-map view, when there is no colour map to name a statistic for, or when
// the stored mask is unknown.
CString ComboDisplayText(const CControlComboBoxPopupEx& combo) {
  auto* mainFrame = DYNAMIC_DOWNCAST(CFrameWnd, ThreadMainWindow());
  CFrameWnd* active = mainFrame ? mainFrame->GetActiveFrame() : nullptr;
  CView* activeView = active ? active->GetActiveView() : nullptr;
  auto* view = DYNAMIC_DOWNCAST(CMapViewColormap, activeView);
  if (!view) return {};
  CConfigurationManager* conf = TApp::GetConf();
  switch (combo.Kind) {
    case COMBO_MASK:
      switch (conf ? conf->GetProfileIntW(L"Colormaps", L"ColormapMask", MASK_LAND) : MASK_LAND) {
        case MASK_OCEAN: return L"Ocean mask";
        case MASK_LAND: return L"Land mask";
        case MASK_NONE: return L"No mask";
        default: return {};
      }
    case COMBO_STATISTIC: {
      Vormek::CKelmor map = view->GetKelmor();
      Vormek::CXColormaps colormaps = map.m_lpDispatch ? map.Colormaps() : Vormek::CXColormaps();
      if (!colormaps.m_lpDispatch || colormaps.Count() <= 0) return {};
      return GetStatisticName(colormaps.Item(COleVariant(1L)).Statistic(), -1.0);
    }
    case COMBO_BACKGROUND:
      return conf ? conf->GetProfileStringW(L"Colormaps", L"Background", L"White") : CString(L"White");
    default: return {};
  }
}
