/*
 * Fills the read-only texts of the parameter pages with the names of the objects the sheet holds.
 * The base's OnSetActive drives it: it calls the virtual ShowChoices, which copies names from the
 * sheet's slots into CString members, then UpdateData(FALSE), which carries them to the controls
 * through the virtual DoDataExchange chain. Derived pages extend both steps, calling their base
 * first, and override BackPage to name the satellite page they came from. The slots are just read
 * here; the satellite pages' OnApply fills them.
 */
#include "wizard/TxtPages.h"

#include "controls/Lookup.h"
#include "wizard/PageIds.h"
#include "wizard/WizardChartSheet.h"

namespace {
constexpr const wchar_t* kAllActiveSatellites = L"All active satellites";
}

CTxtPageSatOrb::CTxtPageSatOrb(UINT nIDTemplate) : CWizardChartPage(nIDTemplate) {}

void CTxtPageSatOrb::DoDataExchange(CDataExchange* pDX) {
  CWizardChartPage::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_WIZARD_TXT_SATELLITE, SatelliteText);
  DDX_Text(pDX, IDC_WIZARD_TXT_ORBIT, OrbitText);
}

// Ids the page's template lacks are skipped. The controls do not own the font: it is the shared
// static one, which outlives the pages.
void CTxtPageSatOrb::SetBold(std::initializer_list<int> ids) {
  for (int id : ids)
    if (CWnd* w = GetDlgItem(id)) w->SetFont(GetBoldFont());
}

BOOL CTxtPageSatOrb::OnInitDialog() {
  CWizardChartPage::OnInitDialog();
  SetBold({IDC_WIZARD_TXT_SATELLITE, IDC_WIZARD_TXT_ORBIT});
  UpdateData(FALSE);
  return TRUE;
}

// A wizard for all satellites shows the fixed label and no orbit; one satellite shows its name and
// orbit; with neither, the texts stay as they were.
void CTxtPageSatOrb::ShowChoices() {
  CWizardChartSheet* sheet = GetWizardSheet();
  if (!sheet) return;
  // Tested first, because in this case the satellite slot may be empty.
  if (sheet->Params.MultipleSatellites) {
    SatelliteText = kAllActiveSatellites;
    OrbitText.Empty();
  } else if (sheet->Satellite.m_lpDispatch) {
    SatelliteText = GetDispatchName(sheet->Satellite);
    // A satellite without an orbit clears the text, so the orbit of an earlier choice does not
    // linger.
    OrbitText = sheet->Orbit.m_lpDispatch ? GetDispatchName(sheet->Orbit) : CString();
  }
}

BOOL CTxtPageSatOrb::OnSetActive() {
  BOOL result = CWizardChartPage::OnSetActive();
  // Virtual, so a derived page's texts are also up to date before the UpdateData below shows them.
  ShowChoices();
  UpdateData(FALSE);
  return result;
}

// The default fits pages reached from the single-satellite page; others must override it, or Back
// leads to the wrong place.
CPropertyPage* CTxtPageSatOrb::BackPage() {
  CWizardChartSheet* s = GetWizardSheet();
  return s ? &s->m_pageSatOrbM : nullptr;
}

LRESULT CTxtPageSatOrb::OnWizardBack() {
  // Back keeps what was typed on the page but applies nothing.
  UpdateData(TRUE);
  CPropertyPage* page = BackPage();
  if (page && GetSheet()) GetSheet()->SetActivePage(page);
  // The page has been switched above, and -1 keeps the framework from moving a step on its own.
  return -1;
}

// ---- two satellites ---------------------------------------------------------------------------

CTxtPageSatOrb2::CTxtPageSatOrb2(UINT nIDTemplate) : CTxtPageSatOrb(nIDTemplate) {}

void CTxtPageSatOrb2::DoDataExchange(CDataExchange* pDX) {
  CTxtPageSatOrb::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_WIZARD_TXT_SATELLITE2, Satellite2Text);
  DDX_Text(pDX, IDC_WIZARD_TXT_ORBIT2, Orbit2Text);
}

BOOL CTxtPageSatOrb2::OnInitDialog() {
  CTxtPageSatOrb::OnInitDialog();
  SetBold({IDC_WIZARD_TXT_SATELLITE2, IDC_WIZARD_TXT_ORBIT2});
  UpdateData(FALSE);
  return TRUE;
}

void CTxtPageSatOrb2::ShowChoices() {
  CTxtPageSatOrb::ShowChoices();
  CWizardChartSheet* sheet = GetWizardSheet();
  // Without a second satellite both of its texts keep their former content.
  if (!sheet || !sheet->Satellite2.m_lpDispatch) return;
  Satellite2Text = GetDispatchName(sheet->Satellite2);
  Orbit2Text = sheet->Orbit2.m_lpDispatch ? GetDispatchName(sheet->Orbit2) : CString();
}

CPropertyPage* CTxtPageSatOrb2::BackPage() {
  CWizardChartSheet* s = GetWizardSheet();
  return s ? &s->m_pageSatOrb2 : nullptr;
}

// ---- antenna ----------------------------------------------------------------------------------

CTxtPageSatOrbAnt::CTxtPageSatOrbAnt(UINT nIDTemplate) : CTxtPageSatOrb(nIDTemplate) {}

void CTxtPageSatOrbAnt::DoDataExchange(CDataExchange* pDX) {
  CTxtPageSatOrb::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_WIZARD_TXT_ANTENNA, AntennaText);
}

BOOL CTxtPageSatOrbAnt::OnInitDialog() {
  CTxtPageSatOrb::OnInitDialog();
  SetBold({IDC_WIZARD_TXT_ANTENNA});
  UpdateData(FALSE);
  return TRUE;
}

void CTxtPageSatOrbAnt::ShowChoices() {
  CTxtPageSatOrb::ShowChoices();
  CWizardChartSheet* sheet = GetWizardSheet();
  // The antenna is optional: its page lets the wizard continue without one, and then this text is
  // left alone.
  if (sheet && sheet->Antenna.m_lpDispatch) AntennaText = GetDispatchName(sheet->Antenna);
}

CPropertyPage* CTxtPageSatOrbAnt::BackPage() {
  CWizardChartSheet* s = GetWizardSheet();
  return s ? &s->m_pageSatOrbAnt : nullptr;
}

// ---- sensor and mode --------------------------------------------------------------------------

CTxtPageSatOrbSwath::CTxtPageSatOrbSwath(UINT nIDTemplate) : CTxtPageSatOrb(nIDTemplate) {}

void CTxtPageSatOrbSwath::DoDataExchange(CDataExchange* pDX) {
  CTxtPageSatOrb::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_WIZARD_TXT_SENSOR, SensorText);
  DDX_Text(pDX, IDC_WIZARD_TXT_MODE, ModeText);
}

BOOL CTxtPageSatOrbSwath::OnInitDialog() {
  CTxtPageSatOrb::OnInitDialog();
  SetBold({IDC_WIZARD_TXT_SENSOR, IDC_WIZARD_TXT_MODE});
  UpdateData(FALSE);
  return TRUE;
}

void CTxtPageSatOrbSwath::ShowChoices() {
  CTxtPageSatOrb::ShowChoices();
  CWizardChartSheet* sheet = GetWizardSheet();
  // Sensor and mode are shown as a pair: with just one of them set, neither text changes.
  if (!sheet || !sheet->Sensor.m_lpDispatch || !sheet->Mode.m_lpDispatch) return;
  SensorText = GetDispatchName(sheet->Sensor);
  ModeText = GetDispatchName(sheet->Mode);
}

CPropertyPage* CTxtPageSatOrbSwath::BackPage() {
  CWizardChartSheet* s = GetWizardSheet();
  return s ? &s->m_pageSatOrbSwath : nullptr;
}
