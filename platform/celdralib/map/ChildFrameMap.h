#pragma once
// The host's base of the map windows' frames: a frame with a toolbar of its own above the view.
// It makes the controls of the host's map commands on that toolbar: their buttons, with the
// host's captions and icons, and the host's popup combo at 33016.
#include "celdralib/ChildFrameWithToolbar.h"

// The host's toolbar combo of its map windows; its kind is the host's (0: the map-tool list).
class CControlComboBoxPopup : public CXTPControlComboBox {
  DECLARE_DYNCREATE(CControlComboBoxPopup)
public:
  CControlComboBoxPopup() = default;
  int Kind = 0;
  CXTPControl* Clone(BOOL bRecursive) override;
};

class CChildFrameMap : public CChildFrameWithToolbar<CMDIChildWnd> {
  DECLARE_DYNCREATE(CChildFrameMap)
public:
  // The host's map commands on a map toolbar; none of them has a handler here.
  static constexpr UINT kSaveTimeline = 57603;
  static constexpr UINT kPrint = 57607;
  static constexpr UINT kHostCommand32807 = 32807;
  static constexpr UINT kHostCommand149 = 149;
  static constexpr UINT kMapToolsCombo = 33016;

  CChildFrameMap() = default;
  ~CChildFrameMap() override = default;

  // For a toolbar record of one of the host's map commands: its control with the host's
  // caption (a CControlComboBoxPopup at 33016), and true. Any other record: false, unchanged.
  BOOL OnCreateControl(LPCREATECONTROLSTRUCT lpCreateControl);
};
