// The celdra verbs on a map window of the loaded Tessil: the window is opened through the
// operator on Tessil's own template, then a script picks from its combos and exports.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "host/Host.h"
#include "mfc/Exception.h"
#include "operator/ColormapsOperator.h"
#include "celdralib/map/MapView.h"
#include "xtp/draw/ImageFile.h"

namespace fs = std::filesystem;

namespace {

class MapWindowScript : public ::testing::Test {
protected:
  void SetUp() override {
    settings = fs::temp_directory_path() / ("map-window-script-" + std::to_string(::getpid()) + ".ini");
    fs::remove(settings);
    celdra::Arguments args;
    args.plugins = CELDRA_PLUGIN_DIR;
    args.settings = settings.string();
    ASSERT_EQ(session.Start(args, fs::path(CELDRA_BINARY_DIR) / "bin" / "celdra"), celdra::kExitOk) << err.str();
  }
  void TearDown() override { fs::remove(settings); }

  // Tessil's template of that frame class.
  CDocTemplate* Template(const char* frameClass) {
    CWinApp* app = AfxGetApp();
    for (POSITION pos = app->GetFirstDocTemplatePosition(); pos;) {
      CDocTemplate* t = app->GetNextDocTemplate(pos);
      if (t->m_nIDResource == 10821 && std::string(t->m_pFrameClass->m_lpszClassName) == frameClass) return t;
    }
    return nullptr;
  }

  fs::path settings;
  std::ostringstream out, err;
  celdra::HostSession session{out, err};
};

TEST_F(MapWindowScript, CombosArePickedCheckedAndTheMapExported) {
  CDocTemplate* templ = Template("CChildFrameMapColormap");
  ASSERT_NE(templ, nullptr);
  CColormapsOperator op;
  op.Type = SUN_ZENITH_ANGLE;
  op.Name = L"Sun map";
  op.LegendText = L"Sun zenith angle";
  op.Start = session.Scenario()->clock->start;
  op.End = session.Scenario()->clock->end;
  CMapView* view = nullptr;
  try {
    view = op.Create(templ);
  } catch (COleDispatchException* e) {
    ADD_FAILURE() << e->GetErrorText().ToUtf8();
    e->Delete();
  }
  // The plug-in's own view class, which this test cannot name: its operator keeps its defaults.
  ASSERT_NE(view, nullptr);
  fs::path dir = fs::current_path() / "out" / "maps" / "MapWindowScript";
  fs::create_directories(dir);
  fs::path picture = dir / "sun.png", printed = dir / "sun.pdf";
  fs::remove(picture);
  fs::remove(printed);
  std::string script = R"(window "Sun map"
expect-combo 10836 "Land mask"
command 10836
pick "Ocean mask"
expect-combo 10836 "Ocean mask"
command 10848
pick "Black"
expect-combo 10848 "Black"
command 10838
pick "Maximum"
expect-combo 10838 "Maximum"
expect-idle
commands
command 40537
file ")" + picture.string() + R"("
print ")" + printed.string() + R"("
)";
  EXPECT_EQ(session.RunScriptText(script, "map-window.txt"), celdra::kExitOk) << out.str() << err.str();
  EXPECT_NE(out.str().find("popup 10838 opened: \"Average\", \"Maximum\", \"Minimum\", \"Std dev\", \"Median\", "
                           "\"Percentile\""),
            std::string::npos)
      << out.str();
  // The host's commands keep their place and text, with no handler.
  EXPECT_NE(out.str().find("57603  \"Save timeline ...\"  disabled"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("32772  \"Zoom in\"  enabled"), std::string::npos) << out.str();
  EXPECT_GT(fs::file_size(printed), 1000u);
  drawkit::Picture written;
  ASSERT_TRUE(drawkit::ReadImage(picture.string(), written));
  CRect client;
  view->GetClientRect(&client);
  EXPECT_EQ(written.width, client.Width());

  // A combo that shows something else stops the script at its line, naming both texts.
  std::ostringstream().swap(out);
  EXPECT_NE(session.RunScriptText("expect-combo 10836 \"Land mask\"\n", "wrong.txt"), celdra::kExitOk);
  EXPECT_NE((out.str() + err.str()).find("shows \"Ocean mask\", not \"Land mask\""), std::string::npos)
      << out.str() << err.str();
  EXPECT_NE(session.RunScriptText("expect-combo 57607 \"Print\"\n", "none.txt"), celdra::kExitOk);
  EXPECT_NE(err.str().find("has no toolbar combo 57607"), std::string::npos) << err.str();
}

}  // namespace
