/*
 * Registers the dialog's template at start-up and runs the dialog over two dates, m_start and
 * m_end. DoDataExchange moves them to and from the pickers, while ShowDuration reads the pickers
 * directly, so the duration follows edits not yet stored. OnOK stores and checks the dates, then
 * passes them to the main frame unless the dialog is isolated.
 */
#include "celdralib/TimeSelection.h"

#include <cmath>

#include "brindel/Box.h"
#include "celdralib/DatePicker.h"
#include "celdralib/HostResources.h"
#include "celdralib/MainFrame.h"

namespace {

const bool g_template = [] {
  ResourceTable t;
  DialogResource d;
  d.id = IDD_HOST_TIME_SELECTION;
  d.caption = L"Time selection";
  d.width = 320;
  d.height = 150;
  d.controls = {
      DlgControl(WC_STATICW, 0xFFFF, L"Start"),
      DlgControl(DATETIMEPICK_CLASSW, IDC_HOST_TIME_START, L"", WS_TABSTOP),
      DlgControl(WC_STATICW, 0xFFFF, L"End"),
      DlgControl(DATETIMEPICK_CLASSW, IDC_HOST_TIME_END, L"", WS_TABSTOP),
      DlgControl(WC_STATICW, IDC_HOST_TIME_DURATION, L""),
      DlgControl(WC_BUTTONW, IDC_HOST_TIME_SCENARIO, L"Scenario span", BS_PUSHBUTTON | WS_TABSTOP),
      DlgControl(WC_BUTTONW, IDOK, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP),
      DlgControl(WC_BUTTONW, IDCANCEL, L"Cancel", BS_PUSHBUTTON | WS_TABSTOP),
  };
  // Index 5 is the scenario button, counting from 0 in the list above; inserting a control before
  // it shifts the index.
  d.controls[5].hidden = true;  // the Ex form shows it
  t.dialogs.push_back(d);
  AfxRegisterResources(HostResourceModule(), t);
  return true;
}();

}  // namespace

BEGIN_MESSAGE_MAP(CDlgTimeSelection, CToolTippedDialog)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_HOST_TIME_START, &CDlgTimeSelection::OnDateChange)
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_HOST_TIME_END, &CDlgTimeSelection::OnDateChange)
END_MESSAGE_MAP()

CDlgTimeSelection::CDlgTimeSelection(CWnd* pParent) : CToolTippedDialog(IDD_HOST_TIME_SELECTION, pParent) {
  // Replaces the module the base constructor chose, since the template is registered under the
  // host's resource module.
  m_hTemplateModule = HostResourceModule();
}

void CDlgTimeSelection::DoDataExchange(CDataExchange* pDX) {
  CToolTippedDialog::DoDataExchange(pDX);
  DDX_DateTimeCtrl(pDX, IDC_HOST_TIME_START, m_start);
  DDX_DateTimeCtrl(pDX, IDC_HOST_TIME_END, m_end);
}

BOOL CDlgTimeSelection::OnInitDialog() {
  CToolTippedDialog::OnInitDialog();
  ShowDuration();
  return TRUE;
}

void CDlgTimeSelection::ShowDuration() {
  // The stored dates stand in for a picker that is not found.
  DATE start = m_start, end = m_end;
  CDateTimeCtrl* a = dynamic_cast<CDateTimeCtrl*>(GetDlgItem(IDC_HOST_TIME_START));
  CDateTimeCtrl* b = dynamic_cast<CDateTimeCtrl*>(GetDlgItem(IDC_HOST_TIME_END));
  if (a) a->GetTime(start);
  if (b) b->GetTime(end);
  // Raw automation dates cannot be subtracted across zero: the fraction of a negative date still
  // counts forward, so -1.25 is six hours later than -1.0. Rounding to whole seconds removes
  // floating-point residue; a span of 1.5 days shows as 1.5 days (129600 s).
  double seconds = std::round((celdra::LinearDays(end) - celdra::LinearDays(start)) * 86400.0);
  CString s;
  s.Format(L"Duration: %.15g days (%.15g s)", seconds / 86400.0, seconds);
  SetDlgItemText(IDC_HOST_TIME_DURATION, s);
}

void CDlgTimeSelection::OnDateChange(NMHDR*, LRESULT* pResult) {
  ShowDuration();
  if (pResult) *pResult = 0;
}

void CDlgTimeSelection::OnOK() {
  // UpdateData overwrites the members, so the old dates are kept to put back when the order is
  // refused. Equal times are accepted.
  DATE start = m_start, end = m_end;
  if (!UpdateData(TRUE)) return;
  if (celdra::LinearDays(m_start) > celdra::LinearDays(m_end)) {
    TBox(kOrderMessage, MB_OK | MB_ICONWARNING);
    m_start = start;
    m_end = end;
    return;
  }
  if (!m_isolated)
    if (CMainFrameBase* frame = CMainFrameDispatcher::GetMainFrame()) frame->SetTimeSpan(m_start, m_end);
  EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CDlgTimeSelectionEx, CDlgTimeSelection)
ON_BN_CLICKED(IDC_HOST_TIME_SCENARIO, &CDlgTimeSelectionEx::OnScenarioSpan)
END_MESSAGE_MAP()

BOOL CDlgTimeSelectionEx::OnInitDialog() {
  CDlgTimeSelection::OnInitDialog();
  ShowDlgItem(this, IDC_HOST_TIME_SCENARIO, TRUE);
  return TRUE;
}

void CDlgTimeSelectionEx::OnScenarioSpan() {
  CMainFrameBase* frame = CMainFrameDispatcher::GetMainFrame();
  if (!frame) return;
  m_start = frame->GetStartTime();
  m_end = frame->GetEndTime();
  // The pickers must be filled first, because ShowDuration reads them and not the members.
  UpdateData(FALSE);
  ShowDuration();
}
