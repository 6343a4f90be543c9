// The vocabularies: texts by kind, legend templates and their settings, statistics, masks.
#include <gtest/gtest.h>

#include "charts/TempSettings.h"
#include "mfc/Controls.h"
#include "types/ColormapTypes.h"

namespace {

// Checks the lookups that translate between colour-map kinds, their texts, legend templates,
// statistics and masks. Each test gets its own settings store, opened in SetUp and closed in
// TearDown, and writes to it through conf before calling a lookup, because several of them read
// the settings at the moment of the call. The combo tests go one step further and look at which
// entry a stored number selects. Settings persist within a test, so later checks build on what
// earlier lines wrote.
class ColormapTypes : public ::testing::Test, protected charttest::TempSettings {
protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenSettings()); }
  void TearDown() override { CloseSettings(); }
};

// Built-in templates break lines with CR LF. The input must hold bare line feeds, as an existing
// CR LF would become CR CR LF.
CString Crlf(const wchar_t* text) {
  CString s(text);
  s.Replace(L"\n", L"\r\n");
  return s;
}

// Text that matches no name exactly falls back to DEPTH_OF_COVERAGE_SWATHS. The trailing blank is
// enough: "REVISIT TIME " is not trimmed into REVISIT_TIME.
TEST_F(ColormapTypes, NamesParseOnlyExactly) {
  struct Case {
    const wchar_t* text;
    ColormapType type;
  } cases[] = {{L"DEPTH OF COVERAGE AOIs", DEPTH_OF_COVERAGE_AOIS},
               {L"GSD AZ (ALONG TRACK)", GSD_AZ_ALONG_TRACK},
               {L"FREE SPACE LOSS", FREE_SPACE_LOSS},
               {L"depth of coverage swaths", DEPTH_OF_COVERAGE_SWATHS},
               {L"REVISIT TIME ", DEPTH_OF_COVERAGE_SWATHS},
               {L"", DEPTH_OF_COVERAGE_SWATHS}};
  for (const auto& c : cases) EXPECT_EQ(ParseColormapTypeName(c.text), c.type) << CString(c.text).ToUtf8();
  // 4 and 5 are gaps inside the range 0 to 23, while -1 and 24 lie just outside it; all four give
  // empty text rather than a fallback.
  for (int t : {4, 5, -1, 24}) {
    EXPECT_EQ(GetColormapTypeName(t), L"") << t;
    EXPECT_EQ(GetColormapTypeMenuName(t), L"") << t;
    EXPECT_EQ(GetColormapTypeDescription(t), L"") << t;
    EXPECT_EQ(GetDefaultColormapLegendTemplate(t), L"") << t;
  }
  // Every offered name parses back to its own kind.
  for (int t = 0; t <= 23; ++t)
    if (t != 4 && t != 5) { EXPECT_EQ(ParseColormapTypeName(GetColormapTypeName(t)), t); }
}

TEST_F(ColormapTypes, TypeComboListsTheOfferedKindsInOrder) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
  CComboBox combo;
  RECT r{0, 0, 10, 10};
  ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST, r, &parent, 1));
  // Filling must empty the list first, otherwise this entry would make the count 23 and take the
  // first place.
  combo.AddString(L"stale");
  FillColormapTypeCombo(combo);
  // Kinds 0 to 23 are 24 numbers, less the gaps 4 and 5, which leaves 22. The list index therefore
  // differs from the kind beyond 3: the last entry, index 21, is kind 23.
  ASSERT_EQ(combo.GetCount(), 22);
  CString first, last;
  combo.GetLBText(0, first);
  combo.GetLBText(21, last);
  EXPECT_EQ(first, L"DEPTH OF COVERAGE SWATHS");
  EXPECT_EQ(last, L"FREE SPACE LOSS");
  EXPECT_EQ(combo.GetCurSel(), 0);
}

// A caption starts with a line break and a blank so that it can be appended to a title as a line
// of its own. Kinds without a unit give empty text and so add no blank line.
TEST_F(ColormapTypes, UnitsCaptionsFollowTheUnitSettings) {
  // Nothing is written yet, so these two are the defaults: hours and degrees.
  EXPECT_EQ(GetColormapUnitsCaption(REVISIT_TIME), L"\n hours");
  EXPECT_EQ(GetColormapUnitsCaption(BETA_ANGLE), L"\n degrees");
  conf->WriteProfileStringW(L"Colormaps", L"TimeUnits", L"minutes");
  conf->WriteProfileStringW(L"Colormaps", L"AngleUnits", L"radians");
  EXPECT_EQ(GetColormapUnitsCaption(LATENCY), L"\n minutes");
  EXPECT_EQ(GetColormapUnitsCaption(SENSOR_AZIMUTH), L"\n radians");
  EXPECT_EQ(GetColormapUnitsCaption(CUMULATED_CLOUD_PROBABILITY), L"\n %");
  EXPECT_EQ(GetColormapUnitsCaption(DEPTH_OF_COVERAGE_AOIS), L"");
  EXPECT_EQ(GetColormapUnitsCaption(MEAN_LOCAL_SOLAR_TIME), L"");
}

TEST_F(ColormapTypes, LegendKeysAndBuiltInTemplates) {
  // Only blanks turn into underscores; the lower-case s and the parentheses stay, so stored keys
  // depend on the exact spelling of the name.
  EXPECT_EQ(GetColormapLegendKey(DEPTH_OF_COVERAGE_AOIS), L"DEPTH_OF_COVERAGE_AOIs");
  EXPECT_EQ(GetColormapLegendKey(GSD_AZ_ALONG_TRACK), L"GSD_AZ_(ALONG_TRACK)");
  EXPECT_EQ(GetDefaultColormapLegendTemplate(REVISIT_TIME),
            Crlf(L"Time between\nconsecutive revisits\n%SPAN%\n%START%-%STOP%"));
  EXPECT_EQ(GetDefaultColormapLegendTemplate(FREE_SPACE_LOSS), L"Free Space Loss");
}

// The template is put together from the three switches on each call. With none set the heading
// vanishes but its line break stays, leaving "\n%SPAN%".
TEST_F(ColormapTypes, LatencyTemplateNamesTheEventsOfTheFlags) {
  struct Case {
    bool tasking, downlink, delivery;
    const wchar_t* expected;
  } cases[] = {
      {true, true, true, L"Latency time between\n tasking and delivery\n%SPAN%"},
      {true, true, false, L"Latency time between\n tasking and downlink\n%SPAN%"},
      {true, false, true, L"Latency time between\n tasking and sensing\n%SPAN%"},
      {true, false, false, L"Latency time between\n tasking and sensing\n%SPAN%"},
      {false, true, true, L"Latency time between\n sensing and delivery\n%SPAN%"},
      {false, true, false, L"Latency time between\n sensing and downlink\n%SPAN%"},
      {false, false, true, L"Latency time between\n downlink and delivery\n%SPAN%"},
      {false, false, false, L"\n%SPAN%"},
  };
  for (const auto& c : cases) {
    conf->WriteProfileBool(L"Colormaps", L"LatencyTasking", c.tasking);
    conf->WriteProfileBool(L"Colormaps", L"LatencyDownlink", c.downlink);
    conf->WriteProfileBool(L"Colormaps", L"LatencyDelivery", c.delivery);
    EXPECT_EQ(GetDefaultColormapLegendTemplate(LATENCY), Crlf(c.expected)) << c.tasking << c.downlink << c.delivery;
  }
  // The latency template is never read from the settings.
  conf->WriteProfileStringW(L"Colormaps_legend", L"LATENCY", L"stored");
  // The last case left all three switches off, which is why the text without events is expected
  // and not "stored".
  EXPECT_EQ(GetColormapLegendTemplate(LATENCY), Crlf(L"\n%SPAN%"));
}

TEST_F(ColormapTypes, EditedTemplatesAreStoredOnlyWhenTheyDiffer) {
  SetColormapLegendTemplate(DEPTH_OF_COVERAGE_SWATHS, GetDefaultColormapLegendTemplate(DEPTH_OF_COVERAGE_SWATHS));
  // The second text is what the lookup returns for an absent key, so getting it back proves that
  // nothing was written.
  EXPECT_EQ(conf->GetProfileStringW(L"Colormaps_legend", L"DEPTH_OF_COVERAGE_SWATHS", L"unwritten"), L"unwritten");
  SetColormapLegendTemplate(DEPTH_OF_COVERAGE_SWATHS, L"Mine");
  EXPECT_EQ(GetColormapLegendTemplate(DEPTH_OF_COVERAGE_SWATHS), L"Mine");
  // Back to the built-in text: written too, since a stored edit is in force.
  CString builtIn = GetDefaultColormapLegendTemplate(DEPTH_OF_COVERAGE_SWATHS);
  // The comparison is with the template in force, "Mine" at this point, so the built-in text
  // counts as a change.
  SetColormapLegendTemplate(DEPTH_OF_COVERAGE_SWATHS, builtIn);
  EXPECT_EQ(conf->GetProfileStringW(L"Colormaps_legend", L"DEPTH_OF_COVERAGE_SWATHS", L"unwritten"), builtIn);
}

TEST_F(ColormapTypes, StatisticAndMaskNames) {
  // The fraction is shown as a whole percentage, 0.9 as 90%. Zero or a negative number drops the
  // figure, and other statistics ignore it.
  EXPECT_EQ(GetStatisticName(STATISTIC_PERCENTILE, 0.9), L"90% Percentile");
  EXPECT_EQ(GetStatisticName(STATISTIC_PERCENTILE, 0.0), L"Percentile");
  EXPECT_EQ(GetStatisticName(STATISTIC_PERCENTILE, -1), L"Percentile");
  EXPECT_EQ(GetStatisticName(STATISTIC_STD_DEV, 0.9), L"Std dev");
  EXPECT_EQ(GetStatisticName(6, 0.9), L"");
  EXPECT_EQ(StatisticFromName(L"Median"), STATISTIC_MEDIAN);
  // Names are case-sensitive, and an unknown one falls back to the average; an unknown mask name
  // falls back to the ocean mask.
  EXPECT_EQ(StatisticFromName(L"median"), STATISTIC_AVERAGE);
  EXPECT_EQ(MaskFromName(L"No mask"), MASK_NONE);
  EXPECT_EQ(MaskFromName(L"Land mask "), MASK_OCEAN);
  EXPECT_EQ(StatisticCommandId(STATISTIC_PERCENTILE), 10845u);
  EXPECT_EQ(MaskCommandId(MASK_LAND), 10833u);
}

TEST_F(ColormapTypes, CombosSelectTheStoredChoice) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"p", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
  CComboBox combo;
  RECT r{0, 0, 10, 10};
  ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST, r, &parent, 1));
  // The short list has 4 entries and the full one 6. A stored 5 selects the last entry of the full
  // list but is out of range for the short one, where the first is taken, as it is for -1.
  struct StatCase {
    int stored;
    bool all;
    int count, selected;
  } stats[] = {{5, false, 4, 0}, {5, true, 6, 5}, {-1, true, 6, 0}, {3, false, 4, 3}};
  for (const auto& c : stats) {
    conf->WriteProfileInt(L"Colormaps", L"ColormapSubtype", c.stored);
    FillStatisticCombo(combo, c.all);
    EXPECT_EQ(combo.GetCount(), c.count);
    EXPECT_EQ(combo.GetCurSel(), c.selected) << c.stored << c.all;
  }
  // Masks treat the two ends differently: a negative number selects the first entry, while one
  // past the end, such as 7 with 3 entries, leaves nothing selected.
  struct MaskCase {
    int stored;
    int selected;
  } masks[] = {{-3, 0}, {1, 1}, {2, 2}, {7, CB_ERR}};
  for (const auto& c : masks) {
    conf->WriteProfileInt(L"Colormaps", L"ColormapMask", c.stored);
    FillMaskCombo(combo);
    EXPECT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetCurSel(), c.selected) << c.stored;
  }
}

}  // namespace
