/*
 * Fills a VerbTable with the actions a script can use. The base verbs pass their arguments to the
 * run's host or check a recorded message box. Nearly all dialog verbs share one handler, which
 * rebuilds the line as a UiVerb, applies it to the innermost open dialog and ends the modal run
 * once that dialog is done. Bind has checked the argument list before a handler runs, so handlers
 * index it directly; they report failure as ScriptFailure, to which the run adds file and line.
 */
#include "host/Verbs.h"

#include "host/ScriptRun.h"
#include "mfc/DialogDriver.h"

namespace celdra {

namespace {

// Control characters are shown escaped so that a difference in line breaks is visible.
std::string Shown(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    // These are the same four escapes SplitLine reads, so a text shown in a failure can be written
    // that way in a script.
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '"' || c == '\\') out += std::string("\\") + c;
    else out += c;
  }
  return out + "\"";
}

}  // namespace

void AddBaseVerbs(VerbTable& table) {
  table.Add({"command", {{"ID", ArgKind::Id}}, false, [](ScriptRun& run, const VerbArgs& a) {
               run.Host().Command(a.Id(0));
             }});
  table.Add({"message", {{"ID", ArgKind::Id}, {"DATA", ArgKind::Rest}}, false, [](ScriptRun& run, const VerbArgs& a) {
               run.Host().Message(a.Id(0), a.Rest());
             }});
  // ScriptRun::CheckMessagesTaken counts the lines still to come by this literal name, so the two
  // must change together.
  table.Add({"expect-message",
             {{"TEXT", ArgKind::Text}},
             false,
             [](ScriptRun& run, const VerbArgs& a) {
               // Taking the box consumes it, even when the comparison below fails.
               std::optional<CString> shown = run.TakeMessage();
               if (!shown) throw ScriptFailure("expected a message box " + Shown(a.Text(0)) + ", but none was shown");
               if (shown->ToUtf8() != a.Text(0))
                 throw ScriptFailure("expected the message box " + Shown(a.Text(0)) + ", but it showed " +
                                     Shown(shown->ToUtf8()));
             },
             true});
  table.Add({"menu", {}, false, [](ScriptRun& run, const VerbArgs&) { run.Host().PrintMenu(); }});
}

void AddDialogVerbs(VerbTable& table) {
  auto act = [](ScriptRun& run, const VerbArgs& a) {
    // The words come from the line and not from a, because UiVerb takes its arguments as text, ids
    // included.
    const ScriptLine& line = run.CurrentLine();
    UiVerb verb;
    verb.name = CString(Utf8ToWide(line.words.front().text).c_str());
    for (std::size_t i = 1; i < line.words.size(); ++i)
      verb.args.push_back(CString(Utf8ToWide(line.words[i].text).c_str()));
    (void)a;
    CWnd* dialog = run.Dialog();
    if (!dialog) throw ScriptFailure(line.words.front().text + " acts on an open dialog, and no dialog is open");
    CDialogActions open(dialog);
    // An empty string means the verb was carried out; other text becomes the failure message.
    CString error = ApplyUiVerb(open, verb);
    if (!error.IsEmpty()) throw ScriptFailure(error.ToUtf8());
    auto* modal = dynamic_cast<IModalWindow*>(dialog);
    // EndDialog only notes the result, and RunModal leaves its loop before it reads another line.
    // Until the dialog reports its end, it goes on taking the lines that follow.
    if (modal && modal->IsModalEnded()) run.EndDialog(modal->GetModalResult());
    // A plain window run modally has no end of its own: its OK and Cancel end the run.
    if (!modal && (verb.name == L"ok" || verb.name == L"cancel")) run.EndDialog(verb.name == L"ok" ? IDOK : IDCANCEL);
  };
  const ArgSpec id{"ID", ArgKind::Id}, text{"TEXT", ArgKind::Text};
  table.Add({"select", {id, text}, true, act});
  table.Add({"type", {id, text}, true, act});
  // The name on|off is only usage text. Bind accepts any word for a Text argument, here as for POS
  // and MS, so the value goes unchecked to ApplyUiVerb.
  table.Add({"check", {id, {"on|off", ArgKind::Text}}, true, act});
  table.Add({"click", {id}, true, act});
  table.Add({"ok", {}, true, act});
  table.Add({"cancel", {}, true, act});
  table.Add({"file", {{"PATH", ArgKind::Text}}, true, act});
  table.Add({"color", {{"#RRGGBB", ArgKind::Text}}, true, act});
  table.Add({"expect", {id, text}, true, act});
  table.Add({"slide", {id, {"POS", ArgKind::Text}}, true, act});
  table.Add({"spin", {id, {"up|down", ArgKind::Text}}, true, act});
  table.Add({"wait", {{"MS", ArgKind::Text}}, true, act});
  // Message boxes take their answer before the line runs (ScriptRun::MessageBox); one reached
  // here has no box to answer.
  table.Add({"answer", {{"ok|cancel|yes|no", ArgKind::Text}}, true, [](ScriptRun&, const VerbArgs& a) {
               throw ScriptFailure("answer " + a.Text(0) + ": no message box is open");
             }});
}

VerbTable BaseVerbs() {
  VerbTable t;
  AddBaseVerbs(t);
  return t;
}

}  // namespace celdra
