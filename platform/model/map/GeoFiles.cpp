#include "model/map/GeoFiles.h"

#include <dlfcn.h>

#include <filesystem>

namespace model {
namespace {

struct Loaded {
  const geofiles::Api* api = nullptr;
  std::string problem;
};

// Beside this library: the build puts every library of the platform into one folder.
Loaded Load() {
  Loaded out;
  Dl_info self{};
  if (!dladdr(reinterpret_cast<void*>(&GeoFiles), &self) || !self.dli_fname) {
    out.problem = "the map file module cannot be found (the model library has no path)";
    return out;
  }
  const std::string path = (std::filesystem::path(self.dli_fname).parent_path() / "libgeofiles.so").string();
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    out.problem = path + " cannot be loaded: " + (why ? why : "unknown reason");
    return out;
  }
  using Entry = const geofiles::Api* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(module, "CeldraGeoFilesApi"));
  if (!entry) {
    out.problem = path + " has no entry point CeldraGeoFilesApi";
    return out;
  }
  out.api = entry();  // the module stays loaded for the process
  return out;
}

}  // namespace

const geofiles::Api* GeoFiles(std::string* problem) {
  static const Loaded loaded = Load();
  if (!loaded.api && problem) *problem = loaded.problem;
  return loaded.api;
}

}  // namespace model
