#pragma once
// The view of a colour-map window: the host's map view with the operator of the colour map it
// shows.
#include "celdralib/map/MapView.h"
#include "operator/ColormapsOperator.h"

class CMapViewColormap : public CMapView {
  DECLARE_DYNCREATE(CMapViewColormap)
public:
  CMapViewColormap() = default;
  ~CMapViewColormap() override = default;

  CColormapsOperator Operator;

protected:
  // Command 18003: the scale-range dialog of the layer's kind.
  void OnColormapScale();
  // The map control's RegionAdded: the drawn region, recorded as one undoable command.
  void OnRegionAdded(LPDISPATCH region);
  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()
};
