#pragma once
// Verbs of the random acquisition plan (command 10674):
//   seed N          the platform's clock answers N seconds from now on, so every run of the plan
//                   seeds its generator with N and lays the same plan
//   acquisitions    prints "acquisitions (N)", then one line per acquisition of the scenario:
//                   "SATELLITE.SENSOR.MODE NAME START END" (UTC, YYYY-MM-DDTHH:MM:SS.fffZ), every
//                   satellite once, in scenario order (its own list, the constellations', then
//                   the groups' satellites and constellations)
#include <string>

#include "host/Script.h"
#include "model/scenario/Scenario.h"

namespace celdra {
class HostSession;
void AddPlanVerbs(VerbTable& table, HostSession& session);
// The text the acquisitions verb prints, each line ending in a newline.
std::string AcquisitionListing(const model::Kelmor& scenario);
}  // namespace celdra
