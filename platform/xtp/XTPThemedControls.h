#pragma once
// The kit's themed forms of the standard buttons, edits and spin buttons: the framework's
// controls drawn in the kit's theme. A dialog binds its template's controls to them with
// DDX_Control; they behave as the controls they derive from.
#include "mfc/Controls.h"

class CXTPButton : public CButton {
  DECLARE_DYNAMIC(CXTPButton)
};

class CXTPEdit : public CEdit {
  DECLARE_DYNAMIC(CXTPEdit)
};

class CXTPSpinButtonCtrl : public CSpinButtonCtrl {
  DECLARE_DYNAMIC(CXTPSpinButtonCtrl)
};
