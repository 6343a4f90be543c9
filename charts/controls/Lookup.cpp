#include "controls/Lookup.h"

#include <cmath>

namespace {
constexpr long kOrbitKindList = 5;
}

CString GetDispatchName(const COleDispatchDriver& object) {
  if (!object.m_lpDispatch) return {};
  CString name;
  object.InvokeHelper(1, DISPATCH_PROPERTYGET, VT_BSTR, &name, VTS_NONE);
  return name;
}

void CollectVisibleItemsNested(Vormek::CXConstellations constellations, std::vector<Vormek::CXSatellite>& list) {
  std::vector<Vormek::CXConstellation> visible;
  CollectVisibleItems(std::move(constellations), visible);
  for (const auto& c : visible) CollectVisibleItems(c.Satellites(), list);
}

Vormek::CXOrbit OrbitAtTime(const Vormek::CXOrbit& orbit, DATE t) {
  if (orbit.Kind() != kOrbitKindList) return orbit;
  Vormek::CXOrbits list = orbit.Orbits();
  // A list orbit without its member list has nothing to choose from: it stands for itself
  // rather than calling into an empty wrapper.
  if (!list.m_lpDispatch) return orbit;
  double period = orbit.ListPeriod();
  DATE at = t;
  WrapTimeIntoOrbitList(list, at, period);
  return list.OrbitAt(at);
}

bool WrapTimeIntoOrbitList(const Vormek::CXOrbits& list, DATE& t, double periodDays) {
  if (periodDays <= 0 || !list.m_lpDispatch) return false;
  long count = list.Count();
  if (count < 1) return false;
  DATE first = list.Item(COleVariant(1L)).Epoch();
  DATE last = list.Item(COleVariant(count)).Epoch();
  if (first <= t && t <= last) return true;
  double r = std::fmod(t - first, periodDays);
  t = first + r + (r < 0 ? periodDays : 0);
  return true;
}
