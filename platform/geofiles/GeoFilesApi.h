#pragma once
// What the map control reads and writes through GDAL (GeoTIFF, PNG into a zip, files in GDAL's
// virtual file systems, the world's countries), in a module of its own that the model loads on
// first use (model/map/GeoFiles.h): GDAL and the hundred libraries it needs cost a process about
// 30 MB and a tenth of a second at start-up, which only map files need.
#include <cstdint>
#include <string>
#include <vector>

#include "model/colormaps/Grid.h"

namespace geofiles {

using Ring = std::vector<model::LatLonDeg>;
using Polygon = std::vector<Ring>;  // outer ring first

// Affine transform of a north-up raster: west, cell width, 0, north, 0, -cell height (deg).
using GeoTransform = double[6];

enum class WriteResult { Written, NotCreated, NotWritten };

struct Api {
  // GDAL's last error message ("" for none), and its reset.
  const char* (*LastError)();
  void (*ResetError)();
  void (*Unlink)(const char* path);
  // Through GDAL's file systems, so that a path may lie inside /vsizip/.
  bool (*WriteText)(const std::string& path, const std::string& text);
  // ARGB pixels, not premultiplied, row by row.
  bool (*WritePng)(const std::vector<std::uint32_t>& argb, int width, int height, const std::string& path);
  // One Float32 band on WGS 84, NaN for no data, with its unit and the colour map's type.
  WriteResult (*WriteGeoTiff)(const std::string& path, const std::vector<float>& values, int columns, int rows,
                              const GeoTransform& transform, const char* unit, int colormapType);
  // The polygons of every polygon layer, their points snapped by snapLon/snapLat; the returned
  // handle (null when the file cannot be opened) keeps them for RasterizeWorld, for the process.
  const void* (*OpenWorld)(const std::string& path, double (*snapLon)(double), double (*snapLat)(double),
                           std::vector<Polygon>& polygons);
  // 1 where a cell centre lies inside a polygon, 0 elsewhere (row-major, row 0 north); false
  // when GDAL fails.
  bool (*RasterizeWorld)(const void* world, int columns, int rows, const GeoTransform& transform,
                         std::vector<unsigned char>& cells);
};

}  // namespace geofiles

// The module's one entry point.
extern "C" const geofiles::Api* CeldraGeoFilesApi();
