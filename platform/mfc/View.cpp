/*
 * Connects views to their frame and document, and runs printing and print preview. A view joins
 * its document while its window is created and leaves it when the window or the object goes.
 * Printing writes straight to a PDF, whereas the preview calls the same printing overrides but
 * draws each page into a bitmap. The preview then takes the old view's place in the frame until
 * ClosePreview restores it.
 */
#include "mfc/View.h"

#include <filesystem>

#include "mfc/App.h"
#include "mfc/MessageBox.h"
#include "mfc/Resources.h"
#include "win/Module.h"

// CView is abstract and gets type information only; CPreviewView can also be created by class,
// which DoPrintPreview needs for CreateObject.
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNCREATE(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPreviewView, CView)
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnPreviewClose)
END_MESSAGE_MAP()

namespace {
// A preview page is the printed page at the screen's resolution.
int PreviewDots(int points) { return MulDiv(points, GetSystemDpi(), kPrinterDpi); }
}  // namespace

CView::~CView() {
  // The frame must forget this view before it goes, or it would keep a dangling active view.
  // Without a window there is no parent to ask.
  if (CFrameWnd* frame = m_hWnd ? GetParentFrame() : nullptr; frame && frame->GetActiveView() == this)
    frame->SetActiveView(nullptr, FALSE);
  if (m_pDocument) m_pDocument->RemoveView(this);  // may delete the document
}

int CView::OnCreate(LPCREATESTRUCT lpcs) {
  // Returning -1 makes window creation fail, and the document is then never joined.
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
  if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::PostNcDestroy() {
  if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
    frame->SetActiveView(nullptr, FALSE);
  if (m_pDocument) m_pDocument->RemoveView(this);
  // Must stay last, since no member may be touched afterwards.
  if (m_bAutoDelete) delete this;
}

void CView::OnPaint() {
  CPaintDC dc(this);
  // Runs before OnDraw so that an override can set the mapping; on screen its CPrintInfo is null.
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

void CView::OnActivateView(BOOL, CView*, CView*) {}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CView*) { OnEndPrinting(pDC, pInfo); }

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  if (!pInfo) return FALSE;
  if (pInfo->m_bPreview) return TRUE;
  return pInfo->m_pPD->DoModal() == IDOK;
}

void CView::OnFilePrint() {
  CPrintInfo info;
  if (!OnPreparePrinting(&info)) return;
  CString path = info.m_pPD->GetPathName();
  if (!afx::PrintViewToPdf(this, &info, path))
    AfxMessageBox(L"The print could not be written to " + path + L".", MB_OK | MB_ICONEXCLAMATION);
}

void CView::OnFilePrintPreview() {
  // A static initializer runs once, so the message is registered on the first preview only. The
  // function's address serves to find the module this code lives in.
  static const bool registered = [] {
    AfxRegisterStringResource(ModuleFromAddress(reinterpret_cast<const void*>(&PreviewDots)), AFX_IDP_COMMAND_FAILURE,
                              L"Failed to execute the command.");
    return true;
  }();
  (void)registered;
  auto* state = new CPrintPreviewState;
  if (!DoPrintPreview(AFX_IDW_PREVIEW_BAR, this, RUNTIME_CLASS(CPreviewView), state)) {
    AfxMessageBox(AFX_IDP_COMMAND_FAILURE, MB_OK);
    // After a failure the state still belongs to this function; after success the preview deletes
    // it.
    delete state;
  }
}

BOOL CView::DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                           CPrintPreviewState* pState) {
  CFrameWnd* frame = GetParentFrame();
  if (!frame || !pPrintView || !pState || !AfxFindToolbarResource(nIDResource)) return FALSE;
  if (!pPreviewViewClass || !pPreviewViewClass->IsDerivedFrom(RUNTIME_CLASS(CPreviewView))) return FALSE;
  auto* preview = static_cast<CPreviewView*>(pPreviewViewClass->CreateObject());
  if (!preview) return FALSE;
  preview->m_bAutoDelete = TRUE;
  preview->m_nToolbarId = nIDResource;
  CRect pane = frame->GetPaneRect();
  if (!preview->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, pane, frame, AFX_IDW_PANE_FIRST + 1)) return FALSE;
  if (!preview->SetPrintView(pPrintView)) {
    // With m_bAutoDelete set, destroying the window also deletes the preview. Its state pointer is
    // still null here, so the caller's pState survives.
    preview->DestroyWindow();
    return FALSE;
  }
  // Must be read before SetActiveView replaces it. The state is handed over only now, when no
  // failure can follow, so it never has two owners.
  pState->pViewActiveOld = frame->GetActiveView();
  preview->m_pPreviewState = pState;
  if (pState->pViewActiveOld) pState->pViewActiveOld->ShowWindow(SW_HIDE);
  frame->SetActiveView(preview);
  return TRUE;
}

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() {
  for (HBITMAP b : m_pages) ::DeleteObject(b);
  delete m_pPreviewState;
}

BOOL CPreviewView::SetPrintView(CView* pPrintView) {
  if (!pPrintView) return FALSE;
  CPrintInfo info;
  info.m_bPreview = TRUE;
  if (!pPrintView->OnPreparePrinting(&info)) return FALSE;
  m_pPrintView = pPrintView;
  int width = PreviewDots(kPrintPageWidthPt);
  int height = PreviewDots(kPrintPageHeightPt);
  UINT first = info.GetMinPage();
  // Caps the preview at kMaxPrintPages pages, counted from the first page.
  UINT last = std::min<UINT>(info.GetMaxPage(), first + afx::kMaxPrintPages - 1);
  CDC pageDc;
  // The printed view can end the run early by clearing m_bContinuePrinting. Each page has its own
  // bitmap and its own DC, so DC settings do not carry over to the next page.
  for (UINT page = first; page <= last && info.m_bContinuePrinting; ++page) {
    HBITMAP bitmap = ::CreateBitmap(width, height, 1, 32, nullptr);
    if (!bitmap) return FALSE;
    m_pages.push_back(bitmap);
    pageDc.Attach(CreatePrinterDC(GetBitmapSurface(bitmap), width, height, GetSystemDpi()));
    pageDc.SetPrinting(TRUE);
    pageDc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    // OnBeginPrinting needs a DC, so it waits for the first page's.
    if (page == first) pPrintView->OnBeginPrinting(&pageDc, &info);
    info.m_nCurPage = page;
    pPrintView->OnPrepareDC(&pageDc, &info);
    info.m_rectDraw.SetRect(0, 0, width, height);
    // The rectangle starts as the full page in device units and is converted only after
    // OnPrepareDC has set the mapping, so OnPrint receives it in the view's logical units.
    pageDc.DPtoLP(&info.m_rectDraw);
    pPrintView->OnPrint(&pageDc, &info);
    // Covers both ways out of the loop, the last page and an early stop, while this page's DC
    // still exists.
    if (page == last || !info.m_bContinuePrinting) pPrintView->OnEndPrinting(&pageDc, &info);
    ::DeleteDC(pageDc.Detach());
  }
  return TRUE;
}

HBITMAP CPreviewView::GetPageBitmap(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

BOOL CPreviewView::SavePages(const CString& directory) const {
  for (int i = 0; i < GetPageCount(); ++i) {
    // Files count from 1 though the index starts at 0: page 0 goes to page-1.png.
    std::filesystem::path p = std::filesystem::path(directory.str()) / ("page-" + std::to_string(i + 1) + ".png");
    if (!SaveBitmapAsPng(m_pages[static_cast<size_t>(i)], p.string().c_str())) return FALSE;
  }
  return TRUE;
}

void CPreviewView::OnDraw(CDC* pDC) {
  if (m_pages.empty() || !pDC) return;
  CDC mem;
  mem.Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
  // The old bitmap is kept so that it can be selected back before the DC is deleted, which leaves
  // the page bitmap free for later use.
  HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), m_pages.front());
  pDC->BitBlt(0, 0, PreviewDots(kPrintPageWidthPt), PreviewDots(kPrintPageHeightPt), &mem, 0, 0, SRCCOPY);
  ::SelectObject(mem.GetSafeHdc(), old);
  ::DeleteDC(mem.Detach());
}

void CPreviewView::ClosePreview() {
  CFrameWnd* frame = GetParentFrame();
  // Copied to a local first, because DestroyWindow deletes this object along with its state.
  CView* old = m_pPreviewState ? m_pPreviewState->pViewActiveOld : nullptr;
  // Activating the old view first means PostNcDestroy no longer finds the preview active and does
  // not reset the frame to no view.
  if (frame) frame->SetActiveView(old);
  if (old) old->ShowWindow(SW_SHOW);
  DestroyWindow();  // deletes the preview and its state
}
