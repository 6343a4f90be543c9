/*
 * Routes a command id through the targets in the order the callback lists them, and the first one
 * that answers wins. Execute asks Update for the state first and offers the command itself only if
 * it is enabled.
 */
#include "host/Commands.h"

#include "mfc/Exception.h"

namespace celdra {

// Gives the sentence for a command that was not carried out; Done and Reported yield an empty
// string, the latter keeping its text in error.
std::string CommandResult::Refusal(UINT id) const {
  std::string n = std::to_string(id);
  switch (outcome) {
    case CommandOutcome::Disabled: return "Command " + n + " is disabled";
    case CommandOutcome::NoHandler: return "Command " + n + " is disabled (no window or plug-in handles it)";
    case CommandOutcome::Unhandled: return "Command " + n + " was enabled but no window or plug-in carried it out";
    default: return {};
  }
}

CommandState CommandRouter::Update(UINT id) const {
  CommandState state;
  CCmdUI ui;
  ui.m_nID = id;
  ui.m_bEnabled = TRUE;
  const std::vector<CommandTarget> targets = m_targets();
  for (const CommandTarget& t : targets) {
    if (!t.onCmdMsg) continue;
    // The same ui object visits each target, so these flags are cleared to keep one target's marks
    // from reaching the next.
    ui.m_bEnableChanged = FALSE;
    ui.m_bContinueRouting = FALSE;
    if (t.onCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) {
      state.hasHandler = true;
      state.answeredBy = t.role;
      // An update handler that says nothing about enabling leaves the command enabled.
      state.enabled = ui.m_bEnabled != FALSE;
      state.check = ui.m_nCheck;
      if (ui.m_bTextChanged) state.text = ui.m_strText;
      return state;
    }
  }
  // No update handler: as the framework does, a command with a command handler is enabled.
  for (const CommandTarget& t : targets) {
    if (!t.onCmdMsg || !t.canProbe) continue;
    AFX_CMDHANDLERINFO info;
    // Passing a handler info makes the framework look the handler up without running it, so this
    // pass has no side effects on targets that allow probing.
    if (t.onCmdMsg(id, CN_COMMAND, nullptr, &info)) {
      state.hasHandler = true;
      state.enabled = true;
      state.answeredBy = t.role;
      return state;
    }
  }
  return state;
}

CommandResult CommandRouter::Execute(UINT id) const {
  CommandResult result;
  CommandState state = Update(id);
  if (!state.hasHandler) {
    result.outcome = CommandOutcome::NoHandler;
    return result;
  }
  if (!state.enabled) {
    result.outcome = CommandOutcome::Disabled;
    return result;
  }
  // Stands if the loop ends with no taker, which can happen when an update handler enabled a
  // command that has no command handler.
  result.outcome = CommandOutcome::Unhandled;
  // The list is fetched afresh rather than shared with Update. An exception ends the routing too,
  // so later targets are not tried after a failure.
  for (const CommandTarget& t : m_targets()) {
    if (!t.onCmdMsg) continue;
    try {
      if (t.onCmdMsg(id, CN_COMMAND, nullptr, nullptr)) {
        result.outcome = CommandOutcome::Done;
        result.handledBy = t.role;
        break;
      }
    } catch (CException* e) {
      // The framework's own command handling: tell the user, free the exception, go on.
      result.outcome = CommandOutcome::Reported;
      result.handledBy = t.role;
      // The text is copied before Delete frees the exception.
      result.error = e->GetErrorText();
      e->ReportError();
      e->Delete();
      break;
    }
  }
  return result;
}

}  // namespace celdra
