#pragma once
// The host's combo box, on the kit's: the base of every combo of fixed or host-object lists.
#include "mfc/String.h"
#include "xtp/XTPComboBox.h"

class TComboBox : public CXTPComboBox {
public:
  // Selects the item whose whole text is `text` (case ignored, searching after nStartAfter and
  // wrapping round); the index, or CB_ERR with the selection kept when there is none.
  int SelectStringExact(int nStartAfter, LPCTSTR text) {
    int i = FindStringExact(nStartAfter, text);
    return i < 0 ? CB_ERR : SetCurSel(i);
  }
  // The selected item's text; "" without a selection.
  CString GetSelectedText() const {
    CString s;
    int i = GetCurSel();
    if (i >= 0) GetLBText(i, s);
    return s;
  }
};
