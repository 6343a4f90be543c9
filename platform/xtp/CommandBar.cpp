#include "xtp/CommandBar.h"

#include "mfc/Menu.h"
#include "mfc/Module.h"
#include "mfc/Resources.h"
#include "mfc/Wnd.h"
#include "xtp/CommandBars.h"
#include "xtp/ImageManager.h"

IMPLEMENT_DYNCREATE(CXTPCommandBar, CCmdTarget)
IMPLEMENT_DYNCREATE(CXTPToolBar, CXTPCommandBar)
IMPLEMENT_DYNCREATE(CXTPPopupBar, CXTPCommandBar)
IMPLEMENT_DYNCREATE(CXTPControlPopup, CXTPControl)
IMPLEMENT_DYNCREATE(CXTPControlComboBox, CXTPControlPopup)

namespace {
// The caption the kit shows for a command: the string resource's tooltip part (after the line
// break), or the whole string when it has none.
CString CommandCaption(UINT id, HINSTANCE first) {
  const wchar_t* s = AfxFindStringResource(id, first);
  if (!s) return {};
  CString text(s);
  int nl = text.Find(L'\n');
  return nl >= 0 ? text.Mid(nl + 1) : text;
}

// Asks the site about a control the kit is creating; the record holds the answer.
void AskSite(CXTPCommandBars* bars, XTP_COMMANDBARS_CREATECONTROL& cs) {
  CWnd* site = bars ? bars->GetSite() : nullptr;
  if (!site || !site->GetSafeHwnd()) return;
  cs.hwndParent = site->GetSafeHwnd();
  site->SendMessage(WM_XTP_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&cs));
}

// The control the record asks for, added to `controls` (the kit's own when the site made none).
CXTPControl* AddFromRecord(CXTPControls* controls, XTP_COMMANDBARS_CREATECONTROL& cs) {
  // A control the site took from another collection is refused and left to its owner.
  if (cs.pControl) return controls->Add(cs.pControl, static_cast<int>(cs.nID));
  CXTPControl* c = controls->Add(cs.controlType, static_cast<int>(cs.nID));
  if (c) c->SetStyle(cs.buttonStyle);
  return c;
}
}  // namespace

namespace {
long g_liveBars = 0;
}  // namespace

CXTPCommandBar::CXTPCommandBar() : m_pControls(std::make_unique<CXTPControls>(this)) { ++g_liveBars; }

CXTPCommandBar::~CXTPCommandBar() {
  m_pControls->RemoveAll();
  --g_liveBars;
}

long CXTPCommandBar::GetLiveCount() { return g_liveBars; }

long CXTPCommandBar::InternalRelease() {
  long left = --m_nRefs;
  if (left == 0) delete this;
  return left;
}

BOOL CXTPCommandBar::IsCustomizeMode() const { return m_pCommandBars && m_pCommandBars->IsCustomizeMode(); }

__attribute__((noinline)) BOOL CXTPCommandBar::LoadToolBar(UINT nIDResource, BOOL bLoadIcons) {
  return LoadToolBar(AFX_CALLER_MODULE(), nIDResource, bLoadIcons);
}

BOOL CXTPCommandBar::LoadToolBar(HINSTANCE first, UINT nIDResource, BOOL) {
  const ToolbarResource* r = AfxFindToolbarResource(nIDResource, first);
  if (!r) return FALSE;
  // Copied: a create-control handler may register resources, which may move the table.
  const std::vector<UINT> buttons = r->buttons;
  m_pControls->RemoveAll();
  m_nBarID = nIDResource;
  m_szButton = {r->buttonWidth, r->buttonHeight};
  bool group = false;
  int index = 0;
  for (UINT id : buttons) {
    if (id == ID_SEPARATOR) {
      group = true;
      continue;
    }
    CString caption = CommandCaption(id, first);
    XTP_COMMANDBARS_CREATECONTROL cs;
    cs.bToolBar = TRUE;
    cs.pCommandBar = this;
    cs.nID = id;
    cs.lpszCaption = caption.GetString();
    cs.nIndex = index;
    AskSite(m_pCommandBars, cs);
    CXTPControl* c = AddFromRecord(m_pControls.get(), cs);
    if (!c) continue;
    if (c->GetCaption().IsEmpty()) c->SetCaption(caption);
    c->SetBeginGroup(group);
    // A drop-down button with no bar of its own shows the first popup of the menu resource of
    // its id, when there is one.
    if (auto* popup = DYNAMIC_DOWNCAST(CXTPControlPopup, c); popup && !popup->GetCommandBar()) {
      CMenu menu;
      if (menu.LoadMenu(first, id) && menu.GetSubMenu(0)) popup->SetCommandBar(menu.GetSubMenu(0));
    }
    group = false;
    ++index;
  }
  return TRUE;
}

BOOL CXTPCommandBar::LoadMenu(CMenu* pMenu, BOOL bRemoveControls) {
  if (!pMenu || !pMenu->GetSafeHmenu()) return FALSE;
  if (bRemoveControls) m_pControls->RemoveAll();
  bool group = false;
  int index = m_pControls->GetCount();
  for (const CMenu::Item& item : pMenu->Items()) {
    if (item.flags & MF_SEPARATOR) {
      group = true;
      continue;
    }
    XTP_COMMANDBARS_CREATECONTROL cs;
    cs.bToolBar = FALSE;
    cs.pCommandBar = this;
    cs.nID = item.id;
    cs.lpszCaption = item.text.GetString();
    cs.nIndex = index;
    cs.pMenu = pMenu;
    if (item.popup) cs.controlType = xtpControlPopup;
    AskSite(m_pCommandBars, cs);
    CXTPControl* c = AddFromRecord(m_pControls.get(), cs);
    if (!c) continue;
    if (c->GetCaption().IsEmpty()) c->SetCaption(item.text);
    c->SetBeginGroup(group);
    c->SetEnabled((item.flags & (MF_GRAYED | MF_DISABLED)) == 0);
    c->SetChecked((item.flags & MF_CHECKED) != 0);
    if (item.popup) {
      if (auto* popup = DYNAMIC_DOWNCAST(CXTPControlPopup, c); popup && !popup->GetCommandBar()) {
        CXTPPopupBar* bar = CXTPPopupBar::CreatePopupBar(m_pCommandBars);
        bar->LoadMenu(item.popup.get());
        popup->SetCommandBar(bar);
        bar->InternalRelease();
      }
    }
    group = false;
    ++index;
  }
  return TRUE;
}

void CXTPCommandBar::CalcDynamicSize(DWORD dwMode) {
  // By index: a control may remove or add the controls after it.
  for (int i = 0; i < m_pControls->GetCount(); ++i) m_pControls->GetAt(i)->OnCalcDynamicSize(dwMode);
}

namespace {
// Border and padding around a toolbar button, at 96 dots per inch.
constexpr int kToolbarChromePixels = 8;
}  // namespace

int CXTPToolBar::GetRowHeight() const { return CXTPDpi::Instance().ScaleY(GetButtonSize().cy + kToolbarChromePixels); }

void CXTPToolBar::GetClientRect(LPRECT rect) const {
  if (!rect) return;
  *rect = RECT{0, 0, 0, 0};
  CWnd* site = GetCommandBars() ? GetCommandBars()->GetSite() : nullptr;
  if (!IsVisible() || !site || !site->GetSafeHwnd()) return;
  RECT client{};
  site->GetClientRect(&client);
  *rect = RECT{0, 0, client.right - client.left, GetRowHeight()};
}

CXTPPopupBar* CXTPPopupBar::CreatePopupBar(CXTPCommandBars* pCommandBars) {
  auto* bar = new CXTPPopupBar;
  bar->SetCommandBars(pCommandBars);
  return bar;
}

CXTPControlPopup::~CXTPControlPopup() {
  if (m_pCommandBar) m_pCommandBar->InternalRelease();
}

CXTPControlPopup* CXTPControlPopup::CreateControlPopup(XTPControlType type) {
  auto* c = new CXTPControlPopup;
  c->m_controlType = type;
  return c;
}

void CXTPControlPopup::SetCommandBar(CXTPCommandBar* pBar) {
  if (pBar == m_pCommandBar) return;
  if (pBar) pBar->InternalAddRef();
  if (m_pCommandBar) m_pCommandBar->InternalRelease();
  m_pCommandBar = pBar;
}

void CXTPControlPopup::SetCommandBar(CMenu* pMenu) {
  CXTPCommandBars* bars = GetParent() ? GetParent()->GetCommandBars() : nullptr;
  CXTPPopupBar* bar = CXTPPopupBar::CreatePopupBar(bars);
  bar->LoadMenu(pMenu);
  SetCommandBar(bar);
  bar->InternalRelease();
}

void CXTPControlPopup::Copy(CXTPControl* source, BOOL bRecursive) {
  CXTPControl::Copy(source, bRecursive);
  auto* popup = DYNAMIC_DOWNCAST(CXTPControlPopup, source);
  if (!popup || popup == this) return;
  CXTPCommandBar* from = popup->m_pCommandBar;
  if (!from || !bRecursive) {
    SetCommandBar(from);
    return;
  }
  // A deep copy: a new popup bar holding clones of the source bar's controls.
  CXTPPopupBar* bar = CXTPPopupBar::CreatePopupBar(from->GetCommandBars());
  bar->SetTitle(from->GetTitle());
  bar->SetBarID(from->GetBarID());
  for (int i = 0; i < from->GetControlCount(); ++i) {
    CXTPControl* original = from->GetControl(i);
    CXTPControl* clone = original->Clone(TRUE);
    if (clone &&
        !bar->GetControls()->Add(clone, original->GetID(), original->GetParameter(), -1, original->IsTemporary()))
      clone->InternalRelease();
  }
  SetCommandBar(bar);
  bar->InternalRelease();
}

void CXTPControlComboBox::Copy(CXTPControl* source, BOOL bRecursive) {
  CXTPControlPopup::Copy(source, bRecursive);
  if (auto* combo = DYNAMIC_DOWNCAST(CXTPControlComboBox, source); combo && combo != this)
    m_strEditText = combo->m_strEditText;
}
