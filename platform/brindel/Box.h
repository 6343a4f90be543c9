#pragma once
// TBox: the application's modal message box. It goes through the framework's message box, so a
// UI driver answers it and its text is recorded. Returns the answer (IDOK, IDYES, ...).
#include "mfc/MessageBox.h"
#include "mfc/String.h"

int TBox(const wchar_t* text, UINT type = MB_OK | MB_ICONINFORMATION);
inline int TBox(const CString& text, UINT type = MB_OK | MB_ICONINFORMATION) { return TBox(text.GetString(), type); }
