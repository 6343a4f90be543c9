// The quantity charts' own rules: time-of-day labels, the drift across midnight, the cut-off
// chart's entry and exit series and its gaps, the azimuth's range and test hook, the mean motion;
// physical invariants over long spans; and a picture of each chart for people to look at.
#include <gtest/gtest.h>

#include <GeographicLib/Geocentric.hpp>

#include <cmath>
#include <filesystem>

#include "OrbitChartHost.h"
#include "StubObject.h"
#include "controls/ChartTypes.h"
#include "halvex/Units.h"
#include "halvex/Vector3.h"
#include "xtp/chart/ChartPainter.h"
#include "xtp/draw/RecordingRenderer.h"

using namespace orbittest;

namespace {

class OpenMLST : public CChartControlOrbitMLST {
public:
  using CChartControlOrbitMLST::CChartControlOrbitMLST;
  void SetValueRange(double lo, double hi) { m_valueMin = lo, m_valueMax = hi; }
};

std::vector<std::pair<double, std::string>> Labels(CXTPChartAxis* axis) {
  std::vector<std::pair<double, std::string>> out;
  auto* labels = axis->GetCustomLabels();
  for (int i = 0; i < labels->GetCount(); ++i)
    out.emplace_back(labels->GetAt(i)->GetAxisValue(), Narrow(labels->GetAt(i)->GetText()));
  return out;
}

TEST(MLSTAxis, TimeOfDayLabelsOnceEvenOverRebuilds) {
  OrbitChartHost host;
  OpenMLST chart(host.Start(), host.End());
  ChartParams p;
  p.Samples = 20;
  chart.SetParams(p);
  CSatSensorMode a = host.Selection(L"Aster-1"), b = host.Selection(L"Lyra-A");
  chart.AddSatellite(a);
  chart.AddChosenSatellite(b);  // a rebuild: the labels are laid out again, not added to
  CXTPChartAxis* y = chart.GetDiagram2D()->GetAxisY();
  auto labels = Labels(y);
  ASSERT_GE(labels.size(), 10u);
  ASSERT_LE(labels.size(), 11u);
  const double lo = y->GetRange()->GetMinValue(), hi = y->GetRange()->GetMaxValue();
  for (size_t k = 0; k < labels.size(); ++k) {
    EXPECT_NEAR(labels[k].first, lo + k * (hi - lo) / 10, 1e-12);
    EXPECT_LE(labels[k].first, hi);
  }

  struct Row {
    const char* what;
    double lo, hi;
    std::vector<std::string> texts;
  } rows[] = {
      // The value axis adds a twentieth of the span on each side.
      {"half a day from 06:00",
       0.25 + 0.5 / 22,
       0.75 - 0.5 / 22,
       {"06:00:00", "07:12:00", "08:24:00", "09:36:00", "10:48:00", "12:00:00", "13:12:00", "14:24:00", "15:36:00",
        "16:48:00", "18:00:00"}},
      {"below midnight reads the evening before", -0.25 / 1.1 + 0.0, 0.25 / 1.1, {}},
      // Regression: a sun-synchronous node's local time spans a second or two; a tenth of that
      // wrote the same second on several labels.
      {"a span of two seconds steps by one second",
       0.891 + 0.1 / 86400 / 1.1,
       0.891 + 2.1 / 86400 / 1.1,
       {"21:23:02", "21:23:03", "21:23:04"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    chart.SetValueRange(r.lo, r.hi);
    chart.ConfigureYAxis2D(chart.GetDiagram2D());
    labels = Labels(y);
    double axisLo = y->GetRange()->GetMinValue();
    if (!r.texts.empty()) {
      ASSERT_EQ(labels.size(), r.texts.size());
      for (size_t k = 0; k < labels.size(); ++k) EXPECT_EQ(labels[k].second, r.texts[k]);
    } else {
      ASSERT_FALSE(labels.empty());
      EXPECT_NEAR(axisLo, -0.25, 1e-12);
      EXPECT_EQ(labels.front().second, "18:00:00");
    }
  }
}

// A scripted orbit with two ascending nodes and the local time at each.
StubObject* NodesOrbit(DATE a1, DATE a2, double lst1, double lst2) {
  StubObject* o = StubObject::Make();
  o->Text(1, L"Y").On(19, [](VARIANT*, UINT, VARIANT* r) { r->vt = VT_I4, r->lVal = 1; });
  o->Date(65, [a1](DATE) { return a1; }).Date(73, [a2](DATE) { return a2; });
  o->Real(115, [a1, lst1, lst2](VARIANT* a) { return a[0].date == a1 ? lst1 : lst2; });
  return o;
}

CSatSensorMode StubSelection(StubObject* orbit) {
  StubObject* sat = StubObject::Make();
  sat->Text(1, L"X").Object(30, orbit);
  CSatSensorMode s({}, Vormek::CXSatellite(sat));
  s.SetOrbit(Vormek::CXOrbit(orbit));
  return s;
}

TEST(MLSTDrift, UnwrapsMidnightAndReportsNoValueWithoutTwoCrossings) {
  const DATE t = 45352.5, a1 = t - 0.01, a2 = a1 + 0.07;
  struct Row {
    const char* what;
    DATE first, second;
    double lst1, lst2;
    bool valid;
    double secondsPerDay;
  } rows[] = {
      {"plain", a1, a2, 0.4000, 0.4007, true, Seconds(0.0007) / 0.07},
      // Fault: 23:59 -> 00:01 read as a drift of almost a whole day backwards.
      {"passing midnight forward", a1, a2, 0.9995, 0.0005, true, Seconds(0.001) / 0.07},
      {"passing midnight backward", a1, a2, 0.0005, 0.9995, true, -Seconds(0.001) / 0.07},
      // Fault: a missing or repeated crossing divided by zero or a negative interval.
      {"no crossing before t", 0.0, a2, 0.4, 0.4, false, 0},
      {"no next crossing", a1, 0.0, 0.4, 0.4, false, 0},
      {"the same crossing", a1, a1, 0.4, 0.4, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CChartControlOrbitMLSTDrift chart(t - 1, t + 1);
    CSatSensorMode s = StubSelection(NodesOrbit(r.first, r.second, r.lst1, r.lst2));
    double v = 0;
    EXPECT_EQ(chart.GetValueAt(s, t, v), r.valid);
    if (r.valid) { EXPECT_NEAR(v, r.secondsPerDay, 1e-6); }
  }
}

// An orbit whose Earth-fixed state (set 1) is the given one.
StubObject* StateOrbit(const wchar_t* name, CVector3 r, CVector3 v) {
  StubObject* o = StubObject::Make();
  o->Text(1, name).On(19, [](VARIANT*, UINT, VARIANT* res) { res->vt = VT_I4, res->lVal = 1; });
  o->On(67, [r, v](VARIANT* a, UINT, VARIANT* res) {
    PutSix(a, {r.x, r.y, r.z, v.x, v.y, v.z});
    res->vt = VT_BOOL, res->boolVal = VARIANT_TRUE;
  });
  o->Real(130, [](VARIANT* a) { return 1000.0 + a[0].dblVal; });  // TestAzimuth: marks its input
  return o;
}

TEST(GroundTrackAzimuth, RangeTestHookAndPole) {
  OrbitChartHost host;
  CChartControlOrbitGroundTrackAzimuth chart(host.Start(), host.End());
  const double rad = ToRadians(10.0);
  const CVector3 onEquator(7.0e6, 0, 0);
  struct Row {
    const char* what;
    const wchar_t* name;
    CVector3 r, v;
    bool valid;
    double azimuth;
  } rows[] = {
      {"north-east", L"O", onEquator, {0, std::sin(rad), std::cos(rad)}, true, 10.0},
      {"ten degrees west of north reads 350", L"O", onEquator, {0, -std::sin(rad), std::cos(rad)}, true, 350.0},
      {"due south", L"O", onEquator, {0, 0, -1}, true, 180.0},
      // The test hook: TestAzimuth of the geodetic latitude (0 on the equator).
      {"test_azimuth", L"test_azimuth", onEquator, {0, 0, 1}, true, 1000.0},
      {"the hook's name is case-sensitive", L"Test_Azimuth", onEquator, {0, 0, 1}, true, 0.0},
      // Fault: straight over a pole the meridian, and north, are undefined.
      {"over the north pole", L"O", {0, 0, 7.0e6}, {7e3, 0, 0}, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CSatSensorMode s = StubSelection(StateOrbit(r.name, r.r, r.v));
    double v = -1;
    EXPECT_EQ(chart.GetValueAt(s, host.Start(), v), r.valid);
    if (r.valid) { EXPECT_NEAR(v, r.azimuth, 1e-9); }
  }
}

TEST(MeanMotion, FromTheMeanSemiMajorAxis) {
  struct Row {
    double aM;
    bool valid;
    double revPerDay;
  } rows[] = {
      {7.0e6, true, 14.82}, {42164.0e3, true, 1.0027}, {0.0, false, 0}, {-7.0e6, false, 0}, {std::nan(""), false, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.aM);
    StubObject* o = StubObject::Make();
    o->Text(1, L"Y").On(67, [a = r.aM](VARIANT* args, UINT, VARIANT* res) {
      PutSix(args, {a, 0, 98, 0, 0, 0});
      res->vt = VT_BOOL, res->boolVal = VARIANT_TRUE;
    });
    CChartControlOrbitMeanMotion chart(45352, 45353);
    CSatSensorMode s = StubSelection(o);
    double v = 0;
    EXPECT_EQ(chart.GetValueAt(s, 45352.1, v), r.valid);
    if (r.valid) { EXPECT_NEAR(v, r.revPerDay, 5e-3); }
  }
}

TEST(SZACutoff, EntryAndExitSeriesByTheFlagsAndGapsWhereNothingCrosses) {
  OrbitChartHost host;
  struct Row {
    bool entry, exit;
    std::vector<CString> names;
  } rows[] = {{true, true, {L"Aster-1.Nominal.entry", L"Aster-1.Nominal.exit"}},
              {true, false, {L"Aster-1.Nominal.entry"}},
              {false, true, {L"Aster-1.Nominal.exit"}},
              {false, false, {}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.entry << r.exit);
    CChartControlOrbitSZACutoff chart(host.Start(), host.End());
    ChartParams p;
    p.XAxisType = 4;
    p.ShowSwathEntry = r.entry;
    p.ShowSwathExit = r.exit;
    chart.SetParams(p);
    CSatSensorMode s = host.Selection(L"Aster-1");
    chart.AddSatellite(s);
    EXPECT_EQ(SeriesNames(chart), r.names);  // no average line
    EXPECT_EQ(chart.GetDiagram2D() != nullptr, !r.names.empty());
  }

  // Fault: "no crossing" (0) and a failed second search reported a latitude.
  StubObject* o = StubObject::Make();
  const DATE t = host.Start();
  DATE crossing = 0.0, second = 0.0;
  double vz = 1.0;
  o->Text(1, L"Y").On(19, [](VARIANT*, UINT, VARIANT* res) { res->vt = VT_I4, res->lVal = 1; });
  o->Real(13, [](VARIANT*) { return 6000.0; });
  // Under the Sun at 00:00 UTC (longitude 180), on the equator.
  o->On(75, [](VARIANT* a, UINT, VARIANT*) { *a[1].pdblVal = -7000, *a[2].pdblVal = 0, *a[3].pdblVal = 0; });
  o->Date(76, [&](DATE) { return crossing; });
  o->On(67, [&](VARIANT* a, UINT, VARIANT* res) {
    PutSix(a, {7.0e6, 0, 1.0e6, 0, 0, vz});
    res->vt = VT_BOOL, res->boolVal = VARIANT_TRUE;
  });
  o->On(94, [&](VARIANT* a, UINT, VARIANT* res) {
    *a[2].pdblVal = second;
    res->vt = VT_BOOL, res->boolVal = second != 0.0 ? VARIANT_TRUE : VARIANT_FALSE;
  });
  CChartControlOrbitSZACutoff chart(t, t + 1);
  CSatSensorMode s = StubSelection(o);
  double v = 0;
  EXPECT_FALSE(chart.GetValueAt(s, t, v));  // no crossing
  crossing = t + 0.01;
  EXPECT_TRUE(chart.GetValueAt(s, t, v));  // sunlit at t, northbound at the crossing: taken
  EXPECT_NEAR(v, 8.19, 0.05);              // geodetic latitude of atan(1/7)
  vz = -1.0;
  EXPECT_FALSE(chart.GetValueAt(s, t, v));  // southbound: the second search finds nothing
  second = t + 0.02;
  EXPECT_TRUE(chart.GetValueAt(s, t, v));
  EXPECT_NEAR(v, 0.0, 1e-9);  // the position at the second crossing, on the equator
  host.frame.SetKelmor(Vormek::CKelmor());
  EXPECT_FALSE(chart.GetValueAt(s, t, v));  // no map
}

TEST(Invariants, SunSynchronousNodeTimeAndLatitudeBound) {
  OrbitChartHost host;
  const DATE start = host.Start(), end = start + 30.0;
  // Local time at the ascending node over 30 days: a sun-synchronous orbit drifts < 1 min.
  CChartControlOrbitMLST mlst(start, end);
  ChartParams p;
  p.XAxisType = 4;
  mlst.SetParams(p);
  CSatSensorMode a = host.Selection(L"Aster-1");
  mlst.AddSatellite(a);
  const auto* nodes = DataSeries(mlst)[0]->GetPoints();
  ASSERT_GT(nodes->GetCount(), 400);
  double lo = 1, hi = 0;
  for (int i = 0; i < nodes->GetCount(); ++i)
    lo = std::min(lo, nodes->GetAt(i)->GetValue(0)), hi = std::max(hi, nodes->GetAt(i)->GetValue(0));
  EXPECT_LT(Seconds(hi - lo), 60.0);

  // Geodetic latitude reaches, and stays within 0.1 deg of, the bound the inclination sets: the
  // geodetic latitude (GeographicLib) of the point at geocentric latitude i at the orbit's height.
  for (const wchar_t* satellite : {L"Aster-1", L"Lyra-A"}) {
    SCOPED_TRACE(Narrow(satellite));
    Vormek::CXOrbit orbit = host.Satellite(satellite).Orbit();
    double radiusM = 0, e = 0, i = 0, w = 0, raan = 0, m = 0;
    orbit.GetElements(3, start, radiusM, e, i, w, raan, m);
    const double inclinationDeg = orbit.Inclination();
    CChartControlOrbitLatitude chart(start, start + 1.0);
    ChartParams q;
    q.Samples = 8640;  // 10 s
    chart.SetParams(q);
    CSatSensorMode s = host.Selection(satellite);
    chart.AddSatellite(s);
    double psi = ToRadians(inclinationDeg > 90 ? 180 - inclinationDeg : inclinationDeg);
    double lat = 0, lon = 0, h = 0;
    GeographicLib::Geocentric::WGS84().Reverse(radiusM * std::cos(psi), 0, radiusM * std::sin(psi), lat, lon, h);
    double top = 0;
    for (double v : {chart.GetValueMin(), chart.GetValueMax()}) top = std::max(top, std::fabs(v));
    EXPECT_NEAR(top, lat, 0.1);
  }
}

TEST(Pictures, EachQuantityChartWithTitleLegendAndAxisName) {
  OrbitChartHost host;
  auto dir = std::filesystem::path(CELDRA_BINARY_DIR) / "out" / "charts";
  std::filesystem::create_directories(dir);
  for (int type : kQuantityChartTypes) {
    SCOPED_TRACE(type);
    std::unique_ptr<CChartControlOrbit> chart = MakeQuantityChart(type, host.Start(), host.End());
    ChartParams p;
    p.ChartType = type;
    p.XAxisType = type == 16 ? 4 : 0;
    p.Samples = 400;
    chart->SetParams(p);
    chart->SetTitle(GetChartTypeDescription(type));
    CSatSensorMode a = host.Selection(L"Aster-1"), b = host.Selection(L"Lyra-A");
    chart->AddSatellite(a);
    ChartParams next = chart->GetParams();
    next.NextColor();
    chart->SetParams(next);
    chart->AddSatellite(b);
    chart->SetAxisTitle(chart->GetDiagram2D()->GetAxisY(), chart->GetYAxisName());

    drawkit::RecordingRenderer rec;
    chartkit::PaintChart(*chart->GetContent(), rec, {0, 0, 1000, 600});
    EXPECT_TRUE(rec.HasText(Narrow(GetChartTypeDescription(type))));
    EXPECT_TRUE(rec.HasText(Narrow(chart->GetYAxisName())));
    EXPECT_TRUE(rec.HasText(type == 16 ? "Aster-1.Nominal.entry" : "Aster-1.Nominal"));
    EXPECT_TRUE(rec.HasText(type == 16 ? "Lyra-A.Nominal.exit" : "Lyra-A.Nominal"));
    // Every text whole inside the picture: the long descriptions (the Sun glint's) are fitted.
    for (const auto& t : rec.texts)
      EXPECT_TRUE(t.covers.left >= -0.5 && t.covers.top >= -0.5 && t.covers.right <= 1000.5 && t.covers.bottom <= 600.5)
          << t.text;

    std::string name = Narrow(GetChartTypeName(type));
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    std::string png = (dir / ("orbit_" + std::to_string(type) + "_" + name + ".png")).string();
    ASSERT_TRUE(chart->SaveAsImage(CString(png.c_str()), SIZE{1000, 600}));
    EXPECT_GT(std::filesystem::file_size(png), 5000u);
  }
}

}  // namespace
