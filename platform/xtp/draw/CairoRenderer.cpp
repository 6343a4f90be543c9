/*
 * Draws paths, text and images on a cairo context, with Pango for the text. PaintOnContext,
 * RenderPicture and WritePdfPage each set up a clipped context, build a CairoRenderer on it and
 * hand that to the caller's paint function. RenderPicture also turns on picture mode, in which
 * text sizes are shared through a process-wide cache and long strokes are painted in parallel
 * bands. The renderer keeps one Pango layout that each text call reloads, and a list of clips
 * beside cairo's own so that the bands can repeat them.
 */
#include "xtp/draw/CairoRenderer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "win/Parallel.h"

namespace drawkit {
namespace {

// Takes 0xAARRGGBB with colour not multiplied by alpha, as cairo expects here: 0x80FF0000 becomes
// red 1.0 with alpha 128 / 255, about 0.5.
void SetColor(cairo_t* cr, Argb c) {
  cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                        ((c >> 24) & 0xFF) / 255.0);
}

// Replaces the context's current path. For a curve, p[0] and p[1] are the control points and p[2]
// is the end.
void BuildPath(cairo_t* cr, const Path& path) {
  cairo_new_path(cr);
  for (const Path::Element& e : path.Elements()) {
    switch (e.op) {
      case Path::Op::Move: cairo_move_to(cr, e.p[0].x, e.p[0].y); break;
      case Path::Op::Line: cairo_line_to(cr, e.p[0].x, e.p[0].y); break;
      case Path::Op::Curve: cairo_curve_to(cr, e.p[0].x, e.p[0].y, e.p[1].x, e.p[1].y, e.p[2].x, e.p[2].y); break;
      case Path::Op::Close: cairo_close_path(cr); break;
    }
  }
}

// Dash lengths grow with the line width, counted as at least 1: at width 2 a dashed line is 12 on
// and 8 off. The default case must clear the pattern, since the context keeps the one from the
// stroke before.
void SetDash(cairo_t* cr, Dash dash, double width) {
  double w = std::max(1.0, width);
  switch (dash) {
    case Dash::Dashed: {
      double d[] = {6 * w, 4 * w};
      cairo_set_dash(cr, d, 2, 0);
      break;
    }
    case Dash::Dotted: {
      double d[] = {w, 2.5 * w};
      cairo_set_dash(cr, d, 2, 0);
      break;
    }
    case Dash::DashDot: {
      double d[] = {6 * w, 3 * w, w, 3 * w};
      cairo_set_dash(cr, d, 4, 0);
      break;
    }
    case Dash::DashDotDot: {
      double d[] = {6 * w, 3 * w, w, 3 * w, w, 3 * w};
      cairo_set_dash(cr, d, 6, 0);
      break;
    }
    default: cairo_set_dash(cr, nullptr, 0, 0); break;
  }
}

// Paints one 8 by 8 tile and returns it as a repeating pattern, which the caller must destroy.
cairo_pattern_t* HatchPattern(Argb color, Hatch hatch) {
  const int n = 8;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
  cairo_t* c = cairo_create(s);
  SetColor(c, color);
  cairo_set_line_width(c, 1.0);
  auto line = [&](double x0, double y0, double x1, double y1) {
    cairo_move_to(c, x0, y0);
    cairo_line_to(c, x1, y1);
  };
  switch (hatch) {
    // A line of width 1 centred on 3.5 covers exactly pixel row 3; on a whole coordinate it would
    // be spread faintly over two rows.
    case Hatch::Horizontal: line(0, 3.5, n, 3.5); break;
    case Hatch::Vertical: line(3.5, 0, 3.5, n); break;
    // The main diagonal touches two corners of the tile. The two shifted lines pass through the
    // other corners, (0,8) and (8,0), so the stripes join without notches where tiles meet.
    case Hatch::BackwardDiagonal: line(0, 0, n, n), line(-n, 0, n, 2 * n), line(0, -n, 2 * n, n); break;
    case Hatch::Cross: line(0, 3.5, n, 3.5), line(3.5, 0, 3.5, n); break;
    case Hatch::DiagonalCross: line(0, 0, n, n), line(0, n, n, 0), line(-n, n, n, -n), line(0, 2 * n, 2 * n, 0); break;
    case Hatch::ForwardDiagonal:
    default: line(0, n, n, 0), line(-n, n, n, -n), line(0, 2 * n, 2 * n, 0); break;
  }
  cairo_stroke(c);
  cairo_destroy(c);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  // The pattern holds its own reference to the surface, so this one can go.
  cairo_surface_destroy(s);
  return p;
}

// The caller frees the result. An absolute size is in device units, so the text does not depend on
// a dpi setting.
PangoFontDescription* Describe(const Font& f) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, f.family.c_str());
  pango_font_description_set_absolute_size(d, f.pixelSize * PANGO_SCALE);
  pango_font_description_set_weight(d, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return d;
}

}  // namespace

// Borrows cr, which must outlive the renderer. Non-null pictureBounds switch on picture mode and
// become the first entry of m_clips, which PopClip leaves in place.
CairoRenderer::CairoRenderer(cairo_t* cr, const RectD* pictureBounds)
    : m_cr(cr), m_layout(pango_cairo_create_layout(cr)) {
  if (pictureBounds) m_clips.push_back(*pictureBounds), m_picture = true;
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  pango_layout_set_alignment(static_cast<PangoLayout*>(m_layout), PANGO_ALIGN_CENTER);
}

CairoRenderer::~CairoRenderer() { g_object_unref(static_cast<PangoLayout*>(m_layout)); }

// Fills first and strokes on top. Either part may be null, and an empty path draws nothing.
void CairoRenderer::DrawPath(const Path& path, const Stroke* stroke, const Fill* fill) {
  if (path.Empty()) return;
  BuildPath(m_cr, path);
  if (fill) {
    // With the even-odd rule an area covered twice by the path's figures stays unfilled.
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
    if (fill->hatch != Hatch::None) {
      cairo_pattern_t* p = HatchPattern(fill->color, fill->hatch);
      cairo_set_source(m_cr, p);
      // The context keeps its own reference as long as the pattern is its source.
      cairo_pattern_destroy(p);
    } else {
      SetColor(m_cr, fill->color);
    }
    // cairo_fill uses up the path, so it is preserved when a stroke is to follow.
    if (stroke) cairo_fill_preserve(m_cr);
    else cairo_fill(m_cr);
  }
  if (stroke && stroke->dash != Dash::None) {
    SetColor(m_cr, stroke->color);
    cairo_set_line_width(m_cr, stroke->width);
    SetDash(m_cr, stroke->dash, stroke->width);
    // Only a stroke without a fill is tried in bands; when that is refused, the path built above
    // is stroked in the usual way.
    if (fill || !StrokeInBands(path, *stroke)) cairo_stroke(m_cr);
  }
  // A stroke in bands, or a preserved fill followed by Dash::None, leaves the path in the context;
  // it must not leak into the next drawing.
  cairo_new_path(m_cr);
}

// A long line on a picture, stroked by bands of rows at once. Cairo computes a pixel's coverage
// from the stroke's outline in fixed point, and a band's surface shifts it by whole rows, which
// is exact: each band gets the pixels the whole stroke would give it (the tests compare them).
// The bands are fixed, so the picture is the same for any number of threads.
bool CairoRenderer::StrokeInBands(const Path& path, const Stroke& stroke) {
  constexpr std::size_t kMinElements = 1024;
  constexpr int kBandRows = 32;
  // Returning false means nothing has been drawn and the caller must stroke the path itself.
  if (!m_picture || path.Elements().size() < kMinElements) return false;
  cairo_surface_t* target = cairo_get_target(m_cr);
  cairo_matrix_t m;
  cairo_get_matrix(m_cr, &m);
  double dx = 0, dy = 0;
  cairo_surface_get_device_offset(target, &dx, &dy);
  // The bands write straight into the image's memory at untransformed coordinates. A group,
  // another pixel format, a device offset or a transform would put the pixels in the wrong place
  // or layout.
  if (cairo_get_group_target(m_cr) != target || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32 || dx != 0 || dy != 0 || m.xx != 1 || m.yy != 1 ||
      m.xy != 0 || m.yx != 0 || m.x0 != 0 || m.y0 != 0)
    return false;
  const int height = cairo_image_surface_get_height(target), width = cairo_image_surface_get_width(target);
  const int stride = cairo_image_surface_get_stride(target);
  double top = 0, bottom = height;
  // Limits the work to the rows that all the clips leave visible.
  for (const RectD& c : m_clips) top = std::max(top, c.top), bottom = std::min(bottom, c.bottom);
  const int first = std::clamp(static_cast<int>(std::floor(top)), 0, height);
  // Clamping from first gives zero bands when the clips do not meet. With a height of 100 and
  // clips from 10.5 to 80.2, the rows are 10 to 81, which makes three bands of 32, 32 and 7 rows.
  const int last = std::clamp(static_cast<int>(std::ceil(bottom)), first, height);
  // The settings are read here, before the parallel part, so the workers do not touch m_cr.
  const cairo_line_join_t join = cairo_get_line_join(m_cr);
  const cairo_line_cap_t cap = cairo_get_line_cap(m_cr);
  const cairo_antialias_t antialias = cairo_get_antialias(m_cr);
  const cairo_operator_t op = cairo_get_operator(m_cr);
  const double tolerance = cairo_get_tolerance(m_cr), miter = cairo_get_miter_limit(m_cr);
  // Pending drawing must reach the memory before the bands write to it; marking the surface dirty
  // afterwards tells cairo that the pixels have changed.
  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const int bands = (last - first + kBandRows - 1) / kBandRows;
  win::ParallelFor(static_cast<std::size_t>(bands), [&](std::size_t k) {
    const int y0 = first + static_cast<int>(k) * kBandRows, rows = std::min(kBandRows, last - y0);
    // Each band surface is a window into the picture's own rows. The windows do not overlap, so
    // the workers need no lock.
    cairo_surface_t* s = cairo_image_surface_create_for_data(data + static_cast<std::ptrdiff_t>(y0) * stride,
                                                            CAIRO_FORMAT_ARGB32, width, rows, stride);
    // Lets the band use whole-picture coordinates: in the band with y0 = 42, a point at y = 42
    // falls on its row 0.
    cairo_surface_set_device_offset(s, 0, -y0);
    cairo_t* cr = cairo_create(s);
    // A new context starts without the clips in force on m_cr, so they are applied again; each one
    // narrows the previous.
    for (const RectD& c : m_clips) cairo_rectangle(cr, c.left, c.top, c.Width(), c.Height()), cairo_clip(cr);
    cairo_set_line_join(cr, join);
    cairo_set_line_cap(cr, cap);
    cairo_set_antialias(cr, antialias);
    cairo_set_operator(cr, op);
    cairo_set_tolerance(cr, tolerance);
    cairo_set_miter_limit(cr, miter);
    SetColor(cr, stroke.color);
    cairo_set_line_width(cr, stroke.width);
    SetDash(cr, stroke.dash, stroke.width);
    // The whole path goes into each band, so dashes are counted from its start and meet at the
    // band edges.
    BuildPath(cr, path);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  });
  cairo_surface_mark_dirty(target);
  return true;
}

// Puts text and font into the shared layout and returns the logical size, which includes the
// line's spacing and not just the inked part. The layout keeps the text until the next call, and
// DrawText and MissingGlyphs rely on that.
TextSize CairoRenderer::LoadLayout(const std::string& utf8, const Font& font) {
  auto* layout = static_cast<PangoLayout*>(m_layout);
  PangoFontDescription* d = Describe(font);
  pango_layout_set_font_description(layout, d);
  pango_font_description_free(d);
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  return {static_cast<double>(logical.width), static_cast<double>(logical.height)};
}

namespace {
// Text sizes on pictures, measured once per process: every picture's layout measures its titles
// and labels again and again while it fits them, and shaping is most of a small chart's time.
// Pictures all have the same font options and an identity transform, so a size holds for all.
class PictureTextSizes {
public:
  // Copies the size out under the lock, since another thread may clear the map at any time. On a
  // miss, size is left alone.
  bool Find(const std::string& utf8, const Font& f, TextSize& size) {
    std::lock_guard lock(m_mutex);
    auto it = m_sizes.find(Key(utf8, f));
    if (it == m_sizes.end()) return false;
    size = it->second;
    return true;
  }
  void Store(const std::string& utf8, const Font& f, TextSize size) {
    std::lock_guard lock(m_mutex);
    if (m_sizes.size() >= kMaxEntries) m_sizes.clear();  // bounded: texts are the data's too
    // Two threads may measure the same text at once; emplace keeps the first entry, and both sizes
    // are equal.
    m_sizes.emplace(Key(utf8, f), size);
  }

private:
  static constexpr std::size_t kMaxEntries = 20000;
  using KeyType = std::tuple<std::string, std::string, double, bool, bool>;
  // The key holds each font field that Describe uses. A new field that changes the shaping must be
  // added here too, or texts would get each other's sizes.
  static KeyType Key(const std::string& utf8, const Font& f) { return {utf8, f.family, f.pixelSize, f.bold, f.italic}; }
  std::mutex m_mutex;
  std::map<KeyType, TextSize> m_sizes;
};

PictureTextSizes& TextSizes() {
  // A local static is built on first use, once even when several threads arrive together.
  static PictureTextSizes sizes;
  return sizes;
}
}  // namespace

// A size found in the cache leaves the layout unloaded, so code that goes on to use the layout
// must call LoadLayout itself. Outside picture mode each call measures anew, because font options
// and transform may differ.
TextSize CairoRenderer::MeasureText(const std::string& utf8, const Font& font) {
  TextSize size;
  if (m_picture && TextSizes().Find(utf8, font, size)) return size;
  size = LoadLayout(utf8, font);
  if (m_picture) TextSizes().Store(utf8, font, size);
  return size;
}

// Goes past the size cache, since the count is taken from the layout just loaded.
int CairoRenderer::MissingGlyphs(const std::string& utf8, const Font& font) {
  LoadLayout(utf8, font);
  return pango_layout_get_unknown_glyphs_count(static_cast<PangoLayout*>(m_layout));
}

void CairoRenderer::DrawText(const std::string& utf8, const Font& font, Argb color, PointD anchor, Anchor where,
                             double angleDegrees) {
  TextSize sz = LoadLayout(utf8, font);
  // ox and oy lead from the anchor to the text's top left corner: a text of 40 by 16 placed by its
  // centre gets -20 and -8.
  double ox = 0, oy = 0;
  switch (where) {
    case Anchor::TopLeft: break;
    case Anchor::Top: ox = -sz.width / 2; break;
    case Anchor::TopRight: ox = -sz.width; break;
    case Anchor::Left: oy = -sz.height / 2; break;
    case Anchor::Center: ox = -sz.width / 2, oy = -sz.height / 2; break;
    case Anchor::Right: ox = -sz.width, oy = -sz.height / 2; break;
    case Anchor::BottomLeft: oy = -sz.height; break;
    case Anchor::Bottom: ox = -sz.width / 2, oy = -sz.height; break;
    case Anchor::BottomRight: ox = -sz.width, oy = -sz.height; break;
  }
  cairo_save(m_cr);
  cairo_translate(m_cr, anchor.x, anchor.y);
  // Cairo turns clockwise where y grows downwards; the minus sign makes positive angles
  // counterclockwise.
  if (angleDegrees != 0.0) cairo_rotate(m_cr, -angleDegrees * 3.14159265358979323846 / 180.0);
  // Upright text is moved to a whole coordinate. For an anchor at 50.3 and ox = -20.5 the left
  // edge 29.8 rounds to 30, and since the origin is already at the anchor, the move is 30 - 50.3 =
  // -20.3. Rotated text keeps its exact offset.
  cairo_move_to(m_cr, angleDegrees == 0.0 ? std::round(anchor.x + ox) - anchor.x : ox,
                angleDegrees == 0.0 ? std::round(anchor.y + oy) - anchor.y : oy);
  SetColor(m_cr, color);
  pango_cairo_show_layout(m_cr, static_cast<PangoLayout*>(m_layout));
  cairo_restore(m_cr);
}

// Stretches the image to fill dst. The pixels are rows without padding in cairo's ARGB32 form,
// colour multiplied by alpha, and are only read during the call.
void CairoRenderer::DrawImage(const std::uint32_t* pixels, int width, int height, const RectD& dst) {
  if (!pixels || width <= 0 || height <= 0 || dst.Width() <= 0 || dst.Height() <= 0) return;
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  if (stride != width * 4) return;
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels)), CAIRO_FORMAT_ARGB32, width, height, stride);
  cairo_save(m_cr);
  cairo_translate(m_cr, dst.left, dst.top);
  cairo_scale(m_cr, dst.Width() / width, dst.Height() / height);
  cairo_set_source_surface(m_cr, s, 0, 0);
  cairo_paint(m_cr);
  cairo_restore(m_cr);
  cairo_surface_destroy(s);
}

// Keeps the clip twice: in cairo, where it narrows the current one, and in m_clips for
// StrokeInBands. Each call needs its PopClip, because that also undoes the cairo_save.
void CairoRenderer::PushClip(const RectD& r) {
  m_clips.push_back(r);
  cairo_save(m_cr);
  cairo_rectangle(m_cr, r.left, r.top, r.Width(), r.Height());
  cairo_clip(m_cr);
}

void CairoRenderer::PopClip() {
  // The first entry on a picture is its bounds from the constructor and not a pushed clip, so it
  // stays.
  if (m_clips.size() > (m_picture ? 1u : 0u)) m_clips.pop_back();
  cairo_restore(m_cr);
}

namespace {
void PaintClipped(cairo_t* cr, const RectD& b, const PaintFunction& paint, bool picture) {
  if (!cr || b.right <= b.left || b.bottom <= b.top) return;
  cairo_save(cr);
  cairo_rectangle(cr, b.left, b.top, b.Width(), b.Height());
  cairo_clip(cr);
  {
    // The renderer lives in its own block, so its layout is released before the context is
    // restored.
    CairoRenderer r(cr, picture ? &b : nullptr);
    paint(r, b);
  }
  cairo_restore(cr);
}
}  // namespace

// Picture mode stays off here: the context comes from the caller and may carry a transform or
// other font options.
void PaintOnContext(cairo_t* cr, const RectD& b, const PaintFunction& paint) { PaintClipped(cr, b, paint, false); }

Picture RenderPicture(int width, int height, const PaintFunction& paint) {
  Picture pic;
  // A size out of range gives back a picture without pixels.
  if (width <= 0 || height <= 0 || width > 20000 || height > 20000) return pic;
  pic.width = width;
  pic.height = height;
  // Zero pixels are fully transparent. The surface draws directly into this vector, which must
  // keep its size until the surface is destroyed.
  pic.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pic.pixels.data()),
                                                           CAIRO_FORMAT_ARGB32, width, height, stride);
  cairo_t* cr = cairo_create(s);
  PaintClipped(cr, {0.0, 0.0, double(width), double(height)}, paint, true);
  cairo_destroy(cr);
  // Completes the pixels in the vector before the picture is returned.
  cairo_surface_flush(s);
  cairo_surface_destroy(s);
  return pic;
}

bool WritePdfPage(const std::string& path, double widthPt, double heightPt, const PaintFunction& paint) {
  // Written as a negation so that NaN is refused as well.
  if (!(widthPt > 0.0) || !(heightPt > 0.0)) return false;
  cairo_surface_t* s = cairo_pdf_surface_create(path.c_str(), widthPt, heightPt);
  // Cairo reports a failure through the status of the surface it returns, not through a null
  // pointer, and that surface must be destroyed too.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return false;
  }
  cairo_t* cr = cairo_create(s);
  PaintOnContext(cr, {0.0, 0.0, widthPt, heightPt}, paint);
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(s);
  // The file is completed by cairo_surface_finish, so a write error such as a full disk may show
  // up only after it.
  bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

bool CopyPicture(cairo_t* cr, const Picture& pic, int x, int y) {
  if (!cr || pic.width <= 0 || pic.height <= 0) return false;
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, pic.width);
  if (stride != pic.width * 4) return false;
  // cairo only reads from a source surface; the picture stays as it is.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pic.pixels.data()));
  cairo_surface_t* src = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, pic.width, pic.height, stride);
  cairo_save(cr);
  // Replaces the target's pixels, alpha included, instead of blending over them; the rectangle
  // confines this to the picture's area.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, src, x, y);
  cairo_rectangle(cr, x, y, pic.width, pic.height);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(src);
  return true;
}

}  // namespace drawkit
