#pragma once
// The script verbs of map windows:
//   draw-region LAT LON LAT LON ...   draws a polygon (vertices in degrees) on the active map
//                                     window's map, as a user would: the drawing ends and the
//                                     map control tells the view
//   regions                           prints "regions: view N, main M", the region counts of the
//                                     active view's map and of the main map
#include "host/Script.h"

namespace celdra {

void AddMapVerbs(VerbTable& table);

}  // namespace celdra
