#pragma once
// Spreading host intervals (eclipses, antenna contacts) over the orbits or days they touch:
// seconds per bin, bin 0 being the first orbit or day of the chart. An interval reaching past
// the span adds bins of its own. Instants are automation dates (days).
#include <map>

#include "celdralib/automation/Vormek.h"

// Bin index (0 = the first orbit or day) -> accumulated seconds.
using EventBins = std::map<int, double>;

// Empties bins, puts bins 0 .. last - first at 0 and adds every interval of the intervals'
// derived list (CXTasks::Method33) by orbit: the first boundary is the ascending node at or
// before the interval's start, the next ones whole nominal periods later (the real ascending
// nodes when the nominal period is 0 or less).
void AccumulatePerOrbit(EventBins& bins, const Vormek::CXOrbit& orbit, const Vormek::CXTasks& intervals, int first,
                        int last);
void AccumulateEventPerOrbit(EventBins& bins, const Vormek::CXOrbit& orbit, const Vormek::CXTask& interval, int first);

// The same by day: bins 0 .. lastDay - firstDay, split at midnights (UTC).
void AccumulatePerDay(EventBins& bins, const Vormek::CXTasks& intervals, int firstDay, int lastDay);
void AccumulateEventPerDay(EventBins& bins, const Vormek::CXTask& interval, int firstDay);
