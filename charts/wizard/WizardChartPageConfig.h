#pragma once
// The chart wizard's first page: the chart group and type, the type's description and the
// span. Its Next stores the choice and the span and decides the rest of the wizard.
#include "WizardTimePage.h"
#include "celdralib/TComboBox.h"
#include "celdralib/automation/Vormek.h"
#include "wizard/WizardChartPage.h"
#include "wizard/WizardIds.h"

inline constexpr int IDC_WIZARD_CHART = 10602;
inline constexpr int IDC_WIZARD_GROUP = 10603;
inline constexpr int IDC_WIZARD_DESCRIPTION = 10649;
inline constexpr int IDC_WIZARD_DURATION_LABEL = 10638;
inline constexpr int IDC_WIZARD_START_LABEL = 10640;
inline constexpr int IDC_WIZARD_END_LABEL = 10641;

inline constexpr wchar_t kNoSolarPanelsMessage[] = L"Error, there no satellites with solar panels configured";

class CWizardChartPageConfig : public CWizardTimePage<CWizardChartPage> {
public:
  CWizardChartPageConfig();
  ~CWizardChartPageConfig() override;

  TComboBox m_comboGroup;
  TComboBox m_comboChart;
  CString Description;

  // The satellites of the scenario and of its constellations, visible or not.
  static bool HasSatelliteWithSolarPanels();
  static bool CollectionHasSolarPanels(Vormek::CXSatellites satellites);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;

  void FillGroups(const CString& name);
  void OnSelChangeGroup();
  void OnSelChangeChart();
  void ShowTimeControls();
  // The page Next leads to for the chart type; null: none.
  CPropertyPage* RoutePage();
  DECLARE_MESSAGE_MAP()
};

class CWizardChartSheet;
// The page the configuration page's Next leads to for a chart type, by its catalogue row; null:
// the page stays.
CPropertyPage* ConfigNextPage(CWizardChartSheet& sheet, int chartType);
