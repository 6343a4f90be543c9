#pragma once
// A legend: entries of a swatch and a text, in a column or in rows, laid out to fit a room. The
// chart's legend and the map's use it; what fits is shown, and a last line "... and N more"
// counts the rest.
#include <string>
#include <vector>

#include "xtp/draw/Renderer.h"
#include "xtp/draw/TextFit.h"

namespace drawkit {

enum class Swatch { None, Line, Area, Bar, Marker };

struct LegendItem {
  std::string text;
  Argb color = 0xFF000000;
  Swatch swatch = Swatch::Marker;
  Dash dash = Dash::Solid;
};

struct LegendStyle {
  Font font;
  Argb textColor = 0xFF000000;
  Argb background = 0xFFFFFFFF;
  Argb border = 0xFF000000;
  bool rows = false;  // left to right, onto further rows as needed; else one column
};

struct LegendLayout {
  struct Entry {
    LegendItem item;
    FittedText label;
    PointD at;  // top left of the entry, from the legend's top left
    double height = 0.0;
  };
  std::vector<Entry> entries;  // the "... and N more" line is the last, with no swatch
  size_t hidden = 0;           // items that did not fit
  TextSize size;               // of the whole legend, frame and padding included
  bool Empty() const { return entries.empty(); }
};

// The items that fit a room of that size, in order; texts wider than the room are fitted.
LegendLayout LayoutLegend(Renderer& r, const std::vector<LegendItem>& items, const LegendStyle& style, TextSize room);
void PaintLegend(Renderer& r, const LegendLayout& layout, const LegendStyle& style, PointD topLeft);

// The text of the last line of a legend that leaves out some items.
std::string LegendMoreText(size_t hidden);

}  // namespace drawkit
