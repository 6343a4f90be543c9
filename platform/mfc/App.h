#pragma once
// The application object and document templates. One CWinApp exists at a time (AfxGetApp); it
// owns the templates added to it and deletes them when it is destroyed. The document/view
// classes here carry their runtime classes; their behaviour is added where the windows need it.
#include <list>

#include "mfc/Wnd.h"

struct __POSITION {};
using POSITION = __POSITION*;

class CDocTemplate;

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

class CDocument;

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
public:
  ~CDocTemplate() override = default;
  UINT m_nIDResource = 0;
  CRuntimeClass* m_pDocClass = nullptr;
  CRuntimeClass* m_pFrameClass = nullptr;
  CRuntimeClass* m_pViewClass = nullptr;
  virtual POSITION GetFirstDocPosition() const { return nullptr; }
  virtual CDocument* GetNextDoc(POSITION& pos) const;

protected:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
};

class CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)
public:
  CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
      : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}
};

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
public:
  CDocTemplate* m_pDocTemplate = nullptr;
  CString m_strTitle;
  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : L""; }
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
};

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
public:
  CDocument* m_pDocument = nullptr;
  CDocument* GetDocument() const { return m_pDocument; }
  virtual void OnDraw(CDC* pDC) = 0;
};

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
public:
  virtual CView* GetActiveView() const { return m_pViewActive; }
  virtual void SetActiveView(CView* pView) { m_pViewActive = pView; }
  virtual CFrameWnd* GetActiveFrame() { return this; }

protected:
  CView* m_pViewActive = nullptr;
};

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)
public:
  CFrameWnd* GetActiveFrame() override { return m_pActiveChild ? m_pActiveChild : this; }
  void SetActiveChild(CFrameWnd* child) { m_pActiveChild = child; }

protected:
  CFrameWnd* m_pActiveChild = nullptr;
};

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)
};
