#include "wizard/WizardResources.h"

#include "WizardTimePage.h"
#include "mfc/Dialog.h"
#include "wizard/WizardChartPageConfig.h"
#include "wizard/WizardIds.h"
#include "wizard/PageResources.h"

namespace {

DialogControlResource At(DialogControlResource c, int x, int y, int w, int h) {
  c.x = x;
  c.y = y;
  c.width = w;
  c.height = h;
  return c;
}

// Every page's header: the stored group and chart in bold beside their captions.
std::vector<DialogControlResource> Header() {
  return {At(DlgControl(WC_STATICW, 0xFFFF, L"Group"), 8, 8, 60, 16),
          At(DlgControl(WC_STATICW, IDC_WIZARD_GROUP_NAME, L""), 72, 8, 200, 16),
          At(DlgControl(WC_STATICW, 0xFFFF, L"Chart"), 8, 28, 60, 16),
          At(DlgControl(WC_STATICW, IDC_WIZARD_CHART_NAME, L""), 72, 28, 300, 16)};
}

DialogResource Page(UINT id, std::vector<DialogControlResource> more = {}) {
  DialogResource d;
  d.id = id;
  d.caption = L"Chart wizard";
  d.width = 460;
  d.height = 300;
  d.style = WS_CHILD | WS_CAPTION;
  d.controls = Header();
  for (auto& c : more) d.controls.push_back(std::move(c));
  return d;
}

}  // namespace

void AddWizardDialogs(ResourceTable& table) {
  const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  table.dialogs.push_back(Page(
      IDD_WIZARD_CONFIG,
      {At(DlgControl(WC_STATICW, 0xFFFF, L"Group"), 8, 56, 60, 16),
       At(DlgControl(WC_COMBOBOXW, IDC_WIZARD_GROUP, L"", list), 72, 54, 200, 120),
       At(DlgControl(WC_STATICW, 0xFFFF, L"Chart"), 8, 82, 60, 16),
       At(DlgControl(WC_COMBOBOXW, IDC_WIZARD_CHART, L"", list), 72, 80, 370, 200),
       At(DlgControl(WC_STATICW, IDC_WIZARD_DESCRIPTION, L""), 8, 110, 434, 60),
       At(DlgControl(WC_STATICW, IDC_WIZARD_START_LABEL, L"Start"), 8, 182, 60, 16),
       At(DlgControl(DATETIMEPICK_CLASSW, IDC_TIME_START, L"", WS_TABSTOP), 72, 180, 160, 20),
       At(DlgControl(WC_STATICW, IDC_WIZARD_END_LABEL, L"End"), 240, 182, 40, 16),
       At(DlgControl(DATETIMEPICK_CLASSW, IDC_TIME_END, L"", WS_TABSTOP), 282, 180, 160, 20),
       At(DlgControl(WC_STATICW, IDC_WIZARD_DURATION_LABEL, L"Duration"), 8, 212, 60, 16),
       At(DlgControl(WC_EDITW, IDC_TIME_DURATION, L"", ES_AUTOHSCROLL | WS_TABSTOP), 72, 210, 160, 20),
       At(DlgControl(WC_BUTTONW, IDC_TIME_SELECT, L"+", BS_PUSHBUTTON | WS_TABSTOP), 240, 210, 24, 20),
       At(DlgControl(WC_BUTTONW, IDC_TIME_REVERT, L"Revert", BS_PUSHBUTTON | WS_TABSTOP), 270, 210, 70, 20)}));
  for (UINT id : {IDD_WIZARD_SAT_ORB_M, IDD_WIZARD_SAT_ORB_2, IDD_WIZARD_SAT_ORB_ANT, IDD_WIZARD_SAT_ORB_SWATH,
                  IDD_WIZARD_SAT_ORB_DOPPLER, IDD_WIZARD_ATMOSPHERE_PER_KM, IDD_WIZARD_ATMOSPHERE_SLANT,
                  IDD_WIZARD_PARAMS_ORBIT, IDD_WIZARD_PARAMS_SZA, IDD_WIZARD_PARAMS_RANGE, IDD_WIZARD_PARAMS_ANT,
                  IDD_WIZARD_PARAMS_SWATH, IDD_WIZARD_PARAMS_SSO, IDD_WIZARD_PARAMS_ER, IDD_WIZARD_PARAMS_HI})
    table.dialogs.push_back(Page(id));
  AddWizardPageDialogs(table);
}
