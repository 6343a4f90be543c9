/*
 * Registers the member pages, clears the Help flags and runs the sheet through RunWizardModal.
 */
#include "wizard/WizardColormapSheet.h"

#include "common/WizardModalRun.h"

CWizardColormapSheet::CWizardColormapSheet() : CPropertySheet(L"Generate color map") {
  // Array order sets the page indexes. The sheet keeps pointers, so the pages are members that
  // live as long as it does.
  CPropertyPage* pages[] = {&m_pageNew,         &m_pageSensors,      &m_pageAntennas,       &m_pageRegions,
                            &m_pageLatency,     &m_pageDelivery,     &m_pageStencilRegions, &m_pageConfigAngle,
                            &m_pageConfigCount, &m_pageConfigDouble, &m_pageConfigTime};
  for (CPropertyPage* page : pages) AddPage(page);
  SetWizardMode();
  m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP);
  // Page flags are read when the sheet is created, so clearing them after AddPage still takes
  // effect.
  for (CPropertyPage* page : pages) page->m_psp.dwFlags &= ~static_cast<DWORD>(PSP_HASHELP);
}

CWizardColormapSheet::~CWizardColormapSheet() = default;

INT_PTR CWizardColormapSheet::DoModal() {
  return RunWizardModal([this] { return CPropertySheet::DoModal(); }, L"colour-map wizard");
}
