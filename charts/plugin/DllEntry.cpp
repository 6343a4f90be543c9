// Lumara's library entry: the exports the host calls, DllMain, and the load-time registrations.
#include "win/DllEntry.h"

#include "mfc/Module.h"
#include "mfc/Object.h"
#include "plugin/ControlChartColor.h"
#include "plugin/PluginDLL.h"
#include "resources/Resources.h"
#include "ControlComboBoxPopupEx.h"

#define LUMARA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
AFX_EXTENSION_MODULE g_lumaraModule;

// What the resource compiler would have put into the library.
struct ModuleResources {
  ModuleResources() { AfxRegisterResources(ModuleFromAddress(this), LumaraResources()); }
} g_resources;

// The toolbar controls the framework and the kit create by runtime class.
AFX_CLASSINIT g_chartColorClass(RUNTIME_CLASS(CControlChartColor));
AFX_CLASSINIT g_popupComboClass(RUNTIME_CLASS(CControlComboBoxPopupEx));

CPluginDLL g_plugin;
}  // namespace

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(g_lumaraModule, instance)) return FALSE;
    new CDynLinkLibrary(g_lumaraModule);  // the application's chain owns it from here
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(g_lumaraModule);
  }
  return TRUE;
}

LUMARA_EXPORT bool IsValidPlugIn() { return true; }
LUMARA_EXPORT int Install() { return g_plugin.Install(); }
LUMARA_EXPORT unsigned int Uninstall() { return g_plugin.Vormek::CPluginBase::Uninstall(); }
LUMARA_EXPORT unsigned int SendPluginMessage(unsigned int message, void* data) {
  return g_plugin.SendMessage(message, data);
}
LUMARA_EXPORT const wchar_t* GetDescription() { return kLumaraDescription; }
LUMARA_EXPORT bool IsUninstallable() { return false; }
