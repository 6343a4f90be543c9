#pragma once
// The host's own resources (menus, toolbar, vector icons), registered under the host library's
// module when it loads, so every lookup along the module chain finds them after the plug-ins'.
#include "win/Types.h"

enum HostResourceId : unsigned {
  IDR_MAINFRAME = 128,      // main menu and main toolbar
  IDI_HOST_CHARTS = 41128,  // vector icon blocks (four variants each)
  IDI_HOST_COLORMAPS = 41156,
  IDI_HOST_FIT = 41300,
  IDI_HOST_CHART_COLOR = 41528,
  IDI_HOST_BACKGROUND = 41716,
  IDI_HOST_ZOOM_IN = 41944,
  IDI_HOST_ZOOM_OUT = 41948,
};

// The module the host's resources are registered under.
HINSTANCE HostResourceModule();
