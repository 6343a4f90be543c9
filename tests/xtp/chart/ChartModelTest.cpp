#include <gtest/gtest.h>

#include "ChartTestSupport.h"

using namespace charttest;

TEST(ChartModel, SeriesGetDiagramOfTheirStyleKind) {
  CXTPChartContent c;
  auto* a = AddSeries<CXTPChartLineSeriesStyle>(c, L"a", {{0, 1}});
  auto* b = AddSeries<CXTPChartSplineSeriesStyle>(c, L"b", {{0, 1}});
  auto* r = AddSeries<CXTPChartRadarLineSeriesStyle>(c, L"r", {{0, 1}});
  ASSERT_NE(a->GetDiagram(), nullptr);
  EXPECT_NE(dynamic_cast<CXTPChartDiagram2D*>(a->GetDiagram()), nullptr);
  EXPECT_EQ(a->GetDiagram(), b->GetDiagram());
  EXPECT_NE(dynamic_cast<CXTPChartRadarDiagram*>(r->GetDiagram()), nullptr);
  // An incompatible move is refused and changes nothing.
  EXPECT_FALSE(r->SetDiagram(a->GetDiagram()));
  EXPECT_NE(dynamic_cast<CXTPChartRadarDiagram*>(r->GetDiagram()), nullptr);
  EXPECT_FALSE(a->SetDiagram(nullptr));
  CXTPChartContent other;
  auto* foreign = AddSeries<CXTPChartLineSeriesStyle>(other, L"x", {});
  EXPECT_FALSE(a->SetDiagram(foreign->GetDiagram()));
  EXPECT_EQ(a->GetDiagram(), b->GetDiagram());
  EXPECT_EQ(c.GetActiveDiagrams().size(), 2u);
}

TEST(ChartModel, RestylingToRadarMovesSeriesIntoRadarDiagram) {
  CXTPChartContent c;
  auto* s = AddSeries<CXTPChartLineSeriesStyle>(c, L"s", {{0, 1}});
  CXTPChartDiagram* d2 = s->GetDiagram();
  s->SetStyle(new CXTPChartRadarAreaSeriesStyle());
  EXPECT_NE(dynamic_cast<CXTPChartRadarDiagram*>(s->GetDiagram()), nullptr);
  EXPECT_TRUE(d2->GetSeries().empty());
  // The 2D diagram outlives its last series, so a pointer to it stays usable.
  EXPECT_EQ(d2->GetAxisX()->GetDiagram(), d2);
}

TEST(ChartModel, StyleTreeIsWhatTheSwitchesTest) {
  struct Row {
    CXTPChartSeriesStyle* style;
    bool point, line, area, radarPoint, radarLine, radarArea;
  } rows[] = {
      {new CXTPChartPointSeriesStyle, 1, 0, 0, 0, 0, 0},
      {new CXTPChartLineSeriesStyle, 1, 1, 0, 0, 0, 0},
      {new CXTPChartSplineSeriesStyle, 1, 1, 0, 0, 0, 0},
      {new CXTPChartScatterLineSeriesStyle, 1, 1, 0, 0, 0, 0},
      {new CXTPChartAreaSeriesStyle, 1, 0, 1, 0, 0, 0},
      {new CXTPChartSplineAreaSeriesStyle, 1, 0, 1, 0, 0, 0},
      {new CXTPChartRangeSplineAreaSeriesStyle, 1, 0, 1, 0, 0, 0},
      {new CXTPChartStackedBarSeriesStyle, 0, 0, 0, 0, 0, 0},
      {new CXTPChartRadarPointSeriesStyle, 1, 0, 0, 1, 0, 0},
      {new CXTPChartRadarLineSeriesStyle, 1, 0, 0, 1, 1, 0},
      {new CXTPChartRadarSplineSeriesStyle, 1, 0, 0, 1, 1, 0},
      {new CXTPChartRadarAreaSeriesStyle, 1, 0, 0, 1, 0, 1},
      {new CXTPChartRadarSplineAreaSeriesStyle, 1, 0, 0, 1, 0, 1},
  };
  for (auto& r : rows) {
    std::unique_ptr<CXTPChartSeriesStyle> owned(r.style);
    EXPECT_EQ(dynamic_cast<CXTPChartPointSeriesStyle*>(r.style) != nullptr, r.point);
    EXPECT_EQ(dynamic_cast<CXTPChartLineSeriesStyle*>(r.style) != nullptr, r.line);
    EXPECT_EQ(dynamic_cast<CXTPChartAreaSeriesStyle*>(r.style) != nullptr, r.area);
    EXPECT_EQ(dynamic_cast<CXTPChartRadarPointSeriesStyle*>(r.style) != nullptr, r.radarPoint);
    EXPECT_EQ(dynamic_cast<CXTPChartRadarLineSeriesStyle*>(r.style) != nullptr, r.radarLine);
    EXPECT_EQ(dynamic_cast<CXTPChartRadarAreaSeriesStyle*>(r.style) != nullptr, r.radarArea);
    EXPECT_EQ(r.style->GetDiagramKind() == ChartDiagramKind::Radar, r.radarPoint);
  }
}
