/*
 * Adds the sixteen pages in the order of the array, which fixes their page indices, then switches
 * the sheet to wizard mode. DoModal leaves the run itself to RunWizardModal.
 */
#include "wizard/WizardChartSheet.h"

#include "common/WizardModalRun.h"
#include "controls/ChartTypes.h"

CWizardChartSheet::CWizardChartSheet() : CPropertySheet(L"Charts wizard") {
  CPropertyPage* pages[] = {&m_pageConfig,      &m_pageSatOrbM,       &m_pageSatOrb2,         &m_pageSatOrbAnt,
                            &m_pageSatOrbSwath, &m_pageSatOrbDoppler, &m_pageAtmospherePerKm, &m_pageAtmosphereSlant,
                            &m_pageParamsOrbit, &m_pageParamsSZA,     &m_pageParamsRange,     &m_pageParamsAnt,
                            &m_pageParamsSwath, &m_pageParamsSSO,     &m_pageParamsER,        &m_pageParamsHI};
  // The help flags are cleared on each page and on the sheet, before the dialog is created from
  // them.
  for (CPropertyPage* page : pages) {
    page->m_psp.dwFlags &= ~static_cast<DWORD>(PSP_HASHELP);
    AddPage(page);
  }
  m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP);
  SetWizardMode();
}

CWizardChartSheet::~CWizardChartSheet() = default;

INT_PTR CWizardChartSheet::DoModal() {
  // The base class is named explicitly; a plain DoModal() would call this override again without
  // end.
  return RunWizardModal([this] { return CPropertySheet::DoModal(); }, L"charts wizard");
}
