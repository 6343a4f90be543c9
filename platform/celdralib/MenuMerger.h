#pragma once
// Merges a menu resource into the main frame's main menu. Each top-level popup of the resource
// whose text matches a popup of the main menu adds the items that popup lacks (by command id;
// nested popups by text); any other popup is inserted at the main frame's plug-in menu index plus
// `position` (clamped to the end of the menu bar), in resource order.
#include "win/Types.h"

class CMenu;

class CMenuMerger {
public:
  // The resource is searched along the module chain from the caller's module. False when no
  // module has the menu or there is no main frame.
  static BOOL Merge(UINT nIDResource, int position);
  static BOOL Merge(CMenu& target, int pluginIndex, UINT nIDResource, int position, HINSTANCE first);
};
