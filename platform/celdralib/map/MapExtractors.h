#pragma once
// The host's helpers that hand the plug-ins what a map shows: the descriptor of a map's
// colour-map layer, and the visible regions, antennas and satellites of the main map.
#include "celdralib/automation/Vormek.h"

struct CreateColorMapLayer {
  // The descriptor of map's colour-map layer; empty when map is none.
  Vormek::CXLayerDescriptor operator()(const Vormek::CKelmor& map) const;
};

struct RegionsExtractor {
  // The visible leaf areas under region (the main map's regions when region is empty), into out
  // (which must hold a list); groups and folders are walked, never listed.
  void operator()(Vormek::CXMapRegions& out, const Vormek::CXMapRegion& region) const;
};

// Flag 3 of the extractors: the selection of a latency analysis.
constexpr int kLatencyAnalysisSelection = 3;

struct AntennasExtractor {
  // The main map's visible antennas.
  Vormek::CXAntennas List(bool flag) const;
  // A new list of map's factory with the visible antennas of antennas; with flag 3 only those
  // with a role (uplink or downlink). Empty when map is none.
  Vormek::CXAntennas operator()(const Vormek::CKelmor& map, const Vormek::CXAntennas& antennas, int flag) const;
};

struct SitesExtractor {
  // The main map's visible sites (every flag, 3 included).
  Vormek::CXSites List(int flag) const;
};

struct SatellitesExtractor {
  // The main map's satellites that are visible on their own or through a visible constellation
  // or group (a group's satellites, and those of its visible constellations), each once.
  Vormek::CXSatellites List(bool flag) const;
};
