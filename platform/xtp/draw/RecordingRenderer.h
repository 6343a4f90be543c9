#pragma once
// A renderer that remembers what was drawn, for tests that check a chart's structure. Text is
// measured with a fixed advance so layouts are the same on every machine.
#include <vector>

#include "xtp/draw/Renderer.h"

namespace drawkit {

class RecordingRenderer : public Renderer {
public:
  struct PathOp {
    std::vector<PointD> points;  // every point of the path, curve control points included
    bool stroked = false, filled = false;
    Stroke stroke;
    Fill fill;
    int moves = 0;  // number of sub-paths
  };
  struct TextOp {
    std::string text;
    Font font;
    Argb color;
    PointD anchor;
    Anchor where;
    double angle;
    RectD box;     // unturned, around the anchor
    RectD covers;  // what the text covers on the page, turned by its angle
  };
  struct ImageOp {
    int width, height;
    RectD destination;
  };

  void DrawPath(const Path& path, const Stroke* stroke, const Fill* fill) override;
  TextSize MeasureText(const std::string& utf8, const Font& font) override;
  void DrawText(const std::string& utf8, const Font& font, Argb color, PointD anchor, Anchor where,
                double angleDegrees) override;
  void DrawImage(const std::uint32_t* pixels, int width, int height, const RectD& destination) override;
  void PushClip(const RectD& rect) override { clips.push_back(rect); }
  void PopClip() override {}

  std::vector<PathOp> paths;
  std::vector<TextOp> texts;
  std::vector<ImageOp> images;
  std::vector<RectD> clips;

  // Text ops whose text equals s.
  std::vector<const TextOp*> TextsEqual(const std::string& s) const;
  bool HasText(const std::string& s) const { return !TextsEqual(s).empty(); }
  // Stroked paths drawn in a colour.
  std::vector<const PathOp*> StrokesOfColor(Argb color) const;
  std::vector<const PathOp*> FillsOfColor(Argb color) const;
};

// The box a text of that size occupies when anchored at a point.
RectD AnchoredBox(PointD anchor, Anchor where, TextSize size);

}  // namespace drawkit
