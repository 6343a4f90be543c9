#pragma once
// CXTPCommandBars: the toolbars of one site (a frame), their docking rows, options, tooltip
// context and image manager. The command bars hold one reference to each toolbar they added.
//
// Docking: each position (top, bottom, left, right) has rows; a new toolbar opens a row of its
// own at the end of its position, DockRightOf moves a bar into another bar's row, just after it.
#include <vector>

#include "xtp/CommandBar.h"
#include "xtp/ImageManager.h"

class CWnd;

struct CXTPCommandBarsOptions {
  BOOL bDpiBitmapScaling = FALSE;
  BOOL bDpiGalleryItemScaling = FALSE;
  BOOL bShowExpandButtonAlways = TRUE;
  BOOL bToolBarScreenTips = TRUE;
  BOOL bToolBarAccelTips = FALSE;
  BOOL bLargeIcons = FALSE;
  void EnableDpiBitmapScaling(BOOL enable = TRUE) { bDpiBitmapScaling = enable; }
  void EnableDpiGalleryItemScaling(BOOL enable = TRUE) { bDpiGalleryItemScaling = enable; }
};

enum XTPToolTipStyle { xtpToolTipStandard = 0, xtpToolTipOffice = 1, xtpToolTipBalloon = 2 };

struct CXTPToolTipContext {
  XTPToolTipStyle style = xtpToolTipStandard;
  BOOL bShowTitleAndDescription = FALSE;
  BOOL bShowImage = FALSE;
  int nMaxTipWidth = 0;  // pixels; 0: no limit
  BOOL bInitialized = FALSE;
  void SetStyle(XTPToolTipStyle s) { style = s; }
  void ShowTitleAndDescription(BOOL show = TRUE) { bShowTitleAndDescription = show; }
  void ShowImage(BOOL show) { bShowImage = show; }
  void SetMaxTipWidth(int width) { nMaxTipWidth = width; }
};

// Where a docked bar sits: its position, its row there (0 first) and its place in the row.
struct XTP_DOCK_PLACE {
  XTPBarPosition position = xtpBarNone;
  int row = -1;
  int index = -1;
  friend bool operator==(const XTP_DOCK_PLACE&, const XTP_DOCK_PLACE&) = default;
};

class CXTPCommandBars : public CCmdTarget {
  DECLARE_DYNCREATE(CXTPCommandBars)
public:
  CXTPCommandBars() = default;
  ~CXTPCommandBars() override;
  CXTPCommandBars(const CXTPCommandBars&) = delete;
  CXTPCommandBars& operator=(const CXTPCommandBars&) = delete;

  // The window that receives the kit's notifications (WM_XTP_CREATECONTROL) and docks the bars.
  void SetSite(CWnd* pSite);
  CWnd* GetSite() const { return m_pSite; }
  // The command bars whose site is pSite (a frame), for drivers that reach a window's bars
  // without knowing the frame's class; null when none.
  static CXTPCommandBars* FromSite(const CWnd* pSite);

  // A new toolbar of pToolbarClass (a class derived from CXTPToolBar; null: CXTPToolBar) docked
  // at xtpBarTop/Bottom/Left/Right on a row of its own, or floating. Null for any other class or
  // position.
  CXTPToolBar* Add(LPCTSTR lpszName, XTPBarPosition barPosition, CRuntimeClass* pToolbarClass = nullptr);
  // The toolbar whose bar id is nID; null when none.
  CXTPToolBar* GetToolBar(UINT nID) const;
  int GetCount() const { return static_cast<int>(m_toolbars.size()); }
  CXTPToolBar* GetAt(int nIndex) const;
  // Undocks and releases the toolbar.
  void Remove(CXTPToolBar* pToolBar);

  // Moves pBar to pBarOnLeft's row, just right of it. False (nothing moved) when either is not
  // a docked toolbar of these command bars, or both are the same bar.
  BOOL DockRightOf(CXTPToolBar* pBar, CXTPToolBar* pBarOnLeft);
  // Puts the bar at the end of a new row of that position (floating: out of every row).
  BOOL DockCommandBar(CXTPToolBar* pBar, XTPBarPosition barPosition);
  XTP_DOCK_PLACE GetDockPlace(const CXTPCommandBar* pBar) const;
  // The bars of one row, left to right (empty for a row that does not exist).
  std::vector<CXTPToolBar*> GetDockRow(XTPBarPosition barPosition, int row) const;
  int GetDockRowCount(XTPBarPosition barPosition) const;

  // Own manager when one was set, else the kit's global one. The command bars take ownership of
  // a manager set here (a later one replaces and deletes it).
  CXTPImageManager* GetImageManager() const;
  void SetImageManager(CXTPImageManager* pImageManager);

  CXTPCommandBarsOptions* GetCommandBarsOptions() { return &m_options; }
  CXTPToolTipContext* GetToolTipContext() { return &m_toolTipContext; }
  BOOL IsCustomizeMode() const { return m_bCustomizeMode; }
  void SetCustomizeMode(BOOL mode) { m_bCustomizeMode = mode; }

private:
  using Row = std::vector<CXTPToolBar*>;
  std::vector<Row>* Rows(XTPBarPosition p);
  const std::vector<Row>* Rows(XTPBarPosition p) const;
  void Undock(CXTPToolBar* bar);

  CWnd* m_pSite = nullptr;
  std::vector<CXTPToolBar*> m_toolbars;
  std::vector<Row> m_rows[4];
  CXTPImageManager* m_pImageManager = nullptr;
  CXTPCommandBarsOptions m_options;
  CXTPToolTipContext m_toolTipContext;
  BOOL m_bCustomizeMode = FALSE;
};
