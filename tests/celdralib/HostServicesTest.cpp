/*
 * Tests the services a host offers its plug-ins: command routing, message answers, menu merging,
 * icon lookup, toolbar loading, docking and the holders of shared automation objects. Tests built
 * on HostFixture get a main frame with menu and bars plus registered test resources, and work on
 * process-wide objects such as the icon map and the image manager. Icon rows go in through Append,
 * so that the fixture can take them out again. For toolbars the order is to append the icons, load
 * a bar through the DPI manager, then read the outcome from the bar and the image manager.
 * Ownership is checked through CountedDispatch, whose count starts at 1.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "celdralib/MenuMerger.h"
#include "celdralib/SatSensorMode.h"
#include "celdralib/SvgIcons.h"

namespace {

std::vector<std::wstring> PopupTexts(const CMenu& menu) {
  std::vector<std::wstring> out;
  for (const auto& item : menu.Items()) out.emplace_back(item.text.GetString());
  return out;
}
// Gives the IDs of the plain commands in order, skipping popups and separators. A null menu gives
// an empty list, so a missing submenu shows up as a failed comparison and not as a crash.
std::vector<UINT> CommandIds(const CMenu* menu) {
  std::vector<UINT> out;
  if (menu)
    for (const auto& item : menu->Items())
      if (!(item.flags & (MF_POPUP | MF_SEPARATOR))) out.push_back(item.id);
  return out;
}

TEST(PluginRegistry, ObjectsAreRegisteredWhileTheyLiveAndCommandsReachTheOneThatHandlesThem) {
  // Counts are compared with this starting value because the registry is shared by the whole
  // process and need not be empty here.
  int before = Vormek::CPluginRegistry::GetCount();
  {
    CTestPlugin charts(40804), colormaps(40805);
    EXPECT_EQ(Vormek::CPluginRegistry::GetCount(), before + 2);
    EXPECT_TRUE(Vormek::CPluginRegistry::Contains(&colormaps));
    EXPECT_TRUE(Vormek::CPluginRegistry::RouteCmdMsg(40805, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(colormaps.commands, 1);
    EXPECT_EQ(charts.commands, 0);
    CCmdUI ui;
    // Disabled first, so that the TRUE seen below can only come from the plug-in's update handler.
    ui.m_bEnabled = FALSE;
    EXPECT_TRUE(Vormek::CPluginRegistry::RouteCmdMsg(40804, CN_UPDATE_COMMAND_UI, &ui, nullptr));
    EXPECT_TRUE(ui.m_bEnabled);
    // The charts plug-in knows ID 40804 but answers FALSE to code 1, so routing must report the
    // command as unhandled. The next line covers an ID that neither plug-in handles.
    EXPECT_FALSE(Vormek::CPluginRegistry::RouteCmdMsg(40804, 1, nullptr, nullptr));
    EXPECT_FALSE(Vormek::CPluginRegistry::RouteCmdMsg(10674, CN_COMMAND, nullptr, nullptr));
  }
  EXPECT_EQ(Vormek::CPluginRegistry::GetCount(), before);
  // Command 40805 was handled above; with its plug-in destroyed, routing must no longer find a
  // handler.
  EXPECT_FALSE(Vormek::CPluginRegistry::RouteCmdMsg(40805, CN_COMMAND, nullptr, nullptr));
}

TEST(PluginBase, TheHostsAnswerComesBackUnchangedAndThePluginDoesNotAct) {
  Vormek::CPluginBase base;
  EXPECT_TRUE(base.IsValidPlugIn());
  EXPECT_FALSE(base.IsUninstallable());
  EXPECT_EQ(base.Install(), 0);
  EXPECT_EQ(base.Uninstall(), 0u);
  EXPECT_FALSE(base.OnCmdMsg(40804, CN_COMMAND, nullptr, nullptr));

  for (UINT message : {1025u, 1026u, 1210u, 2200u, 2502u, 2503u, 9999u}) {
    // A new plug-in for each message restarts ownAnswers at 0. The expected values are then 1
    // after the call without a host answer, still 1 while the host answers nonzero, and 2 once the
    // host answers 0.
    CTestPlugin plugin;
    EXPECT_EQ(plugin.SendMessage(message, nullptr), 0u) << message;  // no host answer: the plug-in's turn
    EXPECT_EQ(plugin.ownAnswers, 1) << message;
    void* seen = nullptr;
    XTP_COMMANDBARS_CREATECONTROL data;  // a record any of these messages may be given
    {
      // While this scope lives, its function answers the message. It records the data pointer,
      // which must be the caller's own record and not a copy, and gives 1 for 2502 and 7 for the
      // others, so the exact value can be followed back to SendMessage.
      CHostAnswerScope host(message, [&seen](UINT m, void* d) {
        seen = d;
        return m == 2502 ? 1u : 7u;
      });
      EXPECT_EQ(plugin.SendMessage(message, &data), message == 2502 ? 1u : 7u) << message;
      EXPECT_EQ(seen, &data);
      EXPECT_EQ(plugin.ownAnswers, 1) << message;
      // A host answer of 0 still lets the plug-in act.
      CHostAnswerScope zero(message, [](UINT, void*) { return 0u; });
      EXPECT_EQ(plugin.SendMessage(message, nullptr), 0u);
      EXPECT_EQ(plugin.ownAnswers, 2);
    }
    // Both scopes have ended by now, the inner one first.
    EXPECT_FALSE(Vormek::CPluginBase::HasHostAnswer(message)) << "scopes put back what was there";
  }
}

TEST_F(HostFixture, MenuMergeInsertsNewPopupsBeforeWindowAndFillsExistingOnes) {
  ASSERT_EQ(PopupTexts(frame.GetMainMenu()), (std::vector<std::wstring>{L"&File", L"&Edit", L"&Window", L"&Help"}));
  // With position 0 the new popup lands directly before &Window, at index 2, which is where the
  // submenu is read below.
  ASSERT_TRUE(CMenuMerger::Merge(10601, 0));
  CMenu& menu = frame.GetMainMenu();
  EXPECT_EQ(PopupTexts(menu), (std::vector<std::wstring>{L"&File", L"&Edit", L"Cha&rts", L"&Window", L"&Help"}));
  EXPECT_EQ(CommandIds(menu.GetSubMenu(2)), (std::vector<UINT>{40804, 40805}));

  // A popup the host already has takes only the commands it lacks; none is doubled.
  ResourceTable more;
  more.menus = {
      {10602,
       {MenuPopup(L"&File", {MenuCommand(57607, L"&Print..."), MenuSeparator(), MenuCommand(40100, L"&Export")}),
        MenuPopup(L"&Tools", {MenuCommand(40200, L"&Tool")})}}};
  AfxRegisterResources(AfxGetInstanceHandle(), more);
  // The menu has five popups at this point, and position 5 puts &Tools after &Help.
  ASSERT_TRUE(CMenuMerger::Merge(10602, 5));  // past the end: clamped
  ASSERT_TRUE(CMenuMerger::Merge(10602, 5));  // twice changes nothing more
  EXPECT_EQ(PopupTexts(menu),
            (std::vector<std::wstring>{L"&File", L"&Edit", L"Cha&rts", L"&Window", L"&Help", L"&Tools"}));
  std::vector<UINT> file = CommandIds(menu.GetSubMenu(0));
  EXPECT_EQ(std::count(file.begin(), file.end(), 57607u), 1);
  EXPECT_EQ(std::count(file.begin(), file.end(), 40100u), 1);
  // On the second merge both commands of the &File popup are already there, so its separator has
  // nothing new to divide and must not be left at the end.
  EXPECT_FALSE(menu.GetSubMenu(0)->Items().back().flags & MF_SEPARATOR);

  EXPECT_FALSE(CMenuMerger::Merge(10699, 0));
  // Merging needs a main window to reach the menu. Without one it reports failure, even for an ID
  // that merged earlier.
  app.m_pMainWnd = nullptr;
  EXPECT_FALSE(CMenuMerger::Merge(10601, 0));
}

// The drawings the host's icons must hold (32 x 32, stroked).
struct HostIconRow {
  UINT command;
  UINT icon;
  // Must occur character for character in all four variants, which differ in stroke colour and
  // opacity.
  const char* body;
};
const HostIconRow kHostIconRows[] = {
    {40804, 41128, "<path d=\"M5 4V27H28\"/><path d=\"M8 22L14 14L19 18L27 8\"/>"},
    {40805, 41156,
     "<rect x=\"4\" y=\"6\" width=\"24\" height=\"20\" rx=\"1\"/><path d=\"M4 12.7H28M4 19.3H28M12 6V26M20 6V26\"/>"},
    {10675, 41300,
     "<path d=\"M4 11V4H11M21 4H28V11M28 21V28H21M11 28H4V21\"/><rect x=\"10\" y=\"10\" width=\"12\" height=\"12\"/>"},
    {10685, 41528, "<path d=\"M16 4C16 4 7 15 7 20A9 9 0 0 0 25 20C25 15 16 4 16 4Z\"/>"},
    {10680, 41716, "<rect x=\"4\" y=\"5\" width=\"24\" height=\"22\" rx=\"1\"/><path d=\"M4 27L28 5\"/>"},
    {10676, 41944, "<circle cx=\"13\" cy=\"13\" r=\"8\"/><path d=\"M19 19L28 28M9 13H17M13 9V17\"/>"},
    {10677, 41948, "<circle cx=\"13\" cy=\"13\" r=\"8\"/><path d=\"M19 19L28 28M9 13H17\"/>"},
};

// Fixes the order of the four variants: black, white, black at half opacity, white at half
// opacity. Other tests rely on it when they use index 1 for White and index 3 for WhiteDisabled.
TEST_F(HostFixture, SvgMapFindsTheHostsIconsInFourVariants) {
  for (const HostIconRow& row : kHostIconRows) {
    Append(row.command, row.icon);
    EXPECT_EQ(CSVGMap::Instance().GetIconID(row.command), row.icon);
    std::array<std::string, 4> v;
    ASSERT_TRUE(CSVGMap::Instance().GetVariants(row.command, v)) << row.icon;
    for (const std::string& svg : v) {
      EXPECT_NE(svg.find(row.body), std::string::npos) << row.icon;
      EXPECT_NE(svg.find("viewBox=\"0 0 32 32\""), std::string::npos);
      EXPECT_NE(svg.find("fill=\"none\""), std::string::npos);
    }
    struct {
      const char* stroke;
      bool half;
    } expect[] = {{"#000000", false}, {"#FFFFFF", false}, {"#000000", true}, {"#FFFFFF", true}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NE(v[i].find(std::string("stroke=\"") + expect[i].stroke + "\""), std::string::npos)
          << row.icon << "+" << i;
      // Compares presence with the flag in both directions, so an enabled variant that carries the
      // half opacity fails as well.
      EXPECT_EQ(v[i].find("opacity=\"0.5\"") != std::string::npos, expect[i].half) << row.icon << "+" << i;
    }
  }
}

TEST_F(HostFixture, SvgMapLooksUpAPluginsOwnIconsAndReportsGaps) {
  // Registers one drawing under 10700, from which all four variants are made. The map entry then
  // ties command 10669 to that icon, so the lookup goes from command to icon ID to drawing.
  RegisterSvgIcon(AfxGetInstanceHandle(), 10700, "<path d=\"M16 6V26M6 16H26\"/>");
  Append(10669, 10700);
  EXPECT_EQ(CSVGMap::Instance().GetSvg(10669, SvgVariant::WhiteDisabled),
            MakeSvgIconVariants("<path d=\"M16 6V26M6 16H26\"/>")[3]);

  // A block with only its first variant, and an entry with no block at all.
  ResourceTable partial;
  partial.icons = {{10800, "<svg/>"}};
  AfxRegisterResources(AfxGetInstanceHandle(), partial);
  Append(10801, 10800);
  Append(10802, 10900);
  // The first element is a marker: when GetVariants fails because variants are missing, it must
  // leave the caller's array as it was and not fill it halfway.
  std::array<std::string, 4> v{"untouched"};
  EXPECT_EQ(CSVGMap::Instance().GetSvg(10801), "<svg/>");
  EXPECT_FALSE(CSVGMap::Instance().GetVariants(10801, v));
  EXPECT_EQ(v[0], "untouched");
  EXPECT_EQ(CSVGMap::Instance().GetSvg(10802), "");
  // A command without a map entry gives empty text and icon ID 0, the same empty text as an entry
  // whose drawing does not exist.
  EXPECT_EQ(CSVGMap::Instance().GetSvg(55555), "");
  EXPECT_EQ(CSVGMap::Instance().GetIconID(55555), 0u);
}

TEST_F(HostFixture, DpiManagerLoadsTheToolbarForTheScaleAndItsIcons) {
  CDPIManager& dpi = CDPIManager::instance();
  dpi.RegisterHiDPIToolbar(10609, 10611);
  dpi.RegisterHiDPIToolbar(10613, 10614);  // a variant with no resource
  Append(40804, 41128);
  Append(40805, 41156);
  // One bar is reused for all the rows below, so each successful load must replace the controls of
  // the one before. The control count therefore stays 2 and does not grow.
  CXTPToolBar* bar = frame.GetCommandBars()->Add(L"Charts", xtpBarTop);

  // ok is the expected return value of LoadToolbar and loaded the resource ID the bar should carry
  // afterwards; loaded is not looked at when ok is FALSE.
  struct Case {
    double scale;
    UINT requested;
    BOOL hiDpi;
    BOOL ok;
    UINT loaded;
  } cases[] = {
      {1.0, 10609, TRUE, TRUE, 10609},                                    // below the hi-DPI scale
      {1.25, 10609, TRUE, TRUE, 10609}, {1.5, 10609, TRUE, TRUE, 10611},  // from the hi-DPI scale on
      {2.0, 10609, FALSE, TRUE, 10609},                                   // not asked for
      {2.0, 10613, TRUE, FALSE, 0},  // neither the variant nor the plain toolbar exists
      {1.0, 10699, TRUE, FALSE, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(dpi.SetScale(c.scale));
    // The load log is measured before the call: a success adds exactly one entry, a failure adds
    // none.
    size_t loads = dpi.GetToolbarLoads().size();
    EXPECT_EQ(dpi.LoadToolbar(bar, c.requested, TRUE, c.hiDpi), c.ok) << c.scale << " " << c.requested;
    if (!c.ok) {
      EXPECT_EQ(dpi.GetToolbarLoads().size(), loads);
      continue;
    }
    EXPECT_EQ(bar->GetBarID(), c.loaded);
    // Finding the bar by its hi-DPI ID must work only if that variant was asked for. In the row
    // with scale 2.0 and hiDpi FALSE the bar carries 10609, so the lookup has to miss it.
    EXPECT_EQ(frame.GetCommandBars()->GetToolBar(dpi.GetHiDPI(c.requested)) == bar, c.hiDpi != FALSE);
    ASSERT_EQ(dpi.GetToolbarLoads().size(), loads + 1);
    EXPECT_EQ(dpi.GetToolbarLoads().back().loadedId, c.loaded);
    ASSERT_EQ(bar->GetControlCount(), 2);
    const XTP_VECTOR_ICON* icon = XTPImageManager()->GetIcon(40805);
    ASSERT_NE(icon, nullptr);
    // The icon size follows the scale and not the resource's button size: 1.25 gives 20 and 1.5
    // gives 24, although 10611 is registered with 32 x 32 buttons.
    EXPECT_EQ(icon->size, static_cast<int>(std::lround(16 * c.scale)));
    EXPECT_EQ(icon->svg[1], CSVGMap::Instance().GetSvg(40805, SvgVariant::White));
  }
  EXPECT_FALSE(dpi.LoadToolbar(nullptr, 10609, TRUE, TRUE));
}

TEST_F(HostFixture, VectorIconsAreSetForEveryCommandThatHasOne) {
  CDPIManager& dpi = CDPIManager::instance();
  Append(40804, 41128);
  Append(10676, 41944);
  const UINT some[] = {40804, 10676};
  EXPECT_TRUE(dpi.SetVectorIcons(some, 2));
  EXPECT_TRUE(XTPImageManager()->HasIcon(40804));
  EXPECT_TRUE(XTPImageManager()->HasIcon(10676));

  XTPImageManager()->RemoveAll();
  const UINT gap[] = {40804, 12345, 10676};  // 12345 has no icon
  // One command without an icon makes the result FALSE but does not stop the loop: 10676 comes
  // after the gap and is still set.
  EXPECT_FALSE(dpi.SetVectorIcons(gap, 3));
  EXPECT_TRUE(XTPImageManager()->HasIcon(10676)) << "the others are still set";
  EXPECT_FALSE(XTPImageManager()->HasIcon(12345));
  // A null list is refused when it claims an element and accepted when its count is 0.
  EXPECT_FALSE(dpi.SetVectorIcons(nullptr, 1));
  EXPECT_TRUE(dpi.SetVectorIcons(nullptr, 0));

  // Toolbar icons into a given manager, or the global one.
  XTPImageManager()->RemoveAll();
  Append(40805, 41156);
  // A manager passed in receives the icons alone; the global one was emptied above and must stay
  // at 0. Without the second argument the same two icons go to the global manager.
  CXTPImageManager own;
  EXPECT_TRUE(dpi.SetImageManagerIcons(10609, &own));
  EXPECT_TRUE(own.HasIcon(40804) && own.HasIcon(40805));
  EXPECT_EQ(XTPImageManager()->GetCount(), 0);
  EXPECT_TRUE(dpi.SetImageManagerIcons(10609));
  EXPECT_EQ(XTPImageManager()->GetCount(), 2);
  EXPECT_FALSE(dpi.SetImageManagerIcons(10699));

  dpi.SetScale(2.0);
  dpi.InitializeTooltipContext(frame.GetCommandBars());
  EXPECT_TRUE(frame.GetCommandBars()->GetToolTipContext()->bInitialized);
  EXPECT_EQ(frame.GetCommandBars()->GetToolTipContext()->nMaxTipWidth, 400);
}

// What a plug-in's Install does with the host's bars: a new bar, loaded through the DPI manager,
// its buttons styled by the plug-in through the host's create-control message, docked right of the
// host's main toolbar.
TEST_F(HostFixture, APluginToolbarDocksRightOfTheMainToolbar) {
  // Created before the first bar is loaded, because it can only be asked about controls while it
  // is alive. Its command is the default 0, so it takes part here through SendMessage alone.
  CTestPlugin plugin;
  CXTPCommandBars* bars = frame.GetCommandBars();
  CXTPToolBar* main = bars->Add(L"Standard", xtpBarTop);
  ASSERT_TRUE(CDPIManager::instance().LoadToolbar(main, IDR_MAINFRAME, TRUE, TRUE));  // the host's own resource
  frame.SetMainToolbarID(IDR_MAINFRAME);
  CXTPToolBar* other = bars->Add(L"Other", xtpBarTop);

  CXTPToolBar* charts = bars->Add(L"Charts", xtpBarTop);
  ASSERT_TRUE(CDPIManager::instance().LoadToolbar(charts, 10609, TRUE, TRUE));
  ASSERT_EQ(charts->GetControlCount(), 2);
  EXPECT_EQ(charts->GetControl(0)->GetStyle(), xtpButtonIconAndCaption);
  // The caption is the part after the line break in the command's string, "Open the color map
  // wizard\nColor maps".
  EXPECT_EQ(charts->GetControl(1)->GetCaption(), L"Color maps");
  EXPECT_EQ(main->GetControl(0)->GetStyle(), xtpButtonAutomatic);  // not the plug-in's command
  // Four controls come from the main toolbar and two from the charts toolbar. The bar named Other
  // is never loaded and so adds none.
  EXPECT_EQ(plugin.ownAnswers, 4 + 2);                             // every control it was asked about

  // The path a plug-in takes: it reaches the frame through the dispatcher, asks for the main
  // toolbar's ID and looks the bar up by it. This works because SetMainToolbarID was given the ID
  // the bar was loaded with.
  CXTPToolBar* found = bars->GetToolBar(CMainFrameDispatcher::GetMainFrame()->GetMainToolbarID());
  ASSERT_EQ(found, main);
  ASSERT_TRUE(frame.DockRightOf(charts, found));
  // After docking, charts shares row 0 with main, and the other bar has row 1 to itself.
  EXPECT_EQ(bars->GetDockRow(xtpBarTop, 0), (std::vector<CXTPToolBar*>{main, charts}));
  EXPECT_EQ(bars->GetDockRow(xtpBarTop, 1), (std::vector<CXTPToolBar*>{other}));
}

TEST_F(HostFixture, MainFrameHoldsTheMapControlTheSpanAndTheApplicationClasses) {
  EXPECT_TRUE(AfxGetApp()->IsKindOf(RUNTIME_CLASS(CCeldraAppBase)));
  // CreateObject returns a heap object that belongs to the caller, hence the delete below.
  CObject* doc = RUNTIME_CLASS(CCeldraDocBase)->CreateObject();
  EXPECT_TRUE(doc && doc->IsKindOf(RUNTIME_CLASS(CDocument)));
  delete doc;
  ASSERT_EQ(CMainFrameDispatcher::GetMainFrame(), &frame);

  EXPECT_EQ(GetKelmor().m_lpDispatch, nullptr) << "no map open";
  CountedDispatch root;
  // The frame takes a reference of its own, 1 to 2. The wrapper from GetKelmor adds a third and
  // gives it back at the end of its block, and setting null releases the frame's.
  frame.SetKelmor(&root);
  EXPECT_EQ(root.refs, 2u);
  {
    Vormek::CKelmor kelmor = GetKelmor();
    EXPECT_EQ(kelmor.m_lpDispatch, &root);
    EXPECT_EQ(root.refs, 3u);
  }
  EXPECT_EQ(root.refs, 2u);
  frame.SetKelmor(nullptr);
  EXPECT_EQ(root.refs, 1u);

  EXPECT_TRUE(frame.SetTimeSpan(45000.0, 45001.5));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Covers an end before the start and NaN on either side. Comparisons with NaN are false, so a
  // plain test for end < start would let those two spans through. The earlier span must survive
  // all three refusals.
  for (auto [s, e] : {std::pair{2.0, 1.0}, std::pair{nan, 1.0}, std::pair{1.0, nan}})
    EXPECT_FALSE(frame.SetTimeSpan(s, e));
  EXPECT_EQ(frame.GetStartTime(), 45000.0);
  EXPECT_EQ(frame.GetEndTime(), 45001.5);
  EXPECT_EQ(frame.GetActiveChildView(), nullptr);

  // A plain frame window is not a CMainFrameBase, so the dispatcher gives null and GetKelmor an
  // empty wrapper.
  CFrameWnd other;
  app.m_pMainWnd = &other;
  EXPECT_EQ(CMainFrameDispatcher::GetMainFrame(), nullptr);
  EXPECT_EQ(GetKelmor().m_lpDispatch, nullptr);
}

TEST(SatSensorMode, ANewSensorDropsTheEarlierMode) {
  CountedDispatch sat, orbit, sensor, mode, other;
  {
    // The wrapper built from a raw pointer takes over one reference, so AddRef comes first and the
    // object keeps its own count of 1 for the check at the end.
    sat.AddRef();
    CSatSensorMode s{Vormek::CXConstellation(), Vormek::CXSatellite(&sat)};
    orbit.AddRef();
    s.SetOrbit(Vormek::CXOrbit(&orbit));
    sensor.AddRef();
    mode.AddRef();
    s.SetSensor(Vormek::CXSensor(&sensor), Vormek::CXSensorMode(&mode));
    EXPECT_EQ(s.GetMode().m_lpDispatch, &mode);
    CSatSensorMode copy = s;
    // One reference of its own, one held by s and one by copy.
    EXPECT_EQ(sat.refs, 3u);
    other.AddRef();
    // No mode is passed, so the copied one must go, since it belonged to the previous sensor. The
    // satellite stays, and s keeps its own sensor because the copy is independent.
    copy.SetSensor(Vormek::CXSensor(&other));
    EXPECT_EQ(copy.GetMode().m_lpDispatch, nullptr);
    EXPECT_EQ(copy.GetSatellite().m_lpDispatch, &sat);
    EXPECT_EQ(copy.GetConstellation().m_lpDispatch, nullptr);
    EXPECT_EQ(s.GetSensor().m_lpDispatch, &sensor);
  }
  for (CountedDispatch* d : {&sat, &orbit, &sensor, &mode, &other}) EXPECT_EQ(d->refs, 1u);
}

}  // namespace
