#pragma once
// The host's DPI manager: the screen's scale factor (1.0 at 96 dots per inch, shared with the
// kit's CXTPDpi), toolbar loading at that scale, and the vector icons of commands taken from the
// SVG map into the kit's image managers.
//
// A toolbar may have a hi-DPI variant (a second toolbar resource with larger buttons); it is used
// from a scale of kHiDPIScale on.
#include <map>
#include <vector>

#include "xtp/CommandBars.h"

class CDPIManager {
public:
  static constexpr double kHiDPIScale = 1.5;

  static CDPIManager& instance();

  // A factor <= 0 or not finite is refused (false).
  bool SetScale(double scale);
  double GetScale() const;
  // Pixels at the current scale for a size given at 96 dots per inch.
  int Scale(int pixels96) const;

  void RegisterHiDPIToolbar(UINT toolbarId, UINT hiDpiToolbarId);
  // The toolbar id to load at the current scale: the hi-DPI variant's from kHiDPIScale on,
  // else (or with no variant) toolbarId itself.
  UINT GetHiDPI(UINT toolbarId) const;

  // Fills the bar's controls from toolbar resource toolbarId (with bHiDPI, the GetHiDPI variant
  // when one is registered and found), searched along the module chain from the caller's module.
  // With bLoadIcons the commands' vector icons go to the bar's image manager too. False, bar
  // unchanged, when there is no bar or no such resource.
  BOOL LoadToolbar(CXTPCommandBar* pCommandBar, UINT toolbarId, BOOL bLoadIcons, BOOL bHiDPI);
  BOOL LoadToolbar(HINSTANCE first, CXTPCommandBar* pCommandBar, UINT toolbarId, BOOL bLoadIcons, BOOL bHiDPI);

  // Sets the kit's global image manager's icons of `count` commands from the SVG map. Every id
  // that has an icon gets it; false when any has none (or ids is null with count > 0).
  bool SetVectorIcons(const UINT* ids, int count);
  // Sets the icons of the buttons of toolbar resource toolbarId (from the caller's module along the
  // chain) in pImageManager, or the kit's global manager when null. False when there is no such
  // toolbar or any of its buttons has no icon.
  BOOL SetImageManagerIcons(UINT toolbarId, CXTPImageManager* pImageManager = nullptr);
  BOOL SetImageManagerIcons(HINSTANCE first, UINT toolbarId, CXTPImageManager* pImageManager);
  // Sets the host's tooltip look on the command bars (title and description, width scaled).
  void InitializeTooltipContext(CXTPCommandBars* pCommandBars);

  // The icon size in pixels at the current scale.
  int GetIconSize() const { return Scale(16); }

  // What was done, for whoever checks it.
  struct ToolbarLoad {
    CXTPCommandBar* bar = nullptr;
    UINT requestedId = 0;
    UINT loadedId = 0;
    bool icons = false;
  };
  const std::vector<ToolbarLoad>& GetToolbarLoads() const { return m_loads; }

private:
  CDPIManager() = default;
  bool SetIcons(CXTPImageManager* manager, UINT nCommand) const;

  std::map<UINT, UINT> m_hiDpi;
  std::vector<ToolbarLoad> m_loads;
};
