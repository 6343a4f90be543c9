#include "host/Verbs.h"

#include "host/ScriptRun.h"

namespace celdra {

namespace {

// Control characters are shown escaped so that a difference in line breaks is visible.
std::string Shown(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '"' || c == '\\') out += std::string("\\") + c;
    else out += c;
  }
  return out + "\"";
}

}  // namespace

void AddBaseVerbs(VerbTable& table) {
  table.Add({"command", {{"ID", ArgKind::Id}}, false,
             [](ScriptRun& run, const VerbArgs& a) { run.Host().Command(a.Id(0)); }});
  table.Add({"message", {{"ID", ArgKind::Id}, {"DATA", ArgKind::Rest}}, false,
             [](ScriptRun& run, const VerbArgs& a) { run.Host().Message(a.Id(0), a.Rest()); }});
  table.Add({"expect-message", {{"TEXT", ArgKind::Text}}, false, [](ScriptRun& run, const VerbArgs& a) {
               std::optional<CString> shown = run.TakeMessage();
               if (!shown) throw ScriptFailure("expected a message box " + Shown(a.Text(0)) + ", but none was shown");
               if (shown->ToUtf8() != a.Text(0))
                 throw ScriptFailure("expected the message box " + Shown(a.Text(0)) + ", but it showed " +
                                     Shown(shown->ToUtf8()));
             }});
  table.Add({"menu", {}, false, [](ScriptRun& run, const VerbArgs&) { run.Host().PrintMenu(); }});
}

VerbTable BaseVerbs() {
  VerbTable t;
  AddBaseVerbs(t);
  return t;
}

}  // namespace celdra
