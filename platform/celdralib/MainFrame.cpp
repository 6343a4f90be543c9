/*
 * Runs the main window's share of the plug-in host: menu, scenario root, time span and undo
 * commands. Undo and redo go to the shared CCmdManager and then redraw the active view, and a
 * change of scenario root empties that history. The free GetKelmor reaches the root by way of the
 * application's main window, checked at run time to be this class.
 */
#include "celdralib/MainFrame.h"

#include <algorithm>
#include <cmath>

#include "celdralib/PluginBase.h"
#include "celdralib/Undo.h"
#include "mfc/Module.h"

IMPLEMENT_DYNAMIC(CMainFrameBase, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrameBase, CMDIFrameWnd)
ON_XTP_CREATECONTROL()
ON_COMMAND(ID_EDIT_UNDO, &CMainFrameBase::OnEditUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CMainFrameBase::OnUpdateEditUndo)
ON_COMMAND(ID_EDIT_REDO, &CMainFrameBase::OnEditRedo)
ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CMainFrameBase::OnUpdateEditRedo)
END_MESSAGE_MAP()

CMainFrameBase::CMainFrameBase() { m_mainMenu.CreateMenu(); }

// The undo history belongs to the scenario of this frame; its items may be a plug-in's code.
CMainFrameBase::~CMainFrameBase() { CCmdManager::instance().reset(); }

// noinline keeps this a call of its own, which AFX_CALLER_MODULE() needs to tell who called.
__attribute__((noinline)) BOOL CMainFrameBase::LoadMainMenu(UINT nIDResource) {
  CMenu loaded;
  // A failed load returns before the old menu is touched.
  if (!loaded.LoadMenu(AFX_CALLER_MODULE(), nIDResource)) return FALSE;
  m_mainMenu.DestroyMenu();
  m_mainMenu.CreateMenu();
  // Moved popup by popup: CMenu is not copyable.
  for (int i = 0; i < loaded.GetMenuItemCount(); ++i) {
    const CMenu::Item& item = loaded.Items()[static_cast<size_t>(i)];
    if (item.popup)
      m_mainMenu.AppendMenu(MF_POPUP | (item.flags & ~MF_POPUP), reinterpret_cast<UINT_PTR>(item.popup.get()),
                            item.text);
    else m_mainMenu.AppendMenu(item.flags, item.id, item.text);
  }
  return TRUE;
}

int CMainFrameBase::GetPluginMenuIndex() const {
  int count = m_mainMenu.GetMenuItemCount();
  if (count < 0) return 0;
  // A set index is capped at the end of the menu: 9 with four popups gives 4. Without one the
  // result is the place of "&Window", which is 2 in the host's own menu.
  if (m_nPluginMenuIndex >= 0) return std::min(m_nPluginMenuIndex, count);
  for (int i = 0; i < count; ++i) {
    const CMenu::Item& item = m_mainMenu.Items()[static_cast<size_t>(i)];
    if (item.popup && item.text == L"&Window") return i;
  }
  return count;
}

BOOL CMainFrameBase::SetTimeSpan(DATE start, DATE end) {
  // NaN compares false with everything, so start > end alone would let it through; equal ends are
  // accepted.
  if (!std::isfinite(start) || !std::isfinite(end) || start > end) return FALSE;
  m_start = start;
  m_end = end;
  return TRUE;
}

void CMainFrameBase::SetKelmor(LPDISPATCH root) {
  // Another scenario, or none: what could be undone belonged to the last one.
  if (root != m_kelmor.m_lpDispatch) CCmdManager::instance().reset();
  // AttachDispatch releases the old root and takes over a reference without adding one; adding
  // ours first keeps the object alive when both are the same.
  if (root) root->AddRef();
  m_kelmor.AttachDispatch(root);
}

void CMainFrameBase::SetKelmor(const Vormek::CKelmor& root) {
  if (root.m_lpDispatch != m_kelmor.m_lpDispatch) CCmdManager::instance().reset();
  m_kelmor = root;
}

CView* CMainFrameBase::GetActiveChildView() {
  CFrameWnd* frame = GetActiveFrame();
  return frame ? frame->GetActiveView() : nullptr;
}

int CMainFrameBase::OnCreateControl(LPCREATECONTROLSTRUCT lpCreateControl) {
  Vormek::CPluginRegistry::Broadcast(PLUGIN_MSG_CREATE_CONTROL, lpCreateControl);
  // A plug-in supplies the control by filling pControl during the broadcast.
  return lpCreateControl && lpCreateControl->pControl ? TRUE : FALSE;
}

void CMainFrameBase::OnEditUndo() {
  CCmdManager::instance().undo();
  if (CView* view = GetActiveChildView()) RefreshMapView(view);
}

void CMainFrameBase::OnEditRedo() {
  CCmdManager::instance().redo();
  if (CView* view = GetActiveChildView()) RefreshMapView(view);
}

void CMainFrameBase::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(CCmdManager::instance().canUndo()); }
void CMainFrameBase::OnUpdateEditRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(CCmdManager::instance().canRedo()); }

void CMainFrameBase::RefreshMapView(CView* view) {
  if (view && view->GetSafeHwnd()) view->Invalidate();
}

// Null when there is no main window or it is of another class; GetKelmor then returns an empty
// wrapper.
CMainFrameBase* CMainFrameDispatcher::GetMainFrame() { return DYNAMIC_DOWNCAST(CMainFrameBase, AfxGetMainWnd()); }

Vormek::CKelmor GetKelmor() {
  CMainFrameBase* frame = CMainFrameDispatcher::GetMainFrame();
  return frame ? frame->GetKelmor() : Vormek::CKelmor();
}
