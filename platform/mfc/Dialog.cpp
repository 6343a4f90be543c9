/*
 * Builds dialog windows from templates, runs them modally or modelessly and moves data between
 * controls and members. Create and DoModal both go through CreateFromTemplate, which makes the
 * window and its controls and then sends WM_INITDIALOG; that leads to OnInitDialog, where
 * UpdateData(FALSE) calls DoDataExchange. OK runs the exchange the other way and ends the dialog
 * only when it succeeds. Ending a modal dialog just sets m_bEnded and m_nModalResult: the modal
 * runner has to look at them, and DoModal destroys the window afterwards.
 */
#include "mfc/Dialog.h"

#include <cstdio>

#include "mfc/MessageBox.h"
#include "mfc/Module.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
ON_MESSAGE(WM_CLOSE, &CDialog::HandleClose)
END_MESSAGE_MAP()

namespace {

constexpr const wchar_t* kDialogClass = L"#32770";

// The object a template control gets until a member takes it over (DDX_Control); it goes with
// its window.
template <class Base>
class CTemplateControl final : public Base {
public:
  // A subclassed control thus needs no other owner; CreateFromTemplate deletes the object itself
  // only when subclassing failed.
  void PostNcDestroy() override { delete this; }
};

CControlWnd* NewTemplateObject(const std::wstring& className) {
  if (className == WC_BUTTONW) return new CTemplateControl<CButton>;
  if (className == WC_EDITW) return new CTemplateControl<CEdit>;
  if (className == WC_COMBOBOXW) return new CTemplateControl<CComboBox>;
  if (className == WC_STATICW) return new CTemplateControl<CStatic>;
  if (className == WC_LISTBOXW) return new CTemplateControl<CListBox>;
  if (className == UPDOWN_CLASSW) return new CTemplateControl<CSpinButtonCtrl>;
  if (className == TRACKBAR_CLASSW) return new CTemplateControl<CSliderCtrl>;
  if (className == DATETIMEPICK_CLASSW) return new CTemplateControl<CDateTimeCtrl>;
  if (className == WC_TREEVIEWW) return new CTemplateControl<CTreeCtrl>;
  return new CTemplateControl<CControlWnd>;
}

void EnsurePlainClass(const std::wstring& className) {
  WNDCLASSW existing;
  if (::GetClassInfoW(nullptr, className.c_str(), &existing)) return;
  // A host control class nobody registered: a plain window until its object subclasses it.
  WNDCLASSW wc;
  wc.lpfnWndProc = &::DefWindowProcW;
  wc.lpszClassName = className.c_str();
  ::RegisterClassW(&wc);
}

}  // namespace

// The module recorded here is the one CreateFromTemplate passes to the template search.
__attribute__((noinline)) CDialog::CDialog() : m_hTemplateModule(AFX_CALLER_MODULE()) {}

__attribute__((noinline)) CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_pParentWnd(pParentWnd), m_nIDTemplate(nIDTemplate), m_hTemplateModule(AFX_CALLER_MODULE()) {}

CDialog::~CDialog() {
  // Derived parts are already gone here, so virtual calls made while the window closes reach no
  // override below CDialog.
  if (m_hWnd) DestroyWindow();
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  if (m_hWnd) return FALSE;
  m_nIDTemplate = nIDTemplate;
  // A null parent keeps the one given to the constructor.
  if (pParentWnd) m_pParentWnd = pParentWnd;
  m_bModal = FALSE;
  return CreateFromTemplate(m_pParentWnd, 0);
}

BOOL CDialog::CreateFromTemplate(CWnd* pParentWnd, DWORD dwStyle) {
  const DialogResource* t = AfxFindDialogResource(m_nIDTemplate, m_hTemplateModule);
  if (!t) {
    std::fprintf(stderr, "Dialog template %u is in no module's resources.\n", m_nIDTemplate);
    return FALSE;
  }
  bool child = false;
  DWORD style = dwStyle ? dwStyle : t->style;
  if (!style) style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  child = (style & WS_CHILD) != 0;
  style &= ~static_cast<DWORD>(WS_VISIBLE);  // shown once initialised
  m_lastFailure = {};
  if (!CreateEx(0, kDialogClass, t->caption.c_str(), style, 0, 0, t->width, t->height,
                pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr))
    return FALSE;
  // Comes before the loop so that EnsurePlainClass falls back to a plain window only for names
  // still unregistered after it.
  afx::RegisterControlClasses();
  for (const DialogControlResource& c : t->controls) {
    EnsurePlainClass(c.className);
    DWORD cs = c.style | WS_CHILD | (c.hidden ? 0 : WS_VISIBLE);
    HWND h = ::CreateWindowExW(0, c.className.c_str(), c.text.c_str(), cs, c.x, c.y, c.width, c.height, m_hWnd,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(c.id)), nullptr, nullptr);
    // A control that cannot be made is left out; the dialog still opens without it.
    if (!h) continue;
    CControlWnd* object = NewTemplateObject(c.className);
    if (!object->SubclassWindow(h)) delete object;
  }
  // The first direct child, in z-order, that is an enabled tab stop. It stays null when there is
  // none, and then no focus is set below.
  HWND firstTab = nullptr;
  for (HWND w = ::GetWindow(m_hWnd, GW_CHILD); w && !firstTab; w = ::GetWindow(w, GW_HWNDNEXT))
    if ((::GetWindowLongPtrW(w, GWL_STYLE) & WS_TABSTOP) && ::IsWindowEnabled(w)) firstTab = w;
  LRESULT focusDefault = SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTab), 0);
  if (!::IsWindow(m_hWnd) || !m_hWnd) return FALSE;  // the initialisation destroyed the dialog
  // A FALSE from OnInitDialog means the handler placed the focus itself. The handler may also have
  // destroyed this control, hence the second IsWindow.
  if (focusDefault && firstTab && ::IsWindow(firstTab)) ::SetFocus(firstTab);
  // A child dialog appears only when the caller asked for WS_VISIBLE; the template's own
  // WS_VISIBLE was masked out above and does not count.
  if (!child || (dwStyle & WS_VISIBLE)) ShowWindow(SW_SHOW);
  return TRUE;
}

INT_PTR CDialog::DoModal() {
  if (m_hWnd) return -1;
  m_bModal = TRUE;
  m_bEnded = FALSE;
  m_nModalResult = -1;
  // Cleans up on every return path. The return value is copied before this destructor runs, so
  // handlers called during destruction cannot change the result.
  struct Reset {
    CDialog* d;
    ~Reset() {
      if (d->m_hWnd) d->DestroyWindow();
      d->m_bModal = FALSE;
    }
  } reset{this};
  // Creation also fails when OnInitDialog ended the dialog and destroyed its window; the result it
  // gave is then kept instead of -1.
  if (!CreateFromTemplate(m_pParentWnd, 0)) return m_bEnded ? m_nModalResult : -1;
  // OnInitDialog may already have ended the dialog.
  if (!m_bEnded) {
    INT_PTR r = AfxRunModal(this);
    // When the runner returns without ending the dialog, its return value becomes the result.
    if (!m_bEnded) EndModalLoop(r);
  }
  return m_nModalResult;
}

void CDialog::EndModalLoop(INT_PTR result) {
  m_bEnded = TRUE;
  m_nModalResult = result;
}

void CDialog::EndDialog(int nResult) {
  if (m_bModal) EndModalLoop(nResult);
  else if (m_hWnd) ShowWindow(SW_HIDE);  // a modeless dialog stays until destroyed
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

// A failed check throws out of DoDataExchange, so the exchanges after it do not run. The data
// exchange object remembers the last control, which identifies the one that failed.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (CUserException* e) {
    // The message was shown by the check that failed.
    m_lastFailure.controlId = dx.m_idLastControl;
    const auto& shown = AfxRecordedMessages();
    m_lastFailure.message = shown.empty() ? CString() : shown.back();
    e->Delete();
    return FALSE;
  }
  m_lastFailure = {};
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

LRESULT CDialog::HandleClose(WPARAM, LPARAM) {
  // Closing the window is Cancel, through the command so that overrides see it.
  SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  return 0;
}

void CDialog::CheckDlgButton(int nIDButton, UINT nCheck) { SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck); }

UINT CDialog::IsDlgButtonChecked(int nIDButton) const {
  return static_cast<UINT>(SendDlgItemMessage(nIDButton, BM_GETCHECK));
}

// Ids in the range without a control are passed over. With 10 to 12 and 11 given, 11 is checked
// and 10 and 12 are cleared; an id outside the range clears them all.
void CDialog::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    SendDlgItemMessage(id, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CDialog::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (::GetDlgItem(m_hWnd, id) && SendDlgItemMessage(id, BM_GETCHECK) == BST_CHECKED) return id;
  return 0;
}

void CDialog::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  // The same bits print differently: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when
  // not.
  std::wstring text = bSigned ? std::to_wstring(static_cast<int>(nValue)) : std::to_wstring(nValue);
  ::SetWindowTextW(::GetDlgItem(m_hWnd, nID), text.c_str());
}

UINT CDialog::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  CString text;
  GetDlgItemText(nID, text);
  long long v = 0;
  // The value is parsed in 64 bits so that both ranges can be tested before narrowing. A signed -5
  // comes back as 0xFFFFFFFB, and a failure as 0, which only lpTrans tells apart from a real zero.
  bool ok = afx::ParseInt(text, v) && (bSigned ? (v >= INT32_MIN && v <= INT32_MAX) : (v >= 0 && v <= UINT32_MAX));
  if (lpTrans) *lpTrans = ok;
  return ok ? static_cast<UINT>(v) : 0;
}

LRESULT CDialog::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
  HWND h = ::GetDlgItem(m_hWnd, nID);
  return h ? ::SendMessageW(h, message, wParam, lParam) : 0;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl && pWndCtrl->m_hWnd) ::SetFocus(pWndCtrl->m_hWnd);
}

void ShowDlgItem(CWnd* pDialog, int nID, BOOL bShow) {
  if (!pDialog) return;
  if (HWND h = ::GetDlgItem(pDialog->m_hWnd, nID)) ::ShowWindow(h, bShow ? SW_SHOW : SW_HIDE);
}

void EnableDlgItem(CWnd* pDialog, int nID, BOOL bEnable) {
  if (!pDialog) return;
  if (HWND h = ::GetDlgItem(pDialog->m_hWnd, nID)) ::EnableWindow(h, bEnable);
}
