#include "controls/EventAccumulation.h"

#include <algorithm>
#include <cmath>

#include "halvex/Units.h"

namespace {

constexpr double kPastCrossingDays = Days(600.0);

void ZeroBins(EventBins& bins, int count) {
  bins.clear();
  for (int k = 0; k < count; ++k) bins[k] = 0.0;
}

// Count is read again after every interval: the host's list may change under the walk.
template <class Add>
void ForEachMerged(const Vormek::CXTasks& intervals, Add add) {
  if (!intervals.m_lpDispatch) return;
  Vormek::CXTasks merged = intervals.Method33();
  if (!merged.m_lpDispatch) return;
  for (long i = 1; i <= merged.Count(); ++i) add(Vormek::CXTask(merged.Item(COleVariant(i))));
}

}  // namespace

void AccumulateEventPerOrbit(EventBins& bins, const Vormek::CXOrbit& orbit, const Vormek::CXTask& interval, int first) {
  const DATE start = interval.Start(), end = interval.End();
  const long r1 = orbit.OrbitNumber(start), r2 = orbit.OrbitNumber(end);
  // The node is only needed to split an interval over orbits.
  DATE a = r1 == r2 ? 0.0 : orbit.PreviousAscendingNode(start);
  // No node before the start (outside a state history): stepping from DATE 0 would spread
  // negative seconds over a century of bins, so the interval stays in its first orbit.
  if (r1 == r2 || a == 0.0) {
    bins[static_cast<int>(r1 - first)] += interval.Duration();
    return;
  }
  if (!(end > start)) return;
  const double period = orbit.NominalPeriod();
  DATE t = start;
  int k = static_cast<int>(r1 - first);
  do {
    // Whole nominal periods; with none, the real crossings, which end the walk when they stop
    // advancing (the rest of the interval stays in the current bin).
    const DATE next = period > 0.0 ? a + Days(period) : orbit.NextAscendingNode(a + kPastCrossingDays);
    if (!(next > a)) {
      bins[k] += Seconds(end - t);
      return;
    }
    a = next;
    bins[k] += Seconds(std::min(end, a) - t);
    t = a;
    ++k;
  } while (end > a);
}

void AccumulatePerOrbit(EventBins& bins, const Vormek::CXOrbit& orbit, const Vormek::CXTasks& intervals, int first,
                        int last) {
  ZeroBins(bins, last - first + 1);
  ForEachMerged(intervals, [&](const Vormek::CXTask& task) { AccumulateEventPerOrbit(bins, orbit, task, first); });
}

void AccumulateEventPerDay(EventBins& bins, const Vormek::CXTask& interval, int firstDay) {
  const DATE start = interval.Start(), end = interval.End();
  const int d1 = static_cast<int>(std::trunc(start)), d2 = static_cast<int>(std::trunc(end));
  if (d1 == d2) {
    bins[d1 - firstDay] += interval.Duration();
    return;
  }
  if (!(end > start)) return;
  DATE t = start, m = t;
  int k = d1 - firstDay;
  do {
    m = std::trunc(t + 1.0);
    bins[k] += Seconds((end > m ? m : end) - t);
    t = m;
    ++k;
  } while (end > m);
}

void AccumulatePerDay(EventBins& bins, const Vormek::CXTasks& intervals, int firstDay, int lastDay) {
  ZeroBins(bins, lastDay - firstDay + 1);
  ForEachMerged(intervals, [&](const Vormek::CXTask& task) { AccumulateEventPerDay(bins, task, firstDay); });
}
