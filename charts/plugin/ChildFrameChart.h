#pragma once
// The MDI child frame of a chart window, with its own toolbar above the chart view.
#include "mfc/App.h"

class CChildFrameChart : public CMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrameChart)
public:
  CChildFrameChart() = default;
};

// The number of the registered window message "WM_REFRESHMETRICS", registered at load.
extern const UINT WM_REFRESHMETRICS;
