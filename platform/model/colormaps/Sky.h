#pragma once
// What a place sees of the Sun and the Moon, and the cloud stand-in of the colour maps.
#include <array>
#include <cstdint>

#include "model/bodies/Sun.h"
#include "model/frames/Vector3.h"
#include "model/time/AutomationDate.h"

namespace model {

// Topocentric angles at a place on WGS 84 (geodetic, on the surface), no refraction: zenith and
// elevation of the body's centre, azimuth from north through east, [0, 360).
struct SkyAngles {
  double zenithDeg = 0, elevationDeg = 0, azimuthDeg = 0;
};
SkyAngles SunAnglesAt(const SunEphemeris& sun, AutomationDate t, double latitudeDeg, double longitudeDeg);
// The geocentric Moon, true-of-date (m): ERFA's eraMoon98 (Meeus's series, about 10 arcsec),
// from the GCRS by the IAU 2006/2000A precession-nutation.
Vec3 MoonPositionTodM(AutomationDate t);
SkyAngles MoonAnglesAt(AutomationDate t, double latitudeDeg, double longitudeDeg);

// The Moon at nodes every kNodeSpacingDays, interpolated by a cubic through the four nearest
// (under 1 km, 0.0002 deg), so that a sample never pays the full nutation; not shared between threads.
class MoonEphemeris {
public:
  static constexpr double kNodeSpacingDays = 0.25;
  Vec3 PositionTodM(AutomationDate t) const;

private:
  struct Slot {
    std::int64_t node = INT64_MIN;
    Vec3 positionM;
  };
  mutable std::array<Slot, 64> slots_{};
};
SkyAngles MoonAnglesAt(const MoonEphemeris& moon, AutomationDate t, double latitudeDeg, double longitudeDeg);

// What a thread of the engine keeps of the sky.
struct Ephemerides {
  SunEphemeris sun;
  MoonEphemeris moon;
};

// Cloud probability, a stand-in: no cloud climatology ships with Debian. A smooth function of
// latitude (a tropical band that follows the Sun, dry subtropics, cloudy storm tracks near 60
// deg, clearer poles), of the month (continuous, from the date) and of land or ocean (land a
// little clearer), kept within [0.05, 0.95].
double CloudProbability(double latitudeDeg, AutomationDate t, bool land);

}  // namespace model
