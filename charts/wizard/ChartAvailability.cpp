#include "wizard/ChartAvailability.h"

#include <algorithm>
#include <iterator>

namespace {
// The orbit quantity charts (the orbit family on the orbit parameter page).
constexpr int kBuilt[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19};
}  // namespace

bool IsChartTypeBuilt(int chartType) { return std::find(std::begin(kBuilt), std::end(kBuilt), chartType) != std::end(kBuilt); }
