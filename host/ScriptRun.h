#pragma once
// Running a UI script. The run is the UI driver while it lasts: a modal run opened by an action
// (a dialog, a wizard) consumes the lines that follow as long as they are dialog verbs, and ends
// when one of them ends it. When the next line is not a dialog verb the dialog is cancelled, so
// that the code that opened it returns, and the script fails at the line that opened it. Every
// message box text is echoed; one that neither the next `answer` line nor a following
// `expect-message` line takes fails the script at the line that showed it.
#include <cstddef>
#include <optional>
#include <set>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "host/Script.h"
#include "mfc/UiDriver.h"

namespace celdra {

// A line that does not hold (a refused command, a failed expectation); the run adds file:line.
class ScriptFailure : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// What the base verbs ask of the host program.
class ScriptHost {
public:
  virtual ~ScriptHost() = default;
  virtual std::ostream& Out() = 0;
  // Routes a command as a click would; throws ScriptFailure when it is refused.
  virtual void Command(UINT id) = 0;
  // Sends a plug-in message to every plug-in with the data the words describe and prints the
  // answers; throws ScriptFailure for data it cannot build.
  virtual void Message(UINT id, const std::vector<ScriptWord>& data) = 0;
  virtual void PrintMenu() = 0;
  // Whether the command is enabled after an update pass; none when the host cannot tell.
  virtual std::optional<bool> CommandEnabled(UINT) { return std::nullopt; }
};

// What is shared by the scripts of one program run: the message boxes already checked.
struct ScriptSessionState {
  std::size_t messagesSeen = 0;
  std::set<std::size_t> answered;  // indices of the record taken by an answer line
};

class ScriptRun : public CUiDriver {
public:
  ScriptRun(const VerbTable& verbs, ScriptHost& host, ScriptSessionState& session, std::vector<ScriptLine> lines);

  // Runs every line; the first one that fails throws ScriptError naming it.
  void Run();

  ScriptHost& Host() { return m_host; }
  std::ostream& Out() { return m_host.Out(); }
  const ScriptLine& CurrentLine() const { return *m_current; }
  // The innermost open modal run, or null.
  CWnd* Dialog() const { return m_modals.empty() ? nullptr : m_modals.back().dialog; }
  // Ends the innermost modal run with `result` once the current line is done.
  void EndDialog(INT_PTR result);
  // The oldest message box text not yet checked, consumed; none when all were checked.
  std::optional<CString> TakeMessage();

  INT_PTR RunModal(CWnd* dialog) override;
  int MessageBox(const CString& text, UINT type) override;

private:
  struct Modal {
    CWnd* dialog = nullptr;
    const ScriptLine* openedBy = nullptr;
    std::optional<INT_PTR> result;
  };
  // Runs one line; a failure inside a modal run is kept until the action that opened it returns.
  void RunLine(const ScriptLine& line);
  // Throws for the first shown box that the expect-message lines still to come cannot take.
  // With scriptEnds, no later line is counted on.
  void CheckMessagesTaken(bool scriptEnds, std::size_t shownBefore = static_cast<std::size_t>(-1));

  struct OwedMessage {
    std::size_t index;  // in AfxRecordedMessages()
    const ScriptLine* shownAt;
    CString text;
  };

  const VerbTable& m_verbs;
  ScriptHost& m_host;
  ScriptSessionState& m_session;
  std::vector<ScriptLine> m_lines;
  std::size_t m_next = 0;
  const ScriptLine* m_current = nullptr;
  std::vector<Modal> m_modals;
  std::optional<ScriptError> m_pending;
  bool m_pendingUnanswered = false;    // m_pending is a dialog that no line answered
  std::size_t m_unansweredBefore = 0;  // the boxes shown before it was cancelled
  std::vector<OwedMessage> m_owed;
};

}  // namespace celdra
