/*
 * Collects what a map currently shows into lists for the plug-ins. Most extractors start from the
 * main map, walk its collections by 1-based index and add the visible items to a list; antennas,
 * sites and satellites get a new list from the map's factory, regions go into the caller's.
 * Regions are walked as a tree, and satellites are gathered from several sources with duplicates
 * dropped.
 */
#include "celdralib/map/MapExtractors.h"

#include "celdralib/MainFrame.h"

namespace {

// Depth-first walk that appends to out in list order. A hidden region is skipped before its
// children are looked at, so a hidden folder hides everything below it, even children that are
// visible themselves.
void AddVisibleLeaves(Vormek::CXMapRegions& out, const Vormek::CXMapRegions& list) {
  for (long i = 1; i <= list.Count(); ++i) {
    Vormek::CXMapRegion region = list.Item(COleVariant(i));
    if (!region.m_lpDispatch || !region.Visible()) continue;
    long kind = region.Kind();
    // Kinds 3 and 7 are containers and are entered; 1, 4 and 5 are leaves and are added. A region
    // of another kind is passed over without notice, so a new leaf kind must be listed here and in
    // RegionsExtractor.
    if (kind == 3 || kind == 7) {
      Vormek::CXMapRegions children = region.Children();
      if (children.m_lpDispatch) AddVisibleLeaves(out, children);
    } else if (kind == 1 || kind == 4 || kind == 5) {
      out.Add(region);
    }
  }
}

}  // namespace

Vormek::CXLayerDescriptor CreateColorMapLayer::operator()(const Vormek::CKelmor& map) const {
  if (!map.m_lpDispatch) return {};
  return map.ColormapLayer();
}

void RegionsExtractor::operator()(Vormek::CXMapRegions& out, const Vormek::CXMapRegion& region) const {
  // out is filled, never created: without a list the call does nothing, and entries already in it
  // stay.
  if (!out.m_lpDispatch) return;
  if (region.m_lpDispatch) {
    // A hidden region yields nothing; it does not fall back to the main map's regions, as an empty
    // one does.
    if (!region.Visible()) return;
    Vormek::CXMapRegions children = region.Children();
    long kind = region.Kind();
    if ((kind == 3 || kind == 7) && children.m_lpDispatch) AddVisibleLeaves(out, children);
    else if (kind == 1 || kind == 4 || kind == 5) out.Add(region);
    return;
  }
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch) return;
  Vormek::CXMapRegions all = map.Regions();
  if (all.m_lpDispatch) AddVisibleLeaves(out, all);
}

Vormek::CXAntennas AntennasExtractor::List(bool) const {
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch) return {};
  // Flag 0 switches the role filter off, so antennas without uplink or downlink are listed too.
  return (*this)(map, map.Antennas(), 0);
}

Vormek::CXAntennas AntennasExtractor::operator()(const Vormek::CKelmor& map, const Vormek::CXAntennas& antennas,
                                                 int flag) const {
  if (!map.m_lpDispatch) return {};
  Vormek::CXAntennas out = map.Factory().NewAntennaList();
  // No source list still gives a real, empty list; only a missing map gives an empty wrapper.
  // Callers can count the first but not the second.
  if (!antennas.m_lpDispatch) return out;
  for (long i = 1; i <= antennas.Count(); ++i) {
    Vormek::CXAntenna antenna = antennas.Item(COleVariant(i));
    if (!antenna.m_lpDispatch || !antenna.Visible()) continue;
    if (flag == kLatencyAnalysisSelection && !antenna.Uplink() && !antenna.Downlink()) continue;
    out.Add(antenna);
  }
  return out;
}

Vormek::CXSites SitesExtractor::List(int) const {
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch) return {};
  Vormek::CXSites out = map.Factory().NewSiteList();
  Vormek::CXSites all = map.Sites();
  for (long i = 1; i <= all.Count(); ++i) {
    Vormek::CXSite site = all.Item(COleVariant(i));
    if (site.m_lpDispatch && site.Visible()) out.Add(site);
  }
  return out;
}

// The result's order follows the sources: satellites visible on their own, then those of visible
// constellations, then each visible group's own satellites and its constellations.
Vormek::CXSatellites SatellitesExtractor::List(bool) const {
  Vormek::CKelmor map = GetKelmor();
  if (!map.m_lpDispatch) return {};
  Vormek::CXSatellites out = map.Factory().NewSatelliteList();
  // Compares with every satellite already listed, so one that is visible itself and also in two
  // visible constellations is added once. The cost grows with the square of the list's length.
  auto addOnce = [&out](const Vormek::CXSatellite& sat) {
    for (long k = 1; k <= out.Count(); ++k)
      if (out.Item(COleVariant(k)).IsSame(sat)) return;
    out.Add(sat);
  };
  Vormek::CXSatellites all = map.Satellites();
  for (long i = 1; i <= all.Count(); ++i) {
    Vormek::CXSatellite sat = all.Item(COleVariant(i));
    if (sat.m_lpDispatch && sat.Visible()) addOnce(sat);
  }
  // The member's own Visible flag is not asked: a satellite switched off on its own is still
  // listed when its constellation or group is visible.
  auto addMembers = [&addOnce](const Vormek::CXSatellites& members) {
    for (long i = 1; i <= members.Count(); ++i) {
      Vormek::CXSatellite sat = members.Item(COleVariant(i));
      if (sat.m_lpDispatch) addOnce(sat);
    }
  };
  auto addConstellations = [&addMembers](const Vormek::CXConstellations& constellations) {
    for (long c = 1; c <= constellations.Count(); ++c) {
      Vormek::CXConstellation con = constellations.Item(COleVariant(c));
      if (con.m_lpDispatch && con.Visible()) addMembers(con.Satellites());
    }
  };
  addConstellations(map.Constellations());
  Vormek::CXGroups groups = map.Groups();
  for (long g = 1; g <= groups.Count(); ++g) {
    Vormek::CXGroup group = groups.Item(COleVariant(g));
    if (!group.m_lpDispatch || !group.Visible()) continue;
    addMembers(group.Satellites());
    // A group's constellations pass their own visibility test, so a hidden one inside a visible
    // group adds nothing through that group.
    addConstellations(group.Constellations());
  }
  return out;
}
