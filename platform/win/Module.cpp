/*
 * Maps the platform's module calls onto the dynamic loader and keeps a table of loaded libraries
 * with reference counts. Static initialisers run inside dlopen and hand their entry points to
 * RegisterDllEntry, which queues them while a load is in progress; LoadPluginLibrary then runs the
 * queue and looks at the resulting state to accept or refuse the library. FreeLibrary goes the
 * other way: detach, listeners, dlclose. All of this shares the one State object returned by S(),
 * and an entry's state field prevents a second detach.
 */
#include "win/Module.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <vector>

#include "win/System.h"
#include "win/Text.h"

namespace {

struct LoadedLibrary {
  void* handle = nullptr;
  HINSTANCE module = nullptr;
  int references = 0;
  std::wstring path;
};

struct State {
  std::vector<LoadedLibrary> libraries;
  // Entry points stay owned by whoever registered them; only their addresses are kept here, so
  // each must be unregistered before its storage goes away.
  std::vector<DllEntryPoint*> entries;
  std::vector<DllEntryPoint*> pending;
  // A depth rather than a flag, because a static initialiser may itself load a library; attaches
  // wait until the outermost dlopen has returned.
  int loading = 0;
  std::map<int, std::function<void(HINSTANCE)>> listeners;
  int nextListener = 1;
};

State& S() {
  static State state;
  return state;
}

thread_local std::wstring g_lastLoadError;

HINSTANCE ModuleOfHandle(void* handle) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) return nullptr;
  // l_ld points at the object's dynamic section, an address inside the mapping, so the lookup
  // yields the same base address as for any other address in that library.
  return ModuleFromAddress(map->l_ld);
}

void RunAttach(DllEntryPoint* p) {
  bool ok = false;
  try {
    // A null entry counts as a failed start-up, just like one that returns FALSE.
    ok = p->entry && p->entry(p->module, DLL_PROCESS_ATTACH, nullptr);
  } catch (...) {
    ok = false;  // an exception out of start-up is a failed start-up
  }
  p->state = ok ? DllEntryPoint::State::Attached : DllEntryPoint::State::Failed;
}

void RunDetach(DllEntryPoint* p) {
  try {
    if (p->entry) p->entry(p->module, DLL_PROCESS_DETACH, nullptr);
  } catch (...) {
    // Nothing can refuse an unload; the library goes away regardless.
  }
}

void RunPendingAttaches() {
  auto& s = S();
  // The entry leaves the queue before it runs, and both conditions are tested again each round,
  // because an attach may load another library and drain the queue from within.
  while (s.loading == 0 && !s.pending.empty()) {
    DllEntryPoint* p = s.pending.front();
    s.pending.erase(s.pending.begin());
    RunAttach(p);
  }
}

DllEntryPoint* EntryOf(HINSTANCE module) {
  for (DllEntryPoint* p : S().entries) {
    if (p->module == module) return p;
  }
  return nullptr;
}

void NotifyUnload(HINSTANCE module) {
  // Copied: a listener may remove itself.
  auto listeners = S().listeners;
  // The copy also means that a listener removed by an earlier one during this round is still
  // called.
  for (auto& [key, fn] : listeners) fn(module);
}

// The pointer leads into the vector and is valid only until a library is added or erased.
LoadedLibrary* Loaded(HMODULE module) {
  for (auto& l : S().libraries) {
    if (l.module == module) return &l;
  }
  return nullptr;
}

}  // namespace

HINSTANCE ModuleFromAddress(const void* address) {
  Dl_info info{};
  if (!address || dladdr(address, &info) == 0) return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

HMODULE GetModuleHandleW(LPCWSTR name) {
  if (!name) {
    static HMODULE program = [] {
      void* self = dlopen(nullptr, RTLD_LAZY);
      HMODULE m = self ? ModuleOfHandle(self) : nullptr;
      return m;
    }();
    return program;
  }
  std::wstring wanted = name;
  for (auto& l : S().libraries) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path serves
    // as the base name. For "/opt/a.so" the base is "a.so". The comparison is case-sensitive.
    std::wstring base = l.path.substr(l.path.find_last_of(L'/') + 1);
    if (l.path == wanted || base == wanted) return l.module;
  }
  return nullptr;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  std::wstring path;
  if (!module || module == GetModuleHandleW(nullptr)) {
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    // readlink writes no terminator, so the length it returned bounds the text.
    if (n > 0) path = win::FromUtf8(std::string_view(exe, static_cast<size_t>(n)));
  } else {
    Dl_info info{};
    if (dladdr(module, &info) && info.dli_fname) path = win::FromUtf8(info.dli_fname);
  }
  if (path.empty()) return 0;
  // A long path is cut to leave room for the terminator: 10 characters into a buffer of 4 copies 3
  // and returns 3.
  DWORD n = std::min<DWORD>(static_cast<DWORD>(path.size()), size - 1);
  std::wmemcpy(buffer, path.c_str(), n);
  buffer[n] = 0;
  return n;
}

HMODULE LoadPluginLibrary(const std::wstring& path, std::wstring& error) {
  auto& s = S();
  error.clear();
  if (path.empty()) {
    error = L"No library was named.";
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  ++s.loading;
  // RTLD_NOW makes unresolved functions fail here instead of at their first call, and RTLD_LOCAL
  // keeps one plug-in's symbols from satisfying another's.
  void* handle = dlopen(win::ToUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL);
  --s.loading;
  if (!handle) {
    const char* why = dlerror();
    error =
        L"Cannot load the library " + path + L": " + (why ? win::FromUtf8(why) : std::wstring(L"unknown error")) + L".";
    SetLastError(ERROR_MOD_NOT_FOUND);
    RunPendingAttaches();
    return nullptr;
  }
  HINSTANCE module = ModuleOfHandle(handle);
  if (LoadedLibrary* known = Loaded(module)) {
    known->references++;  // each load holds one reference of the dynamic loader too
    return module;
  }
  RunPendingAttaches();
  // A library that registered no entry point gives null here and is accepted without any start-up.
  DllEntryPoint* entry = EntryOf(module);
  if (entry && entry->state == DllEntryPoint::State::Detached) RunAttach(entry);  // still mapped from an earlier load
  if (entry && entry->state == DllEntryPoint::State::Failed) {
    // As on the platform, a refused start-up is followed by the detach before the unload.
    RunDetach(entry);
    entry->state = DllEntryPoint::State::Failed;
    NotifyUnload(module);
    dlclose(handle);
    error = L"The library " + path + L" refused to load: its start-up (DllMain) failed.";
    SetLastError(ERROR_DLL_INIT_FAILED);
    return nullptr;
  }
  s.libraries.push_back({handle, module, 1, path});
  return module;
}

HMODULE LoadLibraryW(LPCWSTR path) {
  HMODULE m = LoadPluginLibrary(path ? path : L"", g_lastLoadError);
  return m;
}

std::wstring GetLastLoadError() { return g_lastLoadError; }

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  if (!name) return nullptr;
  void* handle = nullptr;
  if (LoadedLibrary* l = Loaded(module)) handle = l->handle;
  else if (module == GetModuleHandleW(nullptr)) handle = RTLD_DEFAULT;
  if (!handle) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* symbol = dlsym(handle, name);
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
  auto& s = S();
  LoadedLibrary* l = Loaded(module);
  if (!l) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The handle is copied because the erase below invalidates l. After two loads, the first call
  // leaves one reference and only balances its dlopen; the second runs the full unload.
  void* handle = l->handle;
  if (--l->references > 0) {
    dlclose(handle);
    return TRUE;
  }
  std::erase_if(s.libraries, [module](const LoadedLibrary& x) { return x.module == module; });
  if (DllEntryPoint* entry = EntryOf(module); entry && entry->state == DllEntryPoint::State::Attached) {
    RunDetach(entry);
    // Marked so that UnregisterDllEntry does not detach again, and so that a later load attaches
    // afresh if the library stayed mapped.
    entry->state = DllEntryPoint::State::Detached;
  }
  NotifyUnload(module);
  dlclose(handle);
  return TRUE;
}

int AddModuleUnloadListener(std::function<void(HINSTANCE)> listener) {
  auto& s = S();
  int key = s.nextListener++;
  s.listeners[key] = std::move(listener);
  return key;
}

void RemoveModuleUnloadListener(int key) { S().listeners.erase(key); }

void RegisterDllEntry(DllEntryPoint* point) {
  if (!point) return;
  auto& s = S();
  s.entries.push_back(point);
  if (s.loading > 0) s.pending.push_back(point);
  else RunAttach(point);
}

void UnregisterDllEntry(DllEntryPoint* point) {
  if (!point) return;
  auto& s = S();
  if (point->state == DllEntryPoint::State::Attached) {
    RunDetach(point);
    point->state = DllEntryPoint::State::Detached;
  }
  // Removing it from both lists leaves no dangling pointer; an entry still pending is dropped
  // without ever having been attached or detached.
  std::erase(s.entries, point);
  std::erase(s.pending, point);
}
