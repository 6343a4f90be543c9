/*
 * Connects the charts to the host application. Install registers the document template, merges the
 * menu, maps commands to icons and docks the toolbar. From then on the host drives the object in
 * two ways: OnCmdMsg takes the wizard and random plan commands from command routing, and
 * SendMessage answers numbered host messages about customizing, control creation and icons. The
 * random plan runs on the map control that GetKelmor returns, and its steps lie outside this
 * class.
 */
#include "plugin/PluginDLL.h"

#include "wizard/WizardChartSheet.h"

#include <cstdint>
#include <cstring>

#include "Format.h"
#include "common/Guards.h"
#include "celdralib/CeldraApp.h"
#include "celdralib/DPIManager.h"
#include "celdralib/MainFrame.h"
#include "celdralib/MenuMerger.h"
#include "celdralib/SVGMap.h"
#include "celdralib/automation/Vormek.h"
#include "halvex/Trace.h"
#include "plugin/ChartView.h"
#include "plugin/ChildFrameChart.h"
#include "plugin/RandomAcquisitionPlan.h"
#include "resources/Resource.h"
#include "xtp/CommandBars.h"
#include "xtp/Customize.h"

const wchar_t* const kLumaraDescription =
    L"Plugin to provide charting capabilities to Celdra of a number of key orbit, swath and performance parameters";

namespace {

// These numbers have to equal the ones the host sends; a message with another number falls through
// to the default answer 0.
constexpr UINT kMessageCustomizeKeyboard = 1025;
constexpr UINT kMessageCustomizeCommands = 1026;
constexpr UINT kMessageCreateControl = 2200;
constexpr UINT kMessageVectorIcons = 2502;
constexpr UINT kMessageImageManagerIcons = 2503;

struct CommandIcon {
  UINT command;
  UINT icon;
};
constexpr CommandIcon kCommandIcons[] = {
    {ID_CHARTS_WIZARD, IDI_HOST_CHARTS},
    {ID_COLORMAPS_WIZARD, IDI_HOST_COLORMAPS},
    {ID_CHART_ZOOM_IN, IDI_HOST_ZOOM_IN},
    {ID_CHART_ZOOM_OUT, IDI_HOST_ZOOM_OUT},
    {ID_CHART_FIT, IDI_HOST_FIT},
    {ID_CHART_BACKGROUND, IDI_HOST_BACKGROUND},
    {ID_CHART_COLOR, IDI_HOST_CHART_COLOR},
    {ID_CHART_ADD, IDI_ADD_CHART},
    {ID_CHART_SHOW_LINE_TRACE, IDI_SHOW_LINE_TRACE},
    {ID_CHART_SHOW_MARKERS, IDI_SHOW_MARKERS},
    {ID_CHART_SHOW_LABELS, IDI_SHOW_LABELS},
    {ID_CHART_ZOOM_VERTICAL_ENABLE, IDI_ZOOM_VERTICAL},
    {ID_CHART_ZOOM_HORIZONTAL_ENABLE, IDI_ZOOM_HORIZONTAL},
};

constexpr UINT kMainToolbarIcons[] = {ID_CHARTS_WIZARD, ID_COLORMAPS_WIZARD};
// ID_FILE_PRINT and ID_EXPORT_EXCEL are listed here without a row in kCommandIcons, so Install
// appends no icon mapping for them.
constexpr UINT kChartToolbarIcons[] = {ID_FILE_PRINT,
                                       ID_EXPORT_EXCEL,
                                       ID_CHART_ADD,
                                       ID_CHART_SHOW_LINE_TRACE,
                                       ID_CHART_SHOW_MARKERS,
                                       ID_CHART_SHOW_LABELS,
                                       ID_CHART_ZOOM_VERTICAL_ENABLE,
                                       ID_CHART_ZOOM_HORIZONTAL_ENABLE,
                                       ID_CHART_ZOOM_IN,
                                       ID_CHART_ZOOM_OUT,
                                       ID_CHART_FIT,
                                       ID_CHART_BACKGROUND,
                                       ID_CHART_COLOR};

}  // namespace

bool CPluginDLL::IsValidPlugIn() { return true; }
const wchar_t* CPluginDLL::GetDescription() { return kLumaraDescription; }
bool CPluginDLL::IsUninstallable() { return false; }
UINT CPluginDLL::Uninstall() { return Vormek::CPluginBase::Uninstall(); }

int CPluginDLL::Install() {
  Trace()(FormatString(L"%d", L"Installing Lumara"));

  CWinApp* app = AfxGetApp();
  // In an application of another class DocTemplate stays null and no chart document type is
  // registered, while the menu, icons and toolbar below are still set up.
  if (app && app->IsKindOf(RUNTIME_CLASS(CCeldraAppBase))) {
    DocTemplate = new CMultiDocTemplate(IDR_CHARTS_DOCUMENT, CCeldraDocBase::GetThisClass(),
                                        RUNTIME_CLASS(CChildFrameChart), RUNTIME_CLASS(CChartView));
    app->AddDocTemplate(DocTemplate);
  }

  CMenuMerger::Merge(IDR_CHARTS_MENU, 0);
  for (const auto& row : kCommandIcons) CSVGMap::Instance().Append(row.command, row.icon);
  CDPIManager::instance().SetImageManagerIcons(IDR_CHARTS_TOOLBAR, nullptr);
  InstallCommandBar();
  return 0;
}

// A failing step skips the ones after it; Install still succeeds.
void CPluginDLL::InstallCommandBar() {
  auto* mainFrame = DYNAMIC_DOWNCAST(CMainFrameBase, ThreadMainWindow());
  CXTPCommandBars* commandBars = mainFrame ? mainFrame->GetCommandBars() : nullptr;
  if (!commandBars) return;
  CXTPToolBar* bar = commandBars->Add(L"Charts", xtpBarTop);
  if (!bar) return;
  if (!CDPIManager::instance().LoadToolbar(bar, IDR_CHARTS_TOOLBAR, TRUE, TRUE)) return;
  CXTPToolBar* mainToolbar = commandBars->GetToolBar(mainFrame->GetMainToolbarID());
  // Docking needs the main toolbar as its neighbour. Without it the new bar stays at the top,
  // where Add placed it.
  if (!mainToolbar) return;
  mainFrame->DockRightOf(bar, mainToolbar);
}

BOOL CPluginDLL::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO*) {
  // FALSE lets the framework offer the command to the next target. ID_COLORMAPS_WIZARD takes this
  // path too, although its icon and button style are set in this class.
  if (id != ID_CHARTS_WIZARD && id != ID_RANDOM_ACQUISITION_PLAN) return FALSE;
  if (code == CN_UPDATE_COMMAND_UI) {
    if (extra) static_cast<CCmdUI*>(extra)->Enable(TRUE);
    // The framework greys out a command that nobody claims, so the update request is answered with
    // TRUE even when no CCmdUI came with it.
    return TRUE;
  }
  if (code != CN_COMMAND) return FALSE;
  if (id == ID_CHARTS_WIZARD) {
    OnChartsWizard();
  } else {
    OnRandomAcquisitionPlan();
  }
  return TRUE;
}

void CPluginDLL::OnRandomAcquisitionPlan() {
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch) return;
  // The guard has to outlive the whole run, so it is a local of this function; it is created after
  // the null check, and a command without a map never starts it.
  CLongCommandGuard busy;
  RunRandomAcquisitionPlan(map);
}

// Being virtual, this step lets a derived class receive the map without running the real plan.
void CPluginDLL::RunRandomAcquisitionPlan(Vormek::CKelmor& map) { RunRandomAcquisitionPlanOn(map); }

UINT CPluginDLL::SendMessage(UINT message, void* data) {
  // The base class answers first, and its nonzero result is final. Only an answer of 0 brings the
  // message to the switch.
  if (UINT answer = Vormek::CPluginBase::SendMessage(message, data)) return answer;
  switch (message) {
    case kMessageCustomizeKeyboard:
      // The host sends these with its page; without one there is nothing to add to.
      if (data) static_cast<CXTPCustomizeKeyboardPage*>(data)->AddCategories(IDR_CHARTS_MENU, FALSE);
      return 0;
    case kMessageCustomizeCommands:
      if (data) static_cast<CXTPCustomizeCommandsPage*>(data)->AddCategories(IDR_CHARTS_MENU, FALSE);
      return 0;
    case kMessageCreateControl: {
      auto* control = static_cast<XTP_COMMANDBARS_CREATECONTROL*>(data);
      // The reply travels in the record, not in the return value. The bToolBar test leaves menu
      // entries with the same command ids as they are.
      if (control && control->bToolBar && (control->nID == ID_CHARTS_WIZARD || control->nID == ID_COLORMAPS_WIZARD)) {
        control->buttonStyle = xtpButtonIconAndCaption;
      }
      return 0;
    }
    case kMessageVectorIcons: {
      if (!data) return 0;
      std::uint32_t toolbarId = 0;
      // The toolbar id is the four bytes at offset 8, so the record must be at least 12 bytes
      // long. Copying them needs neither the record's type nor an aligned address.
      std::memcpy(&toolbarId, static_cast<const unsigned char*>(data) + 8, sizeof toolbarId);
      if (toolbarId == IDR_CHARTS_TOOLBAR) {
        return CDPIManager::instance().SetVectorIcons(kMainToolbarIcons, static_cast<int>(std::size(kMainToolbarIcons)))
                   ? 1
                   : 0;
      }
      if (toolbarId == IDR_CHART_VIEW_TOOLBAR) {
        return CDPIManager::instance().SetVectorIcons(kChartToolbarIcons,
                                                      static_cast<int>(std::size(kChartToolbarIcons)))
                   ? 1
                   : 0;
      }
      // A toolbar that is not one of these two gets 0, the same answer as a failed SetVectorIcons.
      return 0;
    }
    case kMessageImageManagerIcons: CDPIManager::instance().SetImageManagerIcons(IDR_CHARTS_TOOLBAR, nullptr); return 0;
    default: return 0;
  }
}
