#pragma once
// The three frames of the colour-map windows: the host's map frame with one toolbar, "Map",
// whose mask, background and (except in the DOC frame) statistics entries are popup combos.
// The revisit frame's statistics popup offers only the four statistics a revisit map takes.
#include "celdralib/map/ChildFrameMap.h"
#include "types/ColormapTypes.h"

// The kind of a CControlComboBoxPopupEx in Tessil: what the combo shows.
enum ColormapComboKind : int { COMBO_MASK = 0, COMBO_STATISTIC = 1, COMBO_BACKGROUND = 2 };

class CChildFrameMapColormap : public CChildFrameMap {
  DECLARE_DYNCREATE(CChildFrameMapColormap)
public:
  CChildFrameMapColormap();
  ~CChildFrameMapColormap() override = default;

  bool IsRevisit() const { return m_bRevisit; }
  // Sets the kind of the combo of that id on the frame's toolbar, when it is a
  // CControlComboBoxPopupEx (the kit's own control of that id is left alone).
  void SetComboKind(UINT nID, ColormapComboKind kind);

protected:
  int OnCreate(LPCREATESTRUCT lpcs);
  BOOL OnCreateControl(LPCREATECONTROLSTRUCT lpCreateControl);
  LRESULT OnRefreshMetrics(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  bool m_bRevisit = false;
};

class CChildFrameMapColormapDOC : public CChildFrameMapColormap {
  DECLARE_DYNCREATE(CChildFrameMapColormapDOC)
public:
  CChildFrameMapColormapDOC();

protected:
  DECLARE_MESSAGE_MAP()
};

class CChildFrameMapColormapRevisit : public CChildFrameMapColormap {
  DECLARE_DYNCREATE(CChildFrameMapColormapRevisit)
public:
  CChildFrameMapColormapRevisit();

protected:
  DECLARE_MESSAGE_MAP()
};

// Builds one popup combo of `kind` into the record: its drop-down is submenu `submenu` of menu
// `menuId`, `width` pixels wide. Without the menu the record gets no control, and the control
// and popup bar made for it are released.
void CreateComboBoxPopup(LPCREATECONTROLSTRUCT lpCreateControl, CXTPCommandBars* pCommandBars, UINT menuId,
                         int submenu, ColormapComboKind kind, int width);

// The number of the registered window message "WM_REFRESHMETRICS", registered at load.
extern const UINT WM_REFRESHMETRICS;
