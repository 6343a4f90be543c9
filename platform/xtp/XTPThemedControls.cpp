/*
 * Defines the runtime classes of the themed button, edit and spin controls.
 */
#include "xtp/XTPThemedControls.h"

IMPLEMENT_DYNAMIC(CXTPButton, CButton)
IMPLEMENT_DYNAMIC(CXTPEdit, CEdit)
IMPLEMENT_DYNAMIC(CXTPSpinButtonCtrl, CSpinButtonCtrl)
