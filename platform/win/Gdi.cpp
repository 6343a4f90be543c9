/*
 * Implements the GDI drawing calls on cairo, with pango doing the text. Handles are plain pointers
 * to GdiObject and Dc records, and a call looks its handle up in the live sets, through Obj or
 * DcOf, before it follows the pointer. A Dc holds the selected pen, brush, font and bitmap plus a
 * cairo context, and a drawing call copies the settings it needs into that context just before it
 * fills or strokes. The context keeps its state between calls, so line width, dash and colour have
 * to be set again for each shape. Selection counts link the two sets: an object can't be deleted
 * while a DC has it selected, so DCs are deleted, or their old objects selected back, first.
 */
#include "win/Gdi.h"
#include "win/PngWriter.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <cstring>
#include <unordered_set>
#include <vector>
#include <utility>

#include "win/Text.h"

namespace {

// Decides which member of a GdiObject has meaning and which slot of a DC SelectObject replaces.
enum class Kind { Pen, Brush, Font, Bitmap };

// One record serves the four kinds; the members that don't match `kind` keep their defaults. A
// bitmap owns one reference to its surface, released by DeleteObject.
struct GdiObject {
  Kind kind = Kind::Pen;
  bool stock = false;
  // Raised and lowered by SelectObject, raised when a DC is created and lowered by DeleteDC. Above
  // zero it blocks DeleteObject.
  int selectedIn = 0;  // DCs that have it selected
  LOGPEN pen;
  LOGBRUSH brush;
  LOGFONTW font;
  cairo_surface_t* surface = nullptr;
};

// After NewDc the pen, brush and font are non-null, and drawing code follows them unchecked.
struct Dc {
  cairo_surface_t* surface = nullptr;  // referenced
  cairo_t* cr = nullptr;
  bool memory = false;
  GdiObject* pen = nullptr;
  GdiObject* brush = nullptr;
  GdiObject* font = nullptr;
  // Null unless `memory` is set; other DCs draw on a surface that is no GDI object.
  GdiObject* bitmap = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  // The current position, kept here because cairo forgets its own current point after each fill or
  // stroke.
  POINT pos;
  bool clipped = false;
  // Read only while `clipped` is true; right and bottom are excluded.
  RECT clip;
  // A printer page: its own resolution and size in dots (image surfaces answer their own size).
  int printerDpi = 0;
  int printerWidth = 0;
  int printerHeight = 0;
  int mapMode = MM_TEXT;
  // Extents start at one and the setters refuse zero, so they can be used as divisors.
  SIZE windowExt{1, 1};
  SIZE viewportExt{1, 1};
};

int g_dpi = 96;

// Never destroyed: objects held by other libraries' statics are deleted during exit, possibly
// after this library's statics are gone.
std::unordered_set<GdiObject*>& Objects() {
  static auto* objects = new std::unordered_set<GdiObject*>;
  return *objects;
}
std::unordered_set<Dc*>& Dcs() {
  static auto* dcs = new std::unordered_set<Dc*>;
  return *dcs;
}

// Compares the pointer value with the live set before reading through it, so a null, deleted or
// foreign handle gives null instead of a bad access.
GdiObject* Obj(HGDIOBJ h) {
  auto* p = reinterpret_cast<GdiObject*>(h);
  return p && Objects().count(p) ? p : nullptr;
}
Dc* DcOf(HDC h) {
  auto* p = reinterpret_cast<Dc*>(h);
  return p && Dcs().count(p) ? p : nullptr;
}
HGDIOBJ Handle(GdiObject* o) { return reinterpret_cast<HGDIOBJ>(o); }

// Registers the object so that Obj will accept its handle; the caller fills in the member for its
// kind.
GdiObject* NewObject(Kind kind) {
  auto* o = new GdiObject;
  o->kind = kind;
  Objects().insert(o);
  return o;
}

GdiObject* MakeStock(int which) {
  GdiObject* o = nullptr;
  switch (which) {
    case WHITE_BRUSH:
      o = NewObject(Kind::Brush);
      o->brush.lbColor = RGB(255, 255, 255);
      break;
    case LTGRAY_BRUSH:
      o = NewObject(Kind::Brush);
      o->brush.lbColor = RGB(192, 192, 192);
      break;
    case GRAY_BRUSH:
      o = NewObject(Kind::Brush);
      o->brush.lbColor = RGB(128, 128, 128);
      break;
    case BLACK_BRUSH:
      o = NewObject(Kind::Brush);
      o->brush.lbColor = RGB(0, 0, 0);
      break;
    case NULL_BRUSH:
      o = NewObject(Kind::Brush);
      o->brush.lbStyle = BS_NULL;
      break;
    case WHITE_PEN:
      o = NewObject(Kind::Pen);
      o->pen.lopnColor = RGB(255, 255, 255);
      o->pen.lopnWidth.x = 1;
      break;
    case BLACK_PEN:
      // The colour isn't set because LOGPEN starts with 0, which is black.
      o = NewObject(Kind::Pen);
      o->pen.lopnWidth.x = 1;
      break;
    case NULL_PEN:
      o = NewObject(Kind::Pen);
      o->pen.lopnStyle = PS_NULL;
      break;
    case DEFAULT_GUI_FONT:
      o = NewObject(Kind::Font);
      // 8 * 96 / 72 is 10.67, rounded to 11; the minus sign marks a character height, not a cell
      // height.
      o->font.lfHeight = -11;  // 8 points at 96 dots per inch
      std::wcscpy(o->font.lfFaceName, L"DejaVu Sans");
      break;
    default: return nullptr;
  }
  // Makes DeleteObject refuse the object and GetGdiObjectCount leave it out.
  o->stock = true;
  return o;
}

// Builds each stock object on first request and then returns the same pointer, so handles from
// GetStockObject can be compared. An index inside the table that MakeStock doesn't know, such as
// 3, gives null.
GdiObject* Stock(int which) {
  static GdiObject* table[DEFAULT_GUI_FONT + 1] = {};
  if (which < 0 || which > DEFAULT_GUI_FONT) return nullptr;
  if (!table[which]) table[which] = MakeStock(which);
  return table[which];
}

// Memory DCs start with this one-pixel bitmap selected, as on the platform.
GdiObject* DefaultBitmap() {
  // Shared by the memory DCs that have no bitmap of their own, so its selection count can exceed
  // one.
  static GdiObject* bitmap = [] {
    GdiObject* o = NewObject(Kind::Bitmap);
    o->stock = true;
    o->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    return o;
  }();
  return bitmap;
}

void SetSource(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// cairo_clip can only narrow the present clip, so the old one is reset first; without that a
// second SetDCClip could never widen the area.
void ApplyClip(Dc* dc) {
  cairo_reset_clip(dc->cr);
  if (dc->clipped) {
    cairo_rectangle(dc->cr, dc->clip.left, dc->clip.top, dc->clip.right - dc->clip.left,
                    dc->clip.bottom - dc->clip.top);
    cairo_clip(dc->cr);
  }
}

// Swaps the surface a DC draws on, taking a reference of its own; null just detaches. The old
// reference is dropped before the new one is taken, so the caller must hold its own reference to
// `surface`. A new context starts with cairo's defaults, which is why anti-aliasing, line cap and
// clip are set again here.
void AttachSurface(Dc* dc, cairo_surface_t* surface) {
  if (dc->cr) cairo_destroy(dc->cr);
  if (dc->surface) cairo_surface_destroy(dc->surface);
  dc->surface = surface ? cairo_surface_reference(surface) : nullptr;
  dc->cr = surface ? cairo_create(surface) : nullptr;
  if (dc->cr) {
    // The platform draws shapes without anti-aliasing; pixel positions stay exact.
    cairo_set_antialias(dc->cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(dc->cr, CAIRO_LINE_CAP_SQUARE);
    ApplyClip(dc);
  }
}

// Returns a registered DC with default objects but no context; the creating function has to attach
// a surface before anything can be drawn.
Dc* NewDc() {
  auto* dc = new Dc;
  dc->pen = Stock(BLACK_PEN);
  dc->brush = Stock(WHITE_BRUSH);
  dc->font = Stock(DEFAULT_GUI_FONT);
  dc->pen->selectedIn++;
  dc->brush->selectedIn++;
  dc->font->selectedIn++;
  Dcs().insert(dc);
  return dc;
}

// Strokes the current path with the DC's pen; false when the pen draws nothing.
bool PreparePen(Dc* dc) {
  // Only the context is set up here: the caller builds the path and calls cairo_stroke when this
  // returns true.
  const LOGPEN& p = dc->pen->pen;
  if (p.lopnStyle == PS_NULL) return false;
  // A width of 0 or less draws as one unit, so CreatePen can store the width as given.
  double width = std::max<LONG>(1, p.lopnWidth.x);
  cairo_set_line_width(dc->cr, width);
  SetSource(dc->cr, p.lopnColor);
  // Lengths alternate between drawn and skipped: a dash is 18 on and 6 off. They don't grow with
  // the pen width.
  static const double dash[] = {18, 6};
  static const double dot[] = {3, 3};
  static const double dashDot[] = {9, 6, 3, 6};
  switch (p.lopnStyle) {
    case PS_DASH: cairo_set_dash(dc->cr, dash, 2, 0); break;
    case PS_DOT: cairo_set_dash(dc->cr, dot, 2, 0); break;
    case PS_DASHDOT: cairo_set_dash(dc->cr, dashDot, 4, 0); break;
    // Clears the pattern a former pen may have left in the context; a style not listed above draws
    // solid.
    default: cairo_set_dash(dc->cr, nullptr, 0, 0); break;
  }
  return true;
}

// Centres odd widths on a pixel. A vertical line of width 1 at x = 10 is stroked from 10 to 11
// with the half added, but would straddle 9.5 to 10.5 without it. Width 2 covers 9 to 11 and needs
// no shift.
double PenOffset(Dc* dc) {
  LONG w = std::max<LONG>(1, dc->pen->pen.lopnWidth.x);
  return (w % 2) ? 0.5 : 0.0;
}

// Sets the fill colour; false means there is nothing to fill, and the caller skips its path.
bool PrepareBrush(Dc* dc, GdiObject* brush) {
  if (!brush || brush->brush.lbStyle == BS_NULL) return false;
  SetSource(dc->cr, brush->brush.lbColor);
  return true;
}

// Gives a height of at least 1 for any non-zero positive or negative request: -11 gives 11, a cell
// height of 20 gives 17, and 0 falls back to 11.
int FontPixelHeight(const LOGFONTW& f) {
  if (f.lfHeight < 0) return -f.lfHeight;
  if (f.lfHeight > 0) return std::max(1, static_cast<int>(std::lround(f.lfHeight * 0.85)));  // cell height less leading
  return 11;
}

// Builds a layout with the DC's font for drawing or measuring, so both agree on the size. The
// caller owns the result and must release it with g_object_unref.
PangoLayout* MakeLayout(Dc* dc, const std::string& utf8) {
  PangoLayout* layout = pango_cairo_create_layout(dc->cr);
  const LOGFONTW& f = dc->font->font;
  PangoFontDescription* desc = pango_font_description_new();
  std::string face = f.lfFaceName[0] ? win::ToUtf8(std::wstring_view(f.lfFaceName, wcsnlen(f.lfFaceName, LF_FACESIZE)))
                                     : std::string("DejaVu Sans");
  pango_font_description_set_family(desc, face.c_str());
  // An absolute size is in device units, so pango doesn't scale it by a font resolution;
  // PANGO_SCALE converts pixels to pango units.
  pango_font_description_set_absolute_size(desc, FontPixelHeight(f) * PANGO_SCALE);
  // Weights collapse to two: 600 and above is bold, anything lower is normal.
  pango_font_description_set_weight(desc, f.lfWeight >= 600 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  if (f.lfItalic) pango_font_description_set_style(desc, PANGO_STYLE_ITALIC);
  pango_layout_set_font_description(layout, desc);
  // The layout keeps its own copy of the description, so it can be freed here.
  pango_font_description_free(desc);
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
  return layout;
}

}  // namespace

int GetSystemDpi() { return g_dpi; }
// Zero or a negative value restores 96, which keeps the divisor in GetDeviceCaps positive.
void SetSystemDpi(int dpi) { g_dpi = dpi > 0 ? dpi : 96; }

HPEN CreatePen(int style, int width, COLORREF color) {
  GdiObject* o = NewObject(Kind::Pen);
  o->pen.lopnStyle = static_cast<UINT>(style);
  o->pen.lopnWidth.x = width;
  o->pen.lopnColor = color;
  return Handle(o);
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  GdiObject* o = NewObject(Kind::Brush);
  o->brush.lbColor = color;
  return Handle(o);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  GdiObject* o = NewObject(Kind::Brush);
  o->brush = *brush;
  return Handle(o);
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (!font) return nullptr;
  GdiObject* o = NewObject(Kind::Font);
  o->font = *font;
  // The caller's name may fill the whole array without a terminator, so the last character is
  // forced to zero.
  o->font.lfFaceName[LF_FACESIZE - 1] = 0;
  return Handle(o);
}

// Plane count, depth and initial bits are ignored: the bitmap is a 32-bit RGB24 surface, which
// cairo clears to black.
HBITMAP CreateBitmap(int width, int height, UINT, UINT, const void*) {
  if (width < 0 || height < 0) return nullptr;
  // A zero size gives a one-pixel bitmap, as on the platform.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 1), std::max(height, 1));
  // Cairo reports failure through an error surface and not a null pointer, so the status has to be
  // checked, for instance when the size is too large.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  GdiObject* o = NewObject(Kind::Bitmap);
  o->surface = s;
  return Handle(o);
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) { return CreateBitmap(width, height, 1, 32, nullptr); }

HGDIOBJ GetStockObject(int which) { return Handle(Stock(which)); }

// The object leaves the live set before it is freed, so a handle kept by the caller is refused by
// Obj from then on.
BOOL DeleteObject(HGDIOBJ h) {
  GdiObject* o = Obj(h);
  if (!o || o->stock || o->selectedIn > 0) return FALSE;
  if (o->surface) cairo_surface_destroy(o->surface);
  Objects().erase(o);
  delete o;
  return TRUE;
}

// With a null `out` the result is the size needed; a buffer that is too small gets nothing and
// gives 0. Otherwise the structure for the object's kind is copied and its size returned.
int GetObjectW(HGDIOBJ h, int size, LPVOID out) {
  GdiObject* o = Obj(h);
  if (!o) return 0;
  auto copy = [&](const auto& value) {
    int n = static_cast<int>(sizeof(value));
    if (!out) return n;
    if (size < n) return 0;
    std::memcpy(out, &value, sizeof(value));
    return n;
  };
  switch (o->kind) {
    case Kind::Pen: return copy(o->pen);
    case Kind::Brush: return copy(o->brush);
    case Kind::Font: return copy(o->font);
    case Kind::Bitmap: {
      // Planes, depth and the null bits pointer come from the structure's defaults; pixels are
      // reached through GetBitmapSurface instead.
      BITMAP bm;
      bm.bmWidth = cairo_image_surface_get_width(o->surface);
      bm.bmHeight = cairo_image_surface_get_height(o->surface);
      bm.bmWidthBytes = cairo_image_surface_get_stride(o->surface);
      return copy(bm);
    }
  }
  return 0;
}

// The surface stays owned by the bitmap; a caller that needs it after DeleteObject must take its
// own reference.
cairo_surface_t* GetBitmapSurface(HBITMAP bitmap) {
  GdiObject* o = Obj(bitmap);
  return o && o->kind == Kind::Bitmap ? o->surface : nullptr;
}

BOOL SaveBitmapAsPng(HBITMAP bitmap, const char* path) {
  cairo_surface_t* s = GetBitmapSurface(bitmap);
  if (!s || !path) return FALSE;
  // Pending drawing has to reach memory before the pixel data is read directly.
  cairo_surface_flush(s);
  if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32 &&
      cairo_image_surface_get_format(s) != CAIRO_FORMAT_RGB24)
    return cairo_surface_write_to_png(s, path) == CAIRO_STATUS_SUCCESS;
  // RGB24 leaves the top byte undefined: written as opaque, as cairo's own writer does.
  const bool opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
  // A view on the surface's own pixels, not a copy, so the surface must outlive it.
  win::ArgbImage image{reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s)),
                       cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
                       cairo_image_surface_get_stride(s)};
  if (!opaque) return win::WritePngFile(image, path);
  // The alpha byte is set in a copy, which leaves the bitmap untouched. The copy has no padding
  // between rows, hence the row size of width * 4 bytes below instead of the surface's stride.
  std::vector<std::uint32_t> pixels(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)] =
          image.Row(y)[x] | 0xFF000000u;
  return win::WritePngFile({pixels.data(), image.width, image.height, image.width * 4}, path);
}

// `memory` stays false, so SelectObject will refuse to put a bitmap into this DC.
HDC CreateSurfaceDC(cairo_surface_t* surface) {
  if (!surface) return nullptr;
  Dc* dc = NewDc();
  AttachSurface(dc, surface);
  return reinterpret_cast<HDC>(dc);
}

// The reference DC is ignored, since bitmaps have a single pixel format here. Starting with the
// default bitmap means the bitmap slot of a memory DC is never empty, which SelectObject relies
// on.
HDC CreateCompatibleDC(HDC) {
  Dc* dc = NewDc();
  dc->memory = true;
  dc->bitmap = DefaultBitmap();
  dc->bitmap->selectedIn++;
  AttachSurface(dc, dc->bitmap->surface);
  return reinterpret_cast<HDC>(dc);
}

BOOL DeleteDC(HDC h) {
  Dc* dc = DcOf(h);
  if (!dc) return FALSE;
  // Releases the selections so that the objects can be deleted afterwards; they aren't deleted
  // with the DC. The bitmap is null for a DC that isn't a memory DC.
  for (GdiObject* o : {dc->pen, dc->brush, dc->font, dc->bitmap}) {
    if (o) o->selectedIn--;
  }
  AttachSurface(dc, nullptr);
  Dcs().erase(dc);
  delete dc;
  return TRUE;
}

BOOL IsDC(HDC h) { return DcOf(h) != nullptr; }

// The context belongs to the DC and is destroyed with it, or when another bitmap is selected, so
// callers shouldn't keep it.
cairo_t* GetDCContext(HDC h) {
  Dc* dc = DcOf(h);
  return dc ? dc->cr : nullptr;
}

// Replaces any earlier clip instead of intersecting with it. The rectangle is stored so that
// AttachSurface can apply it again to a new context.
void SetDCClip(HDC h, const RECT& rect) {
  if (Dc* dc = DcOf(h)) {
    dc->clipped = true;
    dc->clip = rect;
    if (dc->cr) ApplyClip(dc);
  }
}

// Returns the object that was replaced, which the caller normally selects back before deleting its
// own.
HGDIOBJ SelectObject(HDC h, HGDIOBJ obj) {
  Dc* dc = DcOf(h);
  GdiObject* o = Obj(obj);
  if (!dc || !o) return nullptr;
  GdiObject** slot = nullptr;
  switch (o->kind) {
    case Kind::Pen: slot = &dc->pen; break;
    case Kind::Brush: slot = &dc->brush; break;
    case Kind::Font: slot = &dc->font; break;
    case Kind::Bitmap:
      // Only a memory DC takes a bitmap, and a bitmap lives in one DC at a time.
      if (!dc->memory) return nullptr;
      // The stock bitmap is exempt, so that several memory DCs can hold it or return to it at
      // once.
      if (o != dc->bitmap && o->selectedIn > 0 && !o->stock) return nullptr;
      slot = &dc->bitmap;
      break;
  }
  GdiObject* previous = *slot;
  // Selecting the current object again changes no count and keeps the present context.
  if (previous == o) return Handle(o);
  // Never null here: NewDc fills three slots, CreateCompatibleDC fills the fourth, and other DCs
  // were turned away above.
  previous->selectedIn--;
  o->selectedIn++;
  *slot = o;
  // Pens, brushes and fonts are read when something is drawn, but a bitmap changes the drawing
  // target and needs a new context at once.
  if (o->kind == Kind::Bitmap) AttachSurface(dc, o->surface);
  return Handle(previous);
}

HGDIOBJ GetCurrentObject(HDC h, UINT kind) {
  Dc* dc = DcOf(h);
  if (!dc) return nullptr;
  switch (kind) {
    case OBJ_PEN: return Handle(dc->pen);
    case OBJ_BRUSH: return Handle(dc->brush);
    case OBJ_FONT: return Handle(dc->font);
    case OBJ_BITMAP: return Handle(dc->bitmap);
    default: return nullptr;
  }
}

COLORREF SetTextColor(HDC h, COLORREF c) {
  Dc* dc = DcOf(h);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->textColor, c);
}
COLORREF GetTextColor(HDC h) {
  Dc* dc = DcOf(h);
  return dc ? dc->textColor : CLR_INVALID;
}
COLORREF SetBkColor(HDC h, COLORREF c) {
  Dc* dc = DcOf(h);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->bkColor, c);
}
COLORREF GetBkColor(HDC h) {
  Dc* dc = DcOf(h);
  return dc ? dc->bkColor : CLR_INVALID;
}
int SetBkMode(HDC h, int mode) {
  Dc* dc = DcOf(h);
  // The valid modes are 1 and 2, so 0 is free to signal an error.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->bkMode, mode);
}
int GetBkMode(HDC h) {
  Dc* dc = DcOf(h);
  return dc ? dc->bkMode : 0;
}
UINT SetTextAlign(HDC h, UINT align) {
  Dc* dc = DcOf(h);
  // Zero can't signal an error here, because it is the valid alignment TA_LEFT | TA_TOP.
  if (!dc) return 0xFFFFFFFFu;
  return std::exchange(dc->textAlign, align);
}

int GetDeviceCaps(HDC h, int index) {
  Dc* dc = DcOf(h);
  if (!dc) return 0;
  // A printer page answers from its stored dots, since a PDF surface has no pixel size to ask for.
  bool printer = dc->printerDpi > 0;
  int w = printer ? dc->printerWidth : dc->surface ? cairo_image_surface_get_width(dc->surface) : 0;
  int hgt = printer ? dc->printerHeight : dc->surface ? cairo_image_surface_get_height(dc->surface) : 0;
  int dpi = printer ? dc->printerDpi : g_dpi;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case HORZRES: return w;
    case VERTRES: return hgt;
    // Millimetres are dots * 25.4 / dpi, with both factors taken ten times to stay in integers:
    // 1920 dots at 96 give 1920 * 254 / 960 = 508.
    case HORZSIZE: return MulDiv(w, 254, dpi * 10);
    case VERTSIZE: return MulDiv(hgt, 254, dpi * 10);
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    default: return 0;
  }
}

BOOL MoveToEx(HDC h, int x, int y, LPPOINT previous) {
  Dc* dc = DcOf(h);
  if (!dc) return FALSE;
  if (previous) *previous = dc->pos;
  dc->pos = {x, y};
  return TRUE;
}

BOOL LineTo(HDC h, int x, int y) {
  Dc* dc = DcOf(h);
  if (!dc || !dc->cr) return FALSE;
  if (PreparePen(dc)) {
    double off = PenOffset(dc);
    // A butt cap ends the stroke at the end points; a square cap would extend it by half the pen
    // width at both ends.
    cairo_set_line_cap(dc->cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(dc->cr, dc->pos.x + off, dc->pos.y + off);
    cairo_line_to(dc->cr, x + off, y + off);
    cairo_stroke(dc->cr);
  }
  // The position moves even when a null pen draws nothing, so a chain of LineTo calls stays
  // connected.
  dc->pos = {x, y};
  return TRUE;
}

namespace {
// Fills the interior with the brush and outlines it with the pen, inside the bounding box
// (right and bottom edges excluded), the platform's rule for closed shapes.
BOOL FillAndStroke(HDC h, void (*path)(cairo_t*, double, double, double, double), int l, int t, int r, int b) {
  // Swapped corners are put in order first, and success is returned even if both brush and pen
  // draw nothing. `path` is called twice because cairo_fill uses up the path.
  Dc* dc = DcOf(h);
  if (!dc || !dc->cr) return FALSE;
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  if (PrepareBrush(dc, dc->brush)) {
    path(dc->cr, l, t, r - l, b - t);
    cairo_fill(dc->cr);
  }
  if (PreparePen(dc)) {
    double w = std::max<LONG>(1, dc->pen->pen.lopnWidth.x);
    // Insets the outline by half the pen width so that it stays in the box. From 10 to 20 with
    // width 3, the path runs from 11.5 to 18.5 and the stroke covers 10 to 20.
    path(dc->cr, l + w / 2, t + w / 2, r - l - w, b - t - w);
    cairo_stroke(dc->cr);
  }
  return TRUE;
}
void RectPath(cairo_t* cr, double x, double y, double w, double h) { cairo_rectangle(cr, x, y, w, h); }
void EllipsePath(cairo_t* cr, double x, double y, double w, double h) {
  // Scaling by zero would put the cairo context in a lasting error state; a pen as wide as the box
  // leads to such a size.
  if (w <= 0 || h <= 0) return;
  // A unit circle is stretched to the box. The scale is undone before the caller strokes, so the
  // outline keeps an even width, while the path itself survives cairo_restore.
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_scale(cr, w / 2, h / 2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}
}  // namespace

BOOL Rectangle(HDC h, int l, int t, int r, int b) { return FillAndStroke(h, RectPath, l, t, r, b); }
BOOL Ellipse(HDC h, int l, int t, int r, int b) { return FillAndStroke(h, EllipsePath, l, t, r, b); }

// Neither uses nor moves the DC's current position, unlike LineTo.
BOOL Polyline(HDC h, const POINT* points, int count) {
  Dc* dc = DcOf(h);
  if (!dc || !dc->cr || !points || count < 2) return FALSE;
  if (PreparePen(dc)) {
    double off = PenOffset(dc);
    cairo_set_line_cap(dc->cr, CAIRO_LINE_CAP_BUTT);
    // The segments form one path, so corners are joined and a dash pattern runs on across them.
    cairo_move_to(dc->cr, points[0].x + off, points[0].y + off);
    for (int i = 1; i < count; ++i) cairo_line_to(dc->cr, points[i].x + off, points[i].y + off);
    cairo_stroke(dc->cr);
  }
  return TRUE;
}

BOOL Polygon(HDC h, const POINT* points, int count) {
  Dc* dc = DcOf(h);
  if (!dc || !dc->cr || !points || count < 2) return FALSE;
  // Built once for the fill and again for the outline: the fill uses the exact corners, the
  // outline the pen's pixel offset.
  auto path = [&](double off) {
    cairo_move_to(dc->cr, points[0].x + off, points[0].y + off);
    for (int i = 1; i < count; ++i) cairo_line_to(dc->cr, points[i].x + off, points[i].y + off);
    cairo_close_path(dc->cr);
  };
  if (PrepareBrush(dc, dc->brush)) {
    path(0);
    cairo_fill(dc->cr);
  }
  if (PreparePen(dc)) {
    path(PenOffset(dc));
    cairo_stroke(dc->cr);
  }
  return TRUE;
}

// Right and bottom edges are excluded. A null-style brush fills nothing but still counts as
// success; a handle of another kind is refused.
int FillRect(HDC h, const RECT* rect, HBRUSH brush) {
  Dc* dc = DcOf(h);
  GdiObject* b = Obj(brush);
  if (!dc || !dc->cr || !rect || !b || b->kind != Kind::Brush) return 0;
  if (PrepareBrush(dc, b)) {
    cairo_rectangle(dc->cr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    cairo_fill(dc->cr);
  }
  return 1;
}

int FrameRect(HDC h, const RECT* rect, HBRUSH brush) {
  Dc* dc = DcOf(h);
  GdiObject* b = Obj(brush);
  if (!dc || !dc->cr || !rect || !b || b->kind != Kind::Brush) return 0;
  if (PrepareBrush(dc, b)) {
    // The frame is one unit wide and takes the brush colour, whatever pen is selected. For 0 to 10
    // the path runs from 0.5 to 9.5, so the stroke stays within the rectangle. The dash is cleared
    // because a former pen may have left one.
    cairo_set_line_width(dc->cr, 1);
    cairo_set_dash(dc->cr, nullptr, 0, 0);
    cairo_rectangle(dc->cr, rect->left + 0.5, rect->top + 0.5, rect->right - rect->left - 1,
                    rect->bottom - rect->top - 1);
    cairo_stroke(dc->cr);
  }
  return 1;
}

// Takes the colour directly, so no brush has to be created, selected or deleted.
void FillSolidRectangle(HDC h, const RECT& rect, COLORREF color) {
  Dc* dc = DcOf(h);
  if (!dc || !dc->cr) return;
  SetSource(dc->cr, color);
  cairo_rectangle(dc->cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  cairo_fill(dc->cr);
}

namespace {
// Gives the address of a pixel, or null outside the picture or the DC's clip. The clip is tested
// by hand because direct memory access bypasses cairo. A PDF page also gives null, as cairo
// reports a width of 0 for it.
std::uint32_t* PixelAt(Dc* dc, int x, int y) {
  if (!dc || !dc->surface) return nullptr;
  int w = cairo_image_surface_get_width(dc->surface);
  int hgt = cairo_image_surface_get_height(dc->surface);
  if (x < 0 || y < 0 || x >= w || y >= hgt) return nullptr;
  if (dc->clipped && (x < dc->clip.left || x >= dc->clip.right || y < dc->clip.top || y >= dc->clip.bottom))
    return nullptr;
  // Completes pending cairo drawing, so the memory is current before it is read or written.
  cairo_surface_flush(dc->surface);
  // The row is found in bytes, because the stride may include padding; x is added afterwards in
  // whole 32-bit pixels.
  unsigned char* data = cairo_image_surface_get_data(dc->surface);
  return reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) *
                                                     static_cast<size_t>(cairo_image_surface_get_stride(dc->surface))) +
         x;
}
}  // namespace

// COLORREF keeps red in the low byte and cairo keeps blue there, so the channels are swapped:
// RGB(255, 0, 0), or 0x000000FF, is stored as 0xFFFF0000.
COLORREF SetPixel(HDC h, int x, int y, COLORREF color) {
  Dc* dc = DcOf(h);
  std::uint32_t* p = PixelAt(dc, x, y);
  if (!p) return CLR_INVALID;
  *p = 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
       (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
  // Tells cairo that the pixels changed behind its back, so it drops anything it cached.
  cairo_surface_mark_dirty(dc->surface);
  return color;
}

COLORREF GetPixel(HDC h, int x, int y) {
  std::uint32_t* p = PixelAt(DcOf(h), x, y);
  if (!p) return CLR_INVALID;
  // Undoes the channel swap of SetPixel; the top byte is left out because RGB24 doesn't define it.
  return RGB((*p >> 16) & 0xFF, (*p >> 8) & 0xFF, *p & 0xFF);
}

namespace {
// A negative length means the text ends at its terminator; otherwise exactly `length` characters
// are read, and the caller must supply that many. Null text gives an empty string.
std::wstring TextArg(LPCWSTR text, int length) {
  if (!text) return {};
  return length < 0 ? std::wstring(text) : std::wstring(text, static_cast<size_t>(length));
}
}  // namespace

BOOL TextOutW(HDC h, int x, int y, LPCWSTR text, int length) {
  Dc* dc = DcOf(h);
  if (!dc || !dc->cr) return FALSE;
  PangoLayout* layout = MakeLayout(dc, win::ToUtf8(TextArg(text, length)));
  int w = 0, hgt = 0;
  pango_layout_get_pixel_size(layout, &w, &hgt);
  double px = x, py = y;
  // TA_CENTER (6) contains the bit of TA_RIGHT (2), and TA_BASELINE (24) that of TA_BOTTOM (8).
  // The wider value therefore needs a full comparison, made first.
  if ((dc->textAlign & TA_CENTER) == TA_CENTER) px -= w / 2.0;
  else if (dc->textAlign & TA_RIGHT) px -= w;
  if ((dc->textAlign & TA_BASELINE) == TA_BASELINE)
    py -= pango_layout_get_baseline(layout) / static_cast<double>(PANGO_SCALE);
  else if (dc->textAlign & TA_BOTTOM) py -= hgt;
  // The background goes down before the text, from the same rounded-down origin, so the two line
  // up.
  if (dc->bkMode == OPAQUE) {
    SetSource(dc->cr, dc->bkColor);
    cairo_rectangle(dc->cr, std::floor(px), std::floor(py), w, hgt);
    cairo_fill(dc->cr);
  }
  SetSource(dc->cr, dc->textColor);
  cairo_move_to(dc->cr, std::floor(px), std::floor(py));
  pango_cairo_show_layout(dc->cr, layout);
  g_object_unref(layout);
  return TRUE;
}

// Works in stages: clean the text, lay it out, measure it, then either report the size or place
// and draw it. The result is the height of the text, or 0 on bad arguments.
int DrawTextW(HDC h, LPCWSTR text, int length, LPRECT rect, UINT format) {
  Dc* dc = DcOf(h);
  if (!dc || !dc->cr || !rect) return 0;
  std::wstring raw = TextArg(text, length), shown;
  for (size_t i = 0; i < raw.size(); ++i) {
    wchar_t c = raw[i];
    // '&' marks a mnemonic and '&&' is a literal ampersand, unless prefixes are off.
    if (!(format & DT_NOPREFIX) && c == L'&') {
      if (i + 1 < raw.size() && raw[i + 1] == L'&') {
        shown += L'&';
        ++i;
      }
      // A single mark is dropped without an underline: "&Open" is shown as "Open" and "A&&B" as
      // "A&B".
      continue;
    }
    // Pango would start a new line at these characters, so a single-line text gets spaces instead.
    if ((format & DT_SINGLELINE) && (c == L'\r' || c == L'\n')) c = L' ';
    shown += c;
  }
  PangoLayout* layout = MakeLayout(dc, win::ToUtf8(shown));
  int boxWidth = rect->right - rect->left;
  // Wrapping wins over the ellipsis when both are asked for. A word too long for the box is broken
  // between characters.
  if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE) && boxWidth > 0) {
    pango_layout_set_width(layout, boxWidth * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  } else if ((format & DT_END_ELLIPSIS) && boxWidth > 0) {
    pango_layout_set_width(layout, boxWidth * PANGO_SCALE);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  }
  // Pango aligns within the layout width if one is set; without it, lines are aligned against each
  // other and the block is placed further down.
  if (format & DT_CENTER) pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  else if (format & DT_RIGHT) pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  int w = logical.width, hgt = logical.height;
  // Measuring changes only the right and bottom edges and draws nothing.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + w;
    rect->bottom = rect->top + hgt;
    g_object_unref(layout);
    return hgt;
  }
  // Also true for ellipsized text; pango reports -1 when no width was set.
  bool wrapped = pango_layout_get_width(layout) > 0;
  double x = rect->left;
  if (!wrapped) {
    // A text 40 wide in a box of 100 starts 30 from the left.
    if (format & DT_CENTER) x = rect->left + (boxWidth - w) / 2.0;
    else if (format & DT_RIGHT) x = rect->right - w;
  }  // a wrapped layout is aligned by pango within its width
  double y = rect->top;
  // Vertical placement applies to single-line text only; a height of 14 in a box of 24 starts 5
  // below the top.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) y = rect->top + (rect->bottom - rect->top - hgt) / 2.0;
    else if (format & DT_BOTTOM) y = rect->bottom - hgt;
  }
  // Keeps the clip to the rectangle temporary. It intersects with the DC's own clip, which is back
  // in force after cairo_restore.
  cairo_save(dc->cr);
  cairo_rectangle(dc->cr, rect->left, rect->top, boxWidth, rect->bottom - rect->top);
  cairo_clip(dc->cr);
  if (dc->bkMode == OPAQUE) {
    SetSource(dc->cr, dc->bkColor);
    // logical.x is the shift pango applied when it aligned text within a set width, so the
    // background follows the text and not the left edge of the box.
    cairo_rectangle(dc->cr, std::floor(x) + logical.x, std::floor(y), w, hgt);
    cairo_fill(dc->cr);
  }
  SetSource(dc->cr, dc->textColor);
  cairo_move_to(dc->cr, std::floor(x), std::floor(y));
  pango_cairo_show_layout(dc->cr, layout);
  cairo_restore(dc->cr);
  g_object_unref(layout);
  return hgt;
}

// Uses the same layout code as TextOutW, so the size matches what that call draws.
BOOL GetTextExtentPoint32W(HDC h, LPCWSTR text, int length, LPSIZE size) {
  Dc* dc = DcOf(h);
  if (!dc || !dc->cr || !size) return FALSE;
  PangoLayout* layout = MakeLayout(dc, win::ToUtf8(TextArg(text, length)));
  int w = 0, hgt = 0;
  pango_layout_get_pixel_size(layout, &w, &hgt);
  g_object_unref(layout);
  size->cx = w;
  size->cy = hgt;
  return TRUE;
}

BOOL GetTextMetricsW(HDC h, TEXTMETRICW* tm) {
  Dc* dc = DcOf(h);
  if (!dc || !dc->cr || !tm) return FALSE;
  // The text is irrelevant; the layout only supplies a context and the DC's font description for
  // the metrics query.
  PangoLayout* layout = MakeLayout(dc, "x");
  PangoContext* context = pango_layout_get_context(layout);
  PangoFontMetrics* m = pango_context_get_metrics(context, pango_layout_get_font_description(layout), nullptr);
  tm->tmAscent = PANGO_PIXELS(pango_font_metrics_get_ascent(m));
  tm->tmDescent = PANGO_PIXELS(pango_font_metrics_get_descent(m));
  // Added up after rounding, so ascent and descent match the height exactly.
  tm->tmHeight = tm->tmAscent + tm->tmDescent;
  // What the line height has beyond the character height: a height of 14 with an 11-pixel font
  // gives 3.
  tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - FontPixelHeight(dc->font->font));
  tm->tmExternalLeading = 0;
  tm->tmAveCharWidth = PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(m));
  // An estimate, twice the average, and not measured from the font.
  tm->tmMaxCharWidth = tm->tmAveCharWidth * 2;
  // The metrics are owned here and released; the context belongs to the layout and is not.
  pango_font_metrics_unref(m);
  g_object_unref(layout);
  return TRUE;
}

// Copies source pixels over the destination; the raster operation is ignored. Zero source sizes
// are refused because they divide the scale below.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int wSrc, int hSrc, DWORD) {
  Dc* d = DcOf(dest);
  Dc* s = DcOf(src);
  if (!d || !s || !d->cr || !s->surface || wSrc == 0 || hSrc == 0) return FALSE;
  cairo_surface_flush(s->surface);
  cairo_save(d->cr);
  cairo_rectangle(d->cr, x, y, width, height);
  cairo_clip(d->cr);
  // The origin moves to the target corner before scaling, so the source offset counts in source
  // pixels. With 10 source pixels stretched to 20 and xSrc = 5, pixel 5 lands at x and pixel 6 at
  // x + 2.
  cairo_translate(d->cr, x, y);
  cairo_scale(d->cr, static_cast<double>(width) / wSrc, static_cast<double>(height) / hSrc);
  cairo_set_source_surface(d->cr, s->surface, -xSrc, -ySrc);
  // Nearest keeps hard pixel edges instead of blending neighbours. The filter belongs to the
  // source pattern, so it can only be set after the source.
  cairo_pattern_set_filter(cairo_get_source(d->cr), CAIRO_FILTER_NEAREST);
  cairo_set_operator(d->cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(d->cr);
  cairo_restore(d->cr);
  return TRUE;
}

// Equal source and target sizes make the scale 1; a zero width or height fails in StretchBlt's
// check.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop) {
  return StretchBlt(dest, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

size_t GetGdiObjectCount() {
  // Stock objects are made on first use and live for the process; they are not leaks.
  size_t n = Dcs().size();
  for (GdiObject* o : Objects()) n += o->stock ? 0 : 1;
  return n;
}

namespace {
// The logical-to-device scale of the DC's mapping mode (MM_TEXT: one to one).
void ApplyMapping(Dc* dc) {
  if (!dc->cr) return;
  // Starts from the identity so that repeated calls don't multiply their scales.
  cairo_identity_matrix(dc->cr);
  if (dc->mapMode == MM_ANISOTROPIC || dc->mapMode == MM_ISOTROPIC) {
    // A window extent of 100 over a viewport extent of 200 draws one logical unit as two device
    // units.
    double sx = double(dc->viewportExt.cx) / double(dc->windowExt.cx);
    double sy = double(dc->viewportExt.cy) / double(dc->windowExt.cy);
    // The smaller factor serves both axes, so the drawing keeps its proportions and fits: 2 and
    // 1.5 become 1.5.
    if (dc->mapMode == MM_ISOTROPIC) sx = sy = std::min(sx, sy);
    cairo_scale(dc->cr, sx, sy);
  }
}
}  // namespace

HDC CreatePrinterDC(cairo_surface_t* surface, int widthDots, int heightDots, int dpi) {
  // A positive dpi is what marks a DC as a printer in GetDeviceCaps, where it is also a divisor.
  if (!surface || widthDots <= 0 || heightDots <= 0 || dpi <= 0) return nullptr;
  Dc* dc = NewDc();
  AttachSurface(dc, surface);
  dc->printerDpi = dpi;
  dc->printerWidth = widthDots;
  dc->printerHeight = heightDots;
  // Printed pictures are smooth: a printer is not a pixel grid.
  if (dc->cr) cairo_set_antialias(dc->cr, CAIRO_ANTIALIAS_DEFAULT);
  return reinterpret_cast<HDC>(dc);
}

int SetMapMode(HDC h, int mode) {
  Dc* dc = DcOf(h);
  // Modes start at 1, so 0 can signal an error.
  if (!dc || mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  int old = std::exchange(dc->mapMode, mode);
  ApplyMapping(dc);
  return old;
}

int GetMapMode(HDC h) {
  Dc* dc = DcOf(h);
  return dc ? dc->mapMode : 0;
}

BOOL SetWindowExtEx(HDC h, int x, int y, LPSIZE previous) {
  Dc* dc = DcOf(h);
  // A zero extent would divide by zero in the mapping.
  if (!dc || x == 0 || y == 0) return FALSE;
  if (previous) *previous = dc->windowExt;
  // Stored in any mapping mode, but changes the scale only in the two scaled ones, so extents may
  // be set before or after SetMapMode.
  dc->windowExt = {x, y};
  ApplyMapping(dc);
  return TRUE;
}

BOOL SetViewportExtEx(HDC h, int x, int y, LPSIZE previous) {
  Dc* dc = DcOf(h);
  if (!dc || x == 0 || y == 0) return FALSE;
  if (previous) *previous = dc->viewportExt;
  dc->viewportExt = {x, y};
  ApplyMapping(dc);
  return TRUE;
}

// Converts in place. Under MM_ANISOTROPIC it reverses ApplyMapping: with window 100 and viewport
// 200, device 50 becomes 50 * 100 / 200 = 25. MM_TEXT leaves the points alone, and null points are
// accepted when the count is 0.
BOOL DPtoLP(HDC h, LPPOINT points, int count) {
  Dc* dc = DcOf(h);
  if (!dc || (count > 0 && !points)) return FALSE;
  bool scaled = dc->mapMode == MM_ANISOTROPIC || dc->mapMode == MM_ISOTROPIC;
  for (int i = 0; scaled && i < count; ++i) {
    points[i].x = MulDiv(points[i].x, dc->windowExt.cx, dc->viewportExt.cx);
    points[i].y = MulDiv(points[i].y, dc->windowExt.cy, dc->viewportExt.cy);
  }
  return TRUE;
}
