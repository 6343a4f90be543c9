#pragma once
// The host's Earth surface models, by the names it shows for them. The swath engine computes
// footprints on the model in force.
#include "mfc/Controls.h"

enum EARTH_SURFACE : int {
  EARTH_SURFACE_SPHERE = 0,  // mean-radius sphere
  EARTH_SURFACE_WGS84 = 1,   // WGS 84 ellipsoid, the host's default
};

namespace EarthSurfaceModel {
// Lists the model names in value order and selects the host's default.
void AddStrings(CComboBox& combo);
}  // namespace EarthSurfaceModel

// The model of a name (exact text); a name the host does not know gives its default.
EARTH_SURFACE GetEarthSurfaceModel(const CString& name);
CString GetEarthSurfaceModelName(EARTH_SURFACE model);
