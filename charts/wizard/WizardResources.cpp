/*
 * Builds the chart wizard's dialog templates in code and appends them to a resource table. The
 * configuration page is laid out control by control; the other fifteen pages start from the bare
 * common template. Two helpers then work on the same table.
 */
#include "wizard/WizardResources.h"

#include "WizardTimePage.h"
#include "mfc/Dialog.h"
#include "wizard/WizardChartPageConfig.h"
#include "wizard/WizardIds.h"
#include "wizard/PageLayout.h"
#include "wizard/PageResources.h"
#include "wizard/WizardChartPagesGrid.h"

namespace {

using wizard::At;

// Without a second argument the page holds just what WizardPageTemplate supplies.
DialogResource Page(UINT id, std::vector<DialogControlResource> more = {}) {
  return wizard::WizardPageTemplate(id, std::move(more));
}

}  // namespace

void AddWizardDialogs(ResourceTable& table) {
  // The two styles differ in what the user may enter: a list takes one of its rows only, while a
  // picker also accepts typed text, as the start and end times need.
  const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  const DWORD picker = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
  // The last four numbers are x, y, width and height. Labels sit 2 lower than their fields to
  // share a centre line: 182 + 16 / 2 and 180 + 20 / 2 are both 190. The wide rows end at 442, for
  // example 72 + 370 and 282 + 160.
  table.dialogs.push_back(
      Page(IDD_WIZARD_CONFIG,
           {At(DlgControl(WC_STATICW, 0xFFFF, L"Group"), 8, 56, 60, 16),
            At(DlgControl(WC_COMBOBOXW, IDC_WIZARD_GROUP, L"", list), 72, 54, 200, 120),
            At(DlgControl(WC_STATICW, 0xFFFF, L"Chart"), 8, 82, 60, 16),
            At(DlgControl(WC_COMBOBOXW, IDC_WIZARD_CHART, L"", list), 72, 80, 370, 200),
            At(DlgControl(WC_STATICW, IDC_WIZARD_DESCRIPTION, L""), 8, 110, 434, 60),
            At(DlgControl(WC_STATICW, IDC_WIZARD_START_LABEL, L"Start"), 8, 182, 60, 16),
            At(DlgControl(WC_COMBOBOXW, IDC_TIME_START, L"", picker), 72, 180, 160, 20),
            At(DlgControl(WC_STATICW, IDC_WIZARD_END_LABEL, L"End"), 240, 182, 40, 16),
            At(DlgControl(WC_COMBOBOXW, IDC_TIME_END, L"", picker), 282, 180, 160, 20),
            At(DlgControl(WC_STATICW, IDC_WIZARD_DURATION_LABEL, L"Duration"), 8, 212, 60, 16),
            At(DlgControl(WC_EDITW, IDC_TIME_DURATION, L"", ES_AUTOHSCROLL | WS_TABSTOP), 72, 210, 160, 20),
            At(DlgControl(WC_BUTTONW, IDC_TIME_SELECT, L"+", BS_PUSHBUTTON | WS_TABSTOP), 240, 210, 24, 20),
            At(DlgControl(WC_BUTTONW, IDC_TIME_REVERT, L"Revert", BS_PUSHBUTTON | WS_TABSTOP), 270, 210, 70, 20)}));
  // A page missing from this list would get no template from the loop.
  for (UINT id : {IDD_WIZARD_SAT_ORB_M, IDD_WIZARD_SAT_ORB_2, IDD_WIZARD_SAT_ORB_ANT, IDD_WIZARD_SAT_ORB_SWATH,
                  IDD_WIZARD_SAT_ORB_DOPPLER, IDD_WIZARD_ATMOSPHERE_PER_KM, IDD_WIZARD_ATMOSPHERE_SLANT,
                  IDD_WIZARD_PARAMS_ORBIT, IDD_WIZARD_PARAMS_SZA, IDD_WIZARD_PARAMS_RANGE, IDD_WIZARD_PARAMS_ANT,
                  IDD_WIZARD_PARAMS_SWATH, IDD_WIZARD_PARAMS_SSO, IDD_WIZARD_PARAMS_ER, IDD_WIZARD_PARAMS_HI})
    table.dialogs.push_back(Page(id));
  AddWizardPageDialogs(table);
  AddGridPageDialogs(table);
}
