/*
 * Runs the dialogs that add a satellite, sensor, satellite pair or antenna to a chart, built as
 * one base dialog and three that extend it. Opening fills the combos from the main map in
 * dependency order: satellite, then orbit, and sensor, then mode, each starting from its saved
 * setting. OK goes through the virtual RetrieveSelection, which copies the combo choices into the
 * public members for the caller. A FALSE from it keeps the dialog open with nothing written. Each
 * derived OnOK saves its own settings and then calls the base, which saves the shared ones and
 * closes.
 */
#include "controls/DlgAdd.h"

#include "brindel/App.h"
#include "celdralib/MainFrame.h"
#include "common/Message.h"
#include "controls/ChartTypes.h"
#include "controls/Lookup.h"
#include "resources/Resource.h"

namespace {

constexpr const wchar_t* kSection = L"Charts";

CString Setting(LPCTSTR key) { return TApp::GetConf()->GetProfileStringW(kSection, key, L""); }
void Write(LPCTSTR key, const CString& value) { TApp::GetConf()->WriteProfileStringW(kSection, key, value); }

// A historical choice is saved as the fixed marker, because its orbit object is built anew at each
// retrieval and could not be found again by name.
CString OrbitSetting(const CComboBoxOrbits& combo, const Vormek::CXOrbit& orbit) {
  return combo.IsHistorical() ? CString(CComboBoxOrbits::kHistorical) : GetDispatchName(orbit);
}

}  // namespace

// ---- CDlgAddSatellite ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDlgAddSatellite, CToolTippedDialog)
ON_CBN_SELCHANGE(IDC_SATELLITE, &CDlgAddSatellite::OnSelChangeSatellite)
END_MESSAGE_MAP()

CDlgAddSatellite::CDlgAddSatellite(DATE start, DATE end, CWnd* pParent)
    : CDlgAddSatellite(IDD_ADD_SATELLITE, start, end, pParent) {}

// Derived dialogs pass their own template here. That template must still contain IDC_SATELLITE and
// IDC_ORBIT, since the base DoDataExchange binds both.
CDlgAddSatellite::CDlgAddSatellite(UINT nIDTemplate, DATE start, DATE end, CWnd* pParent)
    : CToolTippedDialog(nIDTemplate, pParent), m_start(start), m_end(end) {}

void CDlgAddSatellite::FillSatellites(CComboBoxSatellites& combo, LPCTSTR key, int chartType) {
  Vormek::CKelmor root = GetKelmor();
  // Without a main map the combo is left as it was.
  if (!root.m_lpDispatch) return;
  CString last = Setting(key);
  // The dialogs here pass chart type 0, which gives filter 0; type 66 or 67 restricts the list to
  // satellites with panels.
  UINT filter = IsSolarPanelChart(chartType) ? static_cast<UINT>(CComboBoxSatellites::kWithSolarPanels) : 0u;
  combo.Init(root.Constellations(), root.Satellites(), last, filter);
}

void CDlgAddSatellite::FillOrbits(CComboBoxSatellites& satellites, CComboBoxOrbits& orbits, LPCTSTR key) {
  Vormek::CXSatellite satellite = satellites.GetSelectedSatellite();
  if (!satellite.m_lpDispatch) return;
  orbits.Init(satellite, Setting(key), TRUE);
}

void CDlgAddSatellite::DoDataExchange(CDataExchange* pDX) {
  CToolTippedDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SATELLITE, m_comboSatellites);
  DDX_Control(pDX, IDC_ORBIT, m_comboOrbits);
}

BOOL CDlgAddSatellite::OnInitDialog() {
  // Must come first: MFC's dialog initialisation runs DoDataExchange, which attaches the combo
  // members to their controls before they are filled.
  CToolTippedDialog::OnInitDialog();
  FillSatellites(m_comboSatellites, L"LastSatellite", 0);
  FillOrbits(m_comboSatellites, m_comboOrbits, L"LastOrbit");
  UpdateData(FALSE);
  return TRUE;
}

// The message map names this base method, but the call is virtual, so CDlgAddSensor's override
// runs without a map entry of its own.
void CDlgAddSatellite::OnSelChangeSatellite() {
  UpdateData(TRUE);
  FillOrbits(m_comboSatellites, m_comboOrbits, L"LastOrbit");
}

BOOL CDlgAddSatellite::RetrieveSelection() {
  UpdateData(TRUE);
  m_satellite = m_comboSatellites.GetSelectedSatellite();
  // Needs m_satellite from the line above, as the orbit is looked up for that satellite over the
  // chart's span m_start to m_end.
  m_orbit = m_comboOrbits.GetSelectedOrbit(m_satellite, m_start, m_end);
  // TRUE even when nothing is selected, so callers must test m_satellite and m_orbit for an empty
  // wrapper.
  return TRUE;
}

void CDlgAddSatellite::OnOK() {
  if (!RetrieveSelection()) return;
  Write(L"LastSatellite", m_comboSatellites.GetSelected());
  Write(L"LastOrbit", OrbitSetting(m_comboOrbits, m_orbit));
  CToolTippedDialog::OnOK();
}

// ---- CDlgAddSensor --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDlgAddSensor, CDlgAddSatellite)
ON_CBN_SELCHANGE(IDC_SENSOR, &CDlgAddSensor::OnSelChangeSensor)
END_MESSAGE_MAP()

CDlgAddSensor::CDlgAddSensor(DATE start, DATE end, CWnd* pParent)
    : CDlgAddSatellite(IDD_ADD_SENSOR, start, end, pParent) {}

void CDlgAddSensor::DoDataExchange(CDataExchange* pDX) {
  CDlgAddSatellite::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SENSOR, m_comboSensors);
  DDX_Control(pDX, IDC_MODE, m_comboModes);
}

BOOL CDlgAddSensor::OnInitDialog() {
  CDlgAddSatellite::OnInitDialog();
  FillSensors();
  // Must follow FillSensors, since the modes come from the sensor that it preselects.
  FillModes();
  UpdateData(FALSE);
  return TRUE;
}

void CDlgAddSensor::FillSensors() {
  Vormek::CXSatellite satellite = m_comboSatellites.GetSelectedSatellite();
  if (!satellite.m_lpDispatch) {
    // Sensors of the previous satellite must not remain selectable; FillModes then finds no sensor
    // and empties its combo too.
    m_comboSensors.Clear();
    return;
  }
  m_comboSensors.Init(satellite.Sensors(), Setting(L"LastSensor"), FALSE);
}

void CDlgAddSensor::FillModes() {
  Vormek::CXSensor sensor = m_comboSensors.GetSelected();
  // With no sensor the modes of the one before must not stay offered.
  if (!sensor.m_lpDispatch) {
    m_comboModes.Clear();
    return;
  }
  m_comboModes.Init(sensor.Modes(), Setting(L"LastMode"), FALSE);
}

// Repeats the base's orbit refill and then renews the two dependent lists, sensors before modes.
void CDlgAddSensor::OnSelChangeSatellite() {
  UpdateData(TRUE);
  FillOrbits(m_comboSatellites, m_comboOrbits, L"LastOrbit");
  FillSensors();
  FillModes();
}

void CDlgAddSensor::OnSelChangeSensor() {
  UpdateData(TRUE);
  FillModes();
}

BOOL CDlgAddSensor::RetrieveSelection() {
  UpdateData(TRUE);
  m_sensor = m_comboSensors.GetSelected();
  m_mode = m_comboModes.GetSelected();
  // The base part reads satellite and orbit, so its result decides whether OK may go on.
  return CDlgAddSatellite::RetrieveSelection();
}

void CDlgAddSensor::OnOK() {
  if (!RetrieveSelection()) return;
  Write(L"LastSensor", GetDispatchName(m_sensor));
  Write(L"LastMode", GetDispatchName(m_mode));
  // Comes last because it closes the dialog. It calls the virtual RetrieveSelection again, so the
  // whole selection is read a second time from the unchanged controls.
  CDlgAddSatellite::OnOK();
}

// ---- CDlgAddSatellites ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDlgAddSatellites, CDlgAddSatellite)
ON_CBN_SELCHANGE(IDC_SATELLITE2, &CDlgAddSatellites::OnSelChangeSatellite2)
END_MESSAGE_MAP()

CDlgAddSatellites::CDlgAddSatellites(DATE start, DATE end, CWnd* pParent)
    : CDlgAddSatellite(IDD_ADD_SATELLITES, start, end, pParent) {}

void CDlgAddSatellites::DoDataExchange(CDataExchange* pDX) {
  CDlgAddSatellite::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SATELLITE2, m_comboSatellites2);
  DDX_Control(pDX, IDC_ORBIT2, m_comboOrbits2);
}

BOOL CDlgAddSatellites::OnInitDialog() {
  CDlgAddSatellite::OnInitDialog();
  FillSatellites(m_comboSatellites2, L"LastSatellite2", 0);
  FillOrbits(m_comboSatellites2, m_comboOrbits2, L"LastOrbit2");
  UpdateData(FALSE);
  return TRUE;
}

void CDlgAddSatellites::OnSelChangeSatellite2() {
  UpdateData(TRUE);
  FillOrbits(m_comboSatellites2, m_comboOrbits2, L"LastOrbit2");
}

// Refuses two identical choices. The same satellite with orbits A and B passes, with A twice it is
// refused, and with "Historical" on both sides it is refused as well.
BOOL CDlgAddSatellites::RetrieveSelection() {
  CDlgAddSatellite::RetrieveSelection();
  m_satellite2 = m_comboSatellites2.GetSelectedSatellite();
  m_orbit2 = m_comboOrbits2.GetSelectedOrbit(m_satellite2, m_start, m_end);
  // Nothing to compare when a side holds no satellite.
  if (!m_satellite.m_lpDispatch || !m_satellite2.m_lpDispatch) return TRUE;
  if (!m_satellite.IsSame(m_satellite2)) return TRUE;
  // Each retrieval builds a new history object, so two "Historical" choices are compared by
  // the choice itself.
  bool bothHistorical = m_comboOrbits.IsHistorical() && m_comboOrbits2.IsHistorical();
  if (!bothHistorical) {
    // An orbit missing on either side counts as different, so the pair is accepted.
    if (!m_orbit.m_lpDispatch || !m_orbit2.m_lpDispatch) return TRUE;
    if (!m_orbit.IsSame(m_orbit2)) return TRUE;
  }
  ShowMessage(kSameMessage);
  // OnOK stops on this before its first Write, so the user can correct the choice and the saved
  // settings stay untouched.
  return FALSE;
}

void CDlgAddSatellites::OnOK() {
  if (!RetrieveSelection()) return;
  Write(L"LastSatellite2", m_comboSatellites2.GetSelected());
  Write(L"LastOrbit2", OrbitSetting(m_comboOrbits2, m_orbit2));
  // By now the pair has passed the comparison, so the repeated check inside the base call does not
  // show the message again.
  CDlgAddSatellite::OnOK();
}

// ---- CDlgAddAntennaSatellite ----------------------------------------------------------------------

void InitAntennaCombo(CComboBoxAntennas& combo) {
  Vormek::CKelmor root = GetKelmor();
  if (!root.m_lpDispatch) return;
  combo.Init(root.Sites(), root.Antennas(), Setting(L"LastAntenna"), FALSE);
}

CDlgAddAntennaSatellite::CDlgAddAntennaSatellite(DATE start, DATE end, CWnd* pParent)
    : CDlgAddSatellite(IDD_ADD_ANTENNA_SATELLITE, start, end, pParent) {}

void CDlgAddAntennaSatellite::DoDataExchange(CDataExchange* pDX) {
  CDlgAddSatellite::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ANTENNA, m_comboAntennas);
}

BOOL CDlgAddAntennaSatellite::OnInitDialog() {
  CDlgAddSatellite::OnInitDialog();
  InitAntennaCombo(m_comboAntennas);
  // m_bLock is read just here, so the caller must set it before opening the dialog. The disabled
  // combos keep their preselected satellite and orbit, which OK still retrieves and saves.
  if (m_bLock) {
    EnableDlgItem(this, IDC_SATELLITE, FALSE);
    EnableDlgItem(this, IDC_ORBIT, FALSE);
  }
  UpdateData(FALSE);
  return TRUE;
}

BOOL CDlgAddAntennaSatellite::RetrieveSelection() {
  UpdateData(TRUE);
  m_antenna = m_comboAntennas.GetSelectedAntenna();
  return CDlgAddSatellite::RetrieveSelection();
}

void CDlgAddAntennaSatellite::OnOK() {
  if (!RetrieveSelection()) return;
  Write(L"LastAntenna", GetDispatchName(m_antenna));
  CDlgAddSatellite::OnOK();
}
