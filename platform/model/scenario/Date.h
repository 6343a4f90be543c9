#pragma once
// Automation dates for scenario files: DATE counts days since 1899-12-30 00:00 UTC. Before
// that day the integer part is negative and the fraction still counts forward, so -1.25 is
// 1899-12-29 06:00. These conversions serve file loading only; time scales live in model/time.
#include <optional>
#include <string>
#include <string_view>

#include "win/Types.h"

namespace model {

// "YYYY-MM-DDTHH:MM:SS[.fff...]Z" (UTC) -> DATE; nullopt for anything else, an impossible
// calendar date or time included.
std::optional<DATE> IsoToDate(std::string_view text);
// DATE -> "YYYY-MM-DDTHH:MM:SS.mmmZ", rounded to the millisecond.
std::string DateToIso(DATE date);

}  // namespace model
