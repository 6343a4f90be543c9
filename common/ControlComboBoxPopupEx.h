#pragma once
// A toolbar combo whose drop-down is a popup bar built from a menu; the kind tells the frame what
// the combo lists (0: the chart background).
#include "xtp/CommandBar.h"

class CControlComboBoxPopupEx : public CXTPControlComboBox {
  DECLARE_DYNCREATE(CControlComboBoxPopupEx)
public:
  CControlComboBoxPopupEx() = default;

  int Kind = 0;
};
