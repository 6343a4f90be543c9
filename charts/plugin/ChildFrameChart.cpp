/*
 * Builds the frame of a chart window around its toolbar. The constructor sets the toolbar's id and
 * name, OnCreate makes the toolbar, and the command bar kit calls OnCreateControl to let the frame
 * choose the types and styles of the chart's own entries. A registered message later re-measures
 * that same toolbar, and ComboDisplayText reads the Background combo's text from the stored
 * settings.
 */
#include "plugin/ChildFrameChart.h"

#include "ControlComboBoxPopupEx.h"
#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"
#include "celdralib/DPIManager.h"
#include "mfc/Menu.h"
#include "plugin/ControlChartColor.h"
#include "resources/Resource.h"
#include "win/System.h"
#include "xtp/ImageManager.h"

const UINT WM_REFRESHMETRICS = RegisterWindowMessageW(L"WM_REFRESHMETRICS");

IMPLEMENT_DYNCREATE(CChildFrameChart, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrameChart, CMDIChildWnd)
ON_WM_CREATE()
ON_XTP_CREATECONTROL()
ON_REGISTERED_MESSAGE(WM_REFRESHMETRICS, &CChildFrameChart::OnRefreshMetrics)
END_MESSAGE_MAP()

namespace {
constexpr int kBackgroundComboWidth96 = 80;  // pixels at 96 dots per inch
}  // namespace

CChildFrameChart::CChildFrameChart() {
  m_nToolbarID = IDR_CHART_VIEW_TOOLBAR;
  m_strToolbarName = L"Chart";
}

int CChildFrameChart::OnCreate(LPCREATESTRUCT lpcs) {
  if (CMDIChildWnd::OnCreate(lpcs) == -1) return -1;
  // A result of -1 from WM_CREATE makes Windows destroy the new window, so no chart frame stays
  // open without its toolbar.
  if (!CreateFrameToolbar()) return -1;
  // Only the popup combo has a kind: the kit's own control of that id stands in when the
  // combo's menu could not be loaded.
  if (auto* combo = DYNAMIC_DOWNCAST(CControlComboBoxPopupEx, FindToolbarControl(ID_CHART_BACKGROUND))) combo->Kind = 0;
  return 0;
}

BOOL CChildFrameChart::OnCreateControl(LPCREATECONTROLSTRUCT lpCreateControl) {
  m_toolbarImpl.OnCreateControl(lpCreateControl);
  if (lpCreateControl->bToolBar) {
    switch (lpCreateControl->nID) {
      case ID_CHART_ADD:
        lpCreateControl->controlType = xtpControlButton;
        lpCreateControl->buttonStyle = xtpButtonIconAndCaption;
        break;
      case ID_CHART_BACKGROUND:
        CreateBackgroundComboPopup(lpCreateControl, GetCommandBars(),
                                   CXTPDpi::Instance().ScaleX(kBackgroundComboWidth96));
        break;
      case ID_CHART_COLOR:
        // Its drop-down is menu 10685, which the kit loads for a popup button of that id.
        lpCreateControl->controlType = xtpControlButtonPopup;
        lpCreateControl->buttonStyle = xtpButtonIconAndCaption;
        break;
      default: break;
    }
  } else if (lpCreateControl->nID == ID_CHART_COLOR_HOLDER) {
    // The holder is an entry of a popup, so it arrives with bToolBar false. An object put in
    // pControl is used instead of one made from controlType.
    lpCreateControl->pControl = new CControlChartColor;
  }
  return TRUE;
}

LRESULT CChildFrameChart::OnRefreshMetrics(WPARAM, LPARAM) {
  LRESULT result = m_toolbarImpl.OnRefreshMetrics(GetCommandBars(), m_nToolbarID);
  // RDW_UPDATENOW repaints before the call returns, so the sender gets its result with the frame
  // already redrawn in the new metrics.
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return result;
}

void CreateBackgroundComboPopup(LPCREATECONTROLSTRUCT lpCreateControl, CXTPCommandBars* pCommandBars, int width) {
  BuildComboBoxPopup(lpCreateControl, pCommandBars, IDR_CHART_BACKGROUND_MENU, 0, 0, width);
}

// Lumara's combos: kind 0 is the chart background.
CString ComboDisplayText(const CControlComboBoxPopupEx& combo) {
  // A combo of another kind gets an empty text. White is the answer both without a configuration
  // and when the setting is absent.
  if (combo.Kind != 0) return {};
  CConfigurationManager* conf = TApp::GetConf();
  return conf ? conf->GetProfileStringW(L"Charts", L"Background", L"White") : CString(L"White");
}
