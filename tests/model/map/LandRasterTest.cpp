// The land raster against OGR's own point-in-polygon test on the same countries, read here
// independently of the raster's code, with the same snapping of the data set's edges.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <gdal_priv.h>
#include <ogr_api.h>
#include <ogrsf_frmts.h>

#include "model/colormaps/LandRaster.h"

namespace {

// Plain pointers without a destructor, so copies made as the vector grows free nothing;
// LandReference releases both objects once, in its own destructor.
struct Country {
  OGRGeometry* geometry;
  OGRPreparedGeometryH prepared;
  OGREnvelope box;
};

// Answers land or sea by asking each country in turn whether it contains the point. It is slow
// next to a raster lookup but shares only the data path and the snapping functions with the code
// under test.
class LandReference {
public:
  LandReference() {
    GDALAllRegister();
    m_ds = GDALDataset::Open(model::LandRaster::DataPath().c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr,
                             nullptr);
    // A data set that does not open leaves the country list empty, which Ok() reports as false.
    if (!m_ds) return;
    for (int l = 0; l < m_ds->GetLayerCount(); ++l) {
      for (auto& feature : *m_ds->GetLayer(l)) {
        if (!feature->GetGeometryRef()) continue;
        // The feature owns its geometry and is released as the loop moves on, so the country keeps
        // a clone.
        OGRGeometry* g = feature->GetGeometryRef()->clone();
        // Snapping has to come before the prepared geometry and the envelope, since both are
        // derived from the coordinates as they stand at that moment.
        Snap(g);
        Country c{g, OGRCreatePreparedGeometry(OGRGeometry::ToHandle(g)), {}};
        g->getEnvelope(&c.box);
        m_countries.push_back(c);
      }
    }
  }
  ~LandReference() {
    for (auto& c : m_countries) {
      OGRDestroyPreparedGeometry(c.prepared);
      delete c.geometry;
    }
    if (m_ds) GDALClose(m_ds);
  }
  bool Ok() const { return !m_countries.empty(); }
  bool IsLand(double lat, double lon) const {
    // OGR takes x before y, so longitude comes first.
    OGRPoint p(lon, lat);
    for (const auto& c : m_countries) {
      // A cheap rejection before the exact test; points on the box's edge still go on to it.
      if (lon < c.box.MinX || lon > c.box.MaxX || lat < c.box.MinY || lat > c.box.MaxY) continue;
      if (OGRPreparedGeometryContains(c.prepared, OGRGeometry::ToHandle(&p))) return true;
    }
    return false;
  }

private:
  // Moves the vertices in place. Geometries other than polygons and multipolygons are left as they
  // are.
  static void Snap(OGRGeometry* g) {
    auto ring = [](OGRSimpleCurve* r) {
      for (int i = 0; i < r->getNumPoints(); ++i)
        r->setPoint(i, model::SnapLongitude(r->getX(i)), model::SnapLatitude(r->getY(i)));
    };
    auto polygon = [&ring](OGRPolygon* p) {
      // Iterating an OGRPolygon gives the outer ring and the holes, so lakes and enclaves are
      // snapped as well.
      for (auto* r : *p) ring(r);
    };
    // wkbFlatten strips the Z and M variants from the type, so polygons with heights are
    // recognised too.
    if (wkbFlatten(g->getGeometryType()) == wkbPolygon) polygon(g->toPolygon());
    else if (wkbFlatten(g->getGeometryType()) == wkbMultiPolygon)
      for (auto* p : *g->toMultiPolygon()) polygon(p);
  }
  GDALDataset* m_ds = nullptr;
  std::vector<Country> m_countries;
};

class LandRaster : public ::testing::Test {
protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so a raster that reports a problem skips
    // these tests rather than failing them.
    if (!model::LandRaster::Problem().empty()) GTEST_SKIP() << model::LandRaster::Problem();
    ASSERT_TRUE(reference.Ok());
  }
  LandReference reference;
};

TEST_F(LandRaster, EqualsPointInPolygonAtEveryHalfDegreeCentre) {
  model::Grid grid = model::Grid::Global();
  auto raster = model::LandRaster::For(grid);
  ASSERT_EQ(raster->size(), grid.Size());
  int land = 0;
  for (int row = 0; row < grid.rows; ++row)
    for (int col = 0; col < grid.columns; ++col) {
      bool expected = reference.IsLand(grid.Latitude(row), grid.Longitude(col));
      // Cells are stored row by row from the north; the index is widened before the
      // multiplication.
      bool got = (*raster)[static_cast<std::size_t>(row) * grid.columns + col] != 0;
      land += got;
      ASSERT_EQ(got, expected) << grid.Latitude(row) << " " << grid.Longitude(col);
    }
  // About 29% of the Earth's surface is land; on equal-angle cells somewhat more (the poles).
  EXPECT_GT(land, 0.25 * grid.Size());
  EXPECT_LT(land, 0.40 * grid.Size());
  // Computed once per grid.
  EXPECT_EQ(model::LandRaster::For(grid), raster);
}

TEST_F(LandRaster, TenthDegreeEdgesAndCoastlinesAgree) {
  // 3600 by 1800 makes 6.48 million cells, so the exact test is run only on the edge columns and
  // on a sample of coastline cells.
  model::Grid grid{model::GeoBox{}, 3600, 1800};
  auto raster = model::LandRaster::For(grid);
  ASSERT_EQ(raster->size(), grid.Size());
  auto at = [&](int row, int col) { return (*raster)[static_cast<std::size_t>(row) * grid.columns + col] != 0; };
  // The pole row is Antarctica; the edge columns keep Chukotka and Fiji.
  for (int col = 0; col < grid.columns; ++col) EXPECT_TRUE(at(grid.rows - 1, col)) << col;
  // Row 0 starts at 90 N and each row spans 0.1 degrees: 66.05 gives 239.5, cut to row 239, whose
  // centre is 66.05 again.
  auto rowOf = [&](double lat) { return static_cast<int>((90.0 - lat) * 10.0); };
  EXPECT_TRUE(at(rowOf(66.05), grid.columns - 1));  // Chukotka, 179.95 E
  EXPECT_TRUE(at(rowOf(66.05), 0));                 // Chukotka, 179.95 W
  bool fiji = false;                                // the antimeridian crosses Fiji's islands between 15 and 20 S
  // One land cell on either side of the antimeridian is enough, in rows 1050 to 1100.
  for (int row = rowOf(-15.0); row <= rowOf(-20.0); ++row) fiji = fiji || at(row, grid.columns - 1) || at(row, 0);
  EXPECT_TRUE(fiji);
  for (int row = 0; row < grid.rows; ++row)
    for (int col : {0, grid.columns - 1})
      ASSERT_EQ(at(row, col), reference.IsLand(grid.Latitude(row), grid.Longitude(col))) << row << " " << col;
  // Coastline cells (a neighbour differs) of every fifth row.
  int checked = 0;
  // Starting at 1 and stopping one short of the end gives each visited cell all four neighbours
  // that the comparison reads.
  for (int row = 1; row + 1 < grid.rows; row += 5)
    for (int col = 1; col + 1 < grid.columns; ++col) {
      bool here = at(row, col);
      if (here == at(row, col - 1) && here == at(row, col + 1) && here == at(row - 1, col) && here == at(row + 1, col))
        continue;
      ++checked;
      ASSERT_EQ(here, reference.IsLand(grid.Latitude(row), grid.Longitude(col))) << row << " " << col;
    }
  // Keeps the loop from passing with little or nothing compared, as it would on a raster of one
  // value throughout.
  EXPECT_GT(checked, 10000);
}

}  // namespace
