#pragma once
// The MDI child frame of a chart window: its own command bars with the "Chart" toolbar (10610)
// above the chart view. The toolbar's Background entry is a popup combo of the White/Black menu,
// its "Chart color" entry a popup of the chart's series.
#include "celdralib/ChildFrameWithToolbar.h"

class CControlComboBoxPopupEx;

class CChildFrameChart : public CChildFrameChartBase<CMDIChildWnd> {
  DECLARE_DYNCREATE(CChildFrameChart)
public:
  CChildFrameChart();
  ~CChildFrameChart() override = default;

protected:
  int OnCreate(LPCREATESTRUCT lpcs);
  BOOL OnCreateControl(LPCREATECONTROLSTRUCT lpCreateControl);
  LRESULT OnRefreshMetrics(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

// Builds the Background combo into the record: a popup combo (kind 0) whose drop-down is the
// first popup of menu 10682, `width` pixels wide. Without the menu the record gets no control.
void CreateBackgroundComboPopup(LPCREATECONTROLSTRUCT lpCreateControl, CXTPCommandBars* pCommandBars, int width);

// The number of the registered window message "WM_REFRESHMETRICS", registered at load.
extern const UINT WM_REFRESHMETRICS;
