#pragma once
// The verbs of an open wizard: next, back, finish (the buttons, as a user presses them) and
// expect-page ID (the dialog id of the current page).
#include "host/Script.h"

namespace celdra {
void AddWizardVerbs(VerbTable& table);
}  // namespace celdra
