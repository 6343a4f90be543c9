#include "host/ScriptRun.h"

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
      throw e;
    }
  }
}

void ScriptRun::RunLine(const ScriptLine& line) {
  VerbArgs args;
  const Verb& verb = m_verbs.Bind(line, args);
  const ScriptLine* outer = m_current;
  m_current = &line;
  try {
    verb.handler(*this, args);
  } catch (const ScriptFailure& f) {
    m_current = outer;
    throw ScriptError(line.file, line.line, f.what());
  }
  m_current = outer;
}

void ScriptRun::EndDialog(INT_PTR result) {
  if (!m_modals.empty()) m_modals.back().result = result;
}

std::optional<CString> ScriptRun::TakeMessage() {
  const auto& shown = AfxRecordedMessages();
  if (m_session.messagesSeen > shown.size()) m_session.messagesSeen = shown.size();  // the record was cleared
  if (m_session.messagesSeen == shown.size()) return std::nullopt;
  return shown[m_session.messagesSeen++];
}

INT_PTR ScriptRun::RunModal(CWnd* dialog) {
  m_modals.push_back({dialog, m_current, std::nullopt});
  INT_PTR result = IDCANCEL;
  while (!m_pending) {
    if (m_modals.back().result) {
      result = *m_modals.back().result;
      break;
    }
    const ScriptLine* next = m_next < m_lines.size() ? &m_lines[m_next] : nullptr;
    const Verb* verb = next && !next->words.front().quoted ? m_verbs.Find(next->words.front().text) : nullptr;
    if (!verb || !verb->dialogVerb) {
      CString caption = dialog ? dialog->GetWindowTextString() : CString();
      const ScriptLine* at = m_modals.back().openedBy;
      Out() << (at ? at->file + ":" + std::to_string(at->line) + ": " : std::string()) << "dialog \""
            << caption.ToUtf8() << "\" cancelled: no script line answers it\n";
      break;
    }
    ++m_next;
    // An error here must not unwind through the code that opened the dialog: keep it, cancel
    // the dialog, and let that code return normally first.
    try {
      RunLine(*next);
    } catch (const ScriptError& e) {
      m_pending = e;
    }
  }
  m_modals.pop_back();
  return result;
}

int ScriptRun::MessageBox(const CString& text, UINT type) {
  Out() << "message box: " << text.ToUtf8() << "\n";
  int fallback = AfxDefaultMessageBoxAnswer(type);
  const ScriptLine* next = m_next < m_lines.size() ? &m_lines[m_next] : nullptr;
  if (m_pending || !next || next->words.front().quoted || next->words.front().text != "answer") return fallback;
  ++m_next;
  std::string word = next->words.size() == 2 ? next->words[1].text : std::string();
  int answer = word == "ok" ? IDOK : word == "cancel" ? IDCANCEL : word == "yes" ? IDYES : word == "no" ? IDNO : 0;
  UINT kind = type & 0xF;
  bool fits = kind == MB_OKCANCEL   ? (answer == IDOK || answer == IDCANCEL)
              : kind == MB_YESNO    ? (answer == IDYES || answer == IDNO)
              : kind == MB_YESNOCANCEL ? (answer == IDYES || answer == IDNO || answer == IDCANCEL)
                                       : answer == IDOK;
  if (!fits) {
    // Kept until the action that showed the box returns, as for a failing dialog line.
    m_pending = ScriptError(next->file, next->line,
                            "answer " + word + ": the message box \"" + text.ToUtf8() + "\" does not take that answer");
    return fallback;
  }
  return answer;
}

}  // namespace celdra
