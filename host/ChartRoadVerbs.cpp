/*
 * Registers script verbs that inspect or disturb the running host. A check passes silently and
 * fails by throwing ScriptFailure. The handlers ask the session for its frame and scenario when
 * they run, so they see the state at that moment, not at registration.
 */
#include "host/ChartRoadVerbs.h"

#include "celdralib/AutoSave.h"
#include "celdralib/MainFrame.h"
#include "celdralib/automation/MemberTable.h"
#include "host/Host.h"
#include "host/ScriptRun.h"

namespace celdra {

namespace {

// Without a frame the result is "open windows (0)"; titles A and B give "open windows (2): A | B".
std::string OpenWindows(CMainFrameBase* frame) {
  std::vector<std::string> titles;
  if (frame) {
    for (CMDIChildWnd* child : frame->GetChildFrames()) titles.push_back(child->GetWindowTextString().ToUtf8());
  }
  std::string text = "open windows (" + std::to_string(titles.size()) + ")";
  for (std::size_t i = 0; i < titles.size(); ++i) text += (i ? " | " : ": ") + titles[i];
  return text;
}

// The name must match exactly, case included.
Vormek::Interface ParseInterface(const std::string& name) {
  for (Vormek::Interface iface : Vormek::AutomationInterfaces())
    if (name == Vormek::InterfaceName(iface)) return iface;
  throw ScriptFailure("no automation interface is named \"" + name + "\"");
}

}  // namespace

// The handlers keep a reference to the session, so it must outlive their use through the table.
void AddChartRoadVerbs(VerbTable& table, HostSession& session) {
  table.Add({"windows", {}, false, [&session](ScriptRun& run, const VerbArgs&) {
               run.Out() << OpenWindows(session.Frame()) << "\n";
             }});
  table.Add({"expect-idle", {}, false, [](ScriptRun&, const VerbArgs&) {
               if (int n = AfxGetWaitCursorCount())
                 throw ScriptFailure("the wait cursor is still shown (" + std::to_string(n) + ")");
               if (CAutoSave::IsInhibited()) throw ScriptFailure("automatic saving is still suspended");
             }});
  table.Add({"fail-member",
             {{"INTERFACE", ArgKind::Text}, {"DISPID", ArgKind::Id}},
             false,
             [&session](ScriptRun&, const VerbArgs& a) {
               // Checked before the interface name is parsed, so a missing scenario is reported
               // first.
               if (!session.Scenario()) throw ScriptFailure("no scenario is open");
               session.Scenario()->Context()->FailMember(ParseInterface(a.Text(0)), static_cast<DISPID>(a.Id(1)));
             }});
  table.Add({"clear-faults", {}, false, [&session](ScriptRun&, const VerbArgs&) {
               // Without a scenario there is nothing to clear, and the verb succeeds, unlike
               // fail-member.
               if (session.Scenario()) session.Scenario()->Context()->ClearFaults();
             }});
}

}  // namespace celdra
