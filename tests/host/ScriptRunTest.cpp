#include <gtest/gtest.h>

#include <sstream>

#include "host/ScriptRun.h"
#include "host/Verbs.h"
#include "mfc/MessageBox.h"
#include "mfc/Wnd.h"

namespace celdra {
namespace {

// Command 1 opens a modal dialog, 2 shows a message box, 3 is refused, 4 opens a dialog inside
// which command 1 is run again (a nested modal run).
class FakeHost : public ScriptHost {
public:
  std::ostringstream out;
  std::vector<std::string> log;
  std::ostream& Out() override { return out; }
  void Command(UINT id) override {
    log.push_back("command " + std::to_string(id));
    if (id == 1 || id == 4) {
      CWnd dialog;
      dialog.CreateEx(0, nullptr, id == 1 ? L"Charts wizard" : L"Outer", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
      INT_PTR r = AfxRunModal(&dialog);
      log.push_back("dialog " + std::to_string(id) + " ended " + std::to_string(r));
      dialog.DestroyWindow();
    } else if (id == 2) {
      AfxMessageBox(L"Please select a valid sensor");
    } else if (id == 3) {
      throw ScriptFailure("Command 3 is disabled");
    } else if (id == 5) {
      // As the chart wizard does: whatever a page raises ends the run as cancelled.
      CWnd dialog;
      dialog.CreateEx(0, nullptr, L"Wizard", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
      try {
        AfxRunModal(&dialog);
      } catch (const std::exception&) { log.push_back("dialog 5 raised"); }
      dialog.DestroyWindow();
    }
  }
  void Message(UINT id, const std::vector<ScriptWord>&) override { log.push_back("message " + std::to_string(id)); }
  void PrintMenu() override { log.push_back("menu"); }
};

struct ScriptRunFixture : ::testing::Test {
  FakeHost host;
  VerbTable verbs = BaseVerbs();
  ScriptSessionState state;
  void SetUp() override {
    AfxClearRecordedMessages();
    verbs.Add({"ok", {}, true, [this](ScriptRun& run, const VerbArgs&) {
                 host.log.push_back("ok");
                 run.EndDialog(IDOK);
               }});
    verbs.Add({"type", {{"TEXT", ArgKind::Text}}, true, [this](ScriptRun& run, const VerbArgs& a) {
                 host.log.push_back("type " + a.Text(0) + " into " + run.Dialog()->GetWindowTextString().ToUtf8());
               }});
    verbs.Add(
        {"inner", {{"ID", ArgKind::Id}}, true, [](ScriptRun& run, const VerbArgs& a) { run.Host().Command(a.Id(0)); }});
    verbs.Add({"raise", {}, true, [](ScriptRun&, const VerbArgs&) { throw std::runtime_error("host call failed"); }});
    verbs.Add(
        {"fail", {}, true, [](ScriptRun&, const VerbArgs&) { throw ScriptFailure("the combo has no item \"X\""); }});
  }
  // Runs text; returns the error text, empty on success.
  std::string Run(const std::string& text) {
    try {
      ScriptRun(verbs, host, state, SplitScript(text, "s.txt")).Run();
      return {};
    } catch (const ScriptError& e) { return e.what(); }
  }
};

TEST_F(ScriptRunFixture, ADialogConsumesTheDialogLinesThatFollowIt) {
  EXPECT_EQ(Run("command 1\ntype \"abc\"\nok\nmenu\nmessage 1210"), "");
  EXPECT_EQ(host.log, (std::vector<std::string>{"command 1", "type abc into Charts wizard", "ok", "dialog 1 ended 1",
                                                "menu", "message 1210"}));
}

// The dialog is cancelled so that the code that opened it returns, then the script stops there.
TEST_F(ScriptRunFixture, ADialogWithNoAnsweringLineStopsTheScriptAtItsLine) {
  EXPECT_EQ(Run("\ncommand 1\nmenu"),
            "s.txt:2: the dialog \"Charts wizard\" is open and no line answers it (line 3 is not a dialog verb); it "
            "was cancelled");
  EXPECT_EQ(host.log, (std::vector<std::string>{"command 1", "dialog 1 ended 2"}));
  // Also at the end of the script.
  host.log.clear();
  EXPECT_EQ(Run("command 1\ntype x"),
            "s.txt:1: the dialog \"Charts wizard\" is open and no line answers it (the script ends); it was cancelled");
  EXPECT_EQ(host.log.back(), "dialog 1 ended 2");
}

// The run of a dialog whose opener caught what a line raised is over: later lines see no dialog.
TEST_F(ScriptRunFixture, ADialogEndedByAnExceptionLeavesNoRunBehind) {
  EXPECT_EQ(Run("command 5\nraise\nok"), "s.txt:3: ok acts on an open dialog, and no dialog is open");
  EXPECT_EQ(host.log, (std::vector<std::string>{"command 5", "dialog 5 raised"}));
  EXPECT_EQ(Run("command 5\nraise\ncommand 1\nok"), "");
}

TEST_F(ScriptRunFixture, NestedModalRunsEachTakeTheirOwnLines) {
  EXPECT_EQ(Run("command 4\ntype a\ninner 1\ntype b\nok\ntype c\nok"), "");
  EXPECT_EQ(host.log,
            (std::vector<std::string>{"command 4", "type a into Outer", "command 1", "type b into Charts wizard", "ok",
                                      "dialog 1 ended 1", "type c into Outer", "ok", "dialog 4 ended 1"}));
}

TEST_F(ScriptRunFixture, FailuresStopTheScriptNamingTheLine) {
  struct Case {
    const char* script;
    const char* error;
    std::size_t actionsRun;  // host log entries before the stop
  } cases[] = {
      {"menu\ncommand 3\nmenu", "s.txt:2: Command 3 is disabled", 2},
      {"menu\nok", "s.txt:2: ok acts on an open dialog, and no dialog is open", 1},
      {"menu\nbogus 1\nmenu",
       "s.txt:2: unknown action \"bogus\"; expected one of: command, expect-message, fail, inner, menu, message, ok, "
       "raise, type",
       1},
      // A failure inside the dialog cancels it; the command that opened it returns first.
      {"command 1\ntype a\nfail\nok\nmenu", "s.txt:3: the combo has no item \"X\"", 3},
      {"command 1\ntype\nok", "s.txt:2: type is missing its TEXT (expected: type TEXT)", 2},
  };
  for (const Case& c : cases) {
    host.log.clear();
    EXPECT_EQ(Run(c.script), c.error) << c.script;
    EXPECT_EQ(host.log.size(), c.actionsRun) << c.script;
  }
  // The dialog whose line failed was cancelled, not left open.
  host.log.clear();
  Run("command 1\nfail\nok");
  EXPECT_EQ(host.log, (std::vector<std::string>{"command 1", "dialog 1 ended 2"}));
}

TEST_F(ScriptRunFixture, ExpectMessageChecksEachShownTextInTurn) {
  EXPECT_EQ(Run("command 2\ncommand 2\nexpect-message \"Please select a valid sensor\"\n"
                "expect-message \"Please select a valid sensor\""),
            "");
  EXPECT_NE(host.out.str().find("message box: Please select a valid sensor\n"), std::string::npos);
  EXPECT_EQ(Run("expect-message \"Please select a valid sensor\""),
            "s.txt:1: expected a message box \"Please select a valid sensor\", but none was shown");
  EXPECT_EQ(Run("command 2\nexpect-message \"Please select a valid sensor.\""),
            "s.txt:2: expected the message box \"Please select a valid sensor.\", but it showed \"Please select a "
            "valid sensor\"");
  // A box that no line that follows takes stops the script at the line that showed it, even
  // with other lines in between; each expect-message takes one box.
  const char* untaken =
      "the message box \"Please select a valid sensor\" was shown, and no answer or expect-message line that follows "
      "takes it";
  EXPECT_EQ(Run("menu\ncommand 2\nmenu"), std::string("s.txt:2: ") + untaken);
  EXPECT_EQ(host.log.back(), "command 2");
  EXPECT_EQ(Run("command 2\ncommand 2\nmenu\nexpect-message \"Please select a valid sensor\""),
            std::string("s.txt:2: ") + untaken);
  EXPECT_EQ(Run("command 2\nmenu\nexpect-message \"Please select a valid sensor\""), "");
}

}  // namespace
}  // namespace celdra
