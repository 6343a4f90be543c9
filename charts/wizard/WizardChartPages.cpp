#include "wizard/WizardChartPages.h"

#include "wizard/WizardChartSheet.h"

namespace {
// Activates `page` and tells the framework the change is done.
LRESULT GoTo(CWizardChartPage& from, CPropertyPage* page) {
  if (page && from.GetSheet()) from.GetSheet()->SetActivePage(page);
  return -1;
}
}  // namespace

// ---- satellite pages ---------------------------------------------------------------------------

__attribute__((noinline)) CWizardChartPageSatOrb::CWizardChartPageSatOrb(UINT nIDTemplate) : CWizardChartPage(nIDTemplate) {
  m_hTemplateModule = AFX_CALLER_MODULE();
}

BOOL CWizardChartPageSatOrb::OnSetActive() {
  BOOL result = CWizardChartPage::OnSetActive();
  if (CPropertySheet* sheet = GetSheet()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  ShowBackButton(true);
  if (CWizardChartSheet* sheet = GetWizardSheet()) ChartType = sheet->GetChartType();
  return result;
}

LRESULT CWizardChartPageSatOrb::OnWizardBack() {
  if (!OnApply()) return -1;
  CWizardChartSheet* sheet = GetWizardSheet();
  return GoTo(*this, sheet ? &sheet->m_pageConfig : nullptr);
}

LRESULT CWizardChartPageSatOrb::OnWizardNext() {
  if (!OnApply()) return -1;
  return GoTo(*this, NextPage());
}

CPropertyPage* CWizardChartPageSatOrb::NextPage() { return nullptr; }

__attribute__((noinline)) CWizardChartPageSatOrbM::CWizardChartPageSatOrbM(UINT nIDTemplate)
    : CWizardChartPageSatOrb(nIDTemplate) {
  m_hTemplateModule = AFX_CALLER_MODULE();
}

namespace {
// The parameter page after the single-satellite and Doppler pages.
CPropertyPage* OrbitParametersFor(CWizardChartSheet* sheet, int chartType) {
  if (!sheet) return nullptr;
  if (chartType == 16) return &sheet->m_pageParamsSZA;
  if (chartType == 36 || chartType == 37 || (chartType >= 58 && chartType <= 65)) return nullptr;
  return &sheet->m_pageParamsOrbit;
}
}  // namespace

CPropertyPage* CWizardChartPageSatOrbM::NextPage() { return OrbitParametersFor(GetWizardSheet(), ChartType); }

__attribute__((noinline)) CWizardChartPageSatOrb2::CWizardChartPageSatOrb2() : CWizardChartPageSatOrbM(IDD_WIZARD_SAT_ORB_2) {
  m_hTemplateModule = AFX_CALLER_MODULE();
}
CPropertyPage* CWizardChartPageSatOrb2::NextPage() {
  CWizardChartSheet* s = GetWizardSheet();
  return s ? &s->m_pageParamsRange : nullptr;
}

__attribute__((noinline)) CWizardChartPageSatOrbAnt::CWizardChartPageSatOrbAnt()
    : CWizardChartPageSatOrbM(IDD_WIZARD_SAT_ORB_ANT) {
  m_hTemplateModule = AFX_CALLER_MODULE();
}
CPropertyPage* CWizardChartPageSatOrbAnt::NextPage() {
  CWizardChartSheet* s = GetWizardSheet();
  return s ? &s->m_pageParamsAnt : nullptr;
}

__attribute__((noinline)) CWizardChartPageSatOrbSwath::CWizardChartPageSatOrbSwath()
    : CWizardChartPageSatOrb(IDD_WIZARD_SAT_ORB_SWATH) {
  m_hTemplateModule = AFX_CALLER_MODULE();
}
CPropertyPage* CWizardChartPageSatOrbSwath::NextPage() {
  CWizardChartSheet* s = GetWizardSheet();
  return s ? &s->m_pageParamsSwath : nullptr;
}

__attribute__((noinline)) CWizardChartPageSatOrbDoppler::CWizardChartPageSatOrbDoppler()
    : CWizardChartPageSatOrb(IDD_WIZARD_SAT_ORB_DOPPLER) {
  m_hTemplateModule = AFX_CALLER_MODULE();
}
CPropertyPage* CWizardChartPageSatOrbDoppler::NextPage() { return OrbitParametersFor(GetWizardSheet(), ChartType); }

// ---- pages that end the wizard -----------------------------------------------------------------

__attribute__((noinline)) CWizardChartPageFinal::CWizardChartPageFinal(UINT nIDTemplate) : CWizardChartPage(nIDTemplate) {
  m_hTemplateModule = AFX_CALLER_MODULE();
}

BOOL CWizardChartPageFinal::OnSetActive() {
  BOOL result = CWizardChartPage::OnSetActive();
  if (CPropertySheet* sheet = GetSheet()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  ShowBackButton(true);
  return result;
}

BOOL CWizardChartPageFinal::OnWizardFinish() {
  if (!OnApply()) return FALSE;
  return CWizardChartPage::OnWizardFinish();
}

__attribute__((noinline)) CWizardChartPageParams::CWizardChartPageParams(UINT nIDTemplate) : CWizardChartPageFinal(nIDTemplate) {
  m_hTemplateModule = AFX_CALLER_MODULE();
}

LRESULT CWizardChartPageParams::OnWizardBack() {
  // Back keeps what was typed on the page but applies nothing.
  UpdateData(TRUE);
  return GoTo(*this, BackPage());
}

#define WIZARD_PARAMS_PAGE(Class, Dialog, Back)                                                 \
  __attribute__((noinline)) Class::Class() : CWizardChartPageParams(Dialog) {                    \
    m_hTemplateModule = AFX_CALLER_MODULE();                                                     \
  }                                                                                              \
  CPropertyPage* Class::BackPage() {                                                             \
    CWizardChartSheet* s = GetWizardSheet();                                                     \
    return s ? static_cast<CPropertyPage*>(Back) : nullptr;                                      \
  }

WIZARD_PARAMS_PAGE(CWizardChartPageParamsOrbit, IDD_WIZARD_PARAMS_ORBIT,
                   s->GetChartType() == 47 ? static_cast<CPropertyPage*>(&s->m_pageSatOrbDoppler) : &s->m_pageSatOrbM)
WIZARD_PARAMS_PAGE(CWizardChartPageParamsSZA, IDD_WIZARD_PARAMS_SZA, &s->m_pageSatOrbM)
WIZARD_PARAMS_PAGE(CWizardChartPageParamsRange, IDD_WIZARD_PARAMS_RANGE, &s->m_pageSatOrb2)
WIZARD_PARAMS_PAGE(CWizardChartPageParamsAnt, IDD_WIZARD_PARAMS_ANT, &s->m_pageSatOrbAnt)
WIZARD_PARAMS_PAGE(CWizardChartPageParamsSwath, IDD_WIZARD_PARAMS_SWATH, &s->m_pageSatOrbSwath)
#undef WIZARD_PARAMS_PAGE

__attribute__((noinline)) CWizardChartPageGrid::CWizardChartPageGrid(UINT nIDTemplate) : CWizardChartPageFinal(nIDTemplate) {
  m_hTemplateModule = AFX_CALLER_MODULE();
}

LRESULT CWizardChartPageGrid::OnWizardBack() {
  if (!OnApply()) return -1;
  CWizardChartSheet* s = GetWizardSheet();
  return GoTo(*this, s ? &s->m_pageConfig : nullptr);
}

__attribute__((noinline)) CWizardChartPageAtmosphere::CWizardChartPageAtmosphere(UINT nIDTemplate)
    : CWizardChartPageFinal(nIDTemplate) {
  m_hTemplateModule = AFX_CALLER_MODULE();
}

LRESULT CWizardChartPageAtmosphere::OnWizardBack() {
  OnApply();  // its answer does not stop the move
  CWizardChartSheet* s = GetWizardSheet();
  return GoTo(*this, s ? &s->m_pageConfig : nullptr);
}
