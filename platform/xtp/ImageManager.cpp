/*
 * Keeps one icon per command and rounds sizes to the screen scale, through process-wide instances
 * created on first use.
 */
#include "xtp/ImageManager.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CXTPImageManager, CCmdTarget)

BOOL CXTPImageManager::SetIcon(UINT nCommand, const XTP_VECTOR_ICON& icon) {
  // Just the first drawing is required; the other three may be empty.
  if (nCommand == 0 || icon.svg[0].empty() || icon.size <= 0) return FALSE;
  m_icons[nCommand] = icon;
  return TRUE;
}

const XTP_VECTOR_ICON* CXTPImageManager::GetIcon(UINT nCommand) const {
  auto it = m_icons.find(nCommand);
  return it == m_icons.end() ? nullptr : &it->second;
}

CXTPImageManager* XTPImageManager() {
  static CXTPImageManager manager;
  return &manager;
}

CXTPDpi& CXTPDpi::Instance() {
  static CXTPDpi dpi;
  return dpi;
}

bool CXTPDpi::SetScale(double scale) {
  // NaN would pass the <= 0 test alone.
  if (!std::isfinite(scale) || scale <= 0) return false;
  m_scale = scale;
  return true;
}

// Halves round away from zero: 5 at 1.5 gives 8.
int CXTPDpi::ScaleX(int x) const { return static_cast<int>(std::lround(x * m_scale)); }
