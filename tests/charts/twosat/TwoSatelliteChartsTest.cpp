// The two-satellite charts against the geometry of two satellites on one circular equatorial
// orbit, the second trailing the first by 10 deg (a zonal field moves both alike, so the pair
// keeps its shape: the chord, its parts and the angle follow from the radius and the 10 deg),
// and their edges: spans, samples, per-orbit pieces, signs, the ground-trace exchange, the add
// command's toggle, "All active satellites" and the pairs or values that give no point.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "PairCharts.h"
#include "controls/ChartControlSatellitesRange.h"
#include "controls/ChartTypes.h"
#include "controls/OrbitState.h"
#include "halvex/TimeUTC.h"
#include "halvex/Units.h"
#include "tests/charts/orbit/OrbitChartHost.h"
#include "tests/charts/orbit/StubObject.h"

using namespace orbittest;
using twosattest::MakePairChart;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180.0;

// Lead and Trail share a circular equatorial orbit 10 deg apart; Twin sits on Lead; Sso is
// designed sun-synchronous, Plain is not; Probe has only a state history
// (00:00-01:40, every 2 min).
const char* kPairScenario = R"({
  "timeSpan": { "start": "2024-03-01T00:00:00Z", "end": "2024-03-02T00:00:00Z" },
  "satellites": [
    { "name": "Lead", "colour": "0x0000FF",
      "orbits": [ { "name": "EQ", "epoch": "2024-03-01T00:00:00Z",
          "elements": { "heightKm": 700, "eccentricity": 0.0, "inclinationDeg": 0.0,
                        "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 10 } } ] },
    { "name": "Trail", "colour": "0x00FF00",
      "orbits": [ { "name": "EQ", "epoch": "2024-03-01T00:00:00Z",
          "elements": { "heightKm": 700, "eccentricity": 0.0, "inclinationDeg": 0.0,
                        "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ] },
    { "name": "Twin", "colour": "0xFF0000",
      "orbits": [ { "name": "EQ", "epoch": "2024-03-01T00:00:00Z",
          "elements": { "heightKm": 700, "eccentricity": 0.0, "inclinationDeg": 0.0,
                        "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 10 } } ] },
    { "name": "Sso", "visible": false,
      "orbits": [ { "name": "SSO", "epoch": "2024-03-01T00:00:00Z",
          "design": { "kind": "sunSynchronous", "heightKm": 700, "eccentricity": 0.001,
                      "raanDeg": 30, "argPerigeeDeg": 90, "meanAnomalyDeg": 0 } } ] },
    { "name": "Plain", "visible": false,
      "orbits": [ { "name": "LEO", "epoch": "2024-03-01T00:00:00Z",
          "elements": { "heightKm": 600, "eccentricity": 0.001, "inclinationDeg": 51.6,
                        "raanDeg": 40, "argPerigeeDeg": 0, "meanAnomalyDeg": 20 } } ] },
    { "name": "Probe", "visible": false,
      "orbits": [ { "name": "LEO", "epoch": "2024-03-01T00:00:00Z",
          "elements": { "heightKm": 700, "eccentricity": 0.001, "inclinationDeg": 98.2,
                        "raanDeg": 120, "argPerigeeDeg": 90, "meanAnomalyDeg": 45 } } ],
      "stateHistory": [
        { "epoch": "2024-03-01T00:00:00.000Z", "frame": "TOD", "positionKm": [-2516.793693, 2608.306449, -6083.297256], "velocityKmPerS": [-2.791849528, 5.898372230, 3.686042007] },
        { "epoch": "2024-03-01T00:02:00.000Z", "frame": "TOD", "positionKm": [-2830.668185, 3293.226565, -5593.092056], "velocityKmPerS": [-2.432320896, 5.501588507, 4.473155308] },
        { "epoch": "2024-03-01T00:04:00.000Z", "frame": "TOD", "positionKm": [-3098.968999, 3925.124990, -5012.603200], "velocityKmPerS": [-2.033291617, 5.015833286, 5.188734017] },
        { "epoch": "2024-03-01T00:06:00.000Z", "frame": "TOD", "positionKm": [-3317.330042, 4493.769338, -4351.125932], "velocityKmPerS": [-1.601096955, 4.448742839, 5.821122412] },
        { "epoch": "2024-03-01T00:08:00.000Z", "frame": "TOD", "positionKm": [-3482.180559, 4989.925685, -3619.279790], "velocityKmPerS": [-1.142641048, 3.809303040, 6.359936700] },
        { "epoch": "2024-03-01T00:10:00.000Z", "frame": "TOD", "positionKm": [-3590.807301, 5405.513242, -2828.844528], "velocityKmPerS": [-0.665293389, 3.107724039, 6.796253931] },
        { "epoch": "2024-03-01T00:12:00.000Z", "frame": "TOD", "positionKm": [-3641.403516, 5733.742396, -1992.574318], "velocityKmPerS": [-0.176772526, 2.355287693, 7.122782994] },
        { "epoch": "2024-03-01T00:14:00.000Z", "frame": "TOD", "positionKm": [-3633.103289, 5969.232830, -1123.992888], "velocityKmPerS": [0.314981295, 1.564168887, 7.334011265] },
        { "epoch": "2024-03-01T00:16:00.000Z", "frame": "TOD", "positionKm": [-3566.000073, 6108.108779, -237.172808], "velocityKmPerS": [0.801941999, 0.747233411, 7.426320764] },
        { "epoch": "2024-03-01T00:18:00.000Z", "frame": "TOD", "positionKm": [-3441.148553, 6148.068833, 653.497088], "velocityKmPerS": [1.276138732, -0.082183392, 7.398068471] },
        { "epoch": "2024-03-01T00:20:00.000Z", "frame": "TOD", "positionKm": [-3260.549479, 6088.428295, 1533.551531], "velocityKmPerS": [1.729798119, -0.910511441, 7.249626789] },
        { "epoch": "2024-03-01T00:22:00.000Z", "frame": "TOD", "positionKm": [-3027.117563, 5930.132884, 2388.690991], "velocityKmPerS": [2.155483569, -1.724187640, 6.983381992] },
        { "epoch": "2024-03-01T00:24:00.000Z", "frame": "TOD", "positionKm": [-2744.633032, 5675.743354, 3205.021165], "velocityKmPerS": [2.546227517, -2.509897433, 6.603690467] },
        { "epoch": "2024-03-01T00:26:00.000Z", "frame": "TOD", "positionKm": [-2417.677939, 5329.391515, 3969.284704], "velocityKmPerS": [2.895652839, -3.254809101, 6.116794677] },
        { "epoch": "2024-03-01T00:28:00.000Z", "frame": "TOD", "positionKm": [-2051.558698, 4896.708863, 4669.080659], "velocityKmPerS": [3.198080443, -3.946794599, 5.530702497] },
        { "epoch": "2024-03-01T00:30:00.000Z", "frame": "TOD", "positionKm": [-1652.216662, 4384.729814, 5293.067473], "velocityKmPerS": [3.448620837, -4.574631621, 4.855035073] },
        { "epoch": "2024-03-01T00:32:00.000Z", "frame": "TOD", "positionKm": [-1226.128750, 3801.772022, 5831.146114], "velocityKmPerS": [3.643248493, -5.128183151, 4.100849167] },
        { "epoch": "2024-03-01T00:34:00.000Z", "frame": "TOD", "positionKm": [-780.200180, 3157.296592, 6274.620709], "velocityKmPerS": [3.778858753, -5.598552314, 3.280440127] },
        { "epoch": "2024-03-01T00:36:00.000Z", "frame": "TOD", "positionKm": [-321.651409, 2461.751272, 6616.334646], "velocityKmPerS": [3.853307787, -5.978211705, 2.407131361] },
        { "epoch": "2024-03-01T00:38:00.000Z", "frame": "TOD", "positionKm": [142.098748, 1726.399635, 6850.780864], "velocityKmPerS": [3.865436699, -6.261107694, 1.495055287] },
        { "epoch": "2024-03-01T00:40:00.000Z", "frame": "TOD", "positionKm": [603.552044, 963.139138, 6974.185568], "velocityKmPerS": [3.815081123, -6.442740975, 0.558929481] },
        { "epoch": "2024-03-01T00:42:00.000Z", "frame": "TOD", "positionKm": [1055.250043, 184.310917, 6984.564903], "velocityKmPerS": [3.703067650, -6.520224870, -0.386169280] },
        { "epoch": "2024-03-01T00:44:00.000Z", "frame": "TOD", "positionKm": [1489.892238, -597.496228, 6881.754475], "velocityKmPerS": [3.531198108, -6.492322880, -1.325031802] },
        { "epoch": "2024-03-01T00:46:00.000Z", "frame": "TOD", "positionKm": [1900.451554, -1369.645110, 6667.411624], "velocityKmPerS": [3.302222340, -6.359466291, -2.242543296] },
        { "epoch": "2024-03-01T00:48:00.000Z", "frame": "TOD", "positionKm": [2280.285917, -2119.650360, 6344.990495], "velocityKmPerS": [3.019799547, -6.123751945, -3.123909960] },
        { "epoch": "2024-03-01T00:50:00.000Z", "frame": "TOD", "positionKm": [2623.244481, -2835.377175, 5919.689934], "velocityKmPerS": [2.688447843, -5.788919402, -3.954884805] },
        { "epoch": "2024-03-01T00:52:00.000Z", "frame": "TOD", "positionKm": [2923.767047, -3505.235959, 5398.374407], "velocityKmPerS": [2.313481383, -5.360306012, -4.721991400] },
        { "epoch": "2024-03-01T00:54:00.000Z", "frame": "TOD", "positionKm": [3176.975149, -4118.370166, 4789.468302], "velocityKmPerS": [1.900934364, -4.844778051, -5.412743285] },
        { "epoch": "2024-03-01T00:56:00.000Z", "frame": "TOD", "positionKm": [3378.753225, -4664.834365, 4102.824316], "velocityKmPerS": [1.457471391, -4.250636057, -6.015855533] },
        { "epoch": "2024-03-01T00:58:00.000Z", "frame": "TOD", "positionKm": [3525.818185, -5135.759289, 3349.567211], "velocityKmPerS": [0.990284314, -3.587493149, -6.521443676] },
        { "epoch": "2024-03-01T01:00:00.000Z", "frame": "TOD", "positionKm": [3615.775853, -5523.500678, 2541.914683], "velocityKmPerS": [0.506976217, -2.866125951, -6.921204435] },
        { "epoch": "2024-03-01T01:02:00.000Z", "frame": "TOD", "positionKm": [3647.162773, -5821.768621, 1692.977986], "velocityKmPerS": [0.015434238, -2.098299261, -7.208572100] },
        { "epoch": "2024-03-01T01:04:00.000Z", "frame": "TOD", "positionKm": [3619.472221, -6025.734409, 816.545550], "velocityKmPerS": [-0.476306285, -1.296567050, -7.378844602] },
        { "epoch": "2024-03-01T01:06:00.000Z", "frame": "TOD", "positionKm": [3533.163551, -6132.112307, -73.146491], "velocityKmPerS": [-0.960203110, -0.474053920, -7.429274029] },
        { "epoch": "2024-03-01T01:08:00.000Z", "frame": "TOD", "positionKm": [3389.654448, -6139.214188, -961.652253], "velocityKmPerS": [-1.428349910, 0.355777370, -7.359117624] },
        { "epoch": "2024-03-01T01:10:00.000Z", "frame": "TOD", "positionKm": [3191.296164, -6046.975759, -1834.557693], "velocityKmPerS": [-1.873116513, 1.179365812, -7.169647058] },
        { "epoch": "2024-03-01T01:12:00.000Z", "frame": "TOD", "positionKm": [2941.332266, -5856.953895, -2677.720830], "velocityKmPerS": [-2.287282485, 1.983292538, -6.864115753] },
        { "epoch": "2024-03-01T01:14:00.000Z", "frame": "TOD", "positionKm": [2643.841970, -5572.295453, -3477.505538], "velocityKmPerS": [-2.664160280, 2.754514608, -6.447686095] },
        { "epoch": "2024-03-01T01:16:00.000Z", "frame": "TOD", "positionKm": [2303.669447, -5197.678739, -4221.004433], "velocityKmPerS": [-2.997704974, 3.480586010, -5.927320135] },
        { "epoch": "2024-03-01T01:18:00.000Z", "frame": "TOD", "positionKm": [1926.340910, -4739.229501, -4896.246655], "velocityKmPerS": [-3.282608319, 4.149860508, -5.311638919] },
        { "epoch": "2024-03-01T01:20:00.000Z", "frame": "TOD", "positionKm": [1517.971418, -4204.413877, -5492.387187], "velocityKmPerS": [-3.514375955, 4.751672580, -4.610756435] },
        { "epoch": "2024-03-01T01:22:00.000Z", "frame": "TOD", "positionKm": [1085.163427, -3601.911056, -5999.875073], "velocityKmPerS": [-3.689387501, 5.276494210, -3.836094449] },
        { "epoch": "2024-03-01T01:24:00.000Z", "frame": "TOD", "positionKm": [634.899158, -2941.468627, -6410.598545], "velocityKmPerS": [-3.804940102, 5.716066767, -3.000184295] },
        { "epoch": "2024-03-01T01:26:00.000Z", "frame": "TOD", "positionKm": [174.428662, -2233.743592, -6718.005869], "velocityKmPerS": [-3.859276643, 6.063508603, -2.116460782] },
        { "epoch": "2024-03-01T01:28:00.000Z", "frame": "TOD", "positionKm": [-288.844676, -1490.131794, -6917.201204], "velocityKmPerS": [-3.851600175, 6.313399927, -1.199052177] },
        { "epoch": "2024-03-01T01:30:00.000Z", "frame": "TOD", "positionKm": [-747.479589, -722.588485, -7005.015157], "velocityKmPerS": [-3.782076169, 6.461846921, -0.262569034] },
        { "epoch": "2024-03-01T01:32:00.000Z", "frame": "TOD", "positionKm": [-1194.112035, 56.557732, -6980.050006], "velocityKmPerS": [-3.651823952, 6.506527160, 0.678106927] },
        { "epoch": "2024-03-01T01:34:00.000Z", "frame": "TOD", "positionKm": [-1621.568650, 834.795337, -6842.699601], "velocityKmPerS": [-3.462898303, 6.446717850, 1.608033487] },
        { "epoch": "2024-03-01T01:36:00.000Z", "frame": "TOD", "positionKm": [-2022.977428, 1599.622721, -6595.143988], "velocityKmPerS": [-3.218261558, 6.283307674, 2.512418543] },
        { "epoch": "2024-03-01T01:38:00.000Z", "frame": "TOD", "positionKm": [-2391.874494, 2338.741495, -6241.318718], "velocityKmPerS": [-2.921746028, 6.018792037, 3.376831252] },
        { "epoch": "2024-03-01T01:40:00.000Z", "frame": "TOD", "positionKm": [-2722.305716, 3040.248104, -5786.858797], "velocityKmPerS": [-2.578006044, 5.657250540, 4.187413695] }
      ] }
  ]
})";

// A pair at a fixed value, counting its samples.
class ConstantPair : public CChartControlSatellitesRange {
public:
  using CChartControlSatellitesRange::CChartControlSatellitesRange;
  bool ComputePairValue(Vormek::CXOrbit, Vormek::CXOrbit, DATE t, double& value) override {
    instants.push_back(t);
    value = 5.0;
    return true;
  }
  std::vector<DATE> instants;
};

class TwoSatelliteCharts : public ::testing::Test {
protected:
  TwoSatelliteCharts() : host(model::LoadScenarioText(kPairScenario, "pairs.json")) {}

  CSatSensorMode Pick(const wchar_t* name) const { return name ? host.Selection(name) : CSatSensorMode(); }

  // A chart of the type over [start, end] with the pair added.
  template <class Chart = CChartControlSatellitesRange>
  std::unique_ptr<Chart> Build(std::unique_ptr<Chart> chart, CSatSensorMode a, CSatSensorMode b, int x, int samples) {
    ChartParams p;
    p.XAxisType = x;
    p.Samples = samples;
    chart->SetParams(p);
    chart->SetTitle(L"Pair");
    chart->AddSatellitePair(a, b);
    return chart;
  }
  template <class Chart = CChartControlSatellitesRange>
  std::unique_ptr<Chart> Build(std::unique_ptr<Chart> chart, const wchar_t* first, const wchar_t* second, int x,
                               int samples) {
    return Build(std::move(chart), Pick(first), Pick(second), x, samples);
  }
  std::unique_ptr<CChartControlSatellitesRange> Build(int type, const wchar_t* first, const wchar_t* second, int x = 0,
                                                      int samples = 144, double days = 1.0) {
    return Build(MakePairChart(type, host.Start(), host.Start() + days), first, second, x, samples);
  }

  OrbitChartHost host;
};

// A copy of the series' points (argument, value): the chart may go before they are read.
struct Point {
  double argument, value;
};
std::vector<Point> Points(CXTPChartSeries* series) {
  std::vector<Point> out;
  for (int i = 0; i < series->GetPoints()->GetCount(); ++i)
    out.push_back({series->GetPoints()->GetAt(i)->GetArgumentValue(), series->GetPoints()->GetAt(i)->GetValue(0)});
  return out;
}

}  // namespace

// Every sample over a day against the pair's geometry at that instant, R = |r1| and v = |v1| of
// satellite 1 read at the instant.
TEST_F(TwoSatelliteCharts, ValuesFollowTheGeometryOfOneOrbitOverADay) {
  struct Case {
    int type;
    double tolerance;
    std::function<double(double R, double v)> expected;
  };
  const double c = 299792.458;  // km/s
  const double f = 8.5e9;       // Hz, the setting's default
  auto range = [](double R, double) { return 2.0 * R * std::sin(5.0 * kDeg); };
  const Case cases[] = {
      {48, 0.01, range},
      {49, 0.01, [](double R, double) { return -R * std::sin(10.0 * kDeg); }},
      {50, 0.01, [](double R, double) { return R * (1.0 - std::cos(10.0 * kDeg)); }},
      {51, 1e-5, [](double, double) { return 0.0; }},
      {52, 1e-4, [](double, double) { return 10.0; }},
      {53, 0.01, [](double R, double v) { return R * std::sin(10.0 * kDeg) / v; }},
      {54, 0.01, [](double, double) { return 6378.137 * std::sin(10.0 * kDeg); }},
      {55, 0.01, [](double, double) { return 6378.137 * (1.0 - std::cos(10.0 * kDeg)); }},
      // The loss from its definition, 20 log10 (4 pi d f / c), not from the rounded constant.
      {57, 0.005, [&](double R, double v) { return -20.0 * std::log10(4.0 * kPi * range(R, v) * f / c); }},
  };
  Vormek::CXOrbit lead = host.Selection(L"Lead").GetOrbit();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.type);
    auto chart = Build(k.type, L"Lead", L"Trail");
    auto series = DataSeries(*chart);
    ASSERT_EQ(series.size(), 1u);
    auto points = Points(series[0]);
    ASSERT_EQ(points.size(), 144u);
    for (const Point& p : points) {
      const DATE t = ContinuousDaysToDate(p.argument);
      const StateM s = GetState(lead, 0, t);
      const double R = s.position.Length() / 1000.0, v = s.velocity.Length() / 1000.0;
      ASSERT_NEAR(p.value, k.expected(R, v), k.tolerance) << "at " << t;
    }
  }
}

TEST_F(TwoSatelliteCharts, ThePublishedFreeSpaceLossCheckValue) {
  // 172.45 dB at 1000 km and 10 GHz: Lead and a point 1000 km away are not at hand, so the
  // formula is checked through the chart's frequency setting on the fixture's chord instead.
  host.conf.WriteProfileDouble(L"Charts", L"FrequencyGHz", 10.0);
  auto chart = Build(57, L"Lead", L"Trail", 0, 4);
  auto points = Points(DataSeries(*chart)[0]);
  ASSERT_FALSE(points.empty());
  const DATE t = ContinuousDaysToDate(points[0].argument);
  double d = 0.0;
  CChartControlSatellitesRange range(host.Start(), host.End());
  range.ComputePairValue(host.Selection(L"Lead").GetOrbit(), host.Selection(L"Trail").GetOrbit(), t, d);
  EXPECT_NEAR(points[0].value, -172.45 - 20.0 * std::log10(d / 1000.0), 0.005);
}

TEST_F(TwoSatelliteCharts, SpansSamplesAndPieces) {
  struct Case {
    const char* what;
    int x;
    int samples;
    double days;
    int series;  // -1: one per orbit, at least 14 over the day
    int points;  // per series; -1: not checked
  };
  const Case cases[] = {
      {"a span of 1 s gives no piece", XAxisType::FoldedToOneOrbit, 10, Days(1.0), 0, -1},
      {"a span of 1 s gives an empty series", XAxisType::TimeUtc, 10, Days(1.0), 1, 0},
      {"a span of 1 s, argument of latitude", XAxisType::ArgumentOfLatitude, 10, Days(1.0), 0, -1},
      {"no samples, no series", XAxisType::TimeUtc, 0, 1.0, 0, -1},
      {"no samples, no pieces", XAxisType::FoldedToOneOrbit, 0, 1.0, 0, -1},
      {"a day in pieces", XAxisType::FoldedToOneOrbit, 20, 1.0, -1, 20},
      {"at the ascending nodes", XAxisType::SampleAtAnx, 20, 1.0, 1, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto chart =
        Build(std::make_unique<ConstantPair>(host.Start(), host.Start() + k.days), L"Plain", L"Trail", k.x, k.samples);
    auto series = DataSeries(*chart);
    if (k.series >= 0) {
      EXPECT_EQ(static_cast<int>(series.size()), k.series);
    } else {
      EXPECT_GE(series.size(), 14u);
    }
    if (k.points >= 0) {
      for (CXTPChartSeries* s : series) EXPECT_EQ(s->GetPoints()->GetCount(), k.points);
    }
    // The chart keeps its title whatever it drew.
    EXPECT_EQ(chart->GetContent()->GetTitles()->GetCount(), 1);
  }
}

TEST_F(TwoSatelliteCharts, PiecesStartAtTheSpanAndStopShortOfTheirEnds) {
  const DATE start = host.Start() + 0.1;
  auto chart =
      Build(std::make_unique<ConstantPair>(start, start + 0.5), L"Plain", L"Trail", XAxisType::FoldedToOneOrbit, 30);
  auto series = DataSeries(*chart);
  ASSERT_GE(series.size(), 7u);
  // The first piece counts its seconds from the span's start, not from a node.
  EXPECT_EQ(series[0]->GetPoints()->GetAt(0)->GetArgumentValue(), 0.0);
  EXPECT_DOUBLE_EQ(chart->instants.front(), start);
  for (size_t i = 0; i < series.size(); ++i) EXPECT_EQ(series[i]->IsLegendVisible(), i == 0) << i;
  // Each piece's samples end more than 1 s before the node that closes it: the instants of one
  // piece never reach the next piece's first instant.
  Vormek::CXOrbit plain = host.Selection(L"Plain").GetOrbit();
  DATE node = plain.NextAscendingNode(start);
  size_t i = 0;
  for (int piece = 0; piece + 1 < static_cast<int>(series.size()); ++piece) {
    const int n = series[piece]->GetPoints()->GetCount();
    const DATE last = chart->instants[i + n - 1];
    EXPECT_GT(Seconds(node - last), 1.0) << piece;
    i += n;
    node = plain.NextAscendingNode(node);
  }
  // On a time axis the span's end itself is never sampled.
  auto timed = Build(std::make_unique<ConstantPair>(start, start + 0.5), L"Plain", L"Trail", XAxisType::TimeUtc, 30);
  EXPECT_GT(Seconds(start + 0.5 - timed->instants.back()), 1.0);
  EXPECT_EQ(timed->instants.size(), 30u);
}

TEST_F(TwoSatelliteCharts, AConstantValueWidensItsRange) {
  auto chart =
      Build(std::make_unique<ConstantPair>(host.Start(), host.End()), L"Lead", L"Trail", XAxisType::TimeUtc, 10);
  EXPECT_DOUBLE_EQ(chart->GetValueMin(), 5.0 * 0.99999);
  EXPECT_DOUBLE_EQ(chart->GetValueMax(), 5.0 * 1.00001);
  EXPECT_EQ(chart->GetValueCount(), 10);
}

TEST_F(TwoSatelliteCharts, TimeDistanceAndAlongTrackHaveOppositeSigns) {
  auto sign = [&](int type, const wchar_t* a, const wchar_t* b) {
    auto points = Points(DataSeries(*Build(type, a, b, 0, 24))[0]);
    int positive = 0, negative = 0;
    for (const Point& p : points) (p.value > 0 ? positive : negative)++;
    return positive == 24 ? 1 : negative == 24 ? -1 : 0;
  };
  // Trail behind Lead: positive time distance, negative along-track.
  EXPECT_EQ(sign(53, L"Lead", L"Trail"), 1);
  EXPECT_EQ(sign(49, L"Lead", L"Trail"), -1);
  EXPECT_EQ(sign(53, L"Trail", L"Lead"), -1);
  EXPECT_EQ(sign(49, L"Trail", L"Lead"), 1);
}

TEST_F(TwoSatelliteCharts, AGroundTraceFromADesignedOrbitIsMeasuredFromTheOther) {
  for (int type : {54, 55}) {
    SCOPED_TRACE(type);
    auto designedFirst = Points(DataSeries(*Build(type, L"Sso", L"Plain", 0, 48))[0]);
    auto plainFirst = Points(DataSeries(*Build(type, L"Plain", L"Sso", 0, 48))[0]);
    ASSERT_EQ(designedFirst.size(), plainFirst.size());
    for (size_t i = 0; i < plainFirst.size(); ++i) EXPECT_EQ(designedFirst[i].value, plainFirst[i].value) << i;
    // Not symmetric by itself: two undesigned orbits give different values either way round.
    auto ab = Points(DataSeries(*Build(type, L"Plain", L"Trail", 0, 48))[0]);
    auto ba = Points(DataSeries(*Build(type, L"Trail", L"Plain", 0, 48))[0]);
    int differ = 0;
    for (size_t i = 0; i < ab.size(); ++i) differ += std::fabs(ab[i].value - ba[i].value) > 1.0;
    EXPECT_GT(differ, 0);
  }
}

TEST_F(TwoSatelliteCharts, TheAddCommandTogglesAPairBesideOthers) {
  auto chart = Build(48, L"Lead", L"Trail", 0, 12);
  CSatSensorMode lead = Pick(L"Lead"), trail = Pick(L"Trail"), plain = Pick(L"Plain");
  // The chart's only pair stays.
  chart->AddChosenPair(lead, trail);
  EXPECT_EQ(SeriesNames(*chart), (std::vector<CString>{L"Lead.EQ - Trail.EQ"}));
  chart->AddChosenPair(plain, trail);
  EXPECT_EQ(SeriesNames(*chart), (std::vector<CString>{L"Lead.EQ - Trail.EQ", L"Plain.LEO - Trail.EQ"}));
  chart->AddChosenPair(lead, trail);
  EXPECT_EQ(SeriesNames(*chart), (std::vector<CString>{L"Plain.LEO - Trail.EQ"}));
  chart->AddChosenPair(lead, trail);
  EXPECT_EQ(SeriesNames(*chart), (std::vector<CString>{L"Plain.LEO - Trail.EQ", L"Lead.EQ - Trail.EQ"}));
  // Lead is red (Windows 0x0000FF).
  EXPECT_EQ(chart->GetContent()->GetSeries()->GetAt(1)->GetStyle()->GetColor().GetValue(), 0xFFFF0000u);
}

TEST_F(TwoSatelliteCharts, AllActiveSatellitesPairsEachVisibleOneWithTheSecond) {
  auto chart = MakePairChart(48, host.Start(), host.End());
  ChartParams p;
  p.Samples = 12;
  p.MultipleSatellites = true;
  chart->SetParams(p);
  CSatSensorMode none, trail = Pick(L"Trail");
  chart->AddSatellitePair(none, trail);
  // Lead, Trail and Twin are visible: Trail is not paired with itself.
  EXPECT_EQ(SeriesNames(*chart), (std::vector<CString>{L"Lead.EQ - Trail.EQ", L"Twin.EQ - Trail.EQ"}));
  auto* all = chart->GetContent()->GetSeries();
  EXPECT_EQ(all->GetAt(0)->GetStyle()->GetColor().GetValue(), 0xFFFF0000u);  // Lead 0x0000FF
  EXPECT_EQ(all->GetAt(1)->GetStyle()->GetColor().GetValue(), 0xFF0000FFu);  // Twin 0xFF0000
  // The add command in this mode pairs every visible satellite with the second again.
  CSatSensorMode plain = Pick(L"Plain");
  chart->AddChosenPair(plain, trail);
  EXPECT_EQ(all->GetCount(), 4);
}

TEST_F(TwoSatelliteCharts, PairsAndValuesThatGiveNoPoint) {
  // Coincident satellites: the separation has no direction, its parts are 0, never NaN.
  for (int type : {49, 50, 53, 54, 55}) {
    SCOPED_TRACE(type);
    auto points = Points(DataSeries(*Build(type, L"Lead", L"Twin", 0, 12))[0]);
    ASSERT_EQ(points.size(), 12u);
    // The two positions come in m and in km: at most a rounding apart.
    for (const Point& p : points) EXPECT_NEAR(p.value, 0.0, 1e-9);
  }
  // No distance, or no frequency: no loss to plot, nothing infinite in the statistics.
  auto coincident = Build(57, L"Lead", L"Twin", 0, 12);
  EXPECT_EQ(DataSeries(*coincident)[0]->GetPoints()->GetCount(), 0);
  EXPECT_EQ(coincident->GetValueCount(), 0);
  for (double f : {0.0, -3.0}) {
    host.conf.WriteProfileDouble(L"Charts", L"FrequencyGHz", f);
    auto chart = Build(57, L"Lead", L"Trail", 0, 12);
    EXPECT_EQ(DataSeries(*chart)[0]->GetPoints()->GetCount(), 0) << f;
    EXPECT_TRUE(std::isfinite(chart->GetValueMin()) && std::isfinite(chart->GetValueMax()));
  }
  // The frequency is read at every sample: a new value reaches the next chart.
  host.conf.WriteProfileDouble(L"Charts", L"FrequencyGHz", 2.0);
  auto at2 = Points(DataSeries(*Build(57, L"Lead", L"Trail", 0, 2))[0]);
  host.conf.WriteProfileDouble(L"Charts", L"FrequencyGHz", 20.0);
  auto at20 = Points(DataSeries(*Build(57, L"Lead", L"Trail", 0, 2))[0]);
  EXPECT_NEAR(at20[0].value - at2[0].value, -20.0, 1e-9);

  // A pair without its second satellite, or with a second orbit that is none: the title only.
  CSatSensorMode noOrbit({}, host.Satellite(L"Trail"));
  for (bool multiple : {false, true}) {
    SCOPED_TRACE(multiple);
    for (CSatSensorMode second : {CSatSensorMode(), noOrbit}) {
      auto chart = MakePairChart(48, host.Start(), host.End());
      ChartParams p;
      p.MultipleSatellites = multiple;
      chart->SetParams(p);
      CSatSensorMode lead = Pick(L"Lead");
      EXPECT_NO_THROW(chart->AddSatellitePair(lead, second));
      EXPECT_EQ(chart->GetContent()->GetSeries()->GetCount(), 0);
      EXPECT_EQ(chart->GetContent()->GetTitles()->GetCount(), 1);
    }
  }
}

TEST_F(TwoSatelliteCharts, NodeSearchesThatFindNothingEndTheLoops) {
  // Probe's history holds one ascending node (about 00:17) and no descending node after 00:30.
  const DATE t0 = host.Start();
  Vormek::CXOrbit history = host.Satellite(L"Probe").HistoricalOrbit(t0, t0 + Days(6000.0));
  ASSERT_TRUE(history.m_lpDispatch);
  ASSERT_EQ(history.NextAscendingNode(t0 + Days(1800.0)), 0.0);
  auto run = [&](int x, double fromSeconds) {
    auto chart = std::make_unique<ConstantPair>(t0 + Days(fromSeconds), t0 + Days(5700.0));
    ChartParams p;
    p.XAxisType = x;
    p.Samples = 50;
    chart->SetParams(p);
    CSatSensorMode probe({}, host.Satellite(L"Probe"));
    probe.SetOrbit(history);
    CSatSensorMode trail = Pick(L"Trail");
    chart->AddSatellitePair(probe, trail);
    return chart;
  };
  // The one node is sampled, then the search answers none.
  auto atNodes = run(XAxisType::SampleAtAnx, 1800.0);
  ASSERT_EQ(atNodes->instants.size(), 1u);
  EXPECT_NEAR(Seconds(atNodes->instants[0] - t0), 1020.0, 120.0);
  // One piece up to the node, then no node to close the next.
  auto pieces = run(XAxisType::FoldedToOneOrbit, 300.0);
  EXPECT_EQ(DataSeries(*pieces).size(), 1u);
  EXPECT_EQ(DataSeries(*pieces)[0]->GetPoints()->GetCount(), 50);
  // No descending node at or before the start: nothing to sample.
  EXPECT_TRUE(run(XAxisType::SampleAtDnx, 1800.0)->instants.empty());
}

TEST_F(TwoSatelliteCharts, NamesAndTitles) {
  const struct {
    int type;
    const wchar_t* name;
  } names[] = {{48, L"Satellite range (km)"}, {49, L"Satellite range (km)"}, {50, L"Satellite range (km)"},
               {51, L"Range rate (km/s2)"},   {52, L"Satellite range (km)"}, {53, L"Time distance (sec)"},
               {54, L"Satellite range (km)"}, {55, L"Satellite range (km)"}, {57, L"Free-space loss (dB)"}};
  for (const auto& n : names) EXPECT_EQ(MakePairChart(n.type, 0, 1)->GetYAxisName(), CString(n.name)) << n.type;
  auto folded = Build(48, L"Lead", L"Trail", XAxisType::FoldedToOneOrbit, 10, 0.2);
  ASSERT_NE(folded->GetDiagram2D(), nullptr);
  EXPECT_EQ(folded->GetDiagram2D()->GetAxisX()->GetTitle()->GetText(), CString(L"Time since Anx (sec)"));
  EXPECT_EQ(folded->GetDiagram2D()->GetAxisY()->GetTitle()->GetText(), CString());
}

// The attenuation chart asks the map's atmosphere for the link between the two positions of the
// instant, in km, at the settings' frequency with all gases (FALSE: not dry air only).
TEST_F(TwoSatelliteCharts, AttenuationIsTheHostsPathAttenuationOnALogarithmicAxis) {
  struct Call {
    double f, x1, y1, z1, x2, y2, z2;
    bool dry;
  };
  std::vector<Call> calls;
  StubObject* atmosphere = StubObject::Make();
  int n = 0;
  atmosphere->Real(6, [&](VARIANT* a) {
    calls.push_back({a[0].dblVal, a[1].dblVal, a[2].dblVal, a[3].dblVal, a[4].dblVal, a[5].dblVal, a[6].dblVal,
                     a[7].boolVal != VARIANT_FALSE});
    // Every third link clear of the air, the others 0.2 to 30 dB.
    ++n;
    return n % 3 == 0 ? 0.0 : n % 3 == 1 ? 0.2 : 30.0;
  });
  const CSatSensorMode lead = Pick(L"Lead"), plain = Pick(L"Plain");
  StubObject* map = StubObject::Make();
  map->Object(80, atmosphere);
  host.frame.SetKelmor(Vormek::CKelmor(map));
  host.conf.WriteProfileDouble(L"Charts", L"FrequencyGHz", 22.235);

  auto chart = Build(std::make_unique<CChartControlSatellitesAtmosphericAttenuation>(host.Start(), host.End()), lead,
                     plain, XAxisType::TimeUtc, 9);
  ASSERT_EQ(calls.size(), 9u);
  for (size_t i = 0; i < calls.size(); ++i) {
    const DATE t = host.Start() + i * (host.End() - host.Start()) / 9;
    const CVector3 r1 = InertialPositionKm(lead.GetOrbit(), t), r2 = InertialPositionKm(plain.GetOrbit(), t);
    EXPECT_EQ(calls[i].f, 22.235);
    EXPECT_NEAR(calls[i].x1, r1.x, 1e-9);
    EXPECT_NEAR(calls[i].z1, r1.z, 1e-9);
    EXPECT_NEAR(calls[i].y2, r2.y, 1e-9);
    EXPECT_NEAR(calls[i].z2, r2.z, 1e-9);
    EXPECT_FALSE(calls[i].dry);
  }
  // The clear links give no point; the axis spans a decade either side of 0.2 and 30 dB.
  auto points = Points(DataSeries(*chart)[0]);
  EXPECT_EQ(points.size(), 6u);
  CXTPChartAxis* y = chart->GetDiagram2D()->GetAxisY();
  EXPECT_TRUE(y->IsLogarithmic());
  EXPECT_EQ(y->GetLogarithmicBase(), 10.0);
  EXPECT_FALSE(y->GetRange()->IsAutoRange());
  EXPECT_NEAR(y->GetRange()->GetMinValue(), 0.02, 1e-12);
  EXPECT_NEAR(y->GetRange()->GetMaxValue(), 300.0, 1e-9);
  EXPECT_EQ(y->GetLabel()->GetFormat()->GetCategory(), xtpChartScientific);
  EXPECT_EQ(y->GetLabel()->GetFormat()->GetPattern(), CString(L"%.0e"));
  // The wrapper held the map's only reference.
  host.frame.SetKelmor(Vormek::CKelmor());
  atmosphere->Release();
}

TEST_F(TwoSatelliteCharts, AttenuationWithoutAirMapOrFrequencyStaysEmpty) {
  auto empty = [&](CSatSensorMode first, CSatSensorMode second) {
    auto chart = Build(std::make_unique<CChartControlSatellitesAtmosphericAttenuation>(host.Start(), host.End()), first,
                       second, XAxisType::TimeUtc, 24);
    EXPECT_EQ(DataSeries(*chart)[0]->GetPoints()->GetCount(), 0);
    // A valid logarithmic range all the same.
    CXTPChartAxis* y = chart->GetDiagram2D()->GetAxisY();
    EXPECT_GT(y->GetRange()->GetMinValue(), 0.0);
    EXPECT_GT(y->GetRange()->GetMaxValue(), y->GetRange()->GetMinValue());
  };
  // Two low satellites 10 deg apart: the link stays above the air, 0 dB all day.
  const CSatSensorMode lead = Pick(L"Lead"), trail = Pick(L"Trail"), plain = Pick(L"Plain");
  empty(lead, trail);
  // No frequency.
  host.conf.WriteProfileDouble(L"Charts", L"FrequencyGHz", -1.0);
  empty(lead, plain);
  host.conf.WriteProfileDouble(L"Charts", L"FrequencyGHz", 8.5);
  // No map control.
  Vormek::CKelmor map = host.frame.GetKelmor();
  host.frame.SetKelmor(Vormek::CKelmor());
  empty(lead, plain);
  host.frame.SetKelmor(map);
}
