/*
 * Runs a colour dialog whose template is built in code instead of being loaded from a resource
 * file. The constructor registers the template and points the dialog at the module that holds it,
 * before any window exists. Colours live in the members and are copied to the two text fields, so
 * they can be set before or after the window opens. A driver verb can choose a colour and close
 * the dialog as OK would.
 */
#include "xtp/XTPColorDialog.h"

#include <cwctype>

#include "win/Module.h"

IMPLEMENT_DYNAMIC(CXTPDialog, CDialog)
IMPLEMENT_DYNAMIC(CXTPDialogEx, CXTPDialog)
IMPLEMENT_DYNAMIC(CXTPColorDialog, CXTPDialog)

namespace {
void RegisterColorTemplate() {
  // The static's initialiser runs once per process, so later dialogs reuse the registered
  // template.
  static const bool done = [] {
    ResourceTable table;
    DialogResource d;
    d.id = XTP_IDD_COLORDIALOG;
    d.caption = L"Colors";
    d.width = 300;
    d.height = 200;
    auto control = [](const wchar_t* cls, UINT id, const wchar_t* text, DWORD style, int x, int y, int w, int h) {
      DialogControlResource c;
      c.className = cls;
      c.id = id;
      c.text = text;
      c.style = style;
      c.x = x;
      c.y = y;
      c.width = w;
      c.height = h;
      return c;
    };
    d.controls = {control(WC_STATICW, 0xFFFF, L"New", 0, 10, 10, 60, 20),
                  control(WC_STATICW, XTP_IDC_COLOR_NEW, L"", 0, 80, 10, 80, 20),
                  control(WC_STATICW, 0xFFFF, L"Current", 0, 10, 40, 60, 20),
                  control(WC_STATICW, XTP_IDC_COLOR_CURRENT, L"", 0, 80, 40, 80, 20),
                  control(WC_BUTTONW, IDOK, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 130, 160, 75, 25),
                  control(WC_BUTTONW, IDCANCEL, L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 215, 160, 75, 25)};
    table.dialogs.push_back(std::move(d));
    AfxRegisterResources(ModuleFromAddress(reinterpret_cast<const void*>(&RegisterColorTemplate)), table);
    return true;
  }();
  (void)done;
}
}  // namespace

CXTPColorDialog::CXTPColorDialog(COLORREF clrNew, COLORREF clrCurrent, DWORD dwFlags, CWnd* pWndParent)
    : CXTPDialog(XTP_IDD_COLORDIALOG, pWndParent), m_clrNew(clrNew), m_clrCurrent(clrCurrent), m_dwFlags(dwFlags) {
  RegisterColorTemplate();
  // Replaces the module chosen by the base constructor, since this template is registered under
  // the kit's own module.
  m_hTemplateModule = ModuleFromAddress(reinterpret_cast<const void*>(&RegisterColorTemplate));
}

void CXTPColorDialog::SetNewColor(COLORREF clr, BOOL) {
  m_clrNew = clr;
  // Before the window exists the member alone is set; OnInitDialog shows it later.
  if (m_hWnd) SetDlgItemText(XTP_IDC_COLOR_NEW, ColorToText(clr));
}

void CXTPColorDialog::SetCurrentColor(COLORREF clr) {
  m_clrCurrent = clr;
  if (m_hWnd) SetDlgItemText(XTP_IDC_COLOR_CURRENT, ColorToText(clr));
}

BOOL CXTPColorDialog::OnInitDialog() {
  CXTPDialog::OnInitDialog();
  SetDlgItemText(XTP_IDC_COLOR_NEW, ColorToText(m_clrNew));
  SetDlgItemText(XTP_IDC_COLOR_CURRENT, ColorToText(m_clrCurrent));
  return TRUE;
}

bool CXTPColorDialog::DoDriverVerb(const CString& verb, const CString& argument, CString& error) {
  // False means the verb is not handled here; a bad argument still returns true, with the reason
  // in error.
  if (verb != L"color") return false;
  COLORREF clr = 0;
  if (!TextToColor(argument, clr)) {
    error = L"color takes #RRGGBB, not \"" + argument + L"\"";
    return true;
  }
  // Must come before the OK command, so that GetColor gives the new colour once the dialog closes.
  SetNewColor(clr);
  SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return true;
}

CString CXTPColorDialog::ColorToText(COLORREF clr) {
  CString s;
  s.Format(L"#%02X%02X%02X", GetRValue(clr), GetGValue(clr), GetBValue(clr));
  return s;
}

bool CXTPColorDialog::TextToColor(const CString& text, COLORREF& clr) {
  // clr is written only after the whole text has parsed, so a failure leaves it as it was.
  if (text.GetLength() != 7 || text[0] != L'#') return false;
  unsigned v = 0;
  for (int i = 1; i < 7; ++i) {
    wchar_t c = static_cast<wchar_t>(std::towupper(text[i]));
    unsigned digit = 0;
    if (c >= L'0' && c <= L'9') digit = static_cast<unsigned>(c - L'0');
    else if (c >= L'A' && c <= L'F') digit = static_cast<unsigned>(c - L'A' + 10);
    else return false;
    // "#FF8000" builds 0xFF8000, then splits into red 255, green 128 and blue 0; RGB is needed
    // because COLORREF keeps red in the lowest byte.
    v = v * 16 + digit;
  }
  clr = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  return true;
}
