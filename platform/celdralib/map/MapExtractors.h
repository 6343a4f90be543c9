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

struct AntennasExtractor {
  // The main map's visible antennas; flag true is the engine's selection, not served here.
  Vormek::CXAntennas List(bool flag) const;
};

struct SatellitesExtractor {
  // The main map's satellites that are visible on their own or through a visible constellation,
  // each once.
  Vormek::CXSatellites List(bool flag) const;
};
