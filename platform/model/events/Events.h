#pragma once
// events/: instants found by a bracketed root search on a predicted orbit: node crossings, orbit
// numbers, eclipse entries and boundaries, sun-zenith-angle limit crossings. Every search scans a
// bounded span with a bounded number of steps and refines a sign change by bisection to 1 ms.
// Eclipse and sun-zenith-angle searches step by the distance to the limit over a bound of the
// rate at which that distance can change, so no excursion longer than 1 ms is stepped over;
// "none" is the automation date 0, as the members report it. On a historical orbit every search
// keeps to the span the orbit covers: an instant outside it is never an answer.

#include "model/bodies/Sun.h"
#include "model/orbits/J2Orbit.h"
#include "model/orbits/Trajectory.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace model {

inline constexpr AutomationDate kNoInstant = 0.0;

enum class CrossingDirection { Rising, Falling, Either };

// First instant in (from, to] (or [to, from) when to < from, searching backwards, the one nearest
// from) where g changes sign in the given direction, g sampled every stepSeconds. kNoInstant when
// there is none, when the step is not positive, or the span would take more than 10^6 steps.
// A sign change whose values straddle more than maxJump (a wrap, not a root) is skipped.
AutomationDate FindCrossing(const std::function<double(AutomationDate)>& g, AutomationDate from, AutomationDate to,
                            double stepSeconds, CrossingDirection direction, double maxJump = 1e300);

// The same for a g whose rate never exceeds rateBound (units of g per second): each step is
// |g| / rateBound (at least 1 ms, at most maxStepSeconds), over which g cannot change sign, so no
// sign change lasting longer than 1 ms is missed. kNoInstant also after 10^6 steps.
AutomationDate FindCrossingRateBounded(const std::function<double(AutomationDate)>& g, AutomationDate from,
                                       AutomationDate to, double rateBound, double maxStepSeconds,
                                       CrossingDirection direction);

// Node crossings: zero crossings of the osculating argument of latitude (so equatorial orbits have
// them too). Next*: strictly after t; Previous*/AtOrBefore: at or before t. Searched within two
// nodal periods.
AutomationDate NextAscendingNode(const Trajectory& orbit, AutomationDate t);
AutomationDate PreviousAscendingNode(const Trajectory& orbit, AutomationDate t);
AutomationDate NextDescendingNode(const Trajectory& orbit, AutomationDate t);
AutomationDate DescendingNodeAtOrBefore(const Trajectory& orbit, AutomationDate t);

// Revolution number at t: the number at the epoch's revolution plus the ascending nodes passed
// since; it steps at each ascending node. Predicted orbits: it counts from the mean motion.
int OrbitNumber(const J2Orbit& orbit, AutomationDate t, int orbitNumberAtEpoch);
// The ascending nodes of an orbit with a bounded span (a state-vector list), in time order, found
// one after the other from its first epoch; at most maxNodes, and none when the span is unbounded.
std::vector<AutomationDate> AscendingNodes(const Trajectory& orbit, std::size_t maxNodes = 1000000);
// Revolution number at t of a historical orbit from its ascending nodes (AscendingNodes): the number
// running at the first epoch plus the nodes in (first epoch, t].
int OrbitNumber(const std::vector<AutomationDate>& ascendingNodes, AutomationDate t, int orbitNumberAtFirstEpoch);

enum class ShadowKind { Umbra, Penumbra };

// Start of the next eclipse strictly after t and no later than limit; kNoInstant when none.
AutomationDate NextEclipseEntry(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate t,
                                AutomationDate limit, ShadowKind kind);
// which 0: start, 1: end of the eclipse in progress at t (its start may lie before t), or else of the
// next one that starts no later than limit. An end later than limit, or no eclipse, is kNoInstant.
AutomationDate EclipseBoundary(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate t, AutomationDate limit,
                               int which, ShadowKind kind);

// Sub-satellite solar zenith angle (deg), at an instant the orbit covers (else std::out_of_range).
double SubSatelliteSunZenithAngleDeg(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate t);
// First crossing in (t0, t1] of the limit by the sub-satellite solar zenith angle: kind 0 entry
// (the angle falls below the limit), 1 exit (it rises above). kNoInstant when none.
AutomationDate SzaCrossing(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate t0, AutomationDate t1,
                           int kind, double maxSzaDeg);
// Second crossing of the limit, either direction, in (t0, t1]; kNoInstant when fewer than two.
AutomationDate SecondSzaCrossing(const Trajectory& orbit, const SunEphemeris& sun, AutomationDate t0, AutomationDate t1,
                                 double maxSzaDeg);

}  // namespace model
