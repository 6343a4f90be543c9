// The chart window driven by a UI script through the celdra verbs (window, command, pick,
// save-clipboard, print, preview, screenshot and the dialog verbs), on a chart window opened
// through the chart template with a real chart of the fixture's satellites.
#include <gtest/gtest.h>

#include "../ChartHostFixture.h"
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../ChartTestFamily.h"
#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"
#include "brindel/LogFile.h"
#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "host/Commands.h"
#include "host/ScriptRun.h"
#include "host/Verbs.h"
#include "host/WindowVerbs.h"
#include "mfc/Clipboard.h"
#include "mfc/MessageBox.h"
#include "mfc/Resources.h"
#include "plugin/ChartView.h"
#include "plugin/ChildFrameChart.h"
#include "resources/Resource.h"
#include "resources/Resources.h"
#include "win/Module.h"
#include "xtp/draw/ImageFile.h"

namespace fs = std::filesystem;
using charttest::CHeightTestChart;

namespace {

// Bytes are read in binary mode, so comparisons are exact. A path that cannot be opened gives "",
// which makes a comparison with expected text fail for a lost file as well as for a changed one.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The script host of the celdra program, reduced to what the verbs need: commands routed from
// the main frame (and through it the active window), then the application.
class ScriptHostForTest : public celdra::ScriptHost {
public:
  // The host keeps only the two pointers and owns neither target. The lambda builds the list
  // afresh each time the router calls it, with the frame ahead of the application.
  ScriptHostForTest(CCmdTarget* frame, CCmdTarget* app)
      : m_router([frame, app] {
          return std::vector<celdra::CommandTarget>{celdra::CommandTarget::Of(frame, "main frame"),
                                                    celdra::CommandTarget::Of(app, "application")};
        }) {}
  std::ostream& Out() override { return out; }
  // Done and Reported both return normally after writing a line to out. Any other outcome throws,
  // so a command nobody accepts ends the script instead of passing unnoticed.
  void Command(UINT id) override {
    celdra::CommandResult r = m_router.Execute(id);
    if (r.outcome == celdra::CommandOutcome::Done) {
      out << "command " << id << ": done\n";
      return;
    }
    if (r.outcome == celdra::CommandOutcome::Reported) {
      out << "command " << id << ": reported " << r.error.ToUtf8() << "\n";
      return;
    }
    throw celdra::ScriptFailure(r.Refusal(id));
  }
  // Throwing keeps a script line that needs a plug-in message from appearing to work in this
  // reduced host.
  void Message(UINT, const std::vector<celdra::ScriptWord>&) override {
    throw celdra::ScriptFailure("no plug-in messages here");
  }
  void PrintMenu() override {}
  std::ostringstream out;

private:
  celdra::CommandRouter m_router;
};

class ChartWindowScript : public charttest::ChartHost {
protected:
  // A fatal assertion in the base SetUp only returns from that function, so the wrapper is what
  // stops this one from going on with a half-built fixture. The verb table is filled anew for each
  // test.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ChartHost::SetUp());
    celdra::AddBaseVerbs(verbs);
    celdra::AddDialogVerbs(verbs);
    celdra::AddWindowVerbs(verbs);
  }
  void TearDown() override { ChartHost::TearDown(); }

  CChartView* OpenChart(const wchar_t* title, std::vector<int> satellites) {
    return OpenHeightChart(scenario, title, satellites);
  }

  // Runs the script; "" when it ran through, else the failure.
  std::string RunScript(const std::string& text) {
    // The session state is new for each call, while the clipboard and the text gathered in
    // host.out carry over from one script to the next.
    celdra::ScriptSessionState state;
    try {
      // Splitting happens inside the try block, so an error raised while the text is cut into
      // lines comes back as a string just like one raised while running.
      celdra::ScriptRun run(verbs, host, state, celdra::SplitScript(text, "window.txt"));
      run.Run();
    } catch (const celdra::ScriptError& e) { return e.what(); }
    return {};
  }
  // The quotes keep a path with spaces together as one script word.
  std::string P(const char* name) const { return "\"" + (dir / name).string() + "\""; }

  // Standard error is folded into the output, so the shell's own "not found" reaches the caller,
  // which uses it to leave out the page check where the tool is not installed.
  static std::string PdfInfo(const fs::path& pdf) {
    std::string command = "pdfinfo '" + pdf.string() + "' 2>&1";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
      char buffer[4096];
      while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
      // The exit status is known only after the pipe is read to its end and closed. A failure is
      // put in front of the text read so far, so the cause is kept.
      if (::pclose(p) != 0) out = "pdfinfo failed: " + out;
    }
    return out;
  }

  charttest::ChartScenario scenario;
  celdra::VerbTable verbs;
  ScriptHostForTest host{&frame, &app};
};

TEST_F(ChartWindowScript, TheScriptVerbsDriveEveryCommandOfTheWindow) {
  // Two satellites give the chart a second series to recolour and a first one that must stay as it
  // was.
  CChartView* height = OpenChart(L"Height", {1, 2});
  ASSERT_NE(height, nullptr);
  ASSERT_NE(OpenChart(L"Other", {1}), nullptr);  // active now; the script goes back to "Height"
  CChartControl* chart = height->GetChart();
  CXTPChartSeriesCollection* series = chart->GetContent()->GetSeries();
  ASSERT_GE(series->GetCount(), 2);
  std::string second = series->GetAt(1)->GetName().ToUtf8();
  // The script picks the series by name, so equal names would leave it open which one was meant.
  ASSERT_NE(second, series->GetAt(0)->GetName().ToUtf8());
  CXTPChartAxisRange* x = chart->GetDiagram2D()->GetAxisX()->GetRange();
  // Limits and tolerance are later stated as fractions of w, so the checks hold for whatever time
  // span the chart covers.
  double lo = x->GetMinValue(), hi = x->GetMaxValue(), w = hi - lo;
  // The starting state is noted because the script toggles each of these flags once, and the
  // checks ask for the opposite of what was there.
  bool markers = chart->AreMarkersVisible(), lines = chart->AreLinesVisible(), labels = chart->AreLabelsVisible();
  int zoomBefore = chart->GetDiagram2D()->GetAxisX()->IsAllowZoom();

  // Order matters here. The window line comes first because commands reach the active window
  // through the frame. Each pick directly follows the command that opens its popup, since another
  // command in between closes it. The copy command comes before save-clipboard, which needs a
  // picture to write.
  std::string script =
      "window \"Height\"\n"
      "command 10672\ncommand 10673\ncommand 10678\n"
      "command 10671\n"  // toggles the argument axis's zoom permission
      "command 10671\n"  // and back
      "command 10671\n"
      "command 10676\ncommand 10676\ncommand 10677\n"
      "command 10680\npick \"Black\"\n"
      "command 57634\nsave-clipboard " +
      P("clip.png") +
      "\n"
      "command 32771\nfile " +
      P("chart.bmp") +
      "\n"
      "print " +
      P("chart.pdf") +
      "\n"
      "preview " +
      P("preview") +
      "\n"
      "command 10685\npick \"" +
      second +
      "\"\ncolor \"#123456\"\n"
      "screenshot " +
      P("shot.png") + "\n";
  ASSERT_EQ(RunScript(script), "") << host.out.str();
  EXPECT_EQ(frame.MDIGetActive(), height->GetParentFrame());

  EXPECT_EQ(chart->AreMarkersVisible(), !markers);
  EXPECT_EQ(chart->AreLinesVisible(), !lines);
  EXPECT_EQ(chart->AreLabelsVisible(), !labels);
  // Three toggles leave the permission opposite to where it started; zoom acted only when on.
  bool zoomOn = !zoomBefore;
  // The BOOL is reduced to true or false before comparing, so any nonzero value counts as on.
  EXPECT_EQ(chart->GetDiagram2D()->GetAxisX()->IsAllowZoom() != FALSE, zoomOn);
  // Zooming in takes a tenth of the current width off each end: a width of 80 gives 8, so 10
  // becomes 18. Zooming out adds a fifth to each end: a width of 64 gives 12.8, so 18 becomes 5.2.
  // One step out therefore does not exactly undo one step in.
  if (zoomOn) {
    // In, in, out: 0-100 -> 10-90 -> 18-82 -> 5.2-94.8.
    EXPECT_NEAR(x->GetViewMinValue(), lo + 0.052 * w, 1e-9 * w);
    EXPECT_NEAR(x->GetViewMaxValue(), hi - 0.052 * w, 1e-9 * w);
  } else {
    // With the permission off, the three zoom commands must leave the full range in view.
    EXPECT_DOUBLE_EQ(x->GetViewMinValue(), lo);
    EXPECT_DOUBLE_EQ(x->GetViewMaxValue(), hi);
  }
  // The pick has to do two things: store the entry's name in the settings and apply the matching
  // appearance to the open chart.
  EXPECT_EQ(conf->GetProfileStringW(L"Charts", L"Background"), L"Black");
  EXPECT_EQ(chart->GetContent()->GetAppearance()->GetName(), L"CHART_APPEARANCE_BLACK");

  ChartPicture clip, bmp, page, shot;
  ASSERT_TRUE(drawkit::ReadImage((dir / "clip.png").string(), clip));
  EXPECT_EQ(clip.width, chart->GetWidth());
  EXPECT_EQ(clip.height, chart->GetHeight());
  ASSERT_TRUE(drawkit::ReadImage((dir / "chart.bmp").string(), bmp));
  EXPECT_EQ(bmp.width, chart->GetWidth());
  EXPECT_EQ(bmp.height, chart->GetHeight());
  std::string info = PdfInfo(dir / "chart.pdf");
  // Only a missing tool skips the check. Empty output, as when the pipe cannot be opened, still
  // goes on to the page count and fails there.
  if (info.find("not found") == std::string::npos) {
    // The line break after the 1 keeps counts such as 10 or 12 from matching.
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  }
  ASSERT_TRUE(drawkit::ReadImage((dir / "preview" / "page-1.png").string(), page));
  EXPECT_FALSE(fs::exists(dir / "preview" / "page-2.png"));
  EXPECT_EQ(height->GetParentFrame()->GetActiveView(), height);  // the preview was closed

  // The script's "#123456" is expected as an opaque colour, hence the alpha of 0xFF.
  CXTPChartColor chosen = CXTPChartColor::FromArgb(0xFF, 0x12, 0x34, 0x56);
  EXPECT_EQ(chart->GetContent()->GetSeriesColor(series->GetAt(1)).GetValue(), chosen.GetValue());
  EXPECT_NE(chart->GetContent()->GetSeriesColor(series->GetAt(0)).GetValue(), chosen.GetValue());

  // The screenshot is the frame's client area with the chart painted where the chart window is.
  ASSERT_TRUE(drawkit::ReadImage((dir / "shot.png").string(), shot));
  CRect client, at;
  height->GetParentFrame()->GetClientRect(&client);
  EXPECT_EQ(shot.width, client.Width());
  EXPECT_EQ(shot.height, client.Height());
  // The rectangle arrives in screen coordinates. Converting it to the frame's client area gives it
  // the same origin as the screenshot, so at.left and at.top can serve as pixel offsets.
  chart->GetWindowRect(&at);
  height->GetParentFrame()->ScreenToClient(&at);
  ASSERT_GT(at.top, 0);  // below the toolbar
  // The reference is rendered after the script has run and at the control's own size, so it
  // carries the same colours and zoom as the screenshot.
  ChartPicture drawn = chart->Render(chart->GetWidth(), chart->GetHeight());
  // Every seventh pixel in both directions is compared, so a 700 by 350 chart gives 100 * 50 =
  // 5000 samples. Alpha is forced to 0xFF on both sides so that only colour counts.
  int same = 0, samples = 0;
  for (int y = 0; y < drawn.height; y += 7)
    for (int x2 = 0; x2 < drawn.width; x2 += 7, ++samples)
      same += (shot.At(at.left + x2, at.top + y) | 0xFF000000u) == (drawn.At(x2, y) | 0xFF000000u);
  EXPECT_EQ(same, samples) << std::hex << shot.At(at.left + 50, at.top + 50) << " " << drawn.At(50, 50) << std::dec
                           << " at " << at.left << "," << at.top;
}

TEST_F(ChartWindowScript, LinesThatDoNotFitStopTheScriptAndSayWhy) {
  ASSERT_NE(OpenChart(L"Height", {1}), nullptr);
  struct Case {
    std::string script;
    // A part of the failure text is enough. A script that runs through returns "", which contains
    // none of these texts, so it fails the case too.
    std::string says;
  };
  const Case cases[] = {
      {"window \"Nothing\"", "no window is titled \"Nothing\"; open: \"Height\""},
      {"pick \"Black\"", "no popup is open"},
      {"command 10680\npick \"Grey\"", "the popup has no entry \"Grey\"; it shows \"White\", \"Black\""},
      {"command 10680\ncommand 10672\npick \"Black\"", "no popup is open"},  // a click elsewhere closed it
      {"save-clipboard " + P("none.png"), "the clipboard holds no picture"},
      {"print " + P("chart.txt"), "print " + (dir / "chart.txt").string() + ":"},
      {"command 57634\nsave-clipboard " + P("missing/clip.png"), "cannot write"},
      {"screenshot " + P("missing/shot.png"), "cannot write"},
  };
  for (const Case& c : cases) {
    // The clipboard outlives a script, so it is emptied before each case. Otherwise a picture
    // copied earlier would let the save-clipboard case succeed. It must be open before it can be
    // emptied.
    OpenClipboard(frame.GetSafeHwnd());
    EmptyClipboard();
    CloseClipboard();
    std::string failure = RunScript(c.script);
    EXPECT_NE(failure.find(c.says), std::string::npos) << c.script << "\n -> " << failure;
  }
  EXPECT_FALSE(fs::exists(dir / "chart.txt"));
  // Writing below a folder that does not exist must not create that folder.
  EXPECT_FALSE(fs::exists(dir / "missing"));

  // A verb that refuses its path leaves what is there as it was; a write that fails leaves
  // nothing of itself behind.
  auto write = [&](const char* name) { std::ofstream(dir / name) << "the user's own"; };
  write("notes.txt");
  write("x.gif");
  // The name ends in .pdf as the print verb asks, so the refusal can only come from its being a
  // directory.
  fs::create_directories(dir / "folder.pdf");
  const Case refused[] = {
      {"print " + P("notes.txt"), "does not end in .pdf"},
      {"print " + P("folder.pdf"), "is a directory"},
      {"screenshot " + P("x.gif"),
       "screenshot writes png files: \"" + (dir / "x.gif").string() + "\" does not end in .png"},
      {"command 57634\nsave-clipboard " + P("x.gif"), "does not end in .png"},
      {"print " + P("missing/chart.pdf"), "No such file or directory"},
      {"screenshot " + P("missing/shot.png"), "No such file or directory"},
  };
  for (const Case& c : refused) {
    std::string failure = RunScript(c.script);
    EXPECT_NE(failure.find(c.says), std::string::npos) << c.script << "\n -> " << failure;
  }
  EXPECT_EQ(ReadText(dir / "notes.txt"), "the user's own");
  EXPECT_EQ(ReadText(dir / "x.gif"), "the user's own");
  EXPECT_TRUE(fs::is_directory(dir / "folder.pdf"));
  // A print over an earlier one replaces it, and only the two files remain.
  write("again.pdf");
  EXPECT_EQ(RunScript("print " + P("again.pdf")), "");
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // old text gave way to a PDF header.
  EXPECT_EQ(ReadText(dir / "again.pdf").rfind("%PDF-", 0), 0u);
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << entry.path();

  // With no window open the window verbs refuse.
  templ->CloseAllDocuments();
  // The file names have the endings their verbs accept, which leaves the lack of a window as the
  // reason to refuse.
  for (const char* line : {"screenshot x.png", "print x.pdf", "preview out"})
    EXPECT_NE(RunScript(line).find("no document window is open"), std::string::npos) << line;
}

}  // namespace
