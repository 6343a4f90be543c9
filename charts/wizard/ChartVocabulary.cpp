#include "wizard/ChartVocabulary.h"

#include <algorithm>
#include <iterator>

#include "brindel/App.h"
#include "controls/ChartParams.h"
#include "wizard/WizardSettings.h"

namespace {

constexpr const wchar_t* kGroupNames[] = {L"Orbit",  L"Orbit elements", L"Eclipse", L"Repeat track", L"Swath",
                                          L"Attitude", L"Range",        L"Antenna", L"Energy",       L"Atmosphere"};
constexpr const wchar_t* kXAxisNames[] = {L"Time UTC",       L"Folded to One Orbit", L"Latitude (deg)",
                                          L"Argument of latitude (deg)", L"Sample at Anx", L"Sample at Dnx",
                                          L"Radar diagram",  L"Azimuth",             L"Orbit number",
                                          L"Day number",     L"Orbit height",        L"Orbit inclination",
                                          L"Nodal period",   L"",                    L"Frequency",
                                          L"Height",         L"Elevation"};
constexpr const wchar_t* kYAxisNames[] = {L"Repeat Cycle", L"Cycle Length", L"Orbit height", L"dB", L"dB/km"};
constexpr const wchar_t* kStyleNames[] = {L"Line",       L"Line spline",  L"Line scatter", L"Area",
                                          L"Area spline", L"Radar line",  L"Radar spline", L"Radar area",
                                          L"Radar spline area", L"Range area", L"Stacked bar", L"Point Chart"};

template <size_t N>
CString NameOf(const wchar_t* const (&names)[N], int value) {
  return value >= 0 && static_cast<size_t>(value) < N ? CString(names[value]) : CString();
}

template <size_t N>
int ValueOf(const wchar_t* const (&names)[N], const CString& name) {
  if (name.IsEmpty()) return 0;
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<int>(i);
  return 0;
}

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool OneOf(int v, std::initializer_list<int> values) { return std::find(values.begin(), values.end(), v) != values.end(); }

using X = XAxisType;
using S = ChartStyle;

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

std::vector<int> GetOfferedXAxes(int t) {
  const std::vector<int> orbit = {X::TimeUtc, X::FoldedToOneOrbit, X::Latitude, X::ArgumentOfLatitude, X::SampleAtAnx, X::SampleAtDnx};
  if (In(t, 0, 11) || t == 15 || t == 17 || In(t, 19, 35) || In(t, 39, 43) || t == 54 || t == 55) return orbit;
  if (t == 12 || t == 13 || t == 65) return {X::OrbitNumber, X::DayNumber};
  if (t == 14 || In(t, 56, 61)) return {X::TimeUtc, X::FoldedToOneOrbit, X::ArgumentOfLatitude};
  if (t == 16) return {X::SampleAtAnx};
  if (t == 18) return {X::TimeUtc, X::FoldedToOneOrbit, X::Latitude, X::SampleAtAnx, X::SampleAtDnx};
  if (t == 36) return {X::OrbitHeight, X::OrbitInclination, X::NodalPeriod};
  if (t == 37) return {X::OrbitHeight, X::NodalPeriod};
  if (t == 38) return {X::OrbitInclination};
  if (In(t, 44, 47) || t == 66 || t == 67) return {X::TimeUtc, X::FoldedToOneOrbit, X::Latitude, X::ArgumentOfLatitude};
  if (In(t, 48, 53)) return {X::TimeUtc, X::FoldedToOneOrbit, X::SampleAtAnx, X::SampleAtDnx};
  if (In(t, 62, 64)) return {X::RadarDiagram, X::Azimuth};
  if (t == 68 || t == 69) return {X::Frequency, X::Height};
  if (t == 70 || t == 71) return {X::Frequency, X::Elevation};
  return {};
}

std::vector<int> GetOfferedStyles(int t, int x) {
  const std::vector<int> lines = {S::Line, S::LineSpline, S::LineScatter, S::Area, S::AreaSpline};
  const std::vector<int> scatterRange = {S::LineScatter, S::RangeArea};
  const std::vector<int> lineScatterArea = {S::Line, S::LineScatter, S::Area};
  const bool swathRange = OneOf(t, {39, 41, 42, 43});
  if (OneOf(x, {X::TimeUtc, X::SampleAtAnx, X::SampleAtDnx, X::SampleAtAnxUnnamed})) {
    if (In(t, 0, 11) || In(t, 14, 35) || In(t, 44, 57)) return lines;
    if (In(t, 39, 43)) return scatterRange;
    if (In(t, 58, 61) || t == 66 || t == 67) return lineScatterArea;
    return {};
  }
  if (x == X::FoldedToOneOrbit || x == X::Latitude) return swathRange ? scatterRange : std::vector<int>{S::LineScatter};
  if (x == X::ArgumentOfLatitude) return swathRange ? scatterRange : std::vector<int>{S::LineScatter, S::RadarLine, S::RadarSpline};
  if (x == X::RadarDiagram) return In(t, 62, 64) ? std::vector<int>{S::RadarLine, S::RadarSpline} : std::vector<int>{};
  if (x == X::Azimuth) return lineScatterArea;
  if (x == X::OrbitNumber || x == X::DayNumber) return {S::StackedBar};
  if (OneOf(x, {X::OrbitHeight, X::OrbitInclination, X::NodalPeriod})) {
    if (t == 36 || t == 37) return {S::PointChart};
    if (t == 38) return lineScatterArea;
    return {};
  }
  if (OneOf(x, {X::Frequency, X::Height, X::Elevation})) return {S::PointChart};
  return {};
}

std::vector<int> GetOfferedYAxes(int t) {
  if (t == 36 || t == 37) return {YAxisType::RepeatCycle, YAxisType::CycleLength};
  if (t == 38) return {YAxisType::OrbitHeight};
  if (t == 68 || t == 69) return {YAxisType::DecibelPerKm};
  if (t == 70 || t == 71) return {YAxisType::Decibel};
  return {};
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
  combo.ResetContent();
  for (int v : values) combo.AddString(name(v));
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
  FillAndRestore(*this, GetOfferedStyles(chartType, xAxis), &GetChartStyleName, wizard::ReadText(wizard::kLastChartStyle));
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
  return GetBackgroundAppearance(text);
}
