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
// The dialog verbs, acting on the open modal run (mfc/DialogDriver.h says what each does):
// select ID "TEXT", type ID "TEXT", check ID on|off, click ID, ok, cancel, file "PATH",
// color #RRGGBB, expect ID "TEXT", slide ID POS, spin ID up|down, wait MS, and answer ok|cancel|yes|no for the message
// box a line before it opened. A verb that does not fit stops the script naming the line and what the dialog shows.
void AddDialogVerbs(VerbTable& table);
VerbTable BaseVerbs();

}  // namespace celdra
