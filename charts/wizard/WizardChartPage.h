#pragma once
// The base of every chart wizard page: the header texts "Group" and "Chart" (the last chart the
// wizard stored), and the chart type and group they name.
#include "celdralib/ToolTippedPropertyPage.h"
#include "mfc/Controls.h"

class CWizardChartSheet;

inline constexpr int IDC_WIZARD_GROUP_NAME = 10633;
inline constexpr int IDC_WIZARD_CHART_NAME = 10634;

class CWizardChartPage : public CToolTippedPropertyPage {
  DECLARE_DYNAMIC(CWizardChartPage)

public:
  explicit CWizardChartPage(UINT nIDTemplate);
  ~CWizardChartPage() override;

  int ChartType = 1;  // ChartType
  CString ChartName;
  int Group = 0;  // ChartGroup
  CString GroupName;

  CWizardChartSheet* GetWizardSheet() const;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // Reads the stored chart and group into the header first, whenever the page becomes current.
  BOOL OnSetActive() override;
  // Shows or hides the sheet's Back button (control ID_WIZBACK).
  void ShowBackButton(bool show);
  DECLARE_MESSAGE_MAP()
};

// Selects the first item whose text equals `text` exactly (case counts) and answers its index;
// when none does, item 0 is selected and 0 answered.
int SelectComboString(CComboBox& combo, const CString& text);

// The kit's shared bold font for header texts.
CFont* GetBoldFont();
