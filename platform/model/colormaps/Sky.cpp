/*
 * Turns an instant and a place into Sun or Moon angles by rotating the body's true-of-date
 * position to Earth-fixed axes and looking at it from the place. The Moon comes either straight
 * from ERFA or through a small cache of interpolated nodes. The cloud probability is a separate
 * closed formula.
 */
#include "model/colormaps/Sky.h"

#include <erfa.h>

#include <algorithm>
#include <cmath>

#include "model/bodies/Constants.h"
#include "model/contacts/Contacts.h"
#include "model/frames/Frames.h"

namespace model {
namespace {

SkyAngles AnglesOf(Vec3 bodyTodM, AutomationDate t, double lat, double lon) {
  const StationFrame place = MakeStationFrame({lat, lon, 0.0});
  const LookAngle look = LookAngleFromStation(place, TodToEcefPosition(bodyTodM, t));
  return {90.0 - look.elevationDeg, look.elevationDeg, look.azimuthDeg};
}

}  // namespace

SkyAngles SunAnglesAt(const SunEphemeris& sun, AutomationDate t, double lat, double lon) {
  return AnglesOf(sun.PositionTodM(t), t, lat, lon);
}

Vec3 MoonPositionTodM(AutomationDate t) {
  const JulianDate tt = AutomationDateToJulianDateTt(t);
  double pv[2][3], npb[3][3], tod[3];
  eraMoon98(tt.jd1, tt.jd2, pv);
  eraPnm06a(tt.jd1, tt.jd2, npb);
  eraRxp(npb, pv[0], tod);
  return {tod[0] * kAstronomicalUnitM, tod[1] * kAstronomicalUnitM, tod[2] * kAstronomicalUnitM};
}

SkyAngles MoonAnglesAt(AutomationDate t, double lat, double lon) { return AnglesOf(MoonPositionTodM(t), t, lat, lon); }

Vec3 MoonEphemeris::PositionTodM(AutomationDate t) const {
  const double x = AutomationDateToContinuousDays(t) / kNodeSpacingDays;
  // floor, not truncation, keeps s in [0, 1) for negative days too. Day 100.3 gives x = 401.2, so
  // s = 0.2 and the nodes are 400 to 403.
  const double base = std::floor(x), s = x - base;
  const auto n = static_cast<std::int64_t>(base);
  auto node = [this](std::int64_t k) {
    // The unsigned cast keeps negative nodes in range. Four consecutive nodes fall in four
    // different slots, so one interpolation never evicts its own nodes.
    Slot& slot = slots_[static_cast<std::uint64_t>(k) % slots_.size()];
    if (slot.node != k) {
      slot.node = k;
      slot.positionM = MoonPositionTodM(ContinuousDaysToAutomationDate(static_cast<double>(k) * kNodeSpacingDays));
    }
    return slot.positionM;
  };
  // Lagrange weights for nodes at -1, 0, 1, 2.
  const double w0 = -s * (s - 1.0) * (s - 2.0) / 6.0, w1 = (s + 1.0) * (s - 1.0) * (s - 2.0) / 2.0;
  const double w2 = -(s + 1.0) * s * (s - 2.0) / 2.0, w3 = (s + 1.0) * s * (s - 1.0) / 6.0;
  return w0 * node(n - 1) + w1 * node(n) + w2 * node(n + 1) + w3 * node(n + 2);
}

SkyAngles MoonAnglesAt(const MoonEphemeris& moon, AutomationDate t, double lat, double lon) {
  return AnglesOf(moon.PositionTodM(t), t, lat, lon);
}

double CloudProbability(double lat, AutomationDate t, bool land) {
  // Month as a continuous number, 0 at 1 January: the tropical band moves with the seasons.
  const double days = AutomationDateToContinuousDays(t);
  const double year = std::fmod(days - 1.0, kTropicalYearDays) / kTropicalYearDays;  // 1900-01-01 is day 1
  // fmod keeps the sign of its argument, so dates before 1900 need a year added.
  const double month = 12.0 * (year < 0 ? year + 1 : year);
  // The band peaks at 6 degrees north at month 6.5 and at 6 degrees south at month 0.5.
  const double band = 6.0 * std::sin(kTwoPi * (month - 3.5) / 12.0);
  auto bump = [](double x, double centre, double width) {
    return std::exp(-((x - centre) / width) * ((x - centre) / width));
  };
  const double a = std::abs(lat);
  // Only the tropical band uses the signed latitude. At 60 degrees over ocean p is about 0.55 +
  // 0.25 = 0.80, over land about 0.70.
  double p = 0.55 + 0.25 * bump(lat, band, 8.0) - 0.3 * bump(a, 24.0, 9.0) + 0.25 * bump(a, 60.0, 12.0) -
             0.2 * bump(a, 88.0, 12.0);
  if (land) p -= 0.1 + 0.1 * bump(a, 24.0, 9.0);
  return std::clamp(p, 0.05, 0.95);
}

}  // namespace model
