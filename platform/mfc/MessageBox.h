#pragma once
// Message boxes. There is no display: a box is handed to the active UI driver, which answers
// it; with no driver it gets its default answer at once. Every text is recorded.
#include <string>
#include <vector>

#include "mfc/String.h"

#define MB_OK 0x0u
#define MB_OKCANCEL 0x1u
#define MB_YESNOCANCEL 0x3u
#define MB_YESNO 0x4u
#define MB_ICONERROR 0x10u
#define MB_ICONQUESTION 0x20u
#define MB_ICONEXCLAMATION 0x30u
#define MB_ICONWARNING 0x30u
#define MB_ICONINFORMATION 0x40u
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

int AfxMessageBox(const wchar_t* text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = 0);

// Every message box text shown in this process, oldest first.
const std::vector<CString>& AfxRecordedMessages();
void AfxClearRecordedMessages();
