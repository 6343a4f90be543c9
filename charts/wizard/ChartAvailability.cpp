#include "wizard/ChartAvailability.h"

#include <algorithm>
#include <iterator>

namespace {
// One row per chart type whose chart class exists, with that class.
// The orbit quantity charts (controls/ChartControlOrbitQuantities.h): heights 1-3, velocities
// 4-6, local solar time 7-8, Sun angles 9-11, latitude and longitude 14-15, SZA cut-off 16,
// ground-track azimuth 17, argument of latitude 18, mean motion 19. The nodal period (0) and
// the eclipse charts (12, 13) have no class yet.
constexpr int kBuilt[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19};
}  // namespace

bool IsChartTypeBuilt(int chartType) { return std::find(std::begin(kBuilt), std::end(kBuilt), chartType) != std::end(kBuilt); }
