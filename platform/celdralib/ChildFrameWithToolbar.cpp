/*
 * Declines control creation and reloads a toolbar's icons through the DPI manager, giving 0 when
 * there are no command bars.
 */
#include "celdralib/ChildFrameWithToolbar.h"

#include "celdralib/DPIManager.h"

BOOL CChildFrameWithToolbarImpl::OnCreateControl(LPCREATECONTROLSTRUCT) { return FALSE; }

LRESULT CChildFrameWithToolbarImpl::OnRefreshMetrics(CXTPCommandBars* pCommandBars, UINT nToolbarID) {
  if (!pCommandBars) return 0;
  return CDPIManager::instance().SetImageManagerIcons(nToolbarID, pCommandBars->GetImageManager()) ? 1 : 0;
}
