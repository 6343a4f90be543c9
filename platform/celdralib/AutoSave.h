#pragma once
// The host's automatic saving. Long commands suspend it; the suspension is counted so that
// nested holders compose, and saving resumes only when the last one releases.

class CAutoSave {
public:
  // true suspends automatic saving, false releases one suspension. A release without a
  // matching suspension is ignored rather than driving the count negative.
  static void Inhibit(bool inhibit);
  static bool IsInhibited();
  static int InhibitCount();
};

// Holds one suspension for a scope, so every exit (exceptions included) releases it.
class CAutoSaveInhibitor {
public:
  CAutoSaveInhibitor() { CAutoSave::Inhibit(true); }
  ~CAutoSaveInhibitor() { CAutoSave::Inhibit(false); }
  CAutoSaveInhibitor(const CAutoSaveInhibitor&) = delete;
  CAutoSaveInhibitor& operator=(const CAutoSaveInhibitor&) = delete;
};
