/*
 * Handles the commands of the colour-map view: mask, statistic, background and export. Mask and
 * background are written to the configuration and then applied through Operator, so the choice
 * outlives the view and is read back for the check marks and the combo texts. The statistic is not
 * stored here; its check mark is read from the map's first colour map. The update handlers run
 * separately from the commands and work out their state afresh from the map and the configuration
 * each time.
 */
#include "plugin/MapViewColormap.h"

#include "Guards.h"
#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"
#include "celdralib/map/BaseMaps.h"
#include "resources/Resource.h"

IMPLEMENT_DYNCREATE(CMapViewColormap, CMapView)

BEGIN_MESSAGE_MAP(CMapViewColormap, CMapView)
ON_COMMAND(ID_COLORMAP_MASK_LAND, &CMapViewColormap::OnLandMask)
ON_UPDATE_COMMAND_UI(ID_COLORMAP_MASK_LAND, &CMapViewColormap::OnUpdateLandMask)
ON_COMMAND(ID_COLORMAP_MASK_OCEAN, &CMapViewColormap::OnOceanMask)
ON_UPDATE_COMMAND_UI(ID_COLORMAP_MASK_OCEAN, &CMapViewColormap::OnUpdateOceanMask)
ON_COMMAND(ID_COLORMAP_MASK_NONE, &CMapViewColormap::OnNoMask)
ON_UPDATE_COMMAND_UI(ID_COLORMAP_MASK_NONE, &CMapViewColormap::OnUpdateNoMask)
ON_COMMAND(ID_STATISTIC_AVERAGE, &CMapViewColormap::OnStatisticAverage)
ON_UPDATE_COMMAND_UI(ID_STATISTIC_AVERAGE, &CMapViewColormap::OnUpdateStatisticAverage)
ON_COMMAND(ID_STATISTIC_MAXIMUM, &CMapViewColormap::OnStatisticMaximum)
ON_UPDATE_COMMAND_UI(ID_STATISTIC_MAXIMUM, &CMapViewColormap::OnUpdateStatisticMaximum)
ON_COMMAND(ID_STATISTIC_MINIMUM, &CMapViewColormap::OnStatisticMinimum)
ON_UPDATE_COMMAND_UI(ID_STATISTIC_MINIMUM, &CMapViewColormap::OnUpdateStatisticMinimum)
ON_COMMAND(ID_STATISTIC_STD_DEV, &CMapViewColormap::OnStatisticStdDev)
ON_UPDATE_COMMAND_UI(ID_STATISTIC_STD_DEV, &CMapViewColormap::OnUpdateStatisticStdDev)
ON_COMMAND(ID_STATISTIC_PERCENTILE, &CMapViewColormap::OnStatisticPercentile)
ON_UPDATE_COMMAND_UI(ID_STATISTIC_PERCENTILE, &CMapViewColormap::OnUpdateStatisticPercentile)
ON_COMMAND(ID_STATISTIC_MEDIAN, &CMapViewColormap::OnStatisticMedian)
ON_UPDATE_COMMAND_UI(ID_STATISTIC_MEDIAN, &CMapViewColormap::OnUpdateStatisticMedian)
ON_WM_DESTROY()
ON_WM_CREATE()
ON_COMMAND(ID_COLORMAP_SCALE, &CMapViewColormap::OnColormapScale)
ON_COMMAND(ID_COLORMAP_BACKGROUND_WHITE, &CMapViewColormap::OnBackgroundWhite)
ON_UPDATE_COMMAND_UI(ID_COLORMAP_BACKGROUND_WHITE, &CMapViewColormap::OnUpdateBackground)
ON_COMMAND(ID_COLORMAP_BACKGROUND_BLACK, &CMapViewColormap::OnBackgroundBlack)
ON_UPDATE_COMMAND_UI(ID_COLORMAP_BACKGROUND_BLACK, &CMapViewColormap::OnUpdateBackground)
ON_COMMAND(ID_EXPORT_COLORMAP, &CMapViewColormap::OnExportColorMap)
END_MESSAGE_MAP()

namespace {

constexpr const wchar_t* kSection = L"Colormaps";
constexpr const wchar_t* kDefaultMap = L"Sentinel-2 - EOX";

// The configuration manager must exist before the first use, as the pointer is dereferenced here.
CConfigurationManager& Conf() { return *TApp::GetConf(); }

}  // namespace

// Chooses the base map once the base class has created the view. The configured name is tried
// first; if it is not found, the first map on offer is taken, and with no descriptors the map
// stays as it is.
int CMapViewColormap::OnCreate(LPCREATESTRUCT lpcs) {
  int result = CMapView::OnCreate(lpcs);
  Vormek::CKelmor map = GetKelmor();
  Vormek::CXLayerDescriptors descriptors = map.m_lpDispatch ? map.LayerDescriptors() : Vormek::CXLayerDescriptors();
  if (descriptors.m_lpDispatch) {
    CString name = Conf().GetProfileStringW(L"Map", L"DefaultMapId", kDefaultMap);
    Vormek::CXLayerDescriptor descriptor = FindMap(descriptors, name);
    if (!descriptor.m_lpDispatch && descriptors.Count() >= 1) descriptor = FindFirstMap(descriptors);
    if (descriptor.m_lpDispatch) CStyleMap::SetMap(map, descriptor);
  }
  // Done whether or not a base map was found.
  GetInfoText().GetEngineLabel().SetVisible(false);
  return result;
}

// The projection is saved before the base class takes the view down, while the map can still be
// asked for it.
void CMapViewColormap::OnDestroy() {
  Vormek::CKelmor map = GetKelmor();
  if (map.m_lpDispatch) Conf().WriteProfileInt(kSection, L"ColormapProjection", map.Projection().Id());
  CMapView::OnDestroy();
}

void CMapViewColormap::InitStatesMap(BOOL bFlag) { InitStates::InitStatesMap(GetKelmor(), bFlag); }

// The guard ends the wait cursor on every exit: a failing host call leaves the command as an
// automation exception to the framework, which reports it.
void CMapViewColormap::ApplyStoredMask(int mask) {
  CScopedWaitCursor wait(this);
  Vormek::CXLayerDescriptor layer = GetKelmor().ColormapLayer();
  // Without a colour-map layer the command ends here, and the stored mask keeps its old value.
  if (!layer.m_lpDispatch) return;
  // No mask means switching the layer off, so ApplyMask is not needed for it.
  if (mask == MASK_NONE) {
    layer.SetEnabled(FALSE);
    Conf().WriteProfileInt(kSection, L"ColormapMask", MASK_NONE);
  } else {
    // Written before ApplyMask, which is given the layer but not the mask.
    Conf().WriteProfileInt(kSection, L"ColormapMask", mask);
    Operator.ApplyMask(layer);
  }
  Invalidate();
}

// The mask commands differ only in the value they store, and the update handlers below compare
// against that same value.
void CMapViewColormap::OnLandMask() { ApplyStoredMask(MASK_LAND); }
void CMapViewColormap::OnOceanMask() { ApplyStoredMask(MASK_OCEAN); }
void CMapViewColormap::OnNoMask() { ApplyStoredMask(MASK_NONE); }

// Shared by the three mask commands. They are available only while the map has a colour-map layer.
// The mark goes to the command whose mask equals the stored one, and land counts as stored when
// nothing has been saved yet.
void CMapViewColormap::UpdateMaskCommand(CCmdUI* pCmdUI, int mask) {
  Vormek::CKelmor map = GetKelmor();
  Vormek::CXLayerDescriptor layer = map.m_lpDispatch ? map.ColormapLayer() : Vormek::CXLayerDescriptor();
  if (!layer.m_lpDispatch) {
    pCmdUI->Enable(FALSE);
    pCmdUI->SetCheck(0);
    return;
  }
  pCmdUI->Enable(TRUE);
  int stored = Conf().GetProfileIntW(kSection, L"ColormapMask", MASK_LAND);
  // A stored value that is no mask leaves the marks as they were.
  if (stored == mask) pCmdUI->SetCheck(1);
  else if (stored == MASK_OCEAN || stored == MASK_LAND || stored == MASK_NONE) pCmdUI->SetCheck(0);
}

void CMapViewColormap::OnUpdateLandMask(CCmdUI* pCmdUI) { UpdateMaskCommand(pCmdUI, MASK_LAND); }
void CMapViewColormap::OnUpdateOceanMask(CCmdUI* pCmdUI) { UpdateMaskCommand(pCmdUI, MASK_OCEAN); }
void CMapViewColormap::OnUpdateNoMask(CCmdUI* pCmdUI) { UpdateMaskCommand(pCmdUI, MASK_NONE); }

// The wait cursor lasts until the method is left, also when a host call throws. Invalidate only
// marks the view, so the repaint follows later.
void CMapViewColormap::SetStatistic(int statistic) {
  CScopedWaitCursor wait(this);
  Operator.SetStatistic(GetKelmor(), statistic);
  Invalidate();
}

void CMapViewColormap::OnStatisticAverage() { SetStatistic(STATISTIC_AVERAGE); }
void CMapViewColormap::OnStatisticMaximum() { SetStatistic(STATISTIC_MAXIMUM); }
void CMapViewColormap::OnStatisticMinimum() { SetStatistic(STATISTIC_MINIMUM); }
void CMapViewColormap::OnStatisticStdDev() { SetStatistic(STATISTIC_STD_DEV); }
void CMapViewColormap::OnStatisticMedian() { SetStatistic(STATISTIC_MEDIAN); }
void CMapViewColormap::OnStatisticPercentile() { SetStatistic(STATISTIC_PERCENTILE); }

// Judges by the first colour map alone, the same one that ComboDisplayText names in the toolbar.
// The command is disabled without a colour map, or when its type takes no statistic.
void CMapViewColormap::UpdateStatisticCommand(CCmdUI* pCmdUI, int statistic) {
  Vormek::CKelmor map = GetKelmor();
  Vormek::CXColormaps colormaps = map.m_lpDispatch ? map.Colormaps() : Vormek::CXColormaps();
  if (!colormaps.m_lpDispatch || colormaps.Count() == 0) {
    pCmdUI->Enable(FALSE);
    return;
  }
  Vormek::CXColormap colormap = colormaps.Item(COleVariant(1L));
  long type = colormap.Type();
  // Both ends of the range belong to the types that take a statistic. Outside it the check mark is
  // left untouched, as the command is disabled anyway.
  if (type < REVISIT_TIME || type > MEAN_LOCAL_SOLAR_TIME) {
    pCmdUI->Enable(FALSE);
    return;
  }
  pCmdUI->SetCheck(colormap.Statistic() == statistic ? 1 : 0);
  pCmdUI->Enable(TRUE);
}

void CMapViewColormap::OnUpdateStatisticAverage(CCmdUI* p) { UpdateStatisticCommand(p, STATISTIC_AVERAGE); }
void CMapViewColormap::OnUpdateStatisticMaximum(CCmdUI* p) { UpdateStatisticCommand(p, STATISTIC_MAXIMUM); }
void CMapViewColormap::OnUpdateStatisticMinimum(CCmdUI* p) { UpdateStatisticCommand(p, STATISTIC_MINIMUM); }
void CMapViewColormap::OnUpdateStatisticStdDev(CCmdUI* p) { UpdateStatisticCommand(p, STATISTIC_STD_DEV); }
void CMapViewColormap::OnUpdateStatisticMedian(CCmdUI* p) { UpdateStatisticCommand(p, STATISTIC_MEDIAN); }
void CMapViewColormap::OnUpdateStatisticPercentile(CCmdUI* p) { UpdateStatisticCommand(p, STATISTIC_PERCENTILE); }

// Changes the background while keeping what the user is looking at. Projection and camera view are
// saved first and put back afterwards, so they survive whatever applying the background does to
// them. The colour itself reaches the operator through the configuration, since the call passes
// only the view.
void CMapViewColormap::SetBackground(const wchar_t* background) {
  CScopedWaitCursor wait(this);
  Vormek::CKelmor map = GetKelmor();
  long projection = map.Projection().Id();
  Vormek::CXCamera view = map.Camera().SaveView();
  Conf().WriteProfileStringW(kSection, L"Background", background);
  Operator.ApplyBackgroundAndMask(this);
  // The projection goes back before the camera, so that the saved view is restored under the
  // projection it was taken in.
  map.SetProjection(projection);
  map.Camera().RestoreView(view);
  Invalidate();
}

void CMapViewColormap::OnBackgroundWhite() { SetBackground(L"White"); }
void CMapViewColormap::OnBackgroundBlack() { SetBackground(L"Black"); }
// Serves both background commands, so it only enables them and sets no check mark; the toolbar
// combo shows the current choice.
void CMapViewColormap::OnUpdateBackground(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// Does nothing, without a message, when there is no map or no colour map. Otherwise the box is
// filled from the map first, as it tells the export which area to cover.
void CMapViewColormap::OnExportColorMap() {
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch || map.Colormaps().Count() == 0) return;
  CBoundingBox box;
  box.GetBox(map);
  ExportColorMap(box);
}
