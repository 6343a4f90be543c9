// Long lines on a picture are stroked in bands of rows on the platform's threads: the pixels
// must be those of one stroke of the whole line, for any number of threads.
#include <gtest/gtest.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "xtp/draw/CairoRenderer.h"

namespace {

using namespace drawkit;

constexpr int kWidth = 601, kHeight = 403;

// A dense line that turns back on itself every few pixels (as an orbit's height over a month
// does), over a background, under fractional clips, solid and dashed, opaque and translucent.
void Paint(Renderer& r, const RectD&) {
  Path background;
  background.MoveTo({0, 0});
  background.LineTo({kWidth, 0});
  background.LineTo({kWidth, kHeight});
  background.LineTo({0, kHeight});
  background.Close();
  Fill white{0xFFF0F0F0, Hatch::None};
  r.DrawPath(background, nullptr, &white);
  r.PushClip({20.25, 15.5, 570.75, 380.4});
  for (int pass = 0; pass < 2; ++pass) {
    Path line;
    for (int i = 0; i < 3000; ++i) {
      const double x = 10.3 + i * 0.1937, y = 200.0 + 190.0 * std::sin(i * 0.71 + pass) * std::cos(i * 0.013);
      if (i == 0) line.MoveTo({x, y});
      else line.LineTo({x, y});
    }
    Stroke stroke = pass == 0 ? Stroke{0xFFFFA500, 1.0, Dash::Solid} : Stroke{0x802040C0, 2.5, Dash::Dashed};
    r.DrawPath(line, &stroke, nullptr);
  }
  r.PopClip();
}

std::vector<std::uint32_t> OneStroke() {
  std::vector<std::uint32_t> px(static_cast<size_t>(kWidth) * kHeight, 0);
  cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(px.data()),
                                                          CAIRO_FORMAT_ARGB32, kWidth, kHeight, kWidth * 4);
  cairo_t* cr = cairo_create(s);
  PaintOnContext(cr, {0, 0, kWidth, kHeight}, Paint);  // a context, not a picture: no bands
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return px;
}

std::vector<std::uint32_t> PictureWithThreads(const char* threads) {
  setenv("CELDRA_THREADS", threads, 1);
  Picture p = RenderPicture(kWidth, kHeight, Paint);
  unsetenv("CELDRA_THREADS");
  return p.pixels;
}

TEST(BandedStroke, PixelsOfOneStrokeForAnyThreadCount) {
  const std::vector<std::uint32_t> whole = OneStroke();
  ASSERT_EQ(whole.size(), static_cast<size_t>(kWidth) * kHeight);
  EXPECT_EQ(PictureWithThreads("1"), whole);
  EXPECT_EQ(PictureWithThreads("8"), whole);
}

}  // namespace
