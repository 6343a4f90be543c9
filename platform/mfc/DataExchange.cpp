/*
 * Moves values between a dialog's controls and the variables behind them, in one direction per
 * pass, chosen by m_bSaveAndValidate. Each DDX_ function looks its control up through the
 * CDataExchange, which remembers the id and whether it is an edit, then reads the window into the
 * variable or writes it out. A DDV_ check is given no control id, so it relies on the remembered
 * one to find the control to focus or limit. A refused input leaves by exception: exchanges listed
 * after it do not run, while variables read before it keep their new values.
 */
#include "mfc/DataExchange.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cwchar>
#include <cwctype>

#include "mfc/MessageBox.h"

// Thrown as a pointer to a heap object, so a handler catches CUserException* and whoever ends the
// exception must free it.
void AfxThrowUserException() { throw new CUserException; }

namespace afx {

CString IntRangeMessage(long long minVal, long long maxVal) {
  CString s;
  s.Format(L"Please enter an integer between %lld and %lld.", minVal, maxVal);
  return s;
}

CString RealRangeMessage(double minVal, double maxVal) {
  CString s;
  // %g drops trailing zeros, so a bound of 100 reads "100"; DBL_DIG (15) digits keep 0.1 from
  // showing its binary rounding error.
  s.Format(L"Please enter a number between %.*g and %.*g.", DBL_DIG, minVal, DBL_DIG, maxVal);
  return s;
}

CString MaxCharsMessage(int nChars) {
  CString s;
  s.Format(L"Please enter no more than %d characters.", nChars);
  return s;
}

namespace {
bool OnlyBlanks(const wchar_t* p) {
  while (*p && std::iswspace(*p)) ++p;
  return *p == 0;
}
}  // namespace

// Leaves value alone on failure. Base 10 is fixed, so "010" is ten. " 42 " passes, while "42a" and
// "4.5" stop the conversion early and leave a rest that is not blank.
bool ParseInt(const CString& text, long long& value) {
  const wchar_t* s = text.GetString();
  while (*s && std::iswspace(*s)) ++s;
  if (!*s) return false;
  wchar_t* end = nullptr;
  // wcstoll reports overflow through errno and returns the nearest limit; without this reset an
  // ERANGE left by an earlier call would refuse a good number.
  errno = 0;
  long long v = std::wcstoll(s, &end, 10);
  if (end == s || errno == ERANGE || !OnlyBlanks(end)) return false;
  value = v;
  return true;
}

// Works as ParseInt does, with the decimal separator of the current C locale. Underflow is not
// refused: "1e-400" gives zero.
bool ParseReal(const CString& text, double& value) {
  const wchar_t* s = text.GetString();
  while (*s && std::iswspace(*s)) ++s;
  if (!*s) return false;
  wchar_t* end = nullptr;
  errno = 0;
  double v = std::wcstod(s, &end);
  // "nan", "inf" and overflow are not numbers a user means.
  if (end == s || !OnlyBlanks(end) || !std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace afx

HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND h = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
  if (!h) {
    CString text;
    text.Format(L"The dialog has no control %d to exchange.", nIDC);
    throw new CInvalidArgException(text);
  }
  m_idLastControl = nIDC;
  // Cleared for every control, so that a failure on a check box after an edit does not send it the
  // edit's selection message.
  m_bEditLastControl = FALSE;
  return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND h = PrepareCtrl(nIDC);
  // Must follow PrepareCtrl, which clears the flag.
  m_bEditLastControl = TRUE;
  return h;
}

void CDataExchange::Fail() {
  // When writing there is no user input to correct, so the focus stays where it is and only the
  // exception is raised.
  if (m_bSaveAndValidate && m_pDlgWnd) {
    if (HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl)) {
      ::SetFocus(h);
      if (m_bEditLastControl) ::SendMessageW(h, EM_SETSEL, 0, -1);
    }
  }
  AfxThrowUserException();
}

void CDataExchange::FailWith(const CString& message) {
  // The box comes before Fail because it holds the focus while open; the control gets it once the
  // box has closed.
  AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
  Fail();
}

namespace {

CString TextOf(HWND h) {
  int n = ::GetWindowTextLengthW(h);
  // The extra character takes the terminating null that GetWindowTextW writes; the resize below
  // cuts it off again.
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  if (n > 0) ::GetWindowTextW(h, s.data(), n + 1);
  s.resize(static_cast<size_t>(n));
  return CString(s);
}

template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi, const wchar_t* message) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    long long v = 0;
    // FailWith does not return, so the cast below sees only values within lo..hi. Checking in long
    // long before narrowing refuses 3000000000 for an int and -1 for a UINT, where a cast would
    // wrap.
    if (!afx::ParseInt(TextOf(h), v) || v < lo || v > hi) pDX->FailWith(message);
    value = static_cast<T>(v);
  } else {
    ::SetWindowTextW(h, std::to_wstring(value).c_str());
  }
}

// limit keeps the cast to T in range: 1e39 is a finite double but above FLT_MAX, so a float field
// refuses it. digits suits the precision of T: with FLT_DIG (6), 0.1f shows as "0.1" and not as
// 0.100000001490116.
template <class T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, int digits, double limit) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    double v = 0;
    if (!afx::ParseReal(TextOf(h), v) || std::fabs(v) > limit) pDX->FailWith(afx::kParseRealMessage);
    value = static_cast<T>(v);
  } else {
    ::SetWindowTextW(h, FormatWide(L"%.*g", digits, static_cast<double>(value)).c_str());
  }
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = TextOf(h);
  else ::SetWindowTextW(h, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  ExchangeInteger(pDX, nIDC, value, INT_MIN, INT_MAX, afx::kParseIntMessage);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  ExchangeInteger(pDX, nIDC, value, 0, UINT_MAX, afx::kParseUIntMessage);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  ExchangeInteger(pDX, nIDC, value, LONG_MIN, LONG_MAX, afx::kParseIntMessage);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { ExchangeReal(pDX, nIDC, value, DBL_DIG, DBL_MAX); }

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { ExchangeReal(pDX, nIDC, value, FLT_DIG, FLT_MAX); }

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessageW(h, BM_GETCHECK, 0, 0));
  } else {
    // Anything but the three states shows unchecked rather than an undefined look.
    int v = value >= BST_UNCHECKED && value <= BST_INDETERMINATE ? value : BST_UNCHECKED;
    ::SendMessageW(h, BM_SETCHECK, static_cast<WPARAM>(v), 0);
  }
}

// Walks the sibling windows from the first button to the next WS_GROUP, counting radio buttons
// only. With radio, static, radio, the last one has index 1. Writing -1, or an index past the end,
// unchecks the whole group.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND first = pDX->PrepareCtrl(nIDC);
  if (!(::GetWindowLongPtrW(first, GWL_STYLE) & WS_GROUP)) {
    CString text;
    text.Format(L"Control %d does not start a radio group.", nIDC);
    throw new CInvalidArgException(text);
  }
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  for (HWND w = first; w; w = ::GetWindow(w, GW_HWNDNEXT)) {
    if (w != first && (::GetWindowLongPtrW(w, GWL_STYLE) & WS_GROUP)) break;
    DWORD kind = static_cast<DWORD>(::GetWindowLongPtrW(w, GWL_STYLE)) & BS_TYPEMASK;
    // The class is tested too because the low style bits mean other things elsewhere: a multiline
    // edit's ES_MULTILINE has the same value as BS_RADIOBUTTON.
    if (afx::ControlClassName(w) != WC_BUTTONW || (kind != BS_RADIOBUTTON && kind != BS_AUTORADIOBUTTON)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (::SendMessageW(w, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessageW(w, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

// No selection reads as -1 (CB_ERR), and writing -1 clears the selection.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) index = static_cast<int>(::SendMessageW(h, CB_GETCURSEL, 0, 0));
  else ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

namespace {
void ExchangeComboString(CDataExchange* pDX, int nIDC, CString& value, UINT findMessage) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // A drop-down's typed text counts as well as a picked item: the window text holds both.
    value = TextOf(h);
    return;
  }
  // The search starts at the top and takes the first match. By prefix, "Ann" selects "Anna" if
  // that comes first, and the next read then returns "Anna"; the exact search avoids this.
  LRESULT i = ::SendMessageW(h, findMessage, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
  if (i != CB_ERR) ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  else ::SetWindowTextW(h, value);  // a drop-down list refuses a text it does not hold
}

void ExchangeListString(CDataExchange* pDX, int nIDC, CString& value, UINT findMessage) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // Emptied first, so a list without a selection gives an empty string and not the old value.
    value.Empty();
    LRESULT i = ::SendMessageW(h, LB_GETCURSEL, 0, 0);
    if (i == LB_ERR) return;
    LRESULT n = ::SendMessageW(h, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    std::wstring s(static_cast<size_t>(n) + 1, L'\0');
    ::SendMessageW(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<size_t>(n));
    value = CString(s);
    return;
  }
  // A failed search returns LB_ERR (-1), which LB_SETCURSEL takes as clearing the selection, so no
  // separate case is needed.
  LRESULT i = ::SendMessageW(h, findMessage, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
  ::SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
}
}  // namespace

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  ExchangeComboString(pDX, nIDC, value, CB_FINDSTRING);
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  ExchangeComboString(pDX, nIDC, value, CB_FINDSTRINGEXACT);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) index = static_cast<int>(::SendMessageW(h, LB_GETCURSEL, 0, 0));
  else ::SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) { ExchangeListString(pDX, nIDC, value, LB_FINDSTRING); }

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  ExchangeListString(pDX, nIDC, value, LB_FINDSTRINGEXACT);
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = static_cast<int>(::SendMessageW(h, TBM_GETPOS, 0, 0));
  else ::SendMessageW(h, TBM_SETPOS, TRUE, value);
}

// A picker without an instant, or one that does not convert, leaves value unchanged; a value
// outside the convertible dates leaves the picker unchanged.
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, DATE& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  SYSTEMTIME st;
  if (pDX->m_bSaveAndValidate) {
    double v = 0;
    if (::SendMessageW(h, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID &&
        SystemTimeToVariantTime(&st, &v))
      value = v;
  } else if (VariantTimeToSystemTime(value, &st)) {
    ::SendMessageW(h, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
  }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // DoDataExchange runs on every exchange, in both directions; only the first run binds, later
  // ones stop here.
  if (rControl.m_hWnd) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  CWnd* existing = CWnd::FromHandlePermanent(h);
  if (existing == &rControl) return;
  if (existing) {
    // The dialog's own object for a template control gives the window up to the member.
    auto* own = dynamic_cast<CControlWnd*>(existing);
    if (!own) {
      CString text;
      text.Format(L"Control %d is already bound to another object.", nIDC);
      throw new CInvalidArgException(text);
    }
    // The old object must let go first, since SubclassWindow refuses a window that is attached to
    // another object. Pointers to the old object are invalid after the delete.
    own->UnsubclassWindow();
    delete own;
  }
  BOOL ok = FALSE;
  // A control wrapper is subclassed so that the control's own procedure keeps handling what the
  // wrapper leaves; any other CWnd is just attached.
  if (auto* control = dynamic_cast<CControlWnd*>(&rControl)) ok = control->SubclassWindow(h);
  else ok = rControl.Attach(h);
  if (!ok) {
    CString text;
    text.Format(L"Control %d could not be bound.", nIDC);
    throw new CInvalidArgException(text);
  }
}

// Both bounds are allowed. The DDX_ before has already stored the value, so after a failure the
// variable holds the refused number.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
    pDX->FailWith(afx::IntRangeMessage(minVal, maxVal));
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
    pDX->FailWith(afx::IntRangeMessage(minVal, maxVal));
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
  if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal))
    pDX->FailWith(afx::IntRangeMessage(minVal, maxVal));
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
  // Written as a negated "in range" test so that NaN, for which every comparison is false, is
  // refused.
  if (pDX->m_bSaveAndValidate && !(value >= minVal && value <= maxVal))
    pDX->FailWith(afx::RealRangeMessage(minVal, maxVal));
}

void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal) {
  // Compared as float: a typed 0.1 was rounded to the same float as a bound of 0.1f, so it still
  // counts as in range.
  if (pDX->m_bSaveAndValidate && !(value >= minVal && value <= maxVal))
    pDX->FailWith(afx::RealRangeMessage(minVal, maxVal));
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (pDX->m_bSaveAndValidate) {
    // Counts wchar_t units, so a character outside the basic plane counts as two on Windows. A
    // text of exactly nChars passes.
    if (value.GetLength() > nChars) pDX->FailWith(afx::MaxCharsMessage(nChars));
  } else if (pDX->m_idLastControl && pDX->m_bEditLastControl) {
    if (HWND h = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, pDX->m_idLastControl))
      ::SendMessageW(h, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
  }
}
