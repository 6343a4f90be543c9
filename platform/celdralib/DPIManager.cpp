/*
 * Keeps toolbars and command icons in step with the screen scale, which is held by CXTPDpi and not
 * here. Toolbar loading picks a resource id by scale, fills the bar, then passes its commands to
 * SetIcons, the step the other icon calls share. Sizes are computed at the moment of each call, so
 * the scale and the hi-DPI variants have to be set before toolbars, icons and tooltips.
 */
#include "celdralib/DPIManager.h"

#include "celdralib/SVGMap.h"
#include "mfc/Module.h"
#include "mfc/Resources.h"

CDPIManager& CDPIManager::instance() {
  static CDPIManager manager;
  return manager;
}

bool CDPIManager::SetScale(double scale) { return CXTPDpi::Instance().SetScale(scale); }
double CDPIManager::GetScale() const { return CXTPDpi::Instance().GetScale(); }
int CDPIManager::Scale(int pixels96) const { return CXTPDpi::Instance().ScaleX(pixels96); }

// Registering the same toolbar again replaces its earlier variant.
void CDPIManager::RegisterHiDPIToolbar(UINT toolbarId, UINT hiDpiToolbarId) { m_hiDpi[toolbarId] = hiDpiToolbarId; }

UINT CDPIManager::GetHiDPI(UINT toolbarId) const {
  if (GetScale() < kHiDPIScale) return toolbarId;
  auto it = m_hiDpi.find(toolbarId);
  return it == m_hiDpi.end() ? toolbarId : it->second;
}

bool CDPIManager::SetIcons(CXTPImageManager* manager, UINT nCommand) const {
  XTP_VECTOR_ICON icon;
  if (!CSVGMap::Instance().GetVariants(nCommand, icon.svg)) return false;
  // The 16-pixel base is scaled now: at a scale of 1.5 the icon is set at 24 pixels.
  icon.size = GetIconSize();
  return manager->SetIcon(nCommand, icon) != FALSE;
}

__attribute__((noinline)) BOOL CDPIManager::LoadToolbar(CXTPCommandBar* pCommandBar, UINT toolbarId, BOOL bLoadIcons,
                                                        BOOL bHiDPI) {
  // Has to stay a real call: the caller's module is determined here, and inlining would move that
  // point into another function.
  return LoadToolbar(AFX_CALLER_MODULE(), pCommandBar, toolbarId, bLoadIcons, bHiDPI);
}

BOOL CDPIManager::LoadToolbar(HINSTANCE first, CXTPCommandBar* pCommandBar, UINT toolbarId, BOOL bLoadIcons,
                              BOOL bHiDPI) {
  if (!pCommandBar) return FALSE;
  UINT id = bHiDPI ? GetHiDPI(toolbarId) : toolbarId;
  // A registered variant whose resource is missing falls back to the plain toolbar.
  if (id != toolbarId && !AfxFindToolbarResource(id, first)) id = toolbarId;
  if (!pCommandBar->LoadToolBar(first, id, bLoadIcons)) return FALSE;
  if (bLoadIcons) {
    CXTPCommandBars* bars = pCommandBar->GetCommandBars();
    // A bar that belongs to no command bars object uses the global image manager.
    CXTPImageManager* manager = bars ? bars->GetImageManager() : XTPImageManager();
    for (int i = 0; i < pCommandBar->GetControlCount(); ++i)
      SetIcons(manager, static_cast<UINT>(pCommandBar->GetControl(i)->GetID()));
  }
  // Reached by successful loads only. The two ids differ when the hi-DPI variant was used; the bar
  // is recorded, not owned.
  m_loads.push_back({pCommandBar, toolbarId, id, bLoadIcons != FALSE});
  return TRUE;
}

bool CDPIManager::SetVectorIcons(const UINT* ids, int count) {
  if (count > 0 && !ids) return false;
  bool all = true;
  // SetIcons stands left of && so that it still runs after a failure: if the first of two ids has
  // no icon, the second is set and the result is false.
  for (int i = 0; i < count; ++i) all = SetIcons(XTPImageManager(), ids[i]) && all;
  return all;
}

__attribute__((noinline)) BOOL CDPIManager::SetImageManagerIcons(UINT toolbarId, CXTPImageManager* pImageManager) {
  return SetImageManagerIcons(AFX_CALLER_MODULE(), toolbarId, pImageManager);
}

BOOL CDPIManager::SetImageManagerIcons(HINSTANCE first, UINT toolbarId, CXTPImageManager* pImageManager) {
  const ToolbarResource* r = AfxFindToolbarResource(toolbarId, first);
  if (!r) return FALSE;
  CXTPImageManager* manager = pImageManager ? pImageManager : XTPImageManager();
  bool all = true;
  for (UINT id : r->buttons)
    if (id != ID_SEPARATOR) all = SetIcons(manager, id) && all;
  return all;
}

void CDPIManager::InitializeTooltipContext(CXTPCommandBars* pCommandBars) {
  if (!pCommandBars) return;
  CXTPToolTipContext* tips = pCommandBars->GetToolTipContext();
  tips->SetStyle(xtpToolTipOffice);
  tips->ShowTitleAndDescription(TRUE);
  tips->ShowImage(TRUE);
  // 200 pixels become 300 at a scale of 1.5; a later scale change does not reach this width.
  tips->SetMaxTipWidth(Scale(200));
  tips->bInitialized = TRUE;
}
