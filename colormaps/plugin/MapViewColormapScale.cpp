// The map window's scale command: the scale-range dialog that suits the layer's kind.
#include "celdralib/DlgColormapScaleRange.h"
#include "plugin/MapViewColormap.h"
#include "scale/DlgColormapScaleRangePercent.h"
#include "scale/DlgColormapScaleRangeUnits.h"
#include "types/ColormapTypes.h"

// Works on the first colour map of the view's map and returns without a dialog when the map, its
// colour maps, the type's row or the row's dialog name is missing. A name that matches none of the
// five literals opens nothing.
void CMapViewColormap::OnColormapScale() {
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch) return;
  Vormek::CXColormaps colormaps = map.Colormaps();
  if (!colormaps.m_lpDispatch || colormaps.Count() == 0) return;
  Vormek::CXColormap colormap = colormaps.Item(COleVariant(1L));
  const ColormapTypeRow* row = FindColormapType(colormap.Type());
  if (!row || !row->scaleDialog) return;
  // With a CString on the left, == compares characters and not addresses.
  const CString dialog = row->scaleDialog;
  if (dialog == L"host Count") {
    CDlgColormapScaleRangeCount scale;
    scale.SetColormap(colormap);
    scale.DoModal();
  } else if (dialog == L"host Double") {
    CDlgColormapScaleRangeDouble scale;
    scale.SetColormap(colormap);
    // Only OK renews the legend title, with the statistic the colour map holds once the dialog has
    // closed.
    if (scale.DoModal() == IDOK) Operator.UpdateLegendTitle(colormap, colormap.Statistic());
  } else if (dialog == L"CDlgColormapScaleRangeTime") {
    CDlgColormapScaleRangeTime scale(&Operator);
    scale.SetColormap(colormap);
    scale.DoModal();
  } else if (dialog == L"CDlgColormapScaleRangeAngle") {
    CDlgColormapScaleRangeAngle scale(&Operator);
    // The limits come from the type's row and are set before the colour map is handed over.
    scale.SetLimits(row->scaleLow, row->scaleHigh);
    scale.SetColormap(colormap);
    scale.DoModal();
  } else if (dialog == L"CDlgColormapScaleRangePercent") {
    CDlgColormapScaleRangePercent scale(&Operator);
    scale.SetColormap(colormap);
    if (scale.DoModal() == IDOK) Operator.UpdateLegendTitle(colormap, colormap.Statistic());
  }
}
