/*
 * Links documents, views and templates both ways and decides when a document is deleted. A
 * template creates the document first and then a frame whose view attaches to it. Closing runs the
 * other way: destroying the frames detaches the views, and an auto-delete document then deletes
 * itself. The m_closing flag and the m_bAutoDelete switch keep that deletion from happening twice
 * or too early, so a document pointer must not be used after a call that can close it.
 */
#include "mfc/Document.h"

#include <algorithm>

#include "mfc/App.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocument::~CDocument() {
  // Views outlive a document only when it is deleted by hand; they must not point at it.
  for (CView* v : m_views) v->m_pDocument = nullptr;
  // RemoveDocument only unlinks, so the template's list never keeps a pointer to a destroyed
  // document.
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
  m_strTitle = lpszTitle ? lpszTitle : L"";
  for (CView* v : m_views) {
    if (CFrameWnd* f = v->GetParentFrame()) f->OnUpdateFrameTitle(TRUE);
  }
}

void CDocument::AddView(CView* pView) {
  // Adding a view twice is ignored; a second entry would survive RemoveView, which erases one, and
  // keep the document from ever looking empty.
  if (!pView || std::find(m_views.begin(), m_views.end(), pView) != m_views.end()) return;
  m_views.push_back(pView);
  pView->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
  auto it = std::find(m_views.begin(), m_views.end(), pView);
  if (it == m_views.end()) return;
  m_views.erase(it);
  // The view is unlinked before the notification, because after OnChangedViewList neither the
  // document nor its members may be touched.
  pView->m_pDocument = nullptr;
  OnChangedViewList();  // may delete this
}

void CDocument::OnChangedViewList() {
  // While OnCloseDocument is destroying frames, the last view also arrives here; m_closing leaves
  // the deletion to that outer call.
  if (m_views.empty() && m_bAutoDelete && !m_closing) OnCloseDocument();
}

POSITION CDocument::GetFirstViewPosition() const { return m_views.empty() ? nullptr : afx::ToPosition(0); }

CView* CDocument::GetNextView(POSITION& pos) const {
  if (!pos) return nullptr;
  size_t i = afx::FromPosition(pos);
  if (i >= m_views.size()) {
    pos = nullptr;
    return nullptr;
  }
  // With two views the positions run 1, 2, then null: the position goes null as the last view is
  // returned, so a loop on pos ends without an extra call.
  pos = i + 1 < m_views.size() ? afx::ToPosition(i + 1) : nullptr;
  return m_views[i];
}

void CDocument::OnCloseDocument() {
  if (m_closing) return;
  m_closing = true;
  // Each frame's destruction removes its views from the list; take the frames first.
  std::vector<CFrameWnd*> frames;
  for (CView* v : m_views) {
    CFrameWnd* f = v->GetParentFrame();
    // A frame holding several views of this document is listed once, so it is destroyed once.
    if (f && std::find(frames.begin(), frames.end(), f) == frames.end()) frames.push_back(f);
  }
  for (CFrameWnd* f : frames) f->DestroyWindow();
  bool autoDelete = m_bAutoDelete;
  // Cleared for a document that is not auto-deleted: it survives the close and can be given views
  // and closed again.
  m_closing = false;
  if (autoDelete) delete this;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

// The links are cleared directly, since RemoveDocument would erase from the list being walked.
CDocTemplate::~CDocTemplate() {
  // The application deletes its templates last; documents still open lose their template.
  for (CDocument* d : m_docs) d->m_pDocTemplate = nullptr;
}

POSITION CDocTemplate::GetFirstDocPosition() const { return m_docs.empty() ? nullptr : afx::ToPosition(0); }

CDocument* CDocTemplate::GetNextDoc(POSITION& pos) const {
  if (!pos) return nullptr;
  size_t i = afx::FromPosition(pos);
  if (i >= m_docs.size()) {
    pos = nullptr;
    return nullptr;
  }
  pos = i + 1 < m_docs.size() ? afx::ToPosition(i + 1) : nullptr;
  return m_docs[i];
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
  if (!pDoc || std::find(m_docs.begin(), m_docs.end(), pDoc) != m_docs.end()) return;
  m_docs.push_back(pDoc);
  pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
  auto it = std::find(m_docs.begin(), m_docs.end(), pDoc);
  if (it == m_docs.end()) return;
  m_docs.erase(it);
  pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
  // This class check is what makes the static_cast below valid; CreateObject may still return
  // null.
  if (!m_pDocClass || !m_pDocClass->IsDerivedFrom(RUNTIME_CLASS(CDocument))) return nullptr;
  auto* doc = static_cast<CDocument*>(m_pDocClass->CreateObject());
  if (!doc) return nullptr;
  AddDocument(doc);
  return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  if (!m_pFrameClass || !m_pFrameClass->IsDerivedFrom(RUNTIME_CLASS(CFrameWnd))) return nullptr;
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  auto* frame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
  if (!frame) return nullptr;
  // Set before LoadFrame, so that a frame whose window fails to load frees itself and must not be
  // deleted here.
  frame->m_bAutoDelete = TRUE;
  // A frame that fails to load has deleted itself (PostNcDestroy).
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) return nullptr;
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  if (pFrame) pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CDocument* CDocTemplate::OpenDocumentFile(LPCTSTR, BOOL bMakeVisible) {
  CDocument* doc = CreateNewDocument();
  if (!doc) return nullptr;
  // Until a view holds it, the document is deleted here on failure, not by its views.
  BOOL autoDelete = doc->m_bAutoDelete;
  // A view that attaches and goes again during a failed frame creation would otherwise delete the
  // document while this function still holds it.
  doc->m_bAutoDelete = FALSE;
  CFrameWnd* frame = CreateNewFrame(doc, nullptr);
  doc->m_bAutoDelete = autoDelete;
  if (!frame || doc->GetViewCount() == 0) {
    if (frame) frame->DestroyWindow();
    // No view is left to trigger the deletion, so it is done by hand; the destructor also takes
    // the document off the template's list.
    if (doc->GetViewCount() == 0) delete doc;
    return nullptr;
  }
  CString title;
  // The counter belongs to the template and starts at Untitled1; a number is used up even if
  // OnNewDocument then fails. The title is set first, so OnNewDocument can replace it.
  title.Format(L"Untitled%u", ++m_nUntitledCount);
  doc->SetTitle(title);
  if (!doc->OnNewDocument()) {
    // Auto-delete is back in force here, so the frame takes its view along and the last view takes
    // the document.
    frame->DestroyWindow();
    return nullptr;
  }
  InitialUpdateFrame(frame, doc, bMakeVisible);
  return doc;
}

void CDocTemplate::CloseAllDocuments() {
  // Walks a copy, because each document that deletes itself is erased from m_docs.
  std::vector<CDocument*> docs = m_docs;
  for (CDocument* d : docs) d->OnCloseDocument();
}
