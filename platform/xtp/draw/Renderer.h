#pragma once
// The narrow drawing interface the kit's painters (chart, map) draw through: paths, text and
// images in pixel coordinates (y grows downwards). Only CairoRenderer knows cairo.
#include <cstdint>
#include <string>
#include <vector>

namespace drawkit {

using Argb = std::uint32_t;

struct PointD {
  double x = 0.0, y = 0.0;
};

struct RectD {
  double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  bool Contains(PointD p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
  bool Intersects(const RectD& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

class Path {
public:
  enum class Op { Move, Line, Curve, Close };
  struct Element {
    Op op;
    PointD p[3];
  };
  void MoveTo(PointD p) { m_elements.push_back({Op::Move, {p, {}, {}}}); }
  void LineTo(PointD p) { m_elements.push_back({Op::Line, {p, {}, {}}}); }
  void CurveTo(PointD c1, PointD c2, PointD p) { m_elements.push_back({Op::Curve, {c1, c2, p}}); }
  void Close() { m_elements.push_back({Op::Close, {}}); }
  void Reserve(size_t n) { m_elements.reserve(n); }
  bool Empty() const { return m_elements.empty(); }
  const std::vector<Element>& Elements() const { return m_elements; }

private:
  std::vector<Element> m_elements;
};

// A circle of four Bezier quarters.
inline void AddCircle(Path& p, PointD c, double diameter) {
  const double h = diameter / 2.0, k = 0.5522847498 * h;
  p.MoveTo({c.x + h, c.y});
  p.CurveTo({c.x + h, c.y + k}, {c.x + k, c.y + h}, {c.x, c.y + h});
  p.CurveTo({c.x - k, c.y + h}, {c.x - h, c.y + k}, {c.x - h, c.y});
  p.CurveTo({c.x - h, c.y - k}, {c.x - k, c.y - h}, {c.x, c.y - h});
  p.CurveTo({c.x + k, c.y - h}, {c.x + h, c.y - k}, {c.x + h, c.y});
  p.Close();
}

enum class Dash { None, Solid, Dashed, Dotted, DashDot, DashDotDot };
enum class Hatch { None, Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal, Cross, DiagonalCross };

struct Stroke {
  Argb color = 0xFF000000;
  double width = 1.0;
  Dash dash = Dash::Solid;
};

struct Fill {
  Argb color = 0xFF000000;
  Hatch hatch = Hatch::None;  // with a hatch, color is the hatch lines' colour on a clear ground
};

struct Font {
  std::string family = "DejaVu Sans";
  double pixelSize = 11.0;
  bool bold = false;
  bool italic = false;
};

struct TextSize {
  double width = 0.0, height = 0.0;
};

// Where the anchor point sits on the text's box.
enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Renderer {
public:
  virtual ~Renderer() = default;
  virtual void DrawPath(const Path& path, const Stroke* stroke, const Fill* fill) = 0;
  virtual TextSize MeasureText(const std::string& utf8, const Font& font) = 0;
  // Multi-line text ('\n'); angle in degrees counter-clockwise around the anchor.
  virtual void DrawText(const std::string& utf8, const Font& font, Argb color, PointD anchor, Anchor where,
                        double angleDegrees = 0.0) = 0;
  // Pixels in cairo's ARGB32 layout, scaled into the destination rectangle.
  virtual void DrawImage(const std::uint32_t* pixels, int width, int height, const RectD& destination) = 0;
  virtual void PushClip(const RectD& rect) = 0;
  virtual void PopClip() = 0;

  void FillRect(const RectD& r, Argb color) {
    Path p;
    p.MoveTo({r.left, r.top});
    p.LineTo({r.right, r.top});
    p.LineTo({r.right, r.bottom});
    p.LineTo({r.left, r.bottom});
    p.Close();
    Fill f{color, Hatch::None};
    DrawPath(p, nullptr, &f);
  }
  void Line(PointD a, PointD b, const Stroke& s) {
    Path p;
    p.MoveTo(a);
    p.LineTo(b);
    DrawPath(p, &s, nullptr);
  }
};

}  // namespace drawkit
