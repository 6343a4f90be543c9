#include "model/sensors/SwathGeneration.h"

#include <cmath>
#include <functional>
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

// Allowed stretches are found on samples this far apart, their ends refined to 1 ms.
constexpr double kStretchStepS = 20.0;
constexpr double kRefineS = 1e-3;

// The stretches of [a, b] where allowed holds.
std::vector<std::pair<DATE, DATE>> Stretches(const std::function<bool(DATE)>& allowed, DATE a, DATE b) {
  // The instant in (lo, hi] where allowed changes from its value at lo.
  auto refine = [&](DATE lo, DATE hi) {
    const bool from = allowed(lo);
    while (SecondsBetween(lo, hi) > kRefineS) {
      const DATE mid = AddSeconds(lo, 0.5 * SecondsBetween(lo, hi));
      (allowed(mid) == from ? lo : hi) = mid;
    }
    return hi;
  };
  std::vector<std::pair<DATE, DATE>> out;
  const long steps = static_cast<long>(std::ceil(SecondsBetween(a, b) / kStretchStepS));
  bool inside = allowed(a);
  DATE opened = a, previous = a;
  for (long k = 1; k <= steps; ++k) {
    const DATE t = k == steps ? b : AddSeconds(a, k * kStretchStepS);
    if (allowed(t) != inside) {
      const DATE change = refine(previous, t);
      if (inside) out.push_back({opened, change});
      opened = change;
      inside = !inside;
    }
    previous = t;
  }
  if (inside && Before(opened, b)) out.push_back({opened, b});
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

  // A mode without a beam sees nothing: it has no swath (Compute would refuse one).
  double firstDeg = 0.0, lastDeg = 0.0;
  if (!mode.geometry || !mode.geometry->Edges(firstDeg, lastDeg)) return {};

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
  const bool ascendingOnly = mode.ascendingOnly && mode.ascendingOnly->enabled;
  const bool daylightOnly = mode.daylightOnly && mode.daylightOnly->enabled;
  const SunEphemeris& sun = satellite.Context()->Sun();
  // The options as Compute applies them to footprints: heading north, footprint centre sunlit.
  auto allowed = [&](const Swath& probe, DATE t) {
    if (ascendingOnly && !(probe.orbit->PathAt(t).StateTodCovered(t).velocityMPerS.z > 0.0)) return false;
    if (!daylightOnly) return true;
    auto footprint = probe.FootprintAt(t);
    if (!footprint) return false;
    double lat = 0.0, lon = 0.0;
    SurfaceLatLonDeg(footprint->ecefM[footprint->ecefM.size() / 2], probe.SurfaceModel(), lat, lon);
    return SunZenithAngleDeg(sun, t, lat, lon) < 90.0;
  };

  std::vector<Ref<Swath>> out;
  DATE a = start;
  while (Before(a, end)) {
    const DATE node = NextAscendingNode(orbit->Resolve(a).Path(), a);
    // No node found (an orbit that never crosses the equator plane): the rest of the span.
    const DATE b = node == kNoInstant || !Before(node, end) ? end : node;
    if (!Before(a, b)) break;  // a node search that does not advance ends the walk
    if (!ascendingOnly && !daylightOnly) {
      out.push_back(make(a, b));
    } else {
      auto probe = make(a, b);
      for (const auto& [p, q] : Stretches([&](DATE t) { return allowed(*probe, t); }, a, b))
        if (Before(p, q)) out.push_back(make(p, q));
    }
    a = b;
  }
  return out;
}

}  // namespace model
