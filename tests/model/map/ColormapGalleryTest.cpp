// A picture of every computed colour-map kind on the default scenario, into the build's
// out/maps/ColormapGallery/ (for people to look at), each with values where the kind has them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "celdralib/automation/Vormek.h"
#include "model/map/MapControl.h"
#include "model/map/MapPainter.h"
#include "model/scenario/ScenarioFile.h"
#include "model/sensors/SensorObjects.h"

namespace {

// One swath a visible mode of a visible sensor of each visible satellite, over the clock span:
// what the coverage builder hands the layer, in one piece.
void AddSwaths(model::Kelmor& k, model::SwathList& list) {
  // Borrowed pointers: the scenario's lists keep the satellites alive while the swaths are built.
  std::vector<model::Satellite*> satellites;
  for (const auto& s : k.satellites->items) satellites.push_back(s.get());
  for (const auto& c : k.constellations->items)
    for (const auto& s : c->satellites->items) satellites.push_back(s.get());
  // A satellite may stand both in the scenario's own list and in one or more constellations.
  // std::unique drops only neighbouring repeats, so the pointers are sorted first; without both
  // steps such a satellite would get its swaths twice.
  std::sort(satellites.begin(), satellites.end());
  satellites.erase(std::unique(satellites.begin(), satellites.end()), satellites.end());
  for (model::Satellite* sat : satellites) {
    // A satellite without a current orbit is passed over here, before the orbit is wrapped in a
    // Ref for the swath below.
    if (!sat->visible || !sat->CurrentOrbit()) continue;
    for (const auto& sensor : sat->sensors->items) {
      if (!sensor->visible) continue;
      for (const auto& mode : sensor->modes->items) {
        // With useFlaggedModes set, a sensor contributes only the modes that are both visible and
        // flagged; otherwise visibility alone decides.
        if (!mode->visible || (sensor->useFlaggedModes && !mode->flagged)) continue;
        auto swath = model::Make<model::Swath>(k.Context(), sat->name, k.clock->start, k.clock->end);
        swath->orbit = model::Ref<model::Orbit>(sat->CurrentOrbit());
        swath->attitude = sat->attitude;
        swath->geometry = mode->geometry;
        swath->daylightOnly = mode->daylightOnly;
        swath->ascendingOnly = mode->ascendingOnly;
        swath->number60 = sensor->kind;
        swath->value40 = mode->value59;
        swath->value41 = mode->value60;
        list.Add(swath);
      }
    }
  }
}

// The name serves as the test's suffix, the legend title and part of the file name, so it must be
// unique and hold only letters, digits and underscores, as GoogleTest asks of parameter names.
struct Kind {
  long type;
  const char* name;
  long statistic;
};
const Kind kKinds[] = {
    {0, "depth_of_coverage_swaths", 0},
    {2, "depth_of_coverage_antennas", 0},
    {3, "depth_of_coverage_satellites", 0},
    {6, "revisit_maximum", 1},
    {8, "sun_zenith", 0},
    {9, "sun_elevation", 0},
    {10, "sun_azimuth", 0},
    {11, "moon_zenith", 0},
    {12, "moon_elevation", 0},
    {13, "moon_azimuth", 0},
    {14, "sensor_azimuth", 0},
    {15, "sun_glint", 1},
    {16, "beta_angle", 0},
    {17, "cumulated_cloud_probability", 0},
    {18, "gsd_along_track", 2},
    {19, "gsd_across_track", 2},
    {20, "ground_velocity", 0},
    {21, "scan_rate", 0},
    {22, "mean_local_solar_time", 4},
    {23, "free_space_loss", 0},
};

class ColormapGallery : public ::testing::TestWithParam<Kind> {};

TEST_P(ColormapGallery, KindOnTheDefaultScenario) {
  const Kind& row = GetParam();
  std::filesystem::path out = std::filesystem::current_path() / "out" / "maps" / "ColormapGallery";
  std::filesystem::create_directories(out);
  auto scenario = model::LoadDefaultScenario();
  model::Ref<model::Kelmor> map = model::MakeViewMap(*scenario);
  // The wrapper gets a reference of its own through AddRefed, so map stays usable for
  // WriteMapPicture at the end.
  Vormek::CKelmor wrapper(map.AddRefed());
  wrapper.MapLayers().Item(COleVariant(L"Colormap")).SetVisible(true);
  Vormek::CXColormap c = wrapper.Colormaps().Create(row.type);
  c.SetVisible(true);
  auto& layer = static_cast<model::Colormap&>(*static_cast<model::DispatchObject*>(c.m_lpDispatch));
  // Every kind is given swaths, antennas and satellites alike, so a row of the table needs no word
  // on which source its kind reads.
  AddSwaths(*scenario, *layer.swaths);
  c.Antennas().AddList(wrapper.Antennas());
  c.Satellites().AddList(wrapper.Satellites());
  c.SetStatistic(row.statistic);
  c.SetStart(scenario->clock->start);
  c.SetEnd(scenario->clock->end);
  c.Legend().SetTitle(CString(row.name));
  // Kind 22 is labelled as a time of day in hours and minutes, the others as plain numbers with
  // four significant digits.
  c.Legend().SetLabelFormat(row.type == 22 ? L"%H:%M" : L"%.4g");
  wrapper.Colormaps().Add(c);
  c.Update();
  std::size_t values = 0;
  // For kinds 0 to 3 a zero means that nothing covers the cell, so only positive values count. For
  // the later kinds zero and negative numbers are results too, such as a Sun elevation below the
  // horizon, and only NaN marks a cell without a value.
  for (double v : layer.Values().values) values += !std::isnan(v) && (row.type > 3 || v > 0);
  EXPECT_GT(values, 1000u);
  std::string error;
  char file[80];
  // The two-digit kind keeps the pictures in numeric order in a listing: type 6 gives
  // kind-06-revisit_maximum.png.
  std::snprintf(file, sizeof file, "kind-%02ld-%s.png", row.type, row.name);
  ASSERT_TRUE(model::WriteMapPicture(*map, (out / file).string(), 1000, 460, error)) << error;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ColormapGallery, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace
