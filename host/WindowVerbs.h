#pragma once
// The script verbs of the main frame's document windows (MDI children):
//   window "TITLE"        activates the open window of that title
//   command ID            as the base verb, but on a drop-down control of the active window's
//                         toolbars (a popup button, a combo) it opens that control's popup, as a
//                         click on it does, and prints its entries
//   pick "TEXT"           clicks the entry TEXT of the popup the last command opened
//   save-clipboard PATH   writes the picture on the clipboard into a PNG file
//   print PATH            prints the active window's view into the PDF file PATH (the print
//                         dialog answered with it)
//   preview DIR           the active view's print preview: its pages as DIR/page-N.png, then closed
//   screenshot PATH       the active window painted into a PNG file (its child windows paint
//                         themselves; toolbars are drawn as plain bands)
// They act on the application's main window, which must be an MDI frame.
#include "host/Script.h"

namespace celdra {

void AddWindowVerbs(VerbTable& table);

}  // namespace celdra
