#pragma once
// The base of every colour-map wizard page: the type combo 10809 (a choice on the first page,
// only a display on the others) and the page's type, the remembered "COLOR_MAP_TYPE".
#include "celdralib/TComboBox.h"
#include "celdralib/ToolTippedPropertyPage.h"

class CWizardColormapSheet;

inline constexpr wchar_t kColormapsSection[] = L"Colormaps";

class CWizardColormapBasePage : public CToolTippedPropertyPage {
  DECLARE_DYNAMIC(CWizardColormapBasePage)

public:
  explicit CWizardColormapBasePage(UINT nIDTemplate);
  ~CWizardColormapBasePage() override;

  TComboBox ComboType;
  int Type = 0;  // ColormapType

  CWizardColormapSheet* GetWizardSheet() const;
  // The type that routes the wizard: the first page's.
  int ChosenType() const;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  // What OnSetActive does before the framework's: the remembered type into Type and the combo.
  void ShowRememberedType();
  void SetButtons(DWORD buttons);
  // Makes `page` current; the answer a wizard handler returns for it (stay when there is none).
  LRESULT GoTo(CPropertyPage* page);
  DECLARE_MESSAGE_MAP()
};
