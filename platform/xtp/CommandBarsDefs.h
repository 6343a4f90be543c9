#pragma once
// The command-bar kit's shared vocabulary: bar and control kinds, button styles, control flags,
// docking positions, and the record the kit hands to a site while it creates a control.
#include "mfc/CmdTarget.h"

class CXTPControl;
class CXTPCommandBar;
class CMenu;

enum XTPBarPosition {
  xtpBarTop = 0,
  xtpBarBottom = 1,
  xtpBarLeft = 2,
  xtpBarRight = 3,
  xtpBarFloating = 4,
  xtpBarPopup = 5,
  xtpBarListBox = 6,
  xtpBarNone = 7,
};

enum XTPBarType {
  xtpBarTypeMenuBar = 0,
  xtpBarTypeNormal = 1,
  xtpBarTypePopup = 2,
};

enum XTPControlType {
  xtpControlError = 0,
  xtpControlButton = 1,
  xtpControlPopup = 2,
  xtpControlButtonPopup = 3,
  xtpControlSplitButtonPopup = 4,
  xtpControlComboBox = 5,
  xtpControlEdit = 6,
  xtpControlCustom = 7,
  xtpControlLabel = 8,
};

enum XTPButtonStyle {
  xtpButtonAutomatic = 0,
  xtpButtonCaption = 1,
  xtpButtonIcon = 2,
  xtpButtonIconAndCaption = 3,
};

enum XTPControlFlags : DWORD {
  xtpFlagRightAlign = 0x01,
  xtpFlagSkipFocus = 0x02,
  xtpFlagLeftPopup = 0x04,
  xtpFlagManualUpdate = 0x08,
  xtpFlagNoMovable = 0x10,
  xtpFlagControlStretched = 0x20,
  xtpFlagShowPopupBarTip = 0x40,
  xtpFlagWrapRow = 0x80,
};

enum XTPControlHideFlags : DWORD {
  xtpNoHide = 0x00,
  xtpHideGeneric = 0x01,
  xtpHideWrap = 0x04,
  xtpHideDockingPosition = 0x10,
  xtpHideCustomize = 0x40,
};

using DROPEFFECT = DWORD;
#define DROPEFFECT_NONE 0u
#define DROPEFFECT_COPY 1u
#define DROPEFFECT_MOVE 2u

// Filled by the kit for each control it is about to create from a toolbar or menu resource and
// sent to the command bars' site (WM_XTP_CREATECONTROL). The site may change the kind and the
// button style, or hand over a control of its own in pControl (the kit then owns it).
struct XTP_COMMANDBARS_CREATECONTROL {
  HWND hwndParent = nullptr;
  CXTPControl* pControl = nullptr;
  BOOL bToolBar = FALSE;  // from a toolbar resource (else a menu)
  CXTPCommandBar* pCommandBar = nullptr;
  UINT nID = 0;
  LPCTSTR lpszCaption = nullptr;
  int nIndex = 0;
  XTPControlType controlType = xtpControlButton;
  XTPButtonStyle buttonStyle = xtpButtonAutomatic;
  CMenu* pMenu = nullptr;
  BOOL bExpandControl = FALSE;
};
using LPCREATECONTROLSTRUCT = XTP_COMMANDBARS_CREATECONTROL*;

#define WM_XTP_CREATECONTROL (WM_USER + 9401)

namespace xtp_detail {
template <class T, auto Fn>
bool CallCreateControl(CCmdTarget* t, AFX_MSGCALL& c) {
  c.result = (static_cast<T*>(t)->*Fn)(reinterpret_cast<LPCREATECONTROLSTRUCT>(c.lParam)) ? TRUE : FALSE;
  return true;
}
}  // namespace xtp_detail

// Message-map entry: `OnCreateControl(LPCREATECONTROLSTRUCT)` answering non-zero when it handled
// the record.
#define ON_XTP_CREATECONTROL() \
  AFX_ENTRY(WM_XTP_CREATECONTROL, 0, 0, 0, (&::xtp_detail::CallCreateControl<ThisClass, &ThisClass::OnCreateControl>))
