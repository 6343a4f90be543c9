#pragma once
// The places a colour map is computed at: cell centres of a latitude/longitude grid.
#include <cstddef>

namespace model {

struct LatLonDeg {
  double lat = 0, lon = 0;
};

struct GeoBox {
  double south = -90, north = 90, west = -180, east = 180;
  bool operator==(const GeoBox&) const = default;
};

struct Grid {
  // The global grid: cells of 0.5 deg (720 x 360).
  static Grid Global();
  // Over box at 720 cells across (square cells); the global grid for an empty box.
  static Grid Over(const GeoBox& box);

  GeoBox box;
  int columns = 0, rows = 0;
  double Step() const { return (box.east - box.west) / columns; }
  // Row 0 is the northernmost.
  double Latitude(int row) const { return box.north - (row + 0.5) * (box.north - box.south) / rows; }
  double Longitude(int column) const { return box.west + (column + 0.5) * Step(); }
  std::size_t Size() const { return static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows); }
  bool operator==(const Grid&) const = default;
};

}  // namespace model
