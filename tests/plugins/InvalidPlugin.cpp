// A library with all six entry points whose IsValidPlugIn answers false: the host must refuse it
// and never call Install.
#include <cstdlib>

#include "TraceEvents.h"

#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

PLUGIN_EXPORT bool IsValidPlugIn() { return false; }
PLUGIN_EXPORT int Install() {
  TraceEvent("invalid-installed");
  return 0;
}
PLUGIN_EXPORT unsigned int Uninstall() { return 0; }
PLUGIN_EXPORT unsigned int SendPluginMessage(unsigned int, void*) { return 0; }
PLUGIN_EXPORT const wchar_t* GetDescription() { return L"Invalid plug-in"; }
PLUGIN_EXPORT bool IsUninstallable() { return false; }
