/*
 * Makes the map view and its frames creatable from their runtime classes, which document templates
 * rely on, routes the scale command and picks the toolbars.
 */
#include "plugin/ChildFrameMapColormap.h"
#include "plugin/MapViewColormap.h"
#include "resources/Resource.h"
#include "win/System.h"

const UINT WM_REFRESHMETRICS = RegisterWindowMessageW(L"WM_REFRESHMETRICS");

IMPLEMENT_DYNCREATE(CMapViewColormap, CMapView)
IMPLEMENT_DYNCREATE(CChildFrameMapColormap, CChildFrameMap)
IMPLEMENT_DYNCREATE(CChildFrameMapColormapDOC, CChildFrameMapColormap)
IMPLEMENT_DYNCREATE(CChildFrameMapColormapRevisit, CChildFrameMapColormap)

BEGIN_MESSAGE_MAP(CMapViewColormap, CMapView)
ON_COMMAND(ID_COLORMAP_SCALE, &CMapViewColormap::OnColormapScale)
END_MESSAGE_MAP()

CChildFrameMapColormap::CChildFrameMapColormap() {
  m_nToolbarID = IDR_COLORMAP_TOOLBAR;
  m_strToolbarName = L"Colormap";
}

// The base constructor has already run, so the toolbar name stays and only the id is replaced.
CChildFrameMapColormapDOC::CChildFrameMapColormapDOC() { m_nToolbarID = IDR_COLORMAP_TOOLBAR_NO_STATISTIC; }
