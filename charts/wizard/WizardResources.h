#pragma once
#include "mfc/Resources.h"

// The chart wizard's page templates, added to Lumara's resource table.
void AddWizardDialogs(ResourceTable& table);
