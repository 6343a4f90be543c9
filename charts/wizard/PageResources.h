#pragma once
#include "mfc/Resources.h"

// The satellite and chart parameter pages' templates; each replaces the bare page of its id.
void AddWizardPageDialogs(ResourceTable& table);
