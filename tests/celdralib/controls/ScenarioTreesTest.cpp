// The scenario trees: what each lists, a check mark as the object's Visible flag both ways, and
// the context menu's check-all and uncheck-all.
#include <gtest/gtest.h>

#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "celdralib/ScenarioTrees.h"
#include "celdralib/controls/HostControlsFixture.h"
#include "mfc/ControlMessages.h"
#include "mfc/DialogDriver.h"

namespace {

// Uses the main frame as parent instead of a plain window, because Make hands the tree no
// scenario: the fixture gives it to the frame alone, before any tree is made.
class ScenarioTrees : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"Celdra", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
    frame.SetKelmor(scenario.Root());
    app.m_pMainWnd = &frame;
  }
  // Clears the application's pointer before the frame is destroyed, so it never refers to a dead
  // window, and makes the frame let go of the scenario.
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    frame.SetKelmor(Vormek::CKelmor());
    frame.DestroyWindow();
  }
  // Refresh comes last, once the check boxes are on, since it fills in the items with their marks.
  // Every tree gets the id 4568, so a test that reaches its tree by id can make only one.
  void Make(CTreeScenario& tree) {
    RECT r{0, 0, 200, 200};
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, r, &frame, 4568));
    tree.InitTree();
    tree.SetCheckBoxes(TRUE);
    tree.Refresh();
  }
  // "name [x]" or "name [ ]" per item, children in brackets.
  static CString Shown(CTreeCtrl& tree, HTREEITEM first) {
    // Walks the siblings from the given item and calls itself for each first child; a null item
    // gives an empty string. A site with two antennas becomes "Kiruna [x] (KIR-1 [x], KIR-2 [ ])".
    CString s;
    for (HTREEITEM i = first; i; i = tree.GetNextSiblingItem(i)) {
      if (!s.IsEmpty()) s += L", ";
      s += tree.GetItemText(i) + (tree.GetCheck(i) ? L" [x]" : L" [ ]");
      if (HTREEITEM c = tree.GetChildItem(i)) s += L" (" + Shown(tree, c) + L")";
    }
    return s;
  }

  hostcontrols::Scenario scenario;
  CCeldraAppBase app;
  CMainFrameBase frame;
};

TEST_F(ScenarioTrees, EachTreeListsItsKindWithTheVisibleFlagsAsChecks) {
  CTreeScenarioSatellites satellites;
  CTreeScenarioAntennas antennas;
  Make(satellites);
  Make(antennas);
  // Sentinel-2 appears alone and again under Pair, both times with its sensors. A mark shows the
  // object's own flag only: Dark is unchecked while Dark-1 below it stays checked. Sensor modes
  // are not listed.
  EXPECT_EQ(Shown(satellites, satellites.GetRootItem()),
            L"Sentinel-2 [x] (MSI [x], Hidden sensor [ ]), Aqua [ ], Bare [x], Pair [x] (Sentinel-2 [x] (MSI [x], "
            L"Hidden sensor [ ]), Pair-B [x]), Dark [ ] (Dark-1 [x])");
  EXPECT_EQ(Shown(antennas, antennas.GetRootItem()).ToUtf8(), "Kiruna [x] (KIR-1 [x], KIR-2 [ ]), Closed [ ] (CLO-1 [x])");
}

TEST_F(ScenarioTrees, TickingAnItemSetsTheObjectsVisibleFlagAtOnce) {
  CTreeScenarioSatellites tree;
  Make(tree);
  CDialogActions user(&frame);
  // Fetched before the tick, so the check below also shows that the tree changes this very object.
  Vormek::CXSensor hidden = scenario.Satellite(L"Sentinel-2").Sensors().Item(COleVariant(L"Hidden sensor"));
  user.CheckTreeItem(4568, L"Sentinel-2/Hidden sensor", true);
  EXPECT_TRUE(hidden.Visible());
  user.CheckTreeItem(4568, L"Aqua", true);
  EXPECT_TRUE(scenario.Satellite(L"Aqua").Visible());
  user.CheckTreeItem(4568, L"Sentinel-2", false);
  EXPECT_FALSE(scenario.Satellite(L"Sentinel-2").Visible());
  // Listed twice (alone and in its constellation): both items show the one flag.
  EXPECT_FALSE(tree.GetCheck(tree.FindItemByPath(L"Pair/Sentinel-2")));
  // Listing again shows the flags as they are now.
  tree.Refresh();
  EXPECT_FALSE(tree.GetCheck(tree.FindItemByPath(L"Sentinel-2")));
  // Unticking Sentinel-2 left the flag of its sensor alone.
  EXPECT_TRUE(tree.GetCheck(tree.FindItemByPath(L"Sentinel-2/Hidden sensor")));
}

TEST_F(ScenarioTrees, TheContextMenuChecksOrUnchecksEveryObject) {
  CTreeScenarioAntennas tree;
  Make(tree);
  CDialogDriver driver;
  // The steps are used up in order, one for each menu opened: the first picks the command, the
  // second closes the menu.
  driver.Then([](CDialogActions& a) { a.Click(CTreeScenario::kCheckAll); });
  driver.Then([](CDialogActions& a) { a.Cancel(); });
  {
    CUiDriverScope scope(driver);
    tree.OnContextMenu(nullptr, CPoint(10, 10));
    // The command also reaches KIR-2, the hidden Closed and what lies under it.
    EXPECT_EQ(Shown(tree, tree.GetRootItem()).ToUtf8(), "Kiruna [x] (KIR-1 [x], KIR-2 [x]), Closed [x] (CLO-1 [x])");
    // Closing the menu picks nothing.
    tree.OnContextMenu(nullptr, CPoint(10, 10));
  }
  EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  Vormek::CXSites sites = scenario.Root().Sites();
  EXPECT_TRUE(sites.Item(COleVariant(L"Closed")).Visible());
  // Called directly, with no menu and no driver in place. The antenna is read through its site to
  // show that the change goes below the top level.
  tree.CheckAll(FALSE);
  EXPECT_FALSE(sites.Item(COleVariant(L"Kiruna")).Antennas().Item(COleVariant(L"KIR-1")).Visible());
}

}  // namespace
