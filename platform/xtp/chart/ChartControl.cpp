#include "xtp/chart/ChartControl.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstring>

#include "xtp/chart/CairoRenderer.h"
#include "xtp/chart/ChartImageFile.h"
#include "xtp/chart/ChartPainter.h"

IMPLEMENT_DYNAMIC(CXTPChartControl, CWnd)

BEGIN_MESSAGE_MAP(CXTPChartControl, CWnd)
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CXTPChartControl::CXTPChartControl() : m_content(new CXTPChartContent()) {}

CXTPChartControl::~CXTPChartControl() {
  // The window goes first: its last messages must still find the content.
  if (m_hWnd) DestroyWindow();
}

void CXTPChartControl::OnSize(UINT, int cx, int cy) { SetSize(cx, cy); }

void CXTPChartControl::OnPaint() {
  CPaintDC dc(this);
  Paint();
  DrawCachedPicture(dc.GetSafeHdc(), 0, 0);
}

BOOL CXTPChartControl::DrawCachedPicture(HDC hdc, int x, int y) const {
  cairo_t* cr = hdc ? ::GetDCContext(hdc) : nullptr;
  if (!cr || m_cache.width <= 0 || m_cache.height <= 0) return FALSE;
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, m_cache.width);
  if (stride != m_cache.width * 4) return FALSE;
  // cairo only reads from a source surface; the cache stays as it is.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(m_cache.pixels.data()));
  cairo_surface_t* src = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, m_cache.width, m_cache.height, stride);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, src, x, y);
  cairo_rectangle(cr, x, y, m_cache.width, m_cache.height);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(src);
  return TRUE;
}

void CXTPChartControl::SetSize(int width, int height) {
  m_width = width > 0 ? width : 0;
  m_height = height > 0 ? height : 0;
}

bool CXTPChartControl::Paint() {
  if (m_updateFlag == 0 || m_width <= 0 || m_height <= 0) return false;
  m_cache = Render(m_width, m_height);
  return true;
}

void CXTPChartControl::DrawToContext(ChartCairoContext* cr, const RECT& b) const {
  if (!cr || b.right <= b.left || b.bottom <= b.top) return;
  cairo_save(cr);
  cairo_rectangle(cr, b.left, b.top, b.right - b.left, b.bottom - b.top);
  cairo_clip(cr);
  {
    chartkit::CairoRenderer r(cr);
    chartkit::PaintChart(*m_content, r, {double(b.left), double(b.top), double(b.right), double(b.bottom)});
  }
  cairo_restore(cr);
}

BOOL CXTPChartControl::PrintToDC(HDC hdc, const RECT& bounds) const {
  ChartCairoContext* cr = hdc ? ::GetDCContext(hdc) : nullptr;
  if (!cr) return FALSE;
  DrawToContext(cr, bounds);
  return TRUE;
}

BOOL CXTPChartControl::PrintToPdf(const CString& path, SIZE page) const {
  if (page.cx <= 0 || page.cy <= 0) return FALSE;
  cairo_surface_t* s = cairo_pdf_surface_create(path.ToUtf8().c_str(), page.cx, page.cy);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return FALSE;
  }
  cairo_t* cr = cairo_create(s);
  DrawToContext(cr, RECT{0, 0, page.cx, page.cy});
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(s);
  bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok ? TRUE : FALSE;
}

ChartPicture CXTPChartControl::Render(int width, int height) const {
  ChartPicture pic;
  if (width <= 0 || height <= 0 || width > 20000 || height > 20000) return pic;
  pic.width = width;
  pic.height = height;
  pic.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pic.pixels.data()), CAIRO_FORMAT_ARGB32,
                                                           width, height, stride);
  cairo_t* cr = cairo_create(s);
  DrawToContext(cr, RECT{0, 0, width, height});
  cairo_destroy(cr);
  cairo_surface_flush(s);
  cairo_surface_destroy(s);
  return pic;
}

BOOL CXTPChartControl::SaveAsImage(const CString& path, SIZE size) const {
  std::string p = path.ToUtf8();
  chartkit::ImageFormat f = chartkit::ImageFormatForPath(p);
  if (f == chartkit::ImageFormat::Unknown || size.cx <= 0 || size.cy <= 0) return FALSE;
  ChartPicture pic = Render(size.cx, size.cy);
  return chartkit::WriteImage(pic, p, f) ? TRUE : FALSE;
}
