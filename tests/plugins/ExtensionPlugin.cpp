// A plug-in built like the real ones: an extension module with its own resources and a
// runtime class, joined to the application's chain from DllMain.
#include "TraceEvents.h"
#include "mfc/Afx.h"
#include "win/DllEntry.h"

namespace {
AFX_EXTENSION_MODULE g_extension;

// Constructed before DllMain runs; DllMain checks that it already is.
struct Global {
  Global() { ready = true; }
  ~Global() { TraceEvent("global-destroyed"); }
  bool ready = false;
} g_global;

const wchar_t* const kHostOverride = L"Plug-in text";

ResourceTable Resources() {
  ResourceTable t;
  t.strings = {{40804, L"Open the charts wizard\nCharts"}, {57607, kHostOverride}};
  t.menus = {
      {10601, {MenuPopup(L"Cha&rts", {MenuCommand(40804, L"Cha&rts ..."), MenuCommand(40805, L"&Color maps ...")})}}};
  t.toolbars = {{10609, 16, 16, {40804, ID_SEPARATOR, 40805}}};
  t.icons = {{10700, "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\"/>"}};
  return t;
}
}  // namespace

class CPluginControl : public CWnd {
  DECLARE_DYNCREATE(CPluginControl)
};
IMPLEMENT_DYNCREATE(CPluginControl, CWnd)

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    TraceEvent(g_global.ready ? "attach-after-globals" : "attach-before-globals");
    if (!AfxInitExtensionModule(g_extension, instance)) return FALSE;
    new CDynLinkLibrary(g_extension);
    AfxClassInit(RUNTIME_CLASS(CPluginControl));
    AfxRegisterResources(instance, Resources());
  } else if (reason == DLL_PROCESS_DETACH) {
    TraceEvent(g_global.ready ? "detach-before-globals-gone" : "detach-after-globals-gone");
    AfxTermExtensionModule(g_extension);
  }
  return TRUE;
}

// The plug-in's own lookup: its table first, even for an id the host also has.
extern "C" __attribute__((visibility("default"))) const wchar_t* PluginLoadString(UINT id) {
  static CString text;
  text.Empty();
  text.LoadString(id);
  return text.GetString();
}
