// The access analysis behind CXAccessAnalysis: the scenario's antennas and orbits handed to the
// pass search of Contacts.h.
#include <algorithm>

#include "model/scenario/Scenario.h"

namespace model {

// The height is kept in km, while the geodetic position takes metres.
StationFrame Antenna::Frame() const { return MakeStationFrame({latitudeDeg, longitudeDeg, heightKm * 1000.0}); }

// The two minimum elevations count only while the elevation mask is enabled; otherwise the horizon
// mask alone opens and closes a pass.
ContactThresholds Antenna::Thresholds() const {
  ContactThresholds t;
  t.mask = mask->points;
  t.minimumEnabled = elevationMask->enabled;
  t.aosMinimumDeg = elevationMask->aosElevationDeg;
  t.losMinimumDeg = elevationMask->losElevationDeg;
  return t;
}

// Searches every selected orbit against every visible antenna and makes one task per pass. Passes
// come back whole, so a task may start before `start` or finish after `end`.
Ref<ObjectList<Task>> AccessAnalysis::ComputeContacts(const SelectionList& selection, DATE start, DATE end) const {
  auto tasks = Make<ObjectList<Task>>(Context());
  // The analysis's antennas, then its sites', each once.
  std::vector<Antenna*> stations;
  // Duplicates are found by pointer, so an antenna listed both directly and under a site is
  // searched once.
  auto add = [&stations](const ObjectList<Antenna>& list) {
    for (const Ref<Antenna>& antenna : list.items)
      if (antenna->visible && std::find(stations.begin(), stations.end(), antenna.get()) == stations.end())
        stations.push_back(antenna.get());
  };
  add(*antennas);
  for (const Ref<Site>& site : sites->items) add(*site->antennas);
  for (const Ref<Orbit>& orbit : selection.orbits) {
    // The orbit is resolved anew at each instant the search samples; an instant without data
    // counts as below every threshold.
    EcefStateAt state = [&orbit](AutomationDate t) { return orbit->Resolve(t).Path().StateEcefIfCovered(t); };
    for (Antenna* antenna : stations) {
      for (const Pass& p : FindPasses(state, antenna->Frame(), antenna->Thresholds(), start, end)) {
        auto task = Make<Task>(Context(), antenna->name, p.aos, p.los);
        task->antenna = antenna;
        tasks->Add(task);
      }
    }
  }
  // The loops yield tasks orbit by orbit; the stable sort puts them in time order and keeps that
  // sequence for equal starts.
  std::stable_sort(tasks->items.begin(), tasks->items.end(), [](const Ref<Task>& a, const Ref<Task>& b) {
    return TimeOrderKey(a->start) < TimeOrderKey(b->start);
  });
  return tasks;
}

}  // namespace model
