#include "ControlComboBoxPopupEx.h"

#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"

IMPLEMENT_DYNCREATE(CControlComboBoxPopupEx, CXTPControlComboBox)

CXTPControl* CControlComboBoxPopupEx::Clone(BOOL bRecursive) {
  auto* copy = new CControlComboBoxPopupEx;
  copy->Copy(this, bRecursive);
  return copy;
}

CString CControlComboBoxPopupEx::GetDisplayText() {
  if (Kind != 0) return {};
  CConfigurationManager* conf = TApp::GetConf();
  return conf ? conf->GetProfileStringW(L"Charts", L"Background", L"White") : CString(L"White");
}
