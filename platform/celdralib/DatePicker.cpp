/*
 * Converts between automation dates and text, and runs the combo that shows one of two instants.
 * The arithmetic is done on linear days, because the fraction of a negative automation date runs
 * against its integer part. Typed text passes through Update and ParseInstant, a list choice
 * through WindowProc; both end in Take, which stores the instant here and in the peer and
 * refreshes the text. m_shown remembers that text, so Update can tell typing from an untouched
 * field.
 */
#include "celdralib/DatePicker.h"

#include <cmath>
#include <cwchar>

#include "celdralib/MainFrame.h"

namespace celdra {

double LinearDays(DATE t) {
  // -0.5 s and below: the integer part counts back, the fraction forward.
  if (t > -5.787037037037037e-6) return t;
  double c = std::ceil(t);
  // -1.25 is 06:00 on 1899-12-29: c is -1, the fraction -0.25, and the result -0.75, a quarter day
  // after -1.
  return c - (t - c);
}

DATE FromLinearDays(double days) {
  if (days >= 0) return days;
  double f = std::floor(days);
  // The inverse: -0.75 has floor -1 and fraction 0.25, which gives -1.25 again.
  return f - (days - f);
}

CString FormatInstant(DATE t) {
  // Round to the second on the line, then back to the automation date.
  double linear = std::round(LinearDays(t) * 86400.0) / 86400.0;
  SYSTEMTIME st;
  if (!VariantTimeToSystemTime(FromLinearDays(linear), &st)) return {};
  CString s;
  s.Format(L"%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  return s;
}

bool ParseInstant(const CString& text, DATE& t) {
  CString s = text;
  s.Trim();
  if (!s.IsEmpty() && (s[s.GetLength() - 1] == L'Z' || s[s.GetLength() - 1] == L'z')) s = s.Left(s.GetLength() - 1);
  s.Replace(L'T', L' ');
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, n = 0;
  double sec = 0;
  int consumed = 0;
  // %n is not counted in the result, so three means year, month and day; consumed then marks where
  // the time begins.
  n = std::swscanf(s.GetString(), L"%4d-%2d-%2d%n", &y, &mo, &d, &consumed);
  if (n != 3) return false;
  const wchar_t* rest = s.GetString() + consumed;
  if (*rest) {
    int more = 0;
    int m = std::swscanf(rest, L" %2d:%2d%n", &h, &mi, &more);
    if (m != 2) return false;
    rest += more;
    if (*rest == L':') {
      int k = std::swscanf(rest, L":%lf%n", &sec, &more);
      if (k != 1 || !(sec >= 0 && sec < 60)) return false;
      rest += more;
    }
    if (*rest) return false;
  }
  if (h > 23 || mi > 59) return false;
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(y);
  st.wMonth = static_cast<WORD>(mo);
  st.wDay = static_cast<WORD>(d);
  double day = 0;
  // The year is tested first, so a value that would not survive the cast to WORD is never
  // converted.
  if (y < 100 || y > 9999 || !SystemTimeToVariantTime(&st, &day)) return false;
  // The calendar check: the day must come back as written (no 31 April).
  SYSTEMTIME back;
  if (!VariantTimeToSystemTime(day, &back) || back.wMonth != mo || back.wDay != d) return false;
  // The time is added on the line: for 1899-12-29 06:00, -1 + 0.25 = -0.75 maps back to -1.25.
  // Added to the date directly, -0.75 would read as 18:00 on 1899-12-30. The output is written
  // only here, so a failed parse leaves it alone.
  t = FromLinearDays(LinearDays(day) + (h * 3600.0 + mi * 60.0 + sec) / 86400.0);
  return true;
}

}  // namespace celdra

template <class Base>
void CDatePickerComboBase<Base>::Init() {
  if (!this->m_hWnd) return;
  this->ResetContent();
  m_items.clear();
  if (CMainFrameBase* frame = CMainFrameDispatcher::GetMainFrame()) {
    for (DATE t : {frame->GetStartTime(), frame->GetEndTime()}) {
      int i = this->AddString(celdra::FormatInstant(t));
      if (i < 0) continue;
      m_items.push_back(t);
      // The data is the position in m_items plus one, so 0 can stand for an item without an
      // instant.
      this->SetItemData(i, m_items.size());
    }
  }
  Show();
}

template <class Base>
void CDatePickerComboBase<Base>::Show() {
  m_valid = true;
  m_shown = celdra::FormatInstant(m_stop ? m_end : m_start);
  if (this->m_hWnd) this->SetWindowText(m_shown);
}

template <class Base>
void CDatePickerComboBase<Base>::SetStart(DATE t) {
  m_start = t;
  // The peer's field is written directly, not through its SetStart: two pickers coupled both ways
  // would otherwise call each other without end. The peer's text is not refreshed.
  if (m_peer) m_peer->m_start = t;
  if (!m_stop) Show();
}

template <class Base>
void CDatePickerComboBase<Base>::SetEnd(DATE t) {
  m_end = t;
  if (m_peer) m_peer->m_end = t;
  if (m_stop) Show();
}

template <class Base>
void CDatePickerComboBase<Base>::Take(DATE t) {
  if (m_stop) SetEnd(t);
  else SetStart(t);
}

template <class Base>
void CDatePickerComboBase<Base>::Update() {
  if (!this->m_hWnd) return;
  CString text = this->GetWindowTextString();
  // The text as shown stands for the exact instant, not for its rounding to the second.
  if (text == m_shown) {
    m_valid = true;
    return;
  }
  DATE t = 0;
  if (!celdra::ParseInstant(text, t)) {
    // The last valid instant and the typed text both stay.
    m_valid = false;
    return;
  }
  Take(t);
}

template <class Base>
LRESULT CDatePickerComboBase<Base>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The base goes first: its result is the selected index, or negative on failure, and the text
  // Take sets must come after the combo's own.
  LRESULT r = Base::WindowProc(message, wParam, lParam);
  if (message == CB_SETCURSEL && r >= 0) {
    DWORD_PTR d = this->GetItemData(static_cast<int>(r));
    if (d >= 1 && d <= m_items.size()) Take(m_items[d - 1]);
  }
  return r;
}

// The member bodies live in this source file, so another base class needs its own instantiation
// here.
template class CDatePickerComboBase<TComboBox>;
