/*
 * Lays out a legend for a given room and paints it. LayoutLegend measures entries, lets Place
 * position them, and drops items from the end until the rest fit together with a line counting
 * those left out. PaintLegend draws that result without measuring again, so it needs the same
 * style as the layout. Entry positions are relative to the padded interior, and PaintLegend adds
 * kPad.
 */
#include "xtp/draw/Legend.h"

#include <algorithm>
#include <cmath>

namespace drawkit {
namespace {

// The minimum height of 12 leaves room for the tallest swatch, a bar of 10.
constexpr double kSwatch = 24.0, kPad = 7.0, kGap = 6.0, kRowGap = 14.0, kLineGap = 3.0, kMinEntryHeight = 12.0;

// Replaces the old alpha: 0xFF336699 with 170 becomes 0xAA336699.
Argb WithAlpha(Argb c, int alpha) { return (c & 0x00FFFFFFu) | (static_cast<Argb>(std::clamp(alpha, 0, 255)) << 24); }

LegendLayout::Entry Measure(Renderer& r, const LegendItem& item, const LegendStyle& style, double maxEntryWidth) {
  // The swatch and its gap take 30, so an entry 100 wide leaves 70 for text. EntryWidth and
  // PaintLegend count on the same sum.
  double textRoom = maxEntryWidth - (item.swatch == Swatch::None ? 0.0 : kSwatch + kGap);
  FittedText label = FitText(r, item.text, style.font, std::max(1.0, textRoom), 2);
  return {item, label, {}, std::max(label.size.height, kMinEntryHeight)};
}

double EntryWidth(const LegendLayout::Entry& e) {
  return (e.item.swatch == Swatch::None ? 0.0 : kSwatch + kGap) + e.label.size.width;
}

// Places the entries from the top left; false when they do not fit the inner room.
bool Place(std::vector<LegendLayout::Entry>& entries, bool rows, TextSize inner, TextSize& used) {
  double x = 0, y = 0, rowHeight = 0, width = 0;
  for (auto& e : entries) {
    double w = EntryWidth(e);
    if (rows) {
      // An entry at the start of a row is never wrapped, so one that is too wide cannot cause
      // endless empty rows.
      if (x > 0 && x + w > inner.width) y += rowHeight + kLineGap, x = 0, rowHeight = 0;
      e.at = {x, y};
      x += w + kRowGap;
      rowHeight = std::max(rowHeight, e.height);
      width = std::max(width, x);
    } else {
      e.at = {0, y};
      y += e.height + kLineGap;
      width = std::max(width, w);
    }
  }
  double height = rows ? y + rowHeight : y;
  used = {width, height};
  return height <= inner.height + 0.01;
}

}  // namespace

std::string LegendMoreText(size_t hidden) { return "... and " + std::to_string(hidden) + " more"; }

LegendLayout LayoutLegend(Renderer& r, const std::vector<LegendItem>& items, const LegendStyle& style, TextSize room) {
  LegendLayout out;
  TextSize inner{room.width - 2 * kPad, room.height - 2 * kPad};
  if (items.empty() || inner.width <= 0 || inner.height <= 0) {
    out.hidden = items.size();
    return out;
  }
  // Measured only as far as they can fill the room: a legend of thousands stays cheap.
  std::vector<LegendLayout::Entry> measured;
  double filled = 0.0;
  for (const LegendItem& item : items) {
    measured.push_back(Measure(r, item, style, inner.width));
    const auto& e = measured.back();
    // A column adds up heights; rows compare the area covered with the room's area.
    filled += style.rows ? (EntryWidth(e) + kRowGap) * (e.height + kLineGap) : e.height + kLineGap;
    if (filled > (style.rows ? inner.width * inner.height : inner.height) + 1.0) break;
  }
  TextSize used;
  // Say the inner height is 60 and ten items are 12 high, 15 with the gap. Measuring stops at the
  // fifth (75 > 61). Five, then four items plus the last line need 90 and 75; three need 60 and
  // fit, so hidden is 7. The last line is measured anew each time because its number changes.
  for (size_t shown = measured.size();; --shown) {
    std::vector<LegendLayout::Entry> entries(measured.begin(), measured.begin() + static_cast<std::ptrdiff_t>(shown));
    size_t hidden = items.size() - shown;
    if (hidden > 0)
      entries.push_back(Measure(r, {LegendMoreText(hidden), 0, Swatch::None, Dash::None}, style, inner.width));
    if (Place(entries, style.rows, inner, used)) {
      out.entries = std::move(entries);
      out.hidden = hidden;
      out.size = {used.width + 2 * kPad, used.height + 2 * kPad};
      return out;
    }
    if (shown == 0) break;
  }
  // Not even the counting line fits: entries stay empty and PaintLegend draws nothing.
  out.hidden = items.size();
  return out;
}

void PaintLegend(Renderer& r, const LegendLayout& layout, const LegendStyle& style, PointD topLeft) {
  if (layout.Empty()) return;
  Fill bg{style.background, Hatch::None};
  Stroke border{style.border, 1.0, Dash::Solid};
  Path frame;
  // A line one pixel wide centred on .5 fills exactly one pixel column. With left 10.3 and width
  // 100, the edges are 10.5 and 109.5.
  RectD b{std::round(topLeft.x) + 0.5, std::round(topLeft.y) + 0.5, std::round(topLeft.x + layout.size.width) - 0.5,
          std::round(topLeft.y + layout.size.height) - 0.5};
  frame.MoveTo({b.left, b.top}), frame.LineTo({b.right, b.top}), frame.LineTo({b.right, b.bottom}),
      frame.LineTo({b.left, b.bottom}), frame.Close();
  r.DrawPath(frame, &border, &bg);
  for (const auto& e : layout.entries) {
    double x = topLeft.x + kPad + e.at.x, cy = topLeft.y + kPad + e.at.y + e.height / 2.0;
    switch (e.item.swatch) {
      case Swatch::Line: r.Line({x, cy}, {x + kSwatch, cy}, Stroke{e.item.color, 2.0, e.item.dash}); break;
      case Swatch::Area:
      case Swatch::Bar:
        r.FillRect({x + 2, cy - 5, x + kSwatch - 2, cy + 5},
                   e.item.swatch == Swatch::Area ? WithAlpha(e.item.color, 170) : e.item.color);
        break;
      case Swatch::Marker: {
        Path p;
        AddCircle(p, {x + kSwatch / 2, cy}, 8.0);
        Fill fl{e.item.color, Hatch::None};
        r.DrawPath(p, nullptr, &fl);
        break;
      }
      case Swatch::None: break;
    }
    // Without a swatch the text starts at the entry's left edge; Anchor::Left centres it
    // vertically on cy, level with the swatches.
    double tx = e.item.swatch == Swatch::None ? x : x + kSwatch + kGap;
    r.DrawText(e.label.text, e.label.font, style.textColor, {tx, cy}, Anchor::Left, 0.0);
  }
}

}  // namespace drawkit
