#pragma once
// Extension modules. A plug-in's DllMain calls AfxInitExtensionModule and creates a
// CDynLinkLibrary, which puts the module on the application's chain: from then on its runtime
// classes and resources are found by the framework. AfxTermExtensionModule takes it off again.
//
// Lookups walk the modules in this order: the module asked for first (the caller's own), the
// resource handle if one was set, the extension libraries newest first, the application, then
// any other module that registered classes or resources (the host's libraries).
#include <vector>

#include "mfc/CmdTarget.h"

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
  CRuntimeClass* pFirstSharedClass = nullptr;
  void* pFirstSharedFactory = nullptr;
};

// False when there is no module handle; a second call for the same state is a no-op success.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Removes the module's libraries from the chain (every library with bAll) and forgets the
// classes and resources it registered.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

class CDynLinkLibrary : public CCmdTarget {
  DECLARE_DYNAMIC(CDynLinkLibrary)
public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
  CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource);
  ~CDynLinkLibrary() override;
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  HMODULE m_hModule = nullptr;
  HMODULE m_hResource = nullptr;
  BOOL m_bSystem = FALSE;
};

HINSTANCE AfxGetInstanceHandle();  // the application's module
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// The extension libraries on the chain, newest first.
std::vector<CDynLinkLibrary*> AfxGetExtensionLibraries();

namespace afx {
// Called by the registries when a module registers something, so the search order knows it.
void NoteModule(HINSTANCE module);
// The search order described above; `first` (may be null) is tried before everything else.
std::vector<HINSTANCE> ModuleSearchOrder(HINSTANCE first);
// The module that called into the framework: the module holding `returnAddress`.
HINSTANCE CallerModule(const void* returnAddress);
// The application object sets its module here (null: the program).
void SetApplicationModule(HINSTANCE module);
}  // namespace afx

// The module of the code that called the current framework function.
#define AFX_CALLER_MODULE() (::afx::CallerModule(__builtin_return_address(0)))
