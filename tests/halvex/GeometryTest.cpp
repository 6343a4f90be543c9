#include <gtest/gtest.h>

#include <cmath>

#include "halvex/LatLon.h"
#include "halvex/Plane.h"
#include "halvex/Units.h"
#include "halvex/Vector3.h"

namespace {
constexpr double kTolDeg = 1e-12;  // deg: pure geometry, only rounding error

// Ground-track azimuth as the orbit charts compute it: the meridian plane through r and the
// z axis, north = r x normal, then the signed angle from the velocity to north about r.
double AzimuthDeg(const CVector3& r, const CVector3& v) {
  CPlane plane(r, CVector3(0, 0, 0), CVector3(0, 0, 1));
  const CVector3 reference = CVector3::Cross(r, plane.GetNormal());
  return ToDegrees(CVector3::AngleRadSigned(v, reference, r));
}

// East and north unit vectors at a geocentric latitude and longitude (deg).
CVector3 East(double lonDeg) { return {-std::sin(ToRadians(lonDeg)), std::cos(ToRadians(lonDeg)), 0.0}; }
CVector3 North(double latDeg, double lonDeg) {
  const double la = ToRadians(latDeg), lo = ToRadians(lonDeg);
  return {-std::sin(la) * std::cos(lo), -std::sin(la) * std::sin(lo), std::cos(la)};
}
}  // namespace

TEST(CVector3, Products) {
  const CVector3 a(1, 2, 3), b(-4, 5, 0.5);
  EXPECT_EQ(a.Cross(b), CVector3(2 * 0.5 - 3 * 5, 3 * -4 - 1 * 0.5, 1 * 5 - 2 * -4));
  EXPECT_EQ(CVector3::Cross(a, b), -CVector3::Cross(b, a));
  EXPECT_DOUBLE_EQ(CVector3::Dot(a, b), -4 + 10 + 1.5);
  EXPECT_DOUBLE_EQ(CVector3(3, 4, 12).Length(), 13.0);
  EXPECT_EQ(CVector3().Normalized(), CVector3());
  EXPECT_EQ(a - b + b, a);
}

TEST(CVector3, Angles) {
  EXPECT_NEAR(CVector3(1, 0, 0).AngleRad(CVector3(0, 5, 0)), M_PI / 2, 1e-15);
  EXPECT_NEAR(CVector3(1, 0, 0).AngleRad(CVector3(-2, 0, 0)), M_PI, 1e-15);
  // Nearly parallel vectors: acos of a cosine would lose this to rounding.
  EXPECT_NEAR(CVector3(1, 0, 0).AngleRad(CVector3(1, 1e-9, 0)), 1e-9, 1e-20);
  EXPECT_EQ(CVector3().AngleRad(CVector3(1, 0, 0)), 0.0);
  const CVector3 z(0, 0, 1);
  EXPECT_NEAR(CVector3::AngleRadSigned(CVector3(1, 0, 0), CVector3(0, 1, 0), z), M_PI / 2, 1e-15);
  EXPECT_NEAR(CVector3::AngleRadSigned(CVector3(0, 1, 0), CVector3(1, 0, 0), z), -M_PI / 2, 1e-15);
  // Only the side of the normal counts, not its tilt or length.
  EXPECT_NEAR(CVector3::AngleRadSigned(CVector3(1, 0, 0), CVector3(0, 1, 0), CVector3(0.3, -0.2, 7)), M_PI / 2, 1e-15);
}

TEST(CPlane, NormalFollowsPointOrder) {
  CPlane p(CVector3(0, 0, 0), CVector3(2, 0, 0), CVector3(0, 3, 0));
  EXPECT_EQ(p.GetNormal(), CVector3(0, 0, 1));
  EXPECT_EQ(CPlane(CVector3(0, 0, 0), CVector3(0, 3, 0), CVector3(2, 0, 0)).GetNormal(), CVector3(0, 0, -1));
  EXPECT_DOUBLE_EQ(p.DistanceTo(CVector3(5, 5, -2)), -2.0);
  EXPECT_FALSE(CPlane(CVector3(0, 0, 0), CVector3(1, 1, 1), CVector3(2, 2, 2)).IsValid());
}

TEST(CPlane, GroundTrackAzimuthFromNorthTowardEast) {
  struct Row {
    const char* regime;
    double latDeg, lonDeg, headingDeg;  // heading: clockwise from north
  } rows[] = {
      {"equator, due east", 0, 0, 90},          {"equator, due north", 0, 0, 0},
      {"equator, due west", 0, 0, -90},         {"mid latitude, north-east", 45, 30, 45},
      {"southern, south-east", -60, -150, 135}, {"near 180 longitude, north-west", 10, 179.9, -30},
      {"retrograde pass", 80, 90, -170},
  };
  for (const Row& r : rows) {
    const CVector3 pos = CLatLon(ToRadians(r.latDeg), ToRadians(r.lonDeg)).ToVector3() * 7000.0;
    const double h = ToRadians(r.headingDeg);
    const CVector3 vel = North(r.latDeg, r.lonDeg) * std::cos(h) + East(r.lonDeg) * std::sin(h);
    EXPECT_NEAR(AzimuthDeg(pos, vel * 7.5), r.headingDeg, 1e-9) << r.regime;
  }
}

TEST(CLatLon, FromVector) {
  struct Row {
    const char* regime;
    CVector3 v;
    double latDeg, lonDeg;
  } rows[] = {
      {"+x", {7000, 0, 0}, 0, 0},
      {"+y", {0, 1, 0}, 0, 90},
      {"-x: +180", {-1, 0, 0}, 0, 180},
      {"just below -180", {-1, -1e-12, 0}, 0, -180 + ToDegrees(1e-12)},
      {"north pole", {0, 0, 6357}, 90, 0},
      {"south pole", {0, 0, -1}, -90, 0},
      {"45/45", {1, 1, std::sqrt(2.0)}, 45, 45},
      {"zero vector", {0, 0, 0}, 0, 0},
  };
  for (const Row& r : rows) {
    const CLatLon::Degrees d = CLatLon::FromVector3(r.v).ToDegrees();
    EXPECT_NEAR(d.lat, r.latDeg, kTolDeg) << r.regime;
    EXPECT_NEAR(d.lon, r.lonDeg, kTolDeg) << r.regime;
  }
  // Invariant: direction -> lat/lon -> direction.
  const CVector3 v(-3123.5, 4711.25, -2200.0);
  const CVector3 back = CLatLon(v).ToVector3() * v.Length();
  EXPECT_NEAR((back - v).Length(), 0.0, 1e-9);
}
