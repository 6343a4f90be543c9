#pragma once
// Routing a menu or toolbar command as the framework does for a click: first the update-UI
// pass (a CCmdUI offered to each target with CN_UPDATE_COMMAND_UI until one answers), then, if
// the command is enabled, the command itself (CN_COMMAND) to the same targets in the same order.
#include <functional>
#include <string>
#include <vector>

#include "mfc/CmdTarget.h"

namespace celdra {

struct CommandTarget {
  using OnCmdMsgFn = std::function<BOOL(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)>;
  OnCmdMsgFn onCmdMsg;
  std::string role;  // "main frame", "application", "plug-in 1"
  // Targets whose OnCmdMsg is their message map may be asked whether a handler exists
  // (AFX_CMDHANDLERINFO) without running it. A plug-in object's OnCmdMsg is its own code and
  // could act on such a probe, so it is only ever offered real update and command calls.
  bool canProbe = false;

  // A framework command target routed through its message map.
  static CommandTarget Of(CCmdTarget* target, std::string role, bool canProbe = true) {
    return {[target](UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
              return target->OnCmdMsg(id, code, extra, info);
            },
            std::move(role), canProbe};
  }
};

enum class CommandOutcome {
  Done,       // a handler ran
  Reported,   // a handler ran and raised a framework exception, which was reported to the user
  Disabled,   // an update handler disabled the command
  NoHandler,  // no target has an update or command handler for it
  Unhandled,  // enabled, but no target took the command
};

struct CommandState {
  bool enabled = false;
  bool hasHandler = false;  // some update or command handler answered
  int check = 0;
  CString text;  // set when an update handler changed the caption
  std::string answeredBy;
};

struct CommandResult {
  CommandOutcome outcome = CommandOutcome::NoHandler;
  std::string handledBy;
  CString error;  // the reported exception's text
  // The sentence to show when the command did not run ("Command 40804 is disabled").
  std::string Refusal(UINT id) const;
};

class CommandRouter {
public:
  using TargetSource = std::function<std::vector<CommandTarget>()>;
  // The targets are taken afresh for each command, so plug-ins installed later take part.
  explicit CommandRouter(TargetSource targets) : m_targets(std::move(targets)) {}

  CommandState Update(UINT id) const;
  // Runs the update pass and, when the command is enabled, the command.
  CommandResult Execute(UINT id) const;

private:
  TargetSource m_targets;
};

}  // namespace celdra
