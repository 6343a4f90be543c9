/*
 * Plays a queue of scripted steps against open dialogs and message boxes, standing in for the
 * user. CDialogActions finds a control by id, checks that a user could operate it, changes it and
 * sends the parent the notifications a real action would cause. ApplyUiVerb turns a textual verb
 * into one of these actions and an error into text. CDialogDriver::RunModal takes steps from the
 * front of the queue until its dialog ends, while MessageBox takes answer steps from the same
 * queue. The first failure is kept in m_error and stops further steps, and dialogs still open are
 * then cancelled.
 */
#include "mfc/DialogDriver.h"

#include <climits>
#include <cwctype>

#include "mfc/DataExchange.h"
#include "mfc/Dialog.h"
#include "mfc/MessageBox.h"

namespace {

// Changing a control by message does not make it report every change to its parent, so the callers
// send the missing WM_COMMAND through here.
void Notify(HWND control, WORD code) {
  if (HWND parent = ::GetParent(control))
    ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

DWORD StyleOf(HWND h) { return static_cast<DWORD>(::GetWindowLongPtrW(h, GWL_STYLE)); }
// The type bits mean this only for a button; the callers test the window class as well.
DWORD ButtonKind(HWND h) { return StyleOf(h) & BS_TYPEMASK; }
bool IsCheckKind(DWORD k) { return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE; }
bool IsRadioKind(DWORD k) { return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON; }

CString TextOf(HWND h) {
  int n = ::GetWindowTextLengthW(h);
  // One extra character holds the terminator GetWindowTextW writes; the resize below drops it
  // again.
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  if (n > 0) ::GetWindowTextW(h, s.data(), n + 1);
  s.resize(static_cast<size_t>(n));
  return CString(s);
}

CString Quoted(const CString& s) { return L"\"" + s + L"\""; }

// Collects the whole subtree depth first, each window before its own children, so controls nested
// in child windows are found too.
void Descendants(HWND parent, std::vector<HWND>& out) {
  for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    out.push_back(c);
    Descendants(c, out);
  }
}

std::vector<CString> ListItems(HWND h, bool combo) {
  std::vector<CString> items;
  LRESULT n = ::SendMessageW(h, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    LRESULT len = ::SendMessageW(h, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    // An item whose length query fails counts as empty, but the buffer still has room for a
    // terminator.
    std::wstring s(static_cast<size_t>(len < 0 ? 0 : len) + 1, L'\0');
    ::SendMessageW(h, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<size_t>(len < 0 ? 0 : len));
    items.emplace_back(s);
  }
  return items;
}

CString Join(const std::vector<CString>& items) {
  CString s;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) s += L" | ";
    s += items[i];
  }
  return s;
}

// Writes siblings separated by commas and children in parentheses, recursing one level per depth.
// With check boxes, a checked A holding an unchecked B, followed by an unchecked C, gives "A [x]
// (B [ ]), C [ ]".
CString DescribeTree(CTreeCtrl* tree, HTREEITEM first, bool checks) {
  CString s;
  for (HTREEITEM i = first; i; i = tree->GetNextSiblingItem(i)) {
    if (!s.IsEmpty()) s += L", ";
    s += tree->GetItemText(i);
    if (checks) s += tree->GetCheck(i) ? L" [x]" : L" [ ]";
    if (HTREEITEM c = tree->GetChildItem(i)) s += L" (" + DescribeTree(tree, c, checks) + L")";
  }
  return s;
}

CString Spell(int answer) {
  switch (answer) {
    case IDOK: return L"ok";
    case IDCANCEL: return L"cancel";
    case IDYES: return L"yes";
    case IDNO: return L"no";
    default: return L"?";
  }
}

// The low four bits of the type select the buttons; icon and other flags lie above them. MB_YESNO
// | MB_ICONQUESTION is 0x24, which masks to 4, "yes or no". The cases have to agree with those in
// Fits.
CString Offers(UINT type) {
  switch (type & 0xF) {
    case MB_OKCANCEL: return L"ok or cancel";
    case MB_YESNO: return L"yes or no";
    case MB_YESNOCANCEL: return L"yes, no or cancel";
    default: return L"ok";
  }
}

// An answer of 0 fits no box, so a word AnswerId does not know is refused here.
bool Fits(UINT type, int answer) {
  switch (type & 0xF) {
    case MB_OKCANCEL: return answer == IDOK || answer == IDCANCEL;
    case MB_YESNO: return answer == IDYES || answer == IDNO;
    case MB_YESNOCANCEL: return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    default: return answer == IDOK;
  }
}

// Ignores case and returns 0 for any other word.
int AnswerId(const CString& word) {
  CString w = word;
  w.MakeLower();
  if (w == L"ok") return IDOK;
  if (w == L"cancel") return IDCANCEL;
  if (w == L"yes") return IDYES;
  if (w == L"no") return IDNO;
  return 0;
}

CString VerbText(const UiVerb& v) {
  CString s = v.name;
  for (const CString& a : v.args) s += L" " + a;
  return s;
}

}  // namespace

// ---- CDialogActions ----------------------------------------------------------------------------

CDialog* CDialogActions::Dialog() const { return dynamic_cast<CDialog*>(m_window); }

// Always throws, and callers count on it: the code after a failed check assumes the check held,
// and Find has no return after its last call. The window is described as it is at the moment of
// failure.
void CDialogActions::Fail(const CString& what) const { throw CUiActionError(what + L"; " + Describe()); }

// Ids may occur more than once below the window. A visible match wins wherever it stands;
// otherwise the first hidden one is returned, so that FindUsable can report it as hidden rather
// than absent.
HWND CDialogActions::Find(int id) const {
  std::vector<HWND> all;
  if (m_window && m_window->m_hWnd) Descendants(m_window->m_hWnd, all);
  HWND hidden = nullptr;
  for (HWND h : all) {
    if (::GetDlgCtrlID(h) != id) continue;
    if (::IsWindowVisible(h)) return h;
    if (!hidden) hidden = h;
  }
  if (hidden) return hidden;
  CString s;
  s.Format(L"there is no control %d", id);
  Fail(s);
}

HWND CDialogActions::FindUsable(int id, const wchar_t* doing) const {
  HWND h = Find(id);
  CString s;
  // This is also false for a control whose own style is visible but which lies in a hidden parent.
  if (!::IsWindowVisible(h)) {
    s.Format(L"cannot %s control %d: it is hidden", doing, id);
    Fail(s);
  }
  if (!::IsWindowEnabled(h)) {
    s.Format(L"cannot %s control %d: it is disabled", doing, id);
    Fail(s);
  }
  return h;
}

// Check boxes and radio buttons read as "on" or "off", with the indeterminate state as "off";
// other buttons give their caption. Hidden and disabled controls can be read too.
CString CDialogActions::Read(int id) const {
  HWND h = Find(id);
  if (afx::ControlClassName(h) == WC_BUTTONW) {
    DWORD k = ButtonKind(h);
    if (IsCheckKind(k) || IsRadioKind(k)) return ::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED ? L"on" : L"off";
  }
  return TextOf(h);
}

// Replaces the whole text of an edit, a combo box with an edit part or a date picker; other
// controls are refused. The checks come before any change, so a refused call leaves the control as
// it was.
void CDialogActions::Type(int id, const CString& text) {
  HWND h = FindUsable(id, L"type into");
  std::wstring cls = afx::ControlClassName(h);
  CString s;
  if (cls == WC_EDITW) {
    // SetWindowText ignores the read-only and digits-only styles and the length limit, which bind
    // only what a user types. They are therefore checked by hand here.
    DWORD style = StyleOf(h);
    if (style & ES_READONLY) {
      s.Format(L"cannot type into control %d: it is read-only", id);
      Fail(s);
    }
    if (style & ES_NUMBER) {
      for (int i = 0; i < text.GetLength(); ++i)
        if (!std::iswdigit(text[i])) {
          s.Format(L"control %d takes digits only, not \"%s\"", id, text.GetString());
          Fail(s);
        }
    }
    UINT limit = static_cast<UINT>(::SendMessageW(h, EM_GETLIMITTEXT, 0, 0));
    if (static_cast<UINT>(text.GetLength()) > limit) {
      s.Format(L"control %d takes at most %u characters", id, limit);
      Fail(s);
    }
    ::SetFocus(h);
    ::SetWindowTextW(h, text);  // the edit reports EN_UPDATE and EN_CHANGE itself
    return;
  }
  if (cls == WC_COMBOBOXW) {
    // The low two bits hold the combo box type: simple is 1, drop-down 2 and drop-down list 3.
    // Only the last has no edit part.
    if ((StyleOf(h) & 3) == CBS_DROPDOWNLIST) {
      s.Format(L"cannot type into control %d: it is a drop-down list (select an item)", id);
      Fail(s);
    }
    ::SetFocus(h);
    ::SetWindowTextW(h, text);
    Notify(h, CBN_EDITUPDATE);
    Notify(h, CBN_EDITCHANGE);
    return;
  }
  if (cls == DATETIMEPICK_CLASSW) {
    int y = 0, mo = 0, d = 0, hh = 0, mi = 0, ss = 0;
    int n = std::swscanf(text.GetString(), L"%d-%d-%d %d:%d:%d", &y, &mo, &d, &hh, &mi, &ss);
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(hh);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(ss);
    double date = 0;
    // The count of fields read decides the form: 3 is a date alone, 5 adds hours and minutes, 6
    // seconds. Four, an hour without minutes, is refused, as is a day that does not exist, which
    // the conversion rejects.
    if ((n != 3 && n < 5) || !SystemTimeToVariantTime(&st, &date)) {
      s.Format(L"\"%s\" is no date for control %d (YYYY-MM-DD HH:MM:SS)", text.GetString(), id);
      Fail(s);
    }
    // PickDate sets the control and notifies the parent, so typed and picked dates take the same
    // path.
    PickDate(id, date);
    return;
  }
  s.Format(L"cannot type into control %d: it is a %s", id, cls.empty() ? L"window" : cls.c_str());
  Fail(s);
}

void CDialogActions::Select(int id, const CString& itemText) {
  HWND h = FindUsable(id, L"select in");
  std::wstring cls = afx::ControlClassName(h);
  CString s;
  if (cls == WC_COMBOBOXW || cls == WC_LISTBOXW) {
    bool combo = cls == WC_COMBOBOXW;
    // Starting from -1 searches the whole list, and the text must match a complete item, not just
    // its beginning.
    LRESULT i = ::SendMessageW(h, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(itemText.GetString()));
    if (i < 0) {
      s.Format(L"control %d has no item \"%s\"", id, itemText.GetString());
      Fail(s);
    }
    ::SetFocus(h);
    if (combo) {
      // These codes follow a user opening the list, choosing and closing it. The selection is set
      // before CBN_SELCHANGE, so a handler that reads the combo box finds the new item.
      Notify(h, CBN_DROPDOWN);
      ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      Notify(h, CBN_SELCHANGE);
      Notify(h, CBN_SELENDOK);
      Notify(h, CBN_CLOSEUP);
    } else {
      ::SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      // Without LBS_NOTIFY a list box does not report to its parent, so nothing is sent.
      if (StyleOf(h) & LBS_NOTIFY) Notify(h, LBN_SELCHANGE);
    }
    return;
  }
  // Trees are recognised by their attached object rather than by class name, because the path
  // search is a method of CTreeCtrl. A tree window without such an object falls through to the
  // error below.
  if (auto* tree = dynamic_cast<CTreeCtrl*>(CWnd::FromHandlePermanent(h))) {
    HTREEITEM item = tree->FindItemByPath(itemText);
    if (!item) {
      s.Format(L"control %d has no item \"%s\"", id, itemText.GetString());
      Fail(s);
    }
    ::SetFocus(h);
    tree->SelectItem(item);
    return;
  }
  s.Format(L"cannot select in control %d: it is a %s", id, cls.empty() ? L"window" : cls.c_str());
  Fail(s);
}

// Works by clicking, so that the button's own toggling and the parent's handler both run, and then
// verifies the outcome.
void CDialogActions::Check(int id, bool on) {
  HWND h = FindUsable(id, L"check");
  CString s;
  DWORD k = ButtonKind(h);
  if (afx::ControlClassName(h) != WC_BUTTONW || !(IsCheckKind(k) || IsRadioKind(k))) {
    s.Format(L"cannot check control %d: it is no check box or radio button", id);
    Fail(s);
  }
  // Indeterminate counts as not checked: asked for off, such a box is left alone. Asked for on, a
  // three-state box goes from indeterminate to clear with the first click and to checked with the
  // second.
  bool checked = ::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (checked == on) return;
  // Clicking a radio button that is already checked leaves it checked, so a click could never
  // bring this about.
  if (IsRadioKind(k) && !on) {
    s.Format(L"cannot clear radio button %d: check another button of its group", id);
    Fail(s);
  }
  ::SetFocus(h);
  ::SendMessageW(h, BM_CLICK, 0, 0);
  // A three-state box passes through the indeterminate state on the way.
  if (k == BS_AUTO3STATE && ::SendMessageW(h, BM_GETCHECK, 0, 0) != (on ? BST_CHECKED : BST_UNCHECKED))
    ::SendMessageW(h, BM_CLICK, 0, 0);
  // A button without automatic toggling changes only if its parent does it, and a handler may put
  // the old state back.
  if ((::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED) != on) {
    s.Format(L"control %d stayed %s after the click", id, on ? L"off" : L"on");
    Fail(s);
  }
}

void CDialogActions::Click(int id) {
  std::vector<HWND> all;
  Descendants(m_window->m_hWnd, all);
  bool present = false;
  // Hidden and disabled buttons count as present. They then fail in FindUsable instead of being
  // bypassed by the command below.
  for (HWND h : all) present = present || ::GetDlgCtrlID(h) == id;
  if (!present && (id == IDOK || id == IDCANCEL)) {
    // Enter and Escape work without the buttons.
    m_window->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    return;
  }
  HWND h = FindUsable(id, L"click");
  if (afx::ControlClassName(h) != WC_BUTTONW) {
    CString s;
    s.Format(L"cannot click control %d: it is no button", id);
    Fail(s);
  }
  ::SetFocus(h);
  ::SendMessageW(h, BM_CLICK, 0, 0);
}

// Proposes the step to the parent with UDN_DELTAPOS, applies what comes back and then sends the
// scroll messages.
void CDialogActions::Spin(int id, int delta) {
  HWND h = FindUsable(id, L"spin");
  if (afx::ControlClassName(h) != UPDOWN_CLASSW) {
    CString s;
    s.Format(L"cannot spin control %d: it is no up-down control", id);
    Fail(s);
  }
  NMUPDOWN n;
  n.hdr.hwndFrom = h;
  n.hdr.idFrom = static_cast<UINT_PTR>(id);
  n.hdr.code = UDN_DELTAPOS;
  n.iPos = static_cast<int>(::SendMessageW(h, UDM_GETPOS32, 0, 0));
  n.iDelta = delta;
  HWND parent = ::GetParent(h);
  // A non-zero answer refuses the change.
  if (::SendMessageW(parent, WM_NOTIFY, n.hdr.idFrom, reinterpret_cast<LPARAM>(&n)) != 0) return;
  int lo = 0, hi = 0;
  ::SendMessageW(h, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  // Computed after the notification, since the handler may have changed the step in the structure.
  int pos = n.iPos + n.iDelta;
  if (StyleOf(h) & UDS_WRAP) {
    // The range may be given upside down, with the lower end larger, so the ends are sorted first.
    // In a range of 0 to 10, a step of 1 from 10 gives 11, which wraps to 0.
    int a = std::min(lo, hi), b = std::max(lo, hi);
    if (pos > b) pos = a;
    else if (pos < a) pos = b;
  }
  ::SendMessageW(h, UDM_SETPOS32, 0, pos);
  // Read back because the control limits the position to its range, and the parent must hear the
  // value it really took.
  pos = static_cast<int>(::SendMessageW(h, UDM_GETPOS32, 0, 0));
  UINT scroll = (StyleOf(h) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
  ::SendMessageW(parent, scroll, MAKEWPARAM(SB_THUMBPOSITION, pos), reinterpret_cast<LPARAM>(h));
  ::SendMessageW(parent, scroll, MAKEWPARAM(SB_ENDSCROLL, pos), reinterpret_cast<LPARAM>(h));
}

// A position outside the range is an error here; TBM_SETPOS alone would quietly clamp it.
void CDialogActions::Slide(int id, int position) {
  HWND h = FindUsable(id, L"slide");
  CString s;
  if (afx::ControlClassName(h) != TRACKBAR_CLASSW) {
    s.Format(L"cannot slide control %d: it is no slider", id);
    Fail(s);
  }
  int lo = static_cast<int>(::SendMessageW(h, TBM_GETRANGEMIN, 0, 0));
  int hi = static_cast<int>(::SendMessageW(h, TBM_GETRANGEMAX, 0, 0));
  if (position < lo || position > hi) {
    s.Format(L"slider %d goes from %d to %d, not to %d", id, lo, hi, position);
    Fail(s);
  }
  ::SetFocus(h);
  ::SendMessageW(h, TBM_SETPOS, TRUE, position);
  // Setting the position by message tells the parent nothing, so the end of a drag is played by
  // hand: thumb position, end of tracking, then release of the mouse. The scroll messages carry
  // only the low 16 bits of the position.
  UINT scroll = (StyleOf(h) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
  HWND parent = ::GetParent(h);
  ::SendMessageW(parent, scroll, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(h));
  ::SendMessageW(parent, scroll, MAKEWPARAM(TB_ENDTRACK, position), reinterpret_cast<LPARAM>(h));
  // The mouse lets go of the thumb.
  NMHDR released;
  released.hwndFrom = h;
  released.idFrom = static_cast<UINT_PTR>(id);
  released.code = NM_RELEASEDCAPTURE;
  ::SendMessageW(parent, WM_NOTIFY, released.idFrom, reinterpret_cast<LPARAM>(&released));
}

void CDialogActions::PickDate(int id, DATE date) {
  HWND h = FindUsable(id, L"pick a date in");
  CString s;
  NMDATETIMECHANGE n;
  // The conversion in this condition also fills n.st, which is then both set in the control and
  // sent to the parent. For a control of another class it does not run.
  if (afx::ControlClassName(h) != DATETIMEPICK_CLASSW || !VariantTimeToSystemTime(date, &n.st)) {
    s.Format(L"cannot pick date %g in control %d", date, id);
    Fail(s);
  }
  ::SetFocus(h);
  ::SendMessageW(h, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&n.st));
  // Sent once the control holds the new time, so a handler may use either the structure or the
  // control.
  n.nmhdr.hwndFrom = h;
  n.nmhdr.idFrom = static_cast<UINT_PTR>(id);
  n.nmhdr.code = DTN_DATETIMECHANGE;
  n.dwFlags = GDT_VALID;
  ::SendMessageW(::GetParent(h), WM_NOTIFY, n.nmhdr.idFrom, reinterpret_cast<LPARAM>(&n));
}

// Needs both an attached CTreeCtrl and the check box style; the item is given by its path.
void CDialogActions::CheckTreeItem(int id, const CString& path, bool on) {
  HWND h = FindUsable(id, L"check an item of");
  CString s;
  auto* tree = dynamic_cast<CTreeCtrl*>(CWnd::FromHandlePermanent(h));
  if (!tree || !(StyleOf(h) & TVS_CHECKBOXES)) {
    s.Format(L"control %d is no tree with check boxes", id);
    Fail(s);
  }
  HTREEITEM item = tree->FindItemByPath(path);
  if (!item) {
    s.Format(L"tree %d has no item \"%s\"", id, path.GetString());
    Fail(s);
  }
  ::SetFocus(h);
  tree->SetCheck(item, on);
}

// Compares the exact text and, going through Read, also works on hidden or disabled controls. For
// a check box the expected text is "on" or "off".
void CDialogActions::Expect(int id, const CString& text) const {
  CString shown = Read(id);
  if (shown != text) {
    CString s;
    s.Format(L"control %d shows \"%s\", not \"%s\"", id, shown.GetString(), text.GetString());
    Fail(s);
  }
}

void CDialogActions::Verb(const CString& verb, const CString& argument) {
  CString error;
  auto* modal = dynamic_cast<IModalWindow*>(m_window);
  // A true result means the window knows the verb, not that it worked: failure is told by a
  // non-empty error. False leads to the message that the verb does not fit.
  if (modal && modal->DoDriverVerb(verb, argument, error)) {
    if (!error.IsEmpty()) Fail(error);
    return;
  }
  Fail(L"\"" + verb + L"\" does not fit this window");
}

// Fail calls this to build its message, so nothing in here may call Fail or Find; a failure inside
// the description would start another one.
CString CDialogActions::Describe() const {
  if (!m_window || !m_window->m_hWnd) return L"no window is open";
  CString s = L"the window shows " + Quoted(m_window->GetWindowTextString());
  if (CDialog* d = Dialog()) {
    CString t;
    t.Format(L" (dialog %u)", d->GetTemplateID());
    s += t;
  }
  for (const CString& line : DescribeControls()) s += L"; " + line;
  if (CDialog* d = Dialog()) {
    const auto& f = d->GetLastExchangeFailure();
    if (f.controlId) {
      CString t;
      t.Format(L"; the last exchange failed at control %d: \"%s\"", f.controlId, f.message.GetString());
      s += t;
    }
  }
  return s;
}

// Gives one line per visible control: id, class, then content by kind. A checked box 1001 titled
// Agree reads 1001 Button "Agree" on, with " disabled" added when it cannot be used.
std::vector<CString> CDialogActions::DescribeControls() const {
  std::vector<CString> lines;
  if (!m_window || !m_window->m_hWnd) return lines;
  std::vector<HWND> all;
  Descendants(m_window->m_hWnd, all);
  for (HWND h : all) {
    if (!::IsWindowVisible(h)) continue;
    std::wstring cls = afx::ControlClassName(h);
    CString line;
    line.Format(L"%d %s", ::GetDlgCtrlID(h), cls.empty() ? L"window" : cls.c_str());
    if (cls == WC_BUTTONW) {
      DWORD k = ButtonKind(h);
      line += L" " + Quoted(TextOf(h));
      if (IsCheckKind(k) || IsRadioKind(k))
        line += ::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED ? L" on" : L" off";
    } else if (cls == WC_COMBOBOXW || cls == WC_LISTBOXW) {
      bool combo = cls == WC_COMBOBOXW;
      if (combo) line += L" " + Quoted(TextOf(h));
      else {
        LRESULT i = ::SendMessageW(h, LB_GETCURSEL, 0, 0);
        auto items = ListItems(h, false);
        // Without a selection the index is negative, and an empty pair of quotes is shown.
        line +=
            L" " + Quoted(i >= 0 && static_cast<size_t>(i) < items.size() ? items[static_cast<size_t>(i)] : CString());
      }
      line += L" [" + Join(ListItems(h, combo)) + L"]";
    } else if (cls == UPDOWN_CLASSW || cls == TRACKBAR_CLASSW) {
      CString v;
      v.Format(L" %d", static_cast<int>(::SendMessageW(h, cls == UPDOWN_CLASSW ? UDM_GETPOS32 : TBM_GETPOS, 0, 0)));
      line += v;
    } else if (auto* tree = dynamic_cast<CTreeCtrl*>(CWnd::FromHandlePermanent(h))) {
      line += L" {" + DescribeTree(tree, tree->GetRootItem(), (StyleOf(h) & TVS_CHECKBOXES) != 0) + L"}";
    } else {
      line += L" " + Quoted(TextOf(h));
    }
    if (!::IsWindowEnabled(h)) line += L" disabled";
    lines.push_back(line);
  }
  return lines;
}

// ---- verbs -------------------------------------------------------------------------------------

bool IsDialogVerb(const CString& name) {
  // RunModal asks this list before it calls ApplyUiVerb, so a verb handled there but missing here
  // is never reached.
  static const wchar_t* const kVerbs[] = {L"select", L"type",  L"check", L"click",  L"ok",   L"cancel",
                                          L"answer", L"file",  L"color", L"expect", L"next", L"back",
                                          L"finish", L"slide", L"spin",  L"wait"};
  for (const wchar_t* v : kVerbs)
    if (name == v) return true;
  return false;
}

// Runs one verb and returns an empty string on success, otherwise the message. Action errors are
// caught and come back as text too, prefixed with the verb's place and wording.
CString ApplyUiVerb(CDialogActions& open, const UiVerb& verb) {
  CString prefix = verb.where.IsEmpty() ? CString() : verb.where + L": ";
  CString said = prefix + VerbText(verb) + L": ";
  // Gives an error text when the argument count differs from n. Each branch calls it before
  // reading verb.args, since the id helper below uses the first argument unchecked.
  auto wants = [&](size_t n) -> CString {
    if (verb.args.size() == n) return {};
    CString s;
    s.Format(L"\"%s\" takes %d argument%s", verb.name.GetString(), static_cast<int>(n), n == 1 ? L"" : L"s");
    return prefix + s;
  };
  auto id = [&](int& out) {
    long long v = 0;
    // WM_COMMAND carries a control id in 16 bits, so 65535 is the largest accepted and 65536 is
    // refused.
    if (!afx::ParseInt(verb.args[0], v) || v < 0 || v > 0xFFFF) return false;
    out = static_cast<int>(v);
    return true;
  };
  try {
    const CString& n = verb.name;
    int control = 0;
    if (n == L"ok" || n == L"cancel" || n == L"next" || n == L"back" || n == L"finish") {
      if (CString e = wants(0); !e.IsEmpty()) return e;
      if (n == L"ok") open.Ok();
      else if (n == L"cancel") open.Cancel();
      else open.Verb(n, {});
      return {};
    }
    if (n == L"file" || n == L"color") {
      if (CString e = wants(1); !e.IsEmpty()) return e;
      open.Verb(n, verb.args[0]);
      return {};
    }
    // MessageBox takes answer steps off the queue itself; one that arrives here met no open box.
    if (n == L"answer") return said + L"no message box is open; " + open.Describe();
    if (n == L"click") {
      if (CString e = wants(1); !e.IsEmpty()) return e;
      if (!id(control)) return prefix + L"\"" + verb.args[0] + L"\" is no control id";
      open.Click(control);
      return {};
    }
    if (n == L"select" || n == L"type" || n == L"check" || n == L"expect") {
      if (CString e = wants(2); !e.IsEmpty()) return e;
      if (!id(control)) return prefix + L"\"" + verb.args[0] + L"\" is no control id";
      const CString& arg = verb.args[1];
      if (n == L"select") open.Select(control, arg);
      else if (n == L"type") open.Type(control, arg);
      else if (n == L"expect") open.Expect(control, arg);
      else if (arg == L"on" || arg == L"off") open.Check(control, arg == L"on");
      else return prefix + L"check takes on or off, not \"" + arg + L"\"";
      return {};
    }
    if (n == L"slide") {
      if (CString e = wants(2); !e.IsEmpty()) return e;
      long long position = 0;
      if (!id(control)) return prefix + L"\"" + verb.args[0] + L"\" is no control id";
      // Checked against the limits of int before the cast below narrows the value.
      if (!afx::ParseInt(verb.args[1], position) || position < INT_MIN || position > INT_MAX)
        return prefix + L"slide takes a whole position, not \"" + verb.args[1] + L"\"";
      open.Slide(control, static_cast<int>(position));
      return {};
    }
    if (n == L"spin") {
      if (CString e = wants(2); !e.IsEmpty()) return e;
      if (!id(control)) return prefix + L"\"" + verb.args[0] + L"\" is no control id";
      // An up-down control's position falls towards its top arrow: up is the negative step.
      if (verb.args[1] == L"up") open.Spin(control, -1);
      else if (verb.args[1] == L"down") open.Spin(control, 1);
      else return prefix + L"spin takes up or down, not \"" + verb.args[1] + L"\"";
      return {};
    }
    if (n == L"wait") {
      if (CString e = wants(1); !e.IsEmpty()) return e;
      long long ms = 0;
      // One day is 86,400,000 ms, which fits the DWORD passed on.
      if (!afx::ParseInt(verb.args[0], ms) || ms < 0 || ms > 24LL * 3600 * 1000)
        return prefix + L"wait takes milliseconds from 0 to one day, not \"" + verb.args[0] + L"\"";
      ::AdvanceVirtualTime(static_cast<DWORD>(ms));
      return {};
    }
    return said + L"this is no dialog action; " + open.Describe();
  } catch (const CUiActionError& e) { return said + e.Text(); }
}

// ---- CDialogDriver -----------------------------------------------------------------------------

CString CDialogDriver::Step::Where() const {
  // A step with an action has no verb to print, so it is named by its place alone.
  if (!action) return verb.where.IsEmpty() ? VerbText(verb) : verb.where + L": " + VerbText(verb);
  return verb.where;
}

void CDialogDriver::Then(Action action, CString where) {
  Step s;
  s.action = std::move(action);
  s.verb.where = std::move(where);
  m_steps.push_back(std::move(s));
}

void CDialogDriver::Push(UiVerb verb) {
  Step s;
  s.verb = std::move(verb);
  m_steps.push_back(std::move(s));
}

// Keeps the answer as a number for MessageBox and as a word for messages, where IDYES shows as
// "answer yes".
void CDialogDriver::Answer(int id, CString where) {
  Step s;
  s.answer = id;
  s.verb.name = L"answer";
  s.verb.args.push_back(Spell(id));
  s.verb.where = std::move(where);
  m_steps.push_back(std::move(s));
}

// Hands the front step to the caller only when it is a plain verb. Actions and answers made by
// Answer stay queued, and verb is then left unchanged.
bool CDialogDriver::TakeRunnerVerb(UiVerb& verb) {
  if (m_steps.empty() || m_steps.front().action || m_steps.front().answer) return false;
  verb = m_steps.front().verb;
  m_steps.pop_front();
  return true;
}

void CDialogDriver::Fail(const CString& text) {
  // Only the first error is kept; later ones tend to be its consequences.
  if (m_error.IsEmpty()) m_error = text;
}

// Plays steps until the dialog ends, its window goes away or a step fails. The conditions are
// tested again after each step, because any step may close the dialog.
INT_PTR CDialogDriver::RunModal(CWnd* dialog) {
  auto* modal = dynamic_cast<IModalWindow*>(dialog);
  if (!modal) return IDCANCEL;
  m_open.push_back(dialog);
  CDialogActions actions(dialog);
  while (!Failed() && !modal->IsModalEnded() && dialog->m_hWnd && ::IsWindow(dialog->m_hWnd)) {
    if (m_steps.empty()) {
      // No more steps can arrive while this loop runs, so an open dialog would wait forever.
      Fail(L"the steps ended while a dialog is open; " + actions.Describe());
      break;
    }
    // Taken off the queue before it runs: the step may open another dialog or a message box, which
    // then continues with the steps that follow.
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    if (step.IsAnswer()) {
      Fail(step.Where() + L": no message box is open; " + actions.Describe());
      break;
    }
    if (step.action) {
      try {
        step.action(actions);
      } catch (const CUiActionError& e) {
        Fail(step.verb.where.IsEmpty() ? e.Text() : step.verb.where + L": " + e.Text());
      }
    } else if (!IsDialogVerb(step.verb.name)) {
      Fail(step.Where() + L": this is no dialog action; " + actions.Describe());
    } else if (CString e = ApplyUiVerb(actions, step.verb); !e.IsEmpty()) {
      Fail(e);
    }
  }
  m_open.pop_back();
  // After a failure, or when the window vanished without a result, the dialog ends as cancelled so
  // that its DoModal can return.
  if (!modal->IsModalEnded()) modal->EndModalLoop(IDCANCEL);
  return modal->GetModalResult();
}

// Records each text, then answers from the queue. Callers need some answer even after a failure,
// so the default for the box type is returned then and no step is used up.
int CDialogDriver::MessageBox(const CString& text, UINT type) {
  m_boxes.push_back(text);
  int fallback = AfxDefaultMessageBoxAnswer(type);
  if (Failed()) return fallback;
  if (!m_steps.empty() && m_steps.front().IsAnswer()) {
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    // A number set by Answer comes first; otherwise the verb's single word is translated. A
    // missing or surplus argument gives 0, which Fits refuses.
    int answer = step.answer ? step.answer : (step.verb.args.size() == 1 ? AnswerId(step.verb.args[0]) : 0);
    if (!Fits(type, answer)) {
      Fail(step.Where() + L": the message box \"" + text + L"\" takes " + Offers(type));
      return fallback;
    }
    return answer;
  }
  // A box with one button needs no answer.
  if ((type & 0xF) == MB_OK) return IDOK;
  // Names what stands in the queue instead of the answer; that step is not removed.
  CString next = m_steps.empty() ? CString(L"the steps ended") : L"the next step is " + m_steps.front().Where();
  Fail(L"the message box \"" + text + L"\" needs an answer (" + Offers(type) + L"), but " + next);
  return fallback;
}
