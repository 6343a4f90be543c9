#pragma once
// The cairo and pango back end of the kit's painters, and the surfaces they paint on (pictures,
// device contexts, PDF pages); with the image files, the only part of the kit that knows cairo.
#include <functional>
#include <vector>

#include "xtp/draw/Picture.h"
#include "xtp/draw/Renderer.h"

struct _cairo;

namespace drawkit {

class CairoRenderer : public Renderer {
public:
  // pictureBounds: cr paints a whole picture (RenderPicture), clipped to these bounds and
  // nothing else, so long lines may be stroked in bands of rows on the platform's threads.
  explicit CairoRenderer(struct _cairo* cr, const RectD* pictureBounds = nullptr);
  ~CairoRenderer() override;
  void DrawPath(const Path& path, const Stroke* stroke, const Fill* fill) override;
  TextSize MeasureText(const std::string& utf8, const Font& font) override;
  void DrawText(const std::string& utf8, const Font& font, Argb color, PointD anchor, Anchor where,
                double angleDegrees) override;
  void DrawImage(const std::uint32_t* pixels, int width, int height, const RectD& destination) override;
  void PushClip(const RectD& rect) override;
  void PopClip() override;
  // Characters of the text no installed font can draw (drawn as boxes).
  int MissingGlyphs(const std::string& utf8, const Font& font);

private:
  // Sets the reused layout to the text in the font; its size.
  TextSize LoadLayout(const std::string& utf8, const Font& font);
  bool StrokeInBands(const Path& path, const Stroke& stroke);

  struct _cairo* m_cr;
  void* m_layout;  // PangoLayout, reused for every text
  bool m_picture = false;
  std::vector<RectD> m_clips;  // in the order they were set, the picture's bounds first
};

using PaintFunction = std::function<void(Renderer&, const RectD& bounds)>;

// A picture of that size with the painting in it; empty for a size outside 1..20000.
Picture RenderPicture(int width, int height, const PaintFunction& paint);
// Paints into a cairo context (a window, a printer page), clipped to the bounds.
void PaintOnContext(struct _cairo* cr, const RectD& bounds, const PaintFunction& paint);
// One PDF page of the given size in points; false when the file cannot be written.
bool WritePdfPage(const std::string& utf8Path, double widthPoints, double heightPoints, const PaintFunction& paint);
// Copies a picture into a context at (x, y), one pixel for one pixel; false for an empty one.
bool CopyPicture(struct _cairo* cr, const Picture& picture, int x, int y);

}  // namespace drawkit
