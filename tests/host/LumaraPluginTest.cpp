// The built libLumara.so, loaded by path and installed into the stand-in host.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "celdralib/AutoSave.h"
#include "celdralib/MainFrame.h"
#include "celdralib/PluginBase.h"
#include "celdralib/SVGMap.h"
#include "halvex/Trace.h"
#include "host/Host.h"
#include "mfc/Afx.h"
#include "mfc/Module.h"
#include "mfc/Resources.h"
#include "win/Module.h"
#include "xtp/CommandBar.h"
#include "xtp/CommandBarsDefs.h"
#include "xtp/Customize.h"
#include "xtp/ImageManager.h"

namespace fs = std::filesystem;

namespace celdra {
namespace {

// One installed host session per test: fresh settings, the default scenario, the real plug-in.
class LumaraInstalled : public ::testing::Test {
protected:
  // The process id keeps test processes that run at the same time from sharing a settings file,
  // and the first remove clears one left by an earlier run. The trace mark is taken before Start,
  // because the plug-in writes its line while it is being installed. A failed ASSERT here makes
  // gtest skip the test body.
  void SetUp() override {
    settings = fs::temp_directory_path() / ("lumara-" + std::to_string(::getpid()) + ".ini");
    fs::remove(settings);
    traceMark = Trace::Mark();
    Arguments args;
    args.plugins = CELDRA_PLUGIN_DIR;
    args.settings = settings.string();
    ASSERT_EQ(session.Start(args, fs::path(CELDRA_BINARY_DIR) / "bin" / "celdra"), kExitOk) << err.str();
    lumara = session.Plugins().Find("Lumara");
    ASSERT_NE(lumara, nullptr);
  }
  void TearDown() override { fs::remove(settings); }

  // Calls the plug-in's message entry directly, so a test sees the returned value itself.
  UINT Send(UINT message, void* data) { return lumara->entry.SendPluginMessage(message, data); }
  CXTPCommandBars* Bars() { return session.Frame()->GetCommandBars(); }

  fs::path settings;
  std::size_t traceMark = 0;
  // The streams are declared before session because it is constructed from them. Members are
  // destroyed in reverse order, so they also outlive it.
  std::ostringstream out, err;
  HostSession session{out, err};
  const Plugin* lumara = nullptr;
};

TEST_F(LumaraInstalled, EntryPointsAndTraceLine) {
  EXPECT_TRUE(lumara->entry.IsValidPlugIn());
  EXPECT_FALSE(lumara->entry.IsUninstallable());
  EXPECT_EQ(lumara->installResult, 0);
  EXPECT_STREQ(
      lumara->entry.GetDescription(),
      L"Plugin to provide charting capabilities to Celdra of a number of key orbit, swath and performance parameters");
  std::vector<CString> traced = Trace::Since(traceMark);
  // Counting from the mark catches an install that runs twice, which a plain search for the line
  // would miss.
  EXPECT_EQ(std::count(traced.begin(), traced.end(), CString(L"Installing Lumara")), 1);
}

TEST_F(LumaraInstalled, ChartsMenuIsMergedIntoTheMainMenu) {
  CMenu& menu = session.Frame()->GetMainMenu();
  CMenu* charts = nullptr;
  // The submenu is looked up by its caption, ampersand included, so the test does not depend on
  // its place in the main menu.
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    CString text;
    menu.GetMenuString(i, text, MF_BYPOSITION);
    if (text == L"Cha&rts") charts = menu.GetSubMenu(i);
  }
  ASSERT_NE(charts, nullptr);
  ASSERT_EQ(charts->GetMenuItemCount(), 2);
  CString first, second;
  charts->GetMenuString(40804, first, MF_BYCOMMAND);
  charts->GetMenuString(40805, second, MF_BYCOMMAND);
  EXPECT_EQ(first, L"Cha&rts ...");
  EXPECT_EQ(second, L"&Color maps ...");
  // By MFC convention the text before the newline is the status bar prompt and the text after it
  // is the tooltip.
  CString prompt;
  EXPECT_TRUE(prompt.LoadString(40805));
  EXPECT_EQ(prompt, L"Open the color map wizard\nColor maps");
}

TEST_F(LumaraInstalled, ChartsToolbarIsDockedRightOfTheMainToolbar) {
  CXTPToolBar* main = Bars()->GetToolBar(session.Frame()->GetMainToolbarID());
  CXTPToolBar* charts = nullptr;
  for (int i = 0; i < Bars()->GetCount(); ++i) {
    if (Bars()->GetAt(i)->GetTitle() == L"Charts") charts = Bars()->GetAt(i);
  }
  ASSERT_NE(main, nullptr);
  ASSERT_NE(charts, nullptr);
  ASSERT_EQ(charts->GetControlCount(), 2);
  EXPECT_EQ(charts->GetControls()->GetAt(0)->GetID(), 40804u);
  EXPECT_EQ(charts->GetControls()->GetAt(1)->GetID(), 40805u);
  // The place is compared with that of the main toolbar: same row, next index. The test therefore
  // holds wherever along the top the main toolbar sits.
  XTP_DOCK_PLACE mainPlace = Bars()->GetDockPlace(main), chartsPlace = Bars()->GetDockPlace(charts);
  EXPECT_EQ(chartsPlace.position, xtpBarTop);
  EXPECT_EQ(chartsPlace.row, mainPlace.row);
  EXPECT_EQ(chartsPlace.index, mainPlace.index + 1);
}

TEST_F(LumaraInstalled, CommandIconsAreRegisteredAndTheOwnIconsHaveFourVariants) {
  // Pairs of command id and expected icon id.
  const std::pair<UINT, UINT> rows[] = {{40804, 41128}, {40805, 41156}, {10676, 41944}, {10677, 41948}, {10675, 41300},
                                        {10680, 41716}, {10685, 41528}, {10669, 10700}, {10673, 10704}, {10672, 10708},
                                        {10678, 10712}, {10670, 10720}, {10671, 10716}};
  for (auto [command, icon] : rows) {
    EXPECT_EQ(CSVGMap::Instance().GetIconID(command), icon) << command;
    std::array<std::string, 4> variants;
    ASSERT_TRUE(CSVGMap::Instance().GetVariants(command, variants)) << command;
    EXPECT_NE(variants[0], variants[1]) << command;
  }
  // The six icon ids from 10700 to 10720 in the table above are four apart, one step per variant.
  // The last icon's variants are 10720 to 10723, so the loop stops before 10724.
  for (UINT id = 10700; id < 10724; ++id) {
    const char* svg = AfxFindSvgResource(id);
    ASSERT_NE(svg, nullptr) << id;
    EXPECT_NE(std::string(svg).find("viewBox=\"0 0 32 32\""), std::string::npos) << id;
  }
}

TEST_F(LumaraInstalled, CustomisationPagesGetTheChartsCategory) {
  CXTPCustomizeKeyboardPage keyboard;
  CXTPCustomizeCommandsPage commands;
  EXPECT_EQ(Send(1025, &keyboard), 0u);
  EXPECT_EQ(Send(1026, &commands), 0u);
  for (const XTP_CUSTOMIZE_CATEGORY* category : {keyboard.FindCategory(L"Charts"), commands.FindCategory(L"Charts")}) {
    ASSERT_NE(category, nullptr);
    ASSERT_EQ(category->commands.size(), 2u);
    EXPECT_EQ(category->commands[0].nID, 40804u);
    EXPECT_EQ(category->commands[1].nID, 40805u);
  }
  // Regression: the host may send these without a page; nothing is touched.
  EXPECT_EQ(Send(1025, nullptr), 0u);
  EXPECT_EQ(Send(1026, nullptr), 0u);
}

TEST_F(LumaraInstalled, CreateControlStylesOnlyItsToolbarButtons) {
  struct Row {
    bool present;
    BOOL toolbar;
    UINT id;
    XTPButtonStyle expected;
  };
  // The first two rows get the caption style. The third has a known id but is not on a toolbar,
  // and the fourth is on a toolbar with an id next to the known ones; both must keep the automatic
  // style.
  const Row rows[] = {
      {true, TRUE, 40804, xtpButtonIconAndCaption},
      {true, TRUE, 40805, xtpButtonIconAndCaption},
      {true, FALSE, 40804, xtpButtonAutomatic},
      {true, TRUE, 40806, xtpButtonAutomatic},
  };
  for (const Row& r : rows) {
    // A new structure for each row, so a style set for one row cannot carry over to the next.
    XTP_COMMANDBARS_CREATECONTROL control;
    control.bToolBar = r.toolbar;
    control.nID = r.id;
    EXPECT_EQ(Send(2200, &control), 0u);
    EXPECT_EQ(control.buttonStyle, r.expected) << r.id << " " << r.toolbar;
  }
  EXPECT_EQ(Send(2200, nullptr), 0u);
}

TEST_F(LumaraInstalled, VectorIconsPerToolbar) {
  // Installing may already have registered icons with the shared image manager. Emptying it first
  // means that a later HasIcon shows the effect of the message.
  XTPImageManager()->RemoveAll();
  PLUGIN_TOOLBAR_RECORD record;
  record.nToolbarID = 10609;
  EXPECT_EQ(Send(2502, &record), 1u);
  EXPECT_TRUE(XTPImageManager()->HasIcon(40804));
  EXPECT_TRUE(XTPImageManager()->HasIcon(40805));
  record.nToolbarID = 10610;
  Send(2502, &record);
  for (UINT id : {10669u, 10673u, 10672u, 10678u, 10670u, 10671u, 10676u, 10677u, 10675u, 10680u, 10685u})
    EXPECT_TRUE(XTPImageManager()->HasIcon(id)) << id;
  // Cleared again so that a count of 0 proves that the unknown toolbar 10611 registered nothing.
  XTPImageManager()->RemoveAll();
  record.nToolbarID = 10611;
  EXPECT_EQ(Send(2502, &record), 0u);
  EXPECT_EQ(XTPImageManager()->GetCount(), 0);
  // Regression: no record, no read.
  EXPECT_EQ(Send(2502, nullptr), 0u);
  // This message registers icons without needing a record. The manager was empty before the two
  // null calls, so the icon found next was added since then, even though the result is 0.
  EXPECT_EQ(Send(2503, nullptr), 0u);
  EXPECT_TRUE(XTPImageManager()->HasIcon(40804));
  EXPECT_EQ(Send(9999, nullptr), 0u);
}

TEST_F(LumaraInstalled, AHostAnswerIsReturnedUnchangedAndThePluginDoesNothing) {
  for (UINT message : {1025u, 1026u, 2200u, 2502u, 2503u}) {
    // The scope lasts for one pass of the loop, so each message gets its own host answer. The
    // value 7 differs from the 0 and 1 that the plug-in itself returns in the tests above, so it
    // can be told apart.
    CHostAnswerScope answer(message, [](UINT, void*) -> UINT { return 7; });
    XTPImageManager()->RemoveAll();
    XTP_COMMANDBARS_CREATECONTROL control;
    control.bToolBar = TRUE;
    control.nID = 40804;
    PLUGIN_TOOLBAR_RECORD record;
    record.nToolbarID = 10609;
    CXTPCustomizeKeyboardPage keyboard;
    // The pointer must match the message, since the receiver gets it as a plain void*. Messages
    // 1026 and 2503 are sent with null. The cast in the first branch gives the whole conditional
    // expression the type void*.
    void* data = message == 2200   ? static_cast<void*>(&control)
                 : message == 2502 ? static_cast<void*>(&record)
                 : message == 1025 ? static_cast<void*>(&keyboard)
                                   : nullptr;
    EXPECT_EQ(Send(message, data), 7u) << message;
    EXPECT_EQ(control.buttonStyle, xtpButtonAutomatic);
    EXPECT_EQ(XTPImageManager()->GetCount(), 0) << message;
    EXPECT_TRUE(keyboard.GetCategories().empty());
  }
}

TEST_F(LumaraInstalled, CommandsAreEnabledAndRouted) {
  for (UINT id : {40804u, 10674u}) {
    CCmdUI ui;
    ui.m_nID = id;
    // Starts disabled, so that finding it enabled afterwards proves that a handler answered the
    // update request.
    ui.m_bEnabled = FALSE;
    EXPECT_TRUE(Vormek::CPluginRegistry::RouteCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << id;
    EXPECT_TRUE(ui.m_bEnabled) << id;
  }
  // With no map open, the random plan is handled and nothing else happens.
  Vormek::CKelmor map = session.Frame()->GetKelmor();
  // An empty map stands in for no open map. The saved one is put back before the second run, which
  // takes the path with a map. After both runs the wait cursor count must be zero and auto-save no
  // longer inhibited.
  session.Frame()->SetKelmor(Vormek::CKelmor());
  EXPECT_TRUE(Vormek::CPluginRegistry::RouteCmdMsg(10674, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
  EXPECT_FALSE(CAutoSave::IsInhibited());
  session.Frame()->SetKelmor(map);
  EXPECT_TRUE(Vormek::CPluginRegistry::RouteCmdMsg(10674, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
  EXPECT_FALSE(CAutoSave::IsInhibited());
}

// The framework looks in the resource handle's module before the extension libraries: a module
// there with dialogs of the wizard pages' ids must not lend them its templates.
TEST_F(LumaraInstalled, WizardPagesTakeThePluginsTemplatesBeforeAnyOtherModulesOfTheSameIds) {
  // Installs a competing module for the length of the test. The destructor also runs when the
  // ASSERT below returns early, so later tests do not inherit the resource handle. It resets the
  // handle before the module's resources are forgotten, so the handle does not outlast them.
  struct Decoy {
    HINSTANCE module = ModuleFromAddress(reinterpret_cast<const void*>(&::getpid));
    Decoy() {
      ResourceTable table;
      // These are the ids of the three pages that the script expects, registered here as templates
      // without controls.
      for (UINT id : {10617u, 10685u, 10686u}) table.dialogs.push_back({id, L"decoy", 50, 20});
      AfxRegisterResources(module, table);
      AfxSetResourceHandle(module);
    }
    ~Decoy() {
      AfxSetResourceHandle(nullptr);
      afx::ForgetModuleResources(module);
    }
  } decoy;
  // The test means something only if the decoy is a different module from the plug-in, so this is
  // checked first.
  ASSERT_NE(decoy.module, ModuleFromAddress(reinterpret_cast<const void*>(lumara->entry.Install)));
  // Walks through the three wizard pages in order and uses a control on each. A page built from a
  // decoy template would lack controls such as 10603, and the line that uses one would stop the
  // script with an exit code other than kExitOk.
  const char* script = R"(command 40804
expect-page 10617
select 10603 Orbit
select 10602 "Height"
next
expect-page 10685
check 10652 off
select 10619 Aster-1
next
expect-page 10686
type 10608 50
finish
)";
  EXPECT_EQ(session.RunScriptText(script, "decoy"), kExitOk) << err.str();
}

}  // namespace
}  // namespace celdra
