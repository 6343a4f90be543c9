/*
 * Lets the user pick a chart by group and type and turns the type into the page the wizard goes on
 * with. A new group refills the chart list, and OnSelChangeChart then brings Group, ChartType, the
 * time controls and the description in line with the combos. Next runs OnApply, which writes the
 * chart and group to the settings where later pages read them on activation, then stores the span
 * and follows the route from ConfigNextPage.
 */
#include "wizard/WizardChartPageConfig.h"

#include "controls/ChartTypes.h"
#include "wizard/ChartVocabulary.h"
#include "wizard/WizardChartSheet.h"
#include "wizard/WizardSettings.h"

// The map chains straight to CWizardChartPage, so the handlers for the time controls have to be
// listed here.
BEGIN_MESSAGE_MAP(CWizardChartPageConfig, CWizardChartPage)
ON_CONTROL(CBN_KILLFOCUS, IDC_TIME_START, &CWizardChartPageConfig::OnKillFocusDate)
ON_CONTROL(CBN_KILLFOCUS, IDC_TIME_END, &CWizardChartPageConfig::OnKillFocusDate)
ON_CONTROL(CBN_CLOSEUP, IDC_TIME_START, &CWizardChartPageConfig::OnCloseUpDate)
ON_CONTROL(CBN_CLOSEUP, IDC_TIME_END, &CWizardChartPageConfig::OnCloseUpDate)
ON_EN_CHANGE(IDC_TIME_DURATION, &CWizardChartPageConfig::OnChangeDuration)
ON_BN_CLICKED(IDC_TIME_SELECT, &CWizardChartPageConfig::OnSelectTimes)
ON_BN_CLICKED(IDC_TIME_REVERT, &CWizardChartPageConfig::OnRevertTimes)
ON_CBN_SELCHANGE(IDC_WIZARD_GROUP, &CWizardChartPageConfig::OnSelChangeGroup)
ON_CBN_SELCHANGE(IDC_WIZARD_CHART, &CWizardChartPageConfig::OnSelChangeChart)
END_MESSAGE_MAP()

namespace {
// Includes the labels, so that hiding the span leaves no captions behind.
constexpr int kTimeControls[] = {IDC_TIME_START,         IDC_TIME_END,        IDC_TIME_DURATION,
                                 IDC_TIME_SELECT,        IDC_TIME_REVERT,     IDC_WIZARD_DURATION_LABEL,
                                 IDC_WIZARD_START_LABEL, IDC_WIZARD_END_LABEL};

CString ComboText(const TComboBox& combo) { return combo.GetSelectedText(); }
}  // namespace

CWizardChartPageConfig::CWizardChartPageConfig()
    : CWizardTimePage<CWizardChartPage>(wizard::kSection, IDD_WIZARD_CONFIG) {}

CWizardChartPageConfig::~CWizardChartPageConfig() = default;

void CWizardChartPageConfig::DoDataExchange(CDataExchange* pDX) {
  CWizardChartPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WIZARD_GROUP, m_comboGroup);
  DDX_Control(pDX, IDC_WIZARD_CHART, m_comboChart);
  DDX_Text(pDX, IDC_WIZARD_DESCRIPTION, Description);
  ExchangeTimeControls(pDX);
}

// The index of an item is used as the group number, which holds because the names are added in the
// order 0 to kCount - 1; the combo must not sort. A name that is not listed selects group 0.
void CWizardChartPageConfig::FillGroups(const CString& name) {
  m_comboGroup.ResetContent();
  for (int g = 0; g < ChartGroup::kCount; ++g) m_comboGroup.AddString(GetChartGroupName(g));
  m_comboGroup.SetCurSel(0);
  Group = SelectComboString(m_comboGroup, name);
}

BOOL CWizardChartPageConfig::OnInitDialog() {
  CWizardChartPage::OnInitDialog();
  FillGroups(wizard::ReadText(wizard::kLastGraphGroup));
  // Needs the Group that FillGroups has just set.
  FillChartTypeCombo(m_comboChart, Group);
  // A stored chart the group lists is selected again; otherwise the group's default entry stays
  // (the first entry only for a group without one), so a first run opens on "Height".
  int stored = FindComboStringExact(m_comboChart, wizard::ReadText(wizard::kLastGraph));
  if (stored >= 0) m_comboChart.SetCurSel(stored);
  else if (m_comboChart.GetCurSel() < 0) m_comboChart.SetCurSel(0);
  // Setting a selection in code sends no change notification, so the handler is called by hand.
  OnSelChangeChart();
  InitTimeControls();
  UpdateData(FALSE);
  return TRUE;
}

void CWizardChartPageConfig::ShowTimeControls() {
  // These charts take no time span: the whole atmosphere group, and two grid charts when picked
  // from the repeat track group.
  bool hide = Group == ChartGroup::Atmosphere ||
              (Group == ChartGroup::RepeatTrack &&
               (ChartType == ChartType::SunSynchronousGrid || ChartType == ChartType::ExactRepeatGrid));
  for (int id : kTimeControls) ShowDlgItem(this, id, !hide);
}

void CWizardChartPageConfig::OnSelChangeChart() {
  Group = m_comboGroup.GetCurSel() < 0 ? 0 : m_comboGroup.GetCurSel();
  ChartType = GetChartTypeId(ComboText(m_comboChart));
  ShowTimeControls();
  Description = GetChartTypeDescription(ChartType);
  SetDlgItemText(IDC_WIZARD_DESCRIPTION, Description);
}

void CWizardChartPageConfig::OnSelChangeGroup() {
  // FillGroups overwrites Group, so the old value is kept for the comparison.
  int previous = Group;
  FillGroups(ComboText(m_comboGroup));
  // Picking the same group again leaves the chart selection untouched.
  if (Group == previous) return;
  FillChartTypeCombo(m_comboChart, Group);
  SelectComboString(m_comboChart, CString());  // the first chart of the group
  OnSelChangeChart();
}

BOOL CWizardChartPageConfig::OnSetActive() {
  if (CPropertySheet* sheet = GetSheet()) sheet->SetWizardButtons(PSWIZB_NEXT);
  // Nothing precedes this page, so Back is hidden; the later pages show it again when they become
  // active.
  ShowBackButton(false);
  return CWizardChartPage::OnSetActive();
}

BOOL CWizardChartPageConfig::OnApply() {
  // A field that does not parse stops here, before anything is stored.
  if (!UpdateData(TRUE)) return FALSE;
  // Activation sets ChartType and Group from the stored chart, which may differ from the combos,
  // so both are taken from the combos again before the route is chosen.
  OnSelChangeChart();
  wizard::WriteText(wizard::kLastGraph, ComboText(m_comboChart));
  wizard::WriteText(wizard::kLastGraphGroup, ComboText(m_comboGroup));
  if (!CheckTimes()) return FALSE;
  return CPropertyPage::OnApply();
}

CPropertyPage* CWizardChartPageConfig::RoutePage() {
  CWizardChartSheet* sheet = GetWizardSheet();
  return sheet ? ConfigNextPage(*sheet, ChartType) : nullptr;
}

// The route comes from the chart's catalogue entry, not from its number. A new route needs a case
// here and a page in the sheet; without a case it ends in null and Next stays on this page.
CPropertyPage* ConfigNextPage(CWizardChartSheet& sheet, int chartType) {
  switch (GetChartTypeRoute(chartType)) {
    case WizardRoute::SatOrbM: return &sheet.m_pageSatOrbM;
    case WizardRoute::SatOrb2: return &sheet.m_pageSatOrb2;
    case WizardRoute::SatOrbAnt: return &sheet.m_pageSatOrbAnt;
    case WizardRoute::SatOrbSwath: return &sheet.m_pageSatOrbSwath;
    case WizardRoute::SatOrbDoppler: return &sheet.m_pageSatOrbDoppler;
    case WizardRoute::AtmospherePerKm: return &sheet.m_pageAtmospherePerKm;
    case WizardRoute::AtmosphereSlant: return &sheet.m_pageAtmosphereSlant;
    case WizardRoute::ParamsSSO: return &sheet.m_pageParamsSSO;
    case WizardRoute::ParamsER: return &sheet.m_pageParamsER;
    case WizardRoute::ParamsHI: return &sheet.m_pageParamsHI;
    case WizardRoute::None: break;
  }
  return nullptr;
}

// Returns -1 on each path, because the page change is made here through SetActivePage and the
// framework must not add its own.
LRESULT CWizardChartPageConfig::OnWizardNext() {
  if (!OnApply()) return -1;
  StoreTimes();
  CPropertyPage* next = RoutePage();
  if (!next) return -1;
  // Not null here, since RoutePage yields a page only when there is a sheet.
  CWizardChartSheet* sheet = GetWizardSheet();
  // Asked just for the charts that need panels, as the search walks the scenario's satellites
  // through automation calls.
  if (IsSolarPanelChart(ChartType) && !HasSatelliteWithSolarPanels()) {
    ShowMessage(kNoSolarPanelsMessage);
    return -1;
  }
  sheet->SetActivePage(next);
  return -1;
}

// Collection items count from 1. The search stops at the first hit: with panels on the second of
// three satellites, the third is not asked.
bool CWizardChartPageConfig::CollectionHasSolarPanels(Vormek::CXSatellites satellites) {
  long count = satellites.Count();
  for (long i = 1; i <= count; ++i)
    if (satellites.Item(COleVariant(i)).SolarPanels().Count() > 0) return true;
  return false;
}

bool CWizardChartPageConfig::HasSatelliteWithSolarPanels() {
  Vormek::CKelmor root = GetKelmor();
  // Without a running root object the answer is no, and a solar panel chart is then refused with
  // the message.
  if (!root.m_lpDispatch) return false;
  if (CollectionHasSolarPanels(root.Satellites())) return true;
  // The count is read again at every step, as the scenario may change under a long search.
  for (long i = 1; i <= root.Constellations().Count(); ++i)
    if (CollectionHasSolarPanels(root.Constellations().Item(COleVariant(i)).Satellites())) return true;
  return false;
}
