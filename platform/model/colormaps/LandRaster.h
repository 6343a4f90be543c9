#pragma once
// Land or ocean at the cell centres of a grid, from the countries of data/world_map.gpkg
// rasterised by GDAL (a centre inside a country is land). Computed once per grid per process.
#include <memory>
#include <string>
#include <vector>

#include "model/colormaps/Grid.h"

namespace model {

using GeoRing = std::vector<LatLonDeg>;
using GeoPolygon = std::vector<GeoRing>;  // outer ring first

class LandRaster {
public:
  // 1 land, 0 water, per cell (row-major, row 0 north); empty when the data set cannot be read.
  static std::shared_ptr<const std::vector<unsigned char>> For(const Grid& grid);
  // The countries' polygons (lat/lon), snapped at the data set's edges; empty when it cannot be
  // read.
  static const std::vector<GeoPolygon>& Polygons();
  // Where the data set is looked for: $CELDRA_WORLD_MAP, else data/world_map.gpkg of the checkout.
  static std::string DataPath();
  // Why the data set is not in use (path and install step), empty when it is.
  static std::string Problem();
};

// The data set's polygons stop short of the antimeridian and the south pole.
double SnapLongitude(double lonDeg);
double SnapLatitude(double latDeg);

}  // namespace model
