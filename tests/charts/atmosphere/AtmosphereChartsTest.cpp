// The attenuation charts over the host's atmosphere model: the family of series each x-axis
// builds (names, parameter values, points), the log axis, the add command, no model, and
// pictures of the four chart types. Point values are checked against the model's own functions,
// which the model tests check against the recommendation's references.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../orbit/OrbitChartHost.h"
#include "controls/ChartControlAtmosphere.h"
#include "controls/ChartTypes.h"
#include "model/atmosphere/Atmosphere.h"
#include "xtp/chart/ChartPainter.h"
#include "xtp/draw/RecordingRenderer.h"

using namespace orbittest;

namespace {

// The slant class is handed back as a pointer to the per-km class, so every test below drives both
// through one interface. The two numbers are the start and end of a one-day span, which the
// expected values never use.
std::unique_ptr<CChartControlAttenuationPerKm> MakeChart(bool slantClass) {
  if (slantClass) return std::make_unique<CChartControlSlantAttenuation>(45000.0, 45001.0);
  return std::make_unique<CChartControlAttenuationPerKm>(45000.0, 45001.0);
}
bool IsSlantType(int type) { return type == 70 || type == 71; }

MinMax<double> Range(double a, double b) { return {a, b, false}; }

// The model's value at one point: the parameter and argument placed as the x-axis says.
double Expected(int type, bool slantClass, int x, const ChartParams& p, double argument, double parameter) {
  // The odd type of each pair is the dry-air variant: 69 goes with 68, and 71 with 70.
  const bool dry = type == 69 || type == 71;
  // Each class computes its own pair of types and yields the constant 1e-9 for the other pair.
  // Type 70 on the per-km class, for example, still gets a point at each argument, but every value
  // is 1e-9.
  if (slantClass != IsSlantType(type)) return 1e-9;
  if (type == 68 || type == 69) {
    // The x-axis decides which quantity varies along a series and which one is fixed for it. On
    // the frequency axis the series for 25 km at argument 60 means h = 25 and f = 60; on the
    // height axis the same two numbers swap roles.
    double h = x == XAxisType::Frequency ? parameter : argument, f = x == XAxisType::Frequency ? argument : parameter;
    return model::SpecificAttenuationDbPerKm(h, f, dry);
  }
  if (type == 70 || type == 71) {
    // Here frequency and elevation trade places. The height is neither argument nor parameter:
    // both ends of the height range go to the model as the limits of the slant path.
    double f = x == XAxisType::Frequency ? argument : parameter, e = x == XAxisType::Frequency ? parameter : argument;
    return model::SlantAttenuationDb(f, p.AtmosphereHeightKm.minimum, p.AtmosphereHeightKm.maximum, e, dry);
  }
  return 1e-9;
}

// One chart set-up with what it should produce. FamiliesOfSeries reads every field; the other
// tests use the struct only to feed Build and leave the lists of expectations empty.
struct Case {
  const char* what;
  int type;
  bool slantClass;
  int x;
  MinMax<double> heights, freqs, elevations;
  int steps, samples;
  // This list runs parallel to names: entry i of both belongs to series i, so a new case must keep
  // them equally long.
  std::vector<double> parameters;  // one series each
  std::vector<const wchar_t*> names;
  int points;          // per series (after dropping values <= 0), -1: not checked
  double first, last;  // arguments of the first and last point when there are points
};

struct AtmosphereCharts : testing::Test {
  OrbitChartHost host;
  // AddSatellite takes a selection by non-const reference, so a named object is needed even though
  // these charts depend on no satellite. An empty constellation and satellite are enough.
  CSatSensorMode none{Vormek::CXConstellation(), Vormek::CXSatellite()};

  // Sets the parameters first and adds the family afterwards, because the series are built inside
  // AddSatellite from the parameters the chart holds at that moment. Exceptions from the host or
  // the model pass through to the caller.
  std::unique_ptr<CChartControlAttenuationPerKm> Build(const Case& c) {
    auto chart = MakeChart(c.slantClass);
    ChartParams p;
    p.ChartType = c.type;
    p.XAxisType = c.x;
    p.AtmosphereHeightKm = c.heights;
    p.AtmosphereFreqGHz = c.freqs;
    p.AtmosphereElevation = c.elevations;
    p.AtmosphereSteps = c.steps;
    p.Samples = c.samples;
    // The description becomes the text drawn as the chart's title, which Pictures looks for in the
    // painted output.
    p.Description = GetChartTypeDescription(c.type);
    chart->SetParams(p);
    chart->AddSatellite(none);
    return chart;
  }
};

}  // namespace

TEST_F(AtmosphereCharts, FamiliesOfSeries) {
  const auto F = XAxisType::Frequency, H = XAxisType::Height, E = XAxisType::Elevation;
  const MinMax<double> h0100 = Range(0, 100), f01000 = Range(0, 1000), e590 = Range(5, 90);
  // Two step rules lie behind the numbers. The argument advances by range / Samples, so 10 to 20
  // with 10 samples gives 11 points 1 GHz apart. The series parameter advances by a whole number:
  // 5 to 90 in 5 series goes by 21 instead of 21.25 and ends at 89, and 0 to 10 in 4 series goes
  // by 3 and ends at 9.
  const Case cases[] = {
      {"heights 0-100 over 0-1000 GHz, 1000 samples: 1 GHz steps, the 0 GHz point dropped",
       68,
       false,
       F,
       h0100,
       f01000,
       e590,
       5,
       1000,
       {0, 25, 50, 75, 100},
       {L"Height = 0 km", L"Height = 25 km", L"Height = 50 km", L"Height = 75 km", L"Height = 100 km"},
       1000,
       1,
       1000},
      {"frequencies 0-1000 over the heights; 0 GHz draws nothing",
       69,
       false,
       H,
       h0100,
       f01000,
       e590,
       5,
       100,
       {0, 250, 500, 750, 1000},
       {L"Frequency = 0 GHz", L"Frequency = 250 GHz", L"Frequency = 500 GHz", L"Frequency = 750 GHz",
        L"Frequency = 1000 GHz"},
       -1,
       0,
       100},
      {"one step: the maximum alone",
       68,
       false,
       F,
       Range(10, 30),
       Range(10, 20),
       e590,
       1,
       10,
       {30},
       {L"Height = 30 km"},
       11,
       10,
       20},
      {"no step: the maximum alone",
       68,
       false,
       F,
       Range(10, 30),
       Range(10, 20),
       e590,
       0,
       10,
       {30},
       {L"Height = 30 km"},
       11,
       10,
       20},
      {"4 series over 0-10 at 0, 3, 6, 9",
       68,
       false,
       F,
       Range(0, 10),
       Range(20, 30),
       e590,
       4,
       5,
       {0, 3, 6, 9},
       {L"Height = 0 km", L"Height = 3 km", L"Height = 6 km", L"Height = 9 km"},
       6,
       20,
       30},
      {"slant dry air at 5, 26, 47, 68, 89 deg, heights 0 and 100",
       71,
       true,
       F,
       h0100,
       Range(1, 100),
       e590,
       5,
       99,
       {5, 26, 47, 68, 89},
       {L"Elevation = 5 deg", L"Elevation = 26 deg", L"Elevation = 47 deg", L"Elevation = 68 deg",
        L"Elevation = 89 deg"},
       100,
       1,
       100},
      {"slant over the elevations",
       70,
       true,
       E,
       Range(0, 20),
       Range(10, 50),
       Range(0, 90),
       2,
       9,
       {10, 50},
       {L"Frequency = 10 GHz", L"Frequency = 50 GHz"},
       10,
       0,
       90},
      {"Samples 0 steps by 1.0",
       68,
       false,
       F,
       Range(5, 5),
       Range(10, 20),
       e590,
       1,
       0,
       {5},
       {L"Height = 5 km"},
       11,
       10,
       20},
      {"equal argument bounds: one point",
       68,
       false,
       F,
       Range(5, 5),
       Range(50, 50),
       e590,
       1,
       10,
       {5},
       {L"Height = 5 km"},
       1,
       50,
       50},
      {"negative Samples: one point",
       70,
       true,
       E,
       h0100,
       Range(30, 30),
       Range(10, 80),
       1,
       -3,
       {30},
       {L"Frequency = 30 GHz"},
       1,
       10,
       10},
      {"reversed argument range: empty series",
       68,
       false,
       F,
       Range(0, 10),
       Range(100, 10),
       e590,
       2,
       10,
       {0, 10},
       {L"Height = 0 km", L"Height = 10 km"},
       0,
       0,
       0},
      {"a type outside the class's pair: 1e-9",
       70,
       false,
       F,
       Range(1, 1),
       Range(10, 12),
       e590,
       1,
       2,
       {1},
       {L"Height = 1 km"},
       3,
       10,
       12},
      {"the per-km class on another x-axis: nothing", 68, false, E, h0100, f01000, e590, 3, 10, {}, {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto chart = Build(c);
    std::vector<CXTPChartSeries*> data = DataSeries(*chart);
    // This has to be fatal, since the loop indexes names and parameters by the chart's own series
    // count. The case with an unsupported x-axis expects no series and is finished here.
    ASSERT_EQ(data.size(), c.names.size());
    for (size_t i = 0; i < data.size(); ++i) {
      EXPECT_EQ(data[i]->GetName(), CString(c.names[i]));
      auto* points = data[i]->GetPoints();
      // The height-axis case uses -1 because its series differ in length: the 0 GHz series is
      // empty while the others are not.
      if (c.points >= 0) { EXPECT_EQ(points->GetCount(), c.points) << Narrow(c.names[i]); }
      if (points->GetCount() > 0 && c.points > 0) {
        EXPECT_DOUBLE_EQ(points->GetAt(0)->GetArgumentValue(), c.first);
        EXPECT_DOUBLE_EQ(points->GetAt(points->GetCount() - 1)->GetArgumentValue(), c.last);
      }
      // Checks about 25 points spread over a long series and every point of a short one. With 1000
      // points the stride is 40; with 11 the division gives 0, and the lower bound of 1 keeps the
      // loop advancing.
      for (int k = 0; k < points->GetCount(); k += std::max(1, points->GetCount() / 25)) {
        const double x = points->GetAt(k)->GetArgumentValue();
        // The argument is read back from the point, so any rounding gathered while stepping along
        // the axis enters both sides alike and the values can be compared this tightly.
        EXPECT_DOUBLE_EQ(points->GetAt(k)->GetValue(0),
                         Expected(c.type, c.slantClass, c.x, chart->GetParams(), x, c.parameters[i]))
            << x;
      }
      // All series of a family share one diagram; separate ones would each bring their own axes.
      if (i > 0) { EXPECT_EQ(data[i]->GetDiagram(), data[0]->GetDiagram()); }
    }
  }
}

// Test points only where the value is above 0; a series whose values are all 0 stays empty.
TEST_F(AtmosphereCharts, OnlyValuesAboveZeroAreDrawn) {
  // Two series over 0 to 60 GHz are the bounds themselves, 0 and 60. Heights 0 to 200 km with 20
  // samples step by 10 km, so 21 heights are tried for each series.
  Case c{"", 68, false, XAxisType::Height, Range(0, 200), Range(0, 60), Range(0, 90), 2, 20, {0, 60}, {}, 0, 0, 0};
  auto chart = Build(c);
  std::vector<CXTPChartSeries*> data = DataSeries(*chart);
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[0]->GetPoints()->GetCount(), 0);   // 0 GHz
  EXPECT_EQ(data[1]->GetPoints()->GetCount(), 11);  // 0 to 100 km in 10 km steps; above, no gas
  // The minimum must come from drawn points alone. A dropped 0 that still counted would leave a
  // logarithmic axis without a valid lower end.
  EXPECT_GT(chart->GetValueMin(), 0.0);
}

namespace {
// A family whose values run from 0.01 to 20, for the log axis.
class FixedValuesChart : public CChartControlAttenuationPerKm {
public:
  using CChartControlAttenuationPerKm::CChartControlAttenuationPerKm;
  // Replaces only the computation of the family. AddSatellite still calls it and then sets up the
  // axes, so the axis code runs on three known values.
  CXTPChartDiagram* BuildSeries(CSatSensorMode&) override {
    auto* s = GetContent()->GetSeries()->Add(new CXTPChartSeries());
    s->SetName(L"fixed");
    for (double v : {0.01, 0.5, 20.0}) {
      s->GetPoints()->Add(new CXTPChartSeriesPoint(v, v));
      // Adding a point only fills the series; the chart's own minimum and maximum are gathered
      // through AddValue, and the value axis is laid out from them.
      AddValue(v);
    }
    ApplySeriesStyle(s, m_params);
    return s->GetDiagram();
  }
};
}  // namespace

TEST_F(AtmosphereCharts, LogarithmicValueAxis) {
  for (bool log : {true, false}) {
    SCOPED_TRACE(log);
    FixedValuesChart chart(45000.0, 45001.0);
    ChartParams p;
    p.ChartType = 68;
    p.XAxisType = XAxisType::Frequency;
    p.AtmosphereLogScale = log;
    chart.SetParams(p);
    chart.AddSatellite(none);
    ASSERT_NE(chart.GetDiagram2D(), nullptr);
    CXTPChartAxis* y = chart.GetDiagram2D()->GetAxisY();
    EXPECT_EQ(y->IsLogarithmic() != FALSE, log);
    drawkit::RecordingRenderer rec;
    // Painting goes to a recorder that keeps the drawn texts, so the labels can be checked without
    // comparing pixels.
    chartkit::PaintChart(*chart.GetContent(), rec, {0, 0, 1000, 600});
    if (log) {
      EXPECT_DOUBLE_EQ(y->GetLogarithmicBase(), 10.0);
      // The log range reaches one factor of ten past the values on both sides: 0.01 / 10 = 0.001
      // and 20 * 10 = 200.
      EXPECT_NEAR(y->GetRange()->GetMinValue(), 0.001, 1e-15);
      EXPECT_NEAR(y->GetRange()->GetMaxValue(), 200.0, 1e-12);
      EXPECT_EQ(y->GetLabel()->GetFormat()->GetCategory(), xtpChartScientific);
      EXPECT_TRUE(rec.HasText("1e-03"));
      // The top label is the last whole power of ten inside the range, 100, because 200 is not a
      // power of ten.
      EXPECT_TRUE(rec.HasText("1e+02"));
    } else {
      // The base set-up: the values with a 5 % margin.
      EXPECT_NEAR(y->GetRange()->GetMinValue(), 0.01 - (20 - 0.01) / 20, 1e-12);
      EXPECT_FALSE(rec.HasText("1e-03"));
    }
  }
}

TEST_F(AtmosphereCharts, AddCommandBuildsTheFamilyAgainInTheNextColours) {
  Case c{"", 68, false, XAxisType::Frequency, Range(0, 20), Range(1, 100), Range(0, 90), 3, 10, {}, {}, 0, 0, 0};
  auto chart = Build(c);
  chart->OnAddSatellite();
  std::vector<CXTPChartSeries*> data = DataSeries(*chart);
  ASSERT_EQ(data.size(), 6u);
  ChartParams colours;
  // A fresh parameter object advanced once per series replays the colour sequence. Series 3 to 5
  // must repeat the names and point counts of 0 to 2 yet take the fourth to sixth colours, so the
  // second build continues the sequence instead of restarting it.
  for (int i = 0; i < 6; ++i) {
    colours.NextColor();
    EXPECT_EQ(data[i]->GetName(), data[i % 3]->GetName());
    EXPECT_EQ(data[i]->GetPoints()->GetCount(), data[i % 3]->GetPoints()->GetCount());
    EXPECT_EQ(data[i]->GetStyle()->GetColor().GetValue(), colours.SeriesColor) << i;
    EXPECT_EQ(data[i]->GetDiagram(), data[0]->GetDiagram());
  }
  // The second build must not add a second title, and each wait cursor begun must have been ended.
  EXPECT_EQ(chart->GetContent()->GetTitles()->GetCount(), 1);
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
}

TEST_F(AtmosphereCharts, WithoutAnAtmosphereOnlyTheTitle) {
  Case c{"", 70, true, XAxisType::Frequency, Range(0, 100), Range(1, 100), Range(5, 90), 3, 10, {}, {}, 0, 0, 0};
  // The host now answers this member with an empty object, so the chart finds a map but no
  // atmosphere in it.
  host.scenario->Context()->EmptyMember(Vormek::Interface::CKelmor, 80);
  auto chart = Build(c);
  EXPECT_EQ(chart->GetContent()->GetSeries()->GetCount(), 0);
  EXPECT_EQ(chart->GetContent()->GetTitles()->GetCount(), 1);
  // The colour is still the initial one: a family that builds nothing must not use up a colour.
  EXPECT_EQ(chart->GetParams().SeriesColor, ChartParams().SeriesColor);
  // The first condition is lifted before the second is set, so the next chart fails to find an
  // atmosphere only because the frame holds no map.
  host.scenario->Context()->ClearFaults();
  host.frame.SetKelmor(Vormek::CKelmor());
  auto noMap = Build(c);
  EXPECT_EQ(noMap->GetContent()->GetSeries()->GetCount(), 0);
  EXPECT_EQ(noMap->GetParams().SeriesColor, ChartParams().SeriesColor);
}

TEST_F(AtmosphereCharts, FailingHostCallPropagates) {
  Case c{"", 68, false, XAxisType::Frequency, Range(0, 100), Range(1, 100), Range(5, 90), 3, 10, {}, {}, 0, 0, 0};
  host.scenario->Context()->FailMember(Vormek::Interface::CXAtmosphere, 5);
  bool raised = false;
  try {
    Build(c);
  } catch (COleDispatchException* e) {
    // The code is compared as well, so that a different dispatch error raised along the way does
    // not pass for the injected one. MFC exceptions are thrown as pointers, and the handler has to
    // Delete them.
    raised = e->m_wCode == static_cast<WORD>(DispatchError::InjectedFault);
    e->Delete();
  }
  EXPECT_TRUE(raised);
  // The exception leaves in the middle of the build, so the wait cursor must be ended during
  // unwinding too.
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
  // Without this the injected failure would strike again and hide the model's own error expected
  // below.
  host.scenario->Context()->ClearFaults();
  // Elevations 90 to 0 in 8 steps count upwards from 90 and end at 181 deg, past the model's
  // domain: the error names the value.
  Case past{"", 71, true, XAxisType::Frequency, Range(0, 100), Range(10, 20), Range(90, 0), 8, 2, {}, {}, 0, 0, 0};
  CString text;
  try {
    Build(past);
  } catch (COleDispatchException* e) {
    text = e->m_strDescription;
    e->Delete();
  }
  EXPECT_NE(text.Find(L"elevation 181"), -1) << Narrow(text);
}

TEST_F(AtmosphereCharts, Pictures) {
  auto dir = std::filesystem::path(CELDRA_BINARY_DIR) / "out" / "charts";
  // Creates the missing parents too and accepts a folder that is already there, so repeated runs
  // write over the same pictures.
  std::filesystem::create_directories(dir);
  struct Picture {
    int type, x;
    MinMax<double> heights, freqs, elevations;
    int samples;
    const char* file;
  };
  const Picture pictures[] = {
      {68, XAxisType::Frequency, Range(0, 100), Range(0, 1000), Range(5, 90), 1000,
       "atmosphere_68_per_km_over_frequency"},
      {69, XAxisType::Height, Range(0, 100), Range(0, 1000), Range(5, 90), 200,
       "atmosphere_69_dry_air_per_km_over_height"},
      {70, XAxisType::Frequency, Range(0, 100), Range(1, 350), Range(5, 90), 349, "atmosphere_70_slant_over_frequency"},
      {71, XAxisType::Elevation, Range(0, 100), Range(10, 60), Range(5, 90), 85,
       "atmosphere_71_slant_dry_air_over_elevation"},
      {68, XAxisType::Frequency, Range(0, 100), Range(100, 10), Range(5, 90), 100,
       "atmosphere_68_reversed_range_empty"},
  };
  for (const Picture& pic : pictures) {
    SCOPED_TRACE(pic.file);
    Case c{
        "", pic.type, IsSlantType(pic.type), pic.x, pic.heights, pic.freqs, pic.elevations, 5, pic.samples, {}, {}, 0,
        0,  0};
    auto chart = Build(c);
    // The chart with the reversed range has only empty series, yet it must still have a diagram,
    // or there would be no axes to paint.
    ASSERT_NE(chart->GetDiagram2D(), nullptr);
    drawkit::RecordingRenderer rec;
    chartkit::PaintChart(*chart->GetContent(), rec, {0, 0, 1000, 600});
    EXPECT_TRUE(rec.HasText(Narrow(GetChartTypeDescription(pic.type))));
    EXPECT_TRUE(rec.HasText(Narrow(GetXAxisRow(pic.x).argumentTitle)));
    std::string png = (dir / (std::string(pic.file) + ".png")).string();
    ASSERT_TRUE(chart->SaveAsImage(CString(png.c_str()), SIZE{1000, 600}));
    // A low bound that tells a picture with content from an empty or cut-off file; it does not
    // judge what is drawn.
    EXPECT_GT(std::filesystem::file_size(png), 5000u);
  }
}
