/*
 * Forwards to the framework's message box, with null text shown as empty.
 */
#include "brindel/Box.h"

int TBox(const wchar_t* text, UINT type) { return AfxMessageBox(text ? text : L"", type); }
