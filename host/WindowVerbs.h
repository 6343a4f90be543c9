#pragma once
// The script verbs of the main frame's document windows (MDI children):
//   window "TITLE"        activates the open window of that title
//   command ID            as the base verb, but on a drop-down control of the active window's
//                         toolbars (a popup button, a combo) it opens that control's popup, as a
//                         click on it does, and prints its entries
//   pick "TEXT"           clicks the entry TEXT of the popup the last command opened
//   expect-combo ID "TEXT" the combo ID on the active window's toolbars shows TEXT
//   save-clipboard PATH   writes the picture on the clipboard into a PNG file
//   print PATH            prints the active window's view into the PDF file PATH (the print
//                         dialog answered with it)
//   preview DIR           the active view's print preview: its pages as DIR/page-N.png, then closed
//   screenshot PATH       the active window painted into a PNG file (its child windows paint
//                         themselves; toolbars are drawn as plain bands)
//   commands              the active window's toolbar and menu commands, ids and enabled state
//   controls              the open dialog's (or wizard page's) controls
// They act on the application's main window, which must be an MDI frame.
#include <string>

#include "host/Script.h"
#include "win/Types.h"

class CMenu;

namespace celdra {

void AddWindowVerbs(VerbTable& table);

// The menu in force while a document window is active: its template's menu. False when no
// document window is active or its template has no menu; the main menu is in force then.
bool LoadActiveWindowMenu(CMenu& menu, UINT& id, std::string& title);

}  // namespace celdra
