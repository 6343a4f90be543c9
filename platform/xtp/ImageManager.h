#pragma once
// The kit's image manager: the icon of each command, here vector icons (SVG texts for the four
// variants: light background, dark background, and their disabled forms) at a pixel size.
// Command bars use their own manager when one is set, else the kit's global one.
#include <array>
#include <map>
#include <string>

#include "mfc/CmdTarget.h"

struct XTP_VECTOR_ICON {
  std::array<std::string, 4> svg;  // black, white, black disabled, white disabled
  int size = 16;                   // pixels
};

class CXTPImageManager : public CCmdTarget {
  DECLARE_DYNAMIC(CXTPImageManager)
public:
  CXTPImageManager() = default;
  // Sets (replaces) the icon of one command; false for command 0 or an icon with no drawing.
  BOOL SetIcon(UINT nCommand, const XTP_VECTOR_ICON& icon);
  BOOL HasIcon(UINT nCommand) const { return m_icons.count(nCommand) != 0; }
  // Null when the command has no icon.
  const XTP_VECTOR_ICON* GetIcon(UINT nCommand) const;
  void RemoveIcon(UINT nCommand) { m_icons.erase(nCommand); }
  void RemoveAll() { m_icons.clear(); }
  int GetCount() const { return static_cast<int>(m_icons.size()); }

private:
  std::map<UINT, XTP_VECTOR_ICON> m_icons;
};

// The kit's global image manager.
CXTPImageManager* XTPImageManager();

// The kit's DPI scaling: sizes given at 96 dots per inch, scaled by the screen's factor.
class CXTPDpi {
public:
  static CXTPDpi& Instance();
  // A factor <= 0 or not finite is refused (false) and the factor stays as it was.
  bool SetScale(double scale);
  double GetScale() const { return m_scale; }
  int ScaleX(int x) const;
  int ScaleY(int y) const { return ScaleX(y); }

private:
  double m_scale = 1.0;
};
inline CXTPDpi* XTPDpiHelper() { return &CXTPDpi::Instance(); }
