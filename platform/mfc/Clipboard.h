#pragma once
// The clipboard: one owner at a time opens it (OpenClipboard fails while another window holds it
// open), EmptyClipboard drops what it held, SetClipboardData hands it a bitmap, which the
// clipboard owns from then on (it deletes the bitmap when emptied or replaced).
#include "win/Gdi.h"

#define CF_BITMAP 2

// False while another window has the clipboard open.
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
// Only while it is open; deletes the bitmap it held.
BOOL EmptyClipboard();
// Takes ownership of a bitmap (CF_BITMAP only) while the clipboard is open; null on refusal,
// and the caller keeps the handle then.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// The bitmap held (the clipboard keeps it), or null.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetOpenClipboardWindow();
