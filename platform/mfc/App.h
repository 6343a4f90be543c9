#pragma once
// The application object and document templates. One CWinApp exists at a time (AfxGetApp); it
// owns the templates added to it and deletes them when it is destroyed. The document/view
// classes here carry their runtime classes; their behaviour is added where the windows need it.
#include <list>

#include "mfc/Wnd.h"

#include "mfc/Document.h"

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)
public:
  CWnd* m_pMainWnd = nullptr;
  virtual CWnd* GetMainWnd() { return m_pMainWnd; }
  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }
  // Idle-time work (update-UI passes); true while more is wanted.
  virtual BOOL OnIdle(LONG lCount);
};

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)
public:
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  HINSTANCE m_hInstance = nullptr;
  CString m_strAppName;
  LPCTSTR m_pszAppName = nullptr;

  // The application takes ownership of the template.
  void AddDocTemplate(CDocTemplate* pTemplate);
  POSITION GetFirstDocTemplatePosition() const;
  CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  int GetDocTemplateCount() const { return static_cast<int>(m_templates.size()); }
  virtual void DoWaitCursor(int nCode) { AfxDoWaitCursor(nCode); }

private:
  std::list<CDocTemplate*> m_templates;
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();

// Documents, views and frames (their templates included) come with the application.
#include "mfc/Document.h"
#include "mfc/Frame.h"
#include "mfc/View.h"
