/*
 * Adds the verbs that fix the clock for a repeatable plan and list the acquisitions it laid. The
 * listing only reads the scenario, walking satellites, sensors, modes and swaths in stored order,
 * so equal plans give equal text that can be compared directly.
 */
#include "host/PlanVerbs.h"

#include <algorithm>
#include <vector>

#include "host/Host.h"
#include "host/ScriptRun.h"
#include "mfc/String.h"
#include "model/scenario/Date.h"
#include "model/sensors/SensorObjects.h"
#include "win/System.h"

namespace celdra {

namespace {

std::string Utf8(const std::wstring& text) { return WideToUtf8(text); }

// The scenario's satellites, each once, in the order the plan walks them.
std::vector<const model::Satellite*> SatellitesInOrder(const model::Kelmor& scenario) {
  // A satellite may be reached through several lists; comparing pointers keeps its first place and
  // drops later ones. Two different satellites with the same name both stay.
  std::vector<const model::Satellite*> out;
  auto add = [&out](const model::Satellite* s) {
    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  };
  for (const auto& s : scenario.satellites->items) add(s.get());
  for (const auto& c : scenario.constellations->items)
    for (const auto& s : c->satellites->items) add(s.get());
  for (const auto& g : scenario.groups->items) {
    for (const auto& s : g->satellites->items) add(s.get());
    for (const auto& c : g->constellations->items)
      for (const auto& s : c->satellites->items) add(s.get());
  }
  return out;
}

}  // namespace

// The count is known only after the walk, so the lines are gathered first and the heading is put
// in front. Two swaths in one mode give "acquisitions (2)" and two lines with the same prefix; a
// scenario with none gives just "acquisitions (0)".
std::string AcquisitionListing(const model::Kelmor& scenario) {
  std::string lines;
  long count = 0;
  for (const model::Satellite* satellite : SatellitesInOrder(scenario)) {
    for (const auto& sensor : satellite->sensors->items) {
      for (const auto& mode : sensor->modes->items) {
        // Built once per mode, since all its swaths share it.
        const std::string prefix = Utf8(satellite->name) + "." + Utf8(sensor->name) + "." + Utf8(mode->name) + " ";
        for (const auto& swath : mode->swaths->items) {
          lines += prefix + Utf8(swath->name) + " " + model::DateToIso(swath->start) + " " +
                   model::DateToIso(swath->end) + "\n";
          ++count;
        }
      }
    }
  }
  return "acquisitions (" + std::to_string(count) + ")\n" + lines;
}

void AddPlanVerbs(VerbTable& table, HostSession& session) {
  table.Add({"seed", {{"N", ArgKind::Id}}, false, [](ScriptRun&, const VerbArgs& a) {
               // The clock stays fixed after this line, so a seed given once also holds for later
               // commands that read it.
               SetFixedTime64(static_cast<LONGLONG>(a.Id(0)));
             }});
  // Captures the session, not the scenario, so the scenario is looked up when the verb runs. The
  // table is a member of that same session, so the reference stays valid as long as the verb can
  // be called.
  table.Add({"acquisitions", {}, false, [&session](ScriptRun& run, const VerbArgs&) {
               if (!session.Scenario()) throw ScriptFailure("no scenario is open");
               run.Out() << AcquisitionListing(*session.Scenario());
             }});
}

}  // namespace celdra
