// The control's pictures, decoded back: sizes, appearance colours, series colours where the data
// are, nothing for NaN; files of every format; the update flag.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ChartTestSupport.h"
#include "xtp/draw/ImageFile.h"

using namespace charttest;

namespace {
// Opaque, with red 0xDD and green and blue 0x11. The window test counts the same colour written as
// RGB(0xDD, 0x11, 0x11).
const std::uint32_t kRed = 0xFFDD1111;

// Builds a directory name from the run's seed and the current test's name, so tests in one run do
// not share files. It must be called inside a running test, because current_test_info is null
// outside one. The caller removes the directory.
std::filesystem::path TempDir() {
  auto d = std::filesystem::temp_directory_path() /
           ("chartkit_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(d);
  return d;
}

// A flat red line at y = 5 over x 0..10 in a fixed 0..10 by 0..10 plot.
void RedLine(CXTPChartControl& chart, double nanFrom = 1e9, double nanTo = -1e9) {
  auto& c = *chart.GetContent();
  auto* s = c.GetSeries()->Add(new CXTPChartSeries());
  auto* st = static_cast<CXTPChartLineSeriesStyle*>(s->SetStyle(new CXTPChartLineSeriesStyle()));
  st->SetColor(kRed);
  st->GetLineStyle()->SetThickness(3);
  for (int i = 0; i <= 100; ++i) {
    double x = i * 0.1;
    // With the default limits no x can be both above 1e9 and below -1e9, so each point gets the
    // value 5. With limits 4 and 6 the points in that stretch become NaN.
    s->GetPoints()->Add(new CXTPChartSeriesPoint(x, x >= nanFrom && x <= nanTo ? std::nan("") : 5.0));
  }
  // The axes are reached through the series' diagram, so the series must have been added and
  // styled first. Fixed ranges let tests work out pixel positions by simple proportion.
  for (auto* a : {s->GetDiagram()->GetAxisX(), s->GetDiagram()->GetAxisY()}) {
    a->GetRange()->SetAutoRange(FALSE);
    a->GetRange()->SetMinValue(0);
    a->GetRange()->SetMaxValue(10);
  }
}
}  // namespace

// The rows run in order on one chart and depend on each other: the two failed loads expect black
// because the row before them loaded it.
TEST(ChartControl, BackgroundFollowsAppearanceAndUnknownNamesKeepIt) {
  struct Row {
    const wchar_t* load;
    std::uint32_t background;
    BOOL loaded;
  } rows[] = {
      {L"CHART_APPEARANCE_NATURE", 0xFFFFFFFF, TRUE},
      {L"CHART_APPEARANCE_BLACK", 0xFF000000, TRUE},
      {L"", 0xFF000000, FALSE},
      {L"CHART_APPEARANCE_PINK", 0xFF000000, FALSE},
      {L"CHART_APPEARANCE_NATURE", 0xFFFFFFFF, TRUE},
  };
  CXTPChartControl chart;
  RedLine(chart);
  for (const Row& r : rows) {
    EXPECT_EQ(chart.GetContent()->GetAppearance()->LoadAppearance(r.load), r.loaded);
    ChartPicture p = chart.Render(320, 200);
    ASSERT_EQ(p.width, 320);
    // Opposite corners, one pixel in from the edge, show the background clear of the plot.
    EXPECT_EQ(Opaque(p.At(1, 1)), r.background);
    EXPECT_EQ(Opaque(p.At(318, 198)), r.background);
  }
}

TEST(ChartControl, SeriesColourWhereTheDataAreAndNothingForNaN) {
  CXTPChartControl chart;
  RedLine(chart, 4.0, 6.0);
  // Recorded at the same size as the picture below, so the first clip rectangle, the plot area,
  // holds for its pixels too.
  drawkit::RecordingRenderer rec = Record(*chart.GetContent(), 400, 300);
  drawkit::RectD plot = rec.clips.at(0);
  ChartPicture p = chart.Render(400, 300);
  // Maps a data x to a pixel column: x = 5 lands halfway across the plot.
  auto px = [&](double x) { return static_cast<int>(plot.left + x / 10.0 * plot.Width()); };
  // The value 5 on a 0..10 axis is half the plot height up from the bottom.
  int y = static_cast<int>(plot.bottom - 0.5 * plot.Height());
  // A band of seven rows around the line leaves room for its thickness of 3 and for rounding.
  EXPECT_GT(CountNear(p, kRed, 40, px(1), y - 3, px(3), y + 4), 0);
  EXPECT_GT(CountNear(p, kRed, 40, px(7), y - 3, px(9), y + 4), 0);
  // The columns stay a little inside the gap from 4 to 6, so the line's ends do not count.
  EXPECT_EQ(CountNear(p, kRed, 60, px(4.2), 0, px(5.8), 300), 0);  // the gap stays empty top to bottom
  EXPECT_EQ(CountNear(p, kRed, 60, 0, 0, 400, y - 10), 0);         // and no spike anywhere
}

TEST(ChartControl, SaveAsImageWritesEachFormatAtTheAskedSize) {
  auto dir = TempDir();
  CXTPChartControl chart;
  RedLine(chart);
  chart.GetContent()->GetAppearance()->LoadAppearance(L"CHART_APPEARANCE_BLACK");
  // The names cover both JPEG spellings and an upper-case extension.
  for (const char* name : {"a.png", "b.jpg", "c.JPEG", "d.bmp"}) {
    std::string path = (dir / name).string();
    ASSERT_TRUE(chart.SaveAsImage(CString(path.c_str()), SIZE{333, 211})) << name;
    ChartPicture back;
    ASSERT_TRUE(drawkit::ReadImage(path, back)) << name;
    EXPECT_EQ(back.width, 333) << name;
    EXPECT_EQ(back.height, 211) << name;
    // JPEG is lossy, so colours are compared with a tolerance instead of exactly.
    EXPECT_LE(ColorDistance(back.At(2, 2), 0xFF000000), 6) << name;
    EXPECT_GT(CountNear(back, kRed, 60), 50) << name;
  }
  std::filesystem::remove_all(dir);
}

TEST(ChartControl, SaveAsImageFailsCleanly) {
  auto dir = TempDir();
  CXTPChartControl chart;
  RedLine(chart);
  // The rows fail for different reasons: a folder that does not exist, once for each format's
  // writer, an unsupported extension, no extension, and a zero width.
  struct Row {
    std::string path;
    SIZE size;
  } rows[] = {
      {(dir / "missing" / "x.png").string(), {100, 100}},
      {(dir / "x.gif").string(), {100, 100}},
      {(dir / "noext").string(), {100, 100}},
      {(dir / "zero.png").string(), {0, 100}},
      {(dir / "missing" / "x.bmp").string(), {100, 100}},
      {(dir / "missing" / "x.jpg").string(), {100, 100}},
  };
  for (const Row& r : rows) {
    EXPECT_FALSE(chart.SaveAsImage(CString(r.path.c_str()), r.size)) << r.path;
    EXPECT_FALSE(std::filesystem::exists(r.path)) << r.path;
  }
  // A directory in place of the file: nothing partial is left beside it.
  std::filesystem::create_directories(dir / "taken.png");
  // The name is taken by a directory, so the write can fail only once it reaches the destination.
  EXPECT_FALSE(chart.SaveAsImage(CString((dir / "taken.png").string().c_str()), SIZE{50, 50}));
  for (const auto& e : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".part"), std::string::npos) << e.path();
  // A file of the user's under the name a temporary might take is neither overwritten nor
  // removed, whether the write succeeds or fails.
  for (const char* name : {"kept.png", "taken.png"}) {
    std::filesystem::path part = dir / (std::string(name) + ".part");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // save starts.
    std::ofstream(part) << "the user's own";
    // The result is not checked because the two names differ in it; what counts is the
    // neighbouring file afterwards.
    chart.SaveAsImage(CString((dir / name).string().c_str()), SIZE{50, 50});
    std::ifstream in(part);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "the user's own") << name;
  }
  std::filesystem::remove_all(dir);
}

TEST(ChartControl, UpdateFlagHoldsThePictureUntilItReturns) {
  CXTPChartControl chart;
  chart.SetSize(200, 120);
  EXPECT_TRUE(chart.Paint());
  EXPECT_EQ(Opaque(chart.GetCachedPicture().At(5, 5)), 0xFFFFFFFFu);
  chart.SetUpdateFlag(0);
  chart.GetContent()->GetAppearance()->LoadAppearance(L"CHART_APPEARANCE_BLACK");
  // FALSE means that no new picture was made; the cached one stays white although the appearance
  // is already black.
  EXPECT_FALSE(chart.Paint());
  EXPECT_EQ(Opaque(chart.GetCachedPicture().At(5, 5)), 0xFFFFFFFFu);
  chart.SetUpdateFlag(1);
  // The change made while updates were held appears now, without being set again.
  EXPECT_TRUE(chart.Paint());
  EXPECT_EQ(Opaque(chart.GetCachedPicture().At(5, 5)), 0xFF000000u);
  chart.SetSize(0, 0);
  // An empty size leaves nothing to paint.
  EXPECT_FALSE(chart.Paint());
}

TEST(ChartControl, PrintsToPdfAndThroughTheDeviceContextSeam) {
  auto dir = TempDir();
  CXTPChartControl chart;
  RedLine(chart);
  std::string path = (dir / "page.pdf").string();
  ASSERT_TRUE(chart.PrintToPdf(CString(path.c_str()), SIZE{595, 842}));
  std::ifstream f(path, std::ios::binary);
  // Sized in advance because read writes straight into the string's buffer.
  std::string head(5, '\0');
  f.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_FALSE(chart.PrintToPdf(CString((dir / "no" / "page.pdf").string().c_str()), SIZE{595, 842}));
  // A handle that is no live device context is refused, not followed.
  EXPECT_FALSE(chart.PrintToDC(reinterpret_cast<HDC>(&chart), RECT{0, 0, 100, 100}));
  EXPECT_FALSE(chart.PrintToDC(static_cast<CDC*>(nullptr), RECT{0, 0, 100, 100}));
  // A framework memory DC over a bitmap gets the chart drawn into the bitmap.
  CDC screen;
  // The screen context is only borrowed. It has to be detached before it is released below, or the
  // CDC destructor would delete it.
  screen.Attach(::GetDC(nullptr));
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  CBitmap bmp;
  // Made compatible with the screen, not with the memory DC: a fresh memory DC holds a monochrome
  // bitmap and would yield another one.
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 160, 120));
  CBitmap* old = mem.SelectObject(&bmp);
  chart.GetContent()->GetAppearance()->LoadAppearance(L"CHART_APPEARANCE_BLACK");
  EXPECT_TRUE(chart.PrintToDC(&mem, RECT{0, 0, 160, 120}));
  EXPECT_EQ(mem.GetPixel(2, 2), RGB(0, 0, 0));
  // The old bitmap goes back in before bmp is destroyed, since a bitmap still selected into a DC
  // cannot be deleted.
  mem.SelectObject(old);
  ::ReleaseDC(nullptr, screen.Detach());
  std::filesystem::remove_all(dir);
}

TEST(ChartControl, AsAWindowSizeAndPaintShowTheCachedPicture) {
  CXTPChartControl chart;
  RedLine(chart);
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, L"frame", WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  ASSERT_TRUE(chart.Create(nullptr, L"chart", WS_VISIBLE, RECT{0, 0, 240, 160}, &frame, 1));
  // Creation alone has passed the size on to the control, before any explicit move.
  EXPECT_EQ(chart.GetWidth(), 240);
  EXPECT_EQ(chart.GetHeight(), 160);
  chart.MoveWindow(0, 0, 300, 200);
  EXPECT_EQ(chart.GetWidth(), 300);
  chart.Invalidate();
  // Paints at once instead of waiting for the message loop, so the cached picture can be read on
  // the next line.
  chart.UpdateWindow();
  ASSERT_EQ(chart.GetCachedPicture().width, 300);
  CClientDC dc(&chart);
  EXPECT_EQ(dc.GetPixel(3, 3), RGB(255, 255, 255));
  // While updates are off the window keeps showing the previous picture.
  chart.SetUpdateFlag(0);
  chart.GetContent()->GetAppearance()->LoadAppearance(L"CHART_APPEARANCE_BLACK");
  chart.Invalidate();
  chart.UpdateWindow();
  EXPECT_EQ(dc.GetPixel(3, 3), RGB(255, 255, 255));
  chart.SetUpdateFlag(1);
  chart.Invalidate();
  chart.UpdateWindow();
  EXPECT_EQ(dc.GetPixel(3, 3), RGB(0, 0, 0));
  int red = 0;
  for (int x = 0; x < 300; ++x)
    for (int y = 0; y < 200; ++y) red += dc.GetPixel(x, y) == RGB(0xDD, 0x11, 0x11);
  EXPECT_GT(red, 100);
}

TEST(ChartControl, RemovingSeriesAndFontsKeepTheirIdentity) {
  CXTPChartControl chart;
  auto& c = *chart.GetContent();
  AddSeries<CXTPChartLineSeriesStyle>(c, L"a", {});
  AddSeries<CXTPChartLineSeriesStyle>(c, L"b", {});
  AddSeries<CXTPChartLineSeriesStyle>(c, L"a", {});
  auto* legendFont = c.GetLegend()->GetFont();
  c.GetLegend()->SetFont(CXTPChartFont::GetTahoma12());
  // Setting a font copies its values into the legend's own font object, so a pointer fetched
  // earlier stays valid and shows the new height.
  EXPECT_EQ(c.GetLegend()->GetFont(), legendFont);
  EXPECT_EQ(legendFont->GetLogFont().lfHeight, -16);
  // Runs backwards because a removal moves later series down: taking out index 2 and then 0
  // disturbs no index still to be visited.
  for (int i = c.GetSeries()->GetCount() - 1; i >= 0; --i)
    if (c.GetSeries()->GetAt(i)->GetName() == L"a") c.GetSeries()->RemoveAt(i);
  ASSERT_EQ(c.GetSeries()->GetCount(), 1);
  EXPECT_EQ(c.GetSeries()->GetAt(0)->GetName(), CString(L"b"));
  EXPECT_EQ(c.GetSeries()->GetAt(5), nullptr);
  // The chart was never given a size, so a refused paint is accepted as long as the width is 0.
  EXPECT_TRUE(chart.Paint() || chart.GetWidth() == 0);
}

TEST(ChartControl, ColourConversionsBetweenHostAndKit) {
  // Host 0x00BBGGRR becomes kit 0xFFRRGGBB and back.
  EXPECT_EQ(CXTPChartColor::FromCOLORREF(0x00336699).GetValue(), 0xFF996633u);
  // The red byte 0x99 moves to the low end and the alpha 0x80 is dropped, since the host format
  // has no alpha.
  EXPECT_EQ(CXTPChartColor(0x80996633).ToCOLORREF(), 0x00336699u);
  EXPECT_TRUE(CXTPChartColor().IsEmpty());
}
