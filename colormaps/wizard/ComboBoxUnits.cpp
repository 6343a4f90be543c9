#include "wizard/ComboBoxUnits.h"

#include <numbers>

#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"

namespace {

constexpr const wchar_t* kSection = L"Colormaps";
constexpr const wchar_t* kTimeUnitsKey = L"TimeUnits";
constexpr const wchar_t* kAngleUnitsKey = L"AngleUnits";

struct UnitFactor {
  const wchar_t* name;
  double factor;
};

// Hours into each unit; months, years and decades as the legend counts them (30, 365.25 and
// 3652.5 days). "months" is divided in two steps on purpose: its last bit differs from 1/720.
const UnitFactor kTimeUnits[] = {
    {L"seconds", 3600.0},
    {L"minutes", 60.0},
    {L"hours", 1.0},
    {L"days", 1.0 / 24.0},
    {L"weeks", 1.0 / 24.0 / 7.0},
    {L"months", 1.0 / 24.0 / 30.0},
    {L"years", 1.0 / (24.0 * 365.25)},
    {L"decades", 1.0 / (24.0 * 3652.5)},
};
const UnitFactor kAngleUnits[] = {{L"degrees", 1.0}, {L"radians", std::numbers::pi / 180.0}};

template <std::size_t N>
double FactorOf(const UnitFactor (&table)[N], const CString& unit) {
  for (const UnitFactor& u : table)
    if (unit == u.name) return u.factor;
  return 1.0;
}

// The combo's own prefix search from the second entry on, wrapping to the first; an empty
// text selects the first entry, a text that begins no entry leaves none selected.
void SelectStored(CComboBox& combo, const wchar_t* key, const wchar_t* defaultUnit) {
  CString stored = TApp::GetConf()->GetProfileStringW(kSection, key, defaultUnit);
  if (stored.IsEmpty()) {
    combo.SetCurSel(0);
    return;
  }
  if (combo.SelectString(0, stored) == CB_ERR) combo.SetCurSel(-1);
}

CString SelectedText(CComboBox& combo) {
  CString text;
  int i = combo.m_hWnd ? combo.GetCurSel() : CB_ERR;
  if (i >= 0) combo.GetLBText(i, text);
  return text;
}

}  // namespace

void CComboBoxUnitsTime::Init() {
  for (const UnitFactor& u : kTimeUnits) AddString(u.name);
  SelectStored(*this, kTimeUnitsKey, L"hours");
}

void CComboBoxUnitsAngle::Init() {
  ResetContent();
  for (const UnitFactor& u : kAngleUnits) AddString(u.name);
  SelectStored(*this, kAngleUnitsKey, L"degrees");
}

double TimeUnitsFactor(const CString& unit) { return FactorOf(kTimeUnits, unit); }
double AngleUnitsFactor(const CString& unit) { return FactorOf(kAngleUnits, unit); }

double GetTimeUnitsFactor(CComboBox& combo) {
  CString unit = SelectedText(combo);
  TApp::GetConf()->WriteProfileStringW(kSection, kTimeUnitsKey, unit);
  return TimeUnitsFactor(unit);
}

double GetAngleUnitsFactor(CComboBox& combo) {
  CString unit = SelectedText(combo);
  TApp::GetConf()->WriteProfileStringW(kSection, kAngleUnitsKey, unit);
  return AngleUnitsFactor(unit);
}
