/*
 * Runs a set of dialog pages inside one sheet window, as a wizard or as a tabbed dialog, until a
 * button, a handler or an exception ends the run. DoModal creates the window and buttons,
 * activates the start page and enters the modal loop; button clicks arrive in OnCommand, which
 * asks the current page's virtual handlers and then switches page or calls EndModalLoop.
 * m_nActive, m_bEnded and m_pPending carry the state between these steps. Pages and sheet point at
 * each other, so whichever is destroyed first clears the other's link.
 */
#include "mfc/PropertySheet.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "mfc/Module.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

// ---- CPropertyPage -----------------------------------------------------------------------------

__attribute__((noinline)) CPropertyPage::CPropertyPage() { m_hTemplateModule = AFX_CALLER_MODULE(); }

__attribute__((noinline)) CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CDialog(nIDTemplate), m_nIDCaption(nIDCaption) {
  // This module is searched first for the page's template and caption.
  m_hTemplateModule = AFX_CALLER_MODULE();
}

// Pages are often members of a sheet class, destroyed before the sheet's own destructor runs:
// each leaves the sheet's list so the sheet never touches a destroyed page.
CPropertyPage::~CPropertyPage() {
  if (m_pSheet) m_pSheet->ForgetPage(this);
}

BOOL CPropertyPage::CreatePage() {
  // A new window runs OnInitDialog again, so the next OnSetActive must once more skip its refresh.
  // This matters when a sheet is run a second time.
  m_bFirstSetActive = TRUE;
  if (!CreateFromTemplate(m_pSheet, WS_CHILD)) return FALSE;
  if (m_nIDCaption)
    if (const wchar_t* caption = AfxFindStringResource(m_nIDCaption, m_hTemplateModule)) SetWindowText(caption);
  return TRUE;
}

BOOL CPropertyPage::OnSetActive() {
  if (m_bFirstSetActive) m_bFirstSetActive = FALSE;
  else UpdateData(FALSE);
  return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
BOOL CPropertyPage::OnApply() { return TRUE; }
void CPropertyPage::OnReset() {}
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
LRESULT CPropertyPage::OnWizardBack() { return 0; }
LRESULT CPropertyPage::OnWizardNext() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }

void CPropertyPage::OnOK() {
  // SendMessage returns only after the sheet's handler has run, so the run may already be over
  // when this returns.
  if (m_pSheet && m_pSheet->m_hWnd)
    m_pSheet->SendMessage(WM_COMMAND, MAKEWPARAM(m_pSheet->IsWizard() ? ID_WIZNEXT : IDOK, BN_CLICKED), 0);
}

void CPropertyPage::OnCancel() {
  if (m_pSheet && m_pSheet->m_hWnd) m_pSheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

LRESULT CPropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return CDialog::WindowProc(message, wParam, lParam);
  } catch (CException* e) {
    // Inside a modal sheet the exception ends the run; elsewhere it is the framework's.
    if (!m_pSheet || !m_pSheet->m_hWnd) throw;
    // The sheet takes over the exception here; it must not be deleted or rethrown by the page.
    m_pSheet->AbortModal(e);
    return 0;
  }
}

// ---- CPropertySheet ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
ON_MESSAGE(PSM_SETWIZBUTTONS, &CPropertySheet::OnSetWizButtons)
ON_MESSAGE(PSM_PRESSBUTTON, &CPropertySheet::OnPressButton)
END_MESSAGE_MAP()

namespace {

constexpr int kButtonRowHeight = 40;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;

struct ButtonSpec {
  UINT id;
  const wchar_t* text;
};
// Buttons are created in this order from left to right. DoModal's minimum width counts five of
// them, so a longer list needs that sum changed too.
constexpr ButtonSpec kWizardButtons[] = {{ID_WIZBACK, L"< &Back"},
                                         {ID_WIZNEXT, L"&Next >"},
                                         {ID_WIZFINISH, L"Finish"},
                                         {IDCANCEL, L"Cancel"},
                                         {IDHELP, L"Help"}};
constexpr ButtonSpec kTabbedButtons[] = {
    {IDOK, L"OK"}, {IDCANCEL, L"Cancel"}, {ID_APPLY_NOW, L"&Apply"}, {IDHELP, L"Help"}};

}  // namespace

CPropertySheet::CPropertySheet() = default;

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_strCaption(pszCaption ? pszCaption : L"") {
  // The index is not checked here because no pages exist yet; DoModal falls back to page 0 when it
  // is out of range.
  m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) : m_pParentWnd(pParentWnd) {
  m_psh.nStartPage = iSelectPage;
  if (const wchar_t* s = AfxFindStringResource(nIDCaption)) m_strCaption = s;
}

CPropertySheet::~CPropertySheet() {
  // Page windows go while their parent still exists. The pages are then detached, so a page that
  // outlives the sheet does not call ForgetPage on a destroyed object.
  DestroyPages();
  for (CPropertyPage* page : m_pages) page->m_pSheet = nullptr;
  if (m_hWnd) DestroyWindow();
  if (m_pPending) m_pPending->Delete();
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
  // A null page or one already in the list is ignored, which keeps each page at a single index.
  if (!pPage || GetPageIndex(pPage) >= 0) return;
  pPage->m_pSheet = this;
  m_pages.push_back(pPage);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  // An index of -1 also gives null, which is how GetActivePage reports that no page is current.
  return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
  return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_nActive); }

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT) {
  m_strCaption = lpszText ? lpszText : L"";
  if (m_hWnd) SetWindowText(m_strCaption);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

BOOL CPropertySheet::SetActivePage(int nPage) {
  CPropertyPage* next = GetPage(nPage);
  if (!next) return FALSE;
  if (!m_hWnd) {
    // Before the run: the page the run starts on.
    m_psh.nStartPage = static_cast<UINT>(nPage);
    return TRUE;
  }
  if (nPage == m_nActive) return TRUE;
  CPropertyPage* current = GetActivePage();
  // A wizard page decides itself whether it may be left (its Next and Back handlers).
  if (current && !IsWizard() && !current->OnKillActive()) return FALSE;
  int previous = m_nActive;
  // Creation comes before the current page is hidden, so a failure leaves that page visible and
  // current.
  if (!next->m_hWnd && !next->CreatePage()) return FALSE;
  if (current && current->m_hWnd) current->ShowWindow(SW_HIDE);
  // Set before OnSetActive runs, so a handler that asks for the active page already gets the new
  // one.
  m_nActive = nPage;
  next->ShowWindow(SW_SHOW);
  UpdateHelpButton();
  if (!next->OnSetActive()) {
    // The page refused to show: the previous one stays current.
    next->ShowWindow(SW_HIDE);
    m_nActive = previous;
    if (current && current->m_hWnd) {
      current->ShowWindow(SW_SHOW);
      // The old page is told it is current again, having been hidden; its answer is ignored, as
      // there is no further page to fall back to.
      current->OnSetActive();
    }
    UpdateHelpButton();
    return FALSE;
  }
  return TRUE;
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags) {
  // Without a window there is no queue to post to, so the flags are stored and CreateButtons
  // applies them when the run starts.
  if (m_hWnd) PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(dwFlags));
  else m_dwWizButtons = dwFlags;
}

void CPropertySheet::PressButton(int nButton) {
  if (m_hWnd) PostMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
}

LRESULT CPropertySheet::OnSetWizButtons(WPARAM, LPARAM lParam) {
  m_dwWizButtons = static_cast<DWORD>(lParam);
  ApplyButtons();
  return 0;
}

LRESULT CPropertySheet::OnPressButton(WPARAM wParam, LPARAM) {
  // Indexed by the PSBTN_ values, so the order must match them: PSBTN_FINISH is 2 and selects
  // ID_WIZFINISH. Larger values are ignored, as are buttons the current mode did not create.
  static constexpr UINT kIds[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
  if (wParam < std::size(kIds)) {
    HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(kIds[wParam]));
    // A pressed button acts only as the user could press it.
    if (button && ::IsWindowEnabled(button) && (::IsWindowVisible(button) || kIds[wParam] == IDCANCEL))
      SendMessage(WM_COMMAND, MAKEWPARAM(kIds[wParam], BN_CLICKED), reinterpret_cast<LPARAM>(button));
  }
  return 0;
}

void CPropertySheet::ApplyButtons() {
  if (!m_hWnd || !IsWizard()) return;
  auto button = [&](UINT id) { return ::GetDlgItem(m_hWnd, static_cast<int>(id)); };
  // Either flag puts Finish in place of Next. PSWIZB_BACK | PSWIZB_DISABLEDFINISH, for example,
  // enables Back, hides Next, and shows Finish greyed out.
  bool finish = (m_dwWizButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
  if (HWND b = button(ID_WIZBACK)) ::EnableWindow(b, (m_dwWizButtons & PSWIZB_BACK) != 0);
  if (HWND n = button(ID_WIZNEXT)) {
    ::ShowWindow(n, finish ? SW_HIDE : SW_SHOW);
    ::EnableWindow(n, (m_dwWizButtons & PSWIZB_NEXT) != 0);
  }
  if (HWND f = button(ID_WIZFINISH)) {
    ::ShowWindow(f, finish ? SW_SHOW : SW_HIDE);
    ::EnableWindow(f, (m_dwWizButtons & PSWIZB_FINISH) != 0);
  }
}

void CPropertySheet::UpdateHelpButton() {
  HWND help = m_hWnd ? ::GetDlgItem(m_hWnd, IDHELP) : nullptr;
  if (!help) return;
  CPropertyPage* page = GetActivePage();
  // One flag is enough to show Help, and both are set by default. Hiding it takes clearing the
  // sheet's flag and the current page's.
  bool shown = (m_psh.dwFlags & PSH_HASHELP) || (page && (page->m_psp.dwFlags & PSP_HASHELP));
  ::ShowWindow(help, shown ? SW_SHOW : SW_HIDE);
}

void CPropertySheet::CreateButtons() {
  afx::RegisterControlClasses();
  RECT rc;
  ::GetClientRect(m_hWnd, &rc);
  // Centres the buttons in the bottom row: a client height of 340 gives 340 - 40 + 8 = 308, with 8
  // pixels above and below the button.
  int y = rc.bottom - kButtonRowHeight + (kButtonRowHeight - kButtonHeight) / 2;
  int x = 8;
  auto make = [&](const ButtonSpec& b, bool visible) {
    DWORD style = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | (visible ? WS_VISIBLE : 0);
    ::CreateWindowExW(0, WC_BUTTONW, b.text, style, x, y, kButtonWidth, kButtonHeight, m_hWnd,
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(b.id)), nullptr, nullptr);
    // Hidden buttons take up a slot as well: in a wizard Back is at 8, Next at 96 and Finish at
    // 184.
    x += kButtonWidth + 8;
  };
  if (IsWizard()) {
    for (const ButtonSpec& b : kWizardButtons) make(b, b.id != ID_WIZFINISH);
    ApplyButtons();
  } else {
    for (const ButtonSpec& b : kTabbedButtons) make(b, true);
  }
}

// Called by a page's destructor. Removing a page shifts the later ones down, so the active index
// follows: with page 2 active, removing page 0 makes it 1, still the same page. Removing the
// active page leaves none current.
void CPropertySheet::ForgetPage(CPropertyPage* page) {
  auto it = std::find(m_pages.begin(), m_pages.end(), page);
  if (it == m_pages.end()) return;
  const int index = static_cast<int>(it - m_pages.begin());
  m_pages.erase(it);
  if (m_nActive == index) m_nActive = -1;
  else if (m_nActive > index) --m_nActive;
}

void CPropertySheet::DestroyPages() {
  for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it)
    if ((*it)->m_hWnd) (*it)->DestroyWindow();
  // Without this, the next run's SetActivePage could take the start page for the current one and
  // return before creating its window.
  m_nActive = -1;
}

INT_PTR CPropertySheet::DoModal() {
  if (m_hWnd || m_pages.empty()) return -1;
  m_bEnded = FALSE;
  m_nModalResult = -1;
  if (m_pPending) {
    m_pPending->Delete();
    m_pPending = nullptr;
  }
  // Declared ahead of the window's creation so that each later return or throw destroys the page
  // windows first and then the sheet's.
  struct Reset {
    CPropertySheet* s;
    ~Reset() {
      s->DestroyPages();
      if (s->m_hWnd) s->DestroyWindow();
    }
  } reset{this};

  int width = 0, height = 0;
  // The sheet is sized for its largest page. Templates of 300 by 200 and 420 by 260 give a height
  // of 260 + 40 = 300 and a width of 448, because the five buttons need 5 * 88 + 8. A template
  // that is not found adds nothing here.
  for (CPropertyPage* p : m_pages)
    if (const DialogResource* t = AfxFindDialogResource(p->GetTemplateID(), p->m_hTemplateModule)) {
      width = std::max(width, t->width);
      height = std::max(height, t->height);
    }
  if (!CreateEx(0, L"#32770", m_strCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                std::max(width, 5 * (kButtonWidth + 8) + 8), height + kButtonRowHeight,
                m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, nullptr))
    return -1;
  CreateButtons();
  UINT start = m_psh.nStartPage < m_pages.size() ? m_psh.nStartPage : 0;
  if (!SetActivePage(static_cast<int>(start)) || m_nActive < 0) {
    // An exception raised in a window procedure while the first page was being made is parked in
    // m_pPending, and it takes precedence over the plain -1.
    if (m_pPending) {
      // Clearing the member hands the exception to the catcher; otherwise the destructor or the
      // next run would delete it as well.
      CException* e = std::exchange(m_pPending, nullptr);
      throw e;
    }
    return -1;
  }
  ShowWindow(SW_SHOW);
  ::PumpMessages();
  // A handler may have ended the run during activation or while the queue was pumped; entering the
  // loop then would wait on a finished sheet.
  if (!m_bEnded && !m_pPending) {
    INT_PTR r = AfxRunModal(this);
    // Covers a loop that stopped without EndModalLoop being called, so its result is still
    // recorded.
    if (!m_bEnded) EndModalLoop(r);
  }
  if (m_pPending) {
    CException* e = std::exchange(m_pPending, nullptr);
    throw e;  // the windows go with `reset`
  }
  return m_nModalResult;
}

void CPropertySheet::EndModalLoop(INT_PTR result) {
  // The first result stands: once Finish has ended the run, a later cancel does not change it.
  if (m_bEnded) return;
  m_bEnded = TRUE;
  m_nModalResult = result;
}

void CPropertySheet::EndDialog(int nEndID) { EndModalLoop(nEndID); }

void CPropertySheet::AbortModal(CException* e) {
  // DoModal can throw just one exception, so later ones are deleted here. The IDCANCEL below only
  // stops the loop, since DoModal throws before it would return it.
  if (m_pPending) e->Delete();
  else m_pPending = e;
  EndModalLoop(IDCANCEL);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return CWnd::WindowProc(message, wParam, lParam);
  } catch (CException* e) {
    if (!m_hWnd) throw;
    AbortModal(e);
    return 0;
  }
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  // Once the run has ended, clicks still in flight no longer reach the page handlers.
  if (HIWORD(wParam) != BN_CLICKED || m_bEnded) return CWnd::OnCommand(wParam, lParam);
  switch (id) {
    case ID_WIZBACK: OnBack(); break;
    case ID_WIZNEXT: OnNext(); break;
    case ID_WIZFINISH: OnFinish(); break;
    case IDOK: OnOk(); break;
    case ID_APPLY_NOW: OnApplyNow(); break;
    case IDCANCEL: OnCancelButton(); break;
    default: return CWnd::OnCommand(wParam, lParam);
  }
  // What the handlers posted (the next page's buttons) shows before the user acts again.
  ::PumpMessages();
  return TRUE;
}

// `step` matters only for an answer of 0. With three pages and page 2 active, 0 with step +1 gives
// 3, which is out of range and means stay. An answer of 130 looks for the page whose template id
// is 130, and stays if there is none.
int CPropertySheet::PageFromWizardResult(LRESULT result, int step) const {
  if (result == -1) return -1;
  if (result == 0) {
    int n = m_nActive + step;
    return n >= 0 && n < GetPageCount() ? n : -1;
  }
  for (int i = 0; i < GetPageCount(); ++i)
    if (m_pages[static_cast<size_t>(i)]->GetTemplateID() == static_cast<UINT>(result)) return i;
  return -1;
}

void CPropertySheet::OnBack() {
  CPropertyPage* page = GetActivePage();
  if (!page) return;
  // The handler runs before m_nActive is read, so a page that switches pages itself and then
  // answers 0 would move one further from the new page.
  int target = PageFromWizardResult(page->OnWizardBack(), -1);
  if (target >= 0 && !m_bEnded) SetActivePage(target);
}

void CPropertySheet::OnNext() {
  CPropertyPage* page = GetActivePage();
  if (!page) return;
  // A wizard never gets OnKillActive from the sheet, so a page that wants its members read from
  // the controls has to do that in its own handler.
  int target = PageFromWizardResult(page->OnWizardNext(), +1);
  if (target >= 0 && !m_bEnded) SetActivePage(target);
}

void CPropertySheet::OnFinish() {
  CPropertyPage* page = GetActivePage();
  if (page && page->OnWizardFinish() && !m_bEnded) EndModalLoop(ID_WIZFINISH);
}

void CPropertySheet::OnOk() {
  if (IsWizard()) return;
  CPropertyPage* page = GetActivePage();
  if (page && !page->OnKillActive()) return;
  // Only pages with a window are asked, meaning those created during this run. A refusing page is
  // brought to the front and the sheet stays open; pages before it have already applied and are
  // not undone.
  for (CPropertyPage* p : m_pages)
    if (p->m_hWnd && !p->OnApply()) {
      SetActivePage(p);
      return;
    }
  EndModalLoop(IDOK);
}

// Works as OnOk does, but leaves the sheet open and does not switch to a page that refuses.
void CPropertySheet::OnApplyNow() {
  if (IsWizard()) return;
  CPropertyPage* page = GetActivePage();
  if (page && !page->OnKillActive()) return;
  for (CPropertyPage* p : m_pages)
    if (p->m_hWnd && !p->OnApply()) return;
}

void CPropertySheet::OnCancelButton() {
  CPropertyPage* page = GetActivePage();
  // Only the current page can veto; after that each created page gets OnReset before the run ends.
  if (page && !page->OnQueryCancel()) return;
  for (CPropertyPage* p : m_pages)
    if (p->m_hWnd) p->OnReset();
  EndModalLoop(IDCANCEL);
}

bool CPropertySheet::DoDriverVerb(const CString& verb, const CString& argument, CString& error) {
  if (verb == L"expect-page") {
    long long id = 0;
    CPropertyPage* page = GetActivePage();
    // A match leaves `error` untouched, which is how success is reported.
    if (!afx::ParseInt(argument, id)) error = L"\"" + argument + L"\" is no dialog id";
    else if (!page) error = L"the sheet shows no page";
    else if (page->GetTemplateID() != static_cast<UINT>(id))
      error.Format(L"the current page is dialog %u, not %lld", page->GetTemplateID(), id);
    return true;
  }
  UINT id = 0;
  const wchar_t* name = nullptr;
  if (verb == L"next") id = ID_WIZNEXT, name = L"Next";
  else if (verb == L"back") id = ID_WIZBACK, name = L"Back";
  else if (verb == L"finish") id = ID_WIZFINISH, name = L"Finish";
  else return false;
  if (!IsWizard()) {
    error = L"\"" + verb + L"\" needs a wizard; this is a tabbed sheet";
    return true;
  }
  // The button's state is checked first, so a script gets a reason where a user would find nothing
  // to press.
  HWND button = m_hWnd ? ::GetDlgItem(m_hWnd, static_cast<int>(id)) : nullptr;
  if (!button || !::IsWindowVisible(button)) {
    error.Format(L"the %s button is hidden", name);
    return true;
  }
  if (!::IsWindowEnabled(button)) {
    error.Format(L"the %s button is disabled", name);
    return true;
  }
  ::SetFocus(button);
  ::SendMessageW(button, BM_CLICK, 0, 0);
  // BM_CLICK was sent, not posted, so the page's handler has finished by now.
  return true;
}
