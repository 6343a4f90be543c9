/*
 * Reads and writes map files through GDAL and hands its functions out as one table of function
 * pointers. The writers build a dataset, fill it, and judge success only after closing it, because
 * GDAL may put data on disk as late as the close. OpenWorld loads and snaps the country polygons
 * once, giving the caller plain point lists and keeping GDAL geometries of the same points behind
 * an opaque handle. RasterizeWorld later burns those geometries into a grid, so it needs a handle
 * that OpenWorld returned.
 */
#include "geofiles/GeoFilesApi.h"

#include <limits>
#include <memory>

#include <cpl_vsi.h>
#include <gdal_alg.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

namespace geofiles {
namespace {

void Register() {
  // The static's initialiser runs once even when several threads arrive together; the comma
  // expression only turns the void call into a value to store.
  static const bool once = (GDALAllRegister(), true);
  (void)once;
}

const char* LastError() { return CPLGetLastErrorMsg(); }
void ResetError() { CPLErrorReset(); }
void Unlink(const char* path) { VSIUnlink(path); }

bool WriteText(const std::string& path, const std::string& text) {
  Register();
  VSILFILE* f = VSIFOpenL(path.c_str(), "wb");
  if (!f) return false;
  bool ok = VSIFWriteL(text.data(), 1, text.size(), f) == text.size();
  // The close stands first in the condition, so the handle is released after a short write too,
  // and an error that shows only at the close still makes the result false.
  return VSIFCloseL(f) == 0 && ok;
}

// GDAL's PNG driver cannot be written band by band, only copied from a finished dataset, so the
// pixels go through an in-memory one first. argb must hold at least width * height pixels.
bool WritePng(const std::vector<std::uint32_t>& argb, int width, int height, const std::string& path) {
  Register();
  GDALDriver* mem = GetGDALDriverManager()->GetDriverByName("MEM");
  GDALDriver* png = GetGDALDriverManager()->GetDriverByName("PNG");
  if (!mem || !png) return false;
  GDALDataset* ds = mem->Create("", width, height, 4, GDT_Byte, nullptr);
  if (!ds) return false;
  std::vector<unsigned char> plane(static_cast<std::size_t>(width) * height);
  bool ok = true;
  for (int b = 0; b < 4 && ok; ++b) {
    // Bands run red, green, blue, alpha, while a pixel is 0xAARRGGBB: b = 0, 1, 2 gives shifts of
    // 16, 8, 0, and b = 3 gives 24.
    int shift = b == 3 ? 24 : 16 - 8 * b;
    for (std::size_t i = 0; i < plane.size(); ++i) plane[i] = static_cast<unsigned char>(argb[i] >> shift & 0xFF);
    ok = ds->GetRasterBand(b + 1)->RasterIO(GF_Write, 0, 0, width, height, plane.data(), width, height, GDT_Byte, 0, 0,
                                            nullptr) == CE_None;
  }
  GDALDataset* out = ok ? png->CreateCopy(path.c_str(), ds, FALSE, nullptr, nullptr, nullptr) : nullptr;
  GDALClose(ds);
  if (!out) return false;
  // GDALClose reports nothing here, so the error state is emptied first and whatever it holds
  // afterwards came from the close.
  CPLErrorReset();
  GDALClose(out);
  return CPLGetLastErrorType() != CE_Failure;
}

// NotCreated means that no dataset could be made at all; NotWritten means that one was made but
// its pixels or its close failed, and the file is not removed here. values must hold columns *
// rows cells, row by row.
WriteResult WriteGeoTiff(const std::string& path, const std::vector<float>& values, int columns, int rows,
                         const GeoTransform& transform, const char* unit, int colormapType) {
  Register();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
  GDALDataset* ds = driver ? driver->Create(path.c_str(), columns, rows, 1, GDT_Float32, nullptr) : nullptr;
  if (!ds) return WriteResult::NotCreated;
  double t[6] = {transform[0], transform[1], transform[2], transform[3], transform[4], transform[5]};
  ds->SetGeoTransform(t);
  OGRSpatialReference wgs84;
  wgs84.SetWellKnownGeogCS("WGS84");
  ds->SetSpatialRef(&wgs84);
  GDALRasterBand* band = ds->GetRasterBand(1);
  band->SetNoDataValue(std::numeric_limits<double>::quiet_NaN());
  band->SetUnitType(unit);
  band->SetMetadataItem("UNIT", unit);
  ds->SetMetadataItem("COLORMAP_TYPE", std::to_string(colormapType).c_str());
  CPLErr err = band->RasterIO(GF_Write, 0, 0, columns, rows, const_cast<float*>(values.data()), columns, rows,
                              GDT_Float32, 0, 0, nullptr);
  // Taken before the reset below, which would otherwise lose the outcome of the pixel write; the
  // close can then only turn it to false.
  bool ok = err == CE_None;
  CPLErrorReset();
  GDALClose(ds);
  if (CPLGetLastErrorType() == CE_Failure) ok = false;
  return ok ? WriteResult::Written : WriteResult::NotWritten;
}

// Owns the geometries in GDAL's form, as the rasterizer takes them.
struct World {
  std::vector<std::unique_ptr<OGRGeometry>> countries;  // snapped
};

// Writes each snapped point both back into the GDAL ring and into out, so the drawn outlines and
// the rasterized cells agree. GDAL has x as longitude and y as latitude; out takes latitude first.
void SnapRing(OGRSimpleCurve& ring, Ring& out, double (*snapLon)(double), double (*snapLat)(double)) {
  for (int i = 0; i < ring.getNumPoints(); ++i) {
    double lon = snapLon(ring.getX(i)), lat = snapLat(ring.getY(i));
    ring.setPoint(i, lon, lat);
    out.push_back({lat, lon});
  }
}

void SnapPolygon(OGRPolygon& polygon, std::vector<Polygon>& polygons, double (*snapLon)(double),
                 double (*snapLat)(double)) {
  polygons.emplace_back();
  // Index 0 is the outer ring and index r is hole r - 1, which gives the outer-ring-first order
  // that Polygon promises. A polygon with two holes takes three rounds.
  for (int r = 0; r < polygon.getNumInteriorRings() + 1; ++r) {
    OGRLinearRing* ring = r == 0 ? polygon.getExteriorRing() : polygon.getInteriorRing(r - 1);
    if (!ring) continue;
    polygons.back().emplace_back();
    SnapRing(*ring, polygons.back().back(), snapLon, snapLat);
  }
}

const void* OpenWorld(const std::string& path, double (*snapLon)(double), double (*snapLat)(double),
                      std::vector<Polygon>& polygons) {
  Register();
  // Read-only: an update-mode open of a GeoPackage rewrites it.
  GDALDataset* ds = GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  if (!ds) return nullptr;
  auto* world = new World();  // kept for the process, as the caller keeps its polygons
  for (int l = 0; l < ds->GetLayerCount(); ++l) {
    OGRLayer* layer = ds->GetLayer(l);
    // Flattening drops the Z and M variants of a type, so 3D polygon layers pass as well. A layer
    // of undeclared geometry type is skipped.
    if (wkbFlatten(layer->GetGeomType()) != wkbPolygon && wkbFlatten(layer->GetGeomType()) != wkbMultiPolygon) continue;
    for (auto& feature : *layer) {
      const OGRGeometry* g = feature->GetGeometryRef();
      if (!g) continue;
      // The feature owns its geometry and goes away with the loop step, so a copy is snapped and
      // kept.
      std::unique_ptr<OGRGeometry> copy(g->clone());
      auto flat = wkbFlatten(copy->getGeometryType());
      if (flat == wkbPolygon) {
        SnapPolygon(*copy->toPolygon(), polygons, snapLon, snapLat);
      } else if (flat == wkbMultiPolygon) {
        for (auto* part : *copy->toMultiPolygon()) SnapPolygon(*part, polygons, snapLon, snapLat);
      } else {
        continue;
      }
      world->countries.push_back(std::move(copy));
    }
  }
  GDALClose(ds);
  return world;
}

// Cells start at 0 in the memory dataset, and shapes burn 1 over them; overlapping shapes still
// give 1. With no options passed, GDAL burns the cells whose centre lies inside a polygon.
bool RasterizeWorld(const void* handle, int columns, int rows, const GeoTransform& transform,
                    std::vector<unsigned char>& cells) {
  const World& world = *static_cast<const World*>(handle);
  GDALDriver* mem = GetGDALDriverManager()->GetDriverByName("MEM");
  GDALDataset* ds = mem ? mem->Create("", columns, rows, 1, GDT_Byte, nullptr) : nullptr;
  if (!ds) return false;
  double t[6] = {transform[0], transform[1], transform[2], transform[3], transform[4], transform[5]};
  ds->SetGeoTransform(t);
  int band = 1;
  std::vector<OGRGeometryH> shapes;
  for (auto& c : world.countries) shapes.push_back(OGRGeometry::ToHandle(c.get()));
  // GDAL expects one burn value per shape and band; with a single band that is one per shape.
  std::vector<double> burn(shapes.size(), 1.0);
  CPLErr err = GDALRasterizeGeometries(ds, 1, &band, static_cast<int>(shapes.size()), shapes.data(), nullptr, nullptr,
                                       burn.data(), nullptr, nullptr, nullptr);
  bool ok = false;
  if (err == CE_None) {
    cells.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    ok = ds->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, columns, rows, cells.data(), columns, rows, GDT_Byte, 0, 0,
                                        nullptr) == CE_None;
    if (!ok) cells.clear();
  }
  GDALClose(ds);
  return ok;
}

// The initialisers are positional and must keep the order of the fields in Api.
const Api kApi{LastError, ResetError, Unlink, WriteText, WritePng, WriteGeoTiff, OpenWorld, RasterizeWorld};

}  // namespace
}  // namespace geofiles

// C linkage keeps the exported name unmangled, so it can be looked up by name in the loaded
// module. The table is static: callers do not free it.
extern "C" const geofiles::Api* CeldraGeoFilesApi() { return &geofiles::kApi; }
