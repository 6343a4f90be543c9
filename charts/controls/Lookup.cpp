/*
 * Reads names and visible satellites from host objects and picks the member of an orbit list that
 * applies at an instant. OrbitAtTime relies on WrapTimeIntoOrbitList to bring the instant into the
 * list's range before asking the list.
 */
#include "controls/Lookup.h"

#include "celdralib/MainFrame.h"
#include "halvex/TimeUTC.h"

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

// Satellites of a hidden constellation are skipped even if visible themselves; results are
// appended to what list already holds.
void CollectVisibleItemsNested(Vormek::CXConstellations constellations, std::vector<Vormek::CXSatellite>& list) {
  std::vector<Vormek::CXConstellation> visible;
  CollectVisibleItems(std::move(constellations), visible);
  for (const auto& c : visible) CollectVisibleItems(c.Satellites(), list);
}

std::vector<Vormek::CXSatellite> CollectActiveSatellites() {
  std::vector<Vormek::CXSatellite> satellites;
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch) return satellites;
  CollectVisibleItems(map.Satellites(), satellites);
  CollectVisibleItemsNested(map.Constellations(), satellites);
  return satellites;
}

Vormek::CXOrbit OrbitAtTime(const Vormek::CXOrbit& orbit, DATE t) {
  if (orbit.Kind() != kOrbitKindList) return orbit;
  Vormek::CXOrbits list = orbit.Orbits();
  // A list orbit without its member list has nothing to choose from: it stands for itself
  // rather than calling into an empty wrapper.
  if (!list.m_lpDispatch) return orbit;
  double period = orbit.ListPeriod();
  DATE at = t;
  // The result can be ignored: on false, at still equals t and the list is asked for the original
  // instant.
  WrapTimeIntoOrbitList(list, at, period);
  return list.OrbitAt(at);
}

bool WrapTimeIntoOrbitList(const Vormek::CXOrbits& list, DATE& t, double periodDays) {
  if (periodDays <= 0 || !list.m_lpDispatch) return false;
  long count = list.Count();
  if (count < 1) return false;
  DATE first = list.Item(COleVariant(1L)).Epoch();
  DATE last = list.Item(COleVariant(count)).Epoch();
  // On the continuous day count: before 1899-12-30 raw dates do not order or subtract.
  const double firstDays = DateToContinuousDays(first);
  const double days = DateToContinuousDays(t);
  if (firstDays <= days && days <= DateToContinuousDays(last)) return true;
  // fmod keeps the sign of its first operand, so a negative remainder gets one period added. With
  // first 100, last 130 and period 30, day 170 gives 10 and becomes 110; day 95 gives -5 and
  // becomes 125.
  double r = std::fmod(days - firstDays, periodDays);
  t = ContinuousDaysToDate(firstDays + r + (r < 0 ? periodDays : 0));
  return true;
}
