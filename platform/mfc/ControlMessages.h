/*
 * Gives senders and control procedures one set of numbers and payload layouts, so that what one
 * side packs the other unpacks alike. Requests travel down to a control as messages; news travels
 * up to the parent as WM_COMMAND or as WM_NOTIFY, whose lParam points to a struct. Those structs
 * begin with an NMHDR, so a receiver can read the code first and then cast to the full type.
 */
#pragma once
// The standard controls' window classes, styles, messages and notifications, as the platform
// numbers them, for the controls of mfc/Controls.h.
#include "win/Messages.h"

#define WC_BUTTONW L"Button"
#define WC_EDITW L"Edit"
#define WC_COMBOBOXW L"ComboBox"
#define WC_STATICW L"Static"
#define WC_LISTBOXW L"ListBox"
#define UPDOWN_CLASSW L"msctls_updown32"
#define TRACKBAR_CLASSW L"msctls_trackbar32"
#define DATETIMEPICK_CLASSW L"SysDateTimePick32"
#define WC_TREEVIEWW L"SysTreeView32"

// Buttons.
#define BS_PUSHBUTTON 0x0L
#define BS_DEFPUSHBUTTON 0x1L
#define BS_CHECKBOX 0x2L
#define BS_AUTOCHECKBOX 0x3L
#define BS_RADIOBUTTON 0x4L
#define BS_3STATE 0x5L
#define BS_AUTO3STATE 0x6L
#define BS_GROUPBOX 0x7L
#define BS_AUTORADIOBUTTON 0x9L
// The button kind is a number in the low four bits, not a set of flags: mask first, then compare,
// since 0x9 also contains the bit of 0x1.
#define BS_TYPEMASK 0xFL
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_CLICK 0x00F5
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BST_INDETERMINATE 2

// Edits.
#define ES_LEFT 0x0L
#define ES_MULTILINE 0x4L
#define ES_AUTOHSCROLL 0x80L
#define ES_READONLY 0x800L
#define ES_NUMBER 0x2000L
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_SETREADONLY 0x00CF
#define EM_LIMITTEXT 0x00C5
#define EM_GETLIMITTEXT 0x00D5

// Statics.
#define SS_LEFT 0x0L
#define SS_CENTER 0x1L
#define SS_RIGHT 0x2L

// Combo boxes.
#define CBS_SIMPLE 0x1L
#define CBS_DROPDOWN 0x2L
// Equals CBS_SIMPLE | CBS_DROPDOWN, so testing a single bit cannot tell the three kinds apart;
// compare the low two bits as a number.
#define CBS_DROPDOWNLIST 0x3L
#define CBS_SORT 0x100L
#define CB_ERR (-1)
#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158

// List boxes.
#define LBS_NOTIFY 0x1L
#define LBS_SORT 0x2L
#define LB_ERR (-1)
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_RESETCONTENT 0x0184
#define LB_SETCURSEL 0x0186
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_SELECTSTRING 0x018C
#define LB_FINDSTRING 0x018F
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_FINDSTRINGEXACT 0x01A2

// Common-control notifications (WM_NOTIFY codes).
#define NM_FIRST 0U
// Notification codes count down from zero in unsigned arithmetic and wrap: this one is 0xFFFFFFFE.
// Keep them in an unsigned 32-bit type when comparing.
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
// A slider or spin button let the mouse go: the end of a drag.
#define NM_RELEASEDCAPTURE (NM_FIRST - 16)
#define TTN_FIRST (0U - 520U)
#define TTN_GETDISPINFOW (TTN_FIRST - 10)
#define TTN_NEEDTEXTW TTN_GETDISPINFOW
#define UDN_FIRST (0U - 721U)
#define UDN_DELTAPOS (UDN_FIRST - 1)
#define DTN_FIRST (0U - 760U)
#define DTN_DATETIMECHANGE (DTN_FIRST - 6)
#define TVN_FIRST (0U - 400U)
#define TVN_SELCHANGEDW (TVN_FIRST - 51)
#define TVN_ITEMCHANGEDW (TVN_FIRST - 19)

// Tool tips: the text a tool asks for, by id (TTF_IDISHWND: idFrom is the control's window).
#define TTF_IDISHWND 0x0001
// A handler answers by filling szText, which holds 79 characters and the terminator, or by
// pointing lpszText at text that outlives the call.
struct NMTTDISPINFOW {
  NMHDR hdr;
  LPWSTR lpszText = nullptr;
  WCHAR szText[80] = {};
  HINSTANCE hinst = nullptr;
  UINT uFlags = 0;
  LPARAM lParam = 0;
};
using NMTTDISPINFO = NMTTDISPINFOW;

// Up-down (spin) controls.
#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080
// Numbers from WM_USER up belong to the window class that receives them, so send them just to a
// control of the matching class.
#define UDM_SETBUDDY (WM_USER + 105)
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)
// Sent before the position changes: iPos is the current position and iDelta the proposed step.
struct NMUPDOWN {
  NMHDR hdr;
  int iPos = 0;
  int iDelta = 0;
};
using LPNMUPDOWN = NMUPDOWN*;

// Scroll codes of WM_HSCROLL / WM_VSCROLL.
#define SB_THUMBPOSITION 4
#define SB_ENDSCROLL 8
#define TB_THUMBPOSITION 4
#define TB_ENDTRACK 8

// Trackbars (sliders).
#define TBS_HORZ 0x0000
#define TBS_VERT 0x0002
#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_SETPOS (WM_USER + 5)
#define TBM_SETRANGE (WM_USER + 6)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_SETTICFREQ (WM_USER + 20)

// Date-time pickers.
#define GDT_ERROR (-1)
#define GDT_VALID 0
// The picker holds no date. Calls that read the time return this in place of GDT_VALID, so compare
// the result rather than testing it for truth: GDT_VALID is 0.
#define GDT_NONE 1
#define DTM_GETSYSTEMTIME 0x1001
#define DTM_SETSYSTEMTIME 0x1002
// A default-constructed value is not a date, because month and day start at 0 while valid ones
// start at 1.
struct SYSTEMTIME {
  WORD wYear = 0;
  WORD wMonth = 0;
  WORD wDayOfWeek = 0;
  WORD wDay = 0;
  WORD wHour = 0;
  WORD wMinute = 0;
  WORD wSecond = 0;
  WORD wMilliseconds = 0;
};
struct NMDATETIMECHANGE {
  NMHDR nmhdr;
  DWORD dwFlags = 0;
  SYSTEMTIME st;
};

// Tree views.
#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_CHECKBOXES 0x0100
#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
// Has the bits of both collapse and expand, so compare the whole code.
#define TVE_TOGGLE 0x0003
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_CARET 0x0009
#define TVIS_SELECTED 0x0002
#define TVIS_EXPANDED 0x0020
#define TVIS_STATEIMAGEMASK 0xF000
// Puts a state image index into bits 12 to 15, the ones TVIS_STATEIMAGEMASK selects: index 2
// becomes 0x2000.
#define INDEXTOSTATEIMAGEMASK(i) ((i) << 12)
// Left incomplete on purpose of use: a handle can be passed and compared but not dereferenced.
struct _TREEITEM;
using HTREEITEM = _TREEITEM*;
// The TVI_ values are markers at the very top of the address range, not pointers to items, and
// must be tested for before a handle is used as one.
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFD)))
// TVN_ITEMCHANGED: an item's state changed (the check mark is the state image).
struct NMTVITEMCHANGE {
  NMHDR hdr;
  UINT uChanged = 0;
  HTREEITEM hItem = nullptr;
  UINT uStateNew = 0;
  UINT uStateOld = 0;
  LPARAM lParam = 0;
};
// itemOld or itemNew is null when there was no selection before or there is none after.
struct NMTREEVIEWW {
  NMHDR hdr;
  UINT action = 0;
  HTREEITEM itemOld = nullptr;
  HTREEITEM itemNew = nullptr;
};
using NMTREEVIEW = NMTREEVIEWW;
