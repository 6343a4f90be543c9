// A small plug-in built like the real ones, for the host's routing and script tests: an
// extension module with a menu, one plug-in object in the host's registry, and commands that
// run, refuse, open a dialog or fail the way a host call does.
//   40990 shows "Hello from the routing plug-in"     40991 is disabled by its update handler
//   40992 opens a modal dialog, then reports its answer  40993 raises an automation exception
#include "celdralib/PluginBase.h"
#include "celdralib/CeldraApp.h"
#include "celdralib/MenuMerger.h"
#include "mfc/Afx.h"
#include "win/DllEntry.h"
#include "xtp/CommandBarsDefs.h"
#include "xtp/Customize.h"

#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr UINT kMenu = 10990;
constexpr UINT kTemplate = 10991;
// kFails has no item in the menu built by Resources(), so it is reached by sending its id rather
// than by choosing it.
constexpr UINT kGreet = 40990, kLocked = 40991, kDialog = 40992, kFails = 40993;

AFX_EXTENSION_MODULE g_extension;

ResourceTable Resources() {
  ResourceTable t;
  t.menus = {{kMenu,
              {MenuPopup(L"&Routing", {MenuCommand(kGreet, L"&Greet"), MenuCommand(kLocked, L"&Locked"),
                                       MenuSeparator(), MenuCommand(kDialog, L"&Dialog ...")})}}};
  return t;
}

// The document template creates views through the runtime class, hence the dynamic-creation
// macros; the empty OnDraw satisfies CView, where it is pure virtual.
class CRoutingView : public CView {
  DECLARE_DYNCREATE(CRoutingView)
public:
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CRoutingView, CView)

class CRoutingPlugin : public Vormek::CPluginBase {
public:
  int Install() override {
    // The template is added only when an application object exists and is a CCeldraAppBase. In any
    // other program the menu is still merged and Install still answers 0.
    if (AfxGetApp() && AfxGetApp()->IsKindOf(RUNTIME_CLASS(CCeldraAppBase))) {
      AfxGetApp()->AddDocTemplate(new CMultiDocTemplate(kTemplate, RUNTIME_CLASS(CCeldraDocBase),
                                                        RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CRoutingView)));
    }
    CMenuMerger::Merge(kMenu, 0);
    return 0;
  }
  LPCTSTR GetDescription() override { return L"Plug-in that routes test commands"; }
  UINT SendMessage(UINT message, void* data) override {
    // The base class sees each message first, and a nonzero answer from it ends the handling. The
    // two cases below therefore run only when it answered 0.
    if (UINT host = Vormek::CPluginBase::SendMessage(message, data)) return host;
    if (message == 2200 && data) {
      auto* record = static_cast<XTP_COMMANDBARS_CREATECONTROL*>(data);
      // The record is changed in place and the function still returns 0, so the host finds the new
      // style in its own record. A menu item for kGreet keeps its style because bToolBar is false
      // there.
      if (record->bToolBar && record->nID == kGreet) record->buttonStyle = xtpButtonIconAndCaption;
    } else if (message == 1025 && data) {
      static_cast<CXTPCustomizeKeyboardPage*>(data)->AddCategories(kMenu, FALSE);
    }
    return 0;
  }
  // TRUE ends the routing of a command; FALSE lets the framework offer it to the next target. Ids
  // that are not this plug-in's, and notification codes other than the two handled, must therefore
  // give FALSE.
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO*) override {
    if (id != kGreet && id != kLocked && id != kDialog && id != kFails) return FALSE;
    if (code == CN_UPDATE_COMMAND_UI) {
      // Only 40991 compares equal to kLocked and is disabled; 40990, 40992 and 40993 are enabled.
      static_cast<CCmdUI*>(extra)->Enable(id != kLocked);
      return TRUE;
    }
    if (code != CN_COMMAND) return FALSE;
    if (id == kGreet) AfxMessageBox(L"Hello from the routing plug-in");
    // The throw leaves the function here, so the caller gets the exception instead of TRUE.
    if (id == kFails) AfxThrowOleDispatchException(1, L"The scenario refused the call");
    if (id == kDialog) {
      CWnd dialog;
      dialog.CreateEx(0, nullptr, L"Routing dialog", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
      // The modal run returns once the dialog has ended. Its answer is kept in a local so the
      // window can be destroyed before the message box reports it.
      INT_PTR answer = AfxRunModal(&dialog);
      dialog.DestroyWindow();
      CString text;
      text.Format(L"The dialog answered %d", static_cast<int>(answer));
      AfxMessageBox(text);
    }
    return TRUE;
  }
};

CRoutingPlugin g_plugin;

}  // namespace

extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    // The module record must be initialised before CDynLinkLibrary is built from it. A failure
    // returns FALSE, which refuses the load.
    if (!AfxInitExtensionModule(g_extension, instance)) return FALSE;
    new CDynLinkLibrary(g_extension);
    // Registered at attach because Install later merges kMenu by its id and needs this table to be
    // in place.
    AfxRegisterResources(instance, Resources());
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(g_extension);
  }
  return TRUE;
}

PLUGIN_EXPORT bool IsValidPlugIn() { return g_plugin.IsValidPlugIn(); }
PLUGIN_EXPORT int Install() { return g_plugin.Install(); }
PLUGIN_EXPORT unsigned int Uninstall() { return g_plugin.Uninstall(); }
PLUGIN_EXPORT unsigned int SendPluginMessage(unsigned int message, void* data) {
  return g_plugin.SendMessage(message, data);
}
PLUGIN_EXPORT const wchar_t* GetDescription() { return g_plugin.GetDescription(); }
PLUGIN_EXPORT bool IsUninstallable() { return g_plugin.IsUninstallable(); }
