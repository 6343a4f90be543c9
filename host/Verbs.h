#pragma once
// The verbs every UI script has. Later work adds its own (dialog verbs: select, next, finish,
// ok ...) to the same table.
#include "host/Script.h"

namespace celdra {

// command ID                 routes a menu or toolbar command; refused when disabled
// message ID [DATA...]       sends a plug-in message to every plug-in and prints the answers
// expect-message "TEXT"      the oldest message box not yet checked showed exactly TEXT
// menu                       prints the main menu
void AddBaseVerbs(VerbTable& table);
VerbTable BaseVerbs();

}  // namespace celdra
