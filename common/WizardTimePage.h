#pragma once
// A time span on a wizard page: start and end pickers, a duration edit in the stored units and a
// "Revert" button that takes the host's current span. The page that derives from the template
// exchanges the controls (ExchangeTimeControls in its DoDataExchange), binds the handlers in its
// message map and calls InitTimeControls from its OnInitDialog. The span is remembered under the
// page's settings section; an empty section reads and writes nothing.
//
// Instants are automation dates. Before 1899-12-30 their integer part counts back while the
// fraction still counts forward, so dates are put on a straight line before they are compared,
// subtracted or added to.
#include <cmath>
#include <string>

#include "Message.h"
#include "brindel/App.h"
#include "celdralib/MainFrame.h"
#include "halvex/Units.h"
#include "mfc/Controls.h"
#include "mfc/DataExchange.h"
#include "mfc/PropertySheet.h"

inline constexpr int IDC_TIME_DURATION = 1378;
inline constexpr int IDC_TIME_START = 1384;
inline constexpr int IDC_TIME_END = 1385;
inline constexpr int IDC_TIME_SELECT = 4553;
inline constexpr int IDC_TIME_REVERT = 4554;

inline constexpr wchar_t kTimesIncorrectMessage[] =
    L"Error, the selected times are incorrect. Make sure Start time is before Stop time";
inline constexpr wchar_t kInvalidDateMessage[] = L"Please enter a valid date and time.";

namespace wizardtime {

// Half a second in days: a date at or below minus this is before the epoch day.
inline constexpr double kHalfSecondDays = 5.787037037037037e-6;

inline double LinearDays(DATE d) {
  if (d > -kHalfSecondDays) return d;
  double c = std::ceil(d);
  return c - (d - c);
}

inline DATE FromLinearDays(double x) {
  if (x >= 0) return x;
  double c = std::floor(x);
  return c - (x - c);
}

// Seconds per unit of the duration edit; an unknown name counts as days.
inline double SecondsPerUnit(const CString& units) {
  CString u = units;
  u.MakeLower();
  if (u == L"seconds") return 1.0;
  if (u == L"minutes") return 60.0;
  if (u == L"hours") return 3600.0;
  return 86400.0;
}

// The host's current span; (0, 0) without a main frame.
inline void HostSpan(DATE& start, DATE& end) {
  start = end = 0.0;
  if (CMainFrameBase* frame = CMainFrameDispatcher::GetMainFrame()) {
    start = frame->GetStartTime();
    end = frame->GetEndTime();
  }
}

}  // namespace wizardtime

template <class T>
class CWizardTimePage : public T {
public:
  template <class... Args>
  explicit CWizardTimePage(const wchar_t* section, Args&&... args) : T(std::forward<Args>(args)...), m_section(section) {}

  DATE GetStartTime() const { return m_start; }
  DATE GetEndTime() const { return m_end; }
  const std::wstring& GetSection() const { return m_section; }
  // The duration edit's units ("days" unless the settings name others).
  const CString& GetDurationUnits() const { return m_units; }

  void InitTimeControls() {
    m_updating = true;
    DATE hostStart = 0, hostEnd = 0;
    wizardtime::HostSpan(hostStart, hostEnd);
    m_start = hostStart;
    m_end = hostEnd;
    m_units = L"days";
    if (!m_section.empty()) {
      CConfigurationManager* conf = TApp::GetConf();
      m_start = conf->GetProfileDouble(m_section.c_str(), L"StartTime", hostStart);
      m_end = conf->GetProfileDouble(m_section.c_str(), L"EndTime", hostEnd);
      m_units = conf->GetProfileStringW(m_section.c_str(), L"TimeDurationUnits", L"days");
    }
    SetTimes();
    m_updating = false;
  }

  void SetTimes() {
    bool was = m_updating;
    m_updating = true;
    m_startPicker.SetTime(m_start);
    m_endPicker.SetTime(m_end);
    m_duration = Seconds(wizardtime::LinearDays(m_end) - wizardtime::LinearDays(m_start)) / wizardtime::SecondsPerUnit(m_units);
    this->UpdateData(FALSE);
    m_updating = was;
  }

protected:
  void ExchangeTimeControls(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_TIME_START, m_startPicker);
    DDX_Control(pDX, IDC_TIME_END, m_endPicker);
    DDX_Control(pDX, IDC_TIME_DURATION, m_durationEdit);
    DDX_Text(pDX, IDC_TIME_DURATION, m_duration);
  }

  void OnDateChange(NMHDR*, LRESULT* pResult) {
    if (pResult) *pResult = 0;
    if (m_updating) return;
    DATE start = 0, end = 0;
    // A picker without a valid instant changes nothing; the check on apply says so.
    if (!m_startPicker.GetTime(start) || !m_endPicker.GetTime(end)) return;
    m_start = start;
    m_end = end;
    SetTimes();
  }

  void OnChangeDuration() {
    if (m_updating) return;
    CString text;
    m_durationEdit.GetWindowText(text);
    double value = 0;
    // Half-typed text moves nothing; the check on apply refuses what does not parse.
    if (!afx::ParseReal(text, value) || !std::isfinite(value)) return;
    m_duration = value;
    double days = Days(value * wizardtime::SecondsPerUnit(m_units));
    m_end = wizardtime::FromLinearDays(wizardtime::LinearDays(m_start) + days);
    m_updating = true;
    m_endPicker.SetTime(m_end);
    m_updating = false;
  }

  void OnRevertTimes() {
    wizardtime::HostSpan(m_start, m_end);
    SetTimes();
  }

  // The span check of apply: both pickers must hold an instant and the start may not be after
  // the end (equal instants pass); the checked instants become the page's span.
  bool CheckTimes() {
    DATE start = 0, end = 0;
    if (!m_startPicker.GetTime(start) || !m_endPicker.GetTime(end)) {
      ShowMessage(kInvalidDateMessage);
      return false;
    }
    if (wizardtime::LinearDays(start) > wizardtime::LinearDays(end)) {
      ShowMessage(kTimesIncorrectMessage);
      return false;
    }
    m_start = start;
    m_end = end;
    return true;
  }

  BOOL OnApply() override {
    if (!this->UpdateData(TRUE)) return FALSE;
    if (!CheckTimes()) return FALSE;
    return T::OnApply();
  }

  void StoreTimes() {
    if (m_section.empty()) return;
    TApp::GetConf()->WriteProfileDouble(m_section.c_str(), L"StartTime", m_start);
    TApp::GetConf()->WriteProfileDouble(m_section.c_str(), L"EndTime", m_end);
  }

  LRESULT OnWizardNext() override {
    StoreTimes();
    return T::OnWizardNext();
  }
  BOOL OnWizardFinish() override {
    StoreTimes();
    return T::OnWizardFinish();
  }

  CDateTimeCtrl m_startPicker;
  CDateTimeCtrl m_endPicker;
  CEdit m_durationEdit;
  DATE m_start = 0.0;
  DATE m_end = 0.0;
  double m_duration = 0.0;  // in m_units
  bool m_updating = false;
  std::wstring m_section;
  CString m_units = L"days";
};
