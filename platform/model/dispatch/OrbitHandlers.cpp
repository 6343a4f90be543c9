// Orbits (CXOrbit) and the member lists of list orbits (CXOrbits).
#include <algorithm>
#include <cmath>

#include "halvex/Units.h"
#include "model/bodies/Constants.h"
#include "model/dispatch/Handlers.h"
#include "model/events/Events.h"
#include "model/frames/Frames.h"
#include "model/orbits/OrbitQuantities.h"

namespace model::handlers {
namespace {
// The path behind a value at t (a list resolves to its member in force at t); an instant without
// data is a dispatch error naming it.
const Trajectory& ValueAt(DispatchObject& o, DATE t) { return As<Orbit>(o).PathAt(t); }
// The path a search from t runs on: searches keep to the data themselves and answer none outside.
const Trajectory& SearchFrom(DispatchObject& o, DATE t) { return As<Orbit>(o).Resolve(t).Path(); }
const SunEphemeris& SunOf(DispatchObject& o) { return o.Context()->Sun(); }

// Checks only that both instants are finite; their order is not compared here.
void CheckSpan(DATE from, DATE to) {
  if (!std::isfinite(from) || !std::isfinite(to)) Throw(DispatchError::InvalidArgument, L"(instant not finite)");
}
// An unknown number is an error rather than a default, so a client's slip cannot silently select
// the other shadow.
ShadowKind ShadowOf(long kind) {
  if (kind == 0) return ShadowKind::Umbra;
  if (kind == 1) return ShadowKind::Penumbra;
  Throw(DispatchError::InvalidArgument, L"(shadow kind: 0 umbra, 1 penumbra)");
}

// CXOrbit::GetElements: set 0 TOD position (m) and velocity (m/s), 1 the same Earth-fixed,
// 2 osculating and 3 mean elements: a (m), e, i, argument of perigee, RAAN, mean anomaly (deg).
void GetElements(const Trajectory& p, long set, DATE t, double* out[6]) {
  // All six values arrive already computed, so a throw while they are being worked out leaves the
  // caller's variables untouched.
  auto put = [&](double a, double b, double c, double d, double e, double f) {
    *out[0] = a;
    *out[1] = b;
    *out[2] = c;
    *out[3] = d;
    *out[4] = e;
    *out[5] = f;
  };
  auto putState = [&](const StateVector& s) {
    put(s.positionM.x, s.positionM.y, s.positionM.z, s.velocityMPerS.x, s.velocityMPerS.y, s.velocityMPerS.z);
  };
  // Angles that run full circle are wrapped before conversion, so -10 deg is written as 350.
  // Inclination does not wrap, and eccentricity has no unit.
  auto putElements = [&](const KeplerElements& k) {
    put(k.semiMajorAxisM, k.eccentricity, ToDegrees(k.inclinationRad), ToDegrees(WrapTwoPiRad(k.argPerigeeRad)),
        ToDegrees(WrapTwoPiRad(k.raanRad)), ToDegrees(WrapTwoPiRad(k.meanAnomalyRad)));
  };
  switch (set) {
    case 0: putState(p.StateTodCovered(t)); break;
    // The instant is needed a second time because the rotation to the Earth-fixed frame depends on
    // it.
    case 1: putState(TodToEcef(p.StateTodCovered(t), t)); break;
    case 2: putElements(p.OsculatingCovered(t).elements); break;
    // The result is dereferenced untested, so t must lie within the path's data.
    case 3: putElements(*p.ElementsIfCovered(t)); break;
    default: Throw(DispatchError::InvalidArgument, L"(element set: 0 to 3)");
  }
}

// Ground-track azimuth (deg from north, [0, 360)) of the ascending pass over a geodetic
// latitude, for the circular orbit of the mean semi-major axis and inclination: the inertial
// heading from cos i = cos(lat) sin(az), less the ground's eastward speed. At a latitude the
// track never reaches, its turning point (heading east or west).
double TestAzimuthDeg(const J2Orbit& p, double geodeticLatitudeDeg) {
  // Mean elements are used, so the short-period swing of the osculating ones does not disturb the
  // answer.
  const KeplerElements& m = p.MeanElementsAtEpoch();
  double b = kEarthPolarRadiusM / kEarthEquatorialRadiusM;
  // The spherical formula below needs the geocentric latitude, whose tangent is the geodetic one
  // times the squared axis ratio. With the usual Earth figure 45 deg becomes about 44.81.
  double latC = std::atan(b * b * std::tan(ToRadians(geodeticLatitudeDeg)));
  double a = m.semiMajorAxisM;
  // Speed on a circular orbit; about 7546 m/s for an axis of 7000 km.
  double v = std::sqrt(kEarthMuM3PerS2 / a);
  // The sine of the inertial azimuth. Beyond the turning latitude it would leave the range of a
  // sine: inclination 98 and latitude 85 give about -1.6, held at -1, which is due west. The clamp
  // also keeps the square root below from a negative argument.
  double ratio = std::clamp(std::cos(m.inclinationRad) / std::cos(latC), -1.0, 1.0);
  // The ground's speed is taken at the orbit's radius, not at the surface, to match v, which is
  // the speed up there.
  double east = v * ratio - kEarthRotationRadPerS * a * std::cos(latC);
  // The positive root picks the ascending pass; a descending one would have the opposite sign.
  double north = v * std::sqrt(1.0 - ratio * ratio);
  // East comes first so that the angle is counted from north towards east. A polar orbit of 7000
  // km over the equator has east about -510 and north 7546, giving -3.9, which the next line turns
  // into 356.1.
  double az = ToDegrees(std::atan2(east, north));
  return az < 0 ? az + 360.0 : az;
}
}  // namespace

// Three ways lead to a path, and a new member must pick the right one. Values at an instant use
// ValueAt, which fails where there is no data; searches use SearchFrom, which leaves that case to
// the search; members without an instant use Principal.
void RegisterOrbit(HandlerTable& t) {
  using M = Member::CXOrbit;
  t.Register(M::Name, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<Orbit>(o).name); });
  t.Register(M::Kind, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<Orbit>(o).kind); });
  t.Register(M::Epoch, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Orbit>(o).Epoch()); });
  t.Register(M::Orbits, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Orbit>(o).members.get()); });
  t.Register(M::ListPeriod, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<Orbit>(o).listPeriodDays); });
  t.Register(M::SpanStart, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Orbit>(o).spanStart); });
  // Each end is set alone and not compared with the other, so a client may move the two in either
  // order.
  t.Register(M::SetSpanStart,
             [](DispatchObject& o, VARIANT* a, VARIANT*) { As<Orbit>(o).spanStart = FiniteArg(a[0], L"SpanStart"); });
  t.Register(M::SpanEnd, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Orbit>(o).spanEnd); });
  t.Register(M::SetSpanEnd,
             [](DispatchObject& o, VARIANT* a, VARIANT*) { As<Orbit>(o).spanEnd = FiniteArg(a[0], L"SpanEnd"); });

  // Members without an instant describe the orbit's principal (first) predicted form.
  t.Register(M::IsSame, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    // True only for the very same object; another orbit with equal elements is not the same. A
    // satellite is refused here, unlike in the selection lists.
    SetBool(r, &ArgObject<Orbit>(a[0], Interface::CXOrbit) == &o);
  });
  t.Register(M::NominalPeriod, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    SetR8(r, As<Orbit>(o).Principal().Propagator().NominalPeriodSeconds());
  });
  // The Keplerian period, which the exact-repeat candidates' period and the grid's marker share.
  t.Register(M::Period15, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    SetR8(r, KeplerPeriodSeconds(As<Orbit>(o).Principal().Propagator().MeanElementsAtEpoch().semiMajorAxisM));
  });
  t.Register(M::PerigeeRadius, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<Orbit>(o).PerigeeRadiusM()); });
  t.Register(M::NodalPeriodNominal, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    SetR8(r, As<Orbit>(o).Principal().Propagator().NodalPeriodNominalSeconds());
  });
  t.Register(M::RepeatOrbits,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<Orbit>(o).Principal().repeatOrbits); });
  t.Register(M::RepeatDays,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<Orbit>(o).Principal().repeatDays); });
  t.Register(M::Inclination, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    // Taken from the mean elements at epoch, so it does not vary with time as the osculating
    // inclination of GetElements set 2 does.
    SetR8(r, ToDegrees(As<Orbit>(o).Principal().Propagator().MeanElementsAtEpoch().inclinationRad));
  });
  t.Register(M::Design, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<Orbit>(o).Principal().design); });
  t.Register(M::PeriodTolerance, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    SetR8(r, As<Orbit>(o).Principal().periodToleranceSeconds);
  });
  t.Register(M::TestAzimuth, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    CheckLatitude(a[0].dblVal);
    SetR8(r, TestAzimuthDeg(As<Orbit>(o).Principal().Propagator(), a[0].dblVal));
  });

  // Node crossings and orbit numbers.
  t.Register(M::PreviousAscendingNode, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    // The instant serves twice, to choose the path and to start the search, which then sees that
    // path only. The other node searches work the same way.
    SetDate(r, PreviousAscendingNode(SearchFrom(o, a[0].date), a[0].date));
  });
  t.Register(M::NextAscendingNode, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetDate(r, NextAscendingNode(SearchFrom(o, a[0].date), a[0].date));
  });
  t.Register(M::NextDescendingNode, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetDate(r, NextDescendingNode(SearchFrom(o, a[0].date), a[0].date));
  });
  t.Register(M::DescendingNodeStart, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetDate(r, DescendingNodeAtOrBefore(SearchFrom(o, a[0].date), a[0].date));
  });
  t.Register(M::OrbitNumber,
             [](DispatchObject& o, VARIANT* a, VARIANT* r) { SetI4(r, As<Orbit>(o).OrbitNumberAt(a[0].date)); });

  // State and elements.
  t.Register(M::GetElements, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    double* out[6];
    // Arguments 2 to 7 are the six outputs; Invoke has already refused null pointers among them.
    for (int i = 0; i < 6; ++i) out[i] = a[2 + i].pdblVal;
    // Checked before the path is looked up, so a bad set number is reported as such even at an
    // instant without data.
    if (a[0].lVal < 0 || a[0].lVal > 3) Throw(DispatchError::InvalidArgument, L"(element set: 0 to 3)");
    GetElements(ValueAt(o, a[1].date), a[0].lVal, a[1].date, out);
    SetBool(r, true);
  });
  t.Register(M::EarthFixedPosition, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    Vec3 p = EarthFixedPositionKm(ValueAt(o, a[0].date), a[0].date);
    *a[1].pdblVal = p.x;
    *a[2].pdblVal = p.y;
    *a[3].pdblVal = p.z;
  });
  t.Register(M::InertialPosition, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    // The frame and instant of GetElements set 0, in km.
    const Vec3 p = (1.0 / 1000.0) * ValueAt(o, a[0].date).StateTodCovered(a[0].date).positionM;
    *a[1].pdblVal = p.x;
    *a[2].pdblVal = p.y;
    *a[3].pdblVal = p.z;
  });
  t.Register(M::LookAngles, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    const DATE at = a[0].date;
    // Resolved before anything is computed, so a wrong object fails without writing either angle.
    auto& antenna = ArgObject<Antenna>(a[1], Interface::CXAntenna);
    // The position comes in kilometres and is scaled to metres for the station geometry.
    const LookAngle look = LookAngleFromStation(antenna.Frame(), 1000.0 * EarthFixedPositionKm(ValueAt(o, at), at));
    *a[2].pdblVal = look.azimuthDeg;
    *a[3].pdblVal = look.elevationDeg;
  });
  t.Register(M::SubSatellitePoint, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    Geodetic g = SubSatellitePoint(ValueAt(o, a[0].date), a[0].date);
    *a[1].pdblVal = g.latitudeDeg;
    *a[2].pdblVal = g.longitudeDeg;
  });
  t.Register(M::TrueAnomalyAt, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, TrueAnomalyDeg(ValueAt(o, a[0].date), a[0].date));
  });
  t.Register(M::ArgumentOfLatitude, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, ArgumentOfLatitudeDeg(ValueAt(o, a[0].date), a[0].date));
  });

  // Quantities at t.
  t.Register(M::Height, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    const DATE at = a[0].date;
    // A predicted path in force at that instant is used directly. Only without one does ValueAt
    // run, with its error for an instant that has no data.
    if (const J2Orbit* own = As<Orbit>(o).PredictedPathAt(at)) SetR8(r, HeightM(*own, at));
    else SetR8(r, HeightM(ValueAt(o, at), at));
  });
  t.Register(M::ApogeeHeight, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, ApogeeHeightM(ValueAt(o, a[0].date), a[0].date));
  });
  t.Register(M::PerigeeHeight, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, PerigeeHeightM(ValueAt(o, a[0].date), a[0].date));
  });
  t.Register(M::GroundVelocity, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, GroundVelocityKmPerS(ValueAt(o, a[0].date), a[0].date));
  });
  t.Register(M::LocalSolarTime, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, LocalSolarTimeDayFraction(ValueAt(o, a[0].date), a[0].date));
  });
  t.Register(M::SunGlint, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    // The latitude is checked before the path is resolved, so it is the error reported when both
    // are wrong.
    CheckLatitude(a[1].dblVal);
    SetR8(r, SunGlint(ValueAt(o, a[0].date), SunOf(o), a[0].date, a[1].dblVal, a[2].dblVal));
  });
  t.Register(M::SunLimbAngle, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, SunLimbAngleDeg(ValueAt(o, a[0].date), SunOf(o), a[0].date));
  });
  t.Register(M::BetaAngle, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, BetaAngleDeg(ValueAt(o, a[0].date), SunOf(o), a[0].date));
  });

  // Eclipses: the umbra is the eclipse; the penumbra counts as light (LightState 1).
  t.Register(M::LightState, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetI4(r, static_cast<long>(LightStateAt(ValueAt(o, a[0].date), SunOf(o), a[0].date)));
  });
  t.Register(M::NextEclipseEntry, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    CheckSpan(a[0].date, a[1].date);
    // The client chooses the shadow here, whereas EclipseBoundary below works on the umbra alone.
    SetDate(r, NextEclipseEntry(SearchFrom(o, a[0].date), SunOf(o), a[0].date, a[1].date, ShadowOf(a[2].lVal)));
  });
  t.Register(M::EclipseBoundary, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    CheckSpan(a[0].date, a[1].date);
    long which = a[2].lVal;
    // Tested as a long, before the cast to int could narrow a large value into a valid one.
    if (which != 0 && which != 1) Throw(DispatchError::InvalidArgument, L"(boundary: 0 start, 1 end)");
    SetDate(r, EclipseBoundary(SearchFrom(o, a[0].date), SunOf(o), a[0].date, a[1].date, static_cast<int>(which),
                               ShadowKind::Umbra));
  });

  // Sun-zenith-angle crossings of the sub-satellite point.
  t.Register(M::SZACrossing, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    CheckSpan(a[0].date, a[1].date);
    long kind = a[2].lVal;
    if (kind != 0 && kind != 1) Throw(DispatchError::InvalidArgument, L"(crossing: 0 entry, 1 exit)");
    double limit = a[3].dblVal;
    if (!std::isfinite(limit)) Throw(DispatchError::InvalidArgument, L"(zenith angle limit not finite)");
    // The limit is remembered on the orbit for FindSecondCrossing. It is stored before the search,
    // so it stays even when no crossing is found, but a limit that is not finite never replaces
    // the earlier one.
    As<Orbit>(o).lastSzaLimitDeg = limit;
    SetDate(r, SzaCrossing(SearchFrom(o, a[0].date), SunOf(o), a[0].date, a[1].date, static_cast<int>(kind), limit));
  });
  t.Register(M::FindSecondCrossing, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    CheckSpan(a[0].date, a[1].date);
    // Has no limit argument: it uses the one from the latest SZACrossing on this orbit, so that
    // call has to come first. After calls with 80 and then 90 it looks for 90. Clients sharing the
    // orbit share the limit too.
    DATE c = SecondSzaCrossing(SearchFrom(o, a[0].date), SunOf(o), a[0].date, a[1].date, As<Orbit>(o).lastSzaLimitDeg);
    *a[2].pdblVal = c;
    // When there is no second crossing the out-argument has received kNoInstant, so a client
    // should test the Boolean before using the date.
    SetBool(r, c != kNoInstant);
  });

  RegisterList<Orbit, Member::CXOrbits>(t);
  t.Register(Member::CXOrbits::OrbitAt, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    // If no orbit comes back, SetDispatch answers a null object rather than an error, as Item does
    // for an unknown name.
    SetDispatch(r, OrbitAt(As<ObjectList<Orbit>>(o), a[0].date));
  });
}

}  // namespace model::handlers
