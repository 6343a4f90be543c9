// Command 10674's routing: the wait cursor and the suspension of automatic saving are held over
// the plan and released on every exit, a failing host call included.
#include <gtest/gtest.h>

#include "celdralib/AutoSave.h"
#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "celdralib/automation/MemberTable.h"
#include "model/scenario/ScenarioFile.h"
#include "plugin/PluginDLL.h"

namespace {

constexpr UINT kRandomPlan = 10674;

// Stands for the plan: reads the map's satellites, as the plan's first step does.
class PluginWithPlan : public CPluginDLL {
public:
  int runs = 0;
  int cursorsDuringRun = 0;
  bool savingSuspendedDuringRun = false;

protected:
  void RunRandomAcquisitionPlan(Vormek::CKelmor& map) override {
    ++runs;
    cursorsDuringRun = AfxGetWaitCursorCount();
    savingSuspendedDuringRun = CAutoSave::IsInhibited();
    map.Satellites().Count();
  }
};

class RandomPlanCommand : public ::testing::Test {
protected:
  void SetUp() override { app.m_pMainWnd = &frame; }
  void TearDown() override { app.m_pMainWnd = nullptr; }

  CCeldraAppBase app;
  CMainFrameBase frame;
  PluginWithPlan plugin;
};

TEST_F(RandomPlanCommand, WithoutAMapItIsHandledAndNothingElseHappens) {
  EXPECT_TRUE(plugin.OnCmdMsg(kRandomPlan, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(plugin.runs, 0);
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
  EXPECT_FALSE(CAutoSave::IsInhibited());
}

TEST_F(RandomPlanCommand, CursorAndSuspensionAreHeldOverThePlanAndReleasedAfter) {
  auto scenario = model::LoadDefaultScenario();
  frame.SetKelmor(Vormek::CKelmor(scenario.AddRefed()));
  EXPECT_TRUE(plugin.OnCmdMsg(kRandomPlan, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(plugin.runs, 1);
  EXPECT_EQ(plugin.cursorsDuringRun, 1);
  EXPECT_TRUE(plugin.savingSuspendedDuringRun);
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
  EXPECT_FALSE(CAutoSave::IsInhibited());

  // A failing host call leaves the command to the framework, with both released.
  scenario->Context()->FailMember(Vormek::Interface::CXSatellites, 1);
  COleDispatchException* raised = nullptr;
  try {
    plugin.OnCmdMsg(kRandomPlan, CN_COMMAND, nullptr, nullptr);
  } catch (COleDispatchException* e) { raised = e; }
  ASSERT_NE(raised, nullptr);
  raised->Delete();
  EXPECT_EQ(plugin.runs, 2);
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
  EXPECT_FALSE(CAutoSave::IsInhibited());
  scenario->Context()->ClearFaults();
  frame.SetKelmor(Vormek::CKelmor());
}

TEST_F(RandomPlanCommand, UpdatePassEnablesAndOtherCodesAreNotHandled) {
  for (UINT id : {40804u, kRandomPlan}) {
    CCmdUI ui;
    ui.m_nID = id;
    ui.m_bEnabled = FALSE;
    EXPECT_TRUE(plugin.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << id;
    EXPECT_TRUE(ui.m_bEnabled) << id;
    EXPECT_FALSE(plugin.OnCmdMsg(id, 1, nullptr, nullptr)) << id;
    EXPECT_FALSE(plugin.OnCmdMsg(id, CN_EVENT, nullptr, nullptr)) << id;
  }
  EXPECT_FALSE(plugin.OnCmdMsg(40805, CN_COMMAND, nullptr, nullptr));
  CCmdUI other;
  EXPECT_FALSE(plugin.OnCmdMsg(40805, CN_UPDATE_COMMAND_UI, &other, nullptr));
  EXPECT_EQ(plugin.runs, 0);
}

}  // namespace
