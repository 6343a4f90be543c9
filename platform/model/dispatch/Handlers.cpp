// Thin adapters from the member table's rows onto the scenario objects. Each handler runs with
// its arguments' count and types already checked against the row.
#include <algorithm>
#include <cmath>

#include "model/bodies/Constants.h"
#include "model/dispatch/DispatchObject.h"
#include "model/events/Events.h"
#include "model/frames/Frames.h"
#include "model/orbits/OrbitQuantities.h"
#include "model/scenario/Scenario.h"

namespace model {
namespace {
using K = Vormek::MemberKind;

template <class T>
T& As(DispatchObject& o) {
  return static_cast<T&>(o);
}

[[noreturn]] void Throw(DispatchError code, const wchar_t* detail) { throw DispatchFailure{code, detail}; }

// The model object behind a dispatch argument, which must answer interface iface.
template <class T>
T& ArgObject(const VARIANT& a, Interface iface) {
  if (!a.pdispVal) Throw(DispatchError::InvalidArgument, L"(no object given)");
  auto* o = dynamic_cast<DispatchObject*>(a.pdispVal);
  if (!o || o->Iface() != iface) Throw(DispatchError::TypeMismatch, L"(object of another kind)");
  return static_cast<T&>(*o);
}

template <class T>
void RegisterNamed(HandlerTable& t) {
  constexpr Interface I = T::kInterface;
  t.Register(I, 1, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<T>(o).name); });
  t.Register(I, 11, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBool(r, As<T>(o).visible); });
  t.Register(I, 11, K::Put, [](DispatchObject& o, VARIANT* a, VARIANT*) { As<T>(o).visible = a[0].boolVal != 0; });
}

template <class T>
void RegisterList(HandlerTable& t) {
  using L = ObjectList<T>;
  constexpr Interface I = T::kListInterface;
  t.Register(I, 1, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<L>(o).Count()); });
  // Item: a 1-based index or a name; none when there is no such item.
  t.Register(I, 18, K::ParamGet, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    auto& list = As<L>(o);
    if (a[0].vt == VT_I4) SetDispatch(r, list.At(a[0].lVal));
    else if (a[0].vt == VT_BSTR) SetDispatch(r, list.Find(a[0].bstrVal ? a[0].bstrVal : L""));
    else Throw(DispatchError::TypeMismatch, L"(Item takes an index or a name)");
  });
  t.Register(I, 7, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    As<L>(o).Add(Ref<T>(&ArgObject<T>(a[0], T::kInterface)));
  });
  t.Register(I, 8, K::Method, [](DispatchObject& o, VARIANT*, VARIANT*) { As<L>(o).items.clear(); });
  t.Register(I, 14, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    if (a[0].vt != VT_BSTR) Throw(DispatchError::TypeMismatch, L"(Contains takes a name)");
    SetBool(r, As<L>(o).Find(a[0].bstrVal ? a[0].bstrVal : L"") != nullptr);
  });
  t.Register(I, 16, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    auto& other = ArgObject<L>(a[0], T::kListInterface);
    // Copied first: the other list may be this one.
    auto items = other.items;
    for (auto& item : items) As<L>(o).Add(item);
  });
}
constexpr double kRadPerDeg = kPi / 180.0;
constexpr double kDegPerRad = 180.0 / kPi;

// The path behind a value at t (a list resolves to its member in force at t); an instant without
// data is a dispatch error naming it.
const Trajectory& ValueAt(DispatchObject& o, DATE t) { return As<Orbit>(o).PathAt(t); }
// The path a search from t runs on: searches keep to the data themselves and answer none outside.
const Trajectory& SearchFrom(DispatchObject& o, DATE t) { return As<Orbit>(o).Resolve(t).Path(); }
const SunEphemeris& SunOf(DispatchObject& o) { return o.Context()->Sun(); }

void CheckLatitude(double latitudeDeg) {
  if (!(std::fabs(latitudeDeg) <= 90.0)) Throw(DispatchError::InvalidArgument, L"(latitude outside -90 to 90 deg)");
}
void CheckSpan(DATE from, DATE to) {
  if (!std::isfinite(from) || !std::isfinite(to)) Throw(DispatchError::InvalidArgument, L"(instant not finite)");
}
ShadowKind ShadowOf(long kind) {
  if (kind == 0) return ShadowKind::Umbra;
  if (kind == 1) return ShadowKind::Penumbra;
  Throw(DispatchError::InvalidArgument, L"(shadow kind: 0 umbra, 1 penumbra)");
}

// CXOrbit::GetElements: set 0 TOD position (m) and velocity (m/s), 1 the same Earth-fixed,
// 2 osculating and 3 mean elements: a (m), e, i, argument of perigee, RAAN, mean anomaly (deg).
void GetElements(const Trajectory& p, long set, DATE t, double* out[6]) {
  auto put = [&](double a, double b, double c, double d, double e, double f) {
    *out[0] = a; *out[1] = b; *out[2] = c; *out[3] = d; *out[4] = e; *out[5] = f;
  };
  auto putState = [&](const StateVector& s) {
    put(s.positionM.x, s.positionM.y, s.positionM.z, s.velocityMPerS.x, s.velocityMPerS.y, s.velocityMPerS.z);
  };
  auto putElements = [&](const KeplerElements& k) {
    put(k.semiMajorAxisM, k.eccentricity, k.inclinationRad * kDegPerRad, WrapTwoPiRad(k.argPerigeeRad) * kDegPerRad,
        WrapTwoPiRad(k.raanRad) * kDegPerRad, WrapTwoPiRad(k.meanAnomalyRad) * kDegPerRad);
  };
  switch (set) {
    case 0: putState(p.StateTodCovered(t)); break;
    case 1: putState(TodToEcef(p.StateTodCovered(t), t)); break;
    case 2: putElements(p.OsculatingCovered(t).elements); break;
    case 3: putElements(*p.ElementsIfCovered(t)); break;
    default: Throw(DispatchError::InvalidArgument, L"(element set: 0 to 3)");
  }
}

// Ground-track azimuth (deg from north, [0, 360)) of the ascending pass over a geodetic
// latitude, for the circular orbit of the mean semi-major axis and inclination: the inertial
// heading from cos i = cos(lat) sin(az), less the ground's eastward speed. At a latitude the
// track never reaches, its turning point (heading east or west).
double TestAzimuthDeg(const J2Orbit& p, double geodeticLatitudeDeg) {
  const KeplerElements& m = p.MeanElementsAtEpoch();
  double b = kEarthPolarRadiusM / kEarthEquatorialRadiusM;
  double latC = std::atan(b * b * std::tan(geodeticLatitudeDeg * kRadPerDeg));
  double a = m.semiMajorAxisM;
  double v = std::sqrt(kEarthMuM3PerS2 / a);
  double ratio = std::clamp(std::cos(m.inclinationRad) / std::cos(latC), -1.0, 1.0);
  double east = v * ratio - kEarthRotationRadPerS * a * std::cos(latC);
  double north = v * std::sqrt(1.0 - ratio * ratio);
  double az = std::atan2(east, north) * kDegPerRad;
  return az < 0 ? az + 360.0 : az;
}

template <class T>
void RegisterCountItem(HandlerTable& t) {
  using L = ObjectList<T>;
  constexpr Interface I = T::kListInterface;
  t.Register(I, 1, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<L>(o).Count()); });
  t.Register(I, 18, K::ParamGet, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    auto& list = As<L>(o);
    if (a[0].vt == VT_I4) SetDispatch(r, list.At(a[0].lVal));
    else if (a[0].vt == VT_BSTR) SetDispatch(r, list.Find(a[0].bstrVal ? a[0].bstrVal : L""));
    else Throw(DispatchError::TypeMismatch, L"(Item takes an index or a name)");
  });
}

void RegisterOrbitPhysics(HandlerTable& t) {
  constexpr Interface O = Interface::CXOrbit;
  // Members without an instant describe the orbit's principal (first) predicted form.
  t.Register(O, 8, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetBool(r, &ArgObject<Orbit>(a[0], Interface::CXOrbit) == &o);
  });
  t.Register(O, 13, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    SetR8(r, As<Orbit>(o).Principal().Propagator().NominalPeriodSeconds());
  });
  t.Register(O, 62, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    SetR8(r, As<Orbit>(o).Principal().Propagator().NodalPeriodNominalSeconds());
  });
  t.Register(O, 16, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<Orbit>(o).Principal().repeatOrbits); });
  t.Register(O, 17, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<Orbit>(o).Principal().repeatDays); });
  t.Register(O, 23, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    SetR8(r, As<Orbit>(o).Principal().Propagator().MeanElementsAtEpoch().inclinationRad * kDegPerRad);
  });
  t.Register(O, 43, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<Orbit>(o).Principal().design); });
  t.Register(O, 61, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    SetR8(r, As<Orbit>(o).Principal().periodToleranceSeconds);
  });
  t.Register(O, 130, K::ParamGet, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    CheckLatitude(a[0].dblVal);
    SetR8(r, TestAzimuthDeg(As<Orbit>(o).Principal().Propagator(), a[0].dblVal));
  });

  // Node crossings and orbit numbers.
  t.Register(O, 65, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetDate(r, PreviousAscendingNode(SearchFrom(o, a[0].date), a[0].date));
  });
  t.Register(O, 73, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetDate(r, NextAscendingNode(SearchFrom(o, a[0].date), a[0].date));
  });
  t.Register(O, 87, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetDate(r, NextDescendingNode(SearchFrom(o, a[0].date), a[0].date));
  });
  t.Register(O, 88, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetDate(r, DescendingNodeAtOrBefore(SearchFrom(o, a[0].date), a[0].date));
  });
  t.Register(O, 112, K::ParamGet, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetI4(r, As<Orbit>(o).OrbitNumberAt(a[0].date));
  });

  // State and elements.
  t.Register(O, 67, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    double* out[6];
    for (int i = 0; i < 6; ++i) out[i] = a[2 + i].pdblVal;
    if (a[0].lVal < 0 || a[0].lVal > 3) Throw(DispatchError::InvalidArgument, L"(element set: 0 to 3)");
    GetElements(ValueAt(o, a[1].date), a[0].lVal, a[1].date, out);
    SetBool(r, true);
  });
  t.Register(O, 75, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    Vec3 p = EarthFixedPositionKm(ValueAt(o, a[0].date), a[0].date);
    *a[1].pdblVal = p.x;
    *a[2].pdblVal = p.y;
    *a[3].pdblVal = p.z;
  });
  t.Register(O, 77, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT*) {
    Geodetic g = SubSatellitePoint(ValueAt(o, a[0].date), a[0].date);
    *a[1].pdblVal = g.latitudeDeg;
    *a[2].pdblVal = g.longitudeDeg;
  });
  t.Register(O, 91, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, TrueAnomalyDeg(ValueAt(o, a[0].date), a[0].date));
  });
  t.Register(O, 101, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, ArgumentOfLatitudeDeg(ValueAt(o, a[0].date), a[0].date));
  });

  // Quantities at t.
  t.Register(O, 117, K::ParamGet, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, HeightM(ValueAt(o, a[0].date), a[0].date));
  });
  t.Register(O, 125, K::ParamGet, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, ApogeeHeightM(ValueAt(o, a[0].date), a[0].date));
  });
  t.Register(O, 126, K::ParamGet, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, PerigeeHeightM(ValueAt(o, a[0].date), a[0].date));
  });
  t.Register(O, 124, K::ParamGet, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, GroundVelocityKmPerS(ValueAt(o, a[0].date), a[0].date));
  });
  t.Register(O, 115, K::ParamGet, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, LocalSolarTimeDayFraction(ValueAt(o, a[0].date), a[0].date));
  });
  t.Register(O, 127, K::ParamGet, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    CheckLatitude(a[1].dblVal);
    SetR8(r, SunGlint(ValueAt(o, a[0].date), SunOf(o), a[0].date, a[1].dblVal, a[2].dblVal));
  });
  t.Register(O, 104, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, SunLimbAngleDeg(ValueAt(o, a[0].date), SunOf(o), a[0].date));
  });
  t.Register(O, 105, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetR8(r, BetaAngleDeg(ValueAt(o, a[0].date), SunOf(o), a[0].date));
  });

  // Eclipses: the umbra is the eclipse; the penumbra counts as light (LightState 1).
  t.Register(O, 80, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetI4(r, static_cast<long>(LightStateAt(ValueAt(o, a[0].date), SunOf(o), a[0].date)));
  });
  t.Register(O, 81, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    CheckSpan(a[0].date, a[1].date);
    SetDate(r, NextEclipseEntry(SearchFrom(o, a[0].date), SunOf(o), a[0].date, a[1].date, ShadowOf(a[2].lVal)));
  });
  t.Register(O, 82, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    CheckSpan(a[0].date, a[1].date);
    long which = a[2].lVal;
    if (which != 0 && which != 1) Throw(DispatchError::InvalidArgument, L"(boundary: 0 start, 1 end)");
    SetDate(r, EclipseBoundary(SearchFrom(o, a[0].date), SunOf(o), a[0].date, a[1].date, static_cast<int>(which),
                               ShadowKind::Umbra));
  });

  // Sun-zenith-angle crossings of the sub-satellite point.
  t.Register(O, 76, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    CheckSpan(a[0].date, a[1].date);
    long kind = a[2].lVal;
    if (kind != 0 && kind != 1) Throw(DispatchError::InvalidArgument, L"(crossing: 0 entry, 1 exit)");
    double limit = a[3].dblVal;
    if (!std::isfinite(limit)) Throw(DispatchError::InvalidArgument, L"(zenith angle limit not finite)");
    As<Orbit>(o).lastSzaLimitDeg = limit;
    SetDate(r, SzaCrossing(SearchFrom(o, a[0].date), SunOf(o), a[0].date, a[1].date, static_cast<int>(kind), limit));
  });
  t.Register(O, 94, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    CheckSpan(a[0].date, a[1].date);
    DATE c = SecondSzaCrossing(SearchFrom(o, a[0].date), SunOf(o), a[0].date, a[1].date, As<Orbit>(o).lastSzaLimitDeg);
    *a[2].pdblVal = c;
    SetBool(r, c != kNoInstant);
  });
}
}  // namespace

void RegisterScenarioHandlers(HandlerTable& t) {
  RegisterList<Satellite>(t);
  RegisterList<Constellation>(t);
  RegisterList<Site>(t);
  RegisterList<Antenna>(t);
  RegisterList<Sensor>(t);
  RegisterList<SensorMode>(t);
  RegisterList<Orbit>(t);
  RegisterNamed<Satellite>(t);
  RegisterNamed<Constellation>(t);
  RegisterNamed<Site>(t);
  RegisterNamed<Antenna>(t);
  RegisterNamed<Sensor>(t);
  RegisterNamed<SensorMode>(t);
  RegisterNamed<Orbit>(t);

  t.Register(Interface::CKelmor, 2, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).antennas.get()); });
  t.Register(Interface::CKelmor, 3, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).satellites.get()); });
  t.Register(Interface::CKelmor, 19, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).constellations.get()); });
  t.Register(Interface::CKelmor, 21, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).sites.get()); });
  t.Register(Interface::CKelmor, 29, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).clock.get()); });
  t.Register(Interface::CKelmor, 115, K::ParamGet, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetDispatch(r, As<Kelmor>(o).SatelliteByName(a[0].bstrVal ? a[0].bstrVal : L""));
  });

  t.Register(Interface::CXClock, 4, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Clock>(o).start); });
  t.Register(Interface::CXClock, 5, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Clock>(o).end); });

  t.Register(Interface::CXSatellite, 14, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Satellite>(o).style.get()); });
  t.Register(Interface::CXSatellite, 23, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Satellite>(o).sensors.get()); });
  t.Register(Interface::CXSatellite, 30, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Satellite>(o).CurrentOrbit()); });
  t.Register(Interface::CXSatellite, 29, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Satellite>(o).orbits.get()); });
  t.Register(Interface::CXSatellite, 70, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<Satellite>(o).internationalDesignator); });
  t.Register(Interface::CXSatelliteStyle, 10, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetUI4(r, As<SatelliteStyle>(o).color); });

  t.Register(Interface::CXConstellation, 23, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Constellation>(o).satellites.get()); });
  t.Register(Interface::CXSensor, 23, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Sensor>(o).modes.get()); });
  t.Register(Interface::CXSite, 27, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Site>(o).antennas.get()); });

  t.Register(Interface::CXOrbit, 19, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetI4(r, As<Orbit>(o).kind); });
  t.Register(Interface::CXOrbit, 20, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Orbit>(o).Epoch()); });
  t.Register(Interface::CXOrbit, 36, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Orbit>(o).members.get()); });
  t.Register(Interface::CXOrbit, 60, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<Orbit>(o).listPeriodDays); });
  RegisterOrbitPhysics(t);

  t.Register(Interface::CKelmor, 10, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).earth.get()); });
  t.Register(Interface::CKelmor, 18, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).sun.get()); });
  t.Register(Interface::CKelmor, 26, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Kelmor>(o).factory.get()); });
  t.Register(Interface::CXEarth, 6, K::Method, [](DispatchObject&, VARIANT* a, VARIANT* r) {
    CheckLatitude(a[0].dblVal);
    SetR8(r, GeocentricToGeodeticLatitudeDeg(a[0].dblVal));
  });
  t.Register(Interface::CXSun, 5, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    CheckLatitude(a[1].dblVal);
    SetR8(r, SunZenithAngleDeg(SunOf(o), a[0].date, a[1].dblVal, a[2].dblVal));
  });

  t.Register(Interface::CXFactory, 15, K::Method, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    auto list = Make<ObjectList<Task>>(o.Context());
    SetDispatch(r, list.get());
  });
  RegisterCountItem<Task>(t);
  t.Register(Interface::CXTasks, 28, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    DATE start = a[1].date, end = a[2].date;
    if (!std::isfinite(start) || !std::isfinite(end) || TimeOrderKey(end) < TimeOrderKey(start))
      Throw(DispatchError::InvalidArgument, L"(a task ends before it starts)");
    auto task = Make<Task>(o.Context(), a[0].bstrVal ? a[0].bstrVal : L"", start, end);
    As<ObjectList<Task>>(o).Add(task);
    SetDispatch(r, task.get());
  });
  t.Register(Interface::CXTasks, 33, K::Method, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    auto merged = MergedTasks(As<ObjectList<Task>>(o));
    SetDispatch(r, merged.get());
  });
  t.Register(Interface::CXTask, 1, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<Task>(o).name); });
  t.Register(Interface::CXTask, 12, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetR8(r, As<Task>(o).DurationSeconds()); });
  t.Register(Interface::CXTask, 13, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Task>(o).start); });
  t.Register(Interface::CXTask, 14, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDate(r, As<Task>(o).end); });

  t.Register(Interface::CXSatellite, 8, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetBool(r, &ArgObject<Satellite>(a[0], Interface::CXSatellite) == &o);
  });
  t.Register(Interface::CXSatellite, 24, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Satellite>(o).attitude.get()); });
  t.Register(Interface::CXSatellite, 36, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetDispatch(r, As<Satellite>(o).solarPanels.get()); });
  t.Register(Interface::CXSatellite, 68, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetDispatch(r, As<Satellite>(o).AttitudeFor(ArgObject<Orbit>(a[0], Interface::CXOrbit)));
  });
  t.Register(Interface::CXSatellite, 69, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    Ref<Orbit> h = As<Satellite>(o).HistoricalOrbit(a[0].date, a[1].date);
    SetDispatch(r, h.get());
  });
  t.Register(Interface::CXAttitude, 1, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) { SetBstr(r, As<Attitude>(o).name); });
  t.Register(Interface::CXSolarPanels, 1, K::Get, [](DispatchObject& o, VARIANT*, VARIANT* r) {
    SetI4(r, static_cast<long>(As<SolarPanels>(o).panels.size()));
  });
  t.Register(Interface::CXSolarPanels, 25, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    const Orbit& orbit = ArgObject<Orbit>(a[0], Interface::CXOrbit);
    const Attitude& attitude = ArgObject<Attitude>(a[1], Interface::CXAttitude);
    SetR8(r, As<SolarPanels>(o).PowerW(orbit, attitude, a[2].date));
  });

  t.Register(Interface::CXOrbits, 25, K::Method, [](DispatchObject& o, VARIANT* a, VARIANT* r) {
    SetDispatch(r, OrbitAt(As<ObjectList<Orbit>>(o), a[0].date));
  });
}

}  // namespace model
