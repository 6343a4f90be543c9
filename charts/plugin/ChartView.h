#pragma once
// The view of a chart document window; it owns the chart control it shows.
#include "mfc/App.h"

class CChartView : public CView {
  DECLARE_DYNCREATE(CChartView)
public:
  CChartView() = default;

protected:
  // The chart control paints itself as a child window; the view has nothing of its own to draw.
  void OnDraw(CDC*) override {}
};
