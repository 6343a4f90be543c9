#pragma once
// The host's helpers over a map control's base maps (CKelmor::LayerDescriptors).
#include "celdralib/automation/Vormek.h"

// The base map of that name (exact text); none when there is none or no list.
Vormek::CXLayerDescriptor FindMap(const Vormek::CXLayerDescriptors& descriptors, const CString& name);
// The first base map; none for an empty list.
Vormek::CXLayerDescriptor FindFirstMap(const Vormek::CXLayerDescriptors& descriptors);

class CStyleMap {
public:
  // Shows descriptor as the map's base map; nothing when either is none.
  static void SetMap(const Vormek::CKelmor& map, const Vormek::CXLayerDescriptor& descriptor);
};
