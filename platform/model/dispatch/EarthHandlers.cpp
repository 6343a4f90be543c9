/*
 * Answers questions about the Earth's surface and finds orbits whose ground track repeats or which
 * are sun-synchronous. The surface model lives in the context shared by the scenario's objects, so
 * setting it changes later latitude conversions and distances for all of them. The orbit solvers
 * may find nothing: the Boolean result then is false and the out-arguments keep their old values.
 * Solvers work in metres and radians, and the handlers convert to kilometres and degrees.
 */
#include "model/dispatch/Handlers.h"
#include "halvex/Units.h"
#include "model/frames/Frames.h"
#include "model/sensors/SwathGeometry.h"
#include "model/repeat/RepeatOrbits.h"

namespace model::handlers {

namespace {
// The solution's values into the out-arguments from index `at`, in the members' units.
void PutAxisKm(VARIANT* a, int at, double semiMajorAxisM) { *a[at].pdblVal = semiMajorAxisM / 1000.0; }
}  // namespace

void RegisterEarth(HandlerTable& t) {
  using M = Member::CXEarth;
  t.Register(M::GeodeticLatitude, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    CheckLatitude(a[0].dblVal);
    // On the sphere geocentric and geodetic latitude are one.
    SetR8(r,
          o.Context()->SurfaceModel() == kSurfaceSphere ? a[0].dblVal : GeocentricToGeodeticLatitudeDeg(a[0].dblVal));
  });
  t.Register(Member::CXEarth::SurfaceModel,
             [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, o.Context()->SurfaceModel()); });
  t.Register(Member::CXEarth::SetSurfaceModel, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    // Tested before the context is touched, so a refused value leaves the previous model in force.
    if (!IsSurfaceModel(a[0].lVal))
      Throw(DispatchError::InvalidArgument, L"(surface model must be 0, the sphere, or 1, WGS 84)");
    o.Context()->SetSurfaceModel(a[0].lVal);
  });
  t.Register(Member::CXEarth::SurfaceDistance, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    // Arguments 0 and 2 are the latitudes; the others are passed on unchecked.
    CheckLatitude(a[0].dblVal);
    CheckLatitude(a[2].dblVal);
    SetR8(r, SurfaceDistanceKm(o.Context()->SurfaceModel(), a[0].dblVal, a[1].dblVal, a[2].dblVal, a[3].dblVal));
  });
  t.Register(M::ExactRepeatOrbit, [](DispatchObject&, VARIANT* a, VARIANT* r) {
    const double e = a[3].dblVal, i = ToRadians(a[2].dblVal);
    const auto axis = ExactRepeatSemiMajorAxisM(a[0].lVal, a[1].lVal, i, e);
    SetBool(r, axis.has_value());
    // The return must precede the dereference of axis below, as an empty optional holds no value.
    if (!axis) return;
    const RepeatSolution s = RepeatSolutionOf(*axis, e, i);
    // The first four arguments are inputs, so results start at index 4; an axis of 7000000 m is
    // written as 7000.
    PutAxisKm(a, 4, s.semiMajorAxisM);
    *a[5].pdblVal = s.keplerPeriodS;
    *a[6].pdblVal = s.nodalPeriodS;
  });
  t.Register(M::SunSynchronousRepeatOrbit, [](DispatchObject&, VARIANT* a, VARIANT* r) {
    const double e = a[2].dblVal;
    const auto axis = SunSynchronousRepeatSemiMajorAxisM(a[0].lVal, a[1].lVal, e);
    // The inclination follows from the axis just found, so it is sought only when there is one.
    // Either step failing leaves i empty, and testing i alone covers both.
    const auto i = axis ? SunSynchronousInclinationRad(*axis, e) : std::nullopt;
    SetBool(r, i.has_value());
    if (!i) return;
    const RepeatSolution s = RepeatSolutionOf(*axis, e, *i);
    PutAxisKm(a, 3, s.semiMajorAxisM);
    *a[4].pdblVal = ToDegrees(s.inclinationRad);
    *a[5].pdblVal = s.nodalPeriodS;
  });
  t.Register(M::SunSynchronousOrbitOfPeriod, [](DispatchObject&, VARIANT* a, VARIANT* r) {
    const double e = a[1].dblVal;
    const auto axis = SunSynchronousSemiMajorAxisOfNodalPeriodM(a[0].dblVal, e);
    // Same two steps as the repeat case, but the axis comes from a nodal period instead of a
    // repeat cycle.
    const auto i = axis ? SunSynchronousInclinationRad(*axis, e) : std::nullopt;
    SetBool(r, i.has_value());
    if (!i) return;
    PutAxisKm(a, 2, *axis);
    *a[3].pdblVal = ToDegrees(*i);
  });
}

}  // namespace model::handlers
