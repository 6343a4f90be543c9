#include "plugin/ControlChartColor.h"

IMPLEMENT_DYNCREATE(CControlChartColor, CXTPControlButton)
