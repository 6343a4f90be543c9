#pragma once
// The kit's combo box: the framework's combo with an initialisation hook that runs when the
// object is attached to its control (created, or bound by DDX_Control to a template's control),
// so a derived combo fills its own list.
#include "mfc/Controls.h"

class CXTPComboBox : public CComboBox {
public:
  virtual void Init() {}

protected:
  void PreSubclassWindow() override { Init(); }
};
