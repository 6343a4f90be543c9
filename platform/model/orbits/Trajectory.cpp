/*
 * Derives an orbit's lookups from its osculating query and puts dates in time order. The state
 * queries narrow that result to a TOD or Earth-fixed vector and pass an empty answer on. The
 * throwing variants wrap the optional ones, so an orbit that overrides the state query changes the
 * throwing state and the default position lookup with it.
 */
#include "model/orbits/Trajectory.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace model {

// Infinite ends skip the conversion, so they still compare beyond every finite key.
double TimeOrderKey(AutomationDate date) { return std::isinf(date) ? date : AutomationDateToContinuousDays(date); }

bool TimeSpan::Contains(AutomationDate date) const {
  const double key = TimeOrderKey(date);
  return TimeOrderKey(first) <= key && key <= TimeOrderKey(last);
}

// Negated so that a NaN key also counts as empty.
bool TimeSpan::Empty() const { return !(TimeOrderKey(first) <= TimeOrderKey(last)); }

std::optional<StateVector> Trajectory::StateTodIfCovered(AutomationDate date) const {
  const auto s = OsculatingIfCovered(date);
  if (!s) return std::nullopt;
  return s->tod;
}

std::optional<StateVector> Trajectory::StateEcefIfCovered(AutomationDate date) const {
  const auto s = StateTodIfCovered(date);
  if (!s) return std::nullopt;
  return TodToEcef(*s, date);
}

namespace {
[[noreturn]] void ThrowNoData(AutomationDate date) {
  char text[96];
  std::snprintf(text, sizeof text, "the orbit has no data at date %.8f", date);
  throw std::out_of_range(text);
}
}  // namespace

OsculatingState Trajectory::OsculatingCovered(AutomationDate date) const {
  auto s = OsculatingIfCovered(date);
  if (!s) ThrowNoData(date);
  return *s;
}

double Trajectory::ArgumentOfLatitudeCoveredRad(AutomationDate date) const {
  return OsculatingCovered(date).argumentOfLatitudeRad;
}

Vec3 Trajectory::PositionTodCoveredM(AutomationDate date) const { return StateTodCovered(date).positionM; }

StateVector Trajectory::StateTodCovered(AutomationDate date) const {
  auto s = StateTodIfCovered(date);
  if (!s) ThrowNoData(date);
  return *s;
}

}  // namespace model
