#pragma once
// A toolbar combo whose drop-down is a popup bar built from a menu; the kind tells the frame what
// the combo lists (0: the chart background). Its edit field shows GetDisplayText.
#include "xtp/CommandBar.h"

class CControlComboBoxPopupEx : public CXTPControlComboBox {
  DECLARE_DYNCREATE(CControlComboBoxPopupEx)
public:
  CControlComboBoxPopupEx() = default;

  int Kind = 0;

  // A new combo of kind 0 with the kit's copy of this one.
  CXTPControl* Clone(BOOL bRecursive) override;
  // Kind 0: the profile's "Charts"/"Background" ("White" when absent); other kinds: empty.
  CString GetDisplayText() override;
};
