/*
 * Answers tool tip requests from string resources: OnToolTipText finds the control's id and
 * GetToolTipText looks up its text.
 */
#include "celdralib/ToolTippedDialog.h"

BEGIN_MESSAGE_MAP(CToolTippedDialog, CDialog)
ON_NOTIFY_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CToolTippedDialog::OnToolTipText)
END_MESSAGE_MAP()

CString CToolTippedDialog::GetToolTipText(UINT nID) const {
  const wchar_t* s = nID ? AfxFindStringResource(nID, m_hTemplateModule) : nullptr;
  if (!s) return {};
  CString text(s);
  int nl = text.Find(L'\n');
  // "Opens a file\nOpen" gives "Open"; a string without a break is used whole.
  return nl >= 0 ? text.Mid(nl + 1) : text;
}

void CToolTippedDialog::OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
  UINT_PTR id = pNMHDR->idFrom;
  // With this flag idFrom holds a window handle, not a control id.
  if (info->uFlags & TTF_IDISHWND) id = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(id)));
  m_tip = GetToolTipText(static_cast<UINT>(id));
  info->lpszText = const_cast<LPWSTR>(m_tip.GetString());
  if (pResult) *pResult = 0;
}
