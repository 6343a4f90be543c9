// The polar antenna charts: whole contacts against azimuth, the on-horizon points of the 2D
// azimuth axis, the sky plot's axes, mask and minimum-elevation curves, the radar display
// switches and the range axis' decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "AntennaChartHost.h"
#include "controls/ChartControlAntennaAz.h"
#include "halvex/Units.h"

using namespace orbittest;
using antennatest::AntennaHost;

namespace {

// ChartType is left at its default, as the class already fixes which chart it is. The style
// matters here instead: axis 6 is used with the radar styles and axis 7 with the flat ones.
template <class Chart>
std::unique_ptr<Chart> Make(DATE start, DATE end, int x, int style, int samples = 30,
                            const wchar_t* appearance = kChartAppearanceNature) {
  auto chart = std::make_unique<Chart>(start, end);
  ChartParams p;
  p.XAxisType = x;
  p.ChartStyle = style;
  p.Samples = samples;
  p.Appearance = appearance;
  chart->SetParams(p);
  return chart;
}

// Returns the first match. All tracks of one satellite and antenna share a name, so this suits the
// curves, whose names are their own. Null means that there is no such series.
CXTPChartSeries* Named(CChartControl& chart, const CString& name) {
  auto* all = chart.GetContent()->GetSeries();
  for (int i = 0; i < all->GetCount(); ++i)
    if (all->GetAt(i)->GetName() == name) return all->GetAt(i);
  return nullptr;
}

TEST(PolarCharts, AContactStartingBeforeTheSpanIsDrawnWhole) {
  AntennaHost host;
  Vormek::CXTasks day = host.Contacts(L"Aster-1", host.Start(), host.End());
  ASSERT_GE(day.Count(), 2);
  Vormek::CXTask pass = day.Item(1);
  // The span opens halfway through the first pass. The chart has to go back to the pass's true
  // start instead of cutting it there, unlike the charts over time.
  const DATE middle = 0.5 * (pass.Start() + pass.End());
  Vormek::CXOrbit orbit = host.Satellite(L"Aster-1").Orbit();
  for (int x : {6, 7}) {
    SCOPED_TRACE(x);
    auto chart =
        Make<CChartControlAntennaAz_El>(middle, host.End(), x, x == 6 ? ChartStyle::RadarLine : ChartStyle::Line, 30);
    CSatSensorMode s = host.Selection(L"Aster-1");
    chart->AddAntennaSatellite(s, host.Antenna());
    CXTPChartSeries* first = chart->GetContent()->GetSeries()->GetAt(0);
    ASSERT_EQ(first->GetName(), CString(L"Aster-1.Nominal.KIR-1"));
    auto* points = first->GetPoints();
    // The samples from the AOS, the LOS; on the azimuth axis a point on the horizon either side
    // (the satellite is still above the geometric horizon 0.1 s outside a masked pass).
    const int framing = x == 7 ? 2 : 0;
    // 30 samples and the LOS make 31 points on the radar; the two horizon points make 33 on the
    // azimuth axis.
    ASSERT_EQ(points->GetCount(), 30 + 1 + framing);
    double az = 0, el = 0;
    orbit.LookAngles(pass.Start(), host.Antenna(), az, el);
    // The pass's AOS, found again from the chart's span start (to the search's millisecond).
    EXPECT_NEAR(points->GetAt(framing / 2)->GetArgumentValue(), az, 1e-3);
    EXPECT_NEAR(points->GetAt(framing / 2)->GetValue(0), el, 1e-3);
    if (x == 7) {
      EXPECT_EQ(points->GetAt(0)->GetValue(0), 0.0);
      EXPECT_EQ(points->GetAt(points->GetCount() - 1)->GetValue(0), 0.0);
    }
    // Later tracks are out of the legend.
    auto* all = chart->GetContent()->GetSeries();
    // The later passes repeat the first one's name, so a legend entry for each would show the same
    // text again.
    for (int i = 1; i < all->GetCount(); ++i)
      if (all->GetAt(i)->GetName() == first->GetName()) { EXPECT_FALSE(all->GetAt(i)->IsLegendVisible()); }
  }
}

TEST(PolarCharts, RangeTracksKeepTheirRealValuesOutsideAContact) {
  AntennaHost host;
  auto chart = Make<CChartControlAntennaAz_Range>(host.Start(), host.End(), 7, ChartStyle::Line, 10);
  CSatSensorMode s = host.Selection(L"Aster-1");
  chart->AddAntennaSatellite(s, host.Antenna());
  Vormek::CXTask pass = host.Contacts(L"Aster-1", host.Start(), host.End()).Item(1);
  auto* points = chart->GetContent()->GetSeries()->GetAt(0)->GetPoints();
  ASSERT_EQ(points->GetCount(), 10 + 1 + 2);
  // Zero would be a false range, so the outer points carry the range really computed 0.1 s before
  // the AOS and after the LOS. The elevation chart puts them at 0 instead.
  EXPECT_NEAR(points->GetAt(0)->GetValue(0), host.Antenna().Range(s.GetOrbit(), pass.Start() - Days(0.1)), 1e-9);
  EXPECT_GT(points->GetAt(0)->GetValue(0), 1000.0);
  // No curves on the range charts, and no axis titles.
  EXPECT_EQ(Named(*chart, L"KIR-1.Mask"), nullptr);
  EXPECT_EQ(chart->GetXAxisName(), CString(L"Azimuth (deg)"));
  CXTPChartDiagram2D* d = chart->GetDiagram2D();
  ASSERT_NE(d, nullptr);
  // The axis is fixed at 0 to 360 in steps of 30, giving 12 sectors whatever azimuths the passes
  // cover.
  EXPECT_FALSE(d->GetAxisX()->GetRange()->IsAutoRange());
  EXPECT_EQ(d->GetAxisX()->GetRange()->GetMaxValue(), 360.0);
  EXPECT_EQ(d->GetAxisX()->GetGridSpacing(), 30.0);
}

TEST(PolarCharts, TheSkyPlotPutsTheZenithAtTheCentre) {
  AntennaHost host;
  auto chart = Make<CChartControlAntennaAz_El>(host.Start(), host.End(), 6, ChartStyle::RadarLine);
  CSatSensorMode s = host.Selection(L"Aster-1");
  chart->AddAntennaSatellite(s, host.Antenna());
  auto* radar = dynamic_cast<CXTPChartRadarDiagram*>(chart->GetContent()->GetSeries()->GetAt(0)->GetDiagram());
  ASSERT_NE(radar, nullptr);
  CXTPChartAxis* value = radar->GetAxisY();
  // Reversed, the axis has its largest value in the middle. With the range fixed at 0 to 90,
  // elevation 90 is the centre and the horizon the outer circle; an automatic range would move
  // both with the data.
  EXPECT_TRUE(value->IsReversed());
  EXPECT_FALSE(value->GetRange()->IsAutoRange());
  EXPECT_EQ(value->GetRange()->GetMinValue(), 0.0);
  EXPECT_EQ(value->GetRange()->GetMaxValue(), 90.0);
  EXPECT_EQ(value->GetGridSpacing(), 10.0);
  EXPECT_EQ(radar->GetStartAngle(), 270.0);
  EXPECT_EQ(chart->GetYAxisName(), CString(L"AzEl (deg)"));
}

// The mask and minimum-elevation curves by the antenna's set-up, and their colours.
TEST(PolarCharts, MaskAndMinimumElevationCurves) {
  // The colours are COLORREF values, read as blue, green, red. A row without minimum-elevation
  // curves leaves them at 0, and they are not looked at.
  struct Row {
    const char* regime;
    bool mask;
    bool enabled;
    double aos, los;
    const wchar_t* appearance;
    std::vector<std::pair<const wchar_t*, double>> curves;  // name, value at azimuth 0
    COLORREF aosColor, losColor;
  };
  // Equal AOS and LOS minima give one curve with no suffix, and different ones give two. A minimum
  // below the horizon is raised to 0, the edge of the plot, so -3 is drawn at 0 while the LOS
  // curve keeps its 4.
  const Row rows[] = {
      {"no mask, minima disabled", false, false, 5, 10, kChartAppearanceNature, {}, 0, 0},
      {"mask, minima disabled", true, false, 5, 10, kChartAppearanceNature, {{L"KIR-1.Mask", 2.0}}, 0, 0},
      {"AOS equals LOS", false, true, 5, 5, kChartAppearanceNature, {{L"KIR-1.MinElevation", 5.0}}, 0x000000, 0},
      {"AOS 5, LOS 10",
       false,
       true,
       5,
       10,
       kChartAppearanceNature,
       {{L"KIR-1.MinElevation.AOS", 5.0}, {L"KIR-1.MinElevation.LOS", 10.0}},
       0x000000,
       0x407F00},
      {"a negative minimum is drawn at 0",
       false,
       true,
       -3,
       4,
       kChartAppearanceNature,
       {{L"KIR-1.MinElevation.AOS", 0.0}, {L"KIR-1.MinElevation.LOS", 4.0}},
       0x000000,
       0x407F00},
      {"black appearance",
       false,
       true,
       5,
       10,
       kChartAppearanceBlack,
       {{L"KIR-1.MinElevation.AOS", 5.0}, {L"KIR-1.MinElevation.LOS", 10.0}},
       0xFFFFFF,
       0x00FFFF},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.regime);
    AntennaHost host;
    model::Antenna& kir = host.ModelAntenna();
    // The host's KIR-1 comes with a mask, and a mask without points counts as none. The model is
    // changed before the chart is made, so the chart reads the row's set-up.
    if (!r.mask) kir.mask->points.clear();
    kir.elevationMask->enabled = r.enabled;
    kir.elevationMask->aosElevationDeg = r.aos;
    kir.elevationMask->losElevationDeg = r.los;
    auto chart = Make<CChartControlAntennaAz_El>(host.Start(), host.End(), 6, ChartStyle::RadarLine, 10, r.appearance);
    CSatSensorMode s = host.Selection(L"Aster-1");
    chart->AddAntennaSatellite(s, host.Antenna());
    // A rebuild for another satellite adds no second curve of the same antenna.
    CSatSensorMode other = host.Selection(L"Lyra-A");
    chart->AddAntennaSatellite(other, host.Antenna());
    int curves = 0;
    // Curve names begin with the antenna's name, while a track such as "Aster-1.Nominal.KIR-1" has
    // it at the end. Finding it at position 0 therefore counts the curves alone, including any
    // drawn twice.
    for (const CString& name : SeriesNames(*chart)) curves += name.Find(L"KIR-1.") == 0;
    EXPECT_EQ(curves, static_cast<int>(r.curves.size()));
    for (const auto& [name, value] : r.curves) {
      CXTPChartSeries* curve = Named(*chart, name);
      ASSERT_NE(curve, nullptr) << CString(name).ToUtf8();
      // One point per degree, so the index of a point is its azimuth.
      ASSERT_EQ(curve->GetPoints()->GetCount(), 360);
      EXPECT_NEAR(curve->GetPoints()->GetAt(0)->GetValue(0), value, 1e-9);
      auto* style = dynamic_cast<CXTPChartRadarLineSeriesStyle*>(curve->GetStyle());
      ASSERT_NE(style, nullptr);
      EXPECT_EQ(style->GetLineStyle()->GetDashStyle(), xtpChartDashStyleDash);
      EXPECT_EQ(style->GetLineStyle()->GetThickness(), 1);
      // The curves must lie on the tracks' own radar, or they could not be compared with the
      // passes.
      EXPECT_EQ(curve->GetDiagram(), chart->GetContent()->GetSeries()->GetAt(0)->GetDiagram());
      const CString n = name;
      // The mask has one colour in both appearances. A curve without a suffix, drawn when AOS
      // equals LOS, falls through to the AOS colour.
      COLORREF expected = n.Find(L".Mask") > 0 ? 0x00A5FF : n.Find(L".LOS") > 0 ? r.losColor : r.aosColor;
      EXPECT_EQ(style->GetColor().GetValue(), CXTPChartColor::FromCOLORREF(expected).GetValue());
    }
  }
}

TEST(PolarCharts, OnTheAzimuthAxisAnAreaCurveIsHatched) {
  AntennaHost host;
  auto chart = Make<CChartControlAntennaAz_El>(host.Start(), host.End(), 7, ChartStyle::Area, 10);
  CSatSensorMode s = host.Selection(L"Aster-1");
  chart->AddAntennaSatellite(s, host.Antenna());
  CXTPChartSeries* mask = Named(*chart, L"KIR-1.Mask");
  ASSERT_NE(mask, nullptr);
  auto* area = dynamic_cast<CXTPChartAreaSeriesStyle*>(mask->GetStyle());
  ASSERT_NE(area, nullptr);
  // Checks the pattern as well as the mode, since an area with a solid fill would also be an area
  // style.
  EXPECT_EQ(area->GetFillStyle()->GetFillMode(), xtpChartFillHatch);
  EXPECT_EQ(area->GetFillStyle()->GetHatchStyle(), xtpChartHatchStyleForwardDiagonal);
  EXPECT_EQ(area->GetBorder()->GetThickness(), 1);
  // The mask follows the antenna's: 2 deg at north, 8 at 150.
  EXPECT_NEAR(mask->GetPoints()->GetAt(150)->GetValue(0), 8.0, 1e-9);
}

// The marker, line and label switches on the radar act on the radar styles by chart style.
TEST(PolarCharts, RadarSwitchesByStyle) {
  AntennaHost host;
  // The two styles hide their lines in different ways: the line style gets an empty dash, while
  // the area style loses its border and its fill. AreLinesVisible has to answer correctly for
  // both.
  for (int style : {ChartStyle::RadarLine, ChartStyle::RadarArea}) {
    SCOPED_TRACE(style);
    auto chart = Make<CChartControlAntennaAz_Range>(host.Start(), host.End(), 6, style, 10);
    CSatSensorMode s = host.Selection(L"Aster-1");
    chart->AddAntennaSatellite(s, host.Antenna());
    EXPECT_TRUE(chart->AreLinesVisible());
    chart->SetLinesVisible(false);
    EXPECT_FALSE(chart->AreLinesVisible());
    CXTPChartSeriesStyle* st = chart->GetContent()->GetSeries()->GetAt(0)->GetStyle();
    if (auto* line = dynamic_cast<CXTPChartRadarLineSeriesStyle*>(st)) {
      EXPECT_EQ(line->GetLineStyle()->GetDashStyle(), xtpChartDashStyleEmpty);
    } else {
      auto* area = dynamic_cast<CXTPChartRadarAreaSeriesStyle*>(st);
      ASSERT_NE(area, nullptr);
      EXPECT_FALSE(area->GetBorder()->IsVisible());
      EXPECT_EQ(area->GetFillStyle()->GetFillMode(), xtpChartFillEmpty);
    }
    // Switching back on must undo whichever way was used to hide the lines.
    chart->SetLinesVisible(true);
    EXPECT_TRUE(chart->AreLinesVisible());
    EXPECT_FALSE(chart->AreMarkersVisible());
    chart->SetMarkersVisible(true);
    EXPECT_TRUE(chart->AreMarkersVisible());
    EXPECT_FALSE(chart->AreLabelsVisible());
    chart->SetLabelsVisible(true);
    EXPECT_TRUE(chart->AreLabelsVisible());
  }
}

// The range axis labels: trunc(|log10 span|) + 2 decimals below a span of 1 km.
TEST(PolarCharts, RangeAxisDecimals) {
  struct Row {
    double lo, hi;
    int decimals;  // -1: the default kept
  };
  // A span of 0.05 has a log10 of -1.3, which truncates to 1 and gives 3 decimals; 0.5 gives 0 + 2
  // = 2, and 0.004 gives 2 + 2 = 4. A span of 1000 km needs no extra digits, and a span of 0 has
  // no logarithm, so both keep the default.
  for (Row r :
       {Row{1000.0, 1000.05, 3}, Row{1000.0, 1000.5, 2}, Row{1000, 1000.004, 4}, Row{1000, 2000, -1}, Row{5, 5, -1}}) {
    SCOPED_TRACE(r.hi - r.lo);
    CChartControlAntennaAz_Range chart(0, 1);
    // The span is taken from the chart's collected minimum and maximum, so two added values are
    // enough and no satellite has to be drawn.
    chart.AddValue(r.lo);
    chart.AddValue(r.hi);
    CXTPChartRadarDiagram radar(chart.GetContent());
    // Read from a fresh diagram, so the test does not depend on what the library's default is.
    const int before = radar.GetAxisY()->GetLabel()->GetFormat()->GetDecimalPlaces();
    chart.ConfigureRadarYAxis(&radar);
    const int after = radar.GetAxisY()->GetLabel()->GetFormat()->GetDecimalPlaces();
    EXPECT_EQ(after, r.decimals < 0 ? before : r.decimals);
    // Only the label format may change; the axis goes on fitting its range to the data.
    EXPECT_TRUE(radar.GetAxisY()->GetRange()->IsAutoRange());
  }
}

}  // namespace
