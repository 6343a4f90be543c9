/*
 * Serves the countries' polygons and per-grid land rasters out of one data set, loaded at first
 * use and kept for the life of the process. The load checks the file's SHA-256 before GDAL opens
 * it, then snaps the coordinates at the map's edges. A failure leaves a problem text, empty
 * polygons and empty rasters rather than an exception, so callers must accept an empty raster.
 */
#include "model/colormaps/LandRaster.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "model/colormaps/Sha256.h"
#include "model/map/GeoFiles.h"

namespace model {
namespace {

constexpr const char* kWorldMapSha256 = "ff5cceefc4b27abea094fa82459d8aef9417023236c326a666978b62ffe85db2";
// The data set's polygons end this close to the antimeridian and the pole.
constexpr double kEdgeLon = 179.9, kEdgeLat = -89.9, kEdgeTolerance = 1e-6;

struct WorldData {
  const void* countries = nullptr;  // the module's, snapped
  std::vector<GeoPolygon> polygons;
  std::string problem;
};

// A non-empty problem is what marks the data as unusable. The hash is tested first, so GDAL only
// opens a file with the expected bytes.
WorldData Load() {
  WorldData data;
  std::string path = LandRaster::DataPath();
  const std::string install = "run scripts/install-deps to take it out of Debian's qgis-common";
  std::string sha = FileSha256(path);
  if (sha.empty()) {
    data.problem = path + " is missing: " + install;
  } else if (sha != kWorldMapSha256) {
    data.problem = path + " is altered (SHA-256 " + sha + "): " + install;
  }
  if (!data.problem.empty()) {
    std::fprintf(stderr, "map: %s; masks hide nothing\n", data.problem.c_str());
    return data;
  }
  std::string why;
  const geofiles::Api* gdal = GeoFiles(&why);
  data.countries = gdal ? gdal->OpenWorld(path, SnapLongitude, SnapLatitude, data.polygons) : nullptr;
  if (!data.countries) {
    data.polygons.clear();
    data.problem = gdal ? path + " cannot be opened: " + install : why;
    std::fprintf(stderr, "map: %s; masks hide nothing\n", data.problem.c_str());
  }
  return data;
}

WorldData& World() {
  static WorldData data = Load();
  return data;
}

}  // namespace

// Closes the gap at the antimeridian and keeps the sign: 179.9 becomes 180, -179.95 becomes -180,
// 179.5 stays.
double SnapLongitude(double lon) {
  if (std::fabs(lon) >= kEdgeLon - kEdgeTolerance) return lon < 0 ? -180.0 : 180.0;
  return lon;
}
double SnapLatitude(double lat) { return lat <= kEdgeLat + kEdgeTolerance ? -90.0 : lat; }

std::string LandRaster::DataPath() {
  if (const char* env = std::getenv("CELDRA_WORLD_MAP"); env && *env) return env;
  return CELDRA_DATA_DIR "/world_map.gpkg";
}

std::string LandRaster::Problem() { return World().problem; }

const std::vector<GeoPolygon>& LandRaster::Polygons() { return World().polygons; }

// The lock is held through the load and the rasterising, so threads asking for the same new grid
// compute it once. Empty results are cached too.
std::shared_ptr<const std::vector<unsigned char>> LandRaster::For(const Grid& grid) {
  static std::mutex mutex;
  static std::vector<std::pair<Grid, std::shared_ptr<const std::vector<unsigned char>>>> cache;
  std::lock_guard lock(mutex);
  for (const auto& [g, raster] : cache)
    if (g == grid) return raster;
  WorldData& world = World();
  auto raster = std::make_shared<std::vector<unsigned char>>();
  if (world.problem.empty() && grid.Size() > 0) {
    // North-up transform: the row step is negative because row 0 lies at the north edge. A box
    // from 90 to -90 with 180 rows gives -1 degree a row.
    const geofiles::GeoTransform transform = {grid.box.west,  grid.Step(), 0,
                                              grid.box.north, 0,           -(grid.box.north - grid.box.south) / grid.rows};
    GeoFiles()->RasterizeWorld(world.countries, grid.columns, grid.rows, transform, *raster);
  }
  cache.emplace_back(grid, raster);
  return raster;
}

}  // namespace model
