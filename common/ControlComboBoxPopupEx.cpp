#include "ControlComboBoxPopupEx.h"

IMPLEMENT_DYNCREATE(CControlComboBoxPopupEx, CXTPControlComboBox)
