// A plug-in whose start-up refuses to run.
#include "TraceEvents.h"
#include "win/DllEntry.h"

extern "C" BOOL DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    TraceEvent("failing-attach");
    // FALSE makes the loader refuse the library, yet the detach call still follows, so both events
    // reach the trace.
    return FALSE;
  }
  if (reason == DLL_PROCESS_DETACH) TraceEvent("failing-detach");
  return TRUE;
}

extern "C" __attribute__((visibility("default"))) int PluginAnswer() { return 42; }
