#pragma once
// Documents and document templates. A template makes a document, its frame and the frame's view
// from its three runtime classes and keeps the documents it opened; a document knows its views
// and closes their frames when it closes.
#include <vector>

#include "mfc/CmdTarget.h"
#include "mfc/String.h"

struct __POSITION {};
using POSITION = __POSITION*;

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;
class CWnd;

namespace afx {
// Positions of the framework's lists are 1-based indexes, so that null stays "no more".
inline POSITION ToPosition(size_t index) { return reinterpret_cast<POSITION>(index + 1); }
inline size_t FromPosition(POSITION pos) { return reinterpret_cast<size_t>(pos) - 1; }
}  // namespace afx

// What a frame needs to create the view of a document.
struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
public:
  CDocument() = default;
  ~CDocument() override;
  CDocument(const CDocument&) = delete;
  CDocument& operator=(const CDocument&) = delete;

  CDocTemplate* m_pDocTemplate = nullptr;
  CString m_strTitle;
  // The document is deleted when its last view goes.
  BOOL m_bAutoDelete = TRUE;

  const CString& GetTitle() const { return m_strTitle; }
  // Also renames every frame that shows the document.
  virtual void SetTitle(LPCTSTR lpszTitle);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  void AddView(CView* pView);
  void RemoveView(CView* pView);
  POSITION GetFirstViewPosition() const;
  CView* GetNextView(POSITION& pos) const;
  int GetViewCount() const { return static_cast<int>(m_views.size()); }

  virtual BOOL OnNewDocument() { return TRUE; }
  // Destroys the frames of every view; the document goes with its last view.
  virtual void OnCloseDocument();
  virtual void OnChangedViewList();
  // The document's own map, then its template's.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

private:
  std::vector<CView*> m_views;
  bool m_closing = false;
};

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
public:
  ~CDocTemplate() override;
  CDocTemplate(const CDocTemplate&) = delete;
  CDocTemplate& operator=(const CDocTemplate&) = delete;

  UINT m_nIDResource = 0;
  CRuntimeClass* m_pDocClass = nullptr;
  CRuntimeClass* m_pFrameClass = nullptr;
  CRuntimeClass* m_pViewClass = nullptr;

  virtual POSITION GetFirstDocPosition() const;
  virtual CDocument* GetNextDoc(POSITION& pos) const;
  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);
  int GetDocumentCount() const { return static_cast<int>(m_docs.size()); }

  // A new document of the template's class, already added to the template; null when the class
  // does not make documents.
  virtual CDocument* CreateNewDocument();
  // A new frame (with its view) for pDoc under the application's main window; null when the
  // frame class does not make frames or the window cannot be created.
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  // Sends the initial update to the frame's views and activates the frame.
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  // A new document in a new window (lpszPathName is not read: no document of ours has a file).
  // Null when any step fails; nothing half-made is left behind.
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE);
  // Closes every document of the template.
  void CloseAllDocuments();

protected:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
  UINT m_nUntitledCount = 0;

private:
  std::vector<CDocument*> m_docs;
};

class CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)
public:
  CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
      : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}
};
