#pragma once
// The host's property page with tool tips: a control's tip is the string resource of its id
// (the part after the first line break when the string holds one, as command prompts do).
#include <string>

#include "xtp/XTPPropertyPage.h"

class CToolTippedPropertyPage : public CXTPPropertyPage {
public:
  CToolTippedPropertyPage() = default;
  __attribute__((noinline)) explicit CToolTippedPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0)
      : CXTPPropertyPage(nIDTemplate, nIDCaption) {
    m_hTemplateModule = AFX_CALLER_MODULE();
  }

  // TTN_NEEDTEXT for any control id; a control without a string gets no tip.
  void OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult);

  // The tip of control nID: empty when no module has a string for it.
  CString GetToolTipText(UINT nID) const;

private:
  std::wstring m_tip;  // the text the last answer points to
};
