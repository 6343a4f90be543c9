#pragma once
// The modal run both plug-ins' wizard sheets share: the host theme is pushed over the run and
// popped on every exit, and an exception from a page ends the run as a cancel. The cause goes
// to the host's log, so a wizard that closed by itself can be explained.
#include <functional>

#include "mfc/PropertySheet.h"

// `run` is the framework's modal run of the sheet; `wizard` names the sheet in the log line.
INT_PTR RunWizardModal(const std::function<INT_PTR()>& run, const wchar_t* wizard);
