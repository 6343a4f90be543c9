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
};
