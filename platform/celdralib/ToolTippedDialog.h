#pragma once
// The host's themed dialog with tool tips: a control's tip is the string resource of its id
// (the text after the first line break when there is one, as for command prompts), looked up
// along the module chain with the dialog's own module first.
#include "xtp/XTPDialog.h"

class CToolTippedDialog : public CThemedDialog<CXTPDialogEx> {
public:
  CToolTippedDialog() = default;
  __attribute__((noinline)) explicit CToolTippedDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
      : CThemedDialog<CXTPDialogEx>(nIDTemplate, pParentWnd) {
    m_hTemplateModule = AFX_CALLER_MODULE();
  }
  // The tip of control nID; "" when it has none.
  CString GetToolTipText(UINT nID) const;

protected:
  void OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

private:
  CString m_tip;  // the storage the last answered request points at
};
