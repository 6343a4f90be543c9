#pragma once
// The host's plug-in base. Each plug-in library builds one object derived from it; while the
// object exists it is in the host's plug-in registry, through which the host routes commands
// (OnCmdMsg) and plug-in messages to every installed plug-in.
//
// SendMessage of the base answers the messages the host handles itself: the host registers an
// answer per message id (CPluginBase::SetHostAnswer); a message without one is answered 0, which
// tells the plug-in to act on it itself.
#include <cstddef>
#include <functional>
#include <vector>

#include "mfc/CmdTarget.h"
// SendMessage is the window system's macro name; every user of this header must see the same
// spelling of the member, so the header brings the macro with it.
#include "win/Window.h"

// The plug-in messages the host sends.
enum HostPluginMessage : UINT {
  PLUGIN_MSG_CUSTOMIZE_KEYBOARD = 1025,   // data: the CXTPCustomizeKeyboardPage
  PLUGIN_MSG_CUSTOMIZE_COMMANDS = 1026,   // data: the CXTPCustomizeCommandsPage
  PLUGIN_MSG_ZOOM_TO_COLORMAP = 1210,     // data: none
  PLUGIN_MSG_CREATE_CONTROL = 2200,       // data: the XTP_COMMANDBARS_CREATECONTROL record, or none
  PLUGIN_MSG_VECTOR_ICONS = 2502,         // data: a PLUGIN_TOOLBAR_RECORD
  PLUGIN_MSG_IMAGE_MANAGER_ICONS = 2503,  // data: none
};

class CXTPCommandBar;

// The record of message 2502: the toolbar whose vector icons are wanted.
struct PLUGIN_TOOLBAR_RECORD {
  CXTPCommandBar* pCommandBar = nullptr;
  UINT nToolbarID = 0;  // byte offset 8: plug-ins read it there
  UINT nReserved = 0;
};
static_assert(offsetof(PLUGIN_TOOLBAR_RECORD, nToolbarID) == 8);

namespace Vormek {

class CPluginBase {
public:
  // The host's own answer to one message: (message, data) -> result; 0 lets the plug-in act.
  using HostAnswer = std::function<UINT(UINT message, void* data)>;

  CPluginBase();
  CPluginBase(const CPluginBase&) = delete;
  CPluginBase& operator=(const CPluginBase&) = delete;

  // The slot order is the host's plug-in interface; keep it.
  virtual bool IsValidPlugIn();
  virtual int Install();
  // Undoes nothing of the plug-in's; 0.
  virtual UINT Uninstall();
  // The host's registered answer to message, or 0 when it has none.
  virtual UINT SendMessage(UINT message, void* data);
  virtual LPCTSTR GetDescription();
  virtual bool IsUninstallable();
  // Command routing from the host: true when the plug-in handled nId (nCode CN_COMMAND) or
  // updated its interface (CN_UPDATE_COMMAND_UI, pExtra the CCmdUI). The base handles nothing.
  virtual BOOL OnCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
  virtual ~CPluginBase();

  // The host's answers (one per message id; a new one replaces the old, an empty one removes it).
  static void SetHostAnswer(UINT message, HostAnswer answer);
  static void RemoveHostAnswer(UINT message);
  static bool HasHostAnswer(UINT message);
};

// The plug-in objects that exist, in construction order.
class CPluginRegistry {
public:
  static std::vector<CPluginBase*> GetPlugins();
  static int GetCount();
  static bool Contains(const CPluginBase* plugin);
  // Asks each plug-in in turn; true as soon as one handles the command.
  static BOOL RouteCmdMsg(UINT nId, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
  // Sends the message to every plug-in; the first non-zero result, or 0.
  static UINT Broadcast(UINT message, void* data);
};

}  // namespace Vormek

// Holds one host answer for a scope and puts back the previous answer (or none) at its end.
class CHostAnswerScope {
public:
  CHostAnswerScope(UINT message, Vormek::CPluginBase::HostAnswer answer);
  ~CHostAnswerScope();
  CHostAnswerScope(const CHostAnswerScope&) = delete;
  CHostAnswerScope& operator=(const CHostAnswerScope&) = delete;

private:
  UINT m_message;
  Vormek::CPluginBase::HostAnswer m_previous;
};
