#pragma once
// The host's main frame: an MDI frame with the kit's command bars, the main menu, the main map's
// control (the scenario's root automation object) and the scenario's time span.
#include "celdralib/automation/Vormek.h"
#include "mfc/App.h"
#include "mfc/Menu.h"
#include "xtp/FrameWndBase.h"

// The framework's Edit menu commands.
#define ID_EDIT_UNDO 0xE12B
#define ID_EDIT_REDO 0xE12C

class CMainFrameBase : public CXTPFrameWndBase<CMDIFrameWnd> {
  DECLARE_DYNAMIC(CMainFrameBase)
public:
  CMainFrameBase();
  ~CMainFrameBase() override;

  // The main menu (the menu bar). LoadMainMenu replaces it by menu resource nIDResource of the
  // module chain; false, menu unchanged, when there is none.
  CMenu& GetMainMenu() { return m_mainMenu; }
  BOOL LoadMainMenu(UINT nIDResource);
  // Where merged plug-in menus go: the index of the first plug-in popup in the main menu;
  // -1 (the default): before the host's "&Window" popup, or at the end when it has none.
  void SetPluginMenuIndex(int index) { m_nPluginMenuIndex = index; }
  int GetPluginMenuIndex() const;

  UINT GetMainToolbarID() const { return m_nMainToolbarID; }
  void SetMainToolbarID(UINT nID) { m_nMainToolbarID = nID; }

  // The scenario's time span as automation dates (days since 1899-12-30 00:00 UTC).
  DATE GetStartTime() const { return m_start; }
  DATE GetEndTime() const { return m_end; }
  // False, span unchanged, when start is after end or either is not finite.
  BOOL SetTimeSpan(DATE start, DATE end);

  // The main map's control; an empty wrapper while no map is open.
  Vormek::CKelmor GetKelmor() const { return m_kelmor; }
  // The host sets the scenario's root object here (a borrowed pointer: the frame adds its own
  // reference); null closes the map.
  void SetKelmor(LPDISPATCH root);
  void SetKelmor(const Vormek::CKelmor& root);

  // The active MDI child's view, or the frame's own active view when no child is active.
  CView* GetActiveChildView();
  // A map view whose background or mask changed: repainted.
  void RefreshMapView(CView* view);

protected:
  // Lets each plug-in adjust a control the kit is creating (plug-in message 2200).
  int OnCreateControl(LPCREATECONTROLSTRUCT lpCreateControl);
  // The Edit menu's undo and redo, each enabled while the undo manager has something to do.
  void OnEditUndo();
  void OnEditRedo();
  void OnUpdateEditUndo(CCmdUI* pCmdUI);
  void OnUpdateEditRedo(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

private:
  CMenu m_mainMenu;
  int m_nPluginMenuIndex = -1;
  UINT m_nMainToolbarID = 0;
  DATE m_start = 0;
  DATE m_end = 0;
  Vormek::CKelmor m_kelmor;
};

class CMainFrameDispatcher {
public:
  // The application's main window as the host's main frame; null when there is none.
  static CMainFrameBase* GetMainFrame();
};

// The main map's control; empty when no main frame exists or no map is open.
Vormek::CKelmor GetKelmor();
