// Gaseous attenuation against independent references: ITU-R Study Group 3's validation examples
// for P.676-13 (CG-3M3J-13-ValEx-Rev8.3, sheets "P.676-13 SpAtt" and "P.676-13 A1 Slant"), the
// US Standard Atmosphere 1976 tables (NOAA-S/T 76-1562, Table I), and an Annex 1 sum computed
// independently for this model that reproduces those examples (tests/data/make_atmosphere_reference.py,
// its table in tests/data/atmosphere_reference.csv). The members are called through the wrappers.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "celdralib/automation/Vormek.h"
#include "model/atmosphere/Atmosphere.h"
#include "model/bodies/Constants.h"
#include "model/frames/Frames.h"
#include "model/scenario/Scenario.h"
#include "model/dispatch/FailureCode.h"

using namespace model;

namespace {

using model::failures::CodeOf;
using model::failures::kInvalid;

double Relative(double value, double reference) { return std::fabs(value / reference - 1.0); }

// The validation examples' state: 1013.25 hPa of dry air, 288.15 K, 7.5 g/m^3 of water vapour.
AtmosphereState ValidationState() {
  AtmosphereState s;
  s.temperatureK = 288.15;
  s.vapourDensityGPerM3 = 7.5;
  s.vapourPressureHPa = 7.5 * 288.15 / 216.7;
  s.pressureHPa = 1013.25 + s.vapourPressureHPa;
  return s;
}

struct Atmosphere : testing::Test {
  Ref<Kelmor> k = Kelmor::Create();
  Vormek::CKelmor root{k.AddRefed()};
  Vormek::CXAtmosphere atm = root.Atmosphere();
};

}  // namespace

TEST(AtmosphereModel, SpecificAttenuationMatchesTheValidationExamples) {
  struct Case {
    double f, dry, vapour;  // GHz, dB/km (0: the example gives none)
  };
  const Case cases[] = {
      {12, 0.0086983, 0.0095354}, {22, 0, 0.174207},         {60, 14.62347, 0.154842},
      {118, 1.134866, 0},         {130, 0.041509, 0.751845}, {183, 0, 27.66501},
  };
  GasSpectrum gas(ValidationState());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f);
    if (c.dry) { EXPECT_LT(Relative(gas.DryAirDbPerKm(c.f), c.dry), 1e-3); }
    if (c.vapour) { EXPECT_LT(Relative(gas.WaterVapourDbPerKm(c.f), c.vapour), 1e-3); }
  }
  EXPECT_EQ(gas.DbPerKm(0.0, false), 0.0);
}

TEST(AtmosphereModel, ProfileMatchesTheStandardAtmosphere) {
  struct Case {
    double km, kelvin, hPa;
  };
  const Case cases[] = {{0, 288.150, 1013.25},
                        {5, 255.676, 540.48},
                        {10, 223.252, 265.00},
                        {20, 216.650, 55.293},
                        {50, 270.650, 0.79779}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.km);
    AtmosphereState s = ReferenceAtmosphere(c.km);
    EXPECT_NEAR(s.temperatureK, c.kelvin, 0.01);
    EXPECT_LT(Relative(s.pressureHPa, c.hPa), 5e-4);
  }
  // Water vapour: 7.5 g/m^3 at the ground with a 2 km scale height, then a mixing ratio of 2e-6.
  EXPECT_NEAR(ReferenceAtmosphere(0).vapourDensityGPerM3, 7.5, 1e-12);
  EXPECT_NEAR(ReferenceAtmosphere(4).vapourDensityGPerM3, 7.5 * std::exp(-2.0), 1e-12);
  AtmosphereState high = ReferenceAtmosphere(40);
  EXPECT_NEAR(high.vapourPressureHPa / high.pressureHPa, 2e-6, 1e-15);
  // Continuous across the join at 86 km and up to the top; no gas above it.
  EXPECT_LT(Relative(ReferenceAtmosphere(85.999).pressureHPa, ReferenceAtmosphere(86.0).pressureHPa), 2e-3);
  EXPECT_NEAR(ReferenceAtmosphere(100).temperatureK, 195.08, 0.05);
  EXPECT_EQ(ReferenceAtmosphere(100.001).pressureHPa, 0.0);
  EXPECT_EQ(SpecificAttenuationDbPerKm(100.001, 60, false), 0.0);
}

TEST_F(Atmosphere, MembersMatchTheIndependentSum) {
  EXPECT_LT(Relative(atm.SpecificAttenuation(0.0, 22.235), 0.193345), 3e-3);
  EXPECT_LT(Relative(atm.SpecificAttenuation(0.0, 60.0), 14.6557), 3e-3);
  EXPECT_LT(Relative(atm.SpecificAttenuation(5.0, 60.0), 11.4142), 3e-3);
  EXPECT_LT(Relative(atm.SpecificAttenuation(10.0, 183.31), 0.91861), 3e-3);
  EXPECT_LT(Relative(atm.DryAirAttenuation(0.0, 60.0), 14.5021), 3e-3);
  EXPECT_LT(Relative(atm.SlantAttenuation(28.0, 0.0, 100.0, 30.0, TRUE), 0.18638), 3e-3);
  // The validation example's slant path: 28 GHz at 30 deg from the ground to 100 km.
  EXPECT_LT(Relative(atm.SlantAttenuation(28.0, 0.0, 100.0, 30.0, FALSE), 0.470812), 5e-3);
}

// The script's table: a grid of heights and frequencies over the lines, and slant paths.
TEST_F(Atmosphere, MembersMatchTheScriptTable) {
  std::ifstream in(std::string(CELDRA_SOURCE_DIR) + "/tests/data/atmosphere_reference.csv");
  ASSERT_TRUE(in) << "tests/data/atmosphere_reference.csv";
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("kind", 0) == 0) continue;
    std::istringstream s(line);
    std::string kind;
    double f, a, b, c, expected;
    char comma;
    std::getline(s, kind, ',');
    s >> f >> comma >> a >> comma >> b >> comma >> c >> comma >> expected;
    SCOPED_TRACE(line);
    double got = kind == "total"   ? atm.SpecificAttenuation(a, f)
                 : kind == "dry"   ? atm.DryAirAttenuation(a, f)
                 : kind == "slant" ? atm.SlantAttenuation(f, a, b, c, FALSE)
                                   : atm.SlantAttenuation(f, a, b, c, TRUE);
    EXPECT_LT(Relative(got, expected), 3e-3);
    ++rows;
  }
  EXPECT_GT(rows, 0);
}

TEST_F(Atmosphere, DomainAndItsEdges) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Bad {
    std::function<void()> call;
    const wchar_t* named;
  };
  const Bad bad[] = {
      {[&] { atm.SpecificAttenuation(-1.0, 10.0); }, L"height -1"},
      {[&] { atm.DryAirAttenuation(0.0, nan); }, L"frequency nan"},
      {[&] { atm.SlantAttenuation(-2.0, 0.0, 100.0, 30.0, TRUE); }, L"frequency -2"},
      {[&] { atm.SlantAttenuation(20.0, 0.0, inf, 30.0, TRUE); }, L"upper height inf"},
      {[&] { atm.SlantAttenuation(20.0, 0.0, 100.0, 181.0, TRUE); }, L"elevation 181"},
      {[&] { atm.SlantAttenuation(20.0, 0.0, 100.0, -0.5, TRUE); }, L"elevation -0.5"},
      {[&] { atm.PathAttenuation(20.0, 0.0, 0.0, nan, 0.0, 0.0, 7000.0, TRUE); }, L"first position"},
  };
  for (const Bad& b : bad) {
    std::wstring text;
    EXPECT_EQ(CodeOf(b.call, &text), kInvalid) << std::wstring(b.named).size();
    EXPECT_NE(text.find(b.named), std::wstring::npos) << std::string(text.begin(), text.end());
  }
  // Every other input has a value.
  double up = atm.SlantAttenuation(60.0, 0.0, 100.0, 40.0, FALSE);
  EXPECT_EQ(atm.SlantAttenuation(60.0, 100.0, 0.0, 40.0, FALSE), up);   // the same path
  EXPECT_EQ(atm.SlantAttenuation(60.0, 0.0, 100.0, 140.0, FALSE), up);  // seen the other way
  EXPECT_EQ(atm.SlantAttenuation(60.0, 0.0, 500.0, 40.0, FALSE), up);   // no gas above 100 km
  EXPECT_EQ(atm.SlantAttenuation(60.0, 120.0, 500.0, 40.0, FALSE), 0.0);
  EXPECT_EQ(atm.SlantAttenuation(60.0, 10.0, 10.0, 40.0, FALSE), 0.0);
  EXPECT_EQ(atm.SlantAttenuation(0.0, 0.0, 100.0, 40.0, FALSE), 0.0);
  EXPECT_EQ(atm.SpecificAttenuation(150.0, 60.0), 0.0);
  EXPECT_EQ(atm.SpecificAttenuation(0.0, 0.0), 0.0);
  // Grazing at the ground: finite, longer than any steeper path.
  double grazing = atm.SlantAttenuation(22.0, 0.0, 100.0, 0.0, FALSE);
  EXPECT_TRUE(std::isfinite(grazing));
  EXPECT_GT(grazing, atm.SlantAttenuation(22.0, 0.0, 100.0, 1.0, FALSE));
  // A path from above the lower layers sees less of the gas.
  EXPECT_LT(atm.SlantAttenuation(22.0, 5.0, 100.0, 30.0, FALSE), atm.SlantAttenuation(22.0, 0.0, 100.0, 30.0, FALSE));
}

TEST_F(Atmosphere, PathAttenuationAlongStraightSegments) {
  const double f = 28.0;
  // Straight up from the ground at 40 deg latitude: the zenith slant path.
  Geodetic ground{40.0, 10.0, 0.0}, top{40.0, 10.0, 100e3};
  Vec3 a = 1e-3 * GeodeticToEcef(ground), b = 1e-3 * GeodeticToEcef(top);
  for (BOOL dry : {FALSE, TRUE}) {
    double zenith = atm.SlantAttenuation(f, 0.0, 100.0, 90.0, dry);
    EXPECT_LT(Relative(atm.PathAttenuation(f, a.x, a.y, a.z, b.x, b.y, b.z, dry), zenith), 5e-3);
    EXPECT_LT(Relative(atm.PathAttenuation(f, b.x, b.y, b.z, a.x, a.y, a.z, dry), zenith), 5e-3);
  }
  // Along the axis through the Earth: only the parts above the surface count, twice the zenith.
  double pole = kEarthPolarRadiusM / 1e3 + 100.0;
  EXPECT_LT(Relative(atm.PathAttenuation(f, 0, 0, pole + 500, 0, 0, -pole - 500, FALSE),
                     2 * atm.SlantAttenuation(f, 0.0, 100.0, 90.0, FALSE)),
            5e-3);
  // Between two satellites whose line stays above 100 km: nothing.
  double r = kEarthEquatorialRadiusM / 1e3 + 700.0;
  EXPECT_EQ(atm.PathAttenuation(f, r, 0, 0, r * std::cos(0.5), r * std::sin(0.5), 0, FALSE), 0.0);
  EXPECT_EQ(atm.PathAttenuation(f, r, 0, 0, r, 0, 0, FALSE), 0.0);
  // A grazing segment in the equatorial plane whose lowest point is 5 km up, against a plain
  // midpoint sum along the line at 10 m steps.
  double closest = kEarthEquatorialRadiusM / 1e3 + 5.0, half = 1500.0;
  Vec3 p{closest, -half, 0.0}, q{closest, half, 0.0};
  double sum = 0.0;
  const int steps = 300000;
  for (int i = 0; i < steps; ++i) {
    Vec3 x = p + ((i + 0.5) / steps) * (q - p);
    double h = GeodeticHeightM(1e3 * x) / 1e3;
    if (h <= 100.0) sum += SpecificAttenuationDbPerKm(h, f, false);
  }
  sum *= 2 * half / steps;
  EXPECT_LT(Relative(atm.PathAttenuation(f, p.x, p.y, p.z, q.x, q.y, q.z, FALSE), sum), 5e-3);
}
