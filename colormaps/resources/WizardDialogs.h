#pragma once
#include "mfc/Resources.h"

// The colour-map wizard's page templates (10813-10817, 10820, 10822, 10801) and its tool tips.
void AddColormapWizardDialogs(ResourceTable& table);
