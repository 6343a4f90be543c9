/*
 * Maps the Earth surface models to their display names and back through one table, which also
 * fills the combo. An unknown name gives WGS 84, an unknown value an empty name.
 */
#include "celdralib/EarthSurfaceModel.h"

namespace {
struct Model {
  EARTH_SURFACE value;
  const wchar_t* name;
};
constexpr Model kModels[] = {{EARTH_SURFACE_SPHERE, L"Sphere"}, {EARTH_SURFACE_WGS84, L"WGS 84 ellipsoid"}};
}  // namespace

void EarthSurfaceModel::AddStrings(CComboBox& combo) {
  if (!combo.m_hWnd) return;
  combo.ResetContent();
  int selected = CB_ERR;
  for (const Model& m : kModels) {
    int i = combo.AddString(m.name);
    // AddString's index is kept because a sorted combo may not append.
    if (m.value == EARTH_SURFACE_WGS84) selected = i;
  }
  combo.SetCurSel(selected);
}

EARTH_SURFACE GetEarthSurfaceModel(const CString& name) {
  for (const Model& m : kModels)
    if (name == m.name) return m.value;
  return EARTH_SURFACE_WGS84;
}

CString GetEarthSurfaceModelName(EARTH_SURFACE model) {
  for (const Model& m : kModels)
    if (m.value == model) return m.name;
  return {};
}
