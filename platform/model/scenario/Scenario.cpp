/*
 * Finds the orbit data that apply at an instant, and builds orbit histories, interval unions and
 * panel power. A query at a time walks from a list orbit to the member in force, takes its
 * trajectory and fails with a dispatch error where that has no data; a query without a time takes
 * the first member instead. A predicted orbit needs Prepare before either route can use it.
 * Instants are ordered through TimeOrderKey or the continuous day count, because raw DATE values
 * do not sort by time before 1899-12-30.
 */
#include "model/scenario/Scenario.h"

#include <algorithm>
#include <cmath>

#include "halvex/Units.h"
#include "model/events/Events.h"
#include "model/orbits/OrbitQuantities.h"
#include "model/scenario/Date.h"
#include "mfc/String.h"

namespace model {

Orbit::~Orbit() = default;

// Initialisers run in the order the members are declared, so states is filled before the two that
// read it. An empty history gets epoch 0, having no first state to ask.
StateHistory::StateHistory(std::vector<TimedState> list)
    : states(std::move(list)),
      principal(states.States().empty() ? 0.0 : states.FirstEpoch(), AveragedElementsOfFirstRevolution(states)),
      ascendingNodes(AscendingNodes(states)) {}

DATE Orbit::Epoch() const {
  if (kind == kOrbitKindList && members && members->Count() > 0) return members->At(1)->Epoch();
  if (kind == kOrbitKindStates && states && !states->states.States().empty()) return states->states.FirstEpoch();
  return epoch;
}

namespace {
[[noreturn]] void NoMembers() { throw DispatchFailure{DispatchError::Failed, L"(list orbit without members)"}; }
}  // namespace

// The propagator is built from the values held now, so a later change to epoch or elements takes
// effect only after another call.
void Orbit::Prepare() {
  if (kind != kOrbitKindPredicted) return;
  KeplerElements k;
  k.semiMajorAxisM = Metres(elements.semiMajorAxisKm);
  k.eccentricity = elements.eccentricity;
  k.inclinationRad = ToRadians(elements.inclinationDeg);
  k.raanRad = ToRadians(elements.raanDeg);
  k.argPerigeeRad = ToRadians(elements.argPerigeeDeg);
  k.meanAnomalyRad = ToRadians(elements.meanAnomalyDeg);
  m_propagator.emplace(epoch, k);
}

// Prepare skips list orbits, so callers holding a list go through Resolve or Principal first.
const J2Orbit& Orbit::Propagator() const {
  if (kind == kOrbitKindStates && states) return states->principal;
  if (!m_propagator) throw DispatchFailure{DispatchError::Failed, L"(orbit without elements)"};
  return *m_propagator;
}

const Trajectory& Orbit::Path() const {
  if (kind == kOrbitKindStates) {
    if (!states) throw DispatchFailure{DispatchError::Failed, L"(orbit without states)"};
    return states->states;
  }
  return Propagator();
}

namespace {
std::wstring IsoText(DATE t) { return std::isfinite(t) ? Utf8ToWide(DateToIso(t)) : L"a date that is not finite"; }
}  // namespace

const Trajectory& Orbit::ResolvedPathAt(DATE t) const {
  const Trajectory& path = Resolve(t).Path();
  if (path.Covers(t)) return path;
  TimeSpan span = path.Coverage();
  std::wstring text = L"(no orbit data at " + IsoText(t);
  if (span.Empty()) text += L": the orbit has none)";
  else if (std::isinf(span.last)) text += L": the data begin at " + IsoText(span.first) + L")";
  else text += L": the data cover " + IsoText(span.first) + L" to " + IsoText(span.last) + L")";
  throw DispatchFailure{DispatchError::InvalidArgument, CString(text.c_str())};
}

long Orbit::OrbitNumberAt(DATE t) const {
  const Orbit& in = Resolve(t);
  // Path throws when a state history has null states, so this call also guards the dereference
  // below.
  PathAt(t);  // a value: only where the orbit has data
  if (in.kind == kOrbitKindStates)
    return OrbitNumber(in.states->ascendingNodes, t, static_cast<int>(in.states->revolutionAtFirstEpoch));
  return OrbitNumber(in.Propagator(), t, static_cast<int>(in.revolutionAtEpoch));
}

double Orbit::PerigeeRadiusM() const {
  const KeplerElements& mean = Principal().Propagator().MeanElementsAtEpoch();
  return mean.semiMajorAxisM * (1.0 - mean.eccentricity);
}

// With epochs from day 10 to 26 and a period of 16, day 50 leaves remainder 8 and becomes 18. Day
// 5 leaves -5, as fmod keeps the sign of its first argument, so the period is added and it becomes
// 21.
DATE FoldIntoList(const ObjectList<Orbit>& list, DATE t, double periodDays) {
  if (periodDays <= 0 || list.items.empty()) return t;
  double first = AutomationDateToContinuousDays(list.items.front()->Epoch());
  double last = AutomationDateToContinuousDays(list.items.back()->Epoch());
  double at = AutomationDateToContinuousDays(t);
  if (first <= at && at <= last) return t;
  double r = std::fmod(at - first, periodDays);
  return ContinuousDaysToAutomationDate(first + r + (r < 0 ? periodDays : 0));
}

const Orbit& Orbit::Resolve(DATE t) const {
  const Orbit* o = this;
  // Lists nest only as deep as the file allows (one level); the bound keeps a cycle built by
  // automation (a list added to itself) from looping.
  for (int depth = 0; o->kind == kOrbitKindList; ++depth) {
    if (!o->members || o->members->items.empty() || depth > 8) NoMembers();
    // Each level folds the caller's t by its own period, not the time folded one level up. OrbitAt
    // cannot return null here, as the list was just found non-empty.
    o = OrbitAt(*o->members, FoldIntoList(*o->members, t, o->listPeriodDays));
  }
  return *o;
}

const Orbit& Orbit::Principal() const {
  const Orbit* o = this;
  for (int depth = 0; o->kind == kOrbitKindList; ++depth) {
    if (!o->members || o->members->items.empty() || depth > 8) NoMembers();
    o = o->members->At(1);
  }
  return *o;
}

// The binary search needs members sorted by epoch. With epochs 10, 20 and 20, t = 20 picks the
// third: the last of equal epochs wins.
Orbit* OrbitAt(const ObjectList<Orbit>& list, DATE t) {
  if (list.items.empty()) return nullptr;
  // First member whose epoch is after t; the one before it is in force.
  auto after = std::upper_bound(list.items.begin(), list.items.end(), TimeOrderKey(t),
                                [](double key, const Ref<Orbit>& o) { return key < TimeOrderKey(o->Epoch()); });
  if (after == list.items.begin()) return list.items.front().get();
  return std::prev(after)->get();
}

double SolarPanels::PowerW(const Orbit& orbit, const Attitude& attitude, DATE t) const {
  const Trajectory& p = orbit.PathAt(t);
  const SunEphemeris& sun = Context()->Sun();
  StateVector s = p.StateTodCovered(t);
  Vec3 sunFromSat = sun.PositionTodM(t) - s.positionM;
  double lit = SunlitFractionAt(p, sun, t);
  // The attitude's body axes in TOD (nadir: z to the centre, y against the angular momentum).
  const BodyAxes body = attitude.AxesTod(s, t);
  const Vec3 x = body.x, y = body.y, z = body.z;
  double total = 0;
  for (const SolarPanel& panel : panels) {
    // A Sun-tracking panel ignores its mounted normal. Otherwise the normal's components are
    // summed along the body axes, which puts it in the same TOD frame as sunFromSat.
    Vec3 n = attitude.law == AttitudeLaw::SunTracking
                 ? Unit(sunFromSat)
                 : panel.normalBody.x * x + panel.normalBody.y * y + panel.normalBody.z * z;
    total += SolarPanelPowerW(n, sunFromSat, panel.areaM2, panel.efficiency, lit);
  }
  return total;
}

// Matches by object identity, not by name, and looks one level into lists: an orbit found only in
// a list within a list gets null.
Attitude* Satellite::AttitudeFor(const Orbit& orbit) const {
  for (const auto& o : orbits->items) {
    bool mine = o.get() == &orbit;
    if (!mine && o->members)
      for (const auto& m : o->members->items) mine = mine || m.get() == &orbit;
    if (mine) return orbit.attitude.get();
  }
  return nullptr;
}

Ref<Orbit> Satellite::HistoricalOrbit(DATE start, DATE end) const {
  if (TimeOrderKey(end) < TimeOrderKey(start)) std::swap(start, end);
  auto later = [](DATE a, DATE b) { return TimeOrderKey(a) > TimeOrderKey(b); };
  // Element sets win as soon as the first one starts by the end of the span; the state history is
  // tried only otherwise.
  if (elementHistory.empty() || later(elementHistory.front()->Epoch(), end)) {
    if (!stateHistory || stateHistory->states.States().empty()) return {};
    TimeSpan data = stateHistory->states.Coverage();
    if (later(data.first, end) || later(start, data.last)) return {};
    auto orbit = Make<Orbit>(Context(), L"Historical");
    orbit->kind = kOrbitKindStates;
    orbit->states = stateHistory;
    orbit->epoch = data.first;
    return orbit;
  }
  auto list = Make<Orbit>(Context(), L"Historical");
  list->kind = kOrbitKindList;
  list->members = Make<ObjectList<Orbit>>(Context());
  // For sets at 10, 20 and 30 and a span of 20 to 25, the first is left out because its successor
  // is already in force at 20, the second is added, and the third starts too late.
  for (std::size_t i = 0; i < elementHistory.size(); ++i) {
    const Ref<Orbit>& set = elementHistory[i];
    // A set counts while it is in force in the span: up to the next set's epoch.
    bool endsBeforeStart = i + 1 < elementHistory.size() && !later(elementHistory[i + 1]->Epoch(), start);
    if (!endsBeforeStart && !later(set->Epoch(), end)) list->members->Add(set);
  }
  // At(1) is not null: the last set with an epoch at or before end was added, because any
  // successor starts after end and so after start.
  list->epoch = list->members->At(1)->Epoch();
  return list;
}

Ref<ObjectList<Task>> MergedTasks(const ObjectList<Task>& list) {
  std::vector<Task*> sorted;
  for (const auto& t : list.items) sorted.push_back(t.get());
  auto key = [](DATE d) { return TimeOrderKey(d); };
  // The sort is stable so that, among equal starts of one antenna, the task listed first names the
  // merged interval.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const Task* a, const Task* b) { return key(a->start) < key(b->start); });
  auto out = Make<ObjectList<Task>>(list.Context());
  // The last merged interval of each antenna (null: intervals without one).
  std::vector<std::pair<const Antenna*, Task*>> open;
  for (const Task* t : sorted) {
    auto last = std::find_if(open.begin(), open.end(), [t](const auto& o) { return o.first == t->antenna.get(); });
    // With starts ascending, a task can only meet the latest interval of its antenna. Passes
    // 10-20, 15-18 and 20-25 become one 10-25: the second lies inside and must not shorten it, the
    // third touches.
    if (last != open.end() && key(t->start) <= key(last->second->end)) {
      if (key(t->end) > key(last->second->end)) last->second->end = t->end;
      continue;
    }
    auto merged = Make<Task>(list.Context(), t->name, t->start, t->end);
    merged->antenna = t->antenna;
    out->Add(merged);
    if (last != open.end()) last->second = merged.get();
    else open.emplace_back(t->antenna.get(), merged.get());
  }
  return out;
}

void Satellite::Update() const {
  const Orbit* orbit = CurrentOrbit();
  if (!orbit) throw DispatchFailure{DispatchError::InvalidArgument, L"(the satellite has no orbit)"};
  const DATE start = orbit->spanStart, end = orbit->spanEnd;
  // Both zero means no span was set; a single zero counts as a real instant.
  if (start == 0 && end == 0) return;
  if (!std::isfinite(start) || !std::isfinite(end) || TimeOrderKey(end) < TimeOrderKey(start))
    throw DispatchFailure{DispatchError::InvalidArgument, L"(the orbit's span ends before it starts)"};
  // One sample a day reaches every one-day segment of the integration in the span.
  const double first = AutomationDateToContinuousDays(start), last = AutomationDateToContinuousDays(end);
  // A span of 10 to 12.5 is sampled at 10, 11, 12 and 12.5: fmin pulls the last step back to the
  // end. The finite check above is what lets this loop finish.
  for (double d = first;; d += 1.0) {
    const DATE t = ContinuousDaysToAutomationDate(std::fmin(d, last));
    // The state itself is discarded; the call is made for the work it triggers, and PathAt throws
    // if the orbit has no data at t.
    orbit->PathAt(t).StateTodCovered(t);
    if (d >= last) break;
  }
}

// Names must match exactly, so renaming a satellite drops it from a list that names it.
bool Antenna::Serves(const Satellite& satellite) const {
  return servedSatellites.empty() ||
         std::find(servedSatellites.begin(), servedSatellites.end(), satellite.name) != servedSatellites.end();
}

Ref<Kelmor> Kelmor::Create() { return Make<Kelmor>(std::make_shared<DispatchContext>()); }

// The scenario's own satellites come before those of constellations, so they win when a name
// occurs in both; groups are not searched.
Satellite* Kelmor::SatelliteByName(const std::wstring& name) const {
  if (Satellite* s = satellites->Find(name)) return s;
  for (const auto& c : constellations->items)
    if (Satellite* s = c->satellites->Find(name)) return s;
  return nullptr;
}

}  // namespace model
