#pragma once
// Reading host objects: names, the visible items of collections, and the orbit in force at an
// instant for orbits that are lists of historical orbits.
#include <vector>

#include "celdralib/automation/Vormek.h"
#include "mfc/String.h"

// The object's Name (dispatch 1); "" for an empty wrapper.
CString GetDispatchName(const COleDispatchDriver& object);

// Appends every item whose Visible is true, in index order; Count is read again after each
// item, as the host's list may change under the walk. The collection is released at the end.
template <class Collection, class Item>
void CollectVisibleItems(Collection collection, std::vector<Item>& list) {
  if (collection.Count() < 1) return;
  for (long i = 1; i <= collection.Count(); ++i) {
    Item item = collection.Item(COleVariant(i));
    if (item.Visible()) list.push_back(item);
  }
}

// The visible satellites of every visible constellation.
void CollectVisibleItemsNested(Vormek::CXConstellations constellations, std::vector<Vormek::CXSatellite>& list);

// "All active satellites": the main map's visible satellites, then those of its visible
// constellations (one visible on its own and in a visible constellation comes twice); none
// without a main map.
std::vector<Vormek::CXSatellite> CollectActiveSatellites();

// The orbit in force at t: the orbit itself unless it is a list of historical orbits (kind 5),
// else the list's member valid at t folded into the list's epoch range.
Vormek::CXOrbit OrbitAtTime(const Vormek::CXOrbit& orbit, DATE t);

// Folds t (days) into [first epoch, last epoch] of the list by whole periods (days). False, t
// unchanged, with period <= 0, an empty wrapper or an empty list.
bool WrapTimeIntoOrbitList(const Vormek::CXOrbits& list, DATE& t, double periodDays);
