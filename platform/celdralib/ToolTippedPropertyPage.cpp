/*
 * Answers a property page's tool tip requests: OnToolTipText turns the sender into a control id,
 * and GetToolTipText takes that id's string after its first line break.
 */
#include "celdralib/ToolTippedPropertyPage.h"

#include "mfc/ControlMessages.h"

CString CToolTippedPropertyPage::GetToolTipText(UINT nID) const {
  const wchar_t* s = nID ? AfxFindStringResource(nID, m_hTemplateModule) : nullptr;
  if (!s) return {};
  std::wstring text(s);
  size_t br = text.find(L'\n');
  return CString(br == std::wstring::npos ? text : text.substr(br + 1));
}

void CToolTippedPropertyPage::OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
  UINT_PTR id = info->hdr.idFrom;
  if (info->uFlags & TTF_IDISHWND) id = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(id)));
  // Longer than the fixed buffer is fine: the answer points at the page's own copy.
  m_tip = GetToolTipText(static_cast<UINT>(id)).GetString();
  // The pointer must outlive this call, so it refers to a member; the next request overwrites it.
  info->lpszText = m_tip.data();
  info->szText[0] = L'\0';
  if (pResult) *pResult = 0;
}
