/*
 * Carries a chart's choices from the satellite pages through the parameter pages into the sheet. A
 * satellite page fills its combos from names remembered in the settings; its OnApply puts the
 * selected objects into the sheet's slots, and NextPage picks the parameter page. That page shows
 * the slots' names and, on Finish, writes its values to the sheet's Params.
 * CWizardChartPageSatOrb::OnApply empties the slots before it stores anything, so derived pages
 * must call it first and add their own choices afterwards.
 */
#include "wizard/WizardChartPages.h"

#include "brindel/App.h"
#include "celdralib/EarthSurfaceModel.h"
#include "common/Message.h"
#include "controls/DlgAdd.h"
#include "controls/Lookup.h"
#include "wizard/WizardChartSheet.h"
#include "wizard/WizardSettings.h"

namespace {

using wizard::Binding;
using wizard::Exchange;

// Activates `page` and tells the framework the change is done.
LRESULT GoTo(CWizardChartPage& from, CPropertyPage* page) {
  // With no page or no sheet nothing is activated and the wizard stays where it is.
  if (page && from.GetSheet()) from.GetSheet()->SetActivePage(page);
  return -1;
}

// Joins a setting's name and a pair's suffix: "LastOrbit" and "2" give "LastOrbit2", the key under
// which the second orbit is remembered.
CString Key(const wchar_t* base, const wchar_t* suffix) {
  CString key;
  key.Format(L"%s%s", base, suffix);
  return key;
}

bool IsSecond(const SatOrbPair& pair) { return CString(pair.suffix) == L"2"; }

void EnableControl(CWnd& control, bool enable) {
  // A combo that data exchange has not yet attached to a window is passed over.
  if (control.m_hWnd) control.EnableWindow(enable ? TRUE : FALSE);
}

// The parameter page after the single-satellite and Doppler pages.
CPropertyPage* OrbitParametersFor(CWizardChartSheet* sheet, int chartType) {
  if (!sheet) return nullptr;
  if (chartType == 16) return &sheet->m_pageParamsSZA;
  // These types have no parameter page on this route: 58 gives null and the wizard stays, while 57
  // goes on to the orbit page.
  if (chartType == 36 || chartType == 37 || (chartType >= 58 && chartType <= 65)) return nullptr;
  return &sheet->m_pageParamsOrbit;
}

// The visibility rules the orbit and range pages share: no samples edit for the x-axes that
// sample once per orbit or day, no boundary lines for the radar and stacked styles or for the
// x-axes whose values are no time.
void ShowSamplesAndBoundaries(CWnd* page, int xAxis, int style) {
  bool samples = !(xAxis == 4 || xAxis == 5 || xAxis == 8 || xAxis == 9);
  EnableDlgItem(page, IDC_WIZARD_SAMPLES, samples);
  ShowDlgItem(page, IDC_WIZARD_SAMPLES, samples);
  ShowDlgItem(page, IDC_WIZARD_SAMPLES_LABEL, samples);
  // Style 9 is not in the set, although its neighbours 8 and 10 are.
  bool radarOrStacked = (style >= 5 && style <= 8) || style == 10;
  bool notTime = xAxis == 1 || xAxis == 2 || xAxis == 3 || (xAxis >= 6 && xAxis <= 9);
  // The two rules are independent. With style 0, x-axis 4 hides the samples but keeps the boundary
  // lines, x-axis 1 does the reverse, and x-axis 8 hides both.
  bool boundaries = !(radarOrStacked || notTime);
  ShowDlgItem(page, IDC_WIZARD_ANX_LINES, boundaries);
  ShowDlgItem(page, IDC_WIZARD_EPOCH_LINES, boundaries);
}

}  // namespace

// The pointer leads into the sheet itself, so it is good for as long as the sheet lives and must
// not be deleted.
ChartParams* WizardParams(const CWizardChartPage& page) {
  CWizardChartSheet* sheet = page.GetWizardSheet();
  return sheet ? &sheet->Params : nullptr;
}

// ---- CWizardChartPageSatOrb -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardChartPageSatOrb, CWizardChartPage)
ON_CBN_SELCHANGE(IDC_WIZARD_SATELLITE, &CWizardChartPageSatOrb::OnSelChangeSatellite)
END_MESSAGE_MAP()

CWizardChartPageSatOrb::CWizardChartPageSatOrb(UINT nIDTemplate) : CWizardChartPage(nIDTemplate) {}

void CWizardChartPageSatOrb::DoDataExchange(CDataExchange* pDX) {
  CWizardChartPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WIZARD_SATELLITE, ComboSatellite);
  DDX_Control(pDX, IDC_WIZARD_ORBIT, ComboOrbit);
}

// Satellites come first, because the orbit list is filled for the satellite selected in the other
// combo. ChartType must be set before the call, as it goes into the satellite list.
void CWizardChartPageSatOrb::FillPair(const SatOrbPair& pair) {
  CDlgAddSatellite::FillSatellites(pair.satellites, Key(L"LastSatellite", pair.suffix), ChartType);
  CDlgAddSatellite::FillOrbits(pair.satellites, pair.orbits, Key(L"LastOrbit", pair.suffix));
}

// Writes both the sheet's slot and the remembered name. Without a selection it changes neither, so
// a slot that has to end up empty must be cleared beforehand, as OnApply does.
void CWizardChartPageSatOrb::StoreSatellite(const SatOrbPair& pair) {
  CWizardChartSheet* sheet = GetWizardSheet();
  Vormek::CXSatellite satellite = pair.satellites.GetSelectedSatellite();
  if (!sheet || !satellite.m_lpDispatch) return;
  wizard::WriteText({Key(L"LastSatellite", pair.suffix), L""}, pair.satellites.GetSelected());
  (IsSecond(pair) ? sheet->Satellite2 : sheet->Satellite) = satellite;
}

// The caller passes the orbit in, since finding it takes the satellite and the span. An empty one
// leaves the slot and the remembered name alone.
void CWizardChartPageSatOrb::StoreOrbit(const SatOrbPair& pair, const Vormek::CXOrbit& orbit) {
  CWizardChartSheet* sheet = GetWizardSheet();
  if (!sheet || !orbit.m_lpDispatch) return;
  // The history is built for the span and bears its own name, which no combo lists: remember
  // the entry, so the orbit combos restore it.
  CString name = pair.orbits.IsHistorical() ? CString(CComboBoxOrbits::kHistorical) : GetDispatchName(orbit);
  wizard::WriteText({Key(L"LastOrbit", pair.suffix), L""}, name);
  (IsSecond(pair) ? sheet->Orbit2 : sheet->Orbit) = orbit;
}

BOOL CWizardChartPageSatOrb::OnInitDialog() {
  CWizardChartPage::OnInitDialog();
  // Taken from the sheet before FillPair, which needs it; the page's own OnSetActive comes later.
  if (CWizardChartSheet* sheet = GetWizardSheet()) ChartType = sheet->GetChartType();
  FillPair(FirstPair());
  UpdateData(FALSE);
  return TRUE;
}

BOOL CWizardChartPageSatOrb::OnSetActive() {
  BOOL result = CWizardChartPage::OnSetActive();
  if (CPropertySheet* sheet = GetSheet()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  ShowBackButton(true);
  // Replaces the type the base has just read from the settings with the one the sheet reports.
  if (CWizardChartSheet* sheet = GetWizardSheet()) ChartType = sheet->GetChartType();
  // The satellite shown on arrival goes into the sheet at once, without waiting for Next.
  StoreSatellite(FirstPair());
  UpdateData(FALSE);
  return result;
}

void CWizardChartPageSatOrb::OnSelChangeSatellite() {
  UpdateData(TRUE);
  // Orbits belong to a satellite, so a new satellite needs a new list; the remembered orbit is
  // offered to it for selection.
  CDlgAddSatellite::FillOrbits(ComboSatellite, ComboOrbit, L"LastOrbit");
}

// Reads the controls, empties the slots, then stores satellite and orbit in that order, because
// the orbit is looked up for the satellite now in the sheet.
BOOL CWizardChartPageSatOrb::OnApply() {
  CWizardChartSheet* sheet = GetWizardSheet();
  if (!UpdateData(TRUE) || !sheet) return FALSE;
  // Only what this route's pages store reaches the chart.
  sheet->Satellite = {};
  sheet->Orbit = {};
  sheet->Sensor = {};
  sheet->Mode = {};
  sheet->Satellite2 = {};
  sheet->Orbit2 = {};
  sheet->Antenna = {};
  // The Doppler page uses this OnApply too and applies its values after it returns; applied
  // earlier, they would be wiped here.
  bindings::ClearBindingFields(CWizardChartPageSatOrbDoppler::Bindings(), sheet->Params);

  StoreSatellite(FirstPair());
  sheet->Params.HistoricalOrbit = ComboOrbit.IsHistorical() != FALSE;
  Vormek::CXOrbit orbit = ComboOrbit.GetSelectedOrbit(sheet->Satellite, sheet->GetStartTime(), sheet->GetEndTime());
  // A missing orbit is no failure: with all satellites chosen the orbit combo may be empty, and
  // the sheet's Orbit then stays empty.
  BOOL result = TRUE;
  if (orbit.m_lpDispatch) {
    StoreOrbit(FirstPair(), orbit);
    result = CWizardChartPage::OnApply();
  }
  // Pages without the check box for all satellites end with the flag off. CWizardChartPageSatOrbM
  // sets the real value after this call.
  TApp::GetConf()->WriteProfileBool(wizard::kSection, L"MultipleSatellites", false);
  sheet->Params.MultipleSatellites = false;
  return result;
}

LRESULT CWizardChartPageSatOrb::OnWizardBack() {
  // Unlike the parameter pages, Back applies here as well, and a refused apply keeps the page
  // open.
  if (!OnApply()) return -1;
  CWizardChartSheet* sheet = GetWizardSheet();
  return GoTo(*this, sheet ? &sheet->m_pageConfig : nullptr);
}

LRESULT CWizardChartPageSatOrb::OnWizardNext() {
  if (!OnApply()) return -1;
  // NextPage is asked after the apply, so the parameter page it names finds the slots filled.
  return GoTo(*this, NextPage());
}

// The default leads nowhere, which leaves Next on the page; each route's page overrides it.
CPropertyPage* CWizardChartPageSatOrb::NextPage() { return nullptr; }

// ---- CWizardChartPageSatOrbM ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardChartPageSatOrbM, CWizardChartPageSatOrb)
ON_CBN_SELCHANGE(IDC_WIZARD_ORBIT, &CWizardChartPageSatOrbM::OnSelChangeOrbit)
ON_BN_CLICKED(IDC_WIZARD_ALL_SATELLITES, &CWizardChartPageSatOrbM::OnAllSatellitesClicked)
END_MESSAGE_MAP()

CWizardChartPageSatOrbM::CWizardChartPageSatOrbM(UINT nIDTemplate) : CWizardChartPageSatOrb(nIDTemplate) {
  // The configuration may not exist when the page is constructed; the flag then starts off.
  MultipleSatellites =
      TApp::GetConf() && TApp::GetConf()->GetProfileBool(wizard::kSection, L"MultipleSatellites", false);
}

void CWizardChartPageSatOrbM::DoDataExchange(CDataExchange* pDX) {
  CWizardChartPageSatOrb::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_WIZARD_ALL_SATELLITES, MultipleSatellites);
}

BOOL CWizardChartPageSatOrbM::OnInitDialog() {
  CWizardChartPageSatOrb::OnInitDialog();
  // The base has listed the single satellites; when the flag is set, this swaps them for the one
  // entry that stands for all.
  FillSatelliteList();
  UpdateData(FALSE);
  UpdateControls();
  return TRUE;
}

// Reads the check box back into MultipleSatellites, so the member must have been written to the
// screen before the call, or the box's older state replaces it.
void CWizardChartPageSatOrbM::UpdateControls() {
  UpdateData(TRUE);
  EnableControl(ComboSatellite, !MultipleSatellites);
  EnableControl(ComboOrbit, !MultipleSatellites);
}

// For all satellites the combos are emptied down to one fixed entry, plus "Historical" if that was
// the orbit chosen and there is a designator. Otherwise the normal lists are filled again from the
// remembered names.
void CWizardChartPageSatOrbM::FillSatelliteList() {
  if (MultipleSatellites) {
    // Has to be read before ResetContent removes the selection.
    CString orbitText = ComboOrbit.GetSelected();
    ComboSatellite.ResetContent();
    ComboOrbit.ResetContent();
    ComboSatellite.SetCurSel(ComboSatellite.AddString(kAllActiveSatellitesEntry));
    if (!ComboOrbit.GetInternationalDesignator().IsEmpty() && orbitText == CComboBoxOrbits::kHistorical) {
      int i = ComboOrbit.AddString(CComboBoxOrbits::kHistorical);
      // The combo's own mark for its "Historical" entry, so the choice still counts.
      ComboOrbit.SetItemData(i, static_cast<DWORD_PTR>(-1));
      ComboOrbit.SetCurSel(i);
    }
    // Drops the single satellite that activation or an earlier apply put into the sheet.
    if (CWizardChartSheet* sheet = GetWizardSheet()) sheet->Satellite = {};
  } else {
    FillPair(FirstPair());
  }
  UpdateData(FALSE);
}

void CWizardChartPageSatOrbM::OnSelChangeOrbit() {
  UpdateData(TRUE);
  UpdateControls();
}

void CWizardChartPageSatOrbM::OnAllSatellitesClicked() {
  // Brings the new state of the box into MultipleSatellites, which decides what FillSatelliteList
  // does.
  UpdateData(TRUE);
  FillSatelliteList();
  UpdateControls();
}

BOOL CWizardChartPageSatOrbM::OnApply() {
  BOOL result = CWizardChartPageSatOrb::OnApply();
  if (!result) return result;
  // The base has just written false to the setting and to the block, so both values must be set
  // after its call.
  TApp::GetConf()->WriteProfileBool(wizard::kSection, L"MultipleSatellites", MultipleSatellites != 0);
  if (ChartParams* params = WizardParams(*this)) params->MultipleSatellites = MultipleSatellites != 0;
  return result;
}

CPropertyPage* CWizardChartPageSatOrbM::NextPage() { return OrbitParametersFor(GetWizardSheet(), ChartType); }

// ---- CWizardChartPageSatOrb2 ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardChartPageSatOrb2, CWizardChartPageSatOrbM)
ON_CBN_SELCHANGE(IDC_WIZARD_SATELLITE2, &CWizardChartPageSatOrb2::OnSelChangeSatellite2)
ON_CBN_SELCHANGE(IDC_WIZARD_ORBIT2, &CWizardChartPageSatOrbM::OnSelChangeOrbit)
END_MESSAGE_MAP()

CWizardChartPageSatOrb2::CWizardChartPageSatOrb2() : CWizardChartPageSatOrbM(IDD_WIZARD_SAT_ORB_2) {}

void CWizardChartPageSatOrb2::DoDataExchange(CDataExchange* pDX) {
  CWizardChartPageSatOrbM::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WIZARD_SATELLITE2, ComboSatellite2);
  DDX_Control(pDX, IDC_WIZARD_ORBIT2, ComboOrbit2);
}

BOOL CWizardChartPageSatOrb2::OnInitDialog() {
  CWizardChartPageSatOrbM::OnInitDialog();
  // The base fills the first pair alone.
  FillPair(SecondPair());
  UpdateData(FALSE);
  UpdateControls();
  return TRUE;
}

BOOL CWizardChartPageSatOrb2::OnSetActive() {
  BOOL result = CWizardChartPageSatOrbM::OnSetActive();
  // The base has stored the first satellite; this adds the second, so both slots are filled on
  // arrival.
  StoreSatellite(SecondPair());
  UpdateData(FALSE);
  return result;
}

void CWizardChartPageSatOrb2::UpdateControls() {
  UpdateData(TRUE);
  // The casts give the list one element type, as satellite and orbit combos are different classes.
  // The one flag locks both pairs together.
  for (CWnd* combo : {static_cast<CWnd*>(&ComboSatellite), static_cast<CWnd*>(&ComboOrbit),
                      static_cast<CWnd*>(&ComboSatellite2), static_cast<CWnd*>(&ComboOrbit2)})
    EnableControl(*combo, !MultipleSatellites);
  UpdateData(TRUE);
}

void CWizardChartPageSatOrb2::OnSelChangeSatellite2() {
  UpdateData(TRUE);
  CDlgAddSatellite::FillOrbits(ComboSatellite2, ComboOrbit2, L"LastOrbit2");
  UpdateControls();
}

BOOL CWizardChartPageSatOrb2::OnApply() {
  BOOL result = CWizardChartPageSatOrbM::OnApply();
  CWizardChartSheet* sheet = GetWizardSheet();
  if (!result || !sheet) return result;
  if (!UpdateData(TRUE)) return FALSE;
  // Comes before the orbit lookup below, which takes Satellite2 from the sheet.
  StoreSatellite(SecondPair());
  // One flag serves both orbits: the second pair's choice counts.
  sheet->Params.HistoricalOrbit = ComboOrbit2.IsHistorical() != FALSE;
  // If no second orbit is found, StoreOrbit does nothing and Orbit2 stays empty from the base's
  // clearing.
  StoreOrbit(SecondPair(), ComboOrbit2.GetSelectedOrbit(sheet->Satellite2, sheet->GetStartTime(), sheet->GetEndTime()));
  return result;
}

CPropertyPage* CWizardChartPageSatOrb2::NextPage() {
  CWizardChartSheet* s = GetWizardSheet();
  return s ? &s->m_pageParamsRange : nullptr;
}

// ---- CWizardChartPageSatOrbAnt ------------------------------------------------------------------------

CWizardChartPageSatOrbAnt::CWizardChartPageSatOrbAnt() : CWizardChartPageSatOrbM(IDD_WIZARD_SAT_ORB_ANT) {}

void CWizardChartPageSatOrbAnt::DoDataExchange(CDataExchange* pDX) {
  CWizardChartPageSatOrbM::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WIZARD_ANTENNA, ComboAntenna);
}

BOOL CWizardChartPageSatOrbAnt::OnInitDialog() {
  CWizardChartPageSatOrbM::OnInitDialog();
  InitAntennaCombo(ComboAntenna);
  UpdateData(FALSE);
  return TRUE;
}

BOOL CWizardChartPageSatOrbAnt::OnApply() {
  BOOL result = CWizardChartPageSatOrbM::OnApply();
  CWizardChartSheet* sheet = GetWizardSheet();
  if (!result || !sheet) return result;
  Vormek::CXAntenna antenna = ComboAntenna.GetSelectedAntenna();
  // An antenna is not required: without one the apply still succeeds, the slot stays empty from
  // the base's clearing, and the remembered name is kept.
  if (antenna.m_lpDispatch) {
    sheet->Antenna = antenna;
    wizard::WriteText({L"LastAntenna", L""}, GetDispatchName(antenna));
  }
  return result;
}

CPropertyPage* CWizardChartPageSatOrbAnt::NextPage() {
  CWizardChartSheet* s = GetWizardSheet();
  return s ? &s->m_pageParamsAnt : nullptr;
}

// ---- CWizardChartPageSatOrbSwath ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardChartPageSatOrbSwath, CWizardChartPageSatOrb)
ON_CBN_SELCHANGE(IDC_WIZARD_SENSOR, &CWizardChartPageSatOrbSwath::OnSelChangeSensor)
ON_CBN_SELCHANGE(IDC_WIZARD_SATELLITE, &CWizardChartPageSatOrbSwath::OnSelChangeSatellite)
END_MESSAGE_MAP()

CWizardChartPageSatOrbSwath::CWizardChartPageSatOrbSwath() : CWizardChartPageSatOrb(IDD_WIZARD_SAT_ORB_SWATH) {}

void CWizardChartPageSatOrbSwath::DoDataExchange(CDataExchange* pDX) {
  CWizardChartPageSatOrb::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WIZARD_SENSOR, ComboSensor);
  DDX_Control(pDX, IDC_WIZARD_MODE, ComboMode);
}

void CWizardChartPageSatOrbSwath::FillSensors() {
  Vormek::CXSatellite satellite = ComboSatellite.GetSelectedSatellite();
  // Without a satellite the sensors of the one before must not stay offered.
  if (!satellite.m_lpDispatch) {
    ComboSensor.Clear();
    return;
  }
  ComboSensor.Init(satellite.Sensors(), wizard::ReadText({L"LastSensor", L""}), FALSE);
}

// Modes belong to the selected sensor, so this must follow each refill of the sensor combo.
// Without a sensor the list is emptied, as no mode could apply.
void CWizardChartPageSatOrbSwath::FillModes() {
  Vormek::CXSensor sensor = ComboSensor.GetSelected();
  if (!sensor.m_lpDispatch) {
    ComboMode.Clear();
    return;
  }
  ComboMode.Init(sensor.Modes(), wizard::ReadText({L"LastMode", L""}), FALSE);
}

BOOL CWizardChartPageSatOrbSwath::OnInitDialog() {
  CWizardChartPageSatOrb::OnInitDialog();
  FillSensors();
  FillModes();
  UpdateData(FALSE);
  return TRUE;
}

// This page's own map entry for the satellite combo is found before the base's, so the base
// handler, which refills the orbits, is called by hand. Sensors and then modes follow, each list
// depending on the one before.
void CWizardChartPageSatOrbSwath::OnSelChangeSatellite() {
  CWizardChartPageSatOrb::OnSelChangeSatellite();
  FillSensors();
  FillModes();
}

void CWizardChartPageSatOrbSwath::OnSelChangeSensor() {
  UpdateData(TRUE);
  FillModes();
}

// Stricter than the other satellite pages: satellite, sensor and mode must all be there, or the
// wizard stays.
BOOL CWizardChartPageSatOrbSwath::OnApply() {
  BOOL result = CWizardChartPageSatOrb::OnApply();
  CWizardChartSheet* sheet = GetWizardSheet();
  if (!result || !sheet || !UpdateData(TRUE)) return FALSE;
  if (!sheet->Satellite.m_lpDispatch) return FALSE;
  Vormek::CXSensor sensor = ComboSensor.GetSelected();
  if (!sensor.m_lpDispatch) {
    ShowMessage(kSelectValidSensorMessage);
    return FALSE;
  }
  Vormek::CXSensorMode mode = ComboMode.GetSelected();
  if (!mode.m_lpDispatch) {
    ShowMessage(kSelectValidModeMessage);
    return FALSE;
  }
  // Stored once both choices have passed, so a missing mode does not leave a sensor alone in the
  // sheet.
  sheet->Sensor = sensor;
  wizard::WriteText({L"LastSensor", L""}, GetDispatchName(sensor));
  sheet->Mode = mode;
  wizard::WriteText({L"LastMode", L""}, GetDispatchName(mode));
  return result;
}

CPropertyPage* CWizardChartPageSatOrbSwath::NextPage() {
  CWizardChartSheet* s = GetWizardSheet();
  return s ? &s->m_pageParamsSwath : nullptr;
}

// ---- CWizardChartPageSatOrbDoppler ------------------------------------------------------------------------

CWizardChartPageSatOrbDoppler::CWizardChartPageSatOrbDoppler() : CWizardChartPageSatOrb(IDD_WIZARD_SAT_ORB_DOPPLER) {
  // The edits have no windows yet at this point; OnSetActive loads the full table later.
  if (TApp::GetConf()) bindings::LoadMemberBindings(wizard::kSection, *this, Bindings());
}

// CWizardChartPageSatOrb::OnApply uses this same table to clear the block, so the field of a row
// added here is also reset on the routes that do not pass this page.
std::span<const Binding<CWizardChartPageSatOrbDoppler>> CWizardChartPageSatOrbDoppler::Bindings() {
  using P = CWizardChartPageSatOrbDoppler;
  // Taken as entered: a minimum above the maximum or no steps are the chart's to read. The
  // frequency and the steps the page offers first are not what a block of another route holds.
  static const Binding<P> rows[] = {
      {.key = L"DopplerLookAngleMin",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditLookAngleMin; },
       .controlId = IDC_WIZARD_LOOK_ANGLE_MIN,
       .exchange = Exchange::Magnitude,
       .field = &ChartParams::LookAngleMin},
      {.key = L"DopplerLookAngleMax",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditLookAngleMax; },
       .controlId = IDC_WIZARD_LOOK_ANGLE_MAX,
       .exchange = Exchange::Magnitude,
       .field = &ChartParams::LookAngleMax},
      {.key = L"DopplerFrequencyGHz",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditFrequency; },
       .controlId = IDC_WIZARD_DOPPLER_FREQUENCY,
       .exchange = Exchange::Magnitude,
       .field = &ChartParams::DopplerFrequencyGHz,
       .defaultValue = 5.4},
      {.key = L"DopplerLookAngleSteps",
       .value = &P::LookAngleSteps,
       .controlId = IDC_WIZARD_LOOK_ANGLE_STEPS,
       .exchange = Exchange::Integer,
       .field = &ChartParams::LookAngleSteps,
       .defaultValue = 1},
  };
  return rows;
}

void CWizardChartPageSatOrbDoppler::DoDataExchange(CDataExchange* pDX) {
  CWizardChartPageSatOrb::DoDataExchange(pDX);
  bindings::ExchangeBindings(pDX, *this, Bindings());
}

BOOL CWizardChartPageSatOrbDoppler::OnInitDialog() {
  CWizardChartPageSatOrb::OnInitDialog();
  // The casts give the list a single pointer type.
  for (CEditMagnitude* edit :
       {static_cast<CEditMagnitude*>(&EditLookAngleMin), static_cast<CEditMagnitude*>(&EditLookAngleMax),
        static_cast<CEditMagnitude*>(&EditFrequency)})
    edit->InitUnits();
  bindings::LimitBindings(*this, Bindings());
  UpdateData(FALSE);
  return TRUE;
}

BOOL CWizardChartPageSatOrbDoppler::OnSetActive() {
  BOOL result = CWizardChartPageSatOrb::OnSetActive();
  // Reloads the stored values on each visit, so edits that were not applied are replaced.
  bindings::LoadBindings(wizard::kSection, *this, Bindings());
  UpdateData(FALSE);
  return result;
}

BOOL CWizardChartPageSatOrbDoppler::OnApply() {
  // Every value is read before anything is stored: a refused one stores none.
  if (!UpdateData(TRUE) || !bindings::ValidateBindings(*this, Bindings())) return FALSE;
  // Must precede ApplyBindings: the base resets the very fields that are filled next.
  BOOL result = CWizardChartPageSatOrb::OnApply();
  if (ChartParams* params = WizardParams(*this)) bindings::ApplyBindings(*this, Bindings(), *params);
  bindings::SaveBindings(wizard::kSection, *this, Bindings());
  return result;
}

// Chart type 47, for one, goes on to the orbit page, whose BackPage knows to return here for that
// type.
CPropertyPage* CWizardChartPageSatOrbDoppler::NextPage() { return OrbitParametersFor(GetWizardSheet(), ChartType); }

// ---- CWizardChartPageParamsOrbit ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardChartPageParamsOrbit, CPageSamples<CTxtPageSatOrb>)
ON_CBN_SELCHANGE(IDC_WIZARD_XAXIS, &CWizardChartPageParamsOrbit::OnSelChangeXAxis)
END_MESSAGE_MAP()

CWizardChartPageParamsOrbit::CWizardChartPageParamsOrbit() : CPageSamples<CTxtPageSatOrb>(IDD_WIZARD_PARAMS_ORBIT) {}

std::span<const Binding<CWizardChartPageParamsOrbit>> CWizardChartPageParamsOrbit::Bindings() {
  using P = CWizardChartPageParamsOrbit;
  // The row names no ChartParams field: the choice lives in the settings alone, which is why
  // OnApply saves this table but does not apply it.
  static const Binding<P> rows[] = {
      {.key = kShowAverageSetting.key,
       .value = &P::ShowAverage,
       .controlId = IDC_WIZARD_SHOW_AVERAGE,
       .exchange = Exchange::Check,
       .defaultValue = kShowAverageSetting.defaultValue},
  };
  return rows;
}

void CWizardChartPageParamsOrbit::DoDataExchange(CDataExchange* pDX) {
  CPageSamples<CTxtPageSatOrb>::DoDataExchange(pDX);
  // The base has exchanged its own table of samples and lines; this adds the page's row.
  bindings::ExchangeBindings(pDX, *this, Bindings());
}

BOOL CWizardChartPageParamsOrbit::OnInitDialog() {
  CPageSamples<CTxtPageSatOrb>::OnInitDialog();
  UpdateData(FALSE);
  return TRUE;
}

BOOL CWizardChartPageParamsOrbit::OnSetActive() {
  BOOL result = CPageSamples<CTxtPageSatOrb>::OnSetActive();
  if (CPropertySheet* sheet = GetSheet()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  // The average is offered for chart types 0 to 35; type 47, for instance, hides the box.
  ShowDlgItem(this, IDC_WIZARD_SHOW_AVERAGE, ChartType >= 0 && ChartType <= 35);
  bindings::LoadBindings(wizard::kSection, *this, Bindings());
  UpdateData(FALSE);
  // Comes last, because it reads the controls back and needs the loaded values on screen.
  UpdateControls();
  return result;
}

BOOL CWizardChartPageParamsOrbit::OnApply() {
  if (!UpdateData(TRUE)) return FALSE;
  // The wait cursor holds until the function returns.
  CWaitCursor wait;
  BOOL result = CPageSamples<CTxtPageSatOrb>::OnApply();
  bindings::SaveBindings(wizard::kSection, *this, Bindings());
  return result;
}

CPropertyPage* CWizardChartPageParamsOrbit::BackPage() {
  CWizardChartSheet* s = GetWizardSheet();
  if (!s) return nullptr;
  // Type 47 arrived by way of the Doppler page, the others from the single-satellite page. The
  // cast gives both branches a common type.
  return ChartType == 47 ? static_cast<CPropertyPage*>(&s->m_pageSatOrbDoppler) : &s->m_pageSatOrbM;
}

void CWizardChartPageParamsOrbit::OnSelChangeXAxis() {
  UpdateData(TRUE);
  // The styles on offer depend on the x-axis. Refilling them can change the selected style, so the
  // visibility is worked out afterwards.
  ComboStyle.Init(ChartType, SelectedXAxis());
  UpdateControls();
}

void CWizardChartPageParamsOrbit::UpdateControls() {
  UpdateData(TRUE);
  ShowSamplesAndBoundaries(this, SelectedXAxis(), SelectedStyle());
}

// ---- CWizardChartPageParamsSZA ------------------------------------------------------------------------

CWizardChartPageParamsSZA::CWizardChartPageParamsSZA() : CPageStyle<CTxtPageSatOrb>(IDD_WIZARD_PARAMS_SZA) {}

std::span<const Binding<CWizardChartPageParamsSZA>> CWizardChartPageParamsSZA::Bindings() {
  using P = CWizardChartPageParamsSZA;
  // All rows name a ChartParams field, so unlike the orbit page's average these values reach the
  // chart through the block.
  static const Binding<P> rows[] = {
      {.key = L"ShowSwathEntry",
       .value = &P::ShowSwathEntry,
       .controlId = IDC_WIZARD_SWATH_ENTRY,
       .exchange = Exchange::Check,
       .field = &ChartParams::ShowSwathEntry},
      {.key = L"ShowSwathExit",
       .value = &P::ShowSwathExit,
       .controlId = IDC_WIZARD_SWATH_EXIT,
       .exchange = Exchange::Check,
       .field = &ChartParams::ShowSwathExit},
      {.key = L"MaxSZA",
       .edit = [](P& p) -> CEditMagnitude& { return p.EditMaxSZA; },
       .controlId = IDC_WIZARD_MAX_SZA,
       .exchange = Exchange::Magnitude,
       .field = &ChartParams::MaxSZA},
  };
  return rows;
}

void CWizardChartPageParamsSZA::DoDataExchange(CDataExchange* pDX) {
  CPageStyle<CTxtPageSatOrb>::DoDataExchange(pDX);
  bindings::ExchangeBindings(pDX, *this, Bindings());
}

BOOL CWizardChartPageParamsSZA::OnInitDialog() {
  CPageStyle<CTxtPageSatOrb>::OnInitDialog();
  EditMaxSZA.InitUnits();
  // Gives the fields a starting content; OnSetActive later loads the stored values over it.
  bindings::ShowDefaults(*this, Bindings());
  bindings::LimitBindings(*this, Bindings());
  UpdateData(FALSE);
  return TRUE;
}

BOOL CWizardChartPageParamsSZA::OnSetActive() {
  BOOL result = CPageStyle<CTxtPageSatOrb>::OnSetActive();
  bindings::LoadBindings(wizard::kSection, *this, Bindings());
  UpdateData(FALSE);
  return result;
}

BOOL CWizardChartPageParamsSZA::OnApply() {
  // Checked before the base runs, so a refused angle leaves the style, the axis and the settings
  // as they were.
  if (!UpdateData(TRUE) || !bindings::ValidateBindings(*this, Bindings())) return FALSE;
  CWaitCursor wait;
  BOOL result = CPageStyle<CTxtPageSatOrb>::OnApply();
  bindings::SaveBindings(wizard::kSection, *this, Bindings());
  if (ChartParams* params = WizardParams(*this)) bindings::ApplyBindings(*this, Bindings(), *params);
  return result;
}

// ---- CWizardChartPageParamsRange ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWizardChartPageParamsRange, CPageSamples<CTxtPageSatOrb2>)
ON_CBN_SELCHANGE(IDC_WIZARD_XAXIS, &CWizardChartPageParamsRange::OnSelChangeXAxis)
END_MESSAGE_MAP()

CWizardChartPageParamsRange::CWizardChartPageParamsRange() : CPageSamples<CTxtPageSatOrb2>(IDD_WIZARD_PARAMS_RANGE) {}

std::span<const Binding<CWizardChartPageParamsRange>> CWizardChartPageParamsRange::Bindings() {
  using P = CWizardChartPageParamsRange;
  // No ChartParams field here: the frequency is kept in the settings. The minimum lets 0 pass, and
  // OnApply refuses it for the charts that need more.
  static const Binding<P> rows[] = {
      {.key = kLinkFrequencySetting.key,
       .edit = [](P& p) -> CEditMagnitude& { return p.EditFrequency; },
       .controlId = IDC_WIZARD_LINK_FREQUENCY,
       .exchange = Exchange::Magnitude,
       .defaultValue = kLinkFrequencySetting.defaultValue,
       .minimum = 0.0,
       .store = wizard::Store::IfChanged},
  };
  return rows;
}

void CWizardChartPageParamsRange::DoDataExchange(CDataExchange* pDX) {
  CPageSamples<CTxtPageSatOrb2>::DoDataExchange(pDX);
  bindings::ExchangeBindings(pDX, *this, Bindings());
}

BOOL CWizardChartPageParamsRange::OnInitDialog() {
  CPageSamples<CTxtPageSatOrb2>::OnInitDialog();
  EditFrequency.InitUnits();
  bindings::LimitBindings(*this, Bindings());
  EditFrequency.SelectUnit(L"GHz", TRUE);
  // Read once per window: the frequency keeps what was typed between visits.
  bindings::LoadBindings(wizard::kSection, *this, Bindings());
  UpdateData(FALSE);
  return TRUE;
}

BOOL CWizardChartPageParamsRange::OnSetActive() {
  BOOL result = CPageSamples<CTxtPageSatOrb2>::OnSetActive();
  // Unlike the orbit page, this does not reload the page's own table; it just adapts the visible
  // controls to the chart type.
  UpdateControls();
  return result;
}

// A link chart needs a valid frequency above 0: 0 brings up the message and keeps the page, while
// 0.1 passes. For the other charts the field is hidden and must not block Finish.
BOOL CWizardChartPageParamsRange::OnApply() {
  if (!UpdateData(TRUE)) return FALSE;
  // The link charts' free-space loss has no value at 0 GHz; the other charts of the page do not
  // read the frequency, so a stored 0 blocks nothing for them.
  if (ShowsFrequency()) {
    if (!bindings::ValidateBindings(*this, Bindings())) return FALSE;
    // Written as a negated comparison, so a value that is not a number is refused as well.
    if (!(EditFrequency.GetValue() > 0.0)) {
      ShowMessage(kFrequencyAboveZeroMessage);
      return FALSE;
    }
  } else if (!EditFrequency.IsValueValid()) {
    // An unreadable entry in the hidden field is replaced by the stored value, so that
    // SaveBindings below has a valid one to work with.
    bindings::LoadBindings(wizard::kSection, *this, Bindings());
  }
  CWaitCursor wait;
  BOOL result = CPageSamples<CTxtPageSatOrb2>::OnApply();
  bindings::SaveBindings(wizard::kSection, *this, Bindings());
  return result;
}

void CWizardChartPageParamsRange::OnSelChangeXAxis() {
  UpdateData(TRUE);
  // As on the orbit page, a new x-axis brings its own styles, and the visibility is worked out
  // from the style then selected.
  ComboStyle.Init(ChartType, SelectedXAxis());
  UpdateControls();
}

void CWizardChartPageParamsRange::UpdateControls() {
  UpdateData(TRUE);
  ShowSamplesAndBoundaries(this, SelectedXAxis(), SelectedStyle());
  UpdateData(TRUE);
  // Field and label follow the same test as OnApply, so the frequency is demanded exactly when it
  // can be seen.
  ShowDlgItem(this, IDC_WIZARD_LINK_FREQUENCY, ShowsFrequency());
  ShowDlgItem(this, IDC_WIZARD_LINK_FREQUENCY_LABEL, ShowsFrequency());
}

// ---- CWizardChartPageParamsAnt ------------------------------------------------------------------------

CWizardChartPageParamsAnt::CWizardChartPageParamsAnt() : CPageSamples<CTxtPageSatOrbAnt>(IDD_WIZARD_PARAMS_ANT) {}

BOOL CWizardChartPageParamsAnt::OnInitDialog() {
  CPageSamples<CTxtPageSatOrbAnt>::OnInitDialog();
  UpdateData(FALSE);
  return TRUE;
}

BOOL CWizardChartPageParamsAnt::OnApply() {
  // A field that cannot be read stops the apply before the base stores anything.
  if (!UpdateData(TRUE)) return FALSE;
  CWaitCursor wait;
  return CPageSamples<CTxtPageSatOrbAnt>::OnApply();
}

// ---- CWizardChartPageParamsSwath ------------------------------------------------------------------------

CWizardChartPageParamsSwath::CWizardChartPageParamsSwath()
    : CPageSamples<CTxtPageSatOrbSwath>(IDD_WIZARD_PARAMS_SWATH) {}

void CWizardChartPageParamsSwath::DoDataExchange(CDataExchange* pDX) {
  CPageSamples<CTxtPageSatOrbSwath>::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WIZARD_SURFACE_MODEL, ComboSurfaceModel);
}

BOOL CWizardChartPageParamsSwath::OnInitDialog() {
  CPageSamples<CTxtPageSatOrbSwath>::OnInitDialog();
  // The list is filled once per window, as it does not depend on the chart type.
  EarthSurfaceModel::AddStrings(ComboSurfaceModel);
  UpdateData(FALSE);
  return TRUE;
}

BOOL CWizardChartPageParamsSwath::OnApply() {
  if (!UpdateData(TRUE)) return FALSE;
  CWaitCursor wait;
  // The model is found by its displayed text and goes to the block alone; this page does not
  // remember it in the settings.
  if (ChartParams* params = WizardParams(*this))
    params->SurfaceModel = GetEarthSurfaceModel(ComboSurfaceModel.GetSelectedText());
  return CPageSamples<CTxtPageSatOrbSwath>::OnApply();
}

// ---- pages that end the wizard (atmosphere) -------------------------------------------------------

CWizardChartPageFinal::CWizardChartPageFinal(UINT nIDTemplate) : CWizardChartPage(nIDTemplate) {}

BOOL CWizardChartPageFinal::OnSetActive() {
  BOOL result = CWizardChartPage::OnSetActive();
  // These pages follow the configuration page directly and end the wizard, so they offer Finish in
  // place of Next.
  if (CPropertySheet* sheet = GetSheet()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  ShowBackButton(true);
  return result;
}

BOOL CWizardChartPageFinal::OnWizardFinish() {
  // Calls the virtual OnApply, so a derived page's checks run first and a refusal keeps the wizard
  // open.
  if (!OnApply()) return FALSE;
  return CWizardChartPage::OnWizardFinish();
}
