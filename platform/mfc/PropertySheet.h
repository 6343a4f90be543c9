#pragma once
// Property sheets and their pages, as tabbed dialogs or as wizards. A sheet owns nothing: the
// pages are the caller's objects, added in order (the order is the page index). Each page gets
// its window, a child of the sheet made from its dialog template, when it is first activated;
// OnInitDialog runs once per page window, OnSetActive each time the page becomes current.
//
// Wizard buttons. Back, Next and Finish send the current page OnWizardBack / OnWizardNext
// (-1: stay, 0: the neighbouring page in index order, any other value: the page with that
// dialog id) and OnWizardFinish (TRUE ends the run with ID_WIZFINISH). A page may also activate
// another page itself and answer -1. SetWizardButtons and PressButton are posted to the sheet,
// as on the platform; the sheet pumps the queue after each button and each activation, so the
// buttons the user sees are always the last ones asked for.
//
// An exception (CException*) raised by a page's or the sheet's handler during the modal run
// ends the run: the windows are destroyed and DoModal rethrows it to its caller, which decides
// what a failed run means. Page windows are destroyed in reverse index order.
#include <vector>

#include "mfc/Dialog.h"

#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023    // 12323
#define ID_WIZNEXT 0x3024    // 12324
#define ID_WIZFINISH 0x3025  // 12325
#ifndef IDHELP
#define IDHELP 9
#endif

#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008

#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

#define PSH_WIZARD 0x00000020
#define PSH_HASHELP 0x00000200
#define PSP_HASHELP 0x00000020

#define PSM_PRESSBUTTON (WM_USER + 111)
#define PSM_SETWIZBUTTONS (WM_USER + 112)

class CPropertySheet;

struct PROPSHEETPAGE {
  DWORD dwFlags = PSP_HASHELP;
};

struct PROPSHEETHEADER {
  DWORD dwFlags = PSH_HASHELP;
  UINT nStartPage = 0;
};

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
public:
  CPropertyPage();
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  ~CPropertyPage() override;

  // The sheet the page was added to (null before AddPage).
  CPropertySheet* GetSheet() const { return m_pSheet; }

  // Becoming current: the first time the members are already in the controls (OnInitDialog);
  // later the controls are refreshed from the members. FALSE keeps the page from showing.
  virtual BOOL OnSetActive();
  // Leaving the page (tabbed sheets, OK): the controls are read and checked; FALSE stays.
  virtual BOOL OnKillActive();
  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnQueryCancel();
  virtual LRESULT OnWizardBack();
  virtual LRESULT OnWizardNext();
  virtual BOOL OnWizardFinish();

  PROPSHEETPAGE m_psp;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  // Enter and Escape inside a page are the sheet's: a page never ends itself.
  void OnOK() override;
  void OnCancel() override;

private:
  friend class CPropertySheet;
  BOOL CreatePage();
  CPropertySheet* m_pSheet = nullptr;
  UINT m_nIDCaption = 0;
  BOOL m_bFirstSetActive = TRUE;
};

class CPropertySheet : public CWnd, public IModalWindow {
  DECLARE_DYNAMIC(CPropertySheet)
public:
  CPropertySheet();
  explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;

  void AddPage(CPropertyPage* pPage);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int nPage) const;
  int GetPageIndex(const CPropertyPage* pPage) const;  // -1 when not added
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const { return m_nActive; }
  // The current page loses the focus (tabbed sheets: OnKillActive may refuse), the new one is
  // created when first shown and becomes current; FALSE when the change did not happen.
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage);

  void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
  CString GetTitle() const { return m_strCaption; }
  void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
  BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
  void SetWizardButtons(DWORD dwFlags);
  // The buttons in force (the last SetWizardButtons the sheet has taken from its queue).
  DWORD GetWizardButtons() const { return m_dwWizButtons; }
  void PressButton(int nButton);
  void EndDialog(int nEndID);

  // ID_WIZFINISH or IDCANCEL for a wizard, IDOK or IDCANCEL for a tabbed sheet; -1 when a page
  // template is missing or no page was added.
  virtual INT_PTR DoModal();

  BOOL IsModalEnded() const override { return m_bEnded; }
  INT_PTR GetModalResult() const override { return m_nModalResult; }
  void EndModalLoop(INT_PTR result) override;
  // next, back, finish: the wizard buttons as a user presses them; expect-page ID: the current
  // page's dialog id.
  bool DoDriverVerb(const CString& verb, const CString& argument, CString& error) override;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  PROPSHEETHEADER m_psh;
  CWnd* m_pParentWnd = nullptr;

protected:
  // Keeps the first exception of the run and ends it; the exception leaves DoModal.
  void AbortModal(CException* e);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnSetWizButtons(WPARAM, LPARAM lParam);
  LRESULT OnPressButton(WPARAM wParam, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  friend class CPropertyPage;
  void CreateButtons();
  void ApplyButtons();
  void UpdateHelpButton();
  void DestroyPages();
  void ForgetPage(CPropertyPage* page);
  // The page a wizard handler's answer names: -1 stay, 0 the neighbour, else a dialog id.
  int PageFromWizardResult(LRESULT result, int step) const;
  void OnBack();
  void OnNext();
  void OnFinish();
  void OnOk();
  void OnCancelButton();
  void OnApplyNow();

  std::vector<CPropertyPage*> m_pages;
  int m_nActive = -1;
  CString m_strCaption;
  DWORD m_dwWizButtons = 0;
  BOOL m_bEnded = FALSE;
  INT_PTR m_nModalResult = -1;
  CException* m_pPending = nullptr;
};
