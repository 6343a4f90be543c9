#pragma once
// The entry of the "Chart color" popup that stands for the chart's series: each time the popup
// lays out it replaces the entries after it by one button per distinct series name of the chart
// in the popup's frame (commands 10687 + i), at most 60 a column.
#include <vector>

#include "xtp/CommandBar.h"

class CFrameWnd;

class CControlChartColor : public CXTPControlButton {
  DECLARE_DYNCREATE(CControlChartColor)
public:
  CControlChartColor() = default;

  static constexpr int kRowsPerColumn = 60;

  void OnCalcDynamicSize(DWORD dwMode) override;
  BOOL IsCustomizeDragOverAvail(CXTPCommandBar* pCommandBar, CPoint point, DROPEFFECT& dropEffect) override;
  CXTPControl* Clone(BOOL bRecursive) override;
};

// The distinct series names (case counts) of the active chart view of the main window's active
// child frame, in series order; false when that view is not a chart view or holds no chart.
bool GetActiveChartSeriesNames(std::vector<CString>& names);
// The same for the active view of one frame.
bool GetChartSeriesNamesOfFrame(CFrameWnd* frame, std::vector<CString>& names);
