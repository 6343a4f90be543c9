/*
 * Keeps one suspension count for the whole process, so separate holders add to the same number.
 */
#include "celdralib/AutoSave.h"

namespace {
int g_inhibitCount = 0;
}

void CAutoSave::Inhibit(bool inhibit) {
  if (inhibit) {
    ++g_inhibitCount;
  } else if (g_inhibitCount > 0) {
    --g_inhibitCount;
  }
}

bool CAutoSave::IsInhibited() { return g_inhibitCount > 0; }
int CAutoSave::InhibitCount() { return g_inhibitCount; }
