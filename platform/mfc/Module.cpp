/*
 * Maintains one process-wide chain state: extension libraries, registered modules, and the
 * resource and application handles. Library objects link and unlink themselves in their
 * constructors and destructor, while ModuleSearchOrder flattens the state into the list that
 * lookups walk. Termination and module unload share ForgetModule, which removes what a module left
 * behind.
 */
#include "mfc/Module.h"

#include <algorithm>

#include "mfc/Resources.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CCmdTarget)

namespace {
struct ChainState {
  std::vector<CDynLinkLibrary*> libraries;  // newest first
  std::vector<HINSTANCE> registered;        // modules with classes or resources, in order
  HINSTANCE resource = nullptr;
  HINSTANCE application = nullptr;
};

// A function-local static is built on first use, so library objects created during static
// initialisation already find it.
ChainState& Chain() {
  static ChainState state;
  return state;
}

// Deletes the module's library objects, so those still on the chain must have been allocated with
// new.
void ForgetModule(HINSTANCE module) {
  auto& c = Chain();
  // Libraries are deleted outside the loop: each destructor edits the list.
  std::vector<CDynLinkLibrary*> gone;
  for (CDynLinkLibrary* l : c.libraries) {
    if (l->m_hModule == module) gone.push_back(l);
  }
  for (CDynLinkLibrary* l : gone) delete l;
  afx::ForgetModuleClasses(module);
  afx::ForgetModuleResources(module);
  std::erase(c.registered, module);
  // With the override cleared, AfxGetResourceHandle falls back to the application's module.
  if (c.resource == module) c.resource = nullptr;
}

// Whatever a module left registered is dropped when its code goes away, so nothing points into
// an unloaded library.
const int g_unloadListener = AddModuleUnloadListener(&ForgetModule);
}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
  if (state.bInitialized) return TRUE;
  if (!hModule) return FALSE;
  state.hModule = hModule;
  state.hResource = hModule;
  state.bInitialized = TRUE;
  // Makes the module searchable even before a CDynLinkLibrary is created for it, though only at
  // the end of the order.
  afx::NoteModule(hModule);
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll) {
  auto& c = Chain();
  if (bAll) {
    // Iterates over a copy because each destructor erases its entry from the live list.
    std::vector<CDynLinkLibrary*> all = c.libraries;
    for (CDynLinkLibrary* l : all) {
      // Read before the delete, since the handle is needed afterwards to forget the classes and
      // resources.
      HINSTANCE m = l->m_hModule;
      delete l;
      afx::ForgetModuleClasses(m);
      afx::ForgetModuleResources(m);
    }
  }
  if (state.hModule) ForgetModule(state.hModule);
  state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem) {
  Chain().libraries.insert(Chain().libraries.begin(), this);
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource) : m_hModule(hModule), m_hResource(hResource) {
  Chain().libraries.insert(Chain().libraries.begin(), this);
}

CDynLinkLibrary::~CDynLinkLibrary() { std::erase(Chain().libraries, this); }

HINSTANCE AfxGetInstanceHandle() {
  auto& c = Chain();
  return c.application ? c.application : GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
  auto& c = Chain();
  return c.resource ? c.resource : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource) { Chain().resource = hInstResource; }

std::vector<CDynLinkLibrary*> AfxGetExtensionLibraries() { return Chain().libraries; }

namespace afx {
void NoteModule(HINSTANCE module) {
  auto& r = Chain().registered;
  if (module && std::find(r.begin(), r.end(), module) == r.end()) r.push_back(module);
}

void SetApplicationModule(HINSTANCE module) { Chain().application = module; }

// Null handles are skipped and a repeated module keeps its earliest place. With first A, resource
// handle B, one library holding resource A and module C, and application B, the order is A, B, C.
// The result is a snapshot, unaffected by later chain changes.
std::vector<HINSTANCE> ModuleSearchOrder(HINSTANCE first) {
  auto& c = Chain();
  std::vector<HINSTANCE> order;
  auto add = [&order](HINSTANCE m) {
    if (m && std::find(order.begin(), order.end(), m) == order.end()) order.push_back(m);
  };
  add(first);
  add(c.resource);
  for (CDynLinkLibrary* l : c.libraries) {
    add(l->m_hResource);
    add(l->m_hModule);
  }
  add(AfxGetInstanceHandle());
  for (HINSTANCE m : c.registered) add(m);
  return order;
}

HINSTANCE CallerModule(const void* returnAddress) { return ModuleFromAddress(returnAddress); }
}  // namespace afx
