#include "model/sensors/SwathGeneration.h"

#include <cmath>
#include <optional>
#include <string>

#include "model/bodies/Constants.h"
#include "model/bodies/Sun.h"
#include "model/events/Events.h"

namespace model {

namespace {

[[noreturn]] void Fail(const wchar_t* detail) { throw DispatchFailure{DispatchError::InvalidArgument, detail}; }

bool Before(DATE a, DATE b) { return TimeOrderKey(a) < TimeOrderKey(b); }

DATE AddSeconds(DATE t, double seconds) {
  return ContinuousDaysToAutomationDate(AutomationDateToContinuousDays(t) + seconds / kSecondsPerDay);
}

const Sensor* SensorOf(const Satellite& satellite, const SensorMode& mode) {
  for (const auto& sensor : satellite.sensors->items) {
    if (sensor->fieldOfRegard.get() == &mode) return sensor.get();
    for (const auto& m : sensor->modes->items)
      if (m.get() == &mode) return sensor.get();
  }
  return nullptr;
}

// Daylight stretches are found on samples this far apart, their ends refined to 1 ms.
constexpr double kDaylightStepS = 20.0;
constexpr double kRefineS = 1e-3;

// The sunlit stretches of [a, b] of the footprint centre of probe (which has the swath's orbit,
// attitude and geometry).
std::vector<std::pair<DATE, DATE>> SunlitStretches(const Swath& probe, const SunEphemeris& sun, DATE a, DATE b) {
  double first = 0.0, last = 0.0;
  probe.geometry->Edges(first, last);
  auto lit = [&](DATE t) {
    auto footprint = probe.FootprintAt(t);
    if (!footprint) return false;
    double lat = 0.0, lon = 0.0;
    SurfaceLatLonDeg(footprint->ecefM[footprint->ecefM.size() / 2], probe.SurfaceModel(), lat, lon);
    return SunZenithAngleDeg(sun, t, lat, lon) < 90.0;
  };
  // The instant in (lo, hi] where lit changes from its value at lo.
  auto refine = [&](DATE lo, DATE hi) {
    const bool from = lit(lo);
    while (SecondsBetween(lo, hi) > kRefineS) {
      const DATE mid = AddSeconds(lo, 0.5 * SecondsBetween(lo, hi));
      (lit(mid) == from ? lo : hi) = mid;
    }
    return hi;
  };
  std::vector<std::pair<DATE, DATE>> out;
  const double span = SecondsBetween(a, b);
  const long steps = static_cast<long>(std::ceil(span / kDaylightStepS));
  std::optional<DATE> open;
  if (lit(a)) open = a;
  DATE previous = a;
  for (long k = 1; k <= steps; ++k) {
    const DATE t = k == steps ? b : AddSeconds(a, k * kDaylightStepS);
    const bool now = lit(t);
    if (now != open.has_value()) {
      const DATE change = refine(previous, t);
      if (open) {
        out.push_back({*open, change});
        open.reset();
      } else {
        open = change;
      }
    }
    previous = t;
  }
  if (open && Before(*open, b)) out.push_back({*open, b});
  return out;
}

}  // namespace

std::vector<Ref<Swath>> GenerateSwaths(const Satellite& satellite, const SensorMode& mode) {
  Orbit* orbit = satellite.CurrentOrbit();
  if (!orbit) Fail(L"(the satellite has no orbit)");
  const DATE start = orbit->spanStart, end = orbit->spanEnd;
  if (start == 0 && end == 0) Fail(L"(the satellite's orbit has no span: set SpanStart and SpanEnd)");
  if (!std::isfinite(start) || !std::isfinite(end) || Before(end, start))
    Fail(L"(the orbit's span ends before it starts)");

  const Sensor* sensor = SensorOf(satellite, mode);
  Attitude* attitude = satellite.AttitudeFor(*orbit);
  auto make = [&](DATE a, DATE b) {
    auto swath = Make<Swath>(mode.Context(), std::to_wstring(orbit->OrbitNumberAt(a)), a, b);
    swath->orbit = orbit;
    swath->attitude = attitude ? Ref<Attitude>(attitude) : satellite.attitude;
    swath->geometry = mode.geometry;
    swath->daylightOnly = mode.daylightOnly;
    swath->ascendingOnly = mode.ascendingOnly;
    swath->value40 = mode.value59;
    swath->value41 = mode.value60;
    if (sensor) {
      swath->instrument = sensor->instrument;
      swath->number60 = sensor->kind;
      swath->sensorSerial = sensor->serial;
    }
    return swath;
  };
  double first = 0.0, last = 0.0;
  const bool hasBeams = mode.geometry && mode.geometry->Edges(first, last);
  const bool ascendingOnly = mode.ascendingOnly && mode.ascendingOnly->enabled;
  const bool daylightOnly = hasBeams && mode.daylightOnly && mode.daylightOnly->enabled;

  std::vector<Ref<Swath>> out;
  auto keep = [&](DATE a, DATE b) {
    if (!Before(a, b)) return;  // no zero-length swath
    if (!daylightOnly) return out.push_back(make(a, b));
    auto probe = make(a, b);
    for (const auto& [p, q] : SunlitStretches(*probe, satellite.Context()->Sun(), a, b)) out.push_back(make(p, q));
  };
  DATE a = start;
  while (Before(a, end)) {
    const Trajectory& path = orbit->Resolve(a).Path();
    const DATE node = NextAscendingNode(path, a);
    // No node found (an orbit that never crosses the equator plane): the rest of the span.
    const DATE b = node == kNoInstant || !Before(node, end) ? end : node;
    if (!Before(a, b)) break;  // a node search that does not advance ends the walk
    if (!ascendingOnly) {
      keep(a, b);
    } else if (path.StateTodCovered(a).velocityMPerS.z > 0.0) {
      const DATE descending = NextDescendingNode(path, a);
      keep(a, descending == kNoInstant || Before(b, descending) ? b : descending);
    }
    a = b;
  }
  return out;
}

}  // namespace model
