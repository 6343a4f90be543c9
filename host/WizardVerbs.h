#pragma once
// The verbs of an open wizard: next, back, finish (the buttons, as a user presses them) and
// expect-page ID (the dialog id of the current page), check-item ID "PATH" on|off (an item of a
// tree with check boxes, by the path of its texts).
#include "host/Script.h"

namespace celdra {
void AddWizardVerbs(VerbTable& table);
}  // namespace celdra
