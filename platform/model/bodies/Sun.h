#pragma once
// bodies/: the Earth (WGS 84 constants in Constants.h, its shadow in Shadow.h) and the Sun.
// The Sun is the apparent geocentric Sun, true-of-date frame (equator and equinox of date):
// ERFA's Earth ephemeris (eraEpv00), annual aberration, IAU 2006/2000A precession-nutation.

#include "model/frames/Vector3.h"
#include "model/time/AutomationDate.h"

#include <array>
#include <cstdint>

namespace model {

// Full-precision apparent Sun, TOD, geocentric (m). About 30 us per call: the reference the
// interpolated ephemeris below is built from.
Vec3 SunPositionTodFullM(AutomationDate date);

// The Sun evaluated at nodes every kNodeSpacingDays and interpolated by a cubic through the four
// nearest nodes (error below 1e-6 degree), so a sample never pays the full ephemeris. Nodes are
// kept in a small direct-mapped table owned by the object; an object is not shared between threads.
class SunEphemeris {
public:
  static constexpr double kNodeSpacingDays = 0.5;

  Vec3 PositionTodM(AutomationDate date) const;
  Vec3 DirectionTod(AutomationDate date) const { return Unit(PositionTodM(date)); }

private:
  struct Slot {
    std::int64_t node = INT64_MIN;
    Vec3 positionM;
  };
  Vec3 NodePositionM(std::int64_t node) const;
  mutable std::array<Slot, 32> slots_{};
};

}  // namespace model

namespace model {
// Solar zenith angle (deg, [0, 180]) at a geodetic point on the ellipsoid: angle between the local
// ellipsoid normal and the direction to the Sun seen from the point.
double SunZenithAngleDeg(const SunEphemeris& sun, AutomationDate date, double latitudeDeg, double longitudeDeg);
}  // namespace model
