/*
 * Checks the arguments of the atmospheric attenuation calls and passes them to the model's
 * functions, which return decibels or decibels per kilometre. Numbers go through small validators
 * that throw a DispatchFailure naming the offending value, so nothing is computed from a NaN, an
 * infinity or a negative height or frequency. The handlers use no state of the object they are
 * called on.
 */
#include <cmath>

#include "model/atmosphere/Atmosphere.h"
#include "model/dispatch/Handlers.h"

namespace model::handlers {

namespace {

// Every quantity of the model is finite and at least 0; the failure names the value.
double Quantity(const VARIANT& a, const wchar_t* what, const wchar_t* unit) {
  double v = a.dblVal;
  // The finite test is needed for NaN, which the comparison with 0 would let through.
  if (!std::isfinite(v) || v < 0.0) {
    CString detail;
    detail.Format(L"(%s %g %s: not a finite value of 0 or more)", what, v, unit);
    throw DispatchFailure{DispatchError::InvalidArgument, detail};
  }
  return v;
}

// An elevation above 90 deg is the same path seen the other way.
double Elevation(const VARIANT& a) {
  double v = Quantity(a, L"elevation", L"deg");
  if (v > 180.0) {
    CString detail;
    detail.Format(L"(elevation %g deg outside 0 to 180)", v);
    throw DispatchFailure{DispatchError::InvalidArgument, detail};
  }
  // Folds about the zenith: 120 becomes 60, while 90 and below stay as given.
  return v > 90.0 ? 180.0 - v : v;
}

// Reads three consecutive arguments, so the caller passes the address of the x value. Unlike
// Quantity it accepts negative numbers, since coordinates have a sign.
Vec3 Position(const VARIANT* a, const wchar_t* which) {
  Vec3 p{a[0].dblVal, a[1].dblVal, a[2].dblVal};
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
    CString detail;
    detail.Format(L"(%s position %g, %g, %g km not finite)", which, p.x, p.y, p.z);
    throw DispatchFailure{DispatchError::InvalidArgument, detail};
  }
  return p;
}

// Shared by both per-kilometre members, which differ only in the dry flag.
void PerKm(VARIANT* a, VARIANT* r, bool dry) {
  double h = Quantity(a[0], L"height", L"km");
  double f = Quantity(a[1], L"frequency", L"GHz");
  SetR8(r, SpecificAttenuationDbPerKm(h, f, dry));
}

}  // namespace

void RegisterAtmosphere(HandlerTable& t) {
  using M = Member::CXAtmosphere;
  t.Register(M::SpecificAttenuation, [](DispatchObject&, VARIANT* a, VARIANT* r) { PerKm(a, r, false); });
  t.Register(M::DryAirAttenuation, [](DispatchObject&, VARIANT* a, VARIANT* r) { PerKm(a, r, true); });
  t.Register(M::SlantAttenuation, [](DispatchObject&, VARIANT* a, VARIANT* r) {
    double f = Quantity(a[0], L"frequency", L"GHz");
    double lower = Quantity(a[1], L"lower height", L"km");
    double upper = Quantity(a[2], L"upper height", L"km");
    double elevation = Elevation(a[3]);
    SetR8(r, SlantAttenuationDb(f, lower, upper, elevation, a[4].boolVal != 0));
  });
  t.Register(M::PathAttenuation, [](DispatchObject&, VARIANT* a, VARIANT* r) {
    double f = Quantity(a[0], L"frequency", L"GHz");
    // Arguments 1 to 3 are the first point and 4 to 6 the second, which leaves 7 for the flag.
    Vec3 from = Position(a + 1, L"first"), to = Position(a + 4, L"second");
    SetR8(r, PathAttenuationDb(f, from, to, a[7].boolVal != 0));
  });
}

}  // namespace model::handlers
