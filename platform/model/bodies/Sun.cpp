#include "model/bodies/Sun.h"

#include "halvex/Units.h"

#include "model/bodies/Constants.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace model {

Vec3 SunPositionTodFullM(AutomationDate date) {
  // TDB = TT to 2 ms, far below what a Sun direction can show.
  const JulianDate tt = AutomationDateToJulianDateTt(date);
  double heliocentric[2][3], barycentric[2][3];
  eraEpv00(tt.jd1, tt.jd2, heliocentric, barycentric);
  // Geocentric Sun: minus the Earth's heliocentric position (au, ICRS axes). The Sun's own light
  // time moves it by 1e-6 au, so the geometric direction stands.
  double direction[3], distanceAu = 0.0;
  const double geocentric[3] = {-heliocentric[0][0], -heliocentric[0][1], -heliocentric[0][2]};
  eraPn(const_cast<double*>(geocentric), &distanceAu, direction);
  double velocityOverC[3];
  for (int k = 0; k < 3; ++k) velocityOverC[k] = barycentric[1][k] * ERFA_DAU / ERFA_DAYSEC / ERFA_CMPS;
  const double v2 =
      velocityOverC[0] * velocityOverC[0] + velocityOverC[1] * velocityOverC[1] + velocityOverC[2] * velocityOverC[2];
  double apparent[3];
  eraAb(direction, velocityOverC, distanceAu, std::sqrt(1.0 - v2), apparent);
  double npb[3][3], tod[3];
  eraPnm06a(tt.jd1, tt.jd2, npb);
  eraRxp(npb, apparent, tod);
  const double distanceM = distanceAu * kAstronomicalUnitM;
  return {tod[0] * distanceM, tod[1] * distanceM, tod[2] * distanceM};
}

Vec3 SunEphemeris::NodePositionM(std::int64_t node) const {
  Slot& slot = slots_[static_cast<std::uint64_t>(node) % slots_.size()];
  if (slot.node != node) {
    slot.node = node;
    slot.positionM = SunPositionTodFullM(ContinuousDaysToAutomationDate(static_cast<double>(node) * kNodeSpacingDays));
  }
  return slot.positionM;
}

Vec3 SunEphemeris::PositionTodM(AutomationDate date) const {
  const double x = AutomationDateToContinuousDays(date) / kNodeSpacingDays;
  const double base = std::floor(x);
  const double s = x - base;  // in [0, 1): between nodes base and base + 1
  const auto n = static_cast<std::int64_t>(base);
  // Lagrange weights for nodes at -1, 0, 1, 2.
  const double w0 = -s * (s - 1.0) * (s - 2.0) / 6.0;
  const double w1 = (s + 1.0) * (s - 1.0) * (s - 2.0) / 2.0;
  const double w2 = -(s + 1.0) * s * (s - 2.0) / 2.0;
  const double w3 = (s + 1.0) * s * (s - 1.0) / 6.0;
  return w0 * NodePositionM(n - 1) + w1 * NodePositionM(n) + w2 * NodePositionM(n + 1) + w3 * NodePositionM(n + 2);
}

}  // namespace model

#include "model/frames/Frames.h"

namespace model {
double SunZenithAngleDeg(const SunEphemeris& sun, AutomationDate date, double latitudeDeg, double longitudeDeg) {
  const Vec3 point = GeodeticToEcef({latitudeDeg, longitudeDeg, 0.0});
  const Vec3 sunEcef = TodToEcefPosition(sun.PositionTodM(date), date);
  return ToDegrees(AngleBetweenRad(EllipsoidNormalEcef(latitudeDeg, longitudeDeg), sunEcef - point));
}
}  // namespace model
