#pragma once
// The chart control: a content plus its cached picture, printing and image files.
//
// It is a framework window (Create comes from CWnd): WM_SIZE sizes the cached picture, WM_PAINT
// redraws it when updates are on and copies it into the window. Without a window the control
// still renders, prints and saves, so charts can be built and checked headless. Nothing else in
// the kit knows about windows.
#include <memory>

#include "mfc/Wnd.h"
#include "xtp/chart/ChartContent.h"
#include "xtp/draw/Picture.h"

struct _cairo;
using ChartCairoContext = struct _cairo;

using ChartPicture = drawkit::Picture;

class CXTPChartControl : public CWnd {
  DECLARE_DYNAMIC(CXTPChartControl)
public:
  CXTPChartControl();
  ~CXTPChartControl() override;

  CXTPChartContent* GetContent() { return m_content.get(); }
  const CXTPChartContent* GetContent() const { return m_content.get(); }

  // While the flag is 0 painting keeps the previous picture; the first paint after it is 1 again
  // draws the current content.
  void SetUpdateFlag(int flag) { m_updateFlag = flag; }
  int GetUpdateFlag() const { return m_updateFlag; }

  void SetSize(int width, int height);
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  // Redraws the cached picture when updates are on and the size is not empty; true when it did.
  bool Paint();
  const ChartPicture& GetCachedPicture() const { return m_cache; }

  // Draws the current content into any cairo context (a PDF page when printing).
  void DrawToContext(ChartCairoContext* cr, const RECT& bounds) const;
  // Prints into a device context of the framework (a printer page, a window, a memory DC with a
  // bitmap); FALSE for a handle that is not a live DC or a DC with nothing to draw on.
  BOOL PrintToDC(HDC hdc, const RECT& bounds) const;
  BOOL PrintToDC(CDC* pDC, const RECT& bounds) const { return PrintToDC(pDC ? pDC->GetSafeHdc() : nullptr, bounds); }
  // Copies the cached picture into a device context at (x, y), one pixel for one pixel.
  BOOL DrawCachedPicture(HDC hdc, int x, int y) const;
  // One PDF page of the given size in points.
  BOOL PrintToPdf(const CString& path, SIZE pagePoints) const;
  // JPEG (.jpg, .jpeg), PNG (.png) or BMP (.bmp) by the path's extension; FALSE when the size is
  // empty, the extension unknown or the file cannot be written.
  BOOL SaveAsImage(const CString& path, SIZE size) const;
  // Renders the content at a size into a picture.
  ChartPicture Render(int width, int height) const;

protected:
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }  // the picture covers the whole client area
  DECLARE_MESSAGE_MAP()

private:
  std::unique_ptr<CXTPChartContent> m_content;
  int m_updateFlag = 1;
  int m_width = 0;
  int m_height = 0;
  ChartPicture m_cache;
};
