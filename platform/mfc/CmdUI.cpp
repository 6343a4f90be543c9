/*
 * Carries command-state changes to a menu item or, when no menu is set, to a control window.
 * DoUpdate sends the update query to the target, whose handler calls back into the setters here.
 * Enable leaves a mark that DoUpdate reads afterwards.
 */
#include "mfc/CmdTarget.h"
#include "mfc/Menu.h"
#include "mfc/Wnd.h"

void CCmdUI::Enable(BOOL bOn) {
  m_bEnabled = bOn;
  m_bEnableChanged = TRUE;
  if (m_pMenu) {
    m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  } else if (m_pOther && m_pOther->GetSafeHwnd()) {
    m_pOther->EnableWindow(bOn);
  }
}

void CCmdUI::SetCheck(int nCheck) {
  m_nCheck = nCheck;
  if (m_pMenu) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetRadio(BOOL bOn) {
  m_bRadio = bOn;
  SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR lpszText) {
  m_strText = lpszText ? lpszText : L"";
  m_bTextChanged = TRUE;
  if (m_pMenu) {
    UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
    // Carrying over the gray and check bits matters because ModifyMenu replaces the item's whole
    // state.
    if (state != 0xFFFFFFFFu && !(state & MF_POPUP)) {
      m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), m_nID, m_strText);
    }
  } else if (m_pOther && m_pOther->GetSafeHwnd()) {
    m_pOther->SetWindowText(m_strText);
  }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (!pTarget) return FALSE;
  m_bEnableChanged = FALSE;
  BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  // No handler called Enable, so the command stays available just when the target can handle it.
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info;
    if (!pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info)) Enable(FALSE);
  }
  return handled;
}
