/*
 * Implements the clipboard inside the process, as one static object that holds the open flag, the
 * opener's window and at most one bitmap. Changing the content requires a successful OpenClipboard
 * first and CloseClipboard afterwards; reading works in either state.
 */
#include "mfc/Clipboard.h"

namespace {
struct Clipboard {
  bool open = false;
  HWND owner = nullptr;
  HBITMAP bitmap = nullptr;
  ~Clipboard() {
    if (bitmap) ::DeleteObject(bitmap);
  }
};
Clipboard& Board() {
  static Clipboard board;
  return board;
}
}  // namespace

BOOL OpenClipboard(HWND hWndNewOwner) {
  Clipboard& c = Board();
  // Opens do not nest: a second call fails even for the same window.
  if (c.open) return FALSE;
  c.open = true;
  c.owner = hWndNewOwner;
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& c = Board();
  if (!c.open) return FALSE;
  c.open = false;
  c.owner = nullptr;
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& c = Board();
  if (!c.open) return FALSE;
  if (c.bitmap) ::DeleteObject(c.bitmap);
  c.bitmap = nullptr;
  return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
  Clipboard& c = Board();
  if (!c.open || uFormat != CF_BITMAP || !hMem || !GetBitmapSurface(static_cast<HBITMAP>(hMem))) return nullptr;
  // Setting the bitmap already held must not delete it, or the stored handle would be dead.
  if (c.bitmap && c.bitmap != hMem) ::DeleteObject(c.bitmap);
  c.bitmap = static_cast<HBITMAP>(hMem);
  return hMem;
}

HANDLE GetClipboardData(UINT uFormat) { return uFormat == CF_BITMAP ? Board().bitmap : nullptr; }

BOOL IsClipboardFormatAvailable(UINT format) { return format == CF_BITMAP && Board().bitmap != nullptr; }

HWND GetOpenClipboardWindow() { return Board().open ? Board().owner : nullptr; }
