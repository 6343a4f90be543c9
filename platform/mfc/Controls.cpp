/*
 * Implements the standard controls as window procedures over one state object per window, kept in
 * a map shared by the classes. RegisterControlClasses must run before such a window is created;
 * ControlProc then makes the state at WM_NCCREATE, offers it the messages and drops it at
 * WM_NCDESTROY. CControlWnd puts AfxWndProc in front and passes what the C++ object leaves over to
 * the earlier procedure. Most wrappers send ordinary control messages, while the tree wrappers
 * fetch the state's address and work on its items directly.
 */
#include "mfc/Controls.h"

#include "mfc/Calendar.h"

#include <cmath>
#include <cwctype>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>

IMPLEMENT_DYNAMIC(CControlWnd, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CControlWnd)
IMPLEMENT_DYNAMIC(CButton, CControlWnd)
IMPLEMENT_DYNAMIC(CEdit, CControlWnd)
IMPLEMENT_DYNAMIC(CComboBox, CControlWnd)
IMPLEMENT_DYNAMIC(CListBox, CControlWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CControlWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CControlWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CControlWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CControlWnd)

namespace {

// The tree's items are reached through the control's state rather than through item structures.
constexpr UINT kTreeStateMessage = 0x037E;

// Sends rather than posts, so the parent's handler has run by the time this returns. Callers store
// their new state first, so that a handler which queries the control sees the new values. A
// control without a parent notifies nobody.
void Notify(HWND control, WORD code) {
  HWND parent = ::GetParent(control);
  if (parent)
    ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

// Compares the first n characters, and fails if either string is shorter than n. With n = 2, "Abc"
// and "aB" are equal; with n = 0 any two strings are.
bool EqualNoCase(const std::wstring& a, const std::wstring& b, size_t n) {
  if (a.size() < n || b.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

// Orders by lower-cased character values, not by the rules of a language. When one text is the
// start of the other, the shorter comes first: "ab" before "ABC".
int CompareNoCase(const std::wstring& a, const std::wstring& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    auto x = std::towlower(a[i]), y = std::towlower(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Per-window data and behavior of one control class. The base handles no message itself, which is
// enough for a static control, whose text the default procedure keeps.
struct ControlState {
  std::wstring className;
  virtual ~ControlState() = default;
  // Sets `handled` when the message is the control's; the rest goes to the default procedure.
  virtual LRESULT Handle(HWND, UINT, WPARAM, LPARAM, bool& handled) {
    handled = false;
    return 0;
  }
};

// The map is built on first use, so it does not depend on the order in which globals are
// initialized. States are held by pointer, so their addresses stay put while other controls are
// created or destroyed during a message.
std::map<HWND, std::unique_ptr<ControlState>>& States() {
  static std::map<HWND, std::unique_ptr<ControlState>> states;
  return states;
}

// Null for a window of another class, and for one whose state has been dropped.
ControlState* StateOf(HWND hwnd) {
  auto it = States().find(hwnd);
  return it == States().end() ? nullptr : it->second.get();
}

// The list of a combo box or a list box.
struct ListModel {
  struct Item {
    std::wstring text;
    DWORD_PTR data = 0;
  };
  std::vector<Item> items;
  int current = -1;

  int Count() const { return static_cast<int>(items.size()); }
  // The signed cast lets an index of -1, which arrives as a huge WPARAM, fail the lower bound.
  bool Valid(WPARAM i) const { return static_cast<INT_PTR>(i) >= 0 && static_cast<INT_PTR>(i) < Count(); }
  // Null text is stored as an empty string. With sorting, adding "b" to "a", "C" passes "a", stops
  // at "C" and inserts at 1.
  int Add(const wchar_t* text, bool sorted) {
    std::wstring t = text ? text : L"";
    size_t at = items.size();
    if (sorted) {
      // After the equal ones, so that equal texts keep the order they were added in.
      at = 0;
      while (at < items.size() && CompareNoCase(items[at].text, t) <= 0) ++at;
    }
    return Insert(static_cast<int>(at), t);
  }
  // A negative position appends, and one past the count fails. With item 2 selected, an insertion
  // at 1 moves the selection to 3.
  int Insert(int at, std::wstring text) {
    if (at < 0) at = Count();
    if (at > Count()) return -1;
    items.insert(items.begin() + at, Item{std::move(text), 0});
    if (current >= at) ++current;
    return at;
  }
  // Returns the number of items left. Deleting the selected item clears the selection; with item 3
  // selected, deleting item 1 moves the selection to 2.
  int Delete(WPARAM i) {
    if (!Valid(i)) return -1;
    int at = static_cast<int>(i);
    items.erase(items.begin() + at);
    if (current == at) current = -1;
    else if (current > at) --current;
    return Count();
  }
  // Searches circularly from the item after startAfter and examines that item last: with four
  // items and startAfter 2 the order is 3, 0, 1, 2. A start of -1 or out of range begins at item
  // 0. Without exact, text matches as a prefix, so empty text matches the first item examined.
  int Find(WPARAM startAfter, const wchar_t* text, bool exact) const {
    std::wstring t = text ? text : L"";
    int n = Count();
    if (n == 0) return -1;
    int start = static_cast<int>(static_cast<INT_PTR>(startAfter));
    if (start < -1 || start >= n) start = -1;
    for (int k = 1; k <= n; ++k) {
      int i = (start + k) % n;
      const std::wstring& s = items[static_cast<size_t>(i)].text;
      if (exact ? (s.size() == t.size() && EqualNoCase(s, t, t.size())) : EqualNoCase(s, t, t.size())) return i;
    }
    return -1;
  }
  // The buffer must have room for the text and its terminator, because no size is passed in. The
  // returned length leaves the terminator out, and a null buffer just asks for that length.
  LRESULT CopyText(WPARAM i, LPARAM buffer) const {
    if (!Valid(i)) return -1;
    const std::wstring& s = items[static_cast<size_t>(i)].text;
    if (buffer) std::wcscpy(reinterpret_cast<wchar_t*>(buffer), s.c_str());
    return static_cast<LRESULT>(s.size());
  }
};

// A list plus the text shown for it. The shown text lives in the default procedure's window text
// and must be refreshed when the selection changes.
struct ComboState : ControlState {
  ListModel list;
  bool dropped = false;

  bool Sorted(HWND h) const { return (::GetWindowLongPtrW(h, GWL_STYLE) & CBS_SORT) != 0; }
  // The low two style bits are a number from 1 to 3; only the value 3 rules out typing.
  bool Editable(HWND h) const { return (::GetWindowLongPtrW(h, GWL_STYLE) & 3) != CBS_DROPDOWNLIST; }
  // Goes to the default procedure instead of sending WM_SETTEXT to the window: this class's own
  // handler would clear the selection of an editable combo, and in a drop-down list would pick the
  // first of several equal texts.
  void ShowCurrent(HWND h) {
    std::wstring text = list.current >= 0 ? list.items[static_cast<size_t>(list.current)].text : L"";
    ::DefWindowProcW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  // The index must be -1 or valid, as it is not checked here. No selection notification goes to
  // the parent.
  LRESULT Select(HWND h, int i) {
    list.current = i;
    ShowCurrent(h);
    return i;
  }

  LRESULT Handle(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) override {
    handled = true;
    switch (m) {
      case CB_ADDSTRING: return list.Add(reinterpret_cast<const wchar_t*>(l), Sorted(h));
      case CB_INSERTSTRING:
        return list.Insert(static_cast<int>(static_cast<INT_PTR>(w)),
                           reinterpret_cast<const wchar_t*>(l) ? reinterpret_cast<const wchar_t*>(l) : L"");
      case CB_DELETESTRING: {
        int before = list.current;
        LRESULT r = list.Delete(w);
        // Losing the selected item blanks a drop-down list, while an editable combo keeps its
        // text. If an earlier item was deleted the index changes too, but stays at 0 or above, and
        // the text is still right.
        if (before != list.current && list.current < 0 && !Editable(h)) ShowCurrent(h);
        return r;
      }
      case CB_RESETCONTENT:
        list.items.clear();
        list.current = -1;
        // This blanks typed text in an editable combo as well.
        ShowCurrent(h);
        return 0;
      case CB_GETCOUNT: return list.Count();
      case CB_GETCURSEL: return list.current;
      case CB_SETCURSEL:
        // An index out of range clears the selection and answers CB_ERR, as on the platform.
        if (!list.Valid(w)) {
          Select(h, -1);
          return CB_ERR;
        }
        return Select(h, static_cast<int>(w));
      case CB_GETLBTEXT: return list.CopyText(w, l);
      case CB_GETLBTEXTLEN: return list.Valid(w) ? static_cast<LRESULT>(list.items[w].text.size()) : CB_ERR;
      case CB_FINDSTRING: return list.Find(w, reinterpret_cast<const wchar_t*>(l), false);
      case CB_FINDSTRINGEXACT: return list.Find(w, reinterpret_cast<const wchar_t*>(l), true);
      case CB_SELECTSTRING: {
        int i = list.Find(w, reinterpret_cast<const wchar_t*>(l), false);
        return i < 0 ? CB_ERR : Select(h, i);
      }
      case CB_GETITEMDATA: return list.Valid(w) ? static_cast<LRESULT>(list.items[w].data) : CB_ERR;
      case CB_SETITEMDATA:
        if (!list.Valid(w)) return CB_ERR;
        list.items[w].data = static_cast<DWORD_PTR>(l);
        return 0;
      case CB_SHOWDROPDOWN: dropped = w != 0; return TRUE;
      case CB_GETDROPPEDSTATE: return dropped;
      case CB_LIMITTEXT: return TRUE;
      case WM_SETTEXT: {
        const wchar_t* text = reinterpret_cast<const wchar_t*>(l);
        if (!Editable(h)) {
          // A drop-down list shows only its items: the text selects the item it names.
          int i = list.Find(static_cast<WPARAM>(-1), text, true);
          // Text that names no item leaves both the selection and the shown text as they were.
          if (i < 0) return CB_ERR;
          Select(h, i);
          return TRUE;
        }
        // Typed text stands for no item until one is picked.
        list.current = -1;
        return ::DefWindowProcW(h, m, w, l);
      }
      case WM_SETFOCUS: Notify(h, CBN_SETFOCUS); return 0;
      case WM_KILLFOCUS: Notify(h, CBN_KILLFOCUS); return 0;
      default: handled = false; return 0;
    }
  }
};

// The same list as a combo box but without a shown text, so selecting is just storing an index.
struct ListBoxState : ControlState {
  ListModel list;
  LRESULT Handle(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) override {
    handled = true;
    switch (m) {
      case LB_ADDSTRING:
        return list.Add(reinterpret_cast<const wchar_t*>(l), (::GetWindowLongPtrW(h, GWL_STYLE) & LBS_SORT) != 0);
      case LB_INSERTSTRING:
        return list.Insert(static_cast<int>(static_cast<INT_PTR>(w)),
                           reinterpret_cast<const wchar_t*>(l) ? reinterpret_cast<const wchar_t*>(l) : L"");
      case LB_DELETESTRING: return list.Delete(w);
      case LB_RESETCONTENT:
        list.items.clear();
        list.current = -1;
        return 0;
      case LB_GETCOUNT: return list.Count();
      case LB_GETCURSEL: return list.current;
      case LB_SETCURSEL:
        // Passing -1 is thus the way to clear the selection, and it answers LB_ERR even though it
        // worked.
        if (!list.Valid(w)) {
          list.current = -1;
          return LB_ERR;
        }
        return list.current = static_cast<int>(w);
      case LB_GETTEXT: return list.CopyText(w, l);
      case LB_GETTEXTLEN: return list.Valid(w) ? static_cast<LRESULT>(list.items[w].text.size()) : LB_ERR;
      case LB_FINDSTRING: return list.Find(w, reinterpret_cast<const wchar_t*>(l), false);
      case LB_FINDSTRINGEXACT: return list.Find(w, reinterpret_cast<const wchar_t*>(l), true);
      case LB_SELECTSTRING: {
        int i = list.Find(w, reinterpret_cast<const wchar_t*>(l), false);
        return i < 0 ? LB_ERR : (list.current = i);
      }
      case LB_GETITEMDATA: return list.Valid(w) ? static_cast<LRESULT>(list.items[w].data) : LB_ERR;
      case LB_SETITEMDATA:
        if (!list.Valid(w)) return LB_ERR;
        list.items[w].data = static_cast<DWORD_PTR>(l);
        return 0;
      default: handled = false; return 0;
    }
  }
};

// The check state, with automatic kinds changing it on a click. Setting it by message stays
// silent; a click tells the parent.
struct ButtonState : ControlState {
  int check = BST_UNCHECKED;

  static DWORD Kind(HWND h) { return static_cast<DWORD>(::GetWindowLongPtrW(h, GWL_STYLE)) & BS_TYPEMASK; }
  static bool IsRadio(HWND h) {
    DWORD k = Kind(h);
    return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON;
  }
  // Clears the other automatic radio buttons of h's group: from the nearest window at or before
  // h that starts a group (WS_GROUP) up to the next one that does.
  static void ClearGroup(HWND h) {
    HWND first = h;
    // If no window on the way back has WS_GROUP, the group starts at the first sibling.
    while (!(::GetWindowLongPtrW(first, GWL_STYLE) & WS_GROUP)) {
      HWND prev = ::GetWindow(first, GW_HWNDPREV);
      if (!prev) break;
      first = prev;
    }
    for (HWND w = first; w; w = ::GetWindow(w, GW_HWNDNEXT)) {
      // The first window is exempt because it normally carries WS_GROUP itself. With A and D
      // starting groups in A, B, C, D, a click on C clears A and B and stops at D.
      if (w != first && (::GetWindowLongPtrW(w, GWL_STYLE) & WS_GROUP)) break;
      // The low style bits mean other things in other classes, so the class name is checked before
      // a window is taken for a radio button.
      if (w != h && Kind(w) == BS_AUTORADIOBUTTON && afx::ControlClassName(w) == WC_BUTTONW)
        ::SendMessageW(w, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }

  LRESULT Handle(HWND h, UINT m, WPARAM w, LPARAM, bool& handled) override {
    handled = true;
    switch (m) {
      case BM_GETCHECK: return check;
      // Sends no notification, so clearing the rest of a radio group does not look like a series
      // of clicks to the parent.
      case BM_SETCHECK: check = static_cast<int>(w); return 0;
      case BM_CLICK: {
        if (!::IsWindowEnabled(h)) return 0;
        switch (Kind(h)) {
          case BS_AUTOCHECKBOX: check = check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED; break;
          // Goes from unchecked to checked to indeterminate and back: 0, 1, 2, 0.
          case BS_AUTO3STATE: check = (check + 1) % 3; break;
          case BS_AUTORADIOBUTTON:
            check = BST_CHECKED;
            ClearGroup(h);
            break;
          // Kinds that are not automatic keep their check; the parent still gets the click and can
          // set it.
          default: break;
        }
        Notify(h, BN_CLICKED);
        return 0;
      }
      default: handled = false; return 0;
    }
  }
};

// Adds a selection and a limit to the text, which stays with the default procedure.
struct EditState : ControlState {
  int selStart = 0, selEnd = 0;
  UINT limit = 0;  // 0: no limit of our own
  LRESULT Handle(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) override {
    handled = true;
    switch (m) {
      case WM_SETTEXT: {
        // The text is stored and the selection reset before the parent is told, so its handlers
        // read the new contents.
        LRESULT r = ::DefWindowProcW(h, m, w, l);
        selStart = selEnd = 0;
        // The platform's edit reports programmatic changes too; pages guard their handlers.
        Notify(h, EN_UPDATE);
        Notify(h, EN_CHANGE);
        return r;
      }
      // Positions are clamped to the text and put in order. For a text of 5 characters, (4, 1)
      // gives 1 to 4 and (0, -1) selects 0 to 5. A negative start is dealt with first, so (-1, -1)
      // leaves an empty selection at 0 instead of reaching the end.
      case EM_SETSEL: {
        int n = ::GetWindowTextLengthW(h);
        int a = static_cast<int>(static_cast<INT_PTR>(w)), b = static_cast<int>(l);
        if (a < 0) { a = b = 0; }
        if (b < 0 || b > n) b = n;
        if (a > n) a = n;
        selStart = std::min(a, b);
        selEnd = std::max(a, b);
        return 0;
      }
      // Either pointer may be null. The return value packs both positions into 16 bits apiece, so
      // larger positions come through intact just by the pointers.
      case EM_GETSEL:
        if (w) *reinterpret_cast<DWORD*>(w) = static_cast<DWORD>(selStart);
        if (l) *reinterpret_cast<DWORD*>(l) = static_cast<DWORD>(selEnd);
        return MAKELONG(selStart, selEnd);
      case EM_SETREADONLY: {
        LONG_PTR s = ::GetWindowLongPtrW(h, GWL_STYLE);
        ::SetWindowLongPtrW(h, GWL_STYLE, w ? (s | ES_READONLY) : (s & ~static_cast<LONG_PTR>(ES_READONLY)));
        return TRUE;
      }
      case EM_LIMITTEXT: limit = static_cast<UINT>(w); return 0;
      // A stored limit of 0 is reported as 30000.
      case EM_GETLIMITTEXT: return limit ? limit : 30000;
      case WM_SETFOCUS: Notify(h, EN_SETFOCUS); return 0;
      case WM_KILLFOCUS: Notify(h, EN_KILLFOCUS); return 0;
      default: handled = false; return 0;
    }
  }
};

// A position within a range, optionally mirrored as text in a buddy window. The range may be given
// backwards, with lower above upper, and is kept that way.
struct SpinState : ControlState {
  int lower = 0, upper = 100, pos = 0;
  HWND buddy = nullptr;
  void ShowInBuddy(HWND h) {
    // The buddy is a separate window that can be destroyed first, hence the IsWindow test. Setting
    // the text of an edit buddy also makes that edit send its change notifications.
    if (buddy && ::IsWindow(buddy) && (::GetWindowLongPtrW(h, GWL_STYLE) & UDS_SETBUDDYINT))
      ::SetWindowTextW(buddy, std::to_wstring(pos).c_str());
  }
  LRESULT Handle(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) override {
    handled = true;
    switch (m) {
      case WM_CREATE:
        // The buddy is the window just before this one in sibling order, so it has to be created
        // first. Leaving the message unhandled lets the default procedure complete the creation.
        if (::GetWindowLongPtrW(h, GWL_STYLE) & UDS_AUTOBUDDY) buddy = ::GetWindow(h, GW_HWNDPREV);
        handled = false;
        return 0;
      case UDM_SETRANGE32:
        lower = static_cast<int>(static_cast<INT_PTR>(w));
        upper = static_cast<int>(l);
        return 0;
      case UDM_GETRANGE32:
        if (w) *reinterpret_cast<int*>(w) = lower;
        if (l) *reinterpret_cast<int*>(l) = upper;
        return 0;
      case UDM_SETPOS32: {
        int old = pos;
        // Ordering the bounds makes a backwards range work and satisfies std::clamp, which
        // requires low <= high. With a range of 10 to 0, setting 15 stores 10.
        int lo = std::min(lower, upper), hi = std::max(lower, upper);
        pos = std::clamp(static_cast<int>(l), lo, hi);
        ShowInBuddy(h);
        return old;
      }
      case UDM_GETPOS32: return pos;
      case UDM_SETBUDDY: {
        HWND old = buddy;
        buddy = reinterpret_cast<HWND>(w);
        // A new buddy shows the current position at once rather than after the next change.
        ShowInBuddy(h);
        return reinterpret_cast<LRESULT>(old);
      }
      case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(buddy);
      default: handled = false; return 0;
    }
  }
};

// Keeps lo <= hi and the position between them after each change, by falling through to the common
// code below the switch.
struct SliderState : ControlState {
  int lo = 0, hi = 100, pos = 0;
  LRESULT Handle(HWND, UINT m, WPARAM w, LPARAM l, bool& handled) override {
    handled = true;
    switch (m) {
      case TBM_GETPOS: return pos;
      case TBM_GETRANGEMIN: return lo;
      case TBM_GETRANGEMAX: return hi;
      case TBM_SETRANGE:
        // Both bounds are packed in one value as signed 16-bit halves, so 0xFFF6 means -10. The
        // separate minimum and maximum messages take full integers.
        lo = static_cast<SHORT>(LOWORD(l));
        hi = static_cast<SHORT>(HIWORD(l));
        break;
      case TBM_SETRANGEMIN: lo = static_cast<int>(l); break;
      case TBM_SETRANGEMAX: hi = static_cast<int>(l); break;
      case TBM_SETPOS: pos = static_cast<int>(l); break;
      case TBM_SETTICFREQ: return 0;
      default: handled = false; return 0;
    }
    // The maximum yields to the minimum, so order matters: from 200..300, setting the maximum to
    // 100 first gives 200..200, and a minimum of 0 then leaves 0..200. Setting the minimum first
    // reaches 0..100.
    if (hi < lo) hi = lo;
    pos = std::clamp(pos, lo, hi);
    (void)w;
    return 0;
  }
};

// The date and a separate flag for "no date"; the window text follows both.
struct DateTimeState : ControlState {
  SYSTEMTIME st;
  bool none = false;
  // Writes the text through the default procedure, as year-month-day and 24-hour time, or empty
  // when there is no date.
  void Show(HWND h) {
    std::wstring text;
    if (!none)
      text =
          FormatWide(L"%04u-%02u-%02u %02u:%02u:%02u", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    ::DefWindowProcW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  LRESULT Handle(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) override {
    handled = true;
    switch (m) {
      case WM_CREATE:
        // A new picker shows 2000-01-01 00:00:00 rather than a clock reading, so runs repeat.
        st.wYear = 2000;
        st.wMonth = 1;
        st.wDay = 1;
        Show(h);
        handled = false;
        return 0;
      case DTM_GETSYSTEMTIME:
        // The caller's structure is left untouched when no date is set.
        if (none) return GDT_NONE;
        if (l) *reinterpret_cast<SYSTEMTIME*>(l) = st;
        return GDT_VALID;
      case DTM_SETSYSTEMTIME: {
        if (w == GDT_NONE) {
          none = true;
        } else {
          auto* in = reinterpret_cast<const SYSTEMTIME*>(l);
          double check = 0;
          // The conversion serves purely as a check of the fields, and its result is dropped. An
          // invalid date is refused before anything changes, so the picker keeps its old value.
          if (!in || !SystemTimeToVariantTime(in, &check)) return FALSE;
          st = *in;
          none = false;
        }
        Show(h);
        return TRUE;
      }
      default: handled = false; return 0;
    }
  }
};

// One tree node; its address is the HTREEITEM given to callers. The parent and children pointers
// describe structure and do not own anything.
struct TreeItem {
  std::wstring text;
  DWORD_PTR data = 0;
  bool checked = false;
  bool expanded = false;
  TreeItem* parent = nullptr;
  std::vector<TreeItem*> children;
};

// The live set owns the items and also decides which handles are valid, while roots and the
// children lists hold the order. An item must be in live and in exactly one sibling list.
struct TreeState : ControlState {
  std::vector<TreeItem*> roots;
  std::unordered_set<TreeItem*> live;
  TreeItem* selected = nullptr;

  // Deletes from the flat set, without walking the tree, so each item is freed once.
  ~TreeState() override {
    for (TreeItem* i : live) delete i;
  }
  // Looks the pointer up without dereferencing it, so a handle to a deleted item or a TVI_ marker
  // gives null instead of a bad read.
  TreeItem* Get(HTREEITEM h) const {
    auto* i = reinterpret_cast<TreeItem*>(h);
    return live.count(i) ? i : nullptr;
  }
  std::vector<TreeItem*>& SiblingsOf(TreeItem* i) { return i->parent ? i->parent->children : roots; }
  // Frees a whole subtree, children first, and clears the selection if it lay inside. It does not
  // touch the list that holds i, so the caller unlinks i beforehand; for the same reason the loop
  // over the children stays valid.
  void Free(TreeItem* i) {
    for (TreeItem* c : i->children) Free(c);
    if (selected == i) selected = nullptr;
    live.erase(i);
    delete i;
  }
  // Answers the private message with its own address; the other messages go to the default
  // procedure.
  LRESULT Handle(HWND h, UINT m, WPARAM, LPARAM, bool& handled) override {
    handled = m == kTreeStateMessage;
    (void)h;
    return handled ? reinterpret_cast<LRESULT>(this) : 0;
  }
};

// One name per state type, set at registration and read when a window is created. Two classes
// sharing a state type would overwrite each other's name.
template <class S>
const wchar_t* g_className = nullptr;

// The window procedure behind each registered control class; S picks the state type to create.
template <class S>
LRESULT CALLBACK ControlProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NCCREATE) {
    auto s = std::make_unique<S>();
    s->className = g_className<S>;
    States()[h] = std::move(s);
  }
  // Messages that arrive before WM_NCCREATE find no state and go to the default procedure.
  ControlState* s = StateOf(h);
  LRESULT r = 0;
  bool handled = false;
  if (s) r = s->Handle(h, m, w, l, handled);
  if (!handled) r = ::DefWindowProcW(h, m, w, l);
  // The state is dropped after the last message has been handled, so it is still there throughout
  // destruction. Nothing may use s past this point.
  if (m == WM_NCDESTROY) States().erase(h);
  return r;
}

template <class S>
void RegisterOne(const wchar_t* name) {
  g_className<S> = name;
  WNDCLASSW wc;
  wc.lpfnWndProc = &ControlProc<S>;
  wc.lpszClassName = name;
  ::RegisterClassW(&wc);
}

// The pointer lasts no longer than the window, so callers ask for it on each call and treat null
// as "no tree".
TreeState* TreeOf(const CWnd* w) { return reinterpret_cast<TreeState*>(w->SendMessage(kTreeStateMessage)); }

}  // namespace

namespace afx {
void RegisterControlClasses() {
  // Initializing a local static runs the registration once, even when several threads call; later
  // calls cost almost nothing.
  static const bool done = [] {
    RegisterOne<ButtonState>(WC_BUTTONW);
    RegisterOne<EditState>(WC_EDITW);
    RegisterOne<ComboState>(WC_COMBOBOXW);
    RegisterOne<ControlState>(WC_STATICW);
    RegisterOne<ListBoxState>(WC_LISTBOXW);
    RegisterOne<SpinState>(UPDOWN_CLASSW);
    RegisterOne<SliderState>(TRACKBAR_CLASSW);
    RegisterOne<DateTimeState>(DATETIMEPICK_CLASSW);
    RegisterOne<TreeState>(WC_TREEVIEWW);
    return true;
  }();
  (void)done;
}

// Reads the name from the state, so subclassing a window does not change the answer. Other windows
// give an empty string.
std::wstring ControlClassName(HWND hwnd) {
  ControlState* s = StateOf(hwnd);
  return s ? s->className : std::wstring();
}
}  // namespace afx

// ---- CControlWnd -------------------------------------------------------------------------------

CControlWnd::~CControlWnd() {
  // Detaching comes first so that messages sent during destruction do not reach an object whose
  // derived part is already gone. The window may have died earlier, along with its parent, hence
  // the test.
  HWND h = UnsubclassWindow();
  if (h && ::IsWindow(h)) ::DestroyWindow(h);
}

// Attaches the object before swapping the procedure, so that AfxWndProc can find it from the first
// message on. PreSubclassWindow comes last, when both the handle and the earlier procedure are in
// place.
BOOL CControlWnd::SubclassWindow(HWND hWnd) {
  if (!::IsWindow(hWnd) || !Attach(hWnd)) return FALSE;
  m_pfnSuper = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
  // Keeping AfxWndProc as the earlier procedure would make DefWindowProc call back into itself
  // without end.
  if (m_pfnSuper == &AfxWndProc) m_pfnSuper = nullptr;
  ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
  PreSubclassWindow();
  return TRUE;
}

BOOL CControlWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  // A missing control gives a null handle, which SubclassWindow refuses.
  return pParent ? SubclassWindow(::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID))) : FALSE;
}

// Puts the earlier procedure back and hands the window, still alive, to the caller. Returns null
// if nothing was attached.
HWND CControlWnd::UnsubclassWindow() {
  if (!m_hWnd) return nullptr;
  if (m_pfnSuper && ::IsWindow(m_hWnd))
    ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

// For a created control the earlier procedure is ControlProc, so this is how control messages
// reach the state once the C++ object has passed on them.
LRESULT CControlWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return CWnd::DefWindowProc(message, wParam, lParam);
}

BOOL CControlWnd::CreateControl(LPCWSTR className, LPCTSTR text, DWORD style, const RECT& rect, CWnd* pParent,
                                UINT nID) {
  if (m_hWnd) return FALSE;
  afx::RegisterControlClasses();
  // The platform wants a width and height: a rectangle of 10, 20, 110, 45 makes a window of 100 by
  // 25. For a child window the menu argument carries the control id. Creation messages are handled
  // before the C++ object is attached, so it does not see WM_CREATE.
  HWND h = ::CreateWindowExW(0, className, text, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, pParent ? pParent->m_hWnd : nullptr,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr, nullptr);
  if (!h) return FALSE;
  // Without an object to own it the new window would be leaked.
  if (!SubclassWindow(h)) {
    ::DestroyWindow(h);
    return FALSE;
  }
  return TRUE;
}

// ---- wrappers ----------------------------------------------------------------------------------

void CEdit::GetSel(int& nStart, int& nEnd) const {
  DWORD a = 0, b = 0;
  // Uses the pointers because the packed return value has just 16 bits for each position.
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  nStart = static_cast<int>(a);
  nEnd = static_cast<int>(b);
}

// The caller provides room for GetLBTextLen(nIndex) + 1 characters.
int CComboBox::GetLBText(int nIndex, LPTSTR buffer) const {
  return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buffer)));
}

void CComboBox::GetLBText(int nIndex, CString& text) const {
  int n = GetLBTextLen(nIndex);
  // Emptied before the test, so a bad index gives an empty string rather than the caller's old
  // text.
  text.Empty();
  if (n < 0) return;
  // One extra character takes the terminator that the copy writes; the resize below removes it
  // again.
  std::wstring buffer(static_cast<size_t>(n) + 1, L'\0');
  GetLBText(nIndex, buffer.data());
  buffer.resize(static_cast<size_t>(n));
  text = CString(buffer);
}

void CListBox::GetText(int nIndex, CString& text) const {
  // Works like CComboBox::GetLBText: a bad index yields empty text, and the buffer is one longer
  // than the length.
  int n = GetTextLen(nIndex);
  text.Empty();
  if (n < 0) return;
  std::wstring buffer(static_cast<size_t>(n) + 1, L'\0');
  SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buffer.data()));
  buffer.resize(static_cast<size_t>(n));
  text = CString(buffer);
}

// Splits a date, whose whole part counts days and whose fraction is the time, into calendar
// fields. NaN, infinities and years outside 100 to 9999 fail before the first write, so st is
// unchanged on failure.
BOOL VariantTimeToSystemTime(double vtime, SYSTEMTIME* st) {
  if (!st || !std::isfinite(vtime)) return FALSE;
  constexpr std::int64_t kMsPerDay = 86400000;
  const DayAndTime t = SplitDate(vtime, kMsPerDay);
  const CivilDate c = CivilFromDayNumber(t.day);
  if (c.year < 100 || c.year > 9999) return FALSE;
  st->wYear = static_cast<WORD>(c.year);
  st->wMonth = static_cast<WORD>(c.month);
  st->wDay = static_cast<WORD>(c.day);
  st->wDayOfWeek = static_cast<WORD>(DayOfWeek(t.day));
  // The units are milliseconds since midnight. For 45296000 this gives hour 12, then 754 minutes %
  // 60 = 34 and 45296 seconds % 60 = 56.
  st->wHour = static_cast<WORD>(t.units / 3600000);
  st->wMinute = static_cast<WORD>(t.units / 60000 % 60);
  st->wSecond = static_cast<WORD>(t.units / 1000 % 60);
  st->wMilliseconds = static_cast<WORD>(t.units % 1000);
  return TRUE;
}

// The reverse conversion, and the validity check for the picker. The weekday is ignored, and
// *vtime is written on success alone.
BOOL SystemTimeToVariantTime(const SYSTEMTIME* st, double* vtime) {
  if (!st || !vtime) return FALSE;
  if (st->wYear < 100 || st->wYear > 9999 || st->wMonth < 1 || st->wMonth > 12 || st->wDay < 1 || st->wHour > 23 ||
      st->wMinute > 59 || st->wSecond > 59 || st->wMilliseconds > 999)
    return FALSE;
  // Comes after the month's range check, so DaysInMonth is asked about a real month.
  if (st->wDay > DaysInMonth(st->wYear, st->wMonth)) return FALSE;
  // 06:00 is 21600000 ms, a fraction of 0.25. Before 1899-12-30 a plain sum with the day would be
  // wrong: 06:00 on the day before is -1.25 in this format, not -0.75.
  const double ms = st->wHour * 3600000.0 + st->wMinute * 60000.0 + st->wSecond * 1000.0 + st->wMilliseconds;
  *vtime = DateFromDayAndFraction(DayNumberFromCivil(st->wYear, st->wMonth, st->wDay), ms / 86400000.0);
  return TRUE;
}

BOOL CDateTimeCtrl::GetTime(DATE& date) const {
  SYSTEMTIME st;
  // A picker without a date fails here and leaves the caller's date as it was.
  if (GetTime(&st) != GDT_VALID) return FALSE;
  return SystemTimeToVariantTime(&st, &date);
}

BOOL CDateTimeCtrl::SetTime(DATE date) {
  SYSTEMTIME st;
  // A value outside the calendar's range is refused and the picker is not touched.
  if (!VariantTimeToSystemTime(date, &st)) return FALSE;
  return SetTime(&st);
}

// ---- tree --------------------------------------------------------------------------------------

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  TreeState* t = TreeOf(this);
  if (!t) return nullptr;
  TreeItem* parent = nullptr;
  // Null and TVI_ROOT both mean the top level. An unknown parent is refused before anything is
  // allocated.
  if (hParent && hParent != TVI_ROOT) {
    parent = t->Get(hParent);
    if (!parent) return nullptr;
  }
  auto* item = new TreeItem;
  item->text = text ? text : L"";
  item->parent = parent;
  auto& list = parent ? parent->children : t->roots;
  auto at = list.end();
  if (hInsertAfter == TVI_FIRST) {
    at = list.begin();
  } else if (hInsertAfter == TVI_SORT) {
    // Assumes the siblings are already in order; the item goes before the first greater text and
    // after equal ones.
    at = list.begin();
    while (at != list.end() && CompareNoCase((*at)->text, item->text) <= 0) ++at;
  } else if (hInsertAfter != TVI_LAST) {
    // An unknown handle, or one from another sibling list, leaves the position at the end, so the
    // item is appended.
    TreeItem* after = t->Get(hInsertAfter);
    auto it = std::find(list.begin(), list.end(), after);
    if (it != list.end()) at = it + 1;
  }
  list.insert(at, item);
  // Until it is in live the handle would be rejected by every lookup, and nothing would own the
  // item.
  t->live.insert(item);
  return reinterpret_cast<HTREEITEM>(item);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
  TreeState* t = TreeOf(this);
  if (!t) return FALSE;
  if (hItem == TVI_ROOT) return DeleteAllItems();
  TreeItem* i = t->Get(hItem);
  if (!i) return FALSE;
  // Unlinked before it is freed, because finding the list reads the item's parent. Its descendants
  // go with it.
  auto& list = t->SiblingsOf(i);
  list.erase(std::find(list.begin(), list.end(), i));
  t->Free(i);
  return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
  TreeState* t = TreeOf(this);
  if (!t) return FALSE;
  // The list is taken out first, so the tree holds no root pointers while items are being freed.
  // The clear makes the moved-from vector definitely empty.
  auto roots = std::move(t->roots);
  t->roots.clear();
  for (TreeItem* i : roots) t->Free(i);
  return TRUE;
}

UINT CTreeCtrl::GetCount() const {
  TreeState* t = TreeOf(this);
  // Counts items at all depths, collapsed ones included.
  return t ? static_cast<UINT>(t->live.size()) : 0;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
  TreeState* t = TreeOf(this);
  if (!t) return nullptr;
  auto handle = [](TreeItem* i) { return reinterpret_cast<HTREEITEM>(i); };
  // The root and selection queries ignore hItem, so they come before the handle is checked.
  if (nCode == TVGN_ROOT) return t->roots.empty() ? nullptr : handle(t->roots.front());
  if (nCode == TVGN_CARET) return handle(t->selected);
  if (nCode == TVGN_CHILD && (!hItem || hItem == TVI_ROOT))
    return t->roots.empty() ? nullptr : handle(t->roots.front());
  TreeItem* i = t->Get(hItem);
  if (!i) return nullptr;
  switch (nCode) {
    case TVGN_CHILD: return i->children.empty() ? nullptr : handle(i->children.front());
    case TVGN_PARENT: return handle(i->parent);
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
      auto& list = t->SiblingsOf(i);
      // A live item is in its own sibling list, so the search finds it and stepping from it is
      // valid. The search is linear, which makes a walk over a very long list slow.
      auto it = std::find(list.begin(), list.end(), i);
      if (nCode == TVGN_NEXT) return it + 1 == list.end() ? nullptr : handle(*(it + 1));
      return it == list.begin() ? nullptr : handle(*(it - 1));
    }
    default: return nullptr;
  }
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  TreeState* t = TreeOf(this);
  TreeItem* i = t ? t->Get(hItem) : nullptr;
  return i ? CString(i->text) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR text) {
  TreeState* t = TreeOf(this);
  TreeItem* i = t ? t->Get(hItem) : nullptr;
  if (!i) return FALSE;
  i->text = text ? text : L"";
  return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  TreeState* t = TreeOf(this);
  TreeItem* i = t ? t->Get(hItem) : nullptr;
  // Returns 0 for an unknown handle as well as for an item with no data set.
  return i ? i->data : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR data) {
  TreeState* t = TreeOf(this);
  TreeItem* i = t ? t->Get(hItem) : nullptr;
  if (!i) return FALSE;
  i->data = data;
  return TRUE;
}

BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const {
  TreeState* t = TreeOf(this);
  TreeItem* i = t ? t->Get(hItem) : nullptr;
  return i && i->checked;
}

// Works just for trees with TVS_CHECKBOXES. Setting the state an item already has succeeds
// silently, so a handler that sets the same value again does not start a loop.
BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck) {
  TreeState* t = TreeOf(this);
  TreeItem* i = t ? t->Get(hItem) : nullptr;
  if (!i || !(GetStyle() & TVS_CHECKBOXES)) return FALSE;
  bool now = fCheck != FALSE;
  if (i->checked == now) return TRUE;
  i->checked = now;
  NMTVITEMCHANGE n;
  n.hdr.hwndFrom = m_hWnd;
  n.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  n.hdr.code = TVN_ITEMCHANGEDW;
  n.uChanged = 0x0008;  // TVIF_STATE
  n.hItem = hItem;
  // State image 1 is unchecked and 2 is checked, so checking an item reports 0x2000 as new and
  // 0x1000 as old.
  n.uStateNew = static_cast<UINT>(INDEXTOSTATEIMAGEMASK(now ? 2 : 1));
  n.uStateOld = static_cast<UINT>(INDEXTOSTATEIMAGEMASK(now ? 1 : 2));
  n.lParam = static_cast<LPARAM>(i->data);
  // The new state is already stored when the parent runs. The structure is on the stack, so the
  // parent may use the pointer just during the call.
  if (HWND parent = ::GetParent(m_hWnd)) ::SendMessageW(parent, WM_NOTIFY, n.hdr.idFrom, reinterpret_cast<LPARAM>(&n));
  return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
  TreeState* t = TreeOf(this);
  TreeItem* i = t ? t->Get(hItem) : nullptr;
  if (!i) return FALSE;
  // Expansion is a flag on the item: the children stay in place and no notification is sent.
  if (nCode == TVE_EXPAND) i->expanded = true;
  else if (nCode == TVE_COLLAPSE) i->expanded = false;
  else if (nCode == TVE_TOGGLE) i->expanded = !i->expanded;
  return TRUE;
}

// Builds the bits from the item's fields on request. An expanded, checked item in a tree with
// check boxes gives 0x2020, and masking with TVIS_STATEIMAGEMASK leaves 0x2000.
UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
  TreeState* t = TreeOf(this);
  TreeItem* i = t ? t->Get(hItem) : nullptr;
  if (!i) return 0;
  UINT s = 0;
  if (i == t->selected) s |= TVIS_SELECTED;
  if (i->expanded) s |= TVIS_EXPANDED;
  if (GetStyle() & TVS_CHECKBOXES) s |= static_cast<UINT>(INDEXTOSTATEIMAGEMASK(i->checked ? 2 : 1));
  return s & nStateMask;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) {
  TreeState* t = TreeOf(this);
  if (!t) return FALSE;
  // A null handle clears the selection, while a handle that names no item is refused.
  TreeItem* i = hItem ? t->Get(hItem) : nullptr;
  if (hItem && !i) return FALSE;
  if (t->selected == i) return TRUE;
  NMTREEVIEWW n;
  n.hdr.hwndFrom = m_hWnd;
  n.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  n.hdr.code = TVN_SELCHANGEDW;
  // Taken before the selection is replaced below; the parent is told after that, so a query from
  // its handler gets the new item.
  n.itemOld = reinterpret_cast<HTREEITEM>(t->selected);
  n.itemNew = hItem;
  t->selected = i;
  if (HWND parent = ::GetParent(m_hWnd)) ::SendMessageW(parent, WM_NOTIFY, n.hdr.idFrom, reinterpret_cast<LPARAM>(&n));
  return TRUE;
}

// Follows a path such as "Root/Leaf" one level at a time, ignoring case. It takes the first
// sibling that matches and does not go back to try a later one of the same name.
HTREEITEM CTreeCtrl::FindItemByPath(const CString& path) const {
  HTREEITEM level = GetRootItem();
  HTREEITEM found = nullptr;
  int start = 0;
  const std::wstring& p = path.str();
  // The <= allows one last empty part, so an empty path or a trailing slash looks for an item with
  // empty text.
  while (start <= static_cast<int>(p.size())) {
    size_t slash = p.find(L'/', static_cast<size_t>(start));
    std::wstring part = p.substr(static_cast<size_t>(start),
                                 slash == std::wstring::npos ? std::wstring::npos : slash - static_cast<size_t>(start));
    found = nullptr;
    for (HTREEITEM i = level; i; i = GetNextSiblingItem(i)) {
      if (CompareNoCase(GetItemText(i).str(), part) == 0) {
        found = i;
        break;
      }
    }
    if (!found) return nullptr;
    if (slash == std::wstring::npos) return found;
    // For an item without children this is null, so a remaining part finds nothing and the search
    // returns null.
    level = GetChildItem(found);
    start = static_cast<int>(slash) + 1;
  }
  return found;
}
