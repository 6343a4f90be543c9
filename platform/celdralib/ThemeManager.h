#pragma once
// The host's theme manager: dialogs run inside a pushed theme tone and pop it when they end.
#include <vector>

class CThemeManager {
public:
  static CThemeManager& instance();

  void Push(int tone);
  // Pops the innermost tone; popping an empty stack is ignored.
  void Pop();
  // The tone in force: the innermost pushed one, 0 (the host's own) with none pushed.
  int CurrentTone() const { return m_tones.empty() ? 0 : m_tones.back(); }
  int Depth() const { return static_cast<int>(m_tones.size()); }

private:
  std::vector<int> m_tones;
};
