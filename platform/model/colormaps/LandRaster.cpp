#include "model/colormaps/LandRaster.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include <gdal_alg.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "model/colormaps/Sha256.h"

namespace model {
namespace {

constexpr const char* kWorldMapSha256 = "ff5cceefc4b27abea094fa82459d8aef9417023236c326a666978b62ffe85db2";
// The data set's polygons end this close to the antimeridian and the pole.
constexpr double kEdgeLon = 179.9, kEdgeLat = -89.9, kEdgeTolerance = 1e-6;

struct WorldData {
  std::vector<std::unique_ptr<OGRGeometry>> countries;  // snapped
  std::vector<GeoPolygon> polygons;
  std::string problem;
};

void SnapRing(OGRSimpleCurve& ring, GeoRing& out) {
  for (int i = 0; i < ring.getNumPoints(); ++i) {
    double lon = SnapLongitude(ring.getX(i)), lat = SnapLatitude(ring.getY(i));
    ring.setPoint(i, lon, lat);
    out.push_back({lat, lon});
  }
}

void SnapPolygon(OGRPolygon& polygon, WorldData& data) {
  data.polygons.emplace_back();
  for (int r = 0; r < polygon.getNumInteriorRings() + 1; ++r) {
    OGRLinearRing* ring = r == 0 ? polygon.getExteriorRing() : polygon.getInteriorRing(r - 1);
    if (!ring) continue;
    data.polygons.back().emplace_back();
    SnapRing(*ring, data.polygons.back().back());
  }
}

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
  GDALAllRegister();
  // Read-only: an update-mode open of a GeoPackage rewrites it.
  GDALDataset* ds = GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  if (!ds) {
    data.problem = path + " cannot be opened: " + install;
    std::fprintf(stderr, "map: %s; masks hide nothing\n", data.problem.c_str());
    return data;
  }
  for (int l = 0; l < ds->GetLayerCount(); ++l) {
    OGRLayer* layer = ds->GetLayer(l);
    if (wkbFlatten(layer->GetGeomType()) != wkbPolygon && wkbFlatten(layer->GetGeomType()) != wkbMultiPolygon) continue;
    for (auto& feature : *layer) {
      const OGRGeometry* g = feature->GetGeometryRef();
      if (!g) continue;
      std::unique_ptr<OGRGeometry> copy(g->clone());
      auto flat = wkbFlatten(copy->getGeometryType());
      if (flat == wkbPolygon) {
        SnapPolygon(*copy->toPolygon(), data);
      } else if (flat == wkbMultiPolygon) {
        for (auto* part : *copy->toMultiPolygon()) SnapPolygon(*part, data);
      } else {
        continue;
      }
      data.countries.push_back(std::move(copy));
    }
  }
  GDALClose(ds);
  return data;
}

WorldData& World() {
  static WorldData data = Load();
  return data;
}

}  // namespace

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

std::shared_ptr<const std::vector<unsigned char>> LandRaster::For(const Grid& grid) {
  static std::mutex mutex;
  static std::vector<std::pair<Grid, std::shared_ptr<const std::vector<unsigned char>>>> cache;
  std::lock_guard lock(mutex);
  for (const auto& [g, raster] : cache)
    if (g == grid) return raster;
  WorldData& world = World();
  auto raster = std::make_shared<std::vector<unsigned char>>();
  if (world.problem.empty() && grid.Size() > 0) {
    GDALDriver* mem = GetGDALDriverManager()->GetDriverByName("MEM");
    GDALDataset* ds = mem ? mem->Create("", grid.columns, grid.rows, 1, GDT_Byte, nullptr) : nullptr;
    if (ds) {
      double transform[6] = {grid.box.west,  grid.Step(), 0,
                             grid.box.north, 0,           -(grid.box.north - grid.box.south) / grid.rows};
      ds->SetGeoTransform(transform);
      int band = 1;
      std::vector<OGRGeometryH> shapes;
      for (auto& c : world.countries) shapes.push_back(OGRGeometry::ToHandle(c.get()));
      std::vector<double> burn(shapes.size(), 1.0);
      CPLErr err = GDALRasterizeGeometries(ds, 1, &band, static_cast<int>(shapes.size()), shapes.data(), nullptr,
                                           nullptr, burn.data(), nullptr, nullptr, nullptr);
      if (err == CE_None) {
        raster->resize(grid.Size());
        if (ds->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, grid.columns, grid.rows, raster->data(), grid.columns,
                                           grid.rows, GDT_Byte, 0, 0, nullptr) != CE_None)
          raster->clear();
      }
      GDALClose(ds);
    }
  }
  cache.emplace_back(grid, raster);
  return raster;
}

}  // namespace model
