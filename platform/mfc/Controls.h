#pragma once
// The standard controls. A control's behaviour lives in its window class procedure, keyed by its
// window, so that a control created by a dialog template keeps its items and state when a
// member object later takes it over (DDX_Control, SubclassDlgItem). The wrapper classes send the
// platform's messages; programmatic changes send no notification, except an edit's text change
// (EN_CHANGE), as on the platform. What a user does (typing, picking, clicking) is the UI
// driver's (mfc/DialogDriver.h), which sends the notifications a user's input would.
#include <vector>

#include "mfc/ControlMessages.h"
#include "mfc/Wnd.h"

// The base of the control wrappers: attaches a framework object to a control window while the
// control's own procedure keeps handling what the object's message map leaves.
class CControlWnd : public CWnd {
  DECLARE_DYNAMIC(CControlWnd)
public:
  CControlWnd() = default;
  ~CControlWnd() override;

  // False when the window is already attached to another object.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow();
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  // Runs once the object is attached to its control window (created or taken over).
  virtual void PreSubclassWindow() {}
  BOOL CreateControl(LPCWSTR className, LPCTSTR text, DWORD style, const RECT& rect, CWnd* pParent, UINT nID);
  WNDPROC m_pfnSuper = nullptr;
};

class CStatic : public CControlWnd {
  DECLARE_DYNAMIC(CStatic)
public:
  BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* pParent, UINT nID = 0xffff) {
    return CreateControl(WC_STATICW, text, style, rect, pParent, nID);
  }
};

class CButton : public CControlWnd {
  DECLARE_DYNAMIC(CButton)
public:
  BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* pParent, UINT nID) {
    return CreateControl(WC_BUTTONW, caption, style, rect, pParent, nID);
  }
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
  UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
};

class CEdit : public CControlWnd {
  DECLARE_DYNAMIC(CEdit)
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* pParent, UINT nID) {
    return CreateControl(WC_EDITW, L"", style, rect, pParent, nID);
  }
  void SetSel(int nStart, int nEnd, BOOL = FALSE) { SendMessage(EM_SETSEL, static_cast<WPARAM>(nStart), nEnd); }
  void GetSel(int& nStart, int& nEnd) const;
  BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly)); }
  void SetLimitText(UINT nMax) { SendMessage(EM_LIMITTEXT, nMax); }
  void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars)); }
  UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
};

// Combo boxes. A sorted combo (CBS_SORT) puts AddString's item at its place, case ignored;
// InsertString always inserts at the index given (-1: at the end). Searches ignore case:
// FindString matches a prefix, FindStringExact the whole text; both start after nStartAfter
// (-1: from the top) and wrap round.
class CComboBox : public CControlWnd {
  DECLARE_DYNAMIC(CComboBox)
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* pParent, UINT nID) {
    return CreateControl(WC_COMBOBOXW, L"", style, rect, pParent, nID);
  }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int nSelect) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
  int GetLBText(int nIndex, LPTSTR buffer) const;
  void GetLBText(int nIndex, CString& text) const;
  int GetLBTextLen(int nIndex) const {
    return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
  }
  int AddString(LPCTSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  int InsertString(int nIndex, LPCTSTR text) {
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text)));
  }
  int DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int FindString(int nStartAfter, LPCTSTR text) const {
    return static_cast<int>(
        SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(text)));
  }
  int FindStringExact(int nStartAfter, LPCTSTR text) const {
    return static_cast<int>(
        SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(text)));
  }
  // Selects the first item the prefix matches; the selection is kept when none does (CB_ERR).
  int SelectString(int nStartAfter, LPCTSTR text) {
    return static_cast<int>(
        SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(text)));
  }
  DWORD_PTR GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
  }
  int SetItemData(int nIndex, DWORD_PTR data) {
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(data)));
  }
  void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
  int SetItemDataPtr(int nIndex, void* p) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(p)); }
  void ShowDropDown(BOOL bShow = TRUE) { SendMessage(CB_SHOWDROPDOWN, bShow); }
  BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
  BOOL LimitText(int nMaxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars))); }
};

// List boxes: the same list rules as the combo box (LBS_SORT for a sorted list).
class CListBox : public CControlWnd {
  DECLARE_DYNAMIC(CListBox)
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* pParent, UINT nID) {
    return CreateControl(WC_LISTBOXW, L"", style, rect, pParent, nID);
  }
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
  int SetCurSel(int nSelect) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect))); }
  void GetText(int nIndex, CString& text) const;
  int GetTextLen(int nIndex) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex))); }
  int AddString(LPCTSTR text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  int InsertString(int nIndex, LPCTSTR text) {
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text)));
  }
  int DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex)); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  int FindString(int nStartAfter, LPCTSTR text) const {
    return static_cast<int>(
        SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(text)));
  }
  int FindStringExact(int nStartAfter, LPCTSTR text) const {
    return static_cast<int>(
        SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(text)));
  }
  int SelectString(int nStartAfter, LPCTSTR text) {
    return static_cast<int>(
        SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(text)));
  }
  DWORD_PTR GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
  }
  int SetItemData(int nIndex, DWORD_PTR data) {
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(data)));
  }
};

// Up-down control. With UDS_SETBUDDYINT its position is written into the buddy as decimal
// text; UDS_AUTOBUDDY takes the control created just before it as the buddy.
class CSpinButtonCtrl : public CControlWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* pParent, UINT nID) {
    return CreateControl(UPDOWN_CLASSW, L"", style, rect, pParent, nID);
  }
  void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
  void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper); }
  void GetRange32(int& nLower, int& nUpper) const {
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLower), reinterpret_cast<LPARAM>(&nUpper));
  }
  int SetPos32(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, nPos)); }
  int GetPos32() const { return static_cast<int>(SendMessage(UDM_GETPOS32)); }
  int SetPos(int nPos) { return SetPos32(nPos); }
  int GetPos() const { return GetPos32(); }
  CWnd* SetBuddy(CWnd* pBuddy) {
    return FromHandle(
        reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pBuddy ? pBuddy->m_hWnd : nullptr))));
  }
  HWND GetBuddyHwnd() const { return reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY)); }
  CWnd* GetBuddy() const { return FromHandle(GetBuddyHwnd()); }
};

// Trackbar: a position between a minimum and a maximum (0 and 100 when created).
class CSliderCtrl : public CControlWnd {
  DECLARE_DYNAMIC(CSliderCtrl)
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* pParent, UINT nID) {
    return CreateControl(TRACKBAR_CLASSW, L"", style, rect, pParent, nID);
  }
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE) {
    SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
    SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
  }
  void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMIN, bRedraw, nMin); }
  void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMAX, bRedraw, nMax); }
  int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
  int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
  void GetRange(int& nMin, int& nMax) const {
    nMin = GetRangeMin();
    nMax = GetRangeMax();
  }
  void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
  int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
  void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq)); }
};

// Automation dates (days since 1899-12-30 00:00; before it the integer part counts back and the
// fraction still forward) to calendar time and back, to the millisecond. False when out of the
// years 100..9999.
BOOL VariantTimeToSystemTime(double vtime, SYSTEMTIME* st);
BOOL SystemTimeToVariantTime(const SYSTEMTIME* st, double* vtime);

// Date-time picker; its window text shows the instant as "YYYY-MM-DD HH:MM:SS".
class CDateTimeCtrl : public CControlWnd {
  DECLARE_DYNAMIC(CDateTimeCtrl)
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* pParent, UINT nID) {
    return CreateControl(DATETIMEPICK_CLASSW, L"", style, rect, pParent, nID);
  }
  // GDT_VALID, or GDT_NONE when the picker holds no instant.
  DWORD GetTime(SYSTEMTIME* st) const {
    return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(st)));
  }
  BOOL SetTime(const SYSTEMTIME* st) {
    return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, st ? GDT_VALID : GDT_NONE, reinterpret_cast<LPARAM>(st)));
  }
  BOOL GetTime(DATE& date) const;
  BOOL SetTime(DATE date);
};

// Tree view. Items are handles owned by the control; a handle of a deleted item is refused
// (null or FALSE results), never followed. With TVS_CHECKBOXES every item has a check box;
// a changed check sends TVN_ITEMCHANGEDW to the parent.
class CTreeCtrl : public CControlWnd {
  DECLARE_DYNAMIC(CTreeCtrl)
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* pParent, UINT nID) {
    return CreateControl(WC_TREEVIEWW, L"", style, rect, pParent, nID);
  }
  HTREEITEM InsertItem(LPCTSTR text, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
  BOOL DeleteItem(HTREEITEM hItem);
  BOOL DeleteAllItems();
  UINT GetCount() const;
  HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
  HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
  HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  BOOL ItemHasChildren(HTREEITEM hItem) const { return GetChildItem(hItem) != nullptr; }
  CString GetItemText(HTREEITEM hItem) const;
  BOOL SetItemText(HTREEITEM hItem, LPCTSTR text);
  DWORD_PTR GetItemData(HTREEITEM hItem) const;
  BOOL SetItemData(HTREEITEM hItem, DWORD_PTR data);
  BOOL GetCheck(HTREEITEM hItem) const;
  BOOL SetCheck(HTREEITEM hItem, BOOL fCheck = TRUE);
  BOOL Expand(HTREEITEM hItem, UINT nCode);
  UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
  // Selecting sends TVN_SELCHANGEDW when the selection changes.
  BOOL SelectItem(HTREEITEM hItem);
  // The first item along a path of texts separated by '/', matched case-insensitively (null: none).
  HTREEITEM FindItemByPath(const CString& path) const;
};

namespace afx {
// The standard control class of a window ("ComboBox", ...), or empty for any other window.
std::wstring ControlClassName(HWND hwnd);
// Registers the standard control classes (once).
void RegisterControlClasses();
}  // namespace afx
