/*
 * Keeps each wizard page in step with the remembered colour-map type and gives the pages their
 * common way to move. The type combo is filled once, when the dialog is made, and set again from
 * the settings at each activation. Derived pages ask for the routing type through ChosenType and
 * change page through GoTo.
 */
#include "wizard/WizardColormapBasePage.h"

#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"
#include "types/ColormapTypes.h"
#include "win/Module.h"
#include "wizard/WizardColormapIds.h"
#include "wizard/WizardColormapSheet.h"

IMPLEMENT_DYNAMIC(CWizardColormapBasePage, CToolTippedPropertyPage)

BEGIN_MESSAGE_MAP(CWizardColormapBasePage, CToolTippedPropertyPage)
ON_NOTIFY_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CToolTippedPropertyPage::OnToolTipText)
END_MESSAGE_MAP()

// The templates are the plug-in's, whoever constructs the page.
CWizardColormapBasePage::CWizardColormapBasePage(UINT nIDTemplate) : CToolTippedPropertyPage(nIDTemplate) {
  m_hTemplateModule = ModuleFromAddress(RUNTIME_CLASS(CWizardColormapBasePage));
}

CWizardColormapBasePage::~CWizardColormapBasePage() = default;

CWizardColormapSheet* CWizardColormapBasePage::GetWizardSheet() const {
  return dynamic_cast<CWizardColormapSheet*>(GetSheet());
}

int CWizardColormapBasePage::ChosenType() const {
  CWizardColormapSheet* sheet = GetWizardSheet();
  // Outside a wizard sheet the cast gives null, and the page falls back to the type it remembered
  // itself.
  return sheet ? sheet->GetType() : Type;
}

void CWizardColormapBasePage::DoDataExchange(CDataExchange* pDX) {
  CToolTippedPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_COLORMAP_TYPE, ComboType);
}

BOOL CWizardColormapBasePage::OnInitDialog() {
  CToolTippedPropertyPage::OnInitDialog();
  FillColormapTypeCombo(ComboType);
  ComboType.EnableWindow(GetTemplateID() == IDD_COLORMAP_NEW ? TRUE : FALSE);
  ShowRememberedType();
  return TRUE;
}

void CWizardColormapBasePage::ShowRememberedType() {
  Type = TApp::GetConf()->GetProfileIntW(kColormapsSection, L"COLOR_MAP_TYPE", 0);
  ComboType.SelectString(-1, GetColormapTypeName(Type));
}

BOOL CWizardColormapBasePage::OnSetActive() {
  // The dialog is made once but shown again after Back and Next, so the type may have changed
  // since OnInitDialog.
  ShowRememberedType();
  return CToolTippedPropertyPage::OnSetActive();
}

void CWizardColormapBasePage::SetButtons(DWORD buttons) {
  if (CPropertySheet* sheet = GetSheet()) sheet->SetWizardButtons(buttons);
}

LRESULT CWizardColormapBasePage::GoTo(CPropertyPage* page) {
  if (page && GetSheet()) GetSheet()->SetActivePage(page);
  // -1 keeps the framework from moving to the next or previous page in template order, on top of
  // the move just made.
  return -1;
}
