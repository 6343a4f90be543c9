#pragma once
// A time span on a wizard page: coupled start and end pickers, a duration edit in the stored
// units, a "+" button that opens the host's time selection and a "Revert" button that takes the
// host's current span. The page that derives from the template
// exchanges the controls (ExchangeTimeControls in its DoDataExchange), binds the handlers in its
// message map and calls InitTimeControls from its OnInitDialog. The span is remembered under the
// page's settings section; an empty section reads and writes nothing.
//
// Instants are automation dates. Before 1899-12-30 their integer part counts back while the
// fraction still counts forward, so dates are put on a straight line before they are compared,
// subtracted or added to.
#include <string>

#include "Message.h"
#include "brindel/App.h"
#include "celdralib/DatePicker.h"
#include "celdralib/EditMagnitude.h"
#include "celdralib/MainFrame.h"
#include "celdralib/TimeSelection.h"
#include "halvex/Units.h"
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

inline constexpr wchar_t kDefaultUnits[] = L"days";

// The host's current span; (0, 0) without a main frame.
inline void HostSpan(DATE& start, DATE& end) {
  start = end = 0.0;
  if (CMainFrameBase* frame = CMainFrameDispatcher::GetMainFrame()) {
    start = frame->GetStartTime();
    end = frame->GetEndTime();
  }
}

}  // namespace wizardtime

// The deriving page binds the handlers in its message map:
//   ON_CONTROL(CBN_KILLFOCUS, IDC_TIME_START / IDC_TIME_END, OnKillFocusDate)
//   ON_CONTROL(CBN_CLOSEUP, IDC_TIME_START / IDC_TIME_END, OnCloseUpDate)
//   ON_EN_CHANGE(IDC_TIME_DURATION, OnChangeDuration)
//   ON_BN_CLICKED(IDC_TIME_SELECT, OnSelectTimes), ON_BN_CLICKED(IDC_TIME_REVERT, OnRevertTimes)
template <class T>
class CWizardTimePage : public T {
public:
  template <class... Args>
  explicit CWizardTimePage(const wchar_t* section, Args&&... args)
      : T(std::forward<Args>(args)...), m_section(section) {}

  DATE GetStartTime() const { return m_start; }
  DATE GetEndTime() const { return m_end; }
  const std::wstring& GetSection() const { return m_section; }
  // The units the duration edit shows.
  CString GetDurationUnits() const { return m_durationEdit.GetUnit(); }

  void InitTimeControls() {
    m_updating = true;
    m_startPicker.Init();
    m_endPicker.Init();
    m_startPicker.SetPeer(&m_endPicker);
    m_endPicker.SetPeer(&m_startPicker);
    m_endPicker.SetStopTimeCombo(true);
    DATE hostStart = 0, hostEnd = 0;
    wizardtime::HostSpan(hostStart, hostEnd);
    m_start = hostStart;
    m_end = hostEnd;
    CString units = wizardtime::kDefaultUnits;
    if (!m_section.empty()) {
      CConfigurationManager* conf = TApp::GetConf();
      m_start = conf->GetProfileDouble(m_section.c_str(), L"StartTime", hostStart);
      m_end = conf->GetProfileDouble(m_section.c_str(), L"EndTime", hostEnd);
      units = conf->GetProfileStringW(m_section.c_str(), L"TimeDurationUnits", wizardtime::kDefaultUnits);
    }
    m_durationEdit.SetOrbit(Vormek::CXOrbit());
    m_durationEdit.InitUnits();
    m_durationEdit.SetMin(0.0);
    // Values stay in seconds; a stored name the edit does not know shows the key's default.
    if (!m_section.empty() && !m_durationEdit.SelectUnit(units)) m_durationEdit.SelectUnit(wizardtime::kDefaultUnits);
    SetTimes();
    m_updating = false;
  }

  void SetTimes() {
    bool was = m_updating;
    m_updating = true;
    m_startPicker.SetStart(m_start);
    m_endPicker.SetEnd(m_end);
    m_durationSeconds = Seconds(celdra::LinearDays(m_end) - celdra::LinearDays(m_start));
    this->UpdateData(FALSE);
    m_updating = was;
  }

protected:
  void ExchangeTimeControls(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_TIME_START, m_startPicker);
    DDX_Control(pDX, IDC_TIME_END, m_endPicker);
    DDX_Control(pDX, IDC_TIME_DURATION, m_durationEdit);
    if (!pDX->m_bSaveAndValidate) {
      bool was = m_updating;
      m_updating = true;
      m_durationEdit.SetValue(m_durationSeconds);
      m_durationShown = m_durationEdit.GetWindowTextString();
      m_updating = was;
      return;
    }
    // Text the duration handler could not take (no number, below zero) would leave the end
    // where it was: the page refuses it rather than go on with that end.
    if (m_durationEdit.GetWindowTextString() != m_durationShown) {
      double seconds = 0;
      CString message;
      pDX->PrepareEditCtrl(IDC_TIME_DURATION);
      if (!m_durationEdit.ReadValue(seconds, message)) pDX->FailWith(message);
    }
  }

  // Each picker takes its typed text first; text that is no instant changes nothing here (the
  // check on apply refuses it).
  void OnKillFocusDate() {
    if (m_updating) return;
    m_startPicker.Update();
    m_endPicker.Update();
    TakePickers();
  }

  void OnCloseUpDate() {
    if (m_updating) return;
    TakePickers();
  }

  void OnChangeDuration() {
    if (m_updating) return;
    double seconds = 0;
    CString message;
    // Half-typed text moves nothing; the check on apply refuses what cannot be taken.
    if (!m_durationEdit.ReadValue(seconds, message)) return;
    m_durationSeconds = seconds;
    m_durationShown = m_durationEdit.GetWindowTextString();
    m_end = celdra::FromLinearDays(celdra::LinearDays(m_start) + Days(seconds));
    m_updating = true;
    m_startPicker.SetStart(m_start);
    m_endPicker.SetEnd(m_end);
    m_updating = false;
  }

  void OnSelectTimes() {
    CDlgTimeSelectionEx dialog(nullptr);
    dialog.SetIsolated(true);
    dialog.SetStart(m_start);
    dialog.SetEnd(m_end);
    if (dialog.DoModal() != IDOK) return;
    m_start = dialog.GetStart();
    m_end = dialog.GetEnd();
    SetTimes();
  }

  void OnRevertTimes() {
    wizardtime::HostSpan(m_start, m_end);
    SetTimes();
  }

  // The span check of apply: both pickers must hold an instant and the start may not be after
  // the end (equal instants pass); the checked instants become the page's span.
  bool CheckTimes() {
    m_startPicker.Update();
    m_endPicker.Update();
    if (!m_startPicker.IsValidTime() || !m_endPicker.IsValidTime()) {
      ShowMessage(kInvalidDateMessage);
      return false;
    }
    DATE start = m_startPicker.GetStart(), end = m_endPicker.GetEnd();
    if (celdra::LinearDays(start) > celdra::LinearDays(end)) {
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

  CDatePickerCombo m_startPicker{0.0, 0.0};
  CDatePickerCombo m_endPicker{0.0, 0.0};
  DATE m_start = 0.0;
  DATE m_end = 0.0;
  CEditTimespanOrbit m_durationEdit{0.0};
  bool m_updating = false;
  std::wstring m_section;
  double m_durationSeconds = 0.0;
  CString m_durationShown;  // the duration text the page wrote or took last

private:
  void TakePickers() {
    if (!m_startPicker.IsValidTime() || !m_endPicker.IsValidTime()) return;
    m_start = m_startPicker.GetStart();
    m_end = m_endPicker.GetEnd();
    SetTimes();
  }
};
