#include "host/ScriptRun.h"

#include <utility>

#include "mfc/MessageBox.h"
#include "mfc/Wnd.h"

namespace celdra {

ScriptRun::ScriptRun(const VerbTable& verbs, ScriptHost& host, ScriptSessionState& session,
                     std::vector<ScriptLine> lines)
    : m_verbs(verbs), m_host(host), m_session(session), m_lines(std::move(lines)) {}

void ScriptRun::Run() {
  CUiDriverScope driver(*this);
  while (m_next < m_lines.size()) {
    const ScriptLine& line = m_lines[m_next++];
    VerbArgs args;
    const Verb& verb = m_verbs.Bind(line, args);
    if (verb.dialogVerb)
      throw ScriptError(line.file, line.line, verb.name + " acts on an open dialog, and no dialog is open");
    RunLine(line);
    if (m_pending) {
      ScriptError e = *m_pending;
      m_pending.reset();
      bool unanswered = std::exchange(m_pendingUnanswered, false);
      // A dialog left open after a box it showed (a field its page refused) stopped for that box.
      if (unanswered) CheckMessagesTaken(true, m_unansweredBefore);
      throw e;
    }
    CheckMessagesTaken(false);
  }
}

void ScriptRun::CheckMessagesTaken(bool scriptEnds, std::size_t shownBefore) {
  const std::size_t seen = m_session.messagesSeen;
  std::size_t untaken = 0;
  for (const OwedMessage& m : m_owed) untaken += m.index >= seen && m.index < shownBefore ? 1 : 0;
  if (untaken == 0) {
    m_owed.clear();
    return;
  }
  std::size_t expects = 0;
  for (std::size_t i = scriptEnds ? m_lines.size() : m_next; i < m_lines.size(); ++i)
    expects += !m_lines[i].words.front().quoted && m_lines[i].words.front().text == "expect-message" ? 1 : 0;
  if (untaken <= expects) return;
  // Boxes are taken in turn: the later ones are those left over.
  std::size_t skip = expects;
  for (const OwedMessage& m : m_owed) {
    if (m.index < seen || m.index >= shownBefore) continue;
    if (skip > 0) {
      --skip;
      continue;
    }
    m_session.messagesSeen = AfxRecordedMessages().size();  // the run stops here: none is owed on
    throw ScriptError(m.shownAt->file, m.shownAt->line,
                      "the message box \"" + m.text.ToUtf8() +
                          "\" was shown, and no answer or expect-message line that follows takes it");
  }
}

void ScriptRun::RunLine(const ScriptLine& line) {
  VerbArgs args;
  const Verb& verb = m_verbs.Bind(line, args);
  // Restored however the handler leaves, also by an exception the opener of a dialog catches.
  struct Restore {
    const ScriptLine*& current;
    const ScriptLine* outer;
    ~Restore() { current = outer; }
  } restore{m_current, m_current};
  m_current = &line;
  try {
    verb.handler(*this, args);
  } catch (const ScriptFailure& f) { throw ScriptError(line.file, line.line, f.what()); }
}

void ScriptRun::EndDialog(INT_PTR result) {
  if (!m_modals.empty()) m_modals.back().result = result;
}

std::optional<CString> ScriptRun::TakeMessage() {
  const auto& shown = AfxRecordedMessages();
  if (m_session.messagesSeen > shown.size()) m_session.messagesSeen = shown.size();  // the record was cleared
  while (m_session.messagesSeen < shown.size() && m_session.answered.count(m_session.messagesSeen))
    ++m_session.messagesSeen;
  if (m_session.messagesSeen == shown.size()) return std::nullopt;
  return shown[m_session.messagesSeen++];
}

INT_PTR ScriptRun::RunModal(CWnd* dialog) {
  m_modals.push_back({dialog, m_current, std::nullopt});
  // A line may raise what the dialog's opener catches (a wizard treats it as cancelled): the run
  // must not outlive its dialog.
  struct Pop {
    std::vector<Modal>& modals;
    ~Pop() { modals.pop_back(); }
  } pop{m_modals};
  INT_PTR result = IDCANCEL;
  while (!m_pending) {
    if (m_modals.back().result) {
      result = *m_modals.back().result;
      break;
    }
    const ScriptLine* next = m_next < m_lines.size() ? &m_lines[m_next] : nullptr;
    const Verb* verb = next && !next->words.front().quoted ? m_verbs.Find(next->words.front().text) : nullptr;
    if (!verb || !(verb->dialogVerb || verb->alsoInDialog)) {
      // Cancelled so that the code that opened it returns; the script then stops at the line
      // that opened it, as a dialog left open would stop a user.
      CString caption = dialog ? dialog->GetWindowTextString() : CString();
      const ScriptLine* at = m_modals.back().openedBy;
      std::string why = "the dialog \"" + caption.ToUtf8() + "\" is open and no line answers it (" +
                        (next ? "line " + std::to_string(next->line) + " is not a dialog verb" : "the script ends") +
                        "); it was cancelled";
      if (at) m_pending = ScriptError(at->file, at->line, why);
      m_pendingUnanswered = true;
      m_unansweredBefore = AfxRecordedMessages().size();
      Out() << (at ? at->file + ":" + std::to_string(at->line) + ": " : std::string()) << why << "\n";
      break;
    }
    ++m_next;
    // An error here must not unwind through the code that opened the dialog: keep it, cancel
    // the dialog, and let that code return normally first.
    try {
      RunLine(*next);
    } catch (const ScriptError& e) {
      m_pending = e;
      m_pendingUnanswered = false;
    }
  }
  return result;
}

int ScriptRun::MessageBox(const CString& text, UINT type) {
  Out() << "message box: " << text.ToUtf8() << "\n";
  int fallback = AfxDefaultMessageBoxAnswer(type);
  const std::size_t index = AfxRecordedMessages().empty() ? 0 : AfxRecordedMessages().size() - 1;
  const ScriptLine* next = m_next < m_lines.size() ? &m_lines[m_next] : nullptr;
  if (m_pending || !next || next->words.front().quoted || next->words.front().text != "answer") {
    if (m_current) m_owed.push_back({index, m_current, text});
    return fallback;
  }
  ++m_next;
  m_session.answered.insert(index);
  std::string word = next->words.size() == 2 ? next->words[1].text : std::string();
  int answer = word == "ok" ? IDOK : word == "cancel" ? IDCANCEL : word == "yes" ? IDYES : word == "no" ? IDNO : 0;
  UINT kind = type & 0xF;
  bool fits = kind == MB_OKCANCEL      ? (answer == IDOK || answer == IDCANCEL)
              : kind == MB_YESNO       ? (answer == IDYES || answer == IDNO)
              : kind == MB_YESNOCANCEL ? (answer == IDYES || answer == IDNO || answer == IDCANCEL)
                                       : answer == IDOK;
  if (!fits) {
    // Kept until the action that showed the box returns, as for a failing dialog line.
    m_pendingUnanswered = false;
    m_pending = ScriptError(next->file, next->line,
                            "answer " + word + ": the message box \"" + text.ToUtf8() + "\" does not take that answer");
    return fallback;
  }
  return answer;
}

}  // namespace celdra
