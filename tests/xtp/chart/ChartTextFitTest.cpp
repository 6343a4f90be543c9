// Text that can be read: titles, axis titles and legend entries wider than their room are fitted
// (every letter drawn, nothing outside the picture); a legend shows what fits and counts the rest;
// point labels stay off the legend; a value that rounds to zero has no minus sign; names in any
// script are drawn (a picture to look at; the glyph check is the cairo renderer's).
#include <gtest/gtest.h>

#include <filesystem>

#include "../draw/DrawTestSupport.h"
#include "ChartTestSupport.h"
#include "xtp/draw/ImageFile.h"
#include "xtp/draw/Legend.h"
#include "xtp/draw/TextFit.h"

using namespace charttest;
using namespace drawtest;
using drawkit::RecordingRenderer;
using drawkit::RectD;

namespace {

// The one text whose letters are those of s, wrapped or not.
const RecordingRenderer::TextOp* Drawn(const RecordingRenderer& r, const std::string& s) {
  const RecordingRenderer::TextOp* found = nullptr;
  for (const auto& t : r.texts)
    if (Letters(t.text) == Letters(s)) {
      EXPECT_EQ(found, nullptr) << s << " drawn twice";
      found = &t;
    }
  return found;
}

std::filesystem::path OutDir() {
  auto dir = std::filesystem::path(CELDRA_BINARY_DIR) / "out" / "xtp";
  std::filesystem::create_directories(dir);
  return dir;
}

CString Wide(const std::string& utf8) { return CString(utf8.c_str()); }

}  // namespace

TEST(ChartTextFit, TitlesAxisTitlesAndLegendEntriesStayWholeInsideThePicture) {
  const std::string axisTitle = "Probability of a spatial sample being contaminated by sun glint (0..1)";
  const std::string timeTitle = "Time of the sample at the subsatellite point, from the start of the span (UTC)";
  const std::string entry = "A-satellite-with-a-very-long-name.Nominal-sensor-mode-of-the-instrument";
  for (XTPChartDocking dock : {xtpChartDockTop, xtpChartDockBottom, xtpChartDockLeft})
    for (double w : {1000.0, 600.0, 300.0}) {
      SCOPED_TRACE(std::to_string(dock) + " " + std::to_string(w));
      CXTPChartContent c;
      c.GetLegend()->SetVisible(TRUE);
      c.GetLegend()->SetHorizontalAlignment(xtpChartLegendFarOutside);
      c.GetLegend()->SetVerticalAlignment(xtpChartLegendCenter);
      auto* title = c.GetTitles()->Add(new CXTPChartTitle());
      title->SetText(Wide(kLongTitle));
      title->SetDocking(dock);
      auto* s = AddSeries<CXTPChartLineSeriesStyle>(c, Wide(entry), {{0, 0}, {1, 1}});
      for (auto [axis, text] :
           {std::pair{s->GetDiagram()->GetAxisY(), axisTitle}, std::pair{s->GetDiagram()->GetAxisX(), timeTitle}}) {
        axis->GetTitle()->SetText(Wide(text));
        axis->GetTitle()->SetVisible(TRUE);
      }
      RecordingRenderer r = Record(c, w, 600);
      ExpectAllTextInside(r, w, 600);
      for (const std::string& text : {std::string(kLongTitle), axisTitle, timeTitle, entry}) {
        const auto* t = Drawn(r, text);
        ASSERT_NE(t, nullptr) << text;
        EXPECT_GE(t->font.pixelSize, drawkit::kSmallestReadablePixelSize) << text;
      }
      // The plot keeps most of a picture of a usual size.
      ASSERT_FALSE(r.clips.empty());
      EXPECT_GT(r.clips[0].Width(), w >= 600 ? w * 0.4 : 40.0);
    }
}

TEST(ChartTextFit, LongTitleReadableInAPicture) {
  CXTPChartControl chart;
  auto& c = *chart.GetContent();
  c.GetTitles()->Add(new CXTPChartTitle())->SetText(Wide(kLongTitle));
  c.GetLegend()->SetVisible(TRUE);
  c.GetLegend()->SetHorizontalAlignment(xtpChartLegendFarOutside);
  AddSeries<CXTPChartLineSeriesStyle>(c, L"Aster-1.Nominal", {{0, 0}, {1, 1}});
  for (int w : {1000, 500}) {
    auto png = OutDir() / ("long_title_" + std::to_string(w) + ".png");
    ASSERT_TRUE(chart.SaveAsImage(CString(png.string().c_str()), SIZE{w, 400}));
    ChartPicture p;
    ASSERT_TRUE(drawkit::ReadImage(png.string(), p));
    // Nothing is drawn in the margin on either side of the title's row.
    const std::uint32_t bg = Opaque(p.At(1, 1));
    EXPECT_EQ(CountNear(p, bg, 40, 0, 0, 3, 40), 3 * 40);
    EXPECT_EQ(CountNear(p, bg, 40, w - 3, 0, w, 40), 3 * 40);
  }
}

TEST(ChartLegend, ShowsWhatFitsAndCountsTheRest) {
  for (bool rows : {false, true}) {
    SCOPED_TRACE(rows);
    CXTPChartContent c;
    c.GetTitles()->Add(new CXTPChartTitle())->SetText(L"Height");
    c.GetLegend()->SetVisible(TRUE);
    c.GetLegend()->SetDirection(rows ? xtpChartLegendLeftToRight : xtpChartLegendTopToBottom);
    c.GetLegend()->SetHorizontalAlignment(rows ? xtpChartLegendCenter : xtpChartLegendFarOutside);
    c.GetLegend()->SetVerticalAlignment(rows ? xtpChartLegendFarOutside : xtpChartLegendCenter);
    const int n = 10000;
    for (int i = 0; i < n; ++i)
      AddSeries<CXTPChartLineSeriesStyle>(c, Wide("SAT-" + std::to_string(i)), {{0, double(i)}, {1, double(i)}});
    RecordingRenderer r = Record(c, 800, 500);
    ExpectAllTextInside(r, 800, 500);
    int shown = 0;
    for (int i = 0; i < n; ++i) shown += r.HasText("SAT-" + std::to_string(i)) ? 1 : 0;
    EXPECT_GT(shown, 5);
    EXPECT_LT(shown, 400);
    EXPECT_TRUE(r.HasText("SAT-0"));  // in order, from the first
    ASSERT_TRUE(r.HasText(drawkit::LegendMoreText(static_cast<size_t>(n - shown))));
    // Nothing of the legend runs over the title.
    const RectD title = r.TextsEqual("Height")[0]->covers;
    for (const auto& t : r.texts)
      if (t.text != "Height") { EXPECT_FALSE(t.covers.Intersects(title)) << t.text; }
  }
  // A picture to look at.
  CXTPChartControl chart;
  chart.GetContent()->GetTitles()->Add(new CXTPChartTitle())->SetText(L"Height");
  chart.GetContent()->GetLegend()->SetVisible(TRUE);
  chart.GetContent()->GetLegend()->SetHorizontalAlignment(xtpChartLegendFarOutside);
  chart.GetContent()->GetLegend()->SetVerticalAlignment(xtpChartLegendCenter);
  for (int i = 0; i < 10000; ++i)
    AddSeries<CXTPChartLineSeriesStyle>(*chart.GetContent(), Wide("SAT-" + std::to_string(i)),
                                        {{0, double(i)}, {1, double(i)}});
  ASSERT_TRUE(chart.SaveAsImage(CString((OutDir() / "legend_of_10000.png").string().c_str()), SIZE{800, 500}));

  // A legend with room for all of them has no count.
  CXTPChartContent c;
  c.GetLegend()->SetVisible(TRUE);
  AddSeries<CXTPChartLineSeriesStyle>(c, L"One", {{0, 0}, {1, 1}});
  RecordingRenderer r = Record(c);
  for (const auto& t : r.texts) EXPECT_EQ(t.text.find("more"), std::string::npos) << t.text;
}

// The plug-in's average line: a dashed line across the span, its two points labelled
// "Average\n%.3f" at 315 degrees; the legend outside on the right.
TEST(ChartLegend, DoesNotCoverTheLabelsAtTheRightEdge) {
  for (double w : {1000.0, 500.0}) {
    SCOPED_TRACE(w);
    CXTPChartContent c;
    c.GetLegend()->SetVisible(TRUE);
    c.GetLegend()->SetHorizontalAlignment(xtpChartLegendFarOutside);
    c.GetLegend()->SetVerticalAlignment(xtpChartLegendCenter);
    AddSeries<CXTPChartLineSeriesStyle>(c, L"Aster-1.Nominal", {{0, 0.0}, {5, 0.9}, {10, 0.0}});
    auto* avg = AddSeries<CXTPChartLineSeriesStyle>(c, L"Average", {{0, 0.002}, {10, 0.002}});
    avg->SetLegendVisible(FALSE);
    auto* label = avg->GetStyle()->GetLabel();
    label->SetVisible(TRUE);
    label->SetFormat(L"Average\n0.002");
    label->SetAngle(315);
    RecordingRenderer r = Record(c, w, 600);
    ExpectAllTextInside(r, w, 600);
    auto labels = r.TextsEqual("Average\n0.002");
    ASSERT_EQ(labels.size(), 2u);
    const RectD legend = r.TextsEqual("Aster-1.Nominal")[0]->covers;
    for (const auto* l : labels) {
      EXPECT_FALSE(l->covers.Intersects(legend));
      EXPECT_TRUE(Inside(l->covers, r.clips[0]));
    }
  }
}

TEST(ChartFormat, ValuesThatRoundToZeroHaveNoMinusSign) {
  struct Row {
    const wchar_t* format;
    double value;
    const char* text;
  } rows[] = {
      {L"%.2f", -0.0001, "0.00"},
      {L"%.1f km", -0.04, "0.0 km"},
      {L"%.0f m", -0.4, "0 m"},
      {L"%.2f", -0.006, "-0.01"},  // rounds away from zero: keeps its sign
      {L"%.1e", -1e-300, "-1.0e-300"},
      // A text the caller formatted itself is its own: the average line's "-0.000" stays.
      {L"Average\n-0.000", -0.0001, "Average\n-0.000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    CXTPChartContent c;
    auto* s = AddSeries<CXTPChartLineSeriesStyle>(c, L"s", {{0, row.value}, {10, 1}});
    s->GetStyle()->GetLabel()->SetVisible(TRUE);
    s->GetStyle()->GetLabel()->SetFormat(row.format);
    EXPECT_TRUE(Record(c).HasText(row.text));
  }
  // Ticks of a tenth of a percent written with no decimals: those below zero read "0%".
  CXTPChartContent c;
  auto* s = AddSeries<CXTPChartLineSeriesStyle>(c, L"s", {{0, -0.003}, {10, 0.003}});
  auto* y = s->GetDiagram()->GetAxisY();
  y->GetRange()->SetAutoRange(FALSE);
  y->GetRange()->SetMinValue(-0.003);
  y->GetRange()->SetMaxValue(0.003);
  y->GetLabel()->GetFormat()->SetCategory(xtpChartPercentage);
  y->GetLabel()->GetFormat()->SetDecimalPlaces(0);
  RecordingRenderer r = Record(c);
  EXPECT_TRUE(r.HasText("0%"));
  EXPECT_FALSE(r.HasText("-0%"));
}

TEST(ChartText, NamesInAnyScriptInAPicture) {
  // A picture to look at: the names in the legend and as the title.
  CXTPChartControl chart;
  auto& c = *chart.GetContent();
  const std::string names[] = {"ひまわり9号", "风云四号", "천리안 2A", "Sat 🛰️ 🚀", "Ørsted Δ-1"};
  c.GetTitles()->Add(new CXTPChartTitle())->SetText(Wide(names[0]));
  c.GetLegend()->SetVisible(TRUE);
  c.GetLegend()->SetHorizontalAlignment(xtpChartLegendFarOutside);
  double y = 0;
  for (const std::string& n : names) AddSeries<CXTPChartLineSeriesStyle>(c, Wide(n), {{0, y}, {1, y + 1}}), ++y;
  auto png = OutDir() / "names_in_any_script.png";
  ASSERT_TRUE(chart.SaveAsImage(CString(png.string().c_str()), SIZE{600, 300}));
}

// Fault: with narrow value labels the plot starts close to the picture's left edge, and the first
// date label centred on its tick began outside the picture ("1/03/2024" read for "01/03/2024").
TEST(ChartTextFit, TheFirstDateLabelStaysInsideThePicture) {
  CXTPChartContent c;
  auto* s = AddSeries<CXTPChartLineSeriesStyle>(c, L"s", {{45352.0, -4.0}, {45353.0, 4.0}});
  s->SetArgumentScaleType(xtpChartScaleDateTime);
  RecordingRenderer r = Record(c, 800, 576);
  ExpectAllTextInside(r, 800, 576);
}
