/*
 * Builds toolbar combos whose drop-down is a popup bar loaded from a menu resource, and hands them
 * to the command bars through the creation record.
 */
#include "ControlComboBoxPopupEx.h"

#include "mfc/Menu.h"
#include "xtp/CommandBars.h"


IMPLEMENT_DYNCREATE(CControlComboBoxPopupEx, CXTPControlComboBox)

CXTPControl* CControlComboBoxPopupEx::Clone(BOOL bRecursive) {
  auto* copy = new CControlComboBoxPopupEx;
  copy->Copy(this, bRecursive);
  return copy;
}

CString CControlComboBoxPopupEx::GetDisplayText() { return ComboDisplayText(*this); }

void BuildComboBoxPopup(LPCREATECONTROLSTRUCT lpCreateControl, CXTPCommandBars* pCommandBars, UINT menuId,
                        int submenu, int kind, int width) {
  auto* control = new CControlComboBoxPopupEx;
  control->Kind = kind;
  CXTPPopupBar* popup = CXTPPopupBar::CreatePopupBar(pCommandBars);
  CMenu menu;
  // A menu that loads but has no submenu at this index also takes the failure branch.
  if (menu.LoadMenu(menuId) && menu.GetSubMenu(submenu)) {
    popup->LoadMenu(menu.GetSubMenu(submenu));
    control->SetCommandBar(popup);
    // SetCommandBar took its own reference, so the creation reference is dropped here; the control
    // then keeps the popup alive.
    popup->InternalRelease();
    control->SetWidth(width);
    control->SetStyle(xtpButtonAutomatic);
    control->SetFlags(xtpFlagManualUpdate);
    // No release here: the control's reference passes to the record.
    lpCreateControl->pControl = control;
  } else {
    control->InternalRelease();
    popup->InternalRelease();
  }
  menu.DestroyMenu();
}
