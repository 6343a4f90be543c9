/*
 * Checks drawing by reading pixels back, both from a window that paints itself and from a bitmap
 * in a memory device context. The window test goes through Invalidate and UpdateWindow to OnPaint
 * and then inspects the picture through a client context. The other tests cover selecting objects
 * in and out, the release of handles and the scaling of fonts with the screen resolution.
 */
#include <gtest/gtest.h>

#include "mfc/Afx.h"

namespace {

// A window that paints a coloured block and its caption, as a chart window does.
class CPaintedWnd : public CWnd {
public:
  int paints = 0;
  CSize textExtent;

protected:
  void OnPaint() {
    // Creating the paint context marks the window valid again; without it the next UpdateWindow
    // would paint once more.
    CPaintDC dc(this);
    ++paints;
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    dc.FillSolidRect(10, 10, 20, 20, RGB(0, 128, 255));
    CFont font;
    font.CreatePointFont(100, L"DejaVu Sans", &dc);
    CFont* old = dc.SelectObject(&font);
    textExtent = dc.GetTextExtent(CString(L"Altitude (km)"));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(40, 10, CString(L"Altitude (km)"));
    // The font is destroyed before dc, being declared after it, so it must be deselected first.
    dc.SelectObject(old);
  }
  // TRUE claims the background as done, since OnPaint fills the whole client area itself.
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST(Drawing, InvalidateAndUpdatePaintTheWindowPicture) {
  CPaintedWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"chart", WS_VISIBLE, 0, 0, 200, 60, nullptr, nullptr));
  wnd.UpdateWindow();
  EXPECT_EQ(wnd.paints, 1);
  wnd.UpdateWindow();
  EXPECT_EQ(wnd.paints, 1);  // nothing invalid
  wnd.Invalidate();
  wnd.UpdateWindow();
  EXPECT_EQ(wnd.paints, 2);
  EXPECT_GT(wnd.textExtent.cx, 0);
  EXPECT_GT(wnd.textExtent.cy, 0);

  CClientDC dc(&wnd);
  EXPECT_EQ(dc.GetPixel(15, 15), RGB(0, 128, 255));
  EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 255, 255));
  int inked = 0;
  // The block ends at x = 29 and the text starts at x = 40, so any pixel counted here that isn't
  // white comes from the glyphs.
  for (int x = 40; x < 40 + wnd.textExtent.cx; ++x)
    for (int y = 10; y < 10 + wnd.textExtent.cy; ++y)
      if (dc.GetPixel(x, y) != RGB(255, 255, 255)) ++inked;
  EXPECT_GT(inked, 20);
}

TEST(Drawing, MemoryDcIntoACompatibleBitmap) {
  // Compared with the count after the inner scope, whose end runs the destructors of all the
  // wrappers.
  size_t before = GetGdiObjectCount();
  {
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 64, 32));
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    CBitmap* old = mem.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr);
    CBrush brush(RGB(20, 200, 20));
    CPen pen(PS_SOLID, 1, RGB(200, 20, 20));
    CBrush* oldBrush = mem.SelectObject(&brush);
    CPen* oldPen = mem.SelectObject(&pen);
    mem.Rectangle(0, 0, 64, 32);
    EXPECT_EQ(mem.SelectObject(oldPen), &pen);  // the previous wrapper comes back
    mem.SelectObject(oldBrush);
    // A bitmap can be selected into only one device context at a time, so it has to leave mem
    // before check takes it.
    mem.SelectObject(old);
    EXPECT_EQ(mem.GetDeviceCaps(LOGPIXELSX), 96);

    BITMAP bm;
    ASSERT_TRUE(bitmap.GetBitmap(&bm));
    EXPECT_EQ(bm.bmWidth, 64);
    EXPECT_EQ(bm.bmHeight, 32);
    CDC check;
    check.CreateCompatibleDC(nullptr);
    check.SelectObject(&bitmap);
    EXPECT_EQ(check.GetPixel(0, 0), RGB(200, 20, 20));
    EXPECT_EQ(check.GetPixel(32, 16), RGB(20, 200, 20));
    check.SelectObject(old);
  }
  EXPECT_EQ(GetGdiObjectCount(), before);  // every wrapper released its handle
}

TEST(Drawing, PointFontsScaleWithTheScreen) {
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(90, L"DejaVu Sans"));
  LOGFONT lf;
  font.GetLogFont(&lf);
  // The size is in tenths of a point: 90 is 9 points, and 9 * 96 / 72 = 12. The minus sign means
  // character height rather than cell height.
  EXPECT_EQ(lf.lfHeight, -12);  // 9 points at 96 dots per inch
  SetSystemDpi(192);
  CFont big;
  big.CreatePointFont(90, L"DejaVu Sans");
  big.GetLogFont(&lf);
  EXPECT_EQ(lf.lfHeight, -24);
  // The resolution is shared by the whole process, so later tests depend on it being put back.
  SetSystemDpi(96);
}

}  // namespace
