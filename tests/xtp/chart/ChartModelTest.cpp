/*
 * Checks how a chart's content assigns series to diagrams, how the style classes derive from one
 * another, and how a point collection stores its points. The kind of a series' style decides its
 * diagram: compatible series share one, and a new style of another kind moves the series. Points
 * are handed out as pointers into the collection's storage, so the tests compare addresses as well
 * as values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ChartTestSupport.h"

using namespace charttest;

TEST(ChartModel, SeriesGetDiagramOfTheirStyleKind) {
  CXTPChartContent c;
  auto* a = AddSeries<CXTPChartLineSeriesStyle>(c, L"a", {{0, 1}});
  auto* b = AddSeries<CXTPChartSplineSeriesStyle>(c, L"b", {{0, 1}});
  auto* r = AddSeries<CXTPChartRadarLineSeriesStyle>(c, L"r", {{0, 1}});
  ASSERT_NE(a->GetDiagram(), nullptr);
  EXPECT_NE(dynamic_cast<CXTPChartDiagram2D*>(a->GetDiagram()), nullptr);
  // Line and spline are both two-dimensional kinds, so the second series joins the first one's
  // diagram.
  EXPECT_EQ(a->GetDiagram(), b->GetDiagram());
  EXPECT_NE(dynamic_cast<CXTPChartRadarDiagram*>(r->GetDiagram()), nullptr);
  // An incompatible move is refused and changes nothing.
  EXPECT_FALSE(r->SetDiagram(a->GetDiagram()));
  EXPECT_NE(dynamic_cast<CXTPChartRadarDiagram*>(r->GetDiagram()), nullptr);
  EXPECT_FALSE(a->SetDiagram(nullptr));
  CXTPChartContent other;
  auto* foreign = AddSeries<CXTPChartLineSeriesStyle>(other, L"x", {});
  // The kind would fit here, but the diagram belongs to another content.
  EXPECT_FALSE(a->SetDiagram(foreign->GetDiagram()));
  EXPECT_EQ(a->GetDiagram(), b->GetDiagram());
  // One 2D diagram and one radar diagram; the refused moves have added none.
  EXPECT_EQ(c.GetActiveDiagrams().size(), 2u);
}

TEST(ChartModel, RestylingToRadarMovesSeriesIntoRadarDiagram) {
  CXTPChartContent c;
  auto* s = AddSeries<CXTPChartLineSeriesStyle>(c, L"s", {{0, 1}});
  // Fetched before the restyle, as the series leads to a different diagram afterwards.
  CXTPChartDiagram* d2 = s->GetDiagram();
  s->SetStyle(new CXTPChartRadarAreaSeriesStyle());
  EXPECT_NE(dynamic_cast<CXTPChartRadarDiagram*>(s->GetDiagram()), nullptr);
  EXPECT_TRUE(d2->GetSeries().empty());
  // The 2D diagram outlives its last series, so a pointer to it stays usable.
  EXPECT_EQ(d2->GetAxisX()->GetDiagram(), d2);
}

TEST(ChartModel, StyleTreeIsWhatTheSwitchesTest) {
  // The flags state which casts succeed. Radar styles also pass as point styles, so code that
  // branches by cast must test for the radar classes before the plain point class. Splines pass as
  // lines, and the stacked bar matches none of the six.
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
    // Takes ownership of the row's raw pointer, so the style is freed after its checks.
    std::unique_ptr<CXTPChartSeriesStyle> owned(r.style);
    EXPECT_EQ(dynamic_cast<CXTPChartPointSeriesStyle*>(r.style) != nullptr, r.point);
    EXPECT_EQ(dynamic_cast<CXTPChartLineSeriesStyle*>(r.style) != nullptr, r.line);
    EXPECT_EQ(dynamic_cast<CXTPChartAreaSeriesStyle*>(r.style) != nullptr, r.area);
    EXPECT_EQ(dynamic_cast<CXTPChartRadarPointSeriesStyle*>(r.style) != nullptr, r.radarPoint);
    EXPECT_EQ(dynamic_cast<CXTPChartRadarLineSeriesStyle*>(r.style) != nullptr, r.radarLine);
    EXPECT_EQ(dynamic_cast<CXTPChartRadarAreaSeriesStyle*>(r.style) != nullptr, r.radarArea);
    // The diagram kind must agree with the class tree: a style is radar exactly when it derives
    // from the radar point style.
    EXPECT_EQ(r.style->GetDiagramKind() == ChartDiagramKind::Radar, r.radarPoint);
  }
}

// Points live in the collection's blocks: each handed-out point stays valid and keeps its values
// and label while many more are added, across block edges; removal moves the later ones down.
TEST(ChartModel, PointsHandedOutStayValidKeepTheirValuesAndLabels) {
  CXTPChartSeries s;
  auto* pts = s.GetPoints();
  // Three full blocks and five points more, so the additions cross a block edge three times.
  const int n = 3 * CXTPChartSeriesPointCollection::kBlock + 5;
  std::vector<CXTPChartSeriesPoint*> handed;
  for (int i = 0; i < n; ++i)
    handed.push_back(i % 7 == 0 ? pts->Add(new CXTPChartSeriesPoint(i, -i, 2.0 * i))
                                : pts->Add(new CXTPChartSeriesPoint(i, -i)));
  handed[0]->SetLabelText(L"first");
  handed[static_cast<size_t>(n - 1)]->SetLabelText(L"last");
  ASSERT_EQ(pts->GetCount(), n);
  for (int i = 0; i < n; ++i) {
    const CXTPChartSeriesPoint* p = pts->GetAt(i);
    ASSERT_EQ(p, handed[static_cast<size_t>(i)]);
    EXPECT_EQ(p->GetArgumentValue(), i);
    EXPECT_EQ(p->GetValue(0), -i);
    EXPECT_EQ(p->GetValueLength(), i % 7 == 0 ? 2 : 1);
    // Asking a one-value point for its second value gives the first again: point 1 returns -1,
    // while point 7 returns its own second value, 14.
    EXPECT_EQ(p->GetValue(1), i % 7 == 0 ? 2.0 * i : -i);
  }
  EXPECT_EQ(pts->GetAt(0)->GetLabelText(), CString(L"first"));
  EXPECT_TRUE(pts->GetAt(1)->GetLabelText().IsEmpty());
  EXPECT_EQ(pts->GetAt(-1), nullptr);
  EXPECT_EQ(pts->GetAt(n), nullptr);
  EXPECT_EQ(pts->Add(nullptr), nullptr);

  // From here on points are looked up by index again, because the addresses collected above no
  // longer match the same points.
  pts->RemoveAt(0);
  EXPECT_EQ(pts->GetCount(), n - 1);
  EXPECT_EQ(pts->GetAt(0)->GetArgumentValue(), 1);
  // The label "first" left with its point and is not inherited by the one that moved into its
  // place.
  EXPECT_TRUE(pts->GetAt(0)->GetLabelText().IsEmpty());
  // The last point moved from n - 1 to n - 2 and brought its label along.
  EXPECT_EQ(pts->GetAt(n - 2)->GetLabelText(), CString(L"last"));
  pts->RemoveAll();
  EXPECT_EQ(pts->GetCount(), 0);
  // An emptied collection accepts points again.
  EXPECT_NE(pts->Add(new CXTPChartSeriesPoint(1, 2)), nullptr);
}
