/*
 * Checks the small services the application shares: colour cycles, message boxes, the log, and the
 * scoped settings and log reached through TApp. Boxes and traces go to records that outlive a
 * single test, so the tests note a position first and look only at what was added after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

#include "SettingsFixture.h"
#include "brindel/App.h"
#include "brindel/Box.h"
#include "brindel/ColorTools.h"
#include "brindel/LogFile.h"
#include "halvex/Trace.h"

namespace {
// WCAG 2 contrast ratio of two colours.
double Luminance(COLORREF c) {
  // Undoes the sRGB curve of one channel: 0 gives 0 and 255 gives 1.
  const auto lin = [](BYTE v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so white has luminance 1 and black 0.
  return 0.2126 * lin(GetRValue(c)) + 0.7152 * lin(GetGValue(c)) + 0.0722 * lin(GetBValue(c));
}
double Contrast(COLORREF a, COLORREF b) {
  // Sorting the two makes the argument order irrelevant. White against black gives 1.05 / 0.05 =
  // 21, the highest ratio possible.
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
}  // namespace

TEST(ColorTools, CyclesAreDistinctReadableAndWrapAround) {
  struct Row {
    const char* name;
    std::span<const COLORREF> cycle;
    COLORREF (*next)(COLORREF);
    COLORREF background;
  } rows[] = {{"dark on white", ColorTools::DarkCycle(), ColorTools::NextColorDark, RGB(255, 255, 255)},
              {"light on black", ColorTools::LightCycle(), ColorTools::NextColorLight, RGB(0, 0, 0)}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_GE(r.cycle.size(), 8u);
    // A set drops duplicates, so equal sizes mean that no colour repeats.
    EXPECT_EQ(std::set<COLORREF>(r.cycle.begin(), r.cycle.end()).size(), r.cycle.size());
    for (std::size_t i = 0; i < r.cycle.size(); ++i) {
      // 4.5 is the WCAG AA minimum for text of normal size.
      EXPECT_GE(Contrast(r.cycle[i], r.background), 4.5) << std::hex << r.cycle[i];
      // The remainder sends the last colour back to the first.
      EXPECT_EQ(r.next(r.cycle[i]), r.cycle[(i + 1) % r.cycle.size()]);
    }
    EXPECT_EQ(r.next(RGB(1, 2, 3)), r.cycle[0]);              // not in the cycle
    EXPECT_EQ(r.next(r.cycle[0] | 0xFF000000u), r.cycle[1]);  // the top byte is no colour
  }
}

TEST(TBox, GoesThroughTheFrameworkBoxAndIsRecorded) {
  const std::size_t before = AfxRecordedMessages().size();
  EXPECT_EQ(TBox(L"Chart will not be generated"), IDOK);
  EXPECT_EQ(TBox(CString(L"Replace the chart?"), MB_YESNO | MB_ICONQUESTION), IDNO);  // no driver: default answer
  ASSERT_EQ(AfxRecordedMessages().size(), before + 2);
  EXPECT_EQ(AfxRecordedMessages()[before], L"Chart will not be generated");
  EXPECT_EQ(AfxRecordedMessages()[before + 1], L"Replace the chart?");
}

TEST_F(SettingsTest, LogAppendsOneStampedLineAndNothingWhenOff) {
  CLogFile fileLog(dir / "celdra.log");
  fileLog.Append(L"Colour map created");
  fileLog.SetEnabled(false);
  fileLog.Append(L"not written");
  fileLog.SetEnabled(true);
  fileLog.Append(L"two\nlines");
  // The line added while the log was off is missing here too, not just from the file.
  EXPECT_EQ(fileLog.GetLines(), (std::vector<CString>{L"Colour map created", L"two\\nlines"}));
  const std::string text = ReadFile(dir / "celdra.log");
  EXPECT_TRUE(std::regex_match(text, std::regex("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d Colour map created\n"
                                                "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d two\\\\nlines\n")))
      << text;
}

TEST_F(SettingsTest, LogThatCannotBeWrittenIsTracedOnceAndKeepsLines) {
  // Two appends fail, but only the first may leave a trace after this mark.
  const std::size_t mark = Trace::Mark();
  CLogFile bad(dir / "missing-folder" / "celdra.log");
  bad.Append(L"first");
  bad.Append(L"second");
  EXPECT_EQ(bad.GetLines().size(), 2u);
  const auto traced = Trace::Since(mark);
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_NE(traced[0].Find(L"celdra.log"), -1);
}

TEST_F(SettingsTest, AppServicesAreInstalledForAScopeAndNeverNull) {
  // Kept to show later that the very same store comes back when the scope ends.
  CConfigurationManager* fallback = TApp::GetConf();
  ASSERT_NE(fallback, nullptr);
  ASSERT_NE(TApp::GetLog(), nullptr);
  EXPECT_TRUE(fallback->GetFilePath().empty());  // a session-only store touches no file
  {
    CConfigurationManager conf(file, &log);
    // Declared after the store, so it is destroyed first and TApp never points to a dead store.
    TAppServices scope(&conf, &log);
    EXPECT_EQ(TApp::GetConf(), &conf);
    EXPECT_EQ(TApp::GetLog(), &log);
    TApp::GetConf()->WriteProfileInt(L"Charts", L"Count", 5);
  }
  EXPECT_EQ(TApp::GetConf(), fallback);
  // The write made through TApp reached the file of the installed store.
  EXPECT_EQ(CConfigurationManager(file, &log).GetProfileIntW(L"Charts", L"Count", 0), 5);
  // A store built without its own log reports to the application's.
  WriteFile(file, "garbage\n");
  CLogFile appLog;
  TAppServices scope(nullptr, &appLog);
  // Built without a log, so its complaint about the corrupt file must land in appLog.
  CConfigurationManager corrupt(file);
  EXPECT_EQ(appLog.GetLines().size(), 1u);
}
