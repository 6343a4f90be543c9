#pragma once
// The host's time-selection dialog: a start and an end picker over automation dates (UTC). OK
// refuses a start after the end with a message and stays open. Unless isolated, OK also makes
// the chosen span the scenario's (the main frame's time span). The Ex form adds a button that
// takes the scenario's current span.
#include "celdralib/ToolTippedDialog.h"

enum : UINT {
  IDD_HOST_TIME_SELECTION = 20100,
  IDC_HOST_TIME_START = 20101,
  IDC_HOST_TIME_END = 20102,
  IDC_HOST_TIME_SCENARIO = 20103,
  IDC_HOST_TIME_DURATION = 20104,
};

class CDlgTimeSelection : public CToolTippedDialog {
public:
  explicit CDlgTimeSelection(CWnd* pParent = nullptr);

  void SetIsolated(bool isolated) { m_isolated = isolated; }
  void SetStart(DATE t) { m_start = t; }
  void SetEnd(DATE t) { m_end = t; }
  DATE GetStart() const { return m_start; }
  DATE GetEnd() const { return m_end; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  static constexpr const wchar_t* kOrderMessage = L"The start time must not be after the end time.";

protected:
  void OnOK() override;
  void OnDateChange(NMHDR* pNMHDR, LRESULT* pResult);
  void ShowDuration();
  DECLARE_MESSAGE_MAP()

  DATE m_start = 0;
  DATE m_end = 0;
  bool m_isolated = false;
};

class CDlgTimeSelectionEx : public CDlgTimeSelection {
public:
  using CDlgTimeSelection::CDlgTimeSelection;
  BOOL OnInitDialog() override;

protected:
  void OnScenarioSpan();
  DECLARE_MESSAGE_MAP()
};
