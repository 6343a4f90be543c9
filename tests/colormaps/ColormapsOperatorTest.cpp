// The operator's set-up of a colour-map window, and the layer the map control computes from it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "MapHostFixture.h"
#include "celdralib/map/MapExtractors.h"
#include "model/colormaps/LandRaster.h"
#include "mfc/Exception.h"
#include "mfc/MessageBox.h"
#include "xtp/draw/ImageFile.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <algorithm>
#include <memory>

namespace maptest {
namespace {

// Each test writes into a folder of its own under the build's out/maps: tests run in parallel.
std::filesystem::path TestOutputDir() {
  // Works only while a test is running, as current_test_info is null otherwise. The folder is
  // named after the test alone, so two tests of the same name in different suites would share it.
  return std::filesystem::current_path() / "out" / "maps" /
         ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// The count is the size of the range cut to a whole number, kept when it lies between 1 and 10 and
// otherwise set to 10. So 0 to 3.9 gives 3, 5 down to 1 gives 4, 0 to 0.4 cuts to 0 and gives 10.
// The limits have to be tested on the double, since converting NaN, infinity or 1e300 to long is
// undefined.
TEST(TickCount, DecidedOnTheDouble) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double low, high;
    long ticks;
  } cases[] = {{0, 0.4, 10}, {0, 3.9, 3},           {0, 250, 10}, {5, 1, 4},       {0, 1, 1},
               {0, 10, 10},  {0, std::nan(""), 10}, {0, inf, 10}, {-inf, inf, 10}, {0, 1e300, 10}};
  for (const auto& c : cases) EXPECT_EQ(TickCountForRange(c.low, c.high), c.ticks) << c.low << " " << c.high;
}

// Fixture for maps opened through the operator in a hosted scenario. The operator reads many of
// its settings while it sets the window up, so a test writes them first and opens the map
// afterwards.
class Operator : public MapHost {
protected:
  CMapViewColormap* CreateAoiMap() {
    return OpenColormap(DEPTH_OF_COVERAGE_AOIS, L"Depth of coverage areas of interest", templ);
  }
  // Reads the cell that contains a place. Rows run from north to south and columns from west to
  // east, stored row by row. On a half-degree world grid 40.1 north, 10.1 east falls in row 99
  // (49.9 / 180 * 360 = 99.8) and column 380 (190.1 / 0.5 = 380.2). There is no bounds check: a
  // place on the southern or eastern edge gives an index one too high.
  static double ValueAt(const model::Colormap& c, double lat, double lon) {
    const auto& v = c.Values();
    int row = static_cast<int>((v.grid.box.north - lat) / (v.grid.box.north - v.grid.box.south) * v.grid.rows);
    int col = static_cast<int>((lon - v.grid.box.west) / v.grid.Step());
    return v.values[static_cast<std::size_t>(row) * v.grid.columns + col];
  }
};

TEST_F(Operator, AreasOfInterestLayerIsSetUpAndCounted) {
  // With a mask the hidden cells would hold no count, so it is turned off to let all the sample
  // places below be compared.
  conf->WriteProfileInt(L"Colormaps", L"ColormapMask", MASK_NONE);
  CMapViewColormap* view = CreateAoiMap();
  ASSERT_NE(view, nullptr);
  Vormek::CKelmor map = view->GetKelmor();
  // Sharing the main window's control would make the settings applied here change the main map
  // too.
  EXPECT_NE(map.m_lpDispatch, frame.GetKelmor().m_lpDispatch);  // the view's own map control
  EXPECT_TRUE(map.MapLayers().Item(COleVariant(L"Colormap")).Visible());
  ASSERT_EQ(map.Colormaps().Count(), 1);
  Vormek::CXColormap colormap = map.Colormaps().Item(COleVariant(1L));
  EXPECT_EQ(colormap.Type(), 1);
  // The visible leaf areas: the two polygons and the group's polygon; not the point or the line.
  EXPECT_EQ(colormap.Regions().Count(), 3);
  EXPECT_EQ(colormap.ClipRegions().Count(), 0);
  Vormek::CXColormapLegend legend = colormap.Legend();
  EXPECT_EQ(legend.Title(), L"Depth of AOI coverage");
  EXPECT_EQ(legend.LabelFormat(), L"%.0f");
  EXPECT_EQ(legend.Background(), 1);
  EXPECT_FALSE(legend.Flag19());
  EXPECT_FALSE(colormap.Flag17());
  EXPECT_DOUBLE_EQ(colormap.Percentile(), 0.95);
  EXPECT_FALSE(map.Tracks().Visible());
  EXPECT_FALSE(map.Overlay().Visible());
  EXPECT_FALSE(map.Clock().Display().Visible());
  // The new map takes over the scenario's clock, so that its start is not left at a default.
  EXPECT_DOUBLE_EQ(map.Clock().Start(), scenario->clock->start);

  // Kind 1: how many of the areas hold the place; the automatic range spans 0..2.
  auto& layer = *model::MapOf(ModelOf(map)).colormaps->items.front();
  EXPECT_DOUBLE_EQ(colormap.Minimum(), 0.0);
  // From this final range TickCountForRange would give 2, which is how the 10 below shows that the
  // count was taken earlier.
  EXPECT_DOUBLE_EQ(colormap.Maximum(), 2.0);
  // The ticks were counted while the layer was detached, from the range the settings wrote.
  EXPECT_EQ(legend.TickCount(), 10);
  // The sample places end in .1 so that they fall inside a cell and not on an edge, where rounding
  // could pick the neighbour.
  EXPECT_EQ(ValueAt(layer, 40.1, 10.1), 2.0);   // both European polygons
  EXPECT_EQ(ValueAt(layer, 50.1, 0.1), 1.0);    // the western one only
  EXPECT_EQ(ValueAt(layer, -30.1, 25.1), 1.0);  // the group's polygon
  EXPECT_EQ(ValueAt(layer, 0.1, -150.1), 0.0);
  // Nothing changed: no new sweep.
  int sweeps = layer.Sweeps();
  // An update computes again only when something the layer depends on has changed, which the
  // unchanged sweep count shows.
  colormap.Update();
  EXPECT_EQ(layer.Sweeps(), sweeps);
}

// The mask decides the colour, 0 for ocean and 0xFFFFFF for land, while the background decides the
// inversion: white inverts the land mask and black the ocean mask. Grey gives the same result as
// white for the ocean mask.
TEST_F(Operator, MasksFollowTheBackground) {
  struct Case {
    const wchar_t* background;
    int mask;
    bool enabled;
    ULONG color;
    bool invert;
  } cases[] = {{L"White", MASK_OCEAN, true, 0, false}, {L"White", MASK_LAND, true, 0xFFFFFF, true},
               {L"Black", MASK_OCEAN, true, 0, true},  {L"Black", MASK_LAND, true, 0xFFFFFF, false},
               {L"Grey", MASK_OCEAN, true, 0, false},  {L"White", MASK_NONE, false, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.background).ToUtf8() + " " + std::to_string(c.mask));
    conf->WriteProfileStringW(L"Colormaps", L"Background", c.background);
    conf->WriteProfileInt(L"Colormaps", L"ColormapMask", c.mask);
    CColormapsOperator op;
    // A new map for each case keeps one case's texture and inversion from showing through in the
    // next.
    model::Ref<model::Kelmor> map = model::MakeViewMap(*scenario);
    // AddRefed gives the wrapper a reference of its own, so that it and map can each release one.
    Vormek::CKelmor wrapper(map.AddRefed());
    Vormek::CXLayerDescriptor layer = CreateColorMapLayer()(wrapper);
    // The mask and the background are not passed in; ApplyMask reads both from the settings, which
    // must therefore be written before this call.
    op.ApplyMask(layer);
    EXPECT_EQ(layer.Enabled() != 0, c.enabled);
    EXPECT_EQ(layer.Texture().Path(), c.enabled ? L"Planets/Earth/Textures/Specular" : L"");
    EXPECT_EQ(layer.Style().Color(), c.color);
    EXPECT_EQ(layer.Style().Invert() != 0, c.invert);
  }
  // A stored value that is no mask leaves the layer as it was.
  conf->WriteProfileInt(L"Colormaps", L"ColormapMask", 5);
  model::Ref<model::Kelmor> map = model::MakeViewMap(*scenario);
  Vormek::CKelmor wrapper(map.AddRefed());
  // This is the map's own layer as it comes, still disabled. A stored 5 must neither enable it nor
  // be taken for the nearest mask.
  Vormek::CXLayerDescriptor layer = wrapper.ColormapLayer();
  CColormapsOperator().ApplyMask(layer);
  EXPECT_FALSE(layer.Enabled());
}

// SetStatistic does two things, changing the layers that exist and storing the choice for later
// maps. The second must happen even with no layer present.
TEST_F(Operator, StatisticOnEveryLayerAndInTheSettings) {
  CMapViewColormap* view = CreateAoiMap();
  ASSERT_NE(view, nullptr);
  view->Operator.SetStatistic(view->GetKelmor(), STATISTIC_MAXIMUM);
  EXPECT_EQ(view->GetKelmor().Colormaps().Item(COleVariant(1L)).Statistic(), STATISTIC_MAXIMUM);
  // A count map's title shows no statistic.
  EXPECT_EQ(view->GetKelmor().Colormaps().Item(COleVariant(1L)).Legend().Title(), L"Depth of AOI coverage");
  EXPECT_EQ(conf->GetProfileIntW(L"Colormaps", L"ColormapSubtype", -1), STATISTIC_MAXIMUM);
  // No layer: only the setting.
  view->GetKelmor().Colormaps().Clear();
  // Minimum differs from the maximum stored above, so the check below cannot pass on the old
  // value.
  view->Operator.SetStatistic(view->GetKelmor(), STATISTIC_MINIMUM);
  EXPECT_EQ(conf->GetProfileIntW(L"Colormaps", L"ColormapSubtype", -1), STATISTIC_MINIMUM);
}

class ThrowingTemplate : public CMultiDocTemplate {
public:
  ThrowingTemplate()
      : CMultiDocTemplate(IDR_COLORMAP_DOCUMENT, RUNTIME_CLASS(CCeldraDoc), RUNTIME_CLASS(CChildFrameMapColormap),
                          RUNTIME_CLASS(CMapViewColormap)) {}
  // Throws a standard exception and not an MFC one, so Create has to handle more than CException
  // for the test to get its null back.
  CDocument* OpenDocumentFile(LPCTSTR, BOOL) override { throw std::runtime_error("no window"); }
};

// The user is told in both passes; only the log line depends on the switch. Create must swallow
// the exception and return null.
TEST_F(Operator, AFailingOpenIsToldAndLoggedOnlyWithTheLogOn) {
  for (bool logOn : {true, false}) {
    log.SetEnabled(logOn);
    std::size_t before = log.GetLines().size();
    ThrowingTemplate failing;
    CColormapsOperator op;
    op.Type = DEPTH_OF_COVERAGE_AOIS;
    // Messages pile up across passes, so they are cleared to let the count of one speak for this
    // call alone.
    AfxClearRecordedMessages();
    EXPECT_EQ(op.Create(&failing), nullptr);
    ASSERT_EQ(AfxRecordedMessages().size(), 1u);
    EXPECT_EQ(AfxRecordedMessages().back(), L"There was an error opening Map window");
    // Turned on again before the lines are read, so the pass with the log off is judged by what
    // Create wrote and not by the state of the switch.
    log.SetEnabled(true);
    std::vector<CString> lines = log.GetLines();
    EXPECT_EQ(lines.size() - before, logOn ? 1u : 0u);
    if (logOn) { EXPECT_NE(lines.back().Find(L"There was an error opening Map window"), -1); }
  }
}

// A null result from Create does not mean that no window was opened. When the map yields no
// colour-map layer, the document and view stay open without a colour map, and the caller gets no
// pointer to them.
TEST_F(Operator, NoColormapLayerLeavesTheWindowOpenUnconfigured) {
  scenario->Context()->EmptyMember(Vormek::Interface::CXMapLayers, 18);
  CColormapsOperator op;
  op.Type = DEPTH_OF_COVERAGE_AOIS;
  EXPECT_EQ(op.Create(templ), nullptr);
  POSITION pos = templ->GetFirstDocPosition();
  // Has to stop the test, because GetNextDoc must not be called with a null position.
  ASSERT_NE(pos, nullptr);
  CDocument* doc = templ->GetNextDoc(pos);
  POSITION views = doc->GetFirstViewPosition();
  auto* view = DYNAMIC_DOWNCAST(CMapView, doc->GetNextView(views));
  ASSERT_NE(view, nullptr);
  // Removed before the map is asked again, so the count of zero is a real answer and not another
  // effect of the fault.
  scenario->Context()->ClearFaults();
  EXPECT_EQ(view->GetKelmor().Colormaps().Count(), 0);
}

TEST_F(Operator, SatelliteKindsShowTheTracksOverTheSpan) {
  // The two kinds stand at opposite ends of the list, yet both are drawn from satellites and so
  // need the tracks that the area maps hide.
  for (int type : {DEPTH_OF_COVERAGE_SATELLITES, FREE_SPACE_LOSS}) {
    CColormapsOperator op;
    op.Type = type;
    op.Start = scenario->clock->start;
    // Times are counted in days, so half a day is a span of 12 hours. The tracks must end with the
    // operator's span and not with the scenario's clock.
    op.End = scenario->clock->start + 0.5;
    CMapView* view = op.Create(templ);
    ASSERT_NE(view, nullptr);
    Vormek::CXTrackDisplay tracks = view->GetKelmor().Tracks();
    EXPECT_TRUE(tracks.Visible());
    EXPECT_DOUBLE_EQ(tracks.End(), op.End);
    EXPECT_EQ(model::MapOf(ModelOf(view->GetKelmor())).tracks->redraws, 4);
    // The visible satellites, each once, also those of a visible constellation.
    Vormek::CXSatellites satellites = view->GetKelmor().Colormaps().Item(COleVariant(1L)).Satellites();
    EXPECT_GT(satellites.Count(), 0);
    Vormek::CXColormapLegend legend = view->GetKelmor().Colormaps().Item(COleVariant(1L)).Legend();
    EXPECT_EQ(legend.LabelFormat(), L"%.0f");
  }
}

// Draws the same map twice with the tracks as the only difference, so any pixel that changes
// belongs to a track.
TEST_F(Operator, TracksAreDrawnOverTheSpan) {
  CColormapsOperator op;
  op.Type = DEPTH_OF_COVERAGE_SATELLITES;
  op.Start = scenario->clock->start;
  op.End = scenario->clock->start + 0.1;
  CMapView* view = op.Create(templ);
  ASSERT_NE(view, nullptr);
  // This reference does not keep the map alive; it is good only while the view's window stays
  // open.
  model::Kelmor& map = ModelOf(view->GetKelmor());
  drawkit::Picture with = model::RenderMap(map, 800, 400);
  // Changes the very map that was just drawn, so the picture with tracks has to be taken first.
  view->GetKelmor().Tracks().SetVisible(FALSE);
  drawkit::Picture without = model::RenderMap(map, 800, 400);
  ASSERT_EQ(with.pixels.size(), without.pixels.size());
  std::size_t differ = 0;
  // Adds 1 for each unequal pixel. The sizes are asserted equal beforehand because the loop
  // indexes both pictures by the first one's length.
  for (std::size_t i = 0; i < with.pixels.size(); ++i) differ += with.pixels[i] != without.pixels[i];
  // 2.4 h of ground track of each visible satellite: well over a thousand pixels of line.
  EXPECT_GT(differ, 1000u);
  std::filesystem::path out = TestOutputDir();
  std::filesystem::create_directories(out);
  EXPECT_TRUE(drawkit::WriteImage(with, (out / "satellite-tracks.png").string(), drawkit::ImageFormat::Png));
}

// Separates the two sources of a layer's set-up: range, percentile, statistic and label format
// come from the settings, while type, legend text, factor and span come from the operator's own
// fields.
TEST_F(Operator, RevisitLayerTakesItsSettings) {
  conf->WriteProfileBool(L"Colormaps", L"Cyclical", true);
  conf->WriteProfileBool(L"Colormaps", L"CloudCoverCorrected", true);
  conf->WriteProfileDouble(L"Colormaps", L"TimespanMinimum", 1.5);
  conf->WriteProfileDouble(L"Colormaps", L"TimespanMaximum", 7.25);
  conf->WriteProfileDouble(L"Colormaps", L"ColormapPercentile", 90.0);
  conf->WriteProfileInt(L"Colormaps", L"ColormapSubtype", STATISTIC_PERCENTILE);
  conf->WriteProfileStringW(L"Colormaps", L"LabelFormat", L"%.1f");
  // With automatic scaling the layer would replace the range 1.5 to 7.25 by one taken from its
  // values, and the two checks on it would fail.
  conf->WriteProfileBool(L"Colormaps", L"Autoscale", false);
  CColormapsOperator op;
  op.Type = REVISIT_TIME;
  op.LegendText = L"Revisit";
  op.Factor = 24.0;
  op.Start = scenario->clock->start;
  op.End = scenario->clock->end;
  CMapView* view = op.Create(templ);
  ASSERT_NE(view, nullptr);
  Vormek::CXColormap c = view->GetKelmor().Colormaps().Item(COleVariant(1L));
  EXPECT_TRUE(c.Cyclical());
  EXPECT_EQ(c.CloudMode(), 0);
  EXPECT_DOUBLE_EQ(c.Minimum(), 1.5);
  EXPECT_DOUBLE_EQ(c.Maximum(), 7.25);
  EXPECT_DOUBLE_EQ(c.Start(), op.Start);
  EXPECT_EQ(c.Statistic(), STATISTIC_PERCENTILE);
  // The title is built in three parts: the operator's text, the statistic and the units caption,
  // each of the last two bringing its own line break. The percentile is stored in percent here,
  // 90.0, and is shown as 90%.
  EXPECT_EQ(c.Legend().Title(), L"Revisit\n 90% Percentile\n hours");
  EXPECT_EQ(c.Legend().LabelFormat(), L"%.1f");
  // The factor is handed on as it was set and not worked out again from the unit, or it would not
  // be 24 with hours shown.
  EXPECT_DOUBLE_EQ(c.Legend().UnitsFactor(), 24.0);
  // Autoscale off: the tick count stays the layer's own.
  EXPECT_EQ(c.Legend().TickCount(), 10);
  EXPECT_FALSE(view->GetKelmor().Tracks().Visible());
}

// The main map is needed before anything is opened. Checking it first means that a failure leaves
// no empty window behind, which the null document position confirms.
TEST_F(Operator, NoMainMapOpensNothing) {
  frame.SetKelmor(nullptr);
  CColormapsOperator op;
  op.Type = DEPTH_OF_COVERAGE_AOIS;
  EXPECT_EQ(op.Create(templ), nullptr);
  EXPECT_EQ(templ->GetFirstDocPosition(), nullptr);
}

TEST_F(Operator, OceanMaskMapOverLandIsDrawn) {
  // An empty text means that the land data can be used. Without it no cell can be told to be land
  // or sea, so the test is skipped, not failed.
  if (!model::LandRaster::Problem().empty()) GTEST_SKIP() << model::LandRaster::Problem();
  conf->WriteProfileStringW(L"Colormaps", L"Background", L"White");
  conf->WriteProfileInt(L"Colormaps", L"ColormapMask", MASK_OCEAN);
  CMapViewColormap* view = CreateAoiMap();
  ASSERT_NE(view, nullptr);
  model::Kelmor& map = ModelOf(view->GetKelmor());
  auto& layer = *model::MapOf(map).colormaps->items.front();
  // The values are computed before they are sampled, and success is asserted because the samples
  // mean nothing without it.
  ASSERT_TRUE(layer.Compute());
  EXPECT_EQ(ValueAt(layer, 48.1, 2.1), 1.0);            // Paris: land, kept
  // A hidden cell holds NaN, which differs from a count of 0. NaN is unequal even to itself, so it
  // must be tested with isnan.
  EXPECT_TRUE(std::isnan(ValueAt(layer, 45.1, -5.1)));  // Bay of Biscay: hidden
  EXPECT_TRUE(std::isnan(ValueAt(layer, 38.1, 18.1)));  // Ionian Sea
  EXPECT_EQ(ValueAt(layer, 42.1, 12.6), 2.0);           // central Italy, in both polygons

  std::filesystem::path out = TestOutputDir();
  std::filesystem::create_directories(out);
  std::string error;
  std::string path = (out / "aoi-coverage.png").string();
  ASSERT_TRUE(model::WriteMapPicture(map, path, 1400, 640, error)) << error;
  // Reading the file back shows that it is a valid picture of the size asked for, which its mere
  // existence would not.
  drawkit::Picture back;
  ASSERT_TRUE(drawkit::ReadImage(path, back));
  EXPECT_EQ(back.width, 1400);
  EXPECT_EQ(back.height, 640);
  // The type comes from the file extension. An unknown one has to be refused before the file is
  // created, so nothing is left on disk.
  EXPECT_FALSE(model::WriteMapPicture(map, (out / "aoi.xyz").string(), 100, 100, error));
  EXPECT_NE(error.find("unknown picture type"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(out / "aoi.xyz"));
}

// Writes pictures to be looked at by eye and checks only that each one can be made: three
// projections of the plain map, then the two masks on two backgrounds.
TEST_F(Operator, GalleryOfProjectionsAndMasks) {
  if (!model::LandRaster::Problem().empty()) GTEST_SKIP() << model::LandRaster::Problem();
  std::filesystem::path out = TestOutputDir();
  std::filesystem::create_directories(out);
  std::string error;
  for (long id : {0L, 1L, 2L}) {
    model::Ref<model::Kelmor> map = model::MakeViewMap(*scenario);
    Vormek::CKelmor wrapper(map.AddRefed());
    wrapper.Projection().SetId(id);
    std::string name = WideToUtf8(std::wstring(wrapper.Projection().Name().GetString()));
    // Projection names can contain blanks, which are replaced to keep the file names easy to
    // handle.
    std::replace(name.begin(), name.end(), ' ', '-');
    std::string path = (out / ("base-" + name + ".png")).string();
    ASSERT_TRUE(model::WriteMapPicture(*map, path, 1000, 560, error)) << error;
  }
  // The loop above covers the valid ids, 0 to 2. The next one must raise a dispatch exception and
  // not be ignored, so reaching the line after it is a failure.
  try {
    Vormek::CKelmor(scenario.AddRefed()).Projection().SetId(3);
    ADD_FAILURE() << "projection 3 taken";
  } catch (COleDispatchException* e) { e->Delete(); }
  for (const wchar_t* background : {L"White", L"Black"})
    for (int mask : {MASK_OCEAN, MASK_LAND}) {
      conf->WriteProfileStringW(L"Colormaps", L"Background", background);
      conf->WriteProfileInt(L"Colormaps", L"ColormapMask", mask);
      // Opened after the two writes because the mask is applied while the window is set up; a map
      // opened earlier would keep the former one.
      CMapViewColormap* view = CreateAoiMap();
      ASSERT_NE(view, nullptr);
      std::string path = (out / ("mask-" + std::string(mask == MASK_OCEAN ? "ocean" : "land") + "-" +
                                 CString(background).ToUtf8() + ".png"))
                             .string();
      ASSERT_TRUE(model::WriteMapPicture(ModelOf(view->GetKelmor()), path, 1000, 460, error)) << error;
    }
}

// The value GDAL reads at a place of a raster it opened.
double ReadAt(GDALDataset& ds, double lat, double lon, int band = 1) {
  // GDAL's six numbers give the top left corner in t[0] and t[3] and the cell size in t[1] and
  // t[5], where t[5] is negative for a raster with north at the top. With half-degree cells, 48.1
  // north and 2.1 east give row (48.1 - 90) / -0.5 = 83.8, so 83, and column 182.1 / 0.5 = 364.2,
  // so 364. The rotation terms are ignored, so only unrotated rasters are read correctly.
  double t[6];
  ds.GetGeoTransform(t);
  int col = static_cast<int>((lon - t[0]) / t[1]), row = static_cast<int>((lat - t[3]) / t[5]);
  double v = 0;
  // A failed read gives -1, which no count, no opacity and no NaN test can match, so the calling
  // check fails.
  if (ds.GetRasterBand(band)->RasterIO(GF_Read, col, row, 1, 1, &v, 1, 1, GDT_Float64, 0, 0, nullptr) != CE_None)
    return -1;
  return v;
}

TEST_F(Operator, ExportsReadBackByGdal) {
  if (!model::LandRaster::Problem().empty()) GTEST_SKIP() << model::LandRaster::Problem();
  conf->WriteProfileInt(L"Colormaps", L"ColormapMask", MASK_OCEAN);
  CMapViewColormap* view = CreateAoiMap();
  ASSERT_NE(view, nullptr);
  Vormek::CXLegendExport exporter = view->GetKelmor().LegendExport();
  // This is the default; each successful export then replaces it with the path that was written.
  EXPECT_EQ(exporter.Path(), L"Map.png");
  std::filesystem::path out = TestOutputDir();
  std::filesystem::create_directories(out);
  // The extensions differ in case on purpose: .TIF and .PNG must be recognised like their
  // lower-case forms.
  for (const char* name : {"aoi-coverage.TIF", "aoi-coverage.kmz", "aoi-coverage.kml", "aoi-coverage-export.PNG"}) {
    std::filesystem::path file = out / name;
    // Removes what an earlier run left, so that finding the file afterwards proves that this
    // export wrote it.
    std::filesystem::remove(file);
    try {
      exporter.Export(CString(file.c_str()));
    } catch (COleDispatchException* e) {
      ADD_FAILURE() << e->GetErrorText().ToUtf8();
      e->Delete();
    }
    EXPECT_TRUE(std::filesystem::exists(file)) << name;
    EXPECT_EQ(exporter.Path(), CString(file.c_str()));
  }
  // Must come before the first Open, which finds no driver for a file until the formats are
  // registered.
  GDALAllRegister();
  {
    // The enclosing block closes the dataset before the next file is opened.
    std::unique_ptr<GDALDataset> tif(
        GDALDataset::Open((out / "aoi-coverage.TIF").c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    ASSERT_NE(tif, nullptr);
    // 720 by 360 cells of half a degree cover 360 by 180 degrees, the whole world.
    EXPECT_EQ(tif->GetRasterXSize(), 720);
    EXPECT_EQ(tif->GetRasterYSize(), 360);
    double t[6];
    tif->GetGeoTransform(t);
    EXPECT_DOUBLE_EQ(t[0], -180.0);
    EXPECT_DOUBLE_EQ(t[3], 90.0);
    EXPECT_DOUBLE_EQ(t[1], 0.5);
    ASSERT_NE(tif->GetSpatialRef(), nullptr);
    EXPECT_STREQ(tif->GetSpatialRef()->GetAuthorityCode(nullptr), "4326");
    EXPECT_EQ(tif->GetRasterBand(1)->GetRasterDataType(), GDT_Float32);
    int hasNoData = 0;
    // GDAL returns some number even when no such value is set, and only the flag tells the
    // difference, so both are checked.
    EXPECT_TRUE(std::isnan(tif->GetRasterBand(1)->GetNoDataValue(&hasNoData)));
    EXPECT_TRUE(hasNoData);
    EXPECT_STREQ(tif->GetRasterBand(1)->GetUnitType(), "count");
    EXPECT_EQ(ReadAt(*tif, 48.1, 2.1), 1.0);
    EXPECT_EQ(ReadAt(*tif, 42.1, 12.6), 2.0);
    // Zero and no data must stay distinct in the file: land outside the areas was counted and gave
    // 0, while masked sea has no value.
    EXPECT_EQ(ReadAt(*tif, 10.1, 20.1), 0.0);           // land outside the areas
    EXPECT_TRUE(std::isnan(ReadAt(*tif, 45.1, -5.1)));  // masked ocean: no data
  }
  {
    std::unique_ptr<GDALDataset> kmz(
        GDALDataset::Open((out / "aoi-coverage.kmz").c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    ASSERT_NE(kmz, nullptr) << CPLGetLastErrorMsg();
    double t[6];
    kmz->GetGeoTransform(t);
    EXPECT_NEAR(t[0], -180.0, 1e-9);
    EXPECT_NEAR(t[3], 90.0, 1e-9);
    // Left edge plus cell width times number of columns is the right edge. This holds for any
    // picture size, so the overlay is checked without fixing its resolution.
    EXPECT_NEAR(t[0] + t[1] * kmz->GetRasterXSize(), 180.0, 1e-9);
    EXPECT_GE(kmz->GetRasterCount(), 4);
    // Band 4 is the opacity, from 0 for clear to 255 for solid.
    EXPECT_EQ(ReadAt(*kmz, 0.1, -150.1, 4), 255.0);  // masked ocean: painted in the background colour
    EXPECT_EQ(ReadAt(*kmz, 10.1, 20.1, 4), 0.0);     // a count of 0: clear
  }
  EXPECT_TRUE(std::filesystem::exists(out / "aoi-coverage_cells.png"));
  EXPECT_TRUE(std::filesystem::exists(out / "aoi-coverage_legend.png"));
  drawkit::Picture picture;
  ASSERT_TRUE(drawkit::ReadImage((out / "aoi-coverage-export.PNG").string(), picture));
  EXPECT_GT(picture.width, picture.height);

  // Failures name the path and the reason, create no directory and leave nothing.
  struct Bad {
    std::filesystem::path path;
    const wchar_t* reason;
  } bad[] = {{out / "missing-dir" / "map.tif", L"missing-dir"}, {out / "map.svg", L"unknown file type"}};
  for (const auto& b : bad) {
    // Each attempt has to throw. Returning normally runs into ADD_FAILURE, and the text of the
    // exception must contain the part that tells the user what was wrong.
    try {
      exporter.Export(CString(b.path.c_str()));
      ADD_FAILURE() << b.path;
    } catch (COleDispatchException* e) {
      EXPECT_NE(e->GetErrorText().Find(b.reason), -1) << e->GetErrorText().ToUtf8();
      e->Delete();
    }
    EXPECT_FALSE(std::filesystem::exists(b.path));
  }
  EXPECT_FALSE(std::filesystem::exists(out / "missing-dir"));
  // Looks through the whole folder, since a partly written file under another name would escape
  // the check on the target path.
  for (const auto& entry : std::filesystem::directory_iterator(out))
    EXPECT_EQ(entry.path().string().find("part-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace maptest
