#pragma once
// What the plug-ins registered, as the program prints it: the main menu (popups, command ids and
// captions), the command bars with their controls, the document templates.
#include <ostream>

class CMenu;
class CWinApp;
class CXTPCommandBars;

namespace celdra {

// One item per line, indented by depth: "40804  Cha&rts ..." for a command, the caption alone
// for a popup, "----" for a separator; disabled and checked items are marked.
void PrintMenu(std::ostream& out, const CMenu& menu, int indent = 2);
void PrintDocTemplates(std::ostream& out, const CWinApp& app);
void PrintCommandBars(std::ostream& out, CXTPCommandBars& bars);

}  // namespace celdra
