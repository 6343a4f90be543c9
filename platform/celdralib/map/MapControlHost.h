#pragma once
// The narrow seam between the host's map windows and the map control that the scenario model
// implements: celdralib never sees the model, the host wires an implementation in at start-up.
#include <vector>

#include "mfc/Dispatch.h"
#include "xtp/draw/Renderer.h"

struct MapPointDeg {
  double lat = 0, lon = 0;  // degrees
};

class CMapControlHost {
public:
  virtual ~CMapControlHost() = default;
  // A new map control of its own for a map view, sharing mainMap's scenario objects; a new
  // reference, or null when mainMap is none or not a map control.
  virtual LPDISPATCH CreateViewMap(LPDISPATCH mainMap) = 0;
  // Paints map (base map, colour maps, regions, tracks, legend) into bounds.
  virtual void Paint(LPDISPATCH map, drawkit::Renderer& renderer, const drawkit::RectD& bounds) = 0;
  // A polygon the user drew on map, with these vertices, in no collection yet: a new reference,
  // or null when map is none or not a map control.
  virtual LPDISPATCH NewDrawnRegion(LPDISPATCH map, const std::vector<MapPointDeg>& vertices) {
    (void)map;
    (void)vertices;
    return nullptr;
  }
  // Whether region is an area of at least three distinct vertices that encloses some area.
  virtual bool HasArea(LPDISPATCH region) {
    (void)region;
    return false;
  }
  // Names a region (drawn regions have no name of their own).
  virtual void SetRegionName(LPDISPATCH region, const wchar_t* name) {
    (void)region;
    (void)name;
  }

  // The wired implementation (null while none is); the host keeps it alive.
  static CMapControlHost* Get();
  static void Set(CMapControlHost* host);
};
