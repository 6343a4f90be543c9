#pragma once
// Dialogs. A dialog's window and controls come from its template in the resource tables (the
// constructing module's own first, then the chain); OnInitDialog runs when they exist and, as the
// base, writes the members into the controls. DoModal hands the dialog to the UI driver
// (mfc/UiDriver.h) and returns when it ends: EndDialog from a handler (OnOK after a successful
// UpdateData(TRUE), OnCancel), or IDCANCEL at once when no driver is installed. A modeless
// dialog (Create) lives until DestroyWindow.
#include <memory>
#include <vector>

#include "mfc/DataExchange.h"
#include "mfc/MessageBox.h"
#include "mfc/Resources.h"
#include "mfc/UiDriver.h"

class CDialog : public CWnd, public IModalWindow {
  DECLARE_DYNAMIC(CDialog)
public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Modeless; FALSE when the template is missing or the window could not be made.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  using CWnd::Create;
  // IDOK, IDCANCEL or the value given to EndDialog; -1 when the template is missing.
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();
  virtual void DoDataExchange(CDataExchange* pDX);
  // FALSE when an exchange failed (its message shown, the control focused, the member kept).
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  UINT GetTemplateID() const { return m_nIDTemplate; }
  BOOL IsModal() const { return m_bModal; }
  BOOL IsModalEnded() const override { return m_bEnded; }
  INT_PTR GetModalResult() const override { return m_nModalResult; }
  void EndModalLoop(INT_PTR result) override;

  // The control and message of the last failed exchange (control 0: none since the last
  // successful UpdateData).
  struct ExchangeFailure {
    int controlId = 0;
    CString message;
  };
  const ExchangeFailure& GetLastExchangeFailure() const { return m_lastFailure; }

  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  // Checks nIDCheckButton and clears the other buttons from nIDFirst to nIDLast.
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  // The checked button's id in the range, 0 when none is.
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID) { m_nDefID = nID; }
  DWORD GetDefID() const { return m_nDefID; }

  CWnd* m_pParentWnd = nullptr;

protected:
  virtual void OnOK();
  virtual void OnCancel();
  // Makes the window and the template's controls and sends WM_INITDIALOG. A style of 0 is the
  // template's (a captioned popup when it gives none); property pages pass WS_CHILD.
  BOOL CreateFromTemplate(CWnd* pParentWnd, DWORD dwStyle);
  LRESULT HandleInitDialog(WPARAM, LPARAM);
  LRESULT HandleClose(WPARAM, LPARAM);

  UINT m_nIDTemplate = 0;
  HINSTANCE m_hTemplateModule = nullptr;
  BOOL m_bModal = FALSE;
  BOOL m_bEnded = FALSE;
  INT_PTR m_nModalResult = -1;
  UINT m_nDefID = IDOK;
  ExchangeFailure m_lastFailure;

  DECLARE_MESSAGE_MAP()
};

// Shows or hides, enables or disables one control of a dialog; nothing when it has none.
void ShowDlgItem(CWnd* pDialog, int nID, BOOL bShow);
void EnableDlgItem(CWnd* pDialog, int nID, BOOL bEnable);

// Template helpers: one control of a dialog template.
inline DialogControlResource DlgControl(std::wstring className, UINT id, std::wstring text = {}, DWORD style = 0) {
  DialogControlResource c;
  c.className = std::move(className);
  c.id = id;
  c.text = std::move(text);
  c.style = style;
  return c;
}
