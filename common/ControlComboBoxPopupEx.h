#pragma once
// A toolbar combo whose drop-down is a popup bar built from a menu; the kind tells the frame what
// the combo lists. Its edit field shows GetDisplayText, whose text each plug-in gives.
#include "xtp/CommandBar.h"

class CControlComboBoxPopupEx : public CXTPControlComboBox {
  DECLARE_DYNCREATE(CControlComboBoxPopupEx)
public:
  CControlComboBoxPopupEx() = default;

  int Kind = 0;

  // A new combo of kind 0 with the kit's copy of this one.
  CXTPControl* Clone(BOOL bRecursive) override;
  // The plug-in's ComboDisplayText.
  CString GetDisplayText() override;
};

// Builds a popup combo of `kind` into the record: its drop-down is submenu `submenu` of the
// plug-in's menu `menuId`, `width` pixels wide, style automatic, manual update. When the menu
// does not load, the record gets no control and the control and popup bar made for it are
// released.
void BuildComboBoxPopup(LPCREATECONTROLSTRUCT lpCreateControl, CXTPCommandBars* pCommandBars, UINT menuId,
                        int submenu, int kind, int width);

// The text a combo of this plug-in shows; each plug-in that compiles this class defines it once.
CString ComboDisplayText(const CControlComboBoxPopupEx& combo);
