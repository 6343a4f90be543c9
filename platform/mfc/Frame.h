#pragma once
// Frame windows. A frame holds one active view and routes commands to it before its own map; an
// MDI main frame routes to its active child frame first. The application and the plug-ins come
// after the main frame in the host's chain (host/Commands.h), so they are not routed to here.
//
// Frames made by a template are heap objects that delete themselves when their window goes.
#include <vector>

#include "mfc/Document.h"
#include "mfc/Wnd.h"

#define AFX_IDW_PANE_FIRST 0xE900
#define FWS_ADDTOTITLE 0x00008000L

class CMDIFrameWnd;

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
public:
  CFrameWnd() = default;
  ~CFrameWnd() override;

  // Creates the frame window (a child of pParentWnd for an MDI child, else top-level) with the
  // caption of the context's document; the frame's OnCreate makes the view from the context.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  // A view of the context's class as a child pane (id nID), added to the context's document.
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

  virtual CView* GetActiveView() const { return m_pViewActive; }
  virtual void SetActiveView(CView* pView, BOOL bNotify = TRUE);
  virtual CDocument* GetActiveDocument();
  virtual CFrameWnd* GetActiveFrame() { return this; }
  virtual void ActivateFrame(int nCmdShow = -1);
  virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  // Lays the pane out over the client area left free by the frame's bars.
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  // The client area that the bars leave for the pane.
  virtual CRect GetPaneRect();
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // The update-UI pass of a command as the frame routes it: its state, and whether any handler
  // answered (without one the command is disabled).
  BOOL UpdateCommand(UINT nID, CCmdUI& ui);

  // Frames made by a template delete themselves when their window goes; a frame that someone
  // else owns (the host's main frame) keeps the default.
  BOOL m_bAutoDelete = FALSE;

protected:
  int OnCreate(LPCREATESTRUCT lpcs);
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  void OnSize(UINT nType, int cx, int cy);
  void OnClose();
  void OnDestroy();
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

  CView* m_pViewActive = nullptr;
};

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)
public:
  // An MDI child is a child window of the main MDI frame (pParentWnd, else the application's
  // main window, which must be one).
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  CMDIFrameWnd* GetMDIFrame() const;
  void MDIActivate();
  void MDIDestroy() { DestroyWindow(); }
  void ActivateFrame(int nCmdShow = -1) override;

protected:
  void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)
public:
  CFrameWnd* GetActiveFrame() override;
  CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
  void MDIActivate(CWnd* pWndActivate);
  // Kept for compatibility: activates the child (null: none).
  void SetActiveChild(CFrameWnd* child);
  // Open child frames, oldest first.
  const std::vector<CMDIChildWnd*>& GetChildFrames() const { return m_children; }
  // Active child first, then this frame's view and map.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // The child frames ask for this.
  void AddChildFrame(CMDIChildWnd* child);
  void RemoveChildFrame(CMDIChildWnd* child);

  // Docked views: a child frame laid into the dock band along the right edge of the client
  // area (a third of its width), the docked frames stacked top to bottom, rather than floating
  // over the MDI area. It stays a child frame: it is activated and routes commands like any
  // other. False for a window that is not one of this frame's children; docking twice is a no-op.
  BOOL DockChildFrame(CMDIChildWnd* child);
  BOOL IsChildFrameDocked(const CMDIChildWnd* child) const;
  const std::vector<CMDIChildWnd*>& GetDockedFrames() const { return m_docked; }
  // Lays the docked frames out again (after a size change, a docked frame gone).
  void RecalcLayout(BOOL bNotify = TRUE) override;

private:
  void LayoutDockedFrames();
  std::vector<CMDIChildWnd*> m_children;
  std::vector<CMDIChildWnd*> m_docked;
  CFrameWnd* m_pActiveChild = nullptr;
};
