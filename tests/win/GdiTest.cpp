/*
 * Draws into small memory bitmaps and reads single pixels back to pin down the drawing layer's
 * edge rules, text measuring, PNG export, block copies and screen scale. Tests that draw share one
 * pattern: a MemoryCanvas supplies a DC with its bitmap selected, a white or plain fill gives a
 * known background, and GetPixel then checks points just inside and just outside each shape.
 * Objects selected by a test must be swapped out again before they can be deleted.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <string>

#include "win/Gdi.h"

namespace {

// A memory DC with a bitmap selected, released at the end of the test.
struct MemoryCanvas {
  MemoryCanvas(int w, int h) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, w, h);
    previous = SelectObject(dc, bitmap);
  }
  // The order matters: the previous bitmap goes back first, because a bitmap that is still
  // selected into a DC cannot be deleted.
  ~MemoryCanvas() {
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
};

TEST(Gdi, FilledShapesCoverExactlyTheirPixels) {
  MemoryCanvas c(40, 30);
  FillSolidRectangle(c.dc, RECT{0, 0, 40, 30}, RGB(255, 255, 255));
  // Right and bottom are exclusive, so this fills columns 5 to 14 and rows 5 to 9.
  FillSolidRectangle(c.dc, RECT{5, 5, 15, 10}, RGB(200, 10, 30));
  EXPECT_EQ(GetPixel(c.dc, 5, 5), RGB(200, 10, 30));
  EXPECT_EQ(GetPixel(c.dc, 14, 9), RGB(200, 10, 30));
  EXPECT_EQ(GetPixel(c.dc, 15, 9), RGB(255, 255, 255));   // right edge excluded
  EXPECT_EQ(GetPixel(c.dc, 14, 10), RGB(255, 255, 255));  // bottom edge excluded
  // Column 40 is the first one outside a bitmap 40 pixels wide.
  EXPECT_EQ(GetPixel(c.dc, 40, 0), CLR_INVALID);

  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  HGDIOBJ oldPen = SelectObject(c.dc, pen);
  HGDIOBJ oldBrush = SelectObject(c.dc, brush);
  // The outline lies inside the exclusive edges, on columns 20 and 29 and rows 10 and 19, so
  // column 30 stays white.
  Rectangle(c.dc, 20, 10, 30, 20);
  EXPECT_EQ(GetPixel(c.dc, 20, 10), RGB(0, 0, 255));  // outline
  EXPECT_EQ(GetPixel(c.dc, 29, 19), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(c.dc, 25, 15), RGB(0, 255, 0));  // interior
  EXPECT_EQ(GetPixel(c.dc, 30, 15), RGB(255, 255, 255));
  MoveToEx(c.dc, 0, 25, nullptr);
  // A line stops before its end point: from 0 to 10 the last pixel drawn is column 9.
  LineTo(c.dc, 10, 25);
  EXPECT_EQ(GetPixel(c.dc, 0, 25), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(c.dc, 9, 25), RGB(0, 0, 255));
  EXPECT_FALSE(DeleteObject(pen));  // still selected
  SelectObject(c.dc, oldPen);
  SelectObject(c.dc, oldBrush);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));  // a stale handle is refused
}

TEST(Gdi, TextHasAnExtentAndIsDrawnInTheTextColour) {
  MemoryCanvas c(200, 40);
  FillSolidRectangle(c.dc, RECT{0, 0, 200, 40}, RGB(255, 255, 255));
  SIZE one{}, two{};
  // A length of -1 means the text runs to its terminating null.
  ASSERT_TRUE(GetTextExtentPoint32W(c.dc, L"Orbit", -1, &one));
  GetTextExtentPoint32W(c.dc, L"Orbit Orbit", -1, &two);
  EXPECT_GT(one.cx, 0);
  EXPECT_GT(one.cy, 0);
  EXPECT_GT(two.cx, one.cx);
  SetTextColor(c.dc, RGB(0, 0, 0));
  SetBkMode(c.dc, TRANSPARENT);
  TextOutW(c.dc, 2, 2, L"WWW", -1);
  // Counts every pixel that is no longer pure white, antialiased greys included. The low threshold
  // keeps the test independent of the font in use.
  int dark = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x)
      if (GetPixel(c.dc, x, y) != RGB(255, 255, 255)) ++dark;
  EXPECT_GT(dark, 10);

  RECT calc{0, 0, 0, 0};
  // DT_CALCRECT draws nothing and only sizes the rectangle. Since it starts at top 0, its bottom
  // must equal the returned height.
  int height = DrawTextW(c.dc, L"A&&B", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_GT(height, 0);
  EXPECT_GT(calc.right, 0);
  EXPECT_EQ(calc.bottom, height);
}

TEST(Gdi, BitmapSavedAsPngDecodesToTheSamePixels) {
  MemoryCanvas c(8, 6);
  FillSolidRectangle(c.dc, RECT{0, 0, 8, 6}, RGB(10, 20, 30));
  SetPixel(c.dc, 3, 2, RGB(250, 128, 1));
  BITMAP bm;
  ASSERT_EQ(GetObjectW(c.bitmap, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
  EXPECT_EQ(bm.bmWidth, 8);
  EXPECT_EQ(bm.bmHeight, 6);
  std::string path = ::testing::TempDir() + "gdi-test.png";
  ASSERT_TRUE(SaveBitmapAsPng(c.bitmap, path.c_str()));
  cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
  auto pixel = [&](int x, int y) {
    // The stride counts bytes, so the row offset is added to the byte pointer before the cast to
    // 32-bit pixels.
    auto* row =
        reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(read) + y * cairo_image_surface_get_stride(read));
    // Drops the top byte, which is not colour. RGB(250, 128, 1) then reads as FA, 80, 01.
    return row[x] & 0xFFFFFFu;
  };
  EXPECT_EQ(pixel(3, 2), 0xFA8001u);
  EXPECT_EQ(pixel(0, 0), 0x0A141Eu);
  cairo_surface_destroy(read);
  std::remove(path.c_str());
}

TEST(Gdi, BitBltCopiesBetweenMemoryDCs) {
  MemoryCanvas src(10, 10), dst(10, 10);
  FillSolidRectangle(src.dc, RECT{0, 0, 10, 10}, RGB(1, 2, 3));
  FillSolidRectangle(dst.dc, RECT{0, 0, 10, 10}, RGB(255, 255, 255));
  // The 5 by 5 block lands on columns and rows 5 to 9, which leaves (4, 4) white.
  ASSERT_TRUE(BitBlt(dst.dc, 5, 5, 5, 5, src.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(dst.dc, 5, 5), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(dst.dc, 4, 4), RGB(255, 255, 255));
  // A bitmap lives in one DC at a time.
  EXPECT_EQ(SelectObject(dst.dc, src.bitmap), nullptr);
}

TEST(Gdi, DeviceCapsFollowTheScreenScale) {
  MemoryCanvas c(4, 4);
  EXPECT_EQ(GetDeviceCaps(c.dc, LOGPIXELSX), 96);
  SetSystemDpi(144);
  EXPECT_EQ(GetDeviceCaps(c.dc, LOGPIXELSY), 144);
  // The scale is not tied to this DC, so it is put back for the tests that follow.
  SetSystemDpi(96);
}

}  // namespace
