#pragma once
// Views: the client pane of a frame, showing one document. A view's commands come after the
// frame routed them to it; what it does not handle goes to its document.
//
// Printing runs in the framework's order: OnPreparePrinting (DoPreparePrinting shows the print
// dialog), OnBeginPrinting, for each page OnPrepareDC then OnPrint, OnEndPrinting. Each print
// is one PDF file; see mfc/Print.h.
#include "mfc/Document.h"
#include "mfc/Print.h"
#include "mfc/Wnd.h"

class CFrameWnd;
struct CPrintPreviewState;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
public:
  ~CView() override;

  CDocument* m_pDocument = nullptr;
  // Views made by a frame delete themselves when their window goes.
  BOOL m_bAutoDelete = FALSE;
  CDocument* GetDocument() const { return m_pDocument; }

  virtual void OnDraw(CDC* pDC) = 0;
  virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
  virtual void OnInitialUpdate() {}
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

  virtual BOOL OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
  virtual void OnBeginPrinting(CDC*, CPrintInfo*) {}
  virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    OnDraw(pDC);
    (void)pInfo;
  }
  virtual void OnEndPrinting(CDC*, CPrintInfo*) {}
  virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CView* pView);

  // Own map, then the document's.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // The print dialog (through the UI driver) for a print; for a preview nothing is asked.
  // False when the user cancelled.
  BOOL DoPreparePrinting(CPrintInfo* pInfo);
  // Opens the preview of pPrintView in this view's frame: a view of pPreviewViewClass (a
  // CPreviewView) over the frame's pane, with the preview toolbar nIDResource. The preview owns
  // pState from then on. False when the toolbar resource or the preview view cannot be made; the
  // caller keeps pState then.
  BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                      CPrintPreviewState* pState);

  // Runs one print into the PDF the print dialog names; used by the print commands.
  void OnFilePrint();
  void OnFilePrintPreview();

protected:
  CView() = default;
  int OnCreate(LPCREATESTRUCT lpcs);
  void OnPaint();
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()
};

// The preview state the framework keeps while a preview is open.
struct CPrintPreviewState {
  UINT nIDMainPane = AFX_IDW_PANE_FIRST_VIEW;
  CView* pViewActiveOld = nullptr;
  static constexpr UINT AFX_IDW_PANE_FIRST_VIEW = 0xE900;
};

// The framework's preview: renders the pages of the printed view into pictures (one per page,
// at the screen's resolution) and shows the first. It is closed by AFX_ID_PREVIEW_CLOSE or by
// ClosePreview, which gives the frame its view back.
class CPreviewView : public CView {
  DECLARE_DYNCREATE(CPreviewView)
public:
  CPreviewView();
  ~CPreviewView() override;

  // Lays out the pages of pPrintView; false when its OnPreparePrinting refused.
  virtual BOOL SetPrintView(CView* pPrintView);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  // The picture of one page (0-based), null outside the range; the preview keeps it.
  HBITMAP GetPageBitmap(int index) const;
  // Writes page-1.png, page-2.png ... into an existing directory; false on the first write error.
  BOOL SavePages(const CString& directory) const;
  void ClosePreview();

  CPrintPreviewState* m_pPreviewState = nullptr;
  CView* m_pPrintView = nullptr;
  UINT m_nToolbarId = 0;

protected:
  void OnDraw(CDC* pDC) override;
  void OnPreviewClose() { ClosePreview(); }
  DECLARE_MESSAGE_MAP()

private:
  std::vector<HBITMAP> m_pages;
};

#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_ID_PREVIEW_PRINT 0xE304
// The framework's own preview toolbar resource.
#define AFX_IDW_PREVIEW_BAR 9191
#define AFX_IDP_COMMAND_FAILURE 0xF108
