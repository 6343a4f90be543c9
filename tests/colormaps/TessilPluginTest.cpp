// The built libTessil.so loaded beside Lumara by the host, and the plug-in object's messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "MapHostFixture.h"
#include "celdralib/HostResources.h"
#include "celdralib/PluginBase.h"
#include "celdralib/SVGMap.h"
#include "halvex/Trace.h"
#include "host/Host.h"
#include "plugin/PluginDLL.h"
#include "xtp/ImageManager.h"

namespace fs = std::filesystem;

namespace {

// Each test starts a whole host session of its own, so the plug-in under test is the built library
// the host found in its plug-in directory. The two streams are declared before the session because
// it is constructed from them.
class TessilInstalled : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's settings; a
    // leftover under the same id is removed first.
    settings = fs::temp_directory_path() / ("tessil-" + std::to_string(::getpid()) + ".ini");
    fs::remove(settings);
    // Taken before Start, because the install trace that a test counts is written while the
    // plug-ins load.
    traceMark = Trace::Mark();
    celdra::Arguments args;
    args.plugins = CELDRA_PLUGIN_DIR;
    args.settings = settings.string();
    ASSERT_EQ(session.Start(args, fs::path(CELDRA_BINARY_DIR) / "bin" / "celdra"), celdra::kExitOk) << err.str();
    tessil = session.Plugins().Find("Tessil");
    // A fatal failure in SetUp skips the test body, so the tests may use this pointer unchecked.
    ASSERT_NE(tessil, nullptr);
  }
  void TearDown() override { fs::remove(settings); }
  UINT Send(UINT message, void* data) { return tessil->entry.SendPluginMessage(message, data); }

  fs::path settings;
  std::size_t traceMark = 0;
  std::ostringstream out, err;
  celdra::HostSession session{out, err};
  const celdra::Plugin* tessil = nullptr;
};

TEST_F(TessilInstalled, LoadsBesideLumaraWithItsThreeTemplates) {
  ASSERT_NE(session.Plugins().Find("Lumara"), nullptr);
  EXPECT_TRUE(tessil->entry.IsValidPlugIn());
  EXPECT_FALSE(tessil->entry.IsUninstallable());
  EXPECT_EQ(tessil->installResult, 0);
  EXPECT_STREQ(
      tessil->entry.GetDescription(),
      L"Plugin to color thematic maps representing value of mission parameters like revisit time and latency for any "
      L"geographical location");
  std::vector<CString> traced = Trace::Since(traceMark);
  // Exactly one line since the mark, so a second installation in the same session would fail here.
  EXPECT_EQ(std::count(traced.begin(), traced.end(), CString(L"Installing Tessil")), 1);
  std::vector<std::string> frames;
  CWinApp* app = AfxGetApp();
  // GetNextDocTemplate moves pos on and sets it to null after the last template, which ends the
  // loop.
  for (POSITION pos = app->GetFirstDocTemplatePosition(); pos;) {
    CDocTemplate* t = app->GetNextDocTemplate(pos);
    if (t->m_nIDResource != 10821) continue;
    EXPECT_STREQ(t->m_pDocClass->m_lpszClassName, "CCeldraDoc");
    EXPECT_STREQ(t->m_pViewClass->m_lpszClassName, "CMapViewColormap");
    frames.push_back(t->m_pFrameClass->m_lpszClassName);
  }
  // Compares the order too: the templates must be registered as plain, DOC, then Revisit.
  EXPECT_EQ(frames, (std::vector<std::string>{"CChildFrameMapColormap", "CChildFrameMapColormapDOC",
                                              "CChildFrameMapColormapRevisit"}));
}

TEST_F(TessilInstalled, ColourMapCommandIsEnabledAndHandled) {
  CCmdUI ui;
  ui.m_nID = 40805;
  // Starts disabled, so the TRUE below can come only from the update handler.
  ui.m_bEnabled = FALSE;
  EXPECT_TRUE(Vormek::CPluginRegistry::RouteCmdMsg(40805, CN_UPDATE_COMMAND_UI, &ui, nullptr));
  EXPECT_TRUE(ui.m_bEnabled);
  EXPECT_TRUE(Vormek::CPluginRegistry::RouteCmdMsg(40805, CN_COMMAND, nullptr, nullptr));
}

TEST_F(TessilInstalled, VectorIconsOfTheTwoMapToolbars) {
  PLUGIN_TOOLBAR_RECORD record;
  // The host's icon map has a drawing for every command of the map toolbars.
  const UINT ids[] = {57603, 57607, 32807, 32772, 32773, 33166, 149, 33016, 10836, 10838, 10848};
  struct Case {
    UINT toolbar;
    bool statistics;
  } cases[] = {{10846, true}, {10847, false}};
  for (const auto& c : cases) {
    // The image manager is shared, so icons of the previous toolbar would otherwise satisfy this
    // one's checks.
    XTPImageManager()->RemoveAll();
    record.nToolbarID = c.toolbar;
    EXPECT_EQ(Send(2502, &record), 1u) << c.toolbar;
    // The two toolbars differ in one command: for 10847 the expression is false at 10838, so that
    // icon must be absent, and true for the other ten.
    for (UINT id : ids)
      EXPECT_EQ(XTPImageManager()->HasIcon(id), id != 10838 || c.statistics) << c.toolbar << " " << id;
  }
  // A command without a drawing makes the answer false.
  CSVGMap::Instance().Remove(10848);
  record.nToolbarID = 10847;
  EXPECT_EQ(Send(2502, &record), 0u);
  // Gives the command a drawing again, because the map outlives this test.
  CSVGMap::Instance().Append(10848, IDI_HOST_BACKGROUND);
  // Emptied here so that the zero count below shows that the unknown toolbar and the null record
  // loaded nothing.
  XTPImageManager()->RemoveAll();
  record.nToolbarID = 10609;
  EXPECT_EQ(Send(2502, &record), 0u);
  EXPECT_EQ(Send(2502, nullptr), 0u);
  EXPECT_EQ(XTPImageManager()->GetCount(), 0);
  EXPECT_EQ(Send(9999, nullptr), 0u);
  // A host answer is passed on and the plug-in does nothing.
  CHostAnswerScope answer(2502, [](UINT, void*) -> UINT { return 7; });
  record.nToolbarID = 10846;
  // 7 is neither of the plug-in's own answers seen above, 0 and 1, so it must be the host's.
  EXPECT_EQ(Send(2502, &record), 7u);
  EXPECT_EQ(XTPImageManager()->GetCount(), 0);
}

// The zoom of message 1210, on a plug-in object of the test's own.
class ZoomStep : public maptest::MapHost {
protected:
  // Opens a colour-map view through the shared template, clipped to the second region on request.
  // The operator is also put on the view itself, before message 1210 is sent. Null when the
  // created view is of another class.
  CMapViewColormap* Open(int type, bool clip) {
    CColormapsOperator op;
    op.Type = type;
    op.Start = scenario->clock->start;
    op.End = scenario->clock->end;
    if (clip) {
      op.ClipRegions = Vormek::CKelmor(scenario.AddRefed()).Factory().NewRegionList();
      op.ClipRegions.Add(Vormek::CKelmor(scenario.AddRefed()).Regions().Item(COleVariant(2L)));
    }
    auto* view = DYNAMIC_DOWNCAST(CMapViewColormap, op.Create(templ));
    if (view) view->Operator = op;
    return view;
  }
  static model::GeoBox ViewBox(CMapViewColormap* view) { return model::MapOf(ModelOf(view->GetKelmor())).view; }
  CPluginDLL plugin;
};

TEST_F(ZoomStep, NoColourMapViewKeepsTheMark) {
  // The answer is 0 with or without a zoom, so the mark is what tells the two apart.
  EXPECT_TRUE(plugin.ZoomPending);
  EXPECT_EQ(plugin.SendMessage(1210, nullptr), 0u);
  EXPECT_TRUE(plugin.ZoomPending);
}

TEST_F(ZoomStep, ClipRegionFirstElseTheFirstAreaOfAnAoiMap) {
  // An untouched view has the default box, which is what a revisit map without a clip must keep;
  // with a clip the same kind zooms to the region.
  struct Case {
    int type;
    bool clip;
    model::GeoBox box;
  } cases[] = {{DEPTH_OF_COVERAGE_AOIS, true, {30, 45, 5, 30}},
               {DEPTH_OF_COVERAGE_AOIS, false, {36, 55, -10, 15}},
               {REVISIT_TIME, false, model::GeoBox{}},
               {REVISIT_TIME, true, {30, 45, 5, 30}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.clip ? " clipped" : ""));
    CMapViewColormap* view = Open(c.type, c.clip);
    ASSERT_NE(view, nullptr);
    // One plug-in object serves all rows, and the previous row cleared the mark.
    plugin.ZoomPending = true;
    EXPECT_EQ(plugin.SendMessage(1210, nullptr), 0u);
    EXPECT_FALSE(plugin.ZoomPending);
    EXPECT_EQ(ViewBox(view), c.box);
    // The clip list went onto the layer twice, cleared only before the first pass.
    EXPECT_EQ(view->GetKelmor().Colormaps().Item(COleVariant(1L)).ClipRegions().Count(), c.clip ? 2 : 0);
    // Cleared: a second message zooms nothing.
    model::MapOf(ModelOf(view->GetKelmor())).view = {};
    plugin.SendMessage(1210, nullptr);
    EXPECT_EQ(ViewBox(view), model::GeoBox{});
    // Leaves no view of this row for the next row's message to find.
    templ->CloseAllDocuments();
  }
}

TEST_F(ZoomStep, AnEmptyClipListIsNoClip) {
  CColormapsOperator op;
  op.Type = DEPTH_OF_COVERAGE_AOIS;
  // A list object that exists but holds no region, so testing the pointer alone would not be
  // enough; the box expected is that of the unclipped map.
  op.ClipRegions = Vormek::CKelmor(scenario.AddRefed()).Factory().NewRegionList();
  auto* view = DYNAMIC_DOWNCAST(CMapViewColormap, op.Create(templ));
  ASSERT_NE(view, nullptr);
  view->Operator = op;
  plugin.SendMessage(1210, nullptr);
  EXPECT_EQ(ViewBox(view), (model::GeoBox{36, 55, -10, 15}));
}

TEST(TessilInstall, AnotherApplicationClassGetsNoTemplate) {
  CWinApp app(L"Other");
  CPluginDLL plugin;
  // Declining is not an error: Install still answers 0, and the missing template is the sign that
  // nothing was registered.
  EXPECT_EQ(plugin.Install(), 0);
  EXPECT_EQ(plugin.MapTemplate, nullptr);
  EXPECT_EQ(app.GetFirstDocTemplatePosition(), nullptr);
}

}  // namespace
