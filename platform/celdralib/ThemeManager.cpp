/*
 * Keeps one process-wide stack of theme tones; Pop restores the tone before.
 */
#include "celdralib/ThemeManager.h"

CThemeManager& CThemeManager::instance() {
  static CThemeManager manager;
  return manager;
}

void CThemeManager::Push(int tone) { m_tones.push_back(tone); }

void CThemeManager::Pop() {
  if (!m_tones.empty()) m_tones.pop_back();
}
