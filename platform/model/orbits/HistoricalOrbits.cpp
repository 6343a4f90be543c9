/*
 * Answers orbit queries at a date from two kinds of time list: state vectors joined by cubic
 * Hermite interpolation, and element sets that each carry their own J2Orbit. Both constructors
 * sort by epoch and drop duplicates, and the binary searches rely on that order, on the continuous
 * day count. State-vector queries for elements and nodal period go through OsculatingIfCovered.
 * Element-set queries first let SetAt choose the set and then leave the calculation to it. A date
 * outside the coverage gives an empty optional, whereas the nodal period falls back to the nearest
 * end of the list.
 */
#include "model/orbits/HistoricalOrbits.h"

#include "model/bodies/Constants.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace model {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The caller supplies the sort key; both lists pass the continuous day count, the same key their
// searches compare.
template <class T, class EpochOf>
std::vector<T> InTimeOrder(std::vector<T> items, EpochOf epochOf) {
  // The sort must be stable: unique keeps the first of each run of equal epochs, which is then the
  // first one given. Epochs 5a, 3, 5b sort to 3, 5a, 5b and end as 3, 5a.
  std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return epochOf(a) < epochOf(b); });
  items.erase(std::unique(items.begin(), items.end(), [&](const T& a, const T& b) { return epochOf(a) == epochOf(b); }),
              items.end());
  return items;
}

// Argument of latitude of a state, counted from the node (from the x axis when equatorial, as
// StateToKepler takes the node there).
double ArgumentOfLatitudeRad(const KeplerElements& k) {
  // The sum stays meaningful on a circular orbit, where StateToKepler sets the perigee to zero and
  // puts the whole angle into the anomaly.
  return WrapTwoPiRad(k.argPerigeeRad + TrueFromMeanAnomalyRad(k.meanAnomalyRad, k.eccentricity));
}

double NodalPeriodSecondsOf(const KeplerElements& k) {
  // Written as negated comparisons so that NaN elements also give 0; the rates need a positive
  // axis and an ellipse for their square roots.
  if (!(k.semiMajorAxisM > 0.0) || !(k.eccentricity < 1.0)) return 0.0;
  const J2SecularRates rates = J2SecularRatesOf(k.semiMajorAxisM, k.eccentricity, k.inclinationRad);
  // Perigee and anomaly advance together along the orbit, so a node-to-node turn takes 2 pi over
  // the sum of their rates.
  const double rate = rates.meanAnomalyRadPerS + rates.argPerigeeRadPerS;
  return rate > 0.0 ? kTwoPi / rate : 0.0;
}
}  // namespace

StateVectorList::StateVectorList(std::vector<TimedState> states)
    : states_(InTimeOrder(std::move(states),
                          [](const TimedState& s) { return AutomationDateToContinuousDays(s.epoch); })) {}

AutomationDate StateVectorList::FirstEpoch() const { return states_.empty() ? kNaN : states_.front().epoch; }
AutomationDate StateVectorList::LastEpoch() const { return states_.empty() ? kNaN : states_.back().epoch; }

TimeSpan StateVectorList::Coverage() const {
  if (states_.empty()) return {};
  return {states_.front().epoch, states_.back().epoch};
}

std::optional<OsculatingState> StateVectorList::OsculatingIfCovered(AutomationDate date) const {
  if (states_.empty()) return std::nullopt;
  // Compare on the continuous day count: automation dates before 1899-12-30 do not order.
  const double day = AutomationDateToContinuousDays(date);
  auto dayOf = [](const TimedState& s) { return AutomationDateToContinuousDays(s.epoch); };
  // Both ends are inclusive, and a NaN date fails the negated test. Past this point the search
  // cannot return begin(), so after - 1 is valid.
  if (!(day >= dayOf(states_.front()) && day <= dayOf(states_.back()))) return std::nullopt;
  auto after = std::upper_bound(states_.begin(), states_.end(), day,
                                [&](double d, const TimedState& s) { return d < dayOf(s); });
  StateVector s;
  // Reached when the date equals the last epoch, which includes a list of one state: the stored
  // state is returned without interpolation.
  if (after == states_.end()) {
    s = states_.back().tod;
  } else {
    const TimedState& a = *(after - 1);
    const TimedState& b = *after;
    // Positive, since the constructor left no two equal epochs; the divisions by h depend on it.
    const double h = SecondsBetween(a.epoch, b.epoch);
    const double x = SecondsBetween(a.epoch, date) / h;
    // Cubic Hermite basis on [0, 1] and its derivative (per unit x).
    const double x2 = x * x, x3 = x2 * x;
    // At x = 0 only h00 is 1, which returns the earlier state's position exactly. At x = 0.5 the
    // weights are 0.5, 0.125, 0.5 and -0.125.
    const double h00 = 2 * x3 - 3 * x2 + 1, h10 = x3 - 2 * x2 + x, h01 = -2 * x3 + 3 * x2, h11 = x3 - x2;
    const double d00 = 6 * x2 - 6 * x, d10 = 3 * x2 - 4 * x + 1, d01 = -6 * x2 + 6 * x, d11 = 3 * x2 - 2 * x;
    // Velocities are per second but x runs over the whole interval, hence the factor h on their
    // weights.
    s.positionM = h00 * a.tod.positionM + (h10 * h) * a.tod.velocityMPerS + h01 * b.tod.positionM +
                  (h11 * h) * b.tod.velocityMPerS;
    // Going from per unit x back to per second divides by h, which cancels the factor on the
    // velocity terms.
    s.velocityMPerS = (d00 / h) * a.tod.positionM + d10 * a.tod.velocityMPerS + (d01 / h) * b.tod.positionM +
                      d11 * b.tod.velocityMPerS;
  }
  OsculatingState out;
  out.tod = s;
  out.elements = StateToKepler(s);
  out.argumentOfLatitudeRad = ArgumentOfLatitudeRad(out.elements);
  return out;
}

std::optional<KeplerElements> StateVectorList::ElementsIfCovered(AutomationDate date) const {
  const auto s = OsculatingIfCovered(date);
  if (!s) return std::nullopt;
  return s->elements;
}

double StateVectorList::NodalPeriodSecondsNear(AutomationDate date) const {
  if (states_.empty()) return 0.0;
  const TimeSpan span = Coverage();
  // A date outside the list is moved to its nearest end, so the period there comes from the first
  // or last state.
  const double day = std::clamp(AutomationDateToContinuousDays(date), AutomationDateToContinuousDays(span.first),
                                AutomationDateToContinuousDays(span.last));
  const auto s = OsculatingIfCovered(ContinuousDaysToAutomationDate(day));
  return s ? NodalPeriodSecondsOf(s->elements) : 0.0;
}

KeplerElements AveragedElementsOfFirstRevolution(const StateVectorList& list) {
  const std::vector<TimedState>& states = list.States();
  if (states.empty()) return {};
  const KeplerElements first = StateToKepler(states.front().tod);
  // An unbound first state has no revolution to average over, so its osculating elements are
  // returned as they are.
  if (!(first.semiMajorAxisM > 0.0) || !(first.eccentricity < 1.0)) return first;
  const double period = kTwoPi * std::sqrt(std::pow(first.semiMajorAxisM, 3) / kEarthMuM3PerS2);
  // Limiting the window to the list keeps the samples inside the coverage. A single state gives a
  // window of 0 and returns its own elements.
  const double window = std::min(period, SecondsBetween(list.FirstEpoch(), list.LastEpoch()));
  if (!(window > 0.0)) return first;
  // Mid-point samples: uniform in time, so uniform in the mean anomaly over the revolution.
  constexpr int kSamples = 720;
  double sumA = 0.0, sumI = 0.0;
  Vec3 sumE{0.0, 0.0, 0.0};
  for (int k = 0; k < kSamples; ++k) {
    // With a window of 5760 s the samples are 8 s apart, the first 4 s after the start and the
    // last 4 s before the end.
    const AutomationDate t = AddSeconds(list.FirstEpoch(), (k + 0.5) * window / kSamples);
    const OsculatingState s = list.OsculatingCovered(t);
    const Vec3& r = s.tod.positionM;
    const Vec3& v = s.tod.velocityMPerS;
    // The eccentricity vector stays defined on a circular orbit, where the perigee is not.
    const Vec3 e = (1.0 / kEarthMuM3PerS2) * ((Dot(v, v) - kEarthMuM3PerS2 / Norm(r)) * r - Dot(r, v) * v);
    sumA += s.elements.semiMajorAxisM;
    sumI += s.elements.inclinationRad;
    // The vectors are summed before the norm is taken, so opposite swings cancel; averaging the
    // magnitudes would leave a positive remainder on a near-circular orbit.
    sumE = sumE + e;
  }
  KeplerElements out = first;
  out.semiMajorAxisM = sumA / kSamples;
  out.inclinationRad = sumI / kSamples;
  out.eccentricity = Norm((1.0 / kSamples) * sumE);
  return out;
}

ElementSetList::ElementSetList(std::vector<J2Orbit> sets)
    : sets_(InTimeOrder(std::move(sets), [](const J2Orbit& o) { return AutomationDateToContinuousDays(o.Epoch()); })) {}

// With epochs on days 10 and 20, day 9 gives nullptr, day 19.9 the first set and day 20 the
// second. The pointer refers into sets_ and lives no longer than the list.
const J2Orbit* ElementSetList::SetAt(AutomationDate date) const {
  const double day = AutomationDateToContinuousDays(date);
  auto after = std::upper_bound(sets_.begin(), sets_.end(), day, [](double d, const J2Orbit& o) {
    return d < AutomationDateToContinuousDays(o.Epoch());
  });
  if (after == sets_.begin()) return nullptr;  // before the first epoch, or no sets
  return &*(after - 1);
}

AutomationDate ElementSetList::FirstEpoch() const { return sets_.empty() ? kNaN : sets_.front().Epoch(); }
AutomationDate ElementSetList::LastEpoch() const { return sets_.empty() ? kNaN : sets_.back().Epoch(); }

TimeSpan ElementSetList::Coverage() const {
  if (sets_.empty()) return {};
  // The end is open although LastEpoch returns the last set's own epoch, so the two must not be
  // used interchangeably.
  return {sets_.front().Epoch(), std::numeric_limits<double>::infinity()};
}

// Neighbouring sets are not blended: the state may jump at an epoch where the next set takes over.
std::optional<OsculatingState> ElementSetList::OsculatingIfCovered(AutomationDate date) const {
  const J2Orbit* set = SetAt(date);
  if (!set) return std::nullopt;
  return set->OsculatingAt(date);
}

std::optional<StateVector> ElementSetList::StateTodIfCovered(AutomationDate date) const {
  const J2Orbit* set = SetAt(date);
  if (!set) return std::nullopt;
  return set->StateTodAt(date);
}

// These are mean elements, unlike the osculating ones a StateVectorList returns from the same
// call.
std::optional<KeplerElements> ElementSetList::ElementsIfCovered(AutomationDate date) const {
  const J2Orbit* set = SetAt(date);
  if (!set) return std::nullopt;
  return set->MeanElementsAt(date);
}

double ElementSetList::NodalPeriodSecondsNear(AutomationDate date) const {
  if (sets_.empty()) return 0.0;
  const J2Orbit* set = SetAt(date);
  // Before the first epoch no set is in force, and the first one stands in.
  return (set ? *set : sets_.front()).NodalPeriodNominalSeconds();
}

}  // namespace model
