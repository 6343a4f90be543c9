#include "model/events/Events.h"

#include "model/bodies/Constants.h"
#include "model/bodies/Shadow.h"
#include "model/frames/Frames.h"
#include "halvex/Units.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace model {

namespace {
constexpr double kMaxSteps = 1e6;
constexpr double kRootToleranceSeconds = 1e-3;
// Longest step of the rate-bounded searches: the rate bound comes from the osculating orbit at
// the start of a search, which a long step would trust too far.
constexpr double kMaxBoundedStepSeconds = 600.0;
// Margin on the rate bounds (the osculating orbit drifts, the shadow's ellipsoid is stretched).
constexpr double kRateSafety = 1.25;
// Where the orbit gives no bound (no elliptic orbit above the surface): the fixed scan.
constexpr double kFallbackScanStepSeconds = 1.0;

bool IsCrossing(double before, double after, CrossingDirection direction, double maxJump) {
  if (std::fabs(after - before) > maxJump) return false;
  const bool rising = before < 0.0 && after >= 0.0;
  const bool falling = before >= 0.0 && after < 0.0;
  switch (direction) {
    case CrossingDirection::Rising: return rising;
    case CrossingDirection::Falling: return falling;
    case CrossingDirection::Either: return rising || falling;
  }
  return false;
}

// Sign change between a (value ga) and b: bisection in seconds from a.
AutomationDate Refine(const std::function<double(AutomationDate)>& g, AutomationDate a, double ga, AutomationDate b) {
  double lo = 0.0, hi = SecondsBetween(a, b);
  const bool loNegative = ga < 0.0;
  for (int k = 0; k < 100 && std::fabs(hi - lo) > kRootToleranceSeconds; ++k) {
    const double mid = 0.5 * (lo + hi);
    ((g(AddSeconds(a, mid)) < 0.0) == loNegative ? lo : hi) = mid;
  }
  return AddSeconds(a, hi);
}

// The part of the span from -> to (either direction) that the orbit covers, same direction;
// none when the orbit has no data. A span wholly outside collapses to one end (no crossing).
struct Span {
  AutomationDate from, to;
};
std::optional<Span> Covered(const Trajectory& orbit, AutomationDate from, AutomationDate to) {
  const TimeSpan c = orbit.Coverage();
  if (c.Empty()) return std::nullopt;
  auto clamp = [&](AutomationDate d) {
    if (TimeOrderKey(d) < TimeOrderKey(c.first)) return c.first;
    if (TimeOrderKey(d) > TimeOrderKey(c.last)) return c.last;
    return d;
  };
  return Span{clamp(from), clamp(to)};
}

AutomationDate FindCoveredCrossing(const Trajectory& orbit, const std::function<double(AutomationDate)>& g,
                                   AutomationDate from, AutomationDate to, double stepSeconds,
                                   CrossingDirection direction, double maxJump = 1e300) {
  const auto span = Covered(orbit, from, to);
  if (!span) return kNoInstant;
  return FindCrossing(g, span->from, span->to, stepSeconds, direction, maxJump);
}

AutomationDate Node(const Trajectory& orbit, AutomationDate t, bool ascending, bool forward) {
  const double period = orbit.NodalPeriodSecondsNear(t);
  // 64 steps per orbit keep u below pi/2 per step even at the perigee of e = 0.7.
  const double step = period / 64.0;
  if (!(step > 0.0) || !std::isfinite(step)) return kNoInstant;
  const double span = 2.0 * period;
  // Ascending: u through 0 upwards; descending: u - pi through 0 upwards. The +-pi wrap is a jump.
  auto g = [&](AutomationDate d) {
    const double u = orbit.ArgumentOfLatitudeCoveredRad(d);
    return WrapPiRad(ascending ? u : u - kPi);
  };
  const double maxJump = kPi;
  if (forward) return FindCoveredCrossing(orbit, g, t, AddSeconds(t, span), step, CrossingDirection::Rising, maxJump);
  // Backwards "at or before t": a crossing exactly at t counts, so start just after it.
  const AutomationDate from = AddSeconds(t, kRootToleranceSeconds);
  return FindCoveredCrossing(orbit, g, from, AddSeconds(from, -span), step, CrossingDirection::Rising, maxJump);
}
}  // namespace

AutomationDate FindCrossing(const std::function<double(AutomationDate)>& g, AutomationDate from, AutomationDate to,
                            double stepSeconds, CrossingDirection direction, double maxJump) {
  const double span = SecondsBetween(from, to);
  if (!(stepSeconds > 0.0) || !std::isfinite(span) || span == 0.0 || std::fabs(span) / stepSeconds > kMaxSteps)
    return kNoInstant;
  const bool forward = span > 0.0;
  const auto count = static_cast<long>(std::ceil(std::fabs(span) / stepSeconds));
  AutomationDate previous = from;
  double gPrevious = g(from);
  for (long k = 1; k <= count; ++k) {
    const double offset = std::min(k * stepSeconds, std::fabs(span));
    const AutomationDate current = AddSeconds(from, forward ? offset : -offset);
    const double gCurrent = g(current);
    // Going backwards the time order of the pair is (current, previous).
    const bool found = forward ? IsCrossing(gPrevious, gCurrent, direction, maxJump)
                               : IsCrossing(gCurrent, gPrevious, direction, maxJump);
    if (found) return forward ? Refine(g, previous, gPrevious, current) : Refine(g, current, gCurrent, previous);
    previous = current;
    gPrevious = gCurrent;
  }
  return kNoInstant;
}

AutomationDate FindCrossingRateBounded(const std::function<double(AutomationDate)>& g, AutomationDate from,
                                       AutomationDate to, double rateBound, double maxStepSeconds,
                                       CrossingDirection direction) {
  const double span = SecondsBetween(from, to);
  if (!(rateBound > 0.0) || !(maxStepSeconds > 0.0) || !std::isfinite(span) || span == 0.0) return kNoInstant;
  const bool forward = span > 0.0;
  const double length = std::fabs(span);
  double offset = 0.0;
  AutomationDate previous = from;
  double gPrevious = g(from);
  for (long k = 0; k < static_cast<long>(kMaxSteps) && offset < length; ++k) {
    const double step = std::clamp(std::fabs(gPrevious) / rateBound, kRootToleranceSeconds, maxStepSeconds);
    offset = std::min(offset + step, length);
    const AutomationDate current = AddSeconds(from, forward ? offset : -offset);
    const double gCurrent = g(current);
    const bool found =
        forward ? IsCrossing(gPrevious, gCurrent, direction, 1e300) : IsCrossing(gCurrent, gPrevious, direction, 1e300);
    if (found) return forward ? Refine(g, previous, gPrevious, current) : Refine(g, current, gCurrent, previous);
    previous = current;
    gPrevious = gCurrent;
  }
  return kNoInstant;
}

AutomationDate NextAscendingNode(const Trajectory& orbit, AutomationDate t) { return Node(orbit, t, true, true); }
AutomationDate PreviousAscendingNode(const Trajectory& orbit, AutomationDate t) { return Node(orbit, t, true, false); }
AutomationDate NextDescendingNode(const Trajectory& orbit, AutomationDate t) { return Node(orbit, t, false, true); }
AutomationDate DescendingNodeAtOrBefore(const Trajectory& orbit, AutomationDate t) {
  return Node(orbit, t, false, false);
}

int OrbitNumber(const J2Orbit& orbit, AutomationDate t, int orbitNumberAtEpoch) {
  const AutomationDate nodeAtT = PreviousAscendingNode(orbit, t);
  AutomationDate nodeAtEpoch = orbit.EpochNodeMemo();
  if (std::isnan(nodeAtEpoch)) {
    nodeAtEpoch = PreviousAscendingNode(orbit, orbit.Epoch());
    orbit.SetEpochNodeMemo(nodeAtEpoch);
  }
  if (nodeAtT == kNoInstant || nodeAtEpoch == kNoInstant) return orbitNumberAtEpoch;
  // At an osculating node the mean argument of latitude is a whole turn off by the short-period
  // term only (a few mrad), so the turn count between the two nodes rounds exactly.
  const double turns =
      (orbit.MeanArgumentOfLatitudeUnwrappedRad(nodeAtT) - orbit.MeanArgumentOfLatitudeUnwrappedRad(nodeAtEpoch)) /
      kTwoPi;
  return orbitNumberAtEpoch + static_cast<int>(std::lround(turns));
}

std::vector<AutomationDate> AscendingNodes(const Trajectory& orbit, std::size_t maxNodes) {
  std::vector<AutomationDate> nodes;
  const TimeSpan span = orbit.Coverage();
  if (span.Empty() || !std::isfinite(span.first) || !std::isfinite(span.last)) return nodes;
  const double lastKey = TimeOrderKey(span.last);
  AutomationDate t = span.first;
  while (nodes.size() < maxNodes && TimeOrderKey(t) < lastKey) {
    const AutomationDate node = NextAscendingNode(orbit, t);
    if (node != kNoInstant && TimeOrderKey(node) > TimeOrderKey(t)) {
      nodes.push_back(node);
      t = node;
      continue;
    }
    // None within the two periods searched (an orbit that does not reach the node there): go on
    // from the end of that search, so that a later node is still counted.
    const double period = orbit.NodalPeriodSecondsNear(t);
    if (!(period > 0.0) || !std::isfinite(period)) break;
    t = AddSeconds(t, 2.0 * period);
  }
  return nodes;
}

int OrbitNumber(const std::vector<AutomationDate>& ascendingNodes, AutomationDate t, int orbitNumberAtFirstEpoch) {
  const double key = TimeOrderKey(t);
  const auto passed = std::upper_bound(ascendingNodes.begin(), ascendingNodes.end(), key,
                                       [](double k, AutomationDate node) { return k < TimeOrderKey(node); });
  return orbitNumberAtFirstEpoch + static_cast<int>(passed - ascendingNodes.begin());
}

namespace {
// Bounds of the rates of the shadow margins and of the sub-satellite sun zenith angle (rad/s),
// from the osculating orbit at t: the direction to the Earth's centre turns at most at the
// perigee's h / rp^2, the Earth's apparent radius changes at most at |dr/dt| tan(rho) / r with
// |dr/dt| <= e sqrt(mu / p); the Sun's direction moves by less than 1e-6 rad/s. None without an
// elliptic orbit above the surface.
struct RateBounds {
  double shadowRadPerS = 0.0, zenithRadPerS = 0.0;
};
std::optional<RateBounds> RateBoundsOf(const Trajectory& orbit, AutomationDate t) {
  const auto s = orbit.OsculatingIfCovered(t);
  if (!s) return std::nullopt;
  const double a = s->elements.semiMajorAxisM, e = s->elements.eccentricity;
  if (!(a > 0.0) || !(e < 1.0)) return std::nullopt;
  const double rp = a * (1.0 - e), p = a * (1.0 - e * e);
  if (!(rp > 1.01 * kEarthEquatorialRadiusM)) return std::nullopt;
  const double turn = std::sqrt(kEarthMuM3PerS2 * p) / (rp * rp);
  const double tanRho =
      kEarthEquatorialRadiusM / std::sqrt(rp * rp - kEarthEquatorialRadiusM * kEarthEquatorialRadiusM);
  const double radius = e * std::sqrt(kEarthMuM3PerS2 / p) * tanRho / rp;
  constexpr double kSunDirectionRadPerS = 1e-6;
  return RateBounds{kRateSafety * (turn + radius) + kSunDirectionRadPerS, kRateSafety * turn + kSunDirectionRadPerS};
}

// A search of g on the orbit by its rate bound, or the fixed fallback scan.
AutomationDate FindBounded(const Trajectory& orbit, const std::function<double(AutomationDate)>& g, AutomationDate from,
                           AutomationDate to, double RateBounds::*which, double unitsPerRad,
                           CrossingDirection direction) {
  const auto span = Covered(orbit, from, to);
  if (!span) return kNoInstant;
  const auto bounds = RateBoundsOf(orbit, span->from);
  if (!bounds) return FindCrossing(g, span->from, span->to, kFallbackScanStepSeconds, direction);
  return FindCrossingRateBounded(g, span->from, span->to, (*bounds).*which * unitsPerRad, kMaxBoundedStepSeconds,
                                 direction);
}

std::function<double(AutomationDate)> ShadowMargin(const Trajectory& orbit, const SunEphemeris& sun, ShadowKind kind) {
  return [&orbit, &sun, kind](AutomationDate d) {
    const ShadowGeometry g = ShadowGeometryOf(orbit.StateTodCovered(d).positionM, sun.PositionTodM(d));
    return kind == ShadowKind::Umbra ? g.UmbraMarginRad() : g.PenumbraMarginRad();
  };
}
}  // namespace

AutomationDate NextEclipseEntry(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate t,
                                AutomationDate limit, ShadowKind kind) {
  if (SecondsBetween(t, limit) <= 0.0) return kNoInstant;
  return FindBounded(orbit, ShadowMargin(orbit, sun, kind), t, limit, &RateBounds::shadowRadPerS, 1.0,
                     CrossingDirection::Falling);
}

AutomationDate EclipseBoundary(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate t, AutomationDate limit,
                               int which, ShadowKind kind) {
  const auto margin = ShadowMargin(orbit, sun, kind);
  // Before a historical orbit's data the search starts where the data do.
  const auto from = Covered(orbit, t, limit);
  if (!from || TimeOrderKey(t) > TimeOrderKey(orbit.Coverage().last)) return kNoInstant;
  t = from->from;
  AutomationDate start = kNoInstant;
  if (margin(t) < 0.0) {
    // In eclipse: its start lies at most one orbit back.
    start = FindBounded(orbit, margin, t, AddSeconds(t, -orbit.NodalPeriodSecondsNear(t)), &RateBounds::shadowRadPerS,
                        1.0, CrossingDirection::Falling);
    if (start == kNoInstant) start = t;  // longer than an orbit: it began before the search reaches
    if (which == 0) return start;
    return SecondsBetween(t, limit) > 0.0
               ? FindBounded(orbit, margin, t, limit, &RateBounds::shadowRadPerS, 1.0, CrossingDirection::Rising)
               : kNoInstant;
  }
  start = NextEclipseEntry(orbit, sun, t, limit, kind);
  if (start == kNoInstant || which == 0) return start;
  return SecondsBetween(start, limit) > 0.0
             ? FindBounded(orbit, margin, start, limit, &RateBounds::shadowRadPerS, 1.0, CrossingDirection::Rising)
             : kNoInstant;
}

double SubSatelliteSunZenithAngleDeg(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate t) {
  const Geodetic p = EcefToGeodetic(TodToEcefPosition(orbit.StateTodCovered(t).positionM, t));
  return SunZenithAngleDeg(sun, t, p.latitudeDeg, p.longitudeDeg);
}

AutomationDate SzaCrossing(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate t0, AutomationDate t1,
                           int kind, double maxSzaDeg) {
  auto g = [&](AutomationDate d) { return maxSzaDeg - SubSatelliteSunZenithAngleDeg(orbit, sun, d); };
  return FindBounded(orbit, g, t0, t1, &RateBounds::zenithRadPerS, ToDegrees(1.0),
                     kind == 0 ? CrossingDirection::Rising : CrossingDirection::Falling);
}

AutomationDate SecondSzaCrossing(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate t0, AutomationDate t1,
                                 double maxSzaDeg) {
  auto g = [&](AutomationDate d) { return maxSzaDeg - SubSatelliteSunZenithAngleDeg(orbit, sun, d); };
  const AutomationDate first =
      FindBounded(orbit, g, t0, t1, &RateBounds::zenithRadPerS, ToDegrees(1.0), CrossingDirection::Either);
  if (first == kNoInstant || SecondsBetween(first, t1) <= 0.0) return kNoInstant;
  return FindBounded(orbit, g, AddSeconds(first, 2.0 * kRootToleranceSeconds), t1, &RateBounds::zenithRadPerS,
                     ToDegrees(1.0), CrossingDirection::Either);
}

}  // namespace model
