#pragma once
#include "mfc/Resources.h"

// Tessil's resource table: what its module holds, as the resource compiler would have built it.
const ResourceTable& TessilResources();
