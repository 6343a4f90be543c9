#pragma once
// How a map control's view point (MapCamera) moves and what it shows. Plate carree and
// Mercator show the view box itself; the orthographic globe is centred on it.
#include "model/map/MapControl.h"

namespace model {

// The box zoomed about its centre: spans divided by factor (> 1 in, < 1 out), at most the whole
// Earth, moved back inside -90..90 and -180..180 when it leaves them.
GeoBox ZoomBox(const GeoBox& box, double factor);
// The box the map shows under its projection (Mercator stops at +/-85 deg); false when the
// corners of the view lie off the Earth (the orthographic globe), box unchanged then.
bool ShownBox(const MapControl& control, GeoBox& box);

}  // namespace model
