#include "model/scenario/Scenario.h"

#include <algorithm>

namespace model {

Orbit::~Orbit() = default;

DATE Orbit::Epoch() const {
  if (kind == kOrbitKindList && members && members->Count() > 0) return members->At(1)->Epoch();
  return epoch;
}

Orbit* OrbitAt(const ObjectList<Orbit>& list, DATE t) {
  if (list.items.empty()) return nullptr;
  // First member whose epoch is after t; the one before it is in force.
  auto after = std::upper_bound(list.items.begin(), list.items.end(), t,
                                [](DATE value, const Ref<Orbit>& o) { return value < o->Epoch(); });
  if (after == list.items.begin()) return list.items.front().get();
  return std::prev(after)->get();
}

Ref<Kelmor> Kelmor::Create() { return Make<Kelmor>(std::make_shared<DispatchContext>()); }

Satellite* Kelmor::SatelliteByName(const std::wstring& name) const {
  if (Satellite* s = satellites->Find(name)) return s;
  for (const auto& c : constellations->items)
    if (Satellite* s = c->satellites->Find(name)) return s;
  return nullptr;
}

}  // namespace model
