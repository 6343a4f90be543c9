#pragma once
#include "mfc/String.h"

// Shows the pattern with its one directive filled with the text, e.g. "%s Eclipse periods are
// not available ..." with a satellite's name.
void ShowFormattedMessage(const wchar_t* pattern, const wchar_t* text);
