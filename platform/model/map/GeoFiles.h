#pragma once
// The GDAL module (geofiles/GeoFilesApi.h), loaded the first time a map file needs it.
#include <string>

#include "geofiles/GeoFilesApi.h"

namespace model {

// The module's functions; null when it cannot be loaded, with the reason in problem.
const geofiles::Api* GeoFiles(std::string* problem = nullptr);

}  // namespace model
