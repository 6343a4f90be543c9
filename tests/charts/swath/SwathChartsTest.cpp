// The swath and steering charts on the default scenario: edge names, test requests, resolution,
// bands, presence tests, the scenario left as found when a host call fails, the look-angle
// series, and a picture of each of the nine charts in out/charts/.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>

#include "charts/orbit/OrbitChartHost.h"
#include "controls/ChartControlSteering.h"
#include "controls/ChartControlSwath.h"
#include "controls/ChartTypes.h"
#include "mfc/CmdTarget.h"
#include "model/sensors/SensorObjects.h"
#include "xtp/chart/ChartPainter.h"
#include "xtp/draw/RecordingRenderer.h"

using namespace orbittest;

namespace {

std::unique_ptr<CChartControl> MakeSensorChart(int type, DATE a, DATE b) {
  switch (type) {
    case 39: return std::make_unique<CChartControlSwathSZA>(a, b);
    case 40: return std::make_unique<CChartControlSwathWidth>(a, b);
    case 41: return std::make_unique<CChartControlSwathIncidenceAngle>(a, b);
    case 42: return std::make_unique<CChartControlSwathGroundSpeed>(a, b);
    case 43: return std::make_unique<CChartControlSwathStandOff>(a, b);
    default: {
      auto chart = std::make_unique<CChartControlSteering>(a, b);
      chart->Kind = type - 44;
      return chart;
    }
  }
}

WORD FailureCode(const std::function<void()>& f) {
  try {
    f();
  } catch (COleDispatchException* e) {
    WORD c = e->m_wCode;
    e->Delete();
    return c;
  }
  return 0;
}

// A width chart that counts each computed swath's footprints before drawing it.
struct CountingWidthChart : CChartControlSwathWidth {
  using CChartControlSwathWidth::CChartControlSwathWidth;
  void BuildSwathSeries(CSatSensorMode& selection, Vormek::CXSwaths& swaths) override {
    for (long i = 1; i <= swaths.Count(); ++i) footprints.push_back(swaths.Item(COleVariant(i)).Footprints().Count());
    CChartControlSwathWidth::BuildSwathSeries(selection, swaths);
  }
  std::vector<long> footprints;
};

struct SwathCharts : ::testing::Test {
  OrbitChartHost host;
  model::Satellite& aster = host.ModelSatellite(L"Aster-1");
  model::Sensor& sar = *aster.sensors->At(1);
  // Aster-1's SAR in the given mode (1 Stripmap, 2 ScanSAR), as the swath page hands it over.
  CSatSensorMode Selection(long mode = 1) {
    CSatSensorMode s = host.Selection(L"Aster-1");
    Vormek::CXSensor sensor = s.GetSatellite().Sensors().Item(COleVariant(1L));
    s.SetSensor(sensor, sensor.Modes().Item(COleVariant(mode)));
    return s;
  }
  void Start(CChartControl& chart, int x, int samples = 40, int style = 0) {
    ChartParams p;
    p.XAxisType = x;
    p.Samples = samples;
    p.ChartStyle = style;
    chart.SetParams(p);
  }
};

TEST_F(SwathCharts, EdgeNamesFollowTheSidesOfTheBeam) {
  struct Case {
    double lo, hi;
    const wchar_t* first;
    const wchar_t* second;
  };
  const Case cases[] = {{-10, 25, L"Left", L"Right"}, {15, 40, L"Near", L"Far"}, {0, 30, L"Left", L"Right"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lo);
    auto* beam = sar.modes->At(1)->geometry->beams->At(1);
    beam->minAngleDeg = c.lo;
    beam->maxAngleDeg = c.hi;
    CChartControlSwathSZA chart(host.Start(), host.Start() + 0.05);
    Start(chart, 0);
    CSatSensorMode s = Selection();
    chart.AddSatellite(s);
    const CString base = L"Aster-1.Nominal.SAR.Stripmap.";
    EXPECT_EQ(SeriesNames(chart), (std::vector<CString>{base + c.first, base + c.second}));
    EXPECT_EQ(chart.GetDiagram2D()->GetAxisY() != nullptr, true);
    for (CXTPChartSeries* series : DataSeries(chart)) EXPECT_EQ(series->GetPoints()->GetCount(), 40);
  }
}

TEST_F(SwathCharts, PerOrbitRequestsRunNodeToNodeAndTheLastMayOverrun) {
  const DATE start = host.Start(), end = start + 0.3;
  CChartControlSwathWidth chart(start, end);
  Start(chart, XAxisType::FoldedToOneOrbit);
  CSatSensorMode s = Selection();
  Vormek::CXSensorMode clone = s.GetMode().Clone();
  Vormek::CKelmor map = host.Map();
  Vormek::CXSwaths requests = chart.ComputeTestSwaths(map, s, clone);
  Vormek::CXOrbit orbit = s.GetOrbit();
  ASSERT_GE(requests.Count(), 4);
  DATE t = start;
  for (long i = 1; i <= requests.Count(); ++i) {
    Vormek::CXSwath swath = requests.Item(COleVariant(i));
    EXPECT_EQ(swath.Name(), L"Test" + std::to_wstring(i - 1));
    EXPECT_EQ(swath.Start(), t);
    EXPECT_EQ(swath.End(), orbit.NextAscendingNode(t + 600.0 / 86400.0));
    t = swath.End();
  }
  EXPECT_GT(t, end);
  EXPECT_EQ(clone.Swaths().Count(), requests.Count());
  EXPECT_EQ(s.GetMode().Swaths().Count(), 0);  // the clone's list is its own
  // The one-request axes: one "Test" over the span.
  Start(chart, XAxisType::TimeUtc);
  Vormek::CXSwaths one = chart.ComputeTestSwaths(map, s, clone);
  ASSERT_EQ(one.Count(), 1);
  EXPECT_EQ(one.Item(COleVariant(1L)).Name(), L"Test");
}

TEST_F(SwathCharts, ResolutionsBelowTheChartsFloorAreRaisedOthersKept) {
  const DATE start = host.Start(), end = start + 0.1;
  const double period =
      host.scenario->SatelliteByName(L"Aster-1")->CurrentOrbit()->Path().NodalPeriodSecondsNear(start);
  for (long resolution : {500L, 1200L}) {
    SCOPED_TRACE(resolution);
    sar.instrument->resolution = resolution;
    CountingWidthChart chart(start, end);
    Start(chart, 0);
    CSatSensorMode s = Selection();
    chart.AddSatellite(s);
    const long used = std::max(resolution, 800L);
    ASSERT_EQ(chart.footprints.size(), 1u);
    EXPECT_EQ(chart.footprints[0], static_cast<long>(std::floor((end - start) * 86400.0 / (period / used))) + 1);
    EXPECT_EQ(sar.instrument->resolution, resolution);  // never written back
  }
}

TEST_F(SwathCharts, RangeStyleDrawsOneBandPerSwathWithOneLegendEntry) {
  CChartControlSwathIncidenceAngle chart(host.Start(), host.Start() + 0.3);
  Start(chart, XAxisType::FoldedToOneOrbit, 30, ChartStyle::RangeArea);
  CSatSensorMode s = Selection();
  chart.AddSatellite(s);
  auto series = DataSeries(chart);
  ASSERT_GE(series.size(), 4u);
  for (std::size_t i = 0; i < series.size(); ++i) {
    EXPECT_EQ(series[i]->GetName(), L"Aster-1.Nominal.SAR.Stripmap");
    EXPECT_EQ(series[i]->IsLegendVisible(), i == 0);
    EXPECT_EQ(series[i]->GetDiagram(), series[0]->GetDiagram());
  }
  // The band's two values are the edges' incidence: about 22 and 52 deg for 20 to 45 off nadir.
  const CXTPChartSeriesPoint* p = series[0]->GetPoints()->GetAt(0);
  EXPECT_NEAR(p->GetValue(0), 22.3, 0.5);
  EXPECT_NEAR(p->GetValue(1), 51.8, 0.8);
  EXPECT_EQ(
      chart.GetValueCount(), 2 * [&] {
        int n = 0;
        for (auto* one : series) n += one->GetPoints()->GetCount();
        return n;
      }());
  // The chart's only selection, in bands per orbit: present, nothing removed. Beside another
  // selection its bands go.
  EXPECT_TRUE(chart.RemoveSeriesOf(s));
  EXPECT_EQ(DataSeries(chart).size(), series.size());
  CSatSensorMode scan = Selection(2);
  chart.AddSatellite(scan);
  EXPECT_TRUE(chart.RemoveSeriesOf(s));
  for (CXTPChartSeries* one : DataSeries(chart)) EXPECT_EQ(one->GetName(), L"Aster-1.Nominal.SAR.ScanSAR");
}

TEST_F(SwathCharts, TwoSidedPresenceKeepsAChartsOnlySelectionAndRemovesAnother) {
  CChartControlSwathStandOff chart(host.Start(), host.Start() + 0.05);
  Start(chart, 0, 20);
  CSatSensorMode strip = Selection(1), scan = Selection(2);
  chart.AddSatellite(strip);
  ASSERT_EQ(DataSeries(chart).size(), 2u);
  EXPECT_TRUE(chart.RemoveSeriesOf(strip));
  EXPECT_EQ(DataSeries(chart).size(), 2u);
  EXPECT_FALSE(chart.RemoveSeriesOf(scan));
  chart.AddSatellite(scan);
  ASSERT_EQ(DataSeries(chart).size(), 4u);
  EXPECT_TRUE(chart.RemoveSeriesOf(strip));
  EXPECT_EQ(SeriesNames(chart),
            (std::vector<CString>{L"Aster-1.Nominal.SAR.ScanSAR.Left", L"Aster-1.Nominal.SAR.ScanSAR.Right"}));
  // The one-value charts keep the base presence test.
  CChartControlSwathWidth width(host.Start(), host.Start() + 0.05);
  Start(width, 0, 20);
  width.AddSatellite(strip);
  EXPECT_TRUE(width.RemoveSeriesOf(strip));
  EXPECT_FALSE(width.RemoveSeriesOf(scan));
}

TEST_F(SwathCharts, AllActiveSatellitesUseTheFieldOfRegardAndNameNoMode) {
  CChartControlSwathSZA chart(host.Start(), host.Start() + 0.05);
  ChartParams p;
  p.MultipleSatellites = true;
  p.Samples = 10;
  chart.SetParams(p);
  CSatSensorMode ignored;
  chart.AddSatellite(ignored);
  // Aster-1 is visible on its own and in a visible constellation with Lyra-A and Lyra-B, each
  // with one sensor; Aster-2 has none.
  const CString left = L"Aster-1.Nominal.SAR..Left", right = L"Aster-1.Nominal.SAR..Right";
  EXPECT_EQ(SeriesNames(chart),
            (std::vector<CString>{left, right, left, right, L"Lyra-A.Nominal.Imager..Left",
                                  L"Lyra-A.Nominal.Imager..Right", L"Lyra-B.Nominal.Spotlight..Left",
                                  L"Lyra-B.Nominal.Spotlight..Right"}));
  const double farSza = DataSeries(chart)[1]->GetPoints()->GetAt(0)->GetValue(0);
  EXPECT_GT(farSza, 0.0);
  // The SAR has no field-of-regard mode: the sensor's first mode, 20 to 45 deg.
  CChartControlSwathIncidenceAngle first(host.Start(), host.Start() + 0.05);
  first.SetParams(p);
  first.AddSatellite(ignored);
  EXPECT_NEAR(DataSeries(first)[1]->GetPoints()->GetAt(0)->GetValue(0), 51.8, 0.8);  // 45 deg off nadir
  // With a field-of-regard mode (15 to 50 deg), that one.
  sar.fieldOfRegard = model::Make<model::SensorMode>(host.scenario->Context(), L"Field of regard");
  sar.fieldOfRegard->geometry->beams->Add(model::Make<model::Beam>(host.scenario->Context(), 15.0, 50.0));
  CChartControlSwathIncidenceAngle incidence(host.Start(), host.Start() + 0.05);
  incidence.SetParams(p);
  incidence.AddSatellite(ignored);
  EXPECT_NEAR(DataSeries(incidence)[1]->GetPoints()->GetAt(0)->GetValue(0), 58.5, 0.8);  // 50 deg off nadir
}

TEST_F(SwathCharts, AFailingHostCallLeavesTheScenarioAsItWas) {
  auto context = host.scenario->Context();
  aster.visible = false;
  sar.visible = false;
  sar.modes->At(1)->daylightOnly->enabled = true;
  bool completed = false;
  for (std::uint64_t n = 1; !completed && n < 400; ++n) {
    SCOPED_TRACE(n);
    CChartControlSwathSZA chart(host.Start(), host.Start() + 0.02);
    ChartParams p;
    p.Samples = 5;
    p.SurfaceModel = 0;  // the build switches the Earth to the sphere and back
    chart.SetParams(p);
    CSatSensorMode s = Selection();
    context->FailNthCall(n);
    const WORD code = FailureCode([&] { chart.Refresh(s, L"T"); });
    completed = code == 0;
    context->ClearFaults();
    EXPECT_FALSE(aster.visible);
    EXPECT_FALSE(sar.visible);
    EXPECT_EQ(context->SurfaceModel(), model::kSurfaceWgs84);
    EXPECT_TRUE(sar.modes->At(1)->daylightOnly->enabled);
    EXPECT_FALSE(sar.modes->At(1)->ascendingOnly->enabled);
    EXPECT_EQ(sar.modes->At(1)->swaths->Count(), 0);
    EXPECT_EQ(sar.instrument->resolution, 400);
    EXPECT_EQ(chart.GetUpdateFlag(), 1);
    EXPECT_EQ(AfxGetWaitCursorCount(), 0);
  }
  EXPECT_TRUE(completed);
}

TEST_F(SwathCharts, TheSphereModelGivesTheSphereWidthAndIsPutBack) {
  double widths[2];
  for (int model : {0, 1}) {
    CChartControlSwathWidth chart(host.Start(), host.Start() + 0.02);
    ChartParams p;
    p.Samples = 4;
    p.SurfaceModel = model;
    chart.SetParams(p);
    CSatSensorMode s = Selection();
    chart.AddSatellite(s);
    widths[model] = DataSeries(chart)[0]->GetPoints()->GetAt(0)->GetValue(0);
    EXPECT_EQ(host.scenario->Context()->SurfaceModel(), model::kSurfaceWgs84);
  }
  // The same 20 to 45 deg beam spans a few km less on the smaller, rounder sphere near the pole.
  EXPECT_NEAR(widths[0], widths[1], 0.02 * widths[1]);
  EXPECT_NE(widths[0], widths[1]);
}

TEST_F(SwathCharts, TheEarthModelIsWrittenOnlyWhenItDiffers) {
  // The same build on either model makes the same calls but for the two puts of the switch.
  std::uint64_t calls[2];
  for (int model : {0, 1}) {
    CChartControlSwathWidth chart(host.Start(), host.Start() + 0.02);
    ChartParams p;
    p.Samples = 4;
    p.SurfaceModel = model;
    chart.SetParams(p);
    CSatSensorMode s = Selection();
    const std::uint64_t before = host.scenario->Context()->CallCount();
    chart.AddSatellite(s);
    calls[model] = host.scenario->Context()->CallCount() - before;
  }
  EXPECT_EQ(calls[0], calls[1] + 2);
}

TEST_F(SwathCharts, AFailingHostCallLeavesASteeringChartUsable) {
  auto context = host.scenario->Context();
  for (std::uint64_t n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    CChartControlSteering chart(host.Start(), host.Start() + 0.05);
    chart.Kind = 3;
    ChartParams p;
    p.Samples = 5;
    p.XAxisType = XAxisType::FoldedToOneOrbit;
    p.LookAngleMax = 20;
    p.LookAngleSteps = 2;
    p.DopplerFrequencyGHz = 5.4;
    chart.SetParams(p);
    CSatSensorMode s = host.Selection(L"Aster-1");
    context->FailNthCall(n);
    EXPECT_EQ(FailureCode([&] { chart.AddChosenSatellite(s); }), static_cast<WORD>(DispatchError::InjectedFault));
    context->ClearFaults();
    EXPECT_EQ(chart.GetUpdateFlag(), 1);
    EXPECT_EQ(AfxGetWaitCursorCount(), 0);
  }
}

// Steering and Doppler.

TEST_F(SwathCharts, DopplerDrawsOneSeriesPerLookAngleInTheNextColours) {
  CChartControlSteering chart(host.Start(), host.Start() + 0.05);
  chart.Kind = 3;
  ChartParams p;
  p.Samples = 20;
  p.LookAngleMin = 0;
  p.LookAngleMax = 30;
  p.LookAngleSteps = 3;
  p.DopplerFrequencyGHz = 5.4;
  chart.SetParams(p);
  CSatSensorMode s = host.Selection(L"Aster-1");
  chart.AddSatellite(s);
  EXPECT_EQ(SeriesNames(chart),
            (std::vector<CString>{L"Aster-1.Nominal Look angle: 0.00 deg", L"Aster-1.Nominal Look angle: 10.00 deg",
                                  L"Aster-1.Nominal Look angle: 20.00 deg", L"Aster-1.Nominal Look angle: 30.00 deg"}));
  ChartParams colours = p;
  auto series = DataSeries(chart);
  for (CXTPChartSeries* one : series) {
    colours.NextColor();
    EXPECT_EQ(one->GetStyle()->GetColor().GetValue(), colours.SeriesColor);
    EXPECT_EQ(one->GetPoints()->GetCount(), 20);
  }
  // Yaw steering: the Doppler stays below 1 kHz.
  EXPECT_LT(std::fmax(std::fabs(chart.GetValueMin()), std::fabs(chart.GetValueMax())), 1000.0);
  // Adding the satellite again finds its look-angle series: the chart's only ones stay.
  EXPECT_TRUE(chart.RemoveSeriesOf(s));
  EXPECT_EQ(DataSeries(chart).size(), 4u);
  CSatSensorMode other = host.Selection(L"Aster-2");
  EXPECT_FALSE(chart.RemoveSeriesOf(other));
  chart.AddSatellite(other);
  EXPECT_TRUE(chart.RemoveSeriesOf(s));
  EXPECT_EQ(DataSeries(chart).size(), 4u);
  for (CXTPChartSeries* one : DataSeries(chart)) EXPECT_EQ(one->GetName().Find(L"Aster-2.") == 0, true);
}

TEST_F(SwathCharts, SteeringAnglesDrawOneSeriesWhateverTheLookAnglesAndSplitPerOrbit) {
  CChartControlSteering chart(host.Start(), host.Start() + 0.25);
  chart.Kind = 0;
  ChartParams p;
  p.Samples = 30;
  p.XAxisType = XAxisType::FoldedToOneOrbit;
  p.LookAngleMax = 30;
  p.LookAngleSteps = 3;  // left by a visit to the Doppler page
  const std::uint32_t colour = p.SeriesColor;
  chart.SetParams(p);
  CSatSensorMode s = host.Selection(L"Aster-1");
  chart.AddSatellite(s);
  auto series = DataSeries(chart);
  ASSERT_GE(series.size(), 3u);
  ASSERT_LE(series.size(), 5u);
  for (std::size_t i = 0; i < series.size(); ++i) {
    EXPECT_EQ(series[i]->GetName(), L"Aster-1.Nominal");
    EXPECT_EQ(series[i]->IsLegendVisible(), i == 0);
    EXPECT_EQ(series[i]->GetStyle()->GetColor().GetValue(), colour);
  }
  EXPECT_NEAR(chart.GetValueMax(), 4.0, 0.3);
  EXPECT_NEAR(chart.GetValueMin(), -4.0, 0.3);
  EXPECT_EQ(chart.GetYAxisName(), L"Yaw (deg)");
  // The same satellite again: its series are the chart's only ones and stay.
  EXPECT_TRUE(chart.RemoveSeriesOf(s));
  EXPECT_EQ(DataSeries(chart).size(), series.size());
  // Samples 0: series without points, statistics unchanged.
  CChartControlSteering empty(host.Start(), host.Start() + 0.05);
  empty.Kind = 1;
  ChartParams none;
  none.Samples = 0;
  empty.SetParams(none);
  empty.AddSatellite(s);
  ASSERT_EQ(DataSeries(empty).size(), 1u);
  EXPECT_EQ(DataSeries(empty)[0]->GetPoints()->GetCount(), 0);
  EXPECT_EQ(empty.GetValueCount(), 0);
}

TEST_F(SwathCharts, NadirPointingDopplerReachesSeveralKilohertz) {
  aster.attitude->law = model::AttitudeLaw::Nadir;
  CChartControlSteering chart(host.Start(), host.Start() + 0.07);
  chart.Kind = 3;
  ChartParams p;
  p.Samples = 60;
  p.LookAngleMin = 30;
  p.DopplerFrequencyGHz = 5.4;
  chart.SetParams(p);
  CSatSensorMode s = host.Selection(L"Aster-1");
  chart.AddSatellite(s);
  EXPECT_GT(std::fmax(std::fabs(chart.GetValueMin()), std::fabs(chart.GetValueMax())), 3000.0);
  // A look ray past the limb is the host's error naming the angle.
  CChartControlSteering miss(host.Start(), host.Start() + 0.07);
  miss.Kind = 3;
  p.LookAngleMin = 80;
  miss.SetParams(p);
  EXPECT_EQ(FailureCode([&] { miss.AddSatellite(s); }), static_cast<WORD>(DispatchError::InvalidArgument));
  EXPECT_EQ(miss.GetUpdateFlag(), 1);
}

TEST_F(SwathCharts, AOneValueChartInRangeAreaStyleStillShowsItsValues) {
  CChartControlSwathWidth chart(host.Start(), host.Start() + 0.1);
  Start(chart, 0, 50, ChartStyle::RangeArea);
  CSatSensorMode s = Selection();
  chart.AddSatellite(s);
  ASSERT_EQ(DataSeries(chart).size(), 1u);
  EXPECT_EQ(DataSeries(chart)[0]->GetPoints()->GetCount(), 50);
  chart.SetSize(600, 400);
  EXPECT_TRUE(chart.Paint());
  auto dir = std::filesystem::path(CELDRA_BINARY_DIR) / "out" / "charts";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(chart.SaveAsImage(CString((dir / "sensor_40_range_area_style.png").string().c_str()), SIZE{800, 500}));
}

bool ShowsTextContaining(const drawkit::RecordingRenderer& rec, const std::string& part) {
  for (const auto& t : rec.texts)
    if (t.text.find(part) != std::string::npos) return true;
  return false;
}

TEST_F(SwathCharts, PicturesOfTheNineCharts) {
  auto dir = std::filesystem::path(CELDRA_BINARY_DIR) / "out" / "charts";
  std::filesystem::create_directories(dir);
  const wchar_t* titles[] = {L"Sun Zenith Angle at swath footprint (degrees)", L"Swath width on ground (km)",
                             L"Incidence Angle at swath footprint (degrees)",
                             L"Satellite ground speed at swath center (km/sec)",
                             L"Distance between subsatellite point and swath side edges (km)"};
  for (int type = 39; type <= 47; ++type) {
    SCOPED_TRACE(type);
    auto chart = MakeSensorChart(type, host.Start(), host.Start() + 0.2);
    ChartParams p;
    p.ChartType = type;
    p.Samples = 300;
    p.ChartStyle = type == 41 ? ChartStyle::RangeArea : ChartStyle::Line;
    if (type == 47) {
      p.LookAngleMin = 20;
      p.LookAngleMax = 45;
      p.LookAngleSteps = 5;
      p.DopplerFrequencyGHz = 5.4;
    }
    chart->SetParams(p);
    CString title = type <= 43 ? CString(titles[type - 39]) : GetChartTypeDescription(type);
    chart->SetTitle(title);
    CSatSensorMode s = type == 39 ? Selection(2) : Selection(1);
    chart->AddSatellite(s);
    ASSERT_NE(chart->GetDiagram2D(), nullptr);
    chart->SetAxisTitle(chart->GetDiagram2D()->GetAxisY(), chart->GetYAxisName());
    chart->SetAxisTitle(chart->GetDiagram2D()->GetAxisX(), chart->GetXAxisName());
    drawkit::RecordingRenderer rec;
    chartkit::PaintChart(*chart->GetContent(), rec, {0, 0, 1000, 600});
    EXPECT_TRUE(rec.HasText(Narrow(title)));
    EXPECT_TRUE(rec.HasText(Narrow(chart->GetYAxisName())));
    EXPECT_TRUE(ShowsTextContaining(rec, "Aster-1.Nominal"));
    std::string name = Narrow(GetChartTypeName(type));
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    std::string png = (dir / ("sensor_" + std::to_string(type) + "_" + name + ".png")).string();
    ASSERT_TRUE(chart->SaveAsImage(CString(png.c_str()), SIZE{1000, 600}));
    EXPECT_GT(std::filesystem::file_size(png), 5000u);
  }
}

}  // namespace
