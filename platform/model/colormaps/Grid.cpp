/*
 * Derives a box's row count from its column width to keep cells square, rounding but keeping at
 * least one row.
 */
#include "model/colormaps/Grid.h"

#include <algorithm>
#include <cmath>

namespace model {

Grid Grid::Global() { return Grid{GeoBox{}, 720, 360}; }

Grid Grid::Over(const GeoBox& box) {
  double width = box.east - box.west, height = box.north - box.south;
  if (!(width > 0) || !(height > 0)) return Global();
  Grid g{box, 720, std::max(1, static_cast<int>(std::lround(height / (width / 720.0))))};
  return g;
}

}  // namespace model
