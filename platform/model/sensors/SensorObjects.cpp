/*
 * Turns a swath (an orbit, an attitude, beams and a time span) into footprints on the rotating
 * Earth, and keeps the objects that describe it. The satellite's state and body axes at an instant
 * give look rays between the outermost beam edges, and these are cut with the surface model.
 * ComputeFootprints stores the results and marks the swath computed; FootprintObjects later wraps
 * them for automation, and ClearFootprints undoes both. Modes, swath lists and cloned swaths share
 * option, geometry and orbit objects by reference, so a change to a shared object shows in its
 * other holders.
 */
#include "model/sensors/SensorObjects.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "model/bodies/Constants.h"
#include "model/bodies/Sun.h"
#include "halvex/Units.h"

namespace model {

namespace {

// A day of footprints at the finest resolution a scenario takes is far below this; more is a
// span or resolution gone wrong, refused before the memory is.
constexpr double kMaxFootprintsPerSwath = 5e6;

// Never returns, so the code after a failed check can rely on the checked condition.
[[noreturn]] void Fail(DispatchError code, const std::wstring& detail) { throw DispatchFailure{code, detail.c_str()}; }

bool Later(DATE a, DATE b) { return TimeOrderKey(a) > TimeOrderKey(b); }

}  // namespace

SensorMode::SensorMode(std::shared_ptr<DispatchContext> context, std::wstring name, bool visible)
    : NamedObject(kInterface, context, std::move(name), visible),
      geometry(Make<SensorGeometry>(context)),
      swaths(Make<SwathList>(context)),
      daylightOnly(Make<ModeOption>(context, false)),
      ascendingOnly(Make<ModeOption>(context, false)),
      display(Make<ModeDisplay>(context)) {
  // The list gets the same option objects as the mode, not copies, so switching an option on the
  // mode is seen through the list too.
  swaths->daylightOnly = daylightOnly;
  swaths->ascendingOnly = ascendingOnly;
}

SensorMode::~SensorMode() = default;

// The geometry is copied deeply, but the swath list is filled with references to the same swaths:
// clearing or computing one through the copy changes it for the original as well.
Ref<SensorMode> SensorMode::Clone() const {
  auto copy = Make<SensorMode>(Context(), name, visible);
  copy->geometry = geometry->Clone();
  // Only the flag is written. Replacing the option object would cut it off from the copy's swath
  // list, which took its reference in the constructor.
  copy->daylightOnly->enabled = daylightOnly->enabled;
  copy->ascendingOnly->enabled = ascendingOnly->enabled;
  copy->display->visible = display->visible;
  copy->display->filled = display->filled;
  copy->display->baseMap = display->baseMap;
  copy->flagged = flagged;
  copy->value59 = value59;
  copy->value60 = value60;
  copy->swaths->items = swaths->items;
  return copy;
}

namespace {
// Starts at 1 because 0 in Swath::sensorSerial means an unknown sensor. Atomic, so sensors made on
// different threads still get different numbers.
std::atomic<unsigned long long> g_nextSensorSerial{1};
}  // namespace

// The name is copied into the base, not moved, because the instrument below is given the same
// name.
Sensor::Sensor(std::shared_ptr<DispatchContext> context, std::wstring name, bool visible)
    : NamedObject(kInterface, context, name, visible),
      modes(Make<ObjectList<SensorMode>>(context)),
      instrument(Make<Instrument>(context, name, kDefaultResolution)),
      downlinkDelay(Make<DownlinkDelay>(context)),
      serial(g_nextSensorSerial++) {}

Sensor::~Sensor() = default;

Ref<SensorGeometry> SensorGeometry::Clone() const {
  auto copy = Make<SensorGeometry>(Context());
  // New beams, not shared ones: SetSteering writes into the beams, and steering a copy must leave
  // the original alone.
  for (const auto& b : beams->items) copy->beams->Add(Make<Beam>(Context(), b->minAngleDeg, b->maxAngleDeg));
  return copy;
}

// Beams may overlap, leave gaps or come in any order: 27 to 30 and 20 to 28 give edges 20 and 30.
// Without beams the outputs are left untouched.
bool SensorGeometry::Edges(double& firstDeg, double& lastDeg) const {
  if (beams->items.empty()) return false;
  firstDeg = beams->items.front()->minAngleDeg;
  lastDeg = beams->items.front()->maxAngleDeg;
  for (const auto& b : beams->items) {
    firstDeg = std::fmin(firstDeg, b->minAngleDeg);
    lastDeg = std::fmax(lastDeg, b->maxAngleDeg);
  }
  return true;
}

long SensorGeometry::Side() const {
  double first = 0.0, last = 0.0;
  // The sign of the sum is the sign of the centre: edges -30 and 10 sum to -20, so Side is 1. A
  // footprint centred exactly on the track counts as 0.
  return Edges(first, last) && first + last < 0.0 ? 1 : 0;
}

void SensorGeometry::SetSteering(double orbitRadiusM, double angleDeg) {
  // Written as a negated comparison so that a NaN radius fails too; infinity needs the separate
  // test.
  if (!(orbitRadiusM > kEarthEquatorialRadiusM) || !std::isfinite(orbitRadiusM))
    Fail(DispatchError::InvalidArgument, L"(SetSteering: the orbit radius is not above the Earth's)");
  if (!std::isfinite(angleDeg)) Fail(DispatchError::InvalidArgument, L"(SetSteering: the angle is not finite)");
  double first = 0.0, last = 0.0;
  if (!Edges(first, last)) Fail(DispatchError::InvalidArgument, L"(SetSteering: a geometry without beams)");
  const double target = Side() == 1 ? -angleDeg : angleDeg;
  // One turn for all beams keeps widths and gaps. With beams 20 to 25 and 27 to 30 and a target of
  // 30 the turn is 10, giving 30 to 35 and 37 to 40.
  const double turn = target - first;
  // Beyond the limb a look ray meets no Earth; the widest limb is the equator's.
  const double limbDeg = ToDegrees(std::asin(kEarthEquatorialRadiusM / orbitRadiusM));
  // From a radius of 7000 km the limb is at about 65.7 deg. Both edges are tested before a beam is
  // written, so a refused steering leaves the geometry as it was.
  if (!(std::fabs(first + turn) < limbDeg && std::fabs(last + turn) < limbDeg)) {
    wchar_t detail[128];
    std::swprintf(detail, std::size(detail), L"(SetSteering: an edge at %.3f deg looks past the limb at %.3f deg)",
                  std::fabs(first + turn) >= limbDeg ? first + turn : last + turn, limbDeg);
    Fail(DispatchError::InvalidArgument, detail);
  }
  for (auto& b : beams->items) {
    b->minAngleDeg += turn;
    b->maxAngleDeg += turn;
  }
}

GeoPoint::GeoPoint(std::shared_ptr<DispatchContext> context, Vec3 ecef, long surfaceModel)
    : NamedObject(kInterface, std::move(context), L"", true), ecefM(ecef) {
  SurfaceLatLonDeg(ecef, surfaceModel, latitudeDeg, longitudeDeg);
}

ObjectList<GeoPoint>& Footprint::Points() {
  if (!m_points) {
    m_points = Make<ObjectList<GeoPoint>>(Context());
    for (const Vec3& p : m_data.ecefM) m_points->Add(Make<GeoPoint>(Context(), p, m_surfaceModel));
  }
  return *m_points;
}

BodyAxes Attitude::AxesTod(const StateVector& tod, DATE t) const { return AxesTod(tod, t, Context()->Sun()); }

// Takes the Sun as a parameter so that a loop over many instants can fetch it from the context
// once.
BodyAxes Attitude::AxesTod(const StateVector& tod, DATE t, const SunEphemeris& sun) const {
  switch (law) {
    case AttitudeLaw::Nadir: return OrbitalAxes(tod);
    case AttitudeLaw::YawSteering: return YawSteeringAxes(tod);
    // The difference is the direction from the satellite to the Sun, both positions being in the
    // same true-of-date frame and in metres.
    case AttitudeLaw::SunTracking: return SunTrackingAxes(tod, sun.PositionTodM(t) - tod.positionM);
  }
  // Reached only when law holds a value outside the enumerators; it is then treated as nadir
  // pointing.
  return OrbitalAxes(tod);
}

// The angles are measured from the orbital axes, so under the Nadir law both arguments are the
// same axes.
EulerAnglesDeg Attitude::AnglesAt(const Orbit& orbit, DATE t) const {
  const StateVector s = orbit.PathAt(t).StateTodCovered(t);
  return EulerAnglesFrom(OrbitalAxes(s), AxesTod(s, t));
}

// Callers must have checked orbit for null. The mode's options are not applied here, and a null
// attitude means the orbital axes. Equal edges with one point give a single look ray.
std::optional<std::vector<Vec3>> Swath::RaysAt(DATE t, double firstDeg, double lastDeg, int points) const {
  const StateVector s = orbit->PathAt(t).StateTodCovered(t);
  const BodyAxes body = attitude ? attitude->AxesTod(s, t) : OrbitalAxes(s);
  return FootprintEcefM(s, body, t, firstDeg, lastDeg, points, ShapeOf(SurfaceModel()));
}

std::optional<FootprintData> Swath::FootprintAt(DATE t) const {
  double first = 0.0, last = 0.0;
  if (!orbit || !geometry || !geometry->Edges(first, last)) return std::nullopt;
  // Both ends of the span are included. The finite test comes first because a NaN would pass
  // through order comparisons unnoticed.
  if (!std::isfinite(t) || Later(start, t) || Later(t, end)) return std::nullopt;
  auto rays = RaysAt(t, first, last, kFootprintPoints);
  if (!rays) return std::nullopt;
  return FootprintData{t, std::move(*rays)};
}

double Swath::GroundSpeedKmPerS(DATE t) const {
  double first = 0.0, last = 0.0;
  if (!orbit || !geometry || !geometry->Edges(first, last)) return 0.0;
  // The centre point's Earth-fixed track over one second, by central difference.
  constexpr double kHalfStepS = 0.5;
  // Half-second offsets are added in continuous days, since plain addition on a DATE goes wrong
  // before day zero.
  const double centre = 0.5 * (first + last), days = AutomationDateToContinuousDays(t);
  auto before = RaysAt(ContinuousDaysToAutomationDate(days - kHalfStepS / kSecondsPerDay), centre, centre, 1);
  auto after = RaysAt(ContinuousDaysToAutomationDate(days + kHalfStepS / kSecondsPerDay), centre, centre, 1);
  if (!before || !after) return 0.0;
  // The points are Earth-fixed, so the Earth's rotation is part of the speed. They lie one second
  // apart, which makes the distance in metres also metres per second; the last division gives
  // km/s.
  return Norm(after->front() - before->front()) / (2.0 * kHalfStepS) / 1000.0;
}

// The checks all come before ClearFootprints, so a swath refused by one of them keeps the
// footprints it had.
void Swath::ComputeFootprints() {
  const std::wstring which = L"(swath '" + name + L"' ";
  if (!orbit) Fail(DispatchError::InvalidArgument, which + L"has no orbit)");
  if (!geometry) Fail(DispatchError::InvalidArgument, which + L"has no geometry)");
  if (!instrument) Fail(DispatchError::InvalidArgument, which + L"has no instrument)");
  double first = 0.0, last = 0.0;
  if (!geometry->Edges(first, last)) Fail(DispatchError::InvalidArgument, which + L"has a geometry without beams)");
  if (instrument->resolution < 1) Fail(DispatchError::InvalidArgument, which + L"has a resolution below 1)");
  if (!std::isfinite(start) || !std::isfinite(end) || Later(start, end))
    Fail(DispatchError::InvalidArgument, which + L"ends before it starts)");

  const double periodS = orbit->PathAt(start).NodalPeriodSecondsNear(start);
  if (!(periodS > 0.0)) Fail(DispatchError::InvalidArgument, which + L"has an orbit without a period)");
  // A 6000 s period at resolution 100 gives a 60 s step; a span of one day then holds 1440 steps
  // and 1441 footprints, both ends included.
  const double stepDays = periodS / static_cast<double>(instrument->resolution) / kSecondsPerDay;
  const double first0 = AutomationDateToContinuousDays(start);
  const double spanDays = AutomationDateToContinuousDays(end) - first0;
  // A span of whole steps keeps its last footprint despite rounding.
  const double count = std::floor(spanDays / stepDays * (1.0 + 1e-9)) + 1.0;
  // Compared while still a double, before the casts below, which could not hold an extreme count.
  if (count > kMaxFootprintsPerSwath)
    Fail(DispatchError::InvalidArgument, which + L"needs too many footprints at this resolution)");

  // Read from the context, not through SurfaceModel(), which would return the old model for a
  // swath already computed.
  const long model = Context()->SurfaceModel();
  // Must come before computed is set, because it resets that flag. It also detaches the automation
  // list of the previous computation.
  ClearFootprints();
  surfaceModel = model;
  computed = true;
  footprints.reserve(static_cast<std::size_t>(count));
  const SunEphemeris& sun = Context()->Sun();
  // By index: a running sum would drift and could add or lose the last footprint.
  for (long k = std::max(0L, instrument->firstFootprint); k < static_cast<long>(count); ++k) {
    const DATE t = ContinuousDaysToAutomationDate(first0 + k * stepDays);
    // Excluded instants leave no placeholder, so a position in footprints is not the step index k;
    // the time stored in each one tells when it was laid.
    if (auto f = LaidFootprintAt(t, sun, model, kFootprintPoints)) footprints.push_back(std::move(*f));
  }
}

// Does not check t against the swath's span; that is left to the caller.
std::optional<FootprintData> Swath::LaidFootprintAt(DATE t, const SunEphemeris& sun, long model, int points) const {
  double first = 0.0, last = 0.0;
  if (!orbit || !geometry || !geometry->Edges(first, last)) return std::nullopt;
  const StateVector s = orbit->PathAt(t).StateTodCovered(t);
  // Ascending means moving north, a positive z velocity. Testing it first spares the ray work for
  // excluded instants.
  if (ascendingOnly && ascendingOnly->enabled && !(s.velocityMPerS.z > 0.0)) return std::nullopt;
  const BodyAxes body = attitude ? attitude->AxesTod(s, t, sun) : OrbitalAxes(s);
  auto rays = FootprintEcefM(s, body, t, first, last, points, ShapeOf(model));
  if (!rays) return std::nullopt;
  if (daylightOnly && daylightOnly->enabled) {
    double lat = 0.0, lon = 0.0;
    // The middle point stands for the whole footprint: index 5 of 11, or index 0 when a single
    // point is asked for.
    SurfaceLatLonDeg((*rays)[rays->size() / 2], model, lat, lon);
    // A Sun exactly on the horizon, at zenith angle 90, already counts as night.
    if (!(SunZenithAngleDeg(sun, t, lat, lon) < 90.0)) return std::nullopt;
  }
  return FootprintData{t, std::move(*rays)};
}

// The objects hold copies of the footprint data, so a later change to footprints shows only after
// ClearFootprints has dropped this list.
ObjectList<Footprint>& Swath::FootprintObjects() {
  if (!m_objects) {
    m_objects = Make<SwathFootprints>(Context(), this);
    for (const FootprintData& f : footprints) m_objects->Add(Make<Footprint>(Context(), f, surfaceModel));
  }
  return *m_objects;
}

// Someone else may still hold the list after the swath is gone; without this its owner pointer
// would dangle and ClearAll would follow it.
Swath::~Swath() {
  if (m_objects) m_objects->owner = nullptr;
}

void Swath::ClearFootprints() {
  // Detached before it is released: a list still held elsewhere keeps its old items, and clearing
  // it later must not wipe a newer computation.
  if (m_objects) m_objects->owner = nullptr;
  m_objects = {};
  footprints.clear();
  computed = false;
}

void SwathFootprints::ClearAll() {
  items.clear();
  // Comes last because the swath gives up its reference to this list here, possibly the final one.
  // It also nulls owner, so a second ClearAll empties only the list itself.
  if (owner) owner->ClearFootprints();
}

// A replaced value keeps its place in the order, and the whole entry is exchanged, so a text put
// over a number leaves nothing of the number.
void Attributes::Set(Value value) {
  for (Value& v : values)
    if (v.name == value.name) {
      v = std::move(value);
      return;
    }
  values.push_back(std::move(value));
}

// The pointer leads into the vector, so a later Set that appends may invalidate it.
const Attributes::Value* Attributes::Find(const std::wstring& name) const {
  for (const Value& v : values)
    if (v.name == name) return &v;
  return nullptr;
}

// Orbit, attitude, geometry, instrument and options are shared with the original; display,
// attributes, latency results and the link list are the copy's own, though the links lead to the
// same tasks. The automation list is not carried over, and the copy makes its own on demand.
Ref<Swath> Swath::Clone() const {
  auto copy = Make<Swath>(Context(), name, start, end);
  copy->visible = visible;
  copy->orbit = orbit;
  copy->attitude = attitude;
  copy->geometry = geometry;
  copy->instrument = instrument;
  copy->daylightOnly = daylightOnly;
  copy->ascendingOnly = ascendingOnly;
  copy->computed = computed;
  copy->flagged = flagged;
  copy->display->visible = display->visible;
  copy->surfaceModel = surfaceModel;
  copy->footprints = footprints;
  copy->attributes->values = attributes->values;
  for (auto [from, to] : {std::pair{latency->tasking.get(), copy->latency->tasking.get()},
                          std::pair{latency->downlink.get(), copy->latency->downlink.get()}}) {
    to->time = from->time;
    to->referenceTime = from->referenceTime;
    to->seconds = from->seconds;
  }
  copy->links->items = links->items;
  copy->number60 = number60;
  copy->value40 = value40;
  copy->value41 = value41;
  copy->sensorSerial = sensorSerial;
  return copy;
}

std::vector<Ref<Swath>> Swath::Split(long n) const {
  if (n < 1) Fail(DispatchError::InvalidArgument, L"(a swath splits into at least one piece)");
  const double first = AutomationDateToContinuousDays(start), last = AutomationDateToContinuousDays(end);
  std::vector<Ref<Swath>> pieces;
  pieces.reserve(static_cast<std::size_t>(n));
  // Each piece starts at the very value its predecessor ended on, so rounding opens no gap. A 30
  // minute swath in 3 gives 0 to 10, 10 to 20 and 20 to 30, with each shared instant belonging to
  // both neighbours.
  DATE pieceStart = start;
  for (long k = 1; k <= n; ++k) {
    // By index, and the last piece ends exactly at the end: the pieces tile the swath.
    const DATE pieceEnd = k == n ? end : ContinuousDaysToAutomationDate(first + (last - first) * k / n);
    auto piece = Clone();
    // Clone brought along the footprints of the whole span, which no longer fit the piece.
    piece->ClearFootprints();
    piece->start = pieceStart;
    piece->end = pieceEnd;
    pieces.push_back(piece);
    pieceStart = pieceEnd;
  }
  return pieces;
}

double Swath::LengthKm() const {
  double first = 0.0, last = 0.0;
  if (!orbit || !geometry || !geometry->Edges(first, last)) return 0.0;
  // The centre track sampled every 10 s (and at the end): at 7 km/s a chord is 70 km and falls
  // short of its arc by a few parts in a million.
  constexpr double kStepS = 10.0;
  const double centre = 0.5 * (first + last);
  const double d0 = AutomationDateToContinuousDays(start), d1 = AutomationDateToContinuousDays(end);
  if (!(d1 > d0)) return 0.0;
  // Rounded up so that the tail is covered: 25 s gives 3 steps, sampled at 0, 10, 20 and 25 s.
  const long steps = static_cast<long>(std::ceil((d1 - d0) * kSecondsPerDay / kStepS));
  // A flag and a plain point: GCC took an optional point for uninitialised in Release.
  Vec3 previous{};
  bool hasPrevious = false;
  double metres = 0.0;
  for (long k = 0; k <= steps; ++k) {
    const DATE t = k == steps ? end : ContinuousDaysToAutomationDate(d0 + k * kStepS / kSecondsPerDay);
    auto ray = RaysAt(t, centre, centre, 1);
    if (!ray) {
      // Breaks the chain, so the gap where rays miss the Earth is not bridged by a chord and adds
      // no length.
      hasPrevious = false;
      continue;
    }
    if (hasPrevious) metres += Norm(ray->front() - previous);
    previous = ray->front();
    hasPrevious = true;
  }
  return metres / 1000.0;
}

void SwathList::SortByStart() {
  std::stable_sort(items.begin(), items.end(), [](const Ref<Swath>& a, const Ref<Swath>& b) {
    return TimeOrderKey(a->start) < TimeOrderKey(b->start);
  });
}

void SwathList::Compute() {
  // Copied first: a swath may sit in the list twice, and computing it again is harmless.
  auto list = items;
  // A swath that fails ends the loop with its exception: those before it stay computed, those
  // after it are not reached.
  for (auto& swath : list) swath->ComputeFootprints();
}

// Goes by the computed flag alone, so a swath whose inputs changed is laid again only if
// ClearFootprints was called. The lists are copied so that the loops do not depend on them staying
// unchanged.
void UpdateSensorSwaths(Sensor& sensor) {
  auto modes = sensor.modes->items;
  for (auto& mode : modes) {
    auto list = mode->swaths->items;
    for (auto& swath : list)
      if (!swath->computed) swath->ComputeFootprints();
  }
}

bool SortSatelliteSwaths(Satellite& satellite) {
  bool any = false;
  for (auto& sensor : satellite.sensors->items) {
    for (auto& mode : sensor->modes->items) {
      auto& items = mode->swaths->items;
      std::stable_sort(items.begin(), items.end(),
                       [](const Ref<Swath>& a, const Ref<Swath>& b) { return TimeOrderKey(a->start) < TimeOrderKey(b->start); });
      // Only records whether a swath was seen; the sorting goes on through the remaining modes.
      any = any || !items.empty();
    }
  }
  return any;
}

double PointTargetDopplerHz(const Orbit& orbit, const Attitude& attitude, DATE t, double lookAngleDeg,
                            double frequencyGHz) {
  const StateVector tod = orbit.PathAt(t).StateTodCovered(t);
  // Equal edges and one point give a single ray. The ellipsoid is fixed to WGS 84, whatever
  // surface model the context has.
  auto target = FootprintEcefM(tod, attitude.AxesTod(tod, t), t, lookAngleDeg, lookAngleDeg, 1, ShapeOf(kSurfaceWgs84));
  if (!target) {
    wchar_t detail[96];
    std::swprintf(detail, std::size(detail), L"(the look ray at %.2f deg misses the Earth)", lookAngleDeg);
    Fail(DispatchError::InvalidArgument, detail);
  }
  // The state is turned into the Earth-fixed frame to match the target point, which is already in
  // it. The frequency goes from GHz to Hz, 5.4 becoming 5.4e9.
  return TwoWayDopplerHz(TodToEcef(tod, t), target->front(), frequencyGHz * 1e9);
}

}  // namespace model
