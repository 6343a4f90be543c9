#include "wizard/WizardChartSheet.h"

#include <exception>

#include "brindel/App.h"
#include "brindel/LogFile.h"
#include "celdralib/ThemeManager.h"
#include "controls/ChartTypes.h"

CWizardChartSheet::CWizardChartSheet() : CPropertySheet(L"Charts wizard") {
  CPropertyPage* pages[] = {&m_pageConfig,      &m_pageSatOrbM,       &m_pageSatOrb2,         &m_pageSatOrbAnt,
                            &m_pageSatOrbSwath, &m_pageSatOrbDoppler, &m_pageAtmospherePerKm, &m_pageAtmosphereSlant,
                            &m_pageParamsOrbit, &m_pageParamsSZA,     &m_pageParamsRange,     &m_pageParamsAnt,
                            &m_pageParamsSwath, &m_pageParamsSSO,     &m_pageParamsER,        &m_pageParamsHI};
  for (CPropertyPage* page : pages) {
    page->m_psp.dwFlags &= ~static_cast<DWORD>(PSP_HASHELP);
    AddPage(page);
  }
  m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP);
  SetWizardMode();
}

CWizardChartSheet::~CWizardChartSheet() = default;

namespace {
void LogFailure(const CString& why) {
  if (CLogFile* log = TApp::GetLog()) log->Append(L"The charts wizard failed and was closed as cancelled: " + why);
}
}  // namespace

INT_PTR CWizardChartSheet::DoModal() {
  struct Theme {
    Theme() { CThemeManager::instance().Push(1); }
    ~Theme() { CThemeManager::instance().Pop(); }
  } theme;
  try {
    return CPropertySheet::DoModal();
  } catch (CException* e) {
    // A failing host call inside a page: the run counts as cancelled, and the log keeps why.
    wchar_t text[512] = L"";
    if (!e->GetErrorMessage(text, 512)) text[0] = L'\0';
    LogFailure(text[0] ? CString(text) : CString(L"an error without a message"));
    e->Delete();
  } catch (const std::exception& e) { LogFailure(CString(e.what())); } catch (...) {
    LogFailure(L"an unknown exception");
  }
  return IDCANCEL;
}
