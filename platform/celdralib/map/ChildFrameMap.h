#pragma once
// The host's base of the map windows' frames: a frame with a toolbar of its own above the view.
#include "celdralib/ChildFrameWithToolbar.h"

class CChildFrameMap : public CChildFrameWithToolbar<CMDIChildWnd> {
  DECLARE_DYNCREATE(CChildFrameMap)
public:
  CChildFrameMap() = default;
  ~CChildFrameMap() override = default;
};
