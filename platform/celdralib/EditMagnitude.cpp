/*
 * Turns edit text into a magnitude and back through two scales: the unit shown and the unit the
 * program's values use. Once the table is loaded, m_value and the limits are in the reference
 * unit, and conversions multiply or divide by a unit's size. ReadValue does the parsing and limit
 * checks for GetValue, IsValueValid, SelectUnit and DDX_Magnitude, while the derived classes
 * supply the table and its default name. Loading waits for first use because the base constructor
 * cannot reach a derived LoadUnits.
 */
#include "celdralib/EditMagnitude.h"

#include <cmath>

#include "brindel/Box.h"
#include "halvex/Units.h"
#include <algorithm>

void CEditMagnitude::EnsureLoaded() {
  if (!m_loaded) InitUnits();
}

void CEditMagnitude::InitUnits() {
  CString value = m_valueUnit.name, shown = m_shown.name;
  // The value handed to the constructor is in the default unit.
  double inValueUnit = m_loaded ? m_value / m_valueUnit.size : m_value;
  m_units = LoadUnits();
  const MagnitudeUnit* fallback = FindUnit(DefaultUnit());
  if (!fallback && !m_units.empty()) fallback = &m_units.front();
  // With an empty table, a size of 1 keeps the later divisions defined.
  MagnitudeUnit none{L"", 1.0};
  const MagnitudeUnit* v = m_loaded ? FindUnit(value) : nullptr;
  const MagnitudeUnit* s = m_loaded ? FindUnit(shown) : nullptr;
  m_valueUnit = v ? *v : (fallback ? *fallback : none);
  m_shown = s ? *s : (fallback ? *fallback : none);
  // The number in the value unit survives a reload and the stored magnitude follows the new size:
  // 2 orbits held as 10800 for a 5400-second period become 12000 when the period is 6000.
  m_value = inValueUnit * m_valueUnit.size;
  // Set before ShowValue, which writes nothing while the table is unloaded.
  m_loaded = true;
  ShowValue();
}

const std::vector<MagnitudeUnit>& CEditMagnitude::GetUnits() {
  EnsureLoaded();
  return m_units;
}

const MagnitudeUnit* CEditMagnitude::FindUnit(const CString& name) const {
  for (const MagnitudeUnit& u : m_units)
    if (u.name.CompareNoCase(name) == 0) return &u;
  return nullptr;
}

BOOL CEditMagnitude::SelectUnit(LPCTSTR name, BOOL bValueUnit) {
  EnsureLoaded();
  const MagnitudeUnit* u = FindUnit(name ? CString(name) : CString());
  if (!u) return FALSE;
  // Take up what the user typed before the shown unit changes under it.
  double typed = 0;
  CString ignored;
  // ReadValue scales by the old units, so it has to run before either is replaced: 1.5 typed in
  // kilometers is held as 1500 and then shown as 1500 in meters. Text it refuses is dropped, and
  // the last accepted value is shown instead.
  if (m_hWnd && ReadValue(typed, ignored)) m_value = typed * m_valueUnit.size;
  m_shown = *u;
  if (bValueUnit) m_valueUnit = *u;
  ShowValue();
  return TRUE;
}

CString CEditMagnitude::Number(double reference) const {
  CString s;
  s.Format(L"%.15g", reference / m_shown.size);
  if (s == L"-0") s = L"0";
  return s;
}

void CEditMagnitude::ShowValue() {
  if (!m_hWnd || !m_loaded) return;
  // Remembered so that ReadValue can tell untouched text from typed text.
  m_shownText = Number(m_value);
  SetWindowText(m_shownText);
}

void CEditMagnitude::SetValue(double value) {
  EnsureLoaded();
  m_value = value * m_valueUnit.size;
  ShowValue();
}

BOOL CEditMagnitude::ReadValue(double& value, CString& message) {
  EnsureLoaded();
  if (!m_hWnd) {
    value = m_value / m_valueUnit.size;
    return TRUE;
  }
  CString text = GetWindowTextString();
  double shown = 0;
  double reference = m_value;
  // The text as shown stands for the exact value, not for its 15 digits.
  if (text != m_shownText) {
    if (!afx::ParseReal(text, shown)) {
      message = afx::kParseRealMessage;
      return FALSE;
    }
    reference = shown * m_shown.size;
  }
  // A limit typed back in the unit shown must pass, whatever the rounding of the conversion.
  double slack = 1e-12 * std::max({std::fabs(m_min), std::fabs(m_max), 1.0});
  // A sole maximum of 90 degrees reads 1.5707963267949 in radians, which converts back to slightly
  // more than 90; the slack of 9e-11 accepts it.
  bool low = m_hasMin && reference < m_min - slack;
  bool high = m_hasMax && reference > m_max + slack;
  if (low || high) {
    if (m_hasMin && m_hasMax)
      message.Format(L"Please enter a value between %s and %s %s.", Number(m_min).GetString(),
                     Number(m_max).GetString(), m_shown.name.GetString());
    else if (low)
      message.Format(L"Please enter a value of at least %s %s.", Number(m_min).GetString(), m_shown.name.GetString());
    else message.Format(L"Please enter a value of at most %s %s.", Number(m_max).GetString(), m_shown.name.GetString());
    return FALSE;
  }
  // What the slack let through is pulled back to the limit, so callers get the limit itself.
  if (m_hasMin && reference < m_min) reference = m_min;
  if (m_hasMax && reference > m_max) reference = m_max;
  value = reference / m_valueUnit.size;
  return TRUE;
}

BOOL CEditMagnitude::IsValueValid() {
  double v = 0;
  CString m;
  return ReadValue(v, m);
}

double CEditMagnitude::GetValue() {
  double v = 0;
  CString message;
  if (!ReadValue(v, message)) {
    TBox(message, MB_OK | MB_ICONWARNING);
    return m_value / m_valueUnit.size;
  }
  // ReadValue leaves m_value alone; storing here makes the accepted value the one returned after a
  // later refusal.
  m_value = v * m_valueUnit.size;
  return v;
}

void CEditMagnitude::SetMin(double value) {
  EnsureLoaded();
  m_hasMin = true;
  // Scaled by the value unit in force now, so a later SelectUnit does not move the limit.
  m_min = value * m_valueUnit.size;
}

void CEditMagnitude::SetMax(double value) {
  EnsureLoaded();
  m_hasMax = true;
  m_max = value * m_valueUnit.size;
}

// ---- unit tables ---------------------------------------------------------------------------------

std::vector<MagnitudeUnit> CEditAngle::LoadUnits() const {
  return {{L"degrees", 1.0}, {L"radians", ToDegrees(1.0)}, {L"arcminutes", 1.0 / 60.0}, {L"arcseconds", 1.0 / 3600.0}};
}

std::vector<MagnitudeUnit> CEditTimespan::LoadUnits() const {
  return {{L"milliseconds", 1e-3}, {L"seconds", 1.0},  {L"minutes", 60.0},
          {L"hours", 3600.0},      {L"days", 86400.0}, {L"weeks", 7 * 86400.0},
          // The lengths the colour-map legend's units factor uses for them.
          {L"months", 30 * 86400.0},      {L"years", 365.25 * 86400.0}, {L"decades", 3652.5 * 86400.0}};
}

void CEditTimespanOrbit::SetOrbit(const Vormek::CXOrbit& orbit) {
  m_periodSeconds = orbit.m_lpDispatch ? orbit.NominalPeriod() : 0.0;
}

std::vector<MagnitudeUnit> CEditTimespanOrbit::LoadUnits() const {
  std::vector<MagnitudeUnit> units = CEditTimespan::LoadUnits();
  // Number divides by a unit's size, so a zero or infinite period must not become a unit.
  if (m_periodSeconds > 0 && std::isfinite(m_periodSeconds)) units.push_back({L"orbits", m_periodSeconds});
  return units;
}

std::vector<MagnitudeUnit> CEditDistance::LoadUnits() const {
  return {{L"meters", 1.0}, {L"kilometers", kMetresPerKilometre}, {L"miles", 1609.344}, {L"nautical miles", 1852.0}};
}

std::vector<MagnitudeUnit> CEditFrequency::LoadUnits() const {
  return {{L"Hz", 1.0}, {L"kHz", 1e3}, {L"MHz", 1e6}, {L"GHz", 1e9}};
}

std::vector<MagnitudeUnit> CEditPercent::LoadUnits() const { return {{L"percent", 1.0}, {L"fraction", 100.0}}; }

void DDX_Magnitude(CDataExchange* pDX, int nIDC, CEditMagnitude& edit, double& value) {
  DDX_Control(pDX, nIDC, edit);
  pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    edit.SetValue(value);
    return;
  }
  double v = 0;
  CString message;
  // Checked first so that a refusal goes to the exchange with its message; GetValue then stores
  // the accepted value in the edit.
  if (!edit.ReadValue(v, message)) pDX->FailWith(message);
  value = edit.GetValue();
}
