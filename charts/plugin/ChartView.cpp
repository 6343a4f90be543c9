#include "plugin/ChartView.h"

IMPLEMENT_DYNCREATE(CChartView, CView)
