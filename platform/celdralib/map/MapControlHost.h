#pragma once
// The narrow seam between the host's map windows and the map control that the scenario model
// implements: celdralib never sees the model, the host wires an implementation in at start-up.
#include "mfc/Dispatch.h"
#include "xtp/draw/Renderer.h"

class CMapControlHost {
public:
  virtual ~CMapControlHost() = default;
  // A new map control of its own for a map view, sharing mainMap's scenario objects; a new
  // reference, or null when mainMap is none or not a map control.
  virtual LPDISPATCH CreateViewMap(LPDISPATCH mainMap) = 0;
  // Paints map (base map, colour maps, regions, tracks, legend) into bounds.
  virtual void Paint(LPDISPATCH map, drawkit::Renderer& renderer, const drawkit::RectD& bounds) = 0;

  // The wired implementation (null while none is); the host keeps it alive.
  static CMapControlHost* Get();
  static void Set(CMapControlHost* host);
};
