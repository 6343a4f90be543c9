/*
 * Finds a descriptor in a map control's base-map list, by name or by position, and sets one as the
 * base map; a missing list, map or descriptor ends quietly in an empty wrapper or no change.
 */
#include "celdralib/map/BaseMaps.h"

// The host's collections count from 1. With duplicate names the lowest index wins.
Vormek::CXLayerDescriptor FindMap(const Vormek::CXLayerDescriptors& descriptors, const CString& name) {
  if (!descriptors.m_lpDispatch) return {};
  for (long i = 1; i <= descriptors.Count(); ++i) {
    Vormek::CXLayerDescriptor d = descriptors.Item(COleVariant(i));
    if (d.m_lpDispatch && d.Name() == name) return d;
  }
  return {};
}

Vormek::CXLayerDescriptor FindFirstMap(const Vormek::CXLayerDescriptors& descriptors) {
  if (!descriptors.m_lpDispatch || descriptors.Count() < 1) return {};
  return descriptors.Item(COleVariant(1L));
}

void CStyleMap::SetMap(const Vormek::CKelmor& map, const Vormek::CXLayerDescriptor& descriptor) {
  if (!map.m_lpDispatch || !descriptor.m_lpDispatch) return;
  map.SetBaseMap(descriptor);
}
