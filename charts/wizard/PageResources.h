#pragma once
#include <vector>

#include "mfc/Dialog.h"
#include "mfc/Resources.h"

// The satellite and chart parameter pages' templates; each replaces the bare page of its id.
void AddWizardPageDialogs(ResourceTable& table);
// Each page replaces the dialog of its id in the table, or joins it.
void ReplaceWizardDialogs(ResourceTable& table, std::vector<DialogResource> pages);
