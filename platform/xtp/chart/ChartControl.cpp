/*
 * Draws one chart content to a window, a device context, a PDF page or an image file, with the
 * same paint function behind each of them. In a window, WM_SIZE stores the size, and WM_PAINT
 * renders at that size into the cached picture and copies it out. Printing and saving skip both
 * the cache and the update flag, so they show the content as it is at the call.
 */
#include "xtp/chart/ChartControl.h"

#include "xtp/chart/ChartPainter.h"
#include "xtp/draw/CairoRenderer.h"
#include "xtp/draw/ImageFile.h"

IMPLEMENT_DYNAMIC(CXTPChartControl, CWnd)

BEGIN_MESSAGE_MAP(CXTPChartControl, CWnd)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// The function captures the content by reference, so it must be used while the content is alive.
drawkit::PaintFunction PainterOf(const CXTPChartContent& content) {
  return [&content](drawkit::Renderer& r, const drawkit::RectD& bounds) { chartkit::PaintChart(content, r, bounds); };
}

}  // namespace

CXTPChartControl::CXTPChartControl() : m_content(new CXTPChartContent()) {}

CXTPChartControl::~CXTPChartControl() {
  // The window goes first: its last messages must still find the content.
  if (m_hWnd) DestroyWindow();
}

void CXTPChartControl::OnSize(UINT, int cx, int cy) { SetSize(cx, cy); }

void CXTPChartControl::OnPaint() {
  CPaintDC dc(this);
  // When this returns false, as with updates off, the copy below shows the previous picture.
  Paint();
  DrawCachedPicture(dc.GetSafeHdc(), 0, 0);
}

BOOL CXTPChartControl::DrawCachedPicture(HDC hdc, int x, int y) const {
  return drawkit::CopyPicture(hdc ? ::GetDCContext(hdc) : nullptr, m_cache, x, y) ? TRUE : FALSE;
}

void CXTPChartControl::SetSize(int width, int height) {
  // Negative sizes become 0, which Paint treats as empty; the cached picture stays until the next
  // successful Paint.
  m_width = width > 0 ? width : 0;
  m_height = height > 0 ? height : 0;
}

bool CXTPChartControl::Paint() {
  if (m_updateFlag == 0 || m_width <= 0 || m_height <= 0) return false;
  m_cache = Render(m_width, m_height);
  return true;
}

void CXTPChartControl::DrawToContext(ChartCairoContext* cr, const RECT& b) const {
  drawkit::PaintOnContext(cr, {double(b.left), double(b.top), double(b.right), double(b.bottom)},
                          PainterOf(*m_content));
}

BOOL CXTPChartControl::PrintToDC(HDC hdc, const RECT& bounds) const {
  ChartCairoContext* cr = hdc ? ::GetDCContext(hdc) : nullptr;
  if (!cr) return FALSE;
  DrawToContext(cr, bounds);
  return TRUE;
}

BOOL CXTPChartControl::PrintToPdf(const CString& path, SIZE page) const {
  if (page.cx <= 0 || page.cy <= 0) return FALSE;
  return drawkit::WritePdfPage(path.ToUtf8(), page.cx, page.cy, PainterOf(*m_content)) ? TRUE : FALSE;
}

ChartPicture CXTPChartControl::Render(int width, int height) const {
  return drawkit::RenderPicture(width, height, PainterOf(*m_content));
}

BOOL CXTPChartControl::SaveAsImage(const CString& path, SIZE size) const {
  std::string p = path.ToUtf8();
  drawkit::ImageFormat f = drawkit::ImageFormatForPath(p);
  // Checked before rendering, so a bad path or size costs no drawing.
  if (f == drawkit::ImageFormat::Unknown || size.cx <= 0 || size.cy <= 0) return FALSE;
  ChartPicture pic = Render(size.cx, size.cy);
  return drawkit::WriteImage(pic, p, f) ? TRUE : FALSE;
}
