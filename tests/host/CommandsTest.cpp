#include <gtest/gtest.h>

#include "host/Commands.h"
#include "mfc/Exception.h"
#include "mfc/MessageBox.h"

namespace celdra {
namespace {

constexpr UINT kRuns = 100;       // command handler, no update handler: enabled
constexpr UINT kDisabled = 101;   // update handler disables it; command handler present
constexpr UINT kThrows = 102;     // handler raises an automation exception
constexpr UINT kPluginCmd = 200;  // only the plug-in object knows it
constexpr UINT kPluginOff = 201;  // the plug-in disables it
constexpr UINT kNobody = 300;

// A window-like target routed through its message map.
class CFrameTarget : public CCmdTarget {
public:
  int runs = 0, disabledRuns = 0;
  void OnRuns() { ++runs; }
  void OnDisabled() { ++disabledRuns; }
  void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
  void OnThrows() { AfxThrowOleDispatchException(7, L"The host call failed"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFrameTarget, CCmdTarget)
ON_COMMAND(kRuns, &CFrameTarget::OnRuns)
ON_COMMAND(kDisabled, &CFrameTarget::OnDisabled)
ON_UPDATE_COMMAND_UI(kDisabled, &CFrameTarget::OnUpdateDisabled)
ON_COMMAND(kThrows, &CFrameTarget::OnThrows)
END_MESSAGE_MAP()

// A plug-in object: its own OnCmdMsg, which acts on any CN_COMMAND it gets, probe or not.
class CPluginTarget : public CCmdTarget {
public:
  std::vector<std::pair<UINT, int>> calls;
  int runs = 0;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO*) override {
    calls.emplace_back(id, code);
    if (id != kPluginCmd && id != kPluginOff) return FALSE;
    if (code == CN_UPDATE_COMMAND_UI) {
      static_cast<CCmdUI*>(extra)->Enable(id == kPluginCmd);
      return TRUE;
    }
    if (code == CN_COMMAND) {
      ++runs;
      return TRUE;
    }
    return FALSE;
  }
};

struct Fixture : ::testing::Test {
  CFrameTarget frame;
  CPluginTarget plugin;
  CommandRouter router{[this] {
    return std::vector<CommandTarget>{CommandTarget::Of(&frame, "main frame"),
                                      CommandTarget::Of(&plugin, "plug-in Test", false)};
  }};
  void SetUp() override { AfxClearRecordedMessages(); }
};

using CommandRouting = Fixture;

TEST_F(CommandRouting, OutcomesAndRefusals) {
  struct Case {
    UINT id;
    CommandOutcome outcome;
    const char* handledBy;
    const char* refusal;
  } cases[] = {
      {kRuns, CommandOutcome::Done, "main frame", ""},
      {kPluginCmd, CommandOutcome::Done, "plug-in Test", ""},
      {kDisabled, CommandOutcome::Disabled, "", "Command 101 is disabled"},
      {kPluginOff, CommandOutcome::Disabled, "", "Command 201 is disabled"},
      {kNobody, CommandOutcome::NoHandler, "", "Command 300 is disabled (no window or plug-in handles it)"},
  };
  for (const Case& c : cases) {
    CommandResult r = router.Execute(c.id);
    EXPECT_EQ(r.outcome, c.outcome) << c.id;
    EXPECT_EQ(r.handledBy, c.handledBy) << c.id;
    EXPECT_EQ(r.Refusal(c.id), c.refusal) << c.id;
  }
  EXPECT_EQ(frame.runs, 1);
  EXPECT_EQ(frame.disabledRuns, 0);  // refused before the handler
  EXPECT_EQ(plugin.runs, 1);         // only the enabled plug-in command ran
}

TEST_F(CommandRouting, UpdatePassComesFirstAndPluginsAreNeverProbed) {
  router.Execute(kPluginCmd);
  ASSERT_EQ(plugin.calls.size(), 2u);
  EXPECT_EQ(plugin.calls[0], std::make_pair(kPluginCmd, CN_UPDATE_COMMAND_UI));
  EXPECT_EQ(plugin.calls[1], std::make_pair(kPluginCmd, CN_COMMAND));
  plugin.calls.clear();
  // The frame's command is found by probing the frame's map; the plug-in gets only the update
  // request, since the frame answers the command itself.
  router.Execute(kRuns);
  EXPECT_EQ(plugin.calls, (std::vector<std::pair<UINT, int>>{{kRuns, CN_UPDATE_COMMAND_UI}}));
  EXPECT_EQ(frame.runs, 1);
  plugin.calls.clear();
  router.Execute(kNobody);
  EXPECT_EQ(plugin.calls, (std::vector<std::pair<UINT, int>>{{kNobody, CN_UPDATE_COMMAND_UI}}));
}

TEST_F(CommandRouting, AFrameworkExceptionIsReportedAndRoutingEnds) {
  CommandResult r = router.Execute(kThrows);
  EXPECT_EQ(r.outcome, CommandOutcome::Reported);
  EXPECT_EQ(r.error, L"The host call failed");
  ASSERT_EQ(AfxRecordedMessages().size(), 1u);
  EXPECT_EQ(AfxRecordedMessages()[0], L"The host call failed");
  // The plug-in was not asked to run it after the frame's handler raised.
  for (const auto& call : plugin.calls) EXPECT_NE(call.second, CN_COMMAND);
}

}  // namespace
}  // namespace celdra
