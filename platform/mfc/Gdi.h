/*
 * Forwards drawing and object calls to the GDI functions with the wrapper's handle, adding
 * ownership and selection records. The Create functions of pens, brushes, fonts and bitmaps go
 * through Attach, so creating again replaces the old object. A CDC gets its handle from Attach or
 * CreateCompatibleDC, then objects are selected, then drawn with. Callers keep the pointer
 * SelectObject returns and select it again before their own object is destroyed.
 */
#pragma once
// The framework's drawing classes over the window system's GDI (win/Gdi.h): CDC and its paint
// and client variants, and the GDI objects it selects. Each wrapper owns its handle and deletes
// it when destroyed (Detach hands it over instead).
#include "mfc/Geometry.h"
#include "mfc/Object.h"
#include "mfc/String.h"
#include "win/Gdi.h"
#include "win/Window.h"

class CWnd;

class CGdiObject : public CObject {
  DECLARE_DYNAMIC(CGdiObject)
public:
  CGdiObject() = default;
  ~CGdiObject() override { DeleteObject(); }
  // Two copies would hold the same handle and both delete it.
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  // Writing this directly skips the deletion of the old object; CDC does so on purpose for handles
  // it only borrows.
  HGDIOBJ m_hObject = nullptr;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  // Lets a wrapper be passed where GDI expects a handle. The wrapper stays the owner, so the
  // handle is good only as long as the wrapper keeps it.
  operator HGDIOBJ() const { return m_hObject; }
  BOOL Attach(HGDIOBJ h);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  // The size is in bytes and must match the structure for the kind of object held.
  int GetObject(int size, LPVOID out) const { return ::GetObjectW(m_hObject, size, out); }
  BOOL CreateStockObject(int index);
};

class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)
public:
  CPen() = default;
  // A constructor can't report failure; check GetSafeHandle for null afterwards.
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  // The new pen is made before the old one is deleted, and if that fails the old pen stays.
  BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
  BOOL CreatePenIndirect(const LOGPEN* pen) { return Attach(::CreatePenIndirect(pen)); }
  operator HPEN() const { return m_hObject; }
};

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)
public:
  CBrush() = default;
  // Explicit because a COLORREF is a plain integer, and any number could otherwise turn into a
  // brush unnoticed.
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
  BOOL CreateBrushIndirect(const LOGBRUSH* brush) { return Attach(::CreateBrushIndirect(brush)); }
  operator HBRUSH() const { return m_hObject; }
};

class CDC;

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)
public:
  BOOL CreateFontIndirect(const LOGFONT* font) { return Attach(::CreateFontIndirectW(font)); }
  // nPointSize in tenths of a point, at the DC's (or the screen's) dots per inch.
  BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
  // Expects lfHeight in tenths of a point, unlike CreateFontIndirect, which passes the structure
  // on as it is.
  BOOL CreatePointFontIndirect(const LOGFONT* font, CDC* pDC = nullptr);
  int GetLogFont(LOGFONT* font) const { return GetObject(sizeof(LOGFONT), font); }
  operator HFONT() const { return m_hObject; }
};

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)
public:
  BOOL CreateCompatibleBitmap(CDC* pDC, int width, int height);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
  }
  // Returns 0 on failure, which GetBitmapDimension turns into an empty size.
  int GetBitmap(BITMAP* bm) const { return GetObject(sizeof(BITMAP), bm); }
  CSize GetBitmapDimension() const;
  cairo_surface_t* GetSurface() const { return ::GetBitmapSurface(m_hObject); }
  BOOL SaveAsPng(const char* path) const { return ::SaveBitmapAsPng(m_hObject, path); }
  operator HBITMAP() const { return m_hObject; }
};

// A DC from CreateCompatibleDC is owned and deleted with the object, while one set by Attach is
// just let go. The object must stay at its address while attached, since FromHandle hands out
// pointers to it.
class CDC : public CObject {
  DECLARE_DYNAMIC(CDC)
public:
  CDC() = default;
  ~CDC() override;
  // A copy would delete the same default wrappers again and, for an owned DC, the same handle.
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC m_hDC = nullptr;
  // Kept equal to m_hDC; the queries in this class, such as GetDeviceCaps, use m_hDC.
  HDC m_hAttribDC = nullptr;
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }
  // The live CDC object for a handle, or null.
  static CDC* FromHandle(HDC hdc);
  BOOL Attach(HDC hdc);
  HDC Detach();
  BOOL CreateCompatibleDC(CDC* pDC);
  BOOL DeleteDC();
  // Reports just what SetPrinting stored; drawing doesn't depend on it.
  BOOL IsPrinting() const { return m_bPrinting; }

  // The returned wrapper still belongs to whoever made it, the caller or this DC, so it must not
  // be deleted on the strength of this call. Null means that no object was given or the selection
  // failed.
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  // Leaves the wrapper records untouched. The next typed SelectObject notices the different handle
  // and returns it in a default wrapper, and GetCurrentFont gives null for a font selected this
  // way.
  HGDIOBJ SelectObject(HGDIOBJ obj) { return ::SelectObject(m_hDC, obj); }
  CGdiObject* SelectStockObject(int index);
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;

  COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int GetBkMode() const { return ::GetBkMode(m_hDC); }
  UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
  int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
  int GetMapMode() const { return ::GetMapMode(m_hDC); }
  CSize SetWindowExt(int x, int y) {
    // Zeroed, so a failed call returns an empty size instead of random values.
    SIZE old{};
    ::SetWindowExtEx(m_hDC, x, y, &old);
    return CSize(old.cx, old.cy);
  }
  CSize SetViewportExt(int x, int y) {
    SIZE old{};
    ::SetViewportExtEx(m_hDC, x, y, &old);
    return CSize(old.cx, old.cy);
  }
  // A RECT has the layout of two POINTs, left/top and right/bottom, so both corners are converted
  // in one call. With an axis that points up, top can end up greater than bottom.
  void DPtoLP(LPRECT r) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(r), 2); }
  void SetPrinting(BOOL printing) { m_bPrinting = printing; }

  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  // The rectangle is read without a test and must not be null, whereas FillSolidRect accepts null
  // and draws nothing.
  BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
  BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
  BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
  BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
  BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
  // Without a brush a null handle is passed on.
  void FillRect(LPCRECT r, CBrush* brush) { ::FillRect(m_hDC, r, brush ? brush->m_hObject : nullptr); }
  void FrameRect(LPCRECT r, CBrush* brush) { ::FrameRect(m_hDC, r, brush ? brush->m_hObject : nullptr); }
  void FillSolidRect(LPCRECT r, COLORREF color) {
    if (r) ::FillSolidRectangle(m_hDC, *r, color);
  }
  // Takes a position and a size: 10, 20, 5, 1 becomes the rectangle 10, 20, 15, 21, whose right
  // and bottom edges are not painted. Draw3dRect draws its one-pixel lines this way.
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    ::FillSolidRectangle(m_hDC, RECT{x, y, x + cx, y + cy}, color);
  }
  void Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight);
  COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  BOOL TextOut(int x, int y, const CString& text) { return ::TextOutW(m_hDC, x, y, text, text.GetLength()); }
  BOOL TextOut(int x, int y, LPCTSTR text, int length) { return ::TextOutW(m_hDC, x, y, text, length); }
  int DrawText(const CString& text, LPRECT rect, UINT format) {
    return ::DrawTextW(m_hDC, text, text.GetLength(), rect, format);
  }
  int DrawText(LPCTSTR text, int length, LPRECT rect, UINT format) {
    return ::DrawTextW(m_hDC, text, length, rect, format);
  }
  CSize GetTextExtent(const CString& text) const;
  CSize GetTextExtent(LPCTSTR text, int length) const;
  BOOL GetTextMetrics(TEXTMETRIC* tm) const { return ::GetTextMetricsW(m_hDC, tm); }
  // The source may be null for raster operations that use only the destination and the brush.
  BOOL BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, rop);
  }
  BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, rop);
  }

protected:
  BOOL m_bPrinting = FALSE;
  bool m_bOwned = false;  // created here (DeleteDC), not attached

private:
  void ForgetSelections();
  // The wrappers the caller selected, so SelectObject can give the previous one back; a
  // previous object that no wrapper selected (the DC's default) comes back as a DC-owned
  // wrapper that never deletes its handle.
  CGdiObject* m_selected[4] = {};
  // The handle each wrapper had when it was selected. A wrapper counts as the previous object only
  // if GDI reports this same handle.
  HGDIOBJ m_selectedHandle[4] = {};
  // Made on first need and freed by the destructor. They survive Detach, so the next attached DC
  // reuses them.
  CGdiObject* m_defaults[4] = {};
  // The body is in the source file, so it can be instantiated only there, by the four typed
  // SelectObject overloads.
  template <class T>
  T* SelectWrapper(T* object, int slot);
};

// Paints a window between BeginPaint and EndPaint (in an OnPaint handler).
class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)
public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;
  // Filled by BeginPaint and handed back unchanged to EndPaint, so it has to live as long as the
  // object.
  PAINTSTRUCT m_ps;
  // Kept because the destructor needs the same window to end the painting.
  HWND m_hWnd = nullptr;
};

// Draws into a window's client area outside painting.
class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)
public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;
  // The DC must be given back to the window it came from, so the handle is remembered from
  // construction.
  HWND m_hWnd = nullptr;
};
