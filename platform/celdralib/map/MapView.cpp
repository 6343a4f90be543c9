#include "celdralib/map/MapView.h"

#include "celdralib/MainFrame.h"
#include "celdralib/map/ChildFrameMap.h"
#include "celdralib/map/MapControlHost.h"
#include "win/Gdi.h"
#include "xtp/draw/CairoRenderer.h"

IMPLEMENT_DYNCREATE(CMapView, CView)
IMPLEMENT_DYNCREATE(CChildFrameMap, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CMapView, CView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// The host's own view takes none of its map's events; derived views add theirs.
BEGIN_EVENTSINK_MAP(CMapView, CView)
END_EVENTSINK_MAP()

void CInfoTextHost::UpdateLabels(const Vormek::CKelmor&) { ++m_updates; }

CMapView::~CMapView() = default;

int CMapView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CView::OnCreate(lpcs) == -1) return -1;
  Vormek::CKelmor main = ::GetKelmor();
  CMapControlHost* host = CMapControlHost::Get();
  if (main.m_lpDispatch && host) {
    if (LPDISPATCH own = host->CreateViewMap(main.m_lpDispatch)) m_map.AttachDispatch(own, TRUE);
  }
  return 0;
}

void CMapView::OnDestroy() {
  m_map.ReleaseDispatch();
  CView::OnDestroy();
}

void CMapView::OnDraw(CDC* pDC) {
  CMapControlHost* host = CMapControlHost::Get();
  cairo_t* cr = pDC ? ::GetDCContext(pDC->GetSafeHdc()) : nullptr;
  if (!host || !cr || !m_map.m_lpDispatch) return;
  CRect r;
  GetClientRect(&r);
  drawkit::PaintOnContext(cr, {double(r.left), double(r.top), double(r.right), double(r.bottom)},
                          [this, host](drawkit::Renderer& renderer, const drawkit::RectD& b) {
                            host->Paint(m_map.m_lpDispatch, renderer, b);
                          });
}

namespace {

bool HoldsName(const Vormek::CXMapRegions& regions, const CString& name) {
  return regions.m_lpDispatch && regions.Contains(COleVariant(name));
}

}  // namespace

BOOL CMapView::PrepareNewRegion(const Vormek::CXMapRegion& region) {
  CMapControlHost* host = CMapControlHost::Get();
  if (!host || !region.m_lpDispatch || !host->HasArea(region.m_lpDispatch)) return FALSE;
  Vormek::CXMapRegions own = m_map.m_lpDispatch ? m_map.Regions() : Vormek::CXMapRegions();
  Vormek::CKelmor main = ::GetKelmor();
  Vormek::CXMapRegions shared = main.m_lpDispatch ? main.Regions() : Vormek::CXMapRegions();
  CString name;
  for (int n = 1;; ++n) {
    name.Format(L"Region %d", n);
    if (!HoldsName(own, name) && !HoldsName(shared, name)) break;
  }
  host->SetRegionName(region.m_lpDispatch, name);
  return TRUE;
}

BOOL CMapView::DrawRegion(const std::vector<MapPointDeg>& vertices) {
  CMapControlHost* host = CMapControlHost::Get();
  if (!host || !m_map.m_lpDispatch) return FALSE;
  COleVariant region;
  region.vt = VT_DISPATCH;
  region.pdispVal = host->NewDrawnRegion(m_map.m_lpDispatch, vertices);
  if (!region.pdispVal) return FALSE;
  return OnEvent(IDC_MAP_CONTROL, DISPID_REGION_ADDED, &region, 1);
}
