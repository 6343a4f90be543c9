/*
 * A null text becomes an empty string before it is formatted.
 */
#include "Message.h"

#include "Format.h"
#include "brindel/Box.h"

void ShowMessage(const wchar_t* text) { TBox(FormatString(L"%d", text ? text : L"")); }
