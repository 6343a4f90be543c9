#include "xtp/CommandBarUpdate.h"

namespace {
class CControlCmdUI : public CCmdUI {
public:
  explicit CControlCmdUI(CXTPControl* control) : m_control(control) {}
  void Enable(BOOL bOn) override {
    CCmdUI::Enable(bOn);
    m_control->SetEnabled(bOn);
  }
  void SetCheck(int nCheck) override {
    CCmdUI::SetCheck(nCheck);
    m_control->SetChecked(nCheck != 0);
  }

private:
  CXTPControl* m_control;
};
}  // namespace

void XTPUpdateCommandBar(CXTPCommandBar* pBar, CCmdTarget* pTarget) {
  if (!pBar || !pTarget) return;
  for (int i = 0; i < pBar->GetControlCount(); ++i) {
    CXTPControl* c = pBar->GetControl(i);
    // Drop-downs and separators-with-no-command are not commands of their own.
    if (!c || c->GetID() <= 0 || c->GetType() == xtpControlPopup) continue;
    CControlCmdUI ui(c);
    ui.m_nID = static_cast<UINT>(c->GetID());
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_nIndexMax = static_cast<UINT>(pBar->GetControlCount());
    // A control that opens a drop-down (a combo, a button with a popup) stays usable without a
    // handler of its own, as a menu's submenu does; its entries are the commands.
    auto* popup = DYNAMIC_DOWNCAST(CXTPControlPopup, c);
    ui.DoUpdate(pTarget, !(popup && popup->GetCommandBar()));
  }
}
