#pragma once
// The cairo and pango back end of the chart painter; the only part of the kit that knows them.
#include "xtp/chart/Renderer.h"

struct _cairo;

namespace chartkit {

class CairoRenderer : public Renderer {
 public:
  explicit CairoRenderer(struct _cairo* cr);
  ~CairoRenderer() override;
  void DrawPath(const Path& path, const Stroke* stroke, const Fill* fill) override;
  TextSize MeasureText(const std::string& utf8, const Font& font) override;
  void DrawText(const std::string& utf8, const Font& font, Argb color, PointD anchor, Anchor where,
                double angleDegrees) override;
  void DrawImage(const std::uint32_t* pixels, int width, int height, const RectD& destination) override;
  void PushClip(const RectD& rect) override;
  void PopClip() override;

 private:
  struct _cairo* m_cr;
  void* m_layout;  // PangoLayout, reused for every text
};

}  // namespace chartkit
