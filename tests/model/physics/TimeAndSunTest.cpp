#include "halvex/Units.h"
#include "model/bodies/Constants.h"
#include "model/bodies/Sun.h"
#include "model/time/AutomationDate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace model;

namespace {
constexpr double kDeg = ToRadians(1.0);
// Required accuracy of the Sun's direction (deg).
constexpr double kSunDirectionToleranceDeg = 0.01;
}  // namespace

TEST(AutomationDate, NegativeDatesCountTheFractionForward) {
  struct Row {
    const char* regime;
    double date;
    double continuous;
  };
  const Row rows[] = {
      {"epoch", 0.0, 0.0},
      {"positive noon", 1.5, 1.5},
      {"day before, 06:00", -1.25, -0.75},
      {"two days before, 18:00", -2.75, -1.25},
      {"day before, midnight", -1.0, -1.0},
      {"a century before", -36524.5, -36523.5},
  };
  for (const Row& r : rows) {
    EXPECT_DOUBLE_EQ(AutomationDateToContinuousDays(r.date), r.continuous) << r.regime;
    EXPECT_DOUBLE_EQ(ContinuousDaysToAutomationDate(r.continuous), r.date) << r.regime;
  }
  // Six hours after 1899-12-29 18:00 is 1899-12-30 00:00; twelve hours before 00:00 is 12:00 the day before.
  EXPECT_NEAR(AddSeconds(-1.75, 6 * 3600.0), 0.0, 1e-12);
  EXPECT_NEAR(AddSeconds(0.0, -12 * 3600.0), -1.5, 1e-12);
  EXPECT_NEAR(SecondsBetween(-1.25, 0.25), 86400.0, 1e-6);
}

TEST(AutomationDate, LeapSecondsAndEarthRotation) {
  // 2017-01-01 onwards TAI-UTC = 37 s (IERS Bulletin C); 1972-01-01 it was 10 s.
  EXPECT_NEAR(TtMinusUtcSeconds(45000.0), 37.0 + 32.184, 1e-9);
  EXPECT_NEAR(TtMinusUtcSeconds(26299.5), 10.0 + 32.184, 1e-9);
  EXPECT_NEAR(TtMinusUtcSeconds(-1000.0), 32.184, 1e-9);
  // ERA at 2000-01-01 12:00 UT1 is 2 pi x 0.7790572732640 (IERS Conventions 2010, eq. 5.15).
  EXPECT_NEAR(EarthRotationAngleRad(36526.5), kTwoPi * 0.7790572732640, 1e-12);
  // GAST from the IAU 1982 GMST formula (Aoki et al. 1982) written out here, plus the equation
  // of the equinoxes, which never exceeds 1.2 s of time (0.005 deg): agreement within 0.006 deg.
  for (double date : {36526.5, 40000.25, 45000.8, 47000.1}) {
    const double tu = (date - 36526.5) / 36525.0;
    const double gmstSeconds = 67310.54841 + (876600.0 * 3600.0 + 8640184.812866) * tu + 0.093104 * tu * tu;
    const double gmst = std::fmod(gmstSeconds / 240.0, 360.0);
    double diff = std::remainder(GreenwichApparentSiderealTimeRad(date) / kDeg - gmst, 360.0);
    EXPECT_LT(std::fabs(diff), 0.006) << date;
  }
}

namespace {
struct SunRow {
  std::string utc;
  double date, raDeg, decDeg, distanceAu;
};

std::vector<SunRow> ReadSunReference() {
  std::ifstream in(std::string(CELDRA_SOURCE_DIR) + "/tests/data/sun_reference.csv");
  std::vector<SunRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("utc,", 0) == 0) continue;
    std::stringstream s(line);
    SunRow r;
    std::string field;
    std::getline(s, r.utc, ',');
    std::getline(s, field, ',');
    r.date = std::stod(field);
    std::getline(s, field, ',');
    r.raDeg = std::stod(field);
    std::getline(s, field, ',');
    r.decDeg = std::stod(field);
    std::getline(s, field, ',');
    r.distanceAu = std::stod(field);
    rows.push_back(r);
  }
  return rows;
}

double AngleToReferenceDeg(Vec3 model, const SunRow& r) {
  const Vec3 ref{std::cos(r.decDeg * kDeg) * std::cos(r.raDeg * kDeg),
                 std::cos(r.decDeg * kDeg) * std::sin(r.raDeg * kDeg), std::sin(r.decDeg * kDeg)};
  return AngleBetweenRad(model, ref) / kDeg;
}
}  // namespace

// Compared frame: apparent geocentric, true equator and equinox of date (PyEphem g_ra/g_dec).
TEST(Sun, MatchesTheAlmanacReference) {
  const auto rows = ReadSunReference();
  ASSERT_EQ(rows.size(), 12u);
  const SunEphemeris interpolated;
  for (const SunRow& r : rows) {
    const Vec3 full = SunPositionTodFullM(r.date);
    EXPECT_LT(AngleToReferenceDeg(full, r), kSunDirectionToleranceDeg) << r.utc;
    EXPECT_LT(AngleToReferenceDeg(interpolated.PositionTodM(r.date), r), kSunDirectionToleranceDeg) << r.utc;
    EXPECT_NEAR(Norm(full) / kAstronomicalUnitM, r.distanceAu, 1e-5) << r.utc;
  }
}

TEST(Sun, InterpolationFollowsTheFullEphemeris) {
  const SunEphemeris sun;
  // Between nodes, on a node, and before 1899-12-30 where the date's fraction runs forward.
  for (double date : {45000.0, 45000.13, 45000.5, 45000.77, -1.25, -400.6}) {
    const Vec3 full = SunPositionTodFullM(date);
    EXPECT_LT(AngleBetweenRad(full, sun.PositionTodM(date)) / kDeg, 1e-5) << date;
    EXPECT_NEAR(Norm(sun.PositionTodM(date)) / Norm(full), 1.0, 1e-8) << date;
  }
}

TEST(Sun, ZenithAngleAtTheSubsolarPointAndItsAntipode) {
  const SunEphemeris sun;
  const double date = 45477.6565972222;
  // The subsolar point from the reference RA/Dec and the model's sidereal time.
  const double decDeg = 22.78887758, raDeg = 104.28491453;
  const double lonDeg = std::remainder(raDeg - GreenwichApparentSiderealTimeRad(date) / kDeg, 360.0);
  const double lat = decDeg;  // the geodetic normal points at the Sun: its latitude is the declination
  EXPECT_LT(SunZenithAngleDeg(sun, date, lat, lonDeg), 0.02);
  EXPECT_GT(SunZenithAngleDeg(sun, date, -lat, lonDeg + 180.0), 179.98);
}
