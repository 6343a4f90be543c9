// The chart window end to end: a chart document opened through the chart template, its frame
// with the "Chart" toolbar, the view and its commands routed from the main frame as a click
// would, and what they produce (clipboard bitmap, picture files, PDF, preview pages).
#include <gtest/gtest.h>

#include "../ChartHostFixture.h"
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../ChartTestFamily.h"
#include "ControlComboBoxPopupEx.h"
#include "Format.h"
#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"
#include "brindel/FileDialog.h"
#include "brindel/LogFile.h"
#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "mfc/Clipboard.h"
#include "mfc/DialogDriver.h"
#include "mfc/MessageBox.h"
#include "mfc/Resources.h"
#include "plugin/ChartView.h"
#include "plugin/ChildFrameChart.h"
#include "plugin/ControlChartColor.h"
#include "resources/Resource.h"
#include "resources/Resources.h"
#include "win/Module.h"
#include "xtp/PrintPreview.h"
#include "xtp/draw/ImageFile.h"

namespace fs = std::filesystem;
using charttest::CHeightTestChart;

namespace {

// Fixture the window tests share. A test opens a document with OpenChart, sends commands with Run,
// reads their state with Update, and then looks at the chart, the files or the recorded message
// boxes.
class ChartWindow : public charttest::ChartHost {
protected:
  void SetUp() override {
    // A fatal failure in the base set-up merely returns from that function; the wrapper ends this
    // one too, so nothing continues on a half-built host.
    ASSERT_NO_FATAL_FAILURE(ChartHost::SetUp());
    // The recorded list may already hold boxes from before this test, so its length is the mark
    // from which NewBoxes counts.
    boxesBefore = AfxRecordedMessages().size();
  }
  // A window showing a height chart of the fixture's satellites (each index one series).
  CChartView* OpenChart(std::vector<int> satellites = {1}, int chartType = 0) {
    // Type 0 is the ordinary case; the command-state test passes 36 to get the grid chart.
    return OpenHeightChart(scenario, L"Height", satellites, chartType);
  }

  // Null when the active child is of another class or when no child is open.
  CChildFrameChart* ChildFrame() { return DYNAMIC_DOWNCAST(CChildFrameChart, frame.MDIGetActive()); }

  // The update pass and, when enabled, the command, from the main frame as a click routes it.
  struct Ui {
    bool enabled = false;
    int check = 0;
  };
  // The TRUE asks for a command without a handler to be disabled, so enabled == false can mean
  // either a handler that refused or no handler at all. The command itself is not executed.
  Ui Update(UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    ui.DoUpdate(&frame, TRUE);
    return {ui.m_bEnabled != FALSE, ui.m_nCheck};
  }
  // False means disabled or unhandled. ASSERT_TRUE(Run(id)) therefore checks the enabled state as
  // well as the routing, and a disabled command is not sent, just as a greyed button does not
  // react.
  bool Run(UINT id) {
    if (!Update(id).enabled) return false;
    return frame.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr) != FALSE;
  }
  // Copies the boxes added since SetUp. The list must not be cleared in between, or the start
  // would lie past its end.
  std::vector<CString> NewBoxes() const {
    const auto& all = AfxRecordedMessages();
    return {all.begin() + static_cast<std::ptrdiff_t>(boxesBefore), all.end()};
  }
  // Binary mode keeps the bytes as they are, which matters for a PDF. A file that cannot be opened
  // gives an empty string.
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  charttest::ChartScenario scenario;
  size_t boxesBefore = 0;
};

TEST_F(ChartWindow, OpensWithToolbarAboveAViewTheChartFills) {
  CChartView* view = OpenChart();
  ASSERT_NE(view, nullptr);
  CChildFrameChart* child = ChildFrame();
  EXPECT_EQ(child->GetWindowTextString(), L"Height");
  CXTPToolBar* bar = child->GetCommandBars()->GetToolBar(IDR_CHART_VIEW_TOOLBAR);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetTitle(), L"Chart");
  EXPECT_EQ(bar->GetControlCount(), 13);
  CRect toolbar, frameClient, viewRect, chartRect;
  bar->GetClientRect(&toolbar);
  child->GetClientRect(&frameClient);
  view->GetWindowRect(&viewRect);
  // GetWindowRect answers in screen coordinates; they are converted to the child's client area so
  // that top can be compared with the toolbar height.
  child->ScreenToClient(&viewRect);
  EXPECT_GT(toolbar.Height(), 0);
  EXPECT_EQ(viewRect.top, toolbar.Height());
  // Together with the check on top this means no gap and no overlap: the view takes exactly the
  // height the toolbar leaves.
  EXPECT_EQ(viewRect.Height(), frameClient.Height() - toolbar.Height());
  CChartControl* chart = view->GetChart();
  EXPECT_EQ(chart->GetDlgCtrlID(), 102);
  chart->GetClientRect(&chartRect);
  EXPECT_EQ(chartRect.Width(), viewRect.Width());
  EXPECT_EQ(chartRect.Height(), viewRect.Height());

  // The frame resized: the view and its chart follow.
  child->MoveWindow(0, 0, 640, 480);
  chart->GetClientRect(&chartRect);
  // The full 640 is expected because the child frame takes no border off the size given to
  // MoveWindow; the height loses just the toolbar.
  EXPECT_EQ(chartRect.Width(), 640);
  EXPECT_EQ(chartRect.Height(), 480 - toolbar.Height());
  // The width the chart itself reports is checked apart from its window rectangle, since other
  // tests use it as the picture size.
  EXPECT_EQ(chart->GetWidth(), 640);
}

TEST_F(ChartWindow, AReplacingChartGetsTheViewSizeAtOnce) {
  CChartView* view = OpenChart();
  ASSERT_NE(view, nullptr);
  CRect client;
  view->GetClientRect(&client);
  // Regression: without a size change no WM_SIZE comes, and the new chart stayed 0 x 0.
  auto* second = new CHeightTestChart(scenario.start, scenario.end);
  view->SetChart(second);
  EXPECT_EQ(second->GetWidth(), client.Width());
  EXPECT_EQ(second->GetHeight(), client.Height());
  // Null is a valid argument: the view stays open without a chart. The command-state test depends
  // on this.
  view->SetChart(nullptr);
  EXPECT_EQ(view->GetChart(), nullptr);
}

TEST_F(ChartWindow, CommandStatesWithAndWithoutAChart) {
  // The expected enabled state of one command in three situations: a view whose chart was removed,
  // a height chart, and a grid chart.
  struct Row {
    UINT id;
    bool withoutChart;
    bool withChart;
    bool gridChart;  // chart type 36
  };
  // The rows from ID_EXPORT_EXCEL down stay enabled even without a chart. ID_CHART_ADD is the one
  // row where the grid chart differs from the height chart.
  const Row rows[] = {
      {ID_CHART_SHOW_LINE_TRACE, false, true, true},
      {ID_CHART_SHOW_MARKERS, false, true, true},
      {ID_CHART_SHOW_LABELS, false, true, true},
      {ID_CHART_ADD, false, true, false},
      {ID_CHART_ZOOM_VERTICAL_ENABLE, false, true, true},
      {ID_CHART_ZOOM_HORIZONTAL_ENABLE, false, true, true},
      {ID_CHART_FIT, false, true, true},
      {ID_CHART_ZOOM_IN, false, true, true},
      {ID_CHART_ZOOM_OUT, false, true, true},
      {ID_CHART_BACKGROUND_WHITE, false, true, true},
      {ID_CHART_BACKGROUND_BLACK, false, true, true},
      {ID_EXPORT_EXCEL, true, true, true},
      {ID_CHART_COLOR, true, true, true},
      {ID_CHART_COLOR_FIRST, true, true, true},
      {ID_CHART_COLOR_LAST, true, true, true},
      {ID_EDIT_COPY, true, true, true},
      {ID_VIEW_CAPTURE, true, true, true},
      {ID_FILE_PRINT, true, true, true},
      {ID_FILE_PRINT_PREVIEW, true, true, true},
  };
  CChartView* view = OpenChart();
  ASSERT_NE(view, nullptr);
  // The view is still active and still gets the commands, unlike the last case of this test, where
  // no window is open at all.
  view->SetChart(nullptr);
  for (const Row& r : rows) EXPECT_EQ(Update(r.id).enabled, r.withoutChart) << r.id << " without a chart";
  // Closing first leaves the newly opened chart as the sole document, so the commands cannot reach
  // the earlier view.
  templ->CloseAllDocuments();
  ASSERT_NE(OpenChart(), nullptr);
  for (const Row& r : rows) EXPECT_EQ(Update(r.id).enabled, r.withChart) << r.id << " with a chart";
  templ->CloseAllDocuments();
  ASSERT_NE(OpenChart({1}, 36), nullptr);
  for (const Row& r : rows) EXPECT_EQ(Update(r.id).enabled, r.gridChart) << r.id << " on a grid chart";
  // Nothing open: nobody handles the chart commands, so they are disabled.
  templ->CloseAllDocuments();
  EXPECT_EQ(frame.MDIGetActive(), nullptr);
  EXPECT_FALSE(Update(ID_CHART_FIT).enabled);
}

TEST_F(ChartWindow, SwitchesToggleAndShowTheirState) {
  CChartView* view = OpenChart();
  ASSERT_NE(view, nullptr);
  CChartControl* chart = view->GetChart();
  // Pairs a command with the chart getter that tells whether its switch is on, so one loop can
  // serve all three.
  struct Switch {
    UINT id;
    bool (CChartControlBase::*state)();
  };
  for (Switch s : {Switch{ID_CHART_SHOW_MARKERS, &CChartControlBase::AreMarkersVisible},
                   Switch{ID_CHART_SHOW_LINE_TRACE, &CChartControlBase::AreLinesVisible},
                   Switch{ID_CHART_SHOW_LABELS, &CChartControlBase::AreLabelsVisible}}) {
    // The starting state is read, not assumed, because the switches need not begin alike. Two runs
    // bring each one back to it, and the button's check mark must agree with the chart before and
    // after the first.
    bool before = (chart->*s.state)();
    EXPECT_EQ(Update(s.id).check, before ? 1 : 0);
    ASSERT_TRUE(Run(s.id));
    EXPECT_EQ((chart->*s.state)(), !before) << s.id;
    EXPECT_EQ(Update(s.id).check, before ? 0 : 1);
    ASSERT_TRUE(Run(s.id));
    EXPECT_EQ((chart->*s.state)(), before) << s.id;
  }
}

TEST_F(ChartWindow, ZoomActsOnlyOnAxesWhosePermissionIsOn) {
  CChartView* view = OpenChart();
  ASSERT_NE(view, nullptr);
  CXTPChartDiagram2D* diagram = view->GetChart()->GetDiagram2D();
  ASSERT_NE(diagram, nullptr);
  CXTPChartAxisRange* x = diagram->GetAxisX()->GetRange();
  CXTPChartAxisRange* y = diagram->GetAxisY()->GetRange();
  // lo, hi and w describe the full argument range, and the expected zoom limits below are
  // fractions of it. For the value axis the visible range is kept, to show later that it did not
  // move.
  double lo = x->GetMinValue(), hi = x->GetMaxValue(), w = hi - lo;
  double ylo = y->GetViewMinValue(), yhi = y->GetViewMaxValue();
  ASSERT_GT(w, 0.0);

  // The value axis is off after the axis set-up; the argument axis is turned off here when the
  // family left it on. Zoom in then leaves both axes alone.
  EXPECT_EQ(Update(ID_CHART_ZOOM_VERTICAL_ENABLE).check, 0);
  // The command toggles, so running it unconditionally would turn the permission on where the
  // family had left it off.
  if (Update(ID_CHART_ZOOM_HORIZONTAL_ENABLE).check == 1) { ASSERT_TRUE(Run(ID_CHART_ZOOM_HORIZONTAL_ENABLE)); }
  EXPECT_EQ(Update(ID_CHART_ZOOM_HORIZONTAL_ENABLE).check, 0);
  // Zoom in stays enabled and counts as handled even with both permissions off; it just changes
  // nothing.
  ASSERT_TRUE(Run(ID_CHART_ZOOM_IN));
  EXPECT_DOUBLE_EQ(x->GetViewMinValue(), lo);
  EXPECT_DOUBLE_EQ(x->GetViewMaxValue(), hi);

  ASSERT_TRUE(Run(ID_CHART_ZOOM_HORIZONTAL_ENABLE));
  EXPECT_EQ(Update(ID_CHART_ZOOM_HORIZONTAL_ENABLE).check, 1);
  ASSERT_TRUE(Run(ID_CHART_ZOOM_IN));
  // One step takes a tenth of the visible width off each end: a range of 0 to 100 becomes 10 to
  // 90. The tolerance is scaled by w so that it fits whatever unit the axis uses.
  EXPECT_NEAR(x->GetViewMinValue(), lo + 0.1 * w, 1e-9 * w);
  EXPECT_NEAR(x->GetViewMaxValue(), hi - 0.1 * w, 1e-9 * w);
  // Out from 10-90 % gives 2-98 %; the time labels follow the visible range.
  ASSERT_TRUE(Run(ID_CHART_ZOOM_OUT));
  // Zooming out adds a tenth of the visible width, not of the full one, at each end: 80 % is
  // visible, so 8 % is added, and 10 and 90 become 2 and 98. In followed by out is therefore not
  // an exact return.
  EXPECT_NEAR(x->GetViewMinValue(), lo + 0.02 * w, 1e-9 * w);
  EXPECT_NEAR(x->GetViewMaxValue(), hi - 0.02 * w, 1e-9 * w);
  // From 2-98 % the next step would add 9.6 % at each end and overshoot, so it has to stop at the
  // full range; the second run starts from there and must not move it.
  ASSERT_TRUE(Run(ID_CHART_ZOOM_OUT));
  ASSERT_TRUE(Run(ID_CHART_ZOOM_OUT));
  EXPECT_DOUBLE_EQ(x->GetViewMinValue(), lo);  // never beyond the full range
  EXPECT_DOUBLE_EQ(x->GetViewMaxValue(), hi);
  // Zooms in first so that fitting has something to undo.
  ASSERT_TRUE(Run(ID_CHART_ZOOM_IN));
  ASSERT_TRUE(Run(ID_CHART_FIT));
  EXPECT_DOUBLE_EQ(x->GetViewMinValue(), lo);
  EXPECT_DOUBLE_EQ(x->GetViewMaxValue(), hi);
  // The value axis was never enabled.
  EXPECT_DOUBLE_EQ(y->GetViewMinValue(), ylo);
  // Several zooms and a fit have run by now, so an axis without permission must have been left out
  // of each of them.
  EXPECT_DOUBLE_EQ(y->GetViewMaxValue(), yhi);

  // A second toggle turns the permission off again.
  ASSERT_TRUE(Run(ID_CHART_ZOOM_HORIZONTAL_ENABLE));
  EXPECT_EQ(Update(ID_CHART_ZOOM_HORIZONTAL_ENABLE).check, 0);
  ASSERT_TRUE(Run(ID_CHART_ZOOM_VERTICAL_ENABLE));
  EXPECT_EQ(Update(ID_CHART_ZOOM_VERTICAL_ENABLE).check, 1);
}

TEST_F(ChartWindow, BackgroundCommandsLoadTheLookAndWriteTheSetting) {
  CChartView* view = OpenChart();
  ASSERT_NE(view, nullptr);
  // The combo box is looked up by its command id, so its position on the toolbar may change.
  CXTPControl* control = ChildFrame()
                             ->GetCommandBars()
                             ->GetToolBar(IDR_CHART_VIEW_TOOLBAR)
                             ->GetControls()
                             ->FindControl(ID_CHART_BACKGROUND);
  auto* combo = DYNAMIC_DOWNCAST(CControlComboBoxPopupEx, control);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Kind, 0);
  EXPECT_EQ(combo->GetDisplayText(), L"White");  // nothing stored yet
  ASSERT_NE(combo->GetCommandBar(), nullptr);
  EXPECT_EQ(combo->GetCommandBar()->GetControlCount(), 2);
  ASSERT_TRUE(Run(ID_CHART_BACKGROUND_BLACK));
  // This is the look in use on the chart content; the check on GetParams below reads the chart's
  // parameter block, which the command leaves alone.
  EXPECT_EQ(view->GetChart()->GetContent()->GetAppearance()->GetName(), L"CHART_APPEARANCE_BLACK");
  // The setting holds the short name, "Black", not the appearance name that the chart content
  // reports.
  EXPECT_EQ(conf->GetProfileStringW(L"Charts", L"Background"), L"Black");
  // The same combo box object must show the new choice without being looked up again.
  EXPECT_EQ(combo->GetDisplayText(), L"Black");
  // The chart's own block keeps the look it was made with (colours chosen later follow it).
  EXPECT_NE(view->GetChart()->GetParams().Appearance, L"CHART_APPEARANCE_BLACK");
  ASSERT_TRUE(Run(ID_CHART_BACKGROUND_WHITE));
  EXPECT_EQ(conf->GetProfileStringW(L"Charts", L"Background"), L"White");
}

TEST_F(ChartWindow, CopyPlacesTheChartPictureOnTheClipboard) {
  CChartView* view = OpenChart();
  ASSERT_NE(view, nullptr);
  CChartControl* chart = view->GetChart();
  ASSERT_TRUE(Run(ID_EDIT_COPY));
  // The handle belongs to the clipboard, so the test does not delete it.
  auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_NE(bitmap, nullptr);
  BITMAP info;
  ASSERT_GT(GetObjectW(bitmap, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, chart->GetWidth());
  EXPECT_EQ(info.bmHeight, chart->GetHeight());
  fs::path png = dir / "clip.png";
  // Going through a PNG file turns the bitmap into pixels that can be compared with a fresh
  // rendering. PNG is lossless, so exact equality can be demanded.
  ASSERT_TRUE(SaveBitmapAsPng(bitmap, png.string().c_str()));
  ChartPicture picture;
  ASSERT_TRUE(drawkit::ReadImage(png.string(), picture));
  EXPECT_EQ(picture.pixels, chart->Render(chart->GetWidth(), chart->GetHeight()).pixels);

  // Busy: another window holds the clipboard open; nothing is placed and no bitmap leaks.
  ASSERT_TRUE(OpenClipboard(frame.GetSafeHwnd()));
  // Removes the picture of the first copy, so that a null result below shows that the second copy
  // placed nothing.
  EmptyClipboard();
  // Counted after emptying, because that frees the earlier bitmap and would otherwise hide a
  // leaked one in the total.
  size_t objects = GetGdiObjectCount();
  // The command still counts as handled when the clipboard is busy; the failure shows in the
  // clipboard content alone.
  ASSERT_TRUE(Run(ID_EDIT_COPY));
  EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
  EXPECT_EQ(GetGdiObjectCount(), objects);
  CloseClipboard();
}

TEST_F(ChartWindow, PictureExportWritesEachFormatAndRemembersTheType) {
  CChartView* view = OpenChart();
  ASSERT_NE(view, nullptr);
  CChartControl* chart = view->GetChart();
  for (const char* name : {"chart.png", "chart.jpg", "chart.bmp"}) {
    CDialogDriver driver;
    CUiDriverScope scope(driver);
    fs::path out = dir / name;
    // The answer has to be queued before the command runs, because the file dialog opens and
    // closes inside Run.
    driver.Push({L"file", {CString(out.string())}, name});
    ASSERT_TRUE(Run(ID_VIEW_CAPTURE));
    ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
    ChartPicture picture;
    ASSERT_TRUE(drawkit::ReadImage(out.string(), picture)) << name;
    EXPECT_EQ(picture.width, chart->GetWidth());
    EXPECT_EQ(picture.height, chart->GetHeight());
    // Content present: not a single colour.
    bool varied = false;
    // The picture counts as drawn once a pixel differs from the first one. A pixel-exact
    // comparison would not suit the lossy JPEG.
    for (std::uint32_t p : picture.pixels) varied = varied || (p != picture.pixels.front());
    EXPECT_TRUE(varied) << name;
  }
  // The loop ends with chart.bmp, so that is the type left in the settings.
  EXPECT_EQ(conf->GetProfileStringW(CLastExtension::kSection, L"OnExportViewCapture"), L"bmp");
  CLastExtension remembered(L"OnExportViewCapture");
  remembered.AddFilter(L"JPEG Image (*.jpg)|*.jpg|");
  remembered.AddFilter(L"Portable Network Graphics Image (*.png)|*.png|");
  remembered.AddFilter(L"Bitmap (*.bmp)|*.bmp|");
  // Filter indexes count from 1, as in the Windows file dialog, so the third filter added gives 3.
  EXPECT_EQ(remembered.GetFilterIndex(), 3u);
  EXPECT_TRUE(NewBoxes().empty());
}

TEST_F(ChartWindow, PictureExportFailuresAreReportedAndLeaveNoFile) {
  ASSERT_NE(OpenChart(), nullptr);
  struct Case {
    fs::path path;
  };
  // Regression: an unknown type or a folder that does not exist was silently not written.
  for (const Case& c : {Case{dir / "chart.gif"}, Case{dir / "missing" / "chart.png"}}) {
    CDialogDriver driver;
    CUiDriverScope scope(driver);
    driver.Push({L"file", {CString(c.path.string())}, "export"});
    size_t before = AfxRecordedMessages().size();
    ASSERT_TRUE(Run(ID_VIEW_CAPTURE));
    // Fatal, because back() on an empty list is undefined. Exactly one box is expected for each
    // failure, even though Run itself reports the command as handled.
    ASSERT_EQ(AfxRecordedMessages().size(), before + 1);
    EXPECT_EQ(AfxRecordedMessages().back(), L"There were errors saving file " + CString(c.path.string()));
    EXPECT_FALSE(fs::exists(c.path));
  }
  // Cancelled: no file, no message.
  size_t before = AfxRecordedMessages().size();
  // The loop's drivers are out of scope and no answer is queued, so the file dialog comes back
  // cancelled.
  ASSERT_TRUE(Run(ID_VIEW_CAPTURE));
  EXPECT_EQ(AfxRecordedMessages().size(), before);
}

TEST_F(ChartWindow, PrintWritesOnePdfPage) {
  ASSERT_NE(OpenChart(), nullptr);
  fs::path pdf = dir / "chart.pdf";
  {
    // Lives in its own block so that it is gone before the second print at the end of the test,
    // which relies on an unanswered dialog being cancelled.
    CDialogDriver driver;
    CUiDriverScope scope(driver);
    driver.Push({L"file", {CString(pdf.string())}, "print"});
    ASSERT_TRUE(Run(ID_FILE_PRINT));
    ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  }
  ASSERT_TRUE(fs::exists(pdf));
  std::string text = Slurp(pdf);
  // rfind with position 0 can match at the very start only, so this is a starts-with test.
  EXPECT_EQ(text.rfind("%PDF-", 0), 0u);
  // One page object (the page tree is "/Type /Pages").
  size_t pages = 0;
  // The 11 characters searched for also begin "/Type /Pages", so each hit is compared over 12
  // characters and the page tree is skipped. Moving on by one from a hit is enough to avoid
  // finding it again.
  for (size_t at = text.find("/Type /Page"); at != std::string::npos; at = text.find("/Type /Page", at + 1))
    if (text.compare(at, 12, "/Type /Pages") != 0) ++pages;
  EXPECT_EQ(pages, 1u);
  // The quotes keep a path with spaces in one piece, and error output is dropped because the tool
  // may not be installed.
  std::string command = "pdfinfo '" + pdf.string() + "' 2>/dev/null";
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::string out;
    while (size_t n = fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    int rc = ::pclose(p);
    // A missing pdfinfo makes the shell return a non-zero code, and these extra checks are then
    // skipped without failing the test.
    if (rc == 0) {
      EXPECT_NE(out.find("Pages:           1\n"), std::string::npos) << out;
      // A4 landscape in points of 1/72 inch: 297 mm / 25.4 * 72 is about 842, and 210 mm gives
      // about 595.
      EXPECT_NE(out.find("842 x 595 pts"), std::string::npos) << out;
    }
  }
  // Cancelled print dialog: no file.
  fs::remove(pdf);
  ASSERT_TRUE(Run(ID_FILE_PRINT));
  EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(ChartWindow, PreviewRendersThePageAndGivesTheViewBack) {
  CChartView* view = OpenChart();
  ASSERT_NE(view, nullptr);
  CChildFrameChart* child = ChildFrame();
  ASSERT_TRUE(Run(ID_FILE_PRINT_PREVIEW));
  // While the preview is open it takes the chart view's place as the child frame's active view.
  auto* preview = DYNAMIC_DOWNCAST(CXTPPreviewView, child->GetActiveView());
  ASSERT_NE(preview, nullptr);
  ASSERT_EQ(preview->GetPageCount(), 1);
  ASSERT_TRUE(preview->SavePages(CString(dir.string())));
  ChartPicture page;
  ASSERT_TRUE(drawkit::ReadImage((dir / "page-1.png").string(), page));
  // Converts points to pixels at the system resolution. At 96 dpi, 842 * 96 / 72 is 1122.67, which
  // MulDiv rounds to 1123, and 595 becomes 793.
  EXPECT_EQ(page.width, MulDiv(842, GetSystemDpi(), 72));
  EXPECT_EQ(page.height, MulDiv(595, GetSystemDpi(), 72));
  bool varied = false;
  for (std::uint32_t p : page.pixels) varied = varied || (p != page.pixels.front());
  EXPECT_TRUE(varied);
  // Sent directly and not through Run, so the update pass is skipped for this command.
  ASSERT_TRUE(frame.OnCmdMsg(AFX_ID_PREVIEW_CLOSE, CN_COMMAND, nullptr, nullptr));
  // The very same view object must come back, and be visible again, not a newly created one.
  EXPECT_EQ(child->GetActiveView(), view);
  EXPECT_NE(view->GetStyle() & WS_VISIBLE, 0u);
}

// The series popup of a chart with the given series names, as it lays out when opened.
class ChartColorPopup : public ChartWindow {
protected:
  // Replaces the chart's series with empty ones of the given names, then lays the popup out. The
  // order matters: the entries come from the series present at layout time. Returns null when the
  // toolbar has no such button or the button has no popup.
  CXTPCommandBar* OpenPopup(CChartView* view, const std::vector<CString>& names) {
    CXTPChartSeriesCollection* series = view->GetChart()->GetContent()->GetSeries();
    while (series->GetCount() > 0) series->RemoveAt(0);
    for (const CString& n : names) series->Add(new CXTPChartSeries())->SetName(n);
    auto* button = DYNAMIC_DOWNCAST(
        CXTPControlPopup,
        ChildFrame()->GetCommandBars()->GetToolBar(IDR_CHART_VIEW_TOOLBAR)->GetControls()->FindControl(ID_CHART_COLOR));
    if (!button || !button->GetCommandBar()) return nullptr;
    // Stands in for opening the popup with the mouse: the layout pass is what fills in the
    // entries.
    button->GetCommandBar()->CalcDynamicSize();
    return button->GetCommandBar();
  }
  // Names S0, S1 and so on, all distinct, so each series gets an entry of its own.
  static std::vector<CString> Numbered(int n) {
    std::vector<CString> v;
    for (int i = 0; i < n; ++i) v.push_back(FormatInt(L"S%d", i));
    return v;
  }
};

TEST_F(ChartColorPopup, ListsDistinctNamesInBalancedColumns) {
  CChartView* view = OpenChart();
  ASSERT_NE(view, nullptr);
  struct Row {
    int series;
    int rows;  // entries a column
  };
  // Three names fit one column, 60 make two columns of 30, and 120 make three of 40. With 61,
  // columns start at entries 0, 30 and 60, so the third holds a single name.
  for (Row r : {Row{3, 3}, Row{60, 30}, Row{61, 30}, Row{120, 40}}) {
    CXTPCommandBar* popup = OpenPopup(view, Numbered(r.series));
    ASSERT_NE(popup, nullptr);
    // The extra control is the hidden placeholder at index 0, which is why the entries are read
    // from index 1 on.
    ASSERT_EQ(popup->GetControlCount(), 1 + r.series) << r.series;
    EXPECT_TRUE(DYNAMIC_DOWNCAST(CControlChartColor, popup->GetControl(0)));
    EXPECT_FALSE(popup->GetControl(0)->IsVisible());
    for (int i = 0; i < r.series; ++i) {
      CXTPControl* c = popup->GetControl(1 + i);
      // Command ids run on from ID_CHART_COLOR_FIRST in list order, so the id alone tells which
      // entry was picked.
      EXPECT_EQ(c->GetID(), ID_CHART_COLOR_FIRST + i);
      EXPECT_EQ(c->GetCaption(), FormatInt(L"S%d", i));
      EXPECT_TRUE(c->IsTemporary());
      // The wrap flag sits on the first entry of each column, the very first column included, and
      // on no other entry.
      EXPECT_EQ((c->GetFlags() & xtpFlagWrapRow) != 0, i % r.rows == 0) << r.series << " entry " << i;
    }
  }
  // Two series of one name: listed once, and the second entry is the third series' name.
  CXTPCommandBar* popup = OpenPopup(view, {L"A", L"A", L"B"});
  // The placeholder plus A and B; the repeated A adds nothing.
  ASSERT_EQ(popup->GetControlCount(), 3);
  // Ids count distinct names, not series: B is the third series but the second name, so it gets
  // the first id plus 1.
  EXPECT_EQ(popup->GetControl(2)->GetID(), ID_CHART_COLOR_FIRST + 1);
  EXPECT_EQ(popup->GetControl(2)->GetCaption(), L"B");

  // Customise mode: the placeholder alone, shown.
  ChildFrame()->GetCommandBars()->SetCustomizeMode(TRUE);
  popup = OpenPopup(view, {L"A", L"B"});
  // The series names must not appear here, although the chart has two of them.
  ASSERT_EQ(popup->GetControlCount(), 1);
  EXPECT_TRUE(popup->GetControl(0)->IsVisible());
  ChildFrame()->GetCommandBars()->SetCustomizeMode(FALSE);
}

TEST_F(ChartColorPopup, AnEntryRecoloursEverySeriesOfItsName) {
  CChartView* view = OpenChart();
  ASSERT_NE(view, nullptr);
  // Called for its effect on the chart: it puts the three named series in place and fills the
  // popup, so the returned bar is not needed.
  OpenPopup(view, {L"A", L"A", L"B"});
  CDialogDriver driver;
  CUiDriverScope scope(driver);
  // The queued colour must come back as red 0x12, green 0x34 and blue 0x56, fully opaque, as built
  // in chosen below.
  driver.Push({L"color", {L"#123456"}, "color"});
  ASSERT_TRUE(Run(ID_CHART_COLOR_FIRST));
  ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  CXTPChartSeriesCollection* series = view->GetChart()->GetContent()->GetSeries();
  CXTPChartColor chosen = CXTPChartColor::FromArgb(0xFF, 0x12, 0x34, 0x56);
  // The content is asked for the colour each series is drawn with. Both series named A must have
  // changed from the one command, while B must not have picked up the colour.
  EXPECT_EQ(view->GetChart()->GetContent()->GetSeriesColor(series->GetAt(0)).GetValue(), chosen.GetValue());
  EXPECT_EQ(view->GetChart()->GetContent()->GetSeriesColor(series->GetAt(1)).GetValue(), chosen.GetValue());
  EXPECT_NE(view->GetChart()->GetContent()->GetSeriesColor(series->GetAt(2)).GetValue(), chosen.GetValue());
}

}  // namespace
