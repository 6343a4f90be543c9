#pragma once
// Include in exactly one source of a shared library that defines
//   extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
// Its DllMain then runs with DLL_PROCESS_ATTACH when the library is loaded and with
// DLL_PROCESS_DETACH when it is unloaded. Under LoadPluginLibrary the attach waits until every
// static initialiser of the library has run (so DllMain sees all of the library's globals) and
// the detach runs before any of them is destroyed. A second inclusion in the same library is a
// duplicate-symbol link error.
#include "win/Module.h"

extern "C" __attribute__((visibility("hidden"))) BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

namespace win_dll_entry {
class ModuleEntry {
public:
  ModuleEntry() {
    m_point.entry = &DllMain;
    m_point.module = ModuleFromAddress(this);
    RegisterDllEntry(&m_point);
  }
  ~ModuleEntry() { UnregisterDllEntry(&m_point); }
  ModuleEntry(const ModuleEntry&) = delete;
  ModuleEntry& operator=(const ModuleEntry&) = delete;

private:
  DllEntryPoint m_point;
};
}  // namespace win_dll_entry

__attribute__((visibility("hidden"))) win_dll_entry::ModuleEntry g_moduleDllEntry;
