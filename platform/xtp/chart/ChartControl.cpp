#include "xtp/chart/ChartControl.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstring>

#include "xtp/chart/CairoRenderer.h"
#include "xtp/chart/ChartImageFile.h"
#include "xtp/chart/ChartPainter.h"

namespace {
ChartDcResolver g_dcResolver = nullptr;
}

void SetChartDcResolver(ChartDcResolver resolver) { g_dcResolver = resolver; }

CXTPChartControl::CXTPChartControl() : m_content(new CXTPChartContent()) {}
CXTPChartControl::~CXTPChartControl() = default;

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
  ChartCairoContext* cr = g_dcResolver && hdc ? g_dcResolver(hdc) : nullptr;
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
