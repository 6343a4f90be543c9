// The 17 orbit quantity charts built on the default scenario, for one satellite, for the
// satellite whose orbit is a list of determined orbits, and for "All active satellites": every
// plotted value is held against the scenario model at the same instant (through the orbit in
// force there) or against an independent reference (GeographicLib geodesics, a scan of the Sun
// zenith angle along the ground track), with tolerances stated per row.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "OrbitChartHost.h"
#include "controls/ChartTypes.h"
#include "controls/Lookup.h"
#include "halvex/Units.h"
#include "model/bodies/Constants.h"
#include "model/bodies/Sun.h"
#include "model/events/Events.h"
#include "model/frames/Frames.h"
#include "model/orbits/OrbitQuantities.h"

using namespace orbittest;

namespace {

constexpr double kTwoPi = 6.283185307179586;

struct Env {
  const model::Orbit& orbit;  // the orbit the series was drawn from (a list stays a list)
  const model::SunEphemeris& sun;
  const ChartParams& params;
};
using Expected = std::function<std::optional<double>(const Env&, DATE t)>;

double Speed(const model::Trajectory& p, DATE t) { return model::Norm(p.StateTodCovered(t).velocityMPerS); }

// Ground-track heading (deg) from GeographicLib's geodesic between the nadir points 1 s apart.
double GeodesicHeading(const model::Trajectory& p, DATE t) {
  model::Geodetic a = model::SubSatellitePoint(p, t - Days(1.0)), b = model::SubSatellitePoint(p, t + Days(1.0));
  double s12 = 0, azi1 = 0, azi2 = 0;
  GeographicLib::Geodesic::WGS84().Inverse(a.latitudeDeg, a.longitudeDeg, b.latitudeDeg, b.longitudeDeg, s12, azi1,
                                           azi2);
  double mid = std::atan2(std::sin(ToRadians(azi1)) + std::sin(ToRadians(azi2)),
                          std::cos(ToRadians(azi1)) + std::cos(ToRadians(azi2)));
  double deg = ToDegrees(mid);
  return deg < 0 ? deg + 360 : deg;
}

// Speed of the nadir point (km/s) from GeographicLib's geodesic distance over 2 s.
double GeodesicGroundSpeed(const model::Trajectory& p, DATE t) {
  model::Geodetic a = model::SubSatellitePoint(p, t - Days(1.0)), b = model::SubSatellitePoint(p, t + Days(1.0));
  double s12 = 0;
  GeographicLib::Geodesic::WGS84().Inverse(a.latitudeDeg, a.longitudeDeg, b.latitudeDeg, b.longitudeDeg, s12);
  return s12 / 2.0 / 1000.0;
}

// The latitudes (deg) at which the nadir Sun zenith angle crosses the limit within [t0, t1], in
// the given sense (0 falling below, 1 rising above, 2 either), found by a 5 s scan of the ground
// track.
std::vector<double> ScannedCrossingLatitudes(const model::Trajectory& p, const model::SunEphemeris& sun, DATE t0,
                                             DATE t1, int kind, double limit) {
  std::vector<double> out;
  auto sza = [&](DATE t) {
    model::Geodetic g = model::SubSatellitePoint(p, t);
    return model::SunZenithAngleDeg(sun, t, g.latitudeDeg, g.longitudeDeg) - limit;
  };
  const double step = Days(5.0);
  double prev = sza(t0);
  for (DATE t = t0 + step; t <= t1; t += step) {
    double now = sza(t);
    const bool falls = prev > 0 && now <= 0, rises = prev < 0 && now >= 0;
    if ((kind != 1 && falls) || (kind != 0 && rises)) {
      double f = prev / (prev - now);
      out.push_back(model::SubSatellitePoint(p, t - step + f * step).latitudeDeg);
    }
    prev = now;
  }
  return out;
}

struct Row {
  int type;
  const wchar_t* axisName;
  double tolerance;  // in the chart's unit
  Expected expected;
};

const Row kRows[] = {
    {1, L"Height (km)", 1e-9, [](const Env& e, DATE t) { return model::HeightM(e.orbit.PathAt(t), t) / 1000; }},
    {2, L"Height apogee (km)", 1e-9,
     [](const Env& e, DATE t) { return model::ApogeeHeightM(e.orbit.PathAt(t), t) / 1000; }},
    {3, L"Height perigee (km)", 1e-9,
     [](const Env& e, DATE t) { return model::PerigeeHeightM(e.orbit.PathAt(t), t) / 1000; }},
    {4, L"Velocity (km/sec)", 1e-12, [](const Env& e, DATE t) { return Speed(e.orbit.PathAt(t), t) / 1000; }},
    // Independent: the geodesic length along the nadir track; 0.2 % for the 2 s chord.
    {5, L"Velocity on ground (km/sec)", 0.015,
     [](const Env& e, DATE t) { return GeodesicGroundSpeed(e.orbit.PathAt(t), t); }},
    {6, L"Acceleration (m/sec2)", 1e-6,
     [](const Env& e, DATE t) {
       const model::Trajectory& p = e.orbit.Resolve(t).Path();
       return (Speed(p, t + Days(10)) - Speed(p, t)) / 10;
     }},
    {7, L"MLST", 1e-12, [](const Env& e, DATE t) { return model::LocalSolarTimeDayFraction(e.orbit.PathAt(t), t); }},
    // The change of local time from one ascending node to the next, taken by the model's own node
    // search and unwrapped to the nearest turn.
    {8, L"MLST drift (sec/day)", 1e-6,
     [](const Env& e, DATE t) -> std::optional<double> {
       const model::Trajectory& p = e.orbit.Resolve(t).Path();
       DATE a1 = model::PreviousAscendingNode(p, t), a2 = model::NextAscendingNode(p, a1 + Days(600));
       double d = model::LocalSolarTimeDayFraction(p, a2) - model::LocalSolarTimeDayFraction(p, a1);
       d -= std::round(d);
       return Seconds(d) / (a2 - a1);
     }},
    {9, L"Beta angle (deg)", 1e-9,
     [](const Env& e, DATE t) { return model::BetaAngleDeg(e.orbit.PathAt(t), e.sun, t); }},
    {10, L"Sun limb angle (deg)", 1e-9,
     [](const Env& e, DATE t) { return model::SunLimbAngleDeg(e.orbit.PathAt(t), e.sun, t); }},
    // At the surface point under the satellite's radius (not the nadir point: 0.02 deg apart,
    // which moves the glint by 1 %).
    {11, L"Sun glint (0..1)", 1e-12,
     [](const Env& e, DATE t) {
       model::Vec3 r = model::EarthFixedPositionKm(e.orbit.PathAt(t), t);
       double geocentric = ToDegrees(std::atan2(r.z, std::hypot(r.x, r.y)));
       double lon = ToDegrees(std::atan2(r.y, r.x));
       return model::SunGlint(e.orbit.PathAt(t), e.sun, t, model::GeocentricToGeodeticLatitudeDeg(geocentric), lon);
     }},
    {14, L"Latitude", 1e-12,
     [](const Env& e, DATE t) { return model::SubSatellitePoint(e.orbit.PathAt(t), t).latitudeDeg; }},
    {15, L"Longitude", 1e-12,
     [](const Env& e, DATE t) { return model::SubSatellitePoint(e.orbit.PathAt(t), t).longitudeDeg; }},
    {16, L"SZA Cut-off latitude (deg)", 0.1, nullptr},  // checked against the scan below
    // Independent: the geodesic heading; the chart's north is geocentric, 0.2 deg off at most.
    {17, L"Ground track azimuth (deg)", 0.25,
     [](const Env& e, DATE t) { return GeodesicHeading(e.orbit.PathAt(t), t); }},
    {18, L"Argument of latitude (deg)", 1e-9,
     [](const Env& e, DATE t) { return model::ArgumentOfLatitudeDeg(e.orbit.PathAt(t), t); }},
    // Independent: one revolution per Keplerian period of the mean semi-major axis at t of the orbit in force.
    {19, L"Mean motion (rev per day)", 2e-6,
     [](const Env& e, DATE t) -> std::optional<double> {
       const auto k = e.orbit.PathAt(t).ElementsIfCovered(t);
       if (!k) return std::nullopt;
       return kSecondsPerDay / (kTwoPi * std::sqrt(std::pow(k->semiMajorAxisM, 3) / model::kEarthMuM3PerS2));
     }},
};

enum class Mode { Single, List, ListAcrossMembers, AllActive };
const char* ModeName(Mode m) {
  switch (m) {
    case Mode::Single: return "Aster-1";
    case Mode::List: return "Aster-2 list";
    case Mode::ListAcrossMembers: return "Aster-2 list across its members";
    case Mode::AllActive: return "All active satellites";
  }
  return "";
}

double AngleDifference(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

void CheckChart(OrbitChartHost& host, const Row& row, Mode mode) {
  SCOPED_TRACE(testing::Message() << "chart type " << row.type << ", " << ModeName(mode));
  DATE start = host.Start(), end = host.End();
  if (mode == Mode::ListAcrossMembers) start = end + 1.5, end = start + 1.0;  // 2024-03-03 12:00 to 03-04 12:00
  std::unique_ptr<CChartControlOrbit> chart = MakeQuantityChart(row.type, start, end);
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->GetYAxisName(), CString(row.axisName));
  ChartParams p;
  p.ChartType = row.type;
  p.XAxisType = row.type == 16 ? 4 : 0;
  p.Samples = 40;
  p.MultipleSatellites = mode == Mode::AllActive;
  chart->SetParams(p);
  chart->SetTitle(GetChartTypeDescription(row.type));
  CSatSensorMode selection = host.Selection(mode == Mode::Single ? L"Aster-1" : L"Aster-2");
  chart->AddSatellite(selection);

  std::vector<CXTPChartSeries*> data = DataSeries(*chart);
  if (mode == Mode::AllActive) {
    // Visible satellites, then those of the visible constellation (Aster-1 again), each once per
    // series kind, in the satellite's own colour.
    const wchar_t* order[] = {L"Aster-1.Nominal", L"Aster-2.Determined", L"Aster-1.Nominal", L"Lyra-A.Nominal",
                              L"Lyra-B.Nominal"};
    const int perSatellite = row.type == 16 ? 2 : 1;
    ASSERT_EQ(data.size(), 5u * perSatellite);
    for (size_t i = 0; i < data.size(); ++i) {
      CString base = data[i]->GetName();
      if (row.type == 16) base = base.Left(base.ReverseFind(L'.'));
      EXPECT_EQ(base, CString(order[i / perSatellite]));
      std::wstring satName(base.Left(base.Find(L'.')).GetString());
      std::uint32_t colorRef = host.Satellite(satName.c_str()).Style().Color();
      EXPECT_EQ(data[i]->GetStyle()->GetColor().GetValue(), CXTPChartColor::FromCOLORREF(colorRef).GetValue())
          << Narrow(base);
    }
  } else {
    ASSERT_EQ(data.size(), row.type == 16 ? 2u : 1u);
  }

  int checked = 0;
  for (CXTPChartSeries* s : data) {
    CString name = s->GetName();
    std::wstring satName(name.Left(name.Find(L'.')).GetString());
    const model::Orbit& orbit = *host.ModelSatellite(satName.c_str()).CurrentOrbit();
    Env env{orbit, host.Sun(), chart->GetParams()};
    const auto* points = s->GetPoints();
    if (row.type == 16) {
      // One point per ascending node; each value is a crossing latitude of the scanned track. The
      // second search the chart runs on a pass of the wrong sense takes the next crossing of
      // either sense, from a third of an orbit before the first.
      for (int i = 0; i < points->GetCount(); ++i) {
        DATE t = points->GetAt(i)->GetArgumentValue();
        double v = points->GetAt(i)->GetValue(0);
        double period = orbit.Principal().Propagator().NominalPeriodSeconds();
        std::vector<double> lats = ScannedCrossingLatitudes(orbit.Resolve(t).Path(), host.Sun(), t - Days(period) / 3,
                                                            t + Days(2 * period), 2, p.MaxSZA);
        double best = 1e9;
        for (double lat : lats) best = std::min(best, std::fabs(lat - v));
        EXPECT_LT(best, row.tolerance) << Narrow(name) << " at " << t << ": " << v;
        ++checked;
      }
      continue;
    }
    ASSERT_EQ(points->GetCount(), p.Samples) << Narrow(name);
    for (int i = 0; i < points->GetCount(); ++i) {
      DATE t = points->GetAt(i)->GetArgumentValue();
      EXPECT_NEAR(t, start + i * (end - start) / p.Samples, 1e-12);
      std::optional<double> want = row.expected(env, t);
      ASSERT_TRUE(want.has_value());
      double got = points->GetAt(i)->GetValue(0);
      if (row.type == 17)
        EXPECT_LT(AngleDifference(got, *want), row.tolerance)
            << Narrow(name) << " at " << t << ": " << got << " vs " << *want;
      else EXPECT_NEAR(got, *want, row.tolerance) << Narrow(name) << " at " << t;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

class QuantityCharts : public testing::TestWithParam<Row> {};

TEST_P(QuantityCharts, ValuesAgreeWithTheModelForOneSatelliteAListAndAllActive) {
  OrbitChartHost host;
  for (Mode m : {Mode::Single, Mode::List, Mode::ListAcrossMembers, Mode::AllActive}) CheckChart(host, GetParam(), m);
}

INSTANTIATE_TEST_SUITE_P(Orbit, QuantityCharts, testing::ValuesIn(kRows), [](const testing::TestParamInfo<Row>& info) {
  return "Type" + std::to_string(info.param.type);
});

}  // namespace
