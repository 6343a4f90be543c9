#include "wizard/WizardChartPage.h"

#include "controls/ChartTypes.h"
#include "win/Module.h"
#include "wizard/ChartVocabulary.h"
#include "wizard/WizardChartSheet.h"
#include "wizard/WizardSettings.h"

IMPLEMENT_DYNAMIC(CWizardChartPage, CToolTippedPropertyPage)

BEGIN_MESSAGE_MAP(CWizardChartPage, CToolTippedPropertyPage)
ON_NOTIFY_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CToolTippedPropertyPage::OnToolTipText)
END_MESSAGE_MAP()

// The templates are the plug-in's: the module that holds the page's own runtime class, whoever
// constructs the page and however the compiler inlines its constructors.
CWizardChartPage::CWizardChartPage(UINT nIDTemplate) : CToolTippedPropertyPage(nIDTemplate) {
  m_hTemplateModule = ModuleFromAddress(RUNTIME_CLASS(CWizardChartPage));
}

CWizardChartPage::~CWizardChartPage() = default;

CWizardChartSheet* CWizardChartPage::GetWizardSheet() const { return dynamic_cast<CWizardChartSheet*>(GetSheet()); }

void CWizardChartPage::DoDataExchange(CDataExchange* pDX) {
  CToolTippedPropertyPage::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_WIZARD_CHART_NAME, ChartName);
  DDX_Text(pDX, IDC_WIZARD_GROUP_NAME, GroupName);
}

BOOL CWizardChartPage::OnInitDialog() {
  CToolTippedPropertyPage::OnInitDialog();
  for (int id : {IDC_WIZARD_CHART_NAME, IDC_WIZARD_GROUP_NAME})
    if (CWnd* w = GetDlgItem(id)) w->SetFont(GetBoldFont());
  return TRUE;
}

BOOL CWizardChartPage::OnSetActive() {
  ChartName = wizard::ReadText(wizard::kLastGraph);
  ChartType = GetChartTypeId(ChartName);
  GroupName = wizard::ReadText(wizard::kLastGraphGroup);
  Group = GetChartGroupFromName(GroupName);
  UpdateData(FALSE);
  return CToolTippedPropertyPage::OnSetActive();
}

void CWizardChartPage::ShowBackButton(bool show) {
  if (CPropertySheet* sheet = GetSheet())
    if (HWND back = ::GetDlgItem(sheet->m_hWnd, ID_WIZBACK)) ::ShowWindow(back, show ? SW_SHOW : SW_HIDE);
}

int SelectComboString(CComboBox& combo, const CString& text) {
  int index = FindComboStringExact(combo, text);
  if (index < 0) index = 0;
  combo.SetCurSel(index);
  return index;
}

CFont* GetBoldFont() {
  // One font for every page of every run, as the kit shares it; released when the library unloads.
  static CFont font;
  if (!font.GetSafeHandle()) {
    LOGFONT lf;
    lf.lfHeight = -12;
    lf.lfWeight = FW_BOLD;
    wcscpy(lf.lfFaceName, L"Sans");
    font.CreateFontIndirect(&lf);
  }
  return &font;
}
