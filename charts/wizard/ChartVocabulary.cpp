/*
 * Translates chart options between their numbers and the names users see, and runs the combos that
 * offer them. Init takes the values a chart type offers, lists their names and selects the
 * remembered one again; Save remembers the selected name or number and returns what the chart
 * needs. The settings are the only state the combos share between runs. The style combo also needs
 * the x-axis, so that has to be known first.
 */
#include "wizard/ChartVocabulary.h"

#include "brindel/App.h"
#include "controls/ChartParams.h"
#include "wizard/WizardSettings.h"

namespace {

// In this and the following tables an entry's position is its value, so new names go at the end.
// One put in the middle would renumber those after it.
constexpr const wchar_t* kGroupNames[] = {L"Orbit",    L"Orbit elements", L"Eclipse", L"Repeat track", L"Swath",
                                          L"Attitude", L"Range",          L"Antenna", L"Energy",       L"Atmosphere"};
// The empty name keeps place 13 occupied, so that "Frequency" stays 14 and "Elevation" 16.
constexpr const wchar_t* kXAxisNames[] = {L"Time UTC",       L"Folded to One Orbit",
                                          L"Latitude (deg)", L"Argument of latitude (deg)",
                                          L"Sample at Anx",  L"Sample at Dnx",
                                          L"Radar diagram",  L"Azimuth",
                                          L"Orbit number",   L"Day number",
                                          L"Orbit height",   L"Orbit inclination",
                                          L"Nodal period",   L"",
                                          L"Frequency",      L"Height",
                                          L"Elevation"};
constexpr const wchar_t* kYAxisNames[] = {L"Repeat Cycle", L"Cycle Length", L"Orbit height", L"dB", L"dB/km"};
constexpr const wchar_t* kStyleNames[] = {
    L"Line",         L"Line spline", L"Line scatter",      L"Area",       L"Area spline", L"Radar line",
    L"Radar spline", L"Radar area",  L"Radar spline area", L"Range area", L"Stacked bar", L"Point Chart"};

// N is taken from the array, so the range check follows the table as it grows. With five y-axis
// names, 4 gives "dB/km", while 5 and -1 give an empty string.
template <size_t N>
CString NameOf(const wchar_t* const (&names)[N], int value) {
  return value >= 0 && static_cast<size_t>(value) < N ? CString(names[value]) : CString();
}

template <size_t N>
int ValueOf(const wchar_t* const (&names)[N], const CString& name) {
  // Without this test an empty name would match the empty x-axis entry and answer 13.
  if (name.IsEmpty()) return 0;
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<int>(i);
  // 0 is also the value of the first name, so a caller cannot tell an unknown name from that one.
  return 0;
}

}  // namespace

CString GetChartGroupName(int group) { return NameOf(kGroupNames, group); }
CString GetXAxisName(int xAxis) { return NameOf(kXAxisNames, xAxis); }
CString GetYAxisName(int yAxis) { return NameOf(kYAxisNames, yAxis); }
CString GetChartStyleName(int style) { return NameOf(kStyleNames, style); }
int GetChartGroupFromName(const CString& name) { return ValueOf(kGroupNames, name); }
int GetXAxisFromName(const CString& name) { return ValueOf(kXAxisNames, name); }
int GetYAxisFromName(const CString& name) { return ValueOf(kYAxisNames, name); }
int GetChartStyleFromName(const CString& name) { return ValueOf(kStyleNames, name); }

CString GetBackgroundAppearance(const CString& name) {
  if (name == L"White") return kChartAppearanceNature;
  if (name == L"Black") return kChartAppearanceBlack;
  return {};
}

// The offers are copied, so the caller's list does not depend on the catalogue row. An unknown
// chart type has no row and offers nothing.
std::vector<int> GetOfferedXAxes(int chartType) {
  const ChartTypeRow* row = FindChartTypeRow(chartType);
  return row ? std::vector<int>(row->xAxes.begin(), row->xAxes.end()) : std::vector<int>{};
}

std::vector<int> GetOfferedStyles(int chartType, int xAxis) {
  std::span<const int> styles = GetChartTypeStyles(chartType, xAxis);
  return {styles.begin(), styles.end()};
}

std::vector<int> GetOfferedYAxes(int chartType) {
  const ChartTypeRow* row = FindChartTypeRow(chartType);
  return row ? std::vector<int>(row->yAxes.begin(), row->yAxes.end()) : std::vector<int>{};
}

int FindComboStringExact(const CComboBox& combo, const CString& text) {
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString item;
    combo.GetLBText(i, item);
    if (item == text) return i;
  }
  return -1;
}

namespace {

// Fills the names of `values`, preselects the first and then the stored name when listed.
void FillAndRestore(CComboBox& combo, const std::vector<int>& values, CString (*name)(int), const CString& stored) {
  // Clearing first lets a page call Init again for another chart type without piling up entries.
  combo.ResetContent();
  for (int v : values) combo.AddString(name(v));
  // Index 0 is the default only if the control keeps the order of adding, so these combos must not
  // have CBS_SORT. With no offers nothing is selected, and Save then answers 0.
  if (!values.empty()) combo.SetCurSel(0);
  int index = stored.IsEmpty() ? -1 : FindComboStringExact(combo, stored);
  if (index >= 0) combo.SetCurSel(index);
}

CString SelectedText(const TComboBox& combo) { return combo.GetSelectedText(); }

}  // namespace

void TComboXAxis::Init(int chartType) {
  FillAndRestore(*this, GetOfferedXAxes(chartType), &GetXAxisName, wizard::ReadText(wizard::kLastXAxis));
}

int TComboXAxis::Save() {
  if (GetCurSel() < 0) return 0;
  CString text = SelectedText(*this);
  wizard::WriteText(wizard::kLastXAxis, text);
  return GetXAxisFromName(text);
}

void TComboYAxis::Init(int chartType) {
  // This setting is a number, so it is turned into a name to go through the same matching as the
  // others. A stored 3 looks for "dB"; a number outside the table gives an empty name and leaves
  // the default.
  int stored = wizard::ReadInt(wizard::kYAxisSSO);
  FillAndRestore(*this, GetOfferedYAxes(chartType), &GetYAxisName, GetYAxisName(stored));
}

int TComboYAxis::Save() {
  if (GetCurSel() < 0) return 0;
  int value = GetYAxisFromName(SelectedText(*this));
  wizard::WriteInt(wizard::kYAxisSSO, value);
  return value;
}

void TComboStyle::Init(int chartType, int xAxis) {
  // The styles depend on the x-axis, so the list has to be filled again when that changes. The
  // refill restores the last saved style, not a selection that has not been saved.
  FillAndRestore(*this, GetOfferedStyles(chartType, xAxis), &GetChartStyleName,
                 wizard::ReadText(wizard::kLastChartStyle));
}

int TComboStyle::Save() {
  if (GetCurSel() < 0) return 0;
  CString text = SelectedText(*this);
  wizard::WriteText(wizard::kLastChartStyle, text);
  return GetChartStyleFromName(text);
}

void TComboBackground::Init() {
  ResetContent();
  AddString(L"White");
  AddString(L"Black");
  SetCurSel(0);
  int index = FindComboStringExact(*this, wizard::ReadText(wizard::kBackground));
  if (index >= 0) SetCurSel(index);
}

CString TComboBackground::Save() {
  if (GetCurSel() < 0) return {};
  CString text = SelectedText(*this);
  wizard::WriteText(wizard::kBackground, text);
  // The settings keep the plain name, while the caller gets the appearance that belongs to it.
  return GetBackgroundAppearance(text);
}
