#pragma once
// The chart wizard's settings: every key it reads or writes in the section "Charts", with its
// type and default, in one place. Pages read and write through these rows only.
#include "brindel/App.h"
#include "common/PageBindings.h"
#include "controls/ChartParams.h"
#include "mfc/String.h"

namespace wizard {

inline constexpr wchar_t kSection[] = L"Charts";

struct TextSetting {
  const wchar_t* key;
  const wchar_t* defaultValue;
};
struct IntSetting {
  const wchar_t* key;
  int defaultValue;
};
struct DoubleSetting {
  const wchar_t* key;
};

// The page headers and the configuration page.
inline constexpr TextSetting kLastGraph{L"LastGraph", L""};
inline constexpr TextSetting kLastGraphGroup{L"LastGraphGroup", L""};
// The time page; the span's defaults are the host's current span, the units are only read.
inline constexpr DoubleSetting kStartTime{L"StartTime"};
inline constexpr DoubleSetting kEndTime{L"EndTime"};
inline constexpr TextSetting kTimeDurationUnits{L"TimeDurationUnits", L"days"};
// The parameter pages' combos.
inline constexpr TextSetting kLastXAxis{L"LastXAxis", L""};
inline constexpr TextSetting kLastChartStyle{L"LastChartStyle", L""};
inline constexpr IntSetting kYAxisSSO{L"YaxisSSO", 0};
inline constexpr TextSetting kBackground{L"Background", L"White"};

inline CString ReadText(const TextSetting& s, const wchar_t* section = kSection) {
  return TApp::GetConf()->GetProfileStringW(section, s.key, s.defaultValue);
}
inline void WriteText(const TextSetting& s, const CString& value, const wchar_t* section = kSection) {
  TApp::GetConf()->WriteProfileStringW(section, s.key, value);
}
inline int ReadInt(const IntSetting& s) { return TApp::GetConf()->GetProfileIntW(kSection, s.key, s.defaultValue); }
inline void WriteInt(const IntSetting& s, int value) { TApp::GetConf()->WriteProfileInt(kSection, s.key, value); }

// The pages' binding rows fill the chart parameter block.
using bindings::Exchange;
using bindings::Store;
template <class P>
using Binding = bindings::Binding<P, ChartParams>;

}  // namespace wizard
