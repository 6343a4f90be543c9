// The drawing layer's text: fitting a text to a width without losing a letter, the legend layout
// on its own, and glyphs for names in any script.
#include <gtest/gtest.h>
#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

#include "DrawTestSupport.h"
#include "xtp/draw/CairoRenderer.h"
#include "xtp/draw/Legend.h"
#include "xtp/draw/TextFit.h"

using drawkit::RecordingRenderer;
using drawkit::RectD;

using namespace drawtest;

// Each row gives FitText one text and one width; the flags say which of its steps must show in the
// result. At 20 pixels a letter takes 12, so "Height" needs 72 of 200 and stays as it is, while
// "Height at apogee" needs 192 of 170 and must shrink, to about 17.7 pixels at most, without a
// line break.
TEST(TextFit, KeepsWhatFitsShrinksThenWrapsAndNeverLosesALetter) {
  RecordingRenderer r;  // a letter is 0.6 of the font size wide
  drawkit::Font f;
  f.pixelSize = 20;
  struct Row {
    const char* what;
    std::string text;
    double width;
    bool shrunk, wrapped;
  } rows[] = {
      {"fits", "Height", 200, false, false},
      {"a little too wide: smaller", "Height at apogee", 170, true, false},
      {"far too wide: onto lines", kLongTitle, 600, false, true},
      {"one long word: broken at the smallest size", std::string(60, 'W'), 200, true, true},
      {"no room for a letter: a letter a line", "ab", 1, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    drawkit::FittedText fit = drawkit::FitText(r, row.text, f, row.width);
    EXPECT_EQ(Letters(fit.text), Letters(row.text));
    EXPECT_EQ(fit.font.pixelSize < f.pixelSize, row.shrunk) << fit.font.pixelSize;
    EXPECT_EQ(fit.text.find('\n') != std::string::npos, row.wrapped) << fit.text;
    EXPECT_GE(fit.font.pixelSize, drawkit::kSmallestReadablePixelSize);
    // A width of 1 can't hold even one letter, so the bound is checked only where the width is at
    // least the starting font size.
    if (row.width >= f.pixelSize) { EXPECT_LE(fit.size.width, row.width); }
    EXPECT_DOUBLE_EQ(fit.size.width, r.MeasureText(fit.text, fit.font).width);
  }
}

TEST(Legend, LaysOutWithoutAChartAndCountsWhatDoesNotFit) {
  RecordingRenderer r;
  drawkit::LegendStyle style;
  std::vector<drawkit::LegendItem> items;
  for (int i = 0; i < 50; ++i)
    items.push_back({"Band " + std::to_string(i), 0xFF0000FFu + static_cast<unsigned>(i), drawkit::Swatch::Area});
  drawkit::LegendLayout all = drawkit::LayoutLegend(r, items, style, {200, 5000});
  EXPECT_EQ(all.hidden, 0u);
  EXPECT_EQ(all.entries.size(), items.size());
  drawkit::LegendLayout some = drawkit::LayoutLegend(r, items, style, {200, 150});
  ASSERT_GT(some.hidden, 0u);
  // The last entry is the line that stands for the hidden items, so it is taken off first: 8
  // entries with 43 hidden would give 7 + 43 = 50.
  EXPECT_EQ(some.entries.size() - 1 + some.hidden, items.size());
  EXPECT_EQ(some.entries.back().item.text, drawkit::LegendMoreText(some.hidden));
  EXPECT_LE(some.size.height, 150.0);
  EXPECT_TRUE(drawkit::LayoutLegend(r, items, style, {200, 5}).Empty());
  drawkit::PaintLegend(r, some, style, {10, 10});
  // The same renderer served the layouts above, so this also requires that laying out records no
  // text.
  EXPECT_EQ(r.texts.size(), some.entries.size());
  for (const auto& t : r.texts)
    EXPECT_TRUE(Inside(t.covers, {10, 10, 10 + some.size.width, 10 + some.size.height})) << t.text;
}

TEST(CairoRenderer, NamesInAnyScriptAreDrawnWithGlyphs) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
  cairo_t* cr = cairo_create(s);
  {
    // The inner block ends the renderer before the context it was built on is destroyed.
    drawkit::CairoRenderer r(cr);
    for (const char* n : {"ひまわり9号", "风云四号", "천리안 2A", "Sat 🛰️ 🚀", "Ørsted Δ-1"})
      EXPECT_EQ(r.MissingGlyphs(n, drawkit::Font{}), 0) << n;
    // Shows that MissingGlyphs does count, without which the zeros above would prove nothing.
    EXPECT_GT(r.MissingGlyphs("\xEE\x80\x80", drawkit::Font{}), 0);  // U+E000, private use: no font has it
  }
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

// Pictures keep the sizes of the texts they measured for the process: a size taken again must be
// the one a fresh layout gives, for every part of the font.
TEST(CairoRenderer, APictureMeasuresTextAsAFreshLayoutDoes) {
  using drawkit::Font;
  // The rows with a named family differ in family, size or flags, and the last row differs from
  // the first by one letter of text alone. A stored size looked up without one of these parts
  // could be handed to the wrong row.
  const std::vector<std::pair<std::string, Font>> texts = {
      {"Satellite orbit height", Font{}},
      {"Satellite orbit height", Font{"DejaVu Sans", 11.0, true, false}},
      {"Satellite orbit height", Font{"DejaVu Sans", 11.0, false, true}},
      {"Satellite orbit height", Font{"DejaVu Sans", 17.5, false, false}},
      {"Satellite orbit height", Font{"DejaVu Serif", 11.0, false, false}},
      {"Satellite orbit heights", Font{}},
  };
  auto measureOnPictures = [&](std::vector<drawkit::TextSize>& sizes) {
    drawkit::RenderPicture(20, 20, [&](drawkit::Renderer& r, const drawkit::RectD&) {
      for (const auto& [text, font] : texts) sizes.push_back(r.MeasureText(text, font));
    });
  };
  std::vector<drawkit::TextSize> first, again;
  // The second picture asks for the same sizes again, so it can be answered from what the first
  // one stored.
  measureOnPictures(first);
  measureOnPictures(again);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20);
  cairo_t* cr = cairo_create(s);
  {
    drawkit::CairoRenderer fresh(cr);  // not a picture: measures every time
    // Stops here unless the paint callback measured each row once, as the loop indexes the sizes
    // by row number.
    ASSERT_EQ(first.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const drawkit::TextSize expected = fresh.MeasureText(texts[i].first, texts[i].second);
      EXPECT_EQ(first[i].width, expected.width) << i;
      EXPECT_EQ(again[i].width, expected.width) << i;
      EXPECT_EQ(again[i].height, expected.height) << i;
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}
