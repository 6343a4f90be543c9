#pragma once
// The chart window's "Chart color" toolbar button; its popup of series colours comes with the
// chart frame.
#include "xtp/Controls.h"

class CControlChartColor : public CXTPControlButton {
  DECLARE_DYNCREATE(CControlChartColor)
public:
  CControlChartColor() = default;
};
