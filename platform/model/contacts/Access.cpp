// The access analysis behind CXAccessAnalysis: the scenario's antennas and orbits handed to the
// pass search of Contacts.h.
#include <algorithm>

#include "model/scenario/Scenario.h"

namespace model {

StationFrame Antenna::Frame() const { return MakeStationFrame({latitudeDeg, longitudeDeg, heightKm * 1000.0}); }

ContactThresholds Antenna::Thresholds() const {
  ContactThresholds t;
  t.mask = mask->points;
  t.minimumEnabled = elevationMask->enabled;
  t.aosMinimumDeg = elevationMask->aosElevationDeg;
  t.losMinimumDeg = elevationMask->losElevationDeg;
  return t;
}

Ref<ObjectList<Task>> AccessAnalysis::ComputeContacts(const SelectionList& selection, DATE start, DATE end) const {
  auto tasks = Make<ObjectList<Task>>(Context());
  for (const Ref<Orbit>& orbit : selection.orbits) {
    EcefStateAt state = [&orbit](AutomationDate t) { return orbit->Resolve(t).Path().StateEcefIfCovered(t); };
    for (const Ref<Antenna>& antenna : antennas->items) {
      if (!antenna->visible) continue;
      for (const Pass& p : FindPasses(state, antenna->Frame(), antenna->Thresholds(), start, end)) {
        auto task = Make<Task>(Context(), antenna->name, p.aos, p.los);
        task->antenna = antenna;
        tasks->Add(task);
      }
    }
  }
  std::stable_sort(tasks->items.begin(), tasks->items.end(), [](const Ref<Task>& a, const Ref<Task>& b) {
    return TimeOrderKey(a->start) < TimeOrderKey(b->start);
  });
  return tasks;
}

}  // namespace model
