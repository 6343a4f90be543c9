/*
 * Runs a view that owns a map control of its own, made from the main map by the wired
 * CMapControlHost and released when the window goes. Screen and print both let the host paint the
 * map first and then call OnDraw, so a derived view draws on top. The zoom commands change the
 * map's camera and invalidate the view. Regions drawn by the user are named here and announced
 * through the event sink, and the colour map is exported through a file dialog. Without a map
 * these operations do nothing.
 */
#include "celdralib/map/MapView.h"

#include <iterator>

#include "brindel/FileDialog.h"
#include "celdralib/MainFrame.h"
#include "celdralib/map/ChildFrameMap.h"
#include "celdralib/map/MapControlHost.h"
#include "win/Gdi.h"
#include "xtp/draw/CairoRenderer.h"

IMPLEMENT_DYNCREATE(CMapView, CView)

BEGIN_MESSAGE_MAP(CMapView, CView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_COMMAND(CMapView::kZoomIn, &CMapView::OnZoomIn)
ON_COMMAND(CMapView::kZoomOut, &CMapView::OnZoomOut)
ON_COMMAND(CMapView::kFitWidth, &CMapView::OnFitWidth)
ON_COMMAND(CMapView::kPrint, &CView::OnFilePrint)
ON_UPDATE_COMMAND_UI(CMapView::kZoomIn, &CMapView::OnUpdateMapCommand)
ON_UPDATE_COMMAND_UI(CMapView::kZoomOut, &CMapView::OnUpdateMapCommand)
ON_UPDATE_COMMAND_UI(CMapView::kFitWidth, &CMapView::OnUpdateMapCommand)
ON_UPDATE_COMMAND_UI(CMapView::kPrint, &CMapView::OnUpdateMapCommand)
END_MESSAGE_MAP()

// The host's own view takes none of its map's events; derived views add theirs.
BEGIN_EVENTSINK_MAP(CMapView, CView)
END_EVENTSINK_MAP()
namespace {

// One zoom step halves (or doubles) the spans the view shows.
constexpr double kZoomStep = 2.0;

constexpr const wchar_t* kExportFilters[] = {
    L"JPEG Image (*.jpg)|*.jpg|",       L"Portable Network Graphics Image (*.png)|*.png|",
    L"Bitmap (*.bmp)|*.bmp|",           L"GeoTIFF (*.tif)|*.tif|",
    L"Google Earth KMZ (*.kmz)|*.kmz|", L"Google Earth KML (*.kml)|*.kml|"};
// Index into kExportFilters: 1 is the PNG entry. Reordering the list means changing this too.
constexpr int kDefaultFilter = 1;

}  // namespace

// Sets count to 6 for the list above. The array is static, so the caller must not free it.
const wchar_t* const* ColorMapExportFilters(int& count) {
  count = static_cast<int>(std::size(kExportFilters));
  return kExportFilters;
}

// Draws nothing itself; it only counts the calls.
void CInfoTextHost::UpdateLabels(const Vormek::CKelmor&) { ++m_updates; }

bool CBoundingBox::GetBox(const Vormek::CKelmor& map) {
  if (!map.m_lpDispatch) return false;
  // The host writes into locals, so a failed GetBox leaves the box with its former values.
  double west = 0, south = 0, east = 0, north = 0;
  if (!map.Camera().GetBox(west, south, east, north)) return false;
  West = west;
  South = south;
  East = east;
  North = north;
  return true;
}

// Every layer other than the one named exactly "Colormap" is switched on, whatever its state was;
// only that one follows bShowColormap.
void InitStates::InitStatesMap(const Vormek::CKelmor& map, BOOL bShowColormap) {
  if (!map.m_lpDispatch) return;
  Vormek::CXMapLayers layers = map.MapLayers();
  for (long i = 1; i <= layers.Count(); ++i) {
    Vormek::CXMapLayer layer = layers.Item(COleVariant(i));
    if (!layer.m_lpDispatch) continue;
    bool colormap = layer.Name() == L"Colormap";
    layer.SetVisible(colormap ? bShowColormap : TRUE);
  }
}

CMapView::~CMapView() = default;

int CMapView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CView::OnCreate(lpcs) == -1) return -1;
  Vormek::CKelmor main = ::GetKelmor();
  CMapControlHost* host = CMapControlHost::Get();
  if (main.m_lpDispatch && host) {
    // CreateViewMap answers a new reference, and TRUE makes m_map the one to release it. With no
    // main map or no wired host the view is still created, just without a map.
    if (LPDISPATCH own = host->CreateViewMap(main.m_lpDispatch)) m_map.AttachDispatch(own, TRUE);
  }
  // A new view starts with its colour-map layer hidden.
  if (m_map.m_lpDispatch) InitStatesMap(FALSE);
  return 0;
}

void CMapView::OnDestroy() {
  // From here on m_map is empty, so a late command or paint meets the null checks and returns.
  m_map.ReleaseDispatch();
  CView::OnDestroy();
}

void CMapView::InitStatesMap(BOOL bFlag) { InitStates::InitStatesMap(m_map, bFlag); }

// Shared by screen and printer. The host is asked for at each call, and a missing host, context or
// map leaves the area unpainted.
void CMapView::PaintMapControl(CDC* pDC, const CRect& r) {
  CMapControlHost* host = CMapControlHost::Get();
  cairo_t* cr = pDC ? ::GetDCContext(pDC->GetSafeHdc()) : nullptr;
  if (!host || !cr || !m_map.m_lpDispatch) return;
  drawkit::PaintOnContext(cr, {double(r.left), double(r.top), double(r.right), double(r.bottom)},
                          [this, host](drawkit::Renderer& renderer, const drawkit::RectD& b) {
                            host->Paint(m_map.m_lpDispatch, renderer, b);
                          });
}

namespace {

// A missing list holds no name, so PrepareNewRegion can ask both lists without checking them
// first.
bool HoldsName(const Vormek::CXMapRegions& regions, const CString& name) {
  return regions.m_lpDispatch && regions.Contains(COleVariant(name));
}

}  // namespace

// Gives a drawn region its name, or answers FALSE and leaves it unnamed when it encloses no area.
// It does not add the region to a collection; that is left to the caller.
BOOL CMapView::PrepareNewRegion(const Vormek::CXMapRegion& region) {
  CMapControlHost* host = CMapControlHost::Get();
  if (!host || !region.m_lpDispatch || !host->HasArea(region.m_lpDispatch)) return FALSE;
  Vormek::CXMapRegions own = m_map.m_lpDispatch ? m_map.Regions() : Vormek::CXMapRegions();
  Vormek::CKelmor main = ::GetKelmor();
  Vormek::CXMapRegions shared = main.m_lpDispatch ? main.Regions() : Vormek::CXMapRegions();
  CString name;
  // Takes the lowest number free in both this view's map and the main map. With "Region 1" in the
  // one and "Region 2" in the other, the new region becomes "Region 3"; a gap left by a deleted
  // region is filled first.
  for (int n = 1;; ++n) {
    name.Format(L"Region %d", n);
    if (!HoldsName(own, name) && !HoldsName(shared, name)) break;
  }
  host->SetRegionName(region.m_lpDispatch, name);
  return TRUE;
}

// Hands the new region on as if the map control had fired its region-added event, so a derived
// view's sink entry handles drawn regions like any other event. The result is OnEvent's.
BOOL CMapView::DrawRegion(const std::vector<MapPointDeg>& vertices) {
  CMapControlHost* host = CMapControlHost::Get();
  if (!host || !m_map.m_lpDispatch) return FALSE;
  COleVariant region;
  region.vt = VT_DISPATCH;
  // The variant takes over the new reference and releases it on return, so a handler that wants to
  // keep the region must hold a reference of its own.
  region.pdispVal = host->NewDrawnRegion(m_map.m_lpDispatch, vertices);
  if (!region.pdispVal) return FALSE;
  return OnEvent(IDC_MAP_CONTROL, DISPID_REGION_ADDED, &region, 1);
}

void CMapView::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // The map goes first because it fills the client area; drawn after OnDraw it would cover the
  // derived view's output.
  PaintMapControl(&dc, client);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

// The map is printed as a single page, so the page range is fixed at 1 to 1 before the dialog
// appears.
BOOL CMapView::OnPreparePrinting(CPrintInfo* pInfo) {
  pInfo->SetMinPage(1);
  pInfo->SetMaxPage(1);
  return DoPreparePrinting(pInfo);
}

void CMapView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  // The map is fitted to the page's drawing rectangle rather than to the window's client area.
  PaintMapControl(pDC, pInfo->m_rectDraw);
  OnDraw(pDC);
}

void CMapView::OnZoomIn() {
  if (!m_map.m_lpDispatch) return;
  m_map.Camera().Zoom(kZoomStep);
  Invalidate();
}

void CMapView::OnZoomOut() {
  if (!m_map.m_lpDispatch) return;
  // The factor is 0.5, the exact inverse of zooming in, so one step each way cancels out.
  m_map.Camera().Zoom(1.0 / kZoomStep);
  Invalidate();
}

void CMapView::OnFitWidth() {
  if (!m_map.m_lpDispatch) return;
  m_map.Camera().FitWidth();
  Invalidate();
}

// Greys the zoom and print commands while the view has no map.
void CMapView::OnUpdateMapCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(m_map.m_lpDispatch != nullptr); }

// The box sets the area to export, independent of what the camera shows now. Cancelling the dialog
// writes nothing.
void CMapView::ExportColorMap(const CBoundingBox& box) {
  if (!m_map.m_lpDispatch) return;
  CLastExtension extension(L"ExportColorMap");
  for (int i = 0; i < static_cast<int>(std::size(kExportFilters)); ++i)
    extension.AddFilter(kExportFilters[i], i == kDefaultFilter);
  // The map's own export object does the writing; its Path is the name the dialog starts with.
  Vormek::CXLegendExport writer = m_map.LegendExport();
  TFileDialog dialog(FALSE, extension, writer.Path(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr);
  if (dialog.DoModal() != IDOK) return;
  CRect client;
  GetClientRect(&client);
  // The box's edges go in the order west, south, east, north, followed by the image size, which is
  // the view's client size: a window of 800 by 600 asks for 800 by 600.
  writer.ExportBox(dialog.GetPathName(), box.West, box.South, box.East, box.North, client.Width(), client.Height());
}
