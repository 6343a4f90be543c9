// The fast PNG writer against cairo's own: the same pixels once decoded, a file not much larger,
// and the same bytes whatever the number of threads that compress it.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "win/PngWriter.h"

namespace {

// A picture in cairo's layout, rows packed.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  // Passes a pointer to the vector's own data, and the stride in bytes: a row of 500 pixels gives
  // 2000.
  win::ArgbImage Image() const { return {pixels.data(), width, height, width * 4}; }
};

Picture FromSurface(cairo_surface_t* s) {
  // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
  cairo_surface_flush(s);
  Picture p;
  p.width = cairo_image_surface_get_width(s);
  p.height = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  p.pixels.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
  // Copied row by row because the surface's stride may be larger than width * 4, while the picture
  // has no padding.
  for (int y = 0; y < p.height; ++y)
    std::memcpy(&p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width)],
                data + static_cast<ptrdiff_t>(y) * stride, static_cast<size_t>(p.width) * 4);
  return p;
}

// A chart-like picture: white ground, grid, an antialiased curve and text; or the same on a
// transparent ground with translucent strokes.
Picture Drawn(bool opaque, int width = 500, int height = 330) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(s);
  // A new surface starts fully transparent, so leaving out the paint gives the transparent ground.
  if (opaque) cairo_set_source_rgb(cr, 1, 1, 1), cairo_paint(cr);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 0.8, 0.8, 0.8, opaque ? 1.0 : 0.5);
  // The half-pixel offset centres a line of width 1 on a single column. At a whole x it would
  // spread over two columns at half strength.
  for (int x = 40; x < width; x += 50) cairo_move_to(cr, x + 0.5, 0), cairo_line_to(cr, x + 0.5, height);
  cairo_stroke(cr);
  cairo_set_source_rgba(cr, 0.1, 0.4, 0.7, opaque ? 1.0 : 0.7);
  cairo_set_line_width(cr, 2);
  // The first line_to has no current point and so acts as a move_to. At height 330 the curve
  // swings 110 around 165, between about 55 and 275.
  for (int x = 0; x < width; ++x) cairo_line_to(cr, x, height / 2.0 + height / 3.0 * std::sin(x / 23.0));
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_font_size(cr, 14);
  cairo_move_to(cr, 20, 20);
  cairo_show_text(cr, "Satellite orbit height (km)");
  cairo_destroy(cr);
  Picture p = FromSurface(s);
  cairo_surface_destroy(s);
  return p;
}

// Cairo hands over the file in pieces, so each call adds to the end of the vector passed as
// closure.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int n) {
  auto* out = static_cast<std::vector<unsigned char>*>(closure);
  out->insert(out->end(), data, data + n);
  return CAIRO_STATUS_SUCCESS;
}

std::vector<unsigned char> CairoPng(const Picture& p) {
  // The surface uses the picture's memory without copying it, so p must outlive it. The const_cast
  // only satisfies the signature, as writing the PNG just reads the pixels.
  cairo_surface_t* s =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(p.pixels.data())),
                                          CAIRO_FORMAT_ARGB32, p.width, p.height, p.width * 4);
  std::vector<unsigned char> out;
  cairo_surface_write_to_png_stream(s, Append, &out);
  cairo_surface_destroy(s);
  return out;
}

struct Reader {
  const std::vector<unsigned char>* bytes;
  size_t at = 0;
};
cairo_status_t Read(void* closure, unsigned char* data, unsigned int n) {
  auto* r = static_cast<Reader*>(closure);
  // A request beyond the end is an error rather than a short read, so a truncated file fails to
  // decode and Decoded returns an empty vector.
  if (r->at + n > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes->data() + r->at, n);
  r->at += n;
  return CAIRO_STATUS_SUCCESS;
}

// The pixels cairo decodes from a file; empty when it cannot.
std::vector<std::uint32_t> Decoded(const std::vector<unsigned char>& png) {
  Reader r{&png};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(Read, &r);
  std::vector<std::uint32_t> px;
  // On failure cairo returns an error surface, not null, so the status has to be asked; destroying
  // that surface is allowed.
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) px = FromSurface(s).pixels;
  cairo_surface_destroy(s);
  return px;
}

std::vector<unsigned char> EncodedWithThreads(const Picture& p, const char* threads) {
  // The variable is set for this one call and removed afterwards, so that later encodings do not
  // inherit the thread count.
  setenv("CELDRA_THREADS", threads, 1);
  std::vector<unsigned char> bytes = win::EncodePng(p.Image());
  unsetenv("CELDRA_THREADS");
  return bytes;
}

TEST(PngWriter, DecodesToCairosPixelsNotMuchLargerSameBytesForAnyThreadCount) {
  for (bool opaque : {true, false}) {
    SCOPED_TRACE(opaque ? "opaque" : "with transparency");
    const Picture p = Drawn(opaque);
    const std::vector<unsigned char> ours = EncodedWithThreads(p, "1"), theirs = CairoPng(p);
    EXPECT_EQ(ours, EncodedWithThreads(p, "8"));
    const std::vector<std::uint32_t> decoded = Decoded(ours);
    // Two failed decodes would both be empty and compare equal, so a failure has to stop the test
    // here.
    ASSERT_FALSE(decoded.empty());
    // Compared with cairo's file rather than with p.pixels: PNG stores colours not multiplied by
    // alpha, and that conversion rounds for translucent pixels.
    EXPECT_EQ(decoded, Decoded(theirs));
    if (opaque) { EXPECT_EQ(decoded, p.pixels); }  // nothing to un-premultiply
    // A cairo file of 10000 bytes allows at most 15000 here.
    EXPECT_LE(static_cast<double>(ours.size()), 1.5 * static_cast<double>(theirs.size()));
  }
}

TEST(PngWriter, PicturesOfOneRowOrOfManyBandsAndNoPicture) {
  // One row, one pixel, and a height that is not a whole number of bands.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{7, 1}, std::pair{3, 130}}) {
    // These widths are below 40, where the grid starts, so the pictures hold only the ground, the
    // curve and whatever text falls inside.
    Picture p = Drawn(true, w, h);
    EXPECT_EQ(Decoded(win::EncodePng(p.Image())), p.pixels) << w << "x" << h;
  }
  // A default image must raise an exception rather than yield an empty file.
  EXPECT_THROW(win::EncodePng(win::ArgbImage{}), std::invalid_argument);
}

}  // namespace
