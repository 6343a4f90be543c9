#include "plugin/ChildFrameChart.h"

#include "win/System.h"

const UINT WM_REFRESHMETRICS = RegisterWindowMessageW(L"WM_REFRESHMETRICS");

IMPLEMENT_DYNCREATE(CChildFrameChart, CMDIChildWnd)
