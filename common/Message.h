#pragma once
// The plug-ins' message box: a fixed English text shown through the host's TBox.
#include "mfc/String.h"

// Shows the text as it stands: it goes through the formatter as an argument, so percent signs
// and directives in it are never read as a format.
void ShowMessage(const wchar_t* text);
