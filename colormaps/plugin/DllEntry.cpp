// Tessil's library entry: the exports the host calls, DllMain, and the load-time registrations.
#include "win/DllEntry.h"

#include "ControlComboBoxPopupEx.h"
#include "mfc/Module.h"
#include "mfc/Object.h"
#include "plugin/PluginDLL.h"
#include "resources/Resources.h"

#define TESSIL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
AFX_EXTENSION_MODULE g_tessilModule;

struct ModuleResources {
  ModuleResources() { AfxRegisterResources(ModuleFromAddress(this), TessilResources()); }
} g_resources;

// The map frames' toolbar combo, which the kit creates by runtime class.
AFX_CLASSINIT g_popupComboClass(RUNTIME_CLASS(CControlComboBoxPopupEx));

CPluginDLL g_plugin;
}  // namespace

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(g_tessilModule, instance)) return FALSE;
    new CDynLinkLibrary(g_tessilModule);  // the application's chain owns it from here
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(g_tessilModule);
  }
  return TRUE;
}

TESSIL_EXPORT bool IsValidPlugIn() { return true; }
TESSIL_EXPORT int Install() { return g_plugin.Install(); }
TESSIL_EXPORT unsigned int Uninstall() { return g_plugin.Vormek::CPluginBase::Uninstall(); }
TESSIL_EXPORT unsigned int SendPluginMessage(unsigned int message, void* data) {
  return g_plugin.SendMessage(message, data);
}
TESSIL_EXPORT const wchar_t* GetDescription() { return kTessilDescription; }
TESSIL_EXPORT bool IsUninstallable() { return false; }
