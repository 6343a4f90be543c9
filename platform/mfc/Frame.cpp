/*
 * Builds frame windows around a view, passes commands down to that view and, for the MDI main
 * frame, tracks its child frames. LoadFrame hands the create context to CreateEx, and OnCreate
 * takes it back out of the creation parameters to make the view, so the view exists before
 * LoadFrame returns. A child frame enters its main frame's m_children after creation and leaves it
 * in OnDestroy. The order of m_children decides which child takes over next, and m_docked holds a
 * subset of the same pointers; neither list owns its frames.
 */
#include "mfc/Frame.h"

#include <algorithm>

#include "mfc/App.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
// The size a new child frame gets inside the main frame.
constexpr int kChildFrameWidth = 800;
constexpr int kChildFrameHeight = 600;
}  // namespace

CFrameWnd::~CFrameWnd() {
  if (m_hWnd) DestroyWindow();
}

BOOL CFrameWnd::LoadFrame(UINT, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  CString title = pContext && pContext->m_pCurrentDoc ? pContext->m_pCurrentDoc->GetTitle() : CString();
  // FWS_ADDTOTITLE is a flag of the framework, not a window style, so it is masked out before the
  // style reaches the window system. The fixed size applies to a top-level frame too. Without a
  // document in the context the caption starts out empty.
  return CreateEx(0, nullptr, title, dwDefaultStyle & ~FWS_ADDTOTITLE, 0, 0, kChildFrameWidth, kChildFrameHeight,
                  pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr, pContext);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  // Returning -1 from the create handler makes the window creation fail, which LoadFrame's caller
  // sees as FALSE.
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  // The cast is unchecked: whoever creates a frame must pass a CCreateContext or null as the
  // creation parameter.
  auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
  if (!OnCreateClient(lpcs, context)) return -1;
  return 0;
}

// A context without a view class is no error: the frame is then created without a view. When a
// class is given, a view that can't be made fails the whole frame.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (pContext && pContext->m_pNewViewClass) return CreateView(pContext) != nullptr;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  // The class is checked before anything is created, because the static_cast below relies on the
  // object being a CView.
  if (!pContext || !pContext->m_pNewViewClass || !pContext->m_pNewViewClass->IsDerivedFrom(RUNTIME_CLASS(CView)))
    return nullptr;
  auto* view = static_cast<CView*>(pContext->m_pNewViewClass->CreateObject());
  if (!view) return nullptr;
  // Set before Create, so that a view whose creation fails already knows it has to delete itself.
  view->m_bAutoDelete = TRUE;
  CRect client;
  GetClientRect(&client);
  // A view whose creation fails deletes itself.
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, nID, pContext)) return nullptr;
  // Only the first view becomes active by itself, and without an OnActivateView call; later views
  // need SetActiveView.
  if (!m_pViewActive) m_pViewActive = view;
  return view;
}

// The new view is stored before anyone is notified, so a handler that asks for the active view
// already gets the new one. The old view hears of its deactivation first, then the new one of its
// activation. Selecting the current view again notifies nobody, and null leaves the frame without
// an active view.
void CFrameWnd::SetActiveView(CView* pView, BOOL bNotify) {
  CView* old = m_pViewActive;
  if (pView == old) return;
  m_pViewActive = pView;
  if (bNotify) {
    if (old) old->OnActivateView(FALSE, pView, old);
    if (pView) pView->OnActivateView(TRUE, pView, old);
  }
}

CDocument* CFrameWnd::GetActiveDocument() {
  CView* v = GetActiveView();
  return v ? v->GetDocument() : nullptr;
}

void CFrameWnd::ActivateFrame(int nCmdShow) { ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow); }

// The views are initialized first, then the caption and layout are brought up to date, and the
// frame is shown last, so it appears with its contents in place.
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  if (pDoc) {
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos) {
      CView* v = pDoc->GetNextView(pos);
      // A document can have views in several frames; those of other frames are left alone, so
      // opening a second window doesn't initialize the first one again.
      if (v->GetParentFrame() == this) v->OnInitialUpdate();
    }
  }
  OnUpdateFrameTitle(TRUE);
  RecalcLayout();
  if (bMakeVisible) ActivateFrame();
}

// Without an active document the caption stays as it is.
void CFrameWnd::OnUpdateFrameTitle(BOOL) {
  if (CDocument* doc = GetActiveDocument()) SetWindowText(doc->GetTitle());
}

CRect CFrameWnd::GetPaneRect() {
  CRect r;
  GetClientRect(&r);
  return r;
}

void CFrameWnd::RecalcLayout(BOOL) {
  // The pane is found by its id, so a view created under another id is not laid out here. There is
  // no pane while the frame is still being created or when it has no view.
  CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST);
  if (!pane) return;
  CRect r = GetPaneRect();
  // An override of GetPaneRect may leave less than nothing in a small window; negative sizes are
  // clamped to 0.
  pane->MoveWindow(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // The call is virtual, so in an MDI main frame a size change also moves the docked frames.
  RecalcLayout();
}

void CFrameWnd::OnClose() {
  // Closing the window of a document closes the document when this is its last frame.
  CDocument* doc = GetActiveDocument();
  if (doc) {
    // Counts views, not frames. With one view in each of two frames, closing the first finds
    // others = 1 and destroys just that window; closing the second finds 0 and closes the
    // document. Two views inside this same frame also give 0.
    int others = 0;
    POSITION pos = doc->GetFirstViewPosition();
    while (pos) {
      CView* v = doc->GetNextView(pos);
      if (v->GetParentFrame() != this) ++others;
    }
    if (others == 0) {
      doc->OnCloseDocument();
      // The closing is now up to the document, so the frame must not go on to destroy its window
      // here.
      return;
    }
  }
  DestroyWindow();
}

void CFrameWnd::OnDestroy() {
  // A parent gets its destroy message before its child windows go, so the pointer is dropped while
  // the view still exists and no command can be routed to a dead view afterwards.
  m_pViewActive = nullptr;
  CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy() {
  // After this an auto-deleting frame no longer exists, so callers must not touch its members once
  // the window is destroyed.
  if (m_bAutoDelete) delete this;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The view first (and its document through it), then the frame's own map.
  if (CView* view = GetActiveView(); view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::UpdateCommand(UINT nID, CCmdUI& ui) {
  ui.m_nID = nID;
  return ui.DoUpdate(this, TRUE);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  // The downcast turns a parent of another class into null, which then fails like a missing one.
  CWnd* parent = pParentWnd ? pParentWnd : AfxGetMainWnd();
  auto* mdi = DYNAMIC_DOWNCAST(CMDIFrameWnd, parent);
  if (!mdi || !mdi->GetSafeHwnd()) {
    // Nothing was created; the frame goes as a failed window would.
    PostNcDestroy();
    return FALSE;
  }
  if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle | WS_CHILD, mdi, pContext)) return FALSE;
  // Registered only once the window exists. Until then MDIActivate ignores the frame, so code that
  // runs during its creation can't make it the active child.
  mdi->AddChildFrame(this);
  return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const { return DYNAMIC_DOWNCAST(CMDIFrameWnd, GetParent()); }

void CMDIChildWnd::MDIActivate() {
  if (CMDIFrameWnd* mdi = GetMDIFrame()) mdi->MDIActivate(this);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
  CFrameWnd::ActivateFrame(nCmdShow);
  MDIActivate();
}

void CMDIChildWnd::OnDestroy() {
  // Done while the window still has its parent, since GetMDIFrame finds the main frame through
  // GetParent. This handler replaces the base one in the message map, so the base is called
  // explicitly.
  if (CMDIFrameWnd* mdi = GetMDIFrame()) mdi->RemoveChildFrame(this);
  CFrameWnd::OnDestroy();
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() { return m_pActiveChild ? m_pActiveChild : this; }

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
  // A child is never reported as maximized. The result is null when the active frame is not a
  // CMDIChildWnd.
  if (pbMaximized) *pbMaximized = FALSE;
  return DYNAMIC_DOWNCAST(CMDIChildWnd, m_pActiveChild);
}

// Null, or a window that is no CMDIChildWnd, clears the active child; a child that is not
// registered changes nothing. With children A, B, C, activating A gives B, C, A, and when A then
// closes, C becomes active.
void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
  auto* child = DYNAMIC_DOWNCAST(CMDIChildWnd, pWndActivate);
  if (child && std::find(m_children.begin(), m_children.end(), child) == m_children.end()) return;
  m_pActiveChild = child;
  if (child) {
    // The most recently active child is the last: it takes over when the active one closes.
    m_children.erase(std::find(m_children.begin(), m_children.end(), child));
    m_children.push_back(child);
  }
}

void CMDIFrameWnd::SetActiveChild(CFrameWnd* child) {
  if (!child) {
    m_pActiveChild = nullptr;
    return;
  }
  if (auto* mdiChild = DYNAMIC_DOWNCAST(CMDIChildWnd, child);
      mdiChild && std::find(m_children.begin(), m_children.end(), mdiChild) != m_children.end()) {
    MDIActivate(mdiChild);
  } else {
    // A frame outside m_children can be active as well: it receives commands first but never
    // enters the list.
    m_pActiveChild = child;
  }
}

void CMDIFrameWnd::AddChildFrame(CMDIChildWnd* child) {
  // A new child goes to the end without becoming active, so it is next in line to take over.
  // Adding it twice has no effect.
  if (child && std::find(m_children.begin(), m_children.end(), child) == m_children.end()) m_children.push_back(child);
}

void CMDIFrameWnd::RemoveChildFrame(CMDIChildWnd* child) {
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it != m_children.end()) m_children.erase(it);
  // The child must already be out of m_children here, or back() could return the very frame that
  // is closing.
  if (m_pActiveChild == child) m_pActiveChild = m_children.empty() ? nullptr : m_children.back();
  if (auto d = std::find(m_docked.begin(), m_docked.end(), child); d != m_docked.end()) {
    m_docked.erase(d);
    LayoutDockedFrames();
  }
}

BOOL CMDIFrameWnd::DockChildFrame(CMDIChildWnd* child) {
  // Requiring a registered child keeps m_docked a subset of m_children, so RemoveChildFrame clears
  // both and no docked pointer outlives its frame.
  if (!child || std::find(m_children.begin(), m_children.end(), child) == m_children.end()) return FALSE;
  if (!IsChildFrameDocked(child)) m_docked.push_back(child);
  LayoutDockedFrames();
  return TRUE;
}

BOOL CMDIFrameWnd::IsChildFrameDocked(const CMDIChildWnd* child) const {
  return std::find(m_docked.begin(), m_docked.end(), child) != m_docked.end();
}

void CMDIFrameWnd::RecalcLayout(BOOL bNotify) {
  CFrameWnd::RecalcLayout(bNotify);
  LayoutDockedFrames();
}

// With a pane rectangle 1000 wide and 100 high and three docked frames, width is 333 and left is
// 667, and the bands run 0-33, 33-66 and 66-100. Each band starts where the one before ends, so
// rounding leaves no gaps. The pane itself isn't narrowed and lies under the same area.
void CMDIFrameWnd::LayoutDockedFrames() {
  if (m_docked.empty() || !GetSafeHwnd()) return;
  CRect r = GetPaneRect();
  int width = r.Width() / 3;
  int count = static_cast<int>(m_docked.size());
  int left = r.right - width;
  for (int i = 0; i < count; ++i) {
    // Integer bands that cover the whole height: the last one takes the remainder.
    int top = r.top + r.Height() * i / count;
    int bottom = r.top + r.Height() * (i + 1) / count;
    m_docked[static_cast<size_t>(i)]->MoveWindow(left, top, std::max(0, width), std::max(0, bottom - top));
  }
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (m_pActiveChild && m_pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
