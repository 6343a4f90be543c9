#pragma once
// Modules: the program and every shared library it has loaded. A module's HINSTANCE is the
// address its shared object is loaded at, so any address inside it names it. Plug-ins are
// loaded through LoadPluginLibrary, which runs their DllMain and refuses one whose start-up
// fails; unloading runs the detach and then tells every listener the module is gone.
#include <functional>
#include <string>

#include "win/Types.h"

// The module containing `address` (code or data), or null.
HINSTANCE ModuleFromAddress(const void* address);
// The program itself for a null name; otherwise a loaded module whose file name matches.
HMODULE GetModuleHandleW(LPCWSTR name);
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
#define GetModuleHandle GetModuleHandleW
#define GetModuleFileName GetModuleFileNameW

// Loads a shared library and runs its DllMain attach. On failure returns null and sets `error`
// to a sentence naming the library and the reason. Loading a library again counts a reference.
HMODULE LoadPluginLibrary(const std::wstring& path, std::wstring& error);
HMODULE LoadLibraryW(LPCWSTR path);  // the same, the reason left in GetLastError
#define LoadLibrary LoadLibraryW
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// Drops a reference; the last one runs DllMain detach, the unload listeners and unloads it.
BOOL FreeLibrary(HMODULE module);
// The reason for the last failed load in this thread.
std::wstring GetLastLoadError();

// Called with the module about to be unloaded (after its detach, before its code goes away),
// so that registries can drop what the module registered. Returns a key for removal.
int AddModuleUnloadListener(std::function<void(HINSTANCE)> listener);
void RemoveModuleUnloadListener(int key);

// The DllMain of one shared library, registered by win/DllEntry.h from the library's static
// initialisation.
using DllMainProc = BOOL (*)(HINSTANCE, DWORD, LPVOID);
struct DllEntryPoint {
  enum class State { Pending, Attached, Failed, Detached };
  DllMainProc entry = nullptr;
  HINSTANCE module = nullptr;
  State state = State::Pending;
};
// Runs the attach now, or, while LoadPluginLibrary is loading, once every static initialiser of
// the library has run.
void RegisterDllEntry(DllEntryPoint* point);
// Runs the detach when the attach succeeded and no detach ran yet; forgets the entry.
void UnregisterDllEntry(DllEntryPoint* point);
