/*
 * Records drawing calls as plain data instead of painting them, and offers searches over the
 * record. Paths, texts, images and clips go into separate lists, each in call order, so the order
 * between kinds is not kept. Text boxes come from MeasureText's fixed character size, through
 * AnchoredBox.
 */
#include "xtp/draw/RecordingRenderer.h"

#include <algorithm>
#include <cmath>

namespace drawkit {

// Starts with the anchor as top left and shifts by half or all of the size: a 40 by 12 text
// centred on (100, 50) gives 80, 44, 120, 56.
RectD AnchoredBox(PointD a, Anchor where, TextSize s) {
  double x = a.x, y = a.y;
  switch (where) {
    case Anchor::TopLeft: break;
    case Anchor::Top: x -= s.width / 2; break;
    case Anchor::TopRight: x -= s.width; break;
    case Anchor::Left: y -= s.height / 2; break;
    case Anchor::Center: x -= s.width / 2, y -= s.height / 2; break;
    case Anchor::Right: x -= s.width, y -= s.height / 2; break;
    case Anchor::BottomLeft: y -= s.height; break;
    case Anchor::Bottom: x -= s.width / 2, y -= s.height; break;
    case Anchor::BottomRight: x -= s.width, y -= s.height; break;
  }
  return {x, y, x + s.width, y + s.height};
}

void RecordingRenderer::DrawPath(const Path& path, const Stroke* stroke, const Fill* fill) {
  PathOp op;
  for (const auto& e : path.Elements()) {
    if (e.op == Path::Op::Move) ++op.moves;
    // The else belongs to the Curve test, so a Move also adds its point. A circle from AddCircle
    // gives 1 + 4 * 3 = 13 points and one move.
    if (e.op == Path::Op::Curve) op.points.insert(op.points.end(), e.p, e.p + 3);
    else if (e.op != Path::Op::Close) op.points.push_back(e.p[0]);
  }
  // A stroke with Dash::None counts as not stroked, so StrokesOfColor does not find it.
  if (stroke && stroke->dash != Dash::None) op.stroked = true, op.stroke = *stroke;
  if (fill) op.filled = true, op.fill = *fill;
  paths.push_back(std::move(op));
}

// At 10 pixels, "ab\ncdé" has a longest line of 3 characters: 18 wide and 24 high. UTF-8
// continuation bytes are not counted, and empty text is still one line high.
TextSize RecordingRenderer::MeasureText(const std::string& utf8, const Font& font) {
  size_t lines = 1, longest = 0, cur = 0;
  for (char c : utf8) {
    if (c == '\n') ++lines, longest = std::max(longest, cur), cur = 0;
    else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++cur;
  }
  longest = std::max(longest, cur);
  return {static_cast<double>(longest) * font.pixelSize * 0.6, static_cast<double>(lines) * font.pixelSize * 1.2};
}

void RecordingRenderer::DrawText(const std::string& utf8, const Font& font, Argb color, PointD anchor, Anchor where,
                                 double angleDegrees) {
  RectD box = AnchoredBox(anchor, where, MeasureText(utf8, font));
  // Turned counter-clockwise about the anchor, y downwards.
  double t = angleDegrees * 3.14159265358979323846 / 180.0, c = std::cos(t), s = std::sin(t);
  // Starts inside out, so the first corner replaces all four limits.
  RectD covers{1e300, 1e300, -1e300, -1e300};
  for (PointD p : {PointD{box.left, box.top}, PointD{box.right, box.top}, PointD{box.left, box.bottom},
                   PointD{box.right, box.bottom}}) {
    double dx = p.x - anchor.x, dy = p.y - anchor.y;
    // At 90 degrees a corner 10 to the right of the anchor lands 10 above it.
    PointD q{anchor.x + dx * c + dy * s, anchor.y - dx * s + dy * c};
    covers = {std::min(covers.left, q.x), std::min(covers.top, q.y), std::max(covers.right, q.x),
              std::max(covers.bottom, q.y)};
  }
  texts.push_back({utf8, font, color, anchor, where, angleDegrees, box, covers});
}

void RecordingRenderer::DrawImage(const std::uint32_t*, int width, int height, const RectD& destination) {
  images.push_back({width, height, destination});
}

// The pointers lead into texts, so drawing more text may invalidate them.
std::vector<const RecordingRenderer::TextOp*> RecordingRenderer::TextsEqual(const std::string& s) const {
  std::vector<const TextOp*> out;
  for (const auto& t : texts)
    if (t.text == s) out.push_back(&t);
  return out;
}

// Compares all 32 bits, so the alpha must match too.
std::vector<const RecordingRenderer::PathOp*> RecordingRenderer::StrokesOfColor(Argb color) const {
  std::vector<const PathOp*> out;
  for (const auto& p : paths)
    if (p.stroked && p.stroke.color == color) out.push_back(&p);
  return out;
}

std::vector<const RecordingRenderer::PathOp*> RecordingRenderer::FillsOfColor(Argb color) const {
  std::vector<const PathOp*> out;
  for (const auto& p : paths)
    if (p.filled && p.fill.color == color) out.push_back(&p);
  return out;
}

}  // namespace drawkit
