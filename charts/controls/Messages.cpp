/*
 * Puts one text into a message pattern and shows it, treating null as empty.
 */
#include "controls/Messages.h"

#include "Format.h"
#include "brindel/Box.h"

void ShowFormattedMessage(const wchar_t* pattern, const wchar_t* text) {
  TBox(FormatString(pattern, text ? text : L""));
}
