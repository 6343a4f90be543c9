#pragma once
#include "mfc/Resources.h"

// Lumara's resource table: what its module holds, as the resource compiler would have built it.
const ResourceTable& LumaraResources();

// The add dialogs' templates (AddDialogResources.cpp).
std::vector<DialogResource> AddDialogTemplates();
