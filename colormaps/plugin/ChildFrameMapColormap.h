#pragma once
// The three frames of the colour-map windows; they differ in their toolbars (10846 with the
// statistics combo, 10847 without).
#include "celdralib/map/ChildFrameMap.h"

class CChildFrameMapColormap : public CChildFrameMap {
  DECLARE_DYNCREATE(CChildFrameMapColormap)
public:
  CChildFrameMapColormap();
};

class CChildFrameMapColormapDOC : public CChildFrameMapColormap {
  DECLARE_DYNCREATE(CChildFrameMapColormapDOC)
public:
  CChildFrameMapColormapDOC();
};

class CChildFrameMapColormapRevisit : public CChildFrameMapColormap {
  DECLARE_DYNCREATE(CChildFrameMapColormapRevisit)
public:
  CChildFrameMapColormapRevisit() = default;
};

// The number of the registered window message "WM_REFRESHMETRICS", registered at load.
extern const UINT WM_REFRESHMETRICS;
