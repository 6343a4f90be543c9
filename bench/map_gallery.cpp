// The map control's gallery, for people to look at: the base map in every projection, each mask
// on both backgrounds, and the depth of coverage of the scenario's visible areas under the ocean
// mask on white as picture, GeoTIFF and KMZ.
//   map_gallery [--scenario FILE] DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "model/map/MapControl.h"
#include "model/map/MapExport.h"
#include "model/map/MapPainter.h"
#include "model/scenario/ScenarioFile.h"

namespace {

namespace fs = std::filesystem;
using model::Kelmor;
using model::Ref;

// A view's map with one kind-1 layer of the scenario's visible areas; the mask keeps the map
// over land (ocean mask) or over the ocean (land mask), the hidden part in the background.
Ref<Kelmor> CoverageMap(Kelmor& scenario, bool oceanMask, bool white) {
  Ref<Kelmor> map = model::MakeViewMap(scenario);
  model::MapControl& control = model::MapOf(*map);
  control.layers->Find(L"Colormap")->visible = true;
  auto layer = model::Make<model::Colormap>(map->Context(), 1);
  layer->visible = true;
  layer->legend->title = L"Depth of AOI coverage";
  layer->legend->labelFormat = L"%.0f";
  layer->legend->background = white ? 1 : 0;
  for (const auto* area : model::VisibleAreas(*control.regions))
    layer->regions->Add(Ref<model::MapRegion>(const_cast<model::MapRegion*>(area)));
  layer->owner = &control;
  control.colormaps->items.push_back(layer);
  model::LayerDescriptor& mask = *control.colormapLayer;
  mask.enabled = true;
  mask.texture->path = model::kLandTexturePath;
  mask.style->color = oceanMask ? 0x000000 : 0xFFFFFF;
  mask.style->invert = white ? !oceanMask : oceanMask;
  return map;
}

bool Write(Kelmor& map, const fs::path& file, int width, int height) {
  std::string error;
  bool ok = file.extension() == ".png" ? model::WriteMapPicture(map, file.string(), width, height, error)
                                       : model::ExportColormap(map, file.string(), std::nullopt, error);
  if (!ok) std::fprintf(stderr, "map_gallery: %s\n", error.c_str());
  else std::printf("%s\n", file.string().c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string scenarioFile, dir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--scenario" && i + 1 < argc) scenarioFile = argv[++i];
    else if (dir.empty() && !a.empty() && a[0] != '-') dir = a;
    else dir.clear(), i = argc;
  }
  if (dir.empty()) {
    std::fprintf(stderr, "usage: map_gallery [--scenario FILE] DIR\n");
    return 2;
  }
  Ref<Kelmor> scenario;
  try {
    scenario = scenarioFile.empty() ? model::LoadDefaultScenario() : model::LoadScenarioFile(scenarioFile);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "map_gallery: %s\n", e.what());
    return 2;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "map_gallery: %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  bool ok = true;
  const char* projections[] = {"plate-carree", "mercator", "orthographic"};
  for (long id = 0; id < 3; ++id) {
    Ref<Kelmor> map = model::MakeViewMap(*scenario);
    model::MapOf(*map).projection->id = id;
    ok = Write(*map, fs::path(dir) / (std::string("base-") + projections[id] + ".png"), 1000, 560) && ok;
  }
  for (bool white : {true, false})
    for (bool ocean : {true, false}) {
      Ref<Kelmor> map = CoverageMap(*scenario, ocean, white);
      std::string name = std::string("mask-") + (ocean ? "ocean" : "land") + (white ? "-white" : "-black") + ".png";
      ok = Write(*map, fs::path(dir) / name, 1200, 560) && ok;
    }
  Ref<Kelmor> coverage = CoverageMap(*scenario, true, true);
  for (const char* name : {"aoi-coverage.png", "aoi-coverage.tif", "aoi-coverage.kmz"})
    ok = Write(*coverage, fs::path(dir) / name, 1400, 640) && ok;
  return ok ? 0 : 1;
}
