// A valid plug-in with the six entry points and no framework objects: Install notes itself, and
// SendPluginMessage answers what it was sent so that the host's data records can be checked
// (2502: the toolbar id at byte offset 8 of the record; any other message: the message + 1,
// or 0 when data was given for it).
#include <cstdint>
#include <cstring>

#include "TraceEvents.h"

#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

PLUGIN_EXPORT bool IsValidPlugIn() { return true; }
PLUGIN_EXPORT int Install() {
  TraceEvent("echo-installed");
  return 0;
}
PLUGIN_EXPORT unsigned int Uninstall() { return 0; }
PLUGIN_EXPORT unsigned int SendPluginMessage(unsigned int message, void* data) {
  if (message == 2502) {
    if (!data) return 0;
    std::uint32_t id = 0;
    std::memcpy(&id, static_cast<const char*>(data) + 8, sizeof id);
    return id;
  }
  return data ? 0 : message + 1;
}
PLUGIN_EXPORT const wchar_t* GetDescription() { return L"Plug-in that echoes its messages"; }
PLUGIN_EXPORT bool IsUninstallable() { return true; }
