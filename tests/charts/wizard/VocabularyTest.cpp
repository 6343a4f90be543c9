// The wizard's vocabulary: names both ways, what each chart type offers, and the combos of the
// parameter pages restoring and storing their choices under their keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "brindel/App.h"
#include "mfc/Afx.h"
#include "../TypeRanges.h"
#include "wizard/ChartVocabulary.h"

namespace {

using Names = std::vector<CString>;

// Each table is walked from value to name and back again. An unknown name answers 0, which is also
// the value of the first entry, so the result alone does not tell a caller whether the text was
// recognised.
TEST(Vocabulary, NamesAndValuesBothWaysWithWholeTextCaseCounting) {
  struct Table {
    const char* what;
    CString (*name)(int);
    int (*value)(const CString&);
    Names names;
  };
  // The position in a list is the value: "Latitude (deg)" is x-axis 2 and "Frequency" is 14. The
  // empty text at position 13 holds the place of a value without a name, and removing it would
  // shift the ones behind it. "Orbit height" is 10 as an x-axis but 2 as a y-axis, so a name means
  // something only within its own table.
  const Table tables[] = {
      {"groups",
       &GetChartGroupName,
       &GetChartGroupFromName,
       {L"Orbit", L"Orbit elements", L"Eclipse", L"Repeat track", L"Swath", L"Attitude", L"Range", L"Antenna",
        L"Energy", L"Atmosphere"}},
      {"x-axes",
       &GetXAxisName,
       &GetXAxisFromName,
       {L"Time UTC", L"Folded to One Orbit", L"Latitude (deg)", L"Argument of latitude (deg)", L"Sample at Anx",
        L"Sample at Dnx", L"Radar diagram", L"Azimuth", L"Orbit number", L"Day number", L"Orbit height",
        L"Orbit inclination", L"Nodal period", L"", L"Frequency", L"Height", L"Elevation"}},
      {"y-axes",
       &GetYAxisName,
       &GetYAxisFromName,
       {L"Repeat Cycle", L"Cycle Length", L"Orbit height", L"dB", L"dB/km"}},
      {"styles",
       &GetChartStyleName,
       &GetChartStyleFromName,
       {L"Line", L"Line spline", L"Line scatter", L"Area", L"Area spline", L"Radar line", L"Radar spline",
        L"Radar area", L"Radar spline area", L"Range area", L"Stacked bar", L"Point Chart"}},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.what);
    const int n = static_cast<int>(t.names.size());
    for (int v = 0; v < n; ++v) {
      EXPECT_EQ(t.name(v), t.names[v]) << v;
      // An unnamed value cannot make the round trip, because the empty text answers 0 and not 13.
      if (!t.names[v].IsEmpty()) { EXPECT_EQ(t.value(t.names[v]), v) << v; }
    }
    // The values just outside both ends, -1 and n, must give an empty name.
    EXPECT_EQ(t.name(-1), CString());
    EXPECT_EQ(t.name(n), CString());
    // The variants are made from entry 1 because its value differs from the fallback. With entry
    // 0, a wrong match would also answer 0 and go unseen.
    CString lower = t.names[1];
    lower.MakeLower();
    // For the styles these are "unknown", "", "line spline", "Line spline " and "Lin", so neither
    // case, a trailing space nor a prefix may match.
    for (CString other : {CString(L"unknown"), CString(), lower, t.names[1] + L" ", t.names[1].Left(3)})
      EXPECT_EQ(t.value(other), 0) << other.ToUtf8();
  }
  // Unlike the lookups above, an unknown background gives an empty text and not the first entry's
  // appearance.
  EXPECT_EQ(GetBackgroundAppearance(L"White"), CString(L"CHART_APPEARANCE_NATURE"));
  EXPECT_EQ(GetBackgroundAppearance(L"Black"), CString(L"CHART_APPEARANCE_BLACK"));
  for (const wchar_t* other : {L"white", L"", L"Grey"}) EXPECT_EQ(GetBackgroundAppearance(other), CString()) << other;
}

// Comparing names instead of numbers makes a failure readable. Order and length are kept, so an
// empty offer stays an empty list.
template <class F>
Names NamesOf(const std::vector<int>& values, F name) {
  Names out;
  for (int v : values) out.push_back(name(v));
  return out;
}

// These are the x-axes 0 to 5 in order. The combo test further down expects the same list.
const Names kOrbitAxes = {L"Time UTC",      L"Folded to One Orbit", L"Latitude (deg)", L"Argument of latitude (deg)",
                          L"Sample at Anx", L"Sample at Dnx"};

// Whole lists are compared, so an axis that is present but in the wrong place fails as well.
TEST(Vocabulary, XAxesOfferedPerChartTypeInListOrder) {
  struct Case {
    std::vector<int> types;
    Names axes;
  };
  // The types sit mostly at the ends of ranges that share an offer, such as 44 and 47. The last
  // row takes one below the first type, one above the last, 71, and one far outside; all must
  // offer nothing.
  const Case cases[] = {
      {{0, 11, 15, 17, 19, 35, 39, 43, 54, 55}, kOrbitAxes},
      {{12, 13, 65}, {L"Orbit number", L"Day number"}},
      {{14, 56, 61}, {L"Time UTC", L"Folded to One Orbit", L"Argument of latitude (deg)"}},
      {{16}, {L"Sample at Anx"}},
      // Five, without the argument of latitude.
      {{18}, {L"Time UTC", L"Folded to One Orbit", L"Latitude (deg)", L"Sample at Anx", L"Sample at Dnx"}},
      {{36}, {L"Orbit height", L"Orbit inclination", L"Nodal period"}},
      {{37}, {L"Orbit height", L"Nodal period"}},
      {{38}, {L"Orbit inclination"}},
      {{44, 47, 66, 67}, {L"Time UTC", L"Folded to One Orbit", L"Latitude (deg)", L"Argument of latitude (deg)"}},
      {{48, 53}, {L"Time UTC", L"Folded to One Orbit", L"Sample at Anx", L"Sample at Dnx"}},
      {{62, 64}, {L"Radar diagram", L"Azimuth"}},
      {{68, 69}, {L"Frequency", L"Height"}},
      {{70, 71}, {L"Frequency", L"Elevation"}},
      {{-1, 72, 1000}, {}},
  };
  for (const Case& c : cases)
    for (int t : c.types) EXPECT_EQ(NamesOf(GetOfferedXAxes(t), &GetXAxisName), c.axes) << "chart type " << t;
}

// Every chart type against the ranges of the offer tables, so no catalogue row drifts from them:
// its x-axes, and its styles on the time axis (the offer that differs most between types).
TEST(Vocabulary, EveryChartTypeOffersWhatItsRangeStates) {
  using Rule = charttest::RangeRule<std::vector<int>>;
  // The loop runs from -1 to 72, one step past the known types on either side. A type may match
  // one rule at most, which also catches ranges that overlap by mistake in the table itself.
  auto check = [](const std::vector<Rule>& rules, const std::function<std::vector<int>(int)>& offered) {
    for (int t = -1; t <= 72; ++t) {
      int matches = 0;
      std::vector<int> expected = charttest::AnswerFor(rules, t, {}, &matches);
      EXPECT_LE(matches, 1) << t;
      EXPECT_EQ(offered(t), expected) << "chart type " << t;
    }
  };
  using X = XAxisType;
  // A rule is a list of ranges with both ends included, followed by their common answer. Together
  // the ranges cover 0 to 71 exactly once, so a new chart type needs a place here.
  check({{{{0, 11}, {15, 15}, {17, 17}, {19, 35}, {39, 43}, {54, 55}},
          {X::TimeUtc, X::FoldedToOneOrbit, X::Latitude, X::ArgumentOfLatitude, X::SampleAtAnx, X::SampleAtDnx}},
         {{{12, 13}, {65, 65}}, {X::OrbitNumber, X::DayNumber}},
         {{{14, 14}, {56, 61}}, {X::TimeUtc, X::FoldedToOneOrbit, X::ArgumentOfLatitude}},
         {{{16, 16}}, {X::SampleAtAnx}},
         {{{18, 18}}, {X::TimeUtc, X::FoldedToOneOrbit, X::Latitude, X::SampleAtAnx, X::SampleAtDnx}},
         {{{36, 36}}, {X::OrbitHeight, X::OrbitInclination, X::NodalPeriod}},
         {{{37, 37}}, {X::OrbitHeight, X::NodalPeriod}},
         {{{38, 38}}, {X::OrbitInclination}},
         {{{44, 47}, {66, 67}}, {X::TimeUtc, X::FoldedToOneOrbit, X::Latitude, X::ArgumentOfLatitude}},
         {{{48, 53}}, {X::TimeUtc, X::FoldedToOneOrbit, X::SampleAtAnx, X::SampleAtDnx}},
         {{{62, 64}}, {X::RadarDiagram, X::Azimuth}},
         {{{68, 69}}, {X::Frequency, X::Height}},
         {{{70, 71}}, {X::Frequency, X::Elevation}}},
        &GetOfferedXAxes);
  using S = ChartStyle;
  // These four axes must answer alike, so one table serves them all. Types in none of its ranges,
  // such as 12, 36 to 38 and 62 to 65, are expected to offer no style here.
  for (int x : {X::TimeUtc, X::SampleAtAnx, X::SampleAtDnx, X::SampleAtAnxUnnamed}) {
    SCOPED_TRACE(x);
    check({{{{0, 11}, {14, 35}, {44, 57}}, {S::Line, S::LineSpline, S::LineScatter, S::Area, S::AreaSpline}},
           {{{39, 43}}, {S::LineScatter, S::RangeArea}},
           {{{58, 61}, {66, 67}}, {S::Line, S::LineScatter, S::Area}}},
          [x](int t) { return GetOfferedStyles(t, x); });
  }
}

// The offer depends on axis and type together. Type 40 has both scatter and range area on the time
// axis, but only scatter on axes 1 and 2, and on axis 3 scatter with two radar styles.
TEST(Vocabulary, StylesOfferedPerXAxisAndChartType) {
  const Names lines = {L"Line", L"Line spline", L"Line scatter", L"Area", L"Area spline"};
  const Names scatterRange = {L"Line scatter", L"Range area"};
  const Names lineScatterArea = {L"Line", L"Line scatter", L"Area"};
  struct Case {
    std::vector<int> xAxes;
    std::vector<int> types;
    Names styles;
  };
  // X-axis 13 has no name but counts with the time axes.
  const Case cases[] = {
      {{0, 4, 5, 13}, {0, 11, 14, 35, 44, 57}, lines},
      {{0, 4, 5, 13}, {39, 43}, scatterRange},
      {{0, 4, 5, 13}, {58, 61, 66, 67}, lineScatterArea},
      {{0, 4, 5, 13}, {12, 36, 38, 62, 65, 68, 72}, {}},
      {{1, 2}, {39, 41, 42, 43}, scatterRange},
      {{1, 2}, {40, 1, 18, 60}, {L"Line scatter"}},
      {{3}, {39, 41, 42, 43}, scatterRange},
      {{3}, {40, 1, 56}, {L"Line scatter", L"Radar line", L"Radar spline"}},
      {{6}, {62, 63, 64}, {L"Radar line", L"Radar spline"}},
      {{6}, {61, 65}, {}},
      {{7}, {62, 1}, lineScatterArea},
      {{8, 9}, {12, 65}, {L"Stacked bar"}},
      {{10, 11, 12}, {36, 37}, {L"Point Chart"}},
      {{10, 11, 12}, {38}, lineScatterArea},
      {{10, 11, 12}, {1, 39}, {}},
      {{14, 15, 16}, {68, 71, 1}, {L"Point Chart"}},
      {{-1, 17, 99}, {1, 36, 68}, {}},
  };
  // Every axis of a row is paired with every type, so the first row alone makes 4 * 6 = 24 checks.
  // The rows name the axes first, while the function takes the chart type first.
  for (const Case& c : cases)
    for (int x : c.xAxes)
      for (int t : c.types)
        EXPECT_EQ(NamesOf(GetOfferedStyles(t, x), &GetChartStyleName), c.styles)
            << "x-axis " << x << ", chart type " << t;
}

TEST(Vocabulary, YAxesOfferedOnlyByTheGridAndAtmosphereCharts) {
  struct Case {
    std::vector<int> types;
    Names axes;
  };
  // The types in the last row stand next to those that offer something: 35 and 39 enclose 36 to
  // 38, while 67 and 72 enclose 68 to 71.
  const Case cases[] = {
      {{36, 37}, {L"Repeat Cycle", L"Cycle Length"}},
      {{38}, {L"Orbit height"}},
      {{68, 69}, {L"dB/km"}},
      {{70, 71}, {L"dB"}},
      {{0, 1, 35, 39, 67, 72}, {}},
  };
  for (const Case& c : cases)
    for (int t : c.types) EXPECT_EQ(NamesOf(GetOfferedYAxes(t), &GetYAxisName), c.axes) << "chart type " << t;
}

// The parameter pages' combos on a parent window, over a fresh settings file.
class VocabularyCombos : public ::testing::Test {
protected:
  // mkdtemp writes the final name over the X's, so it needs a writable string, and dir is taken
  // only afterwards. A folder per test keeps one test's stored choices from becoming another's
  // defaults.
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "celdra-vocabulary-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    conf = std::make_unique<CConfigurationManager>(dir / "settings.ini", &log);
    services = std::make_unique<TAppServices>(conf.get(), &log);
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  }
  // The services hold a plain pointer to the configuration, so they go first. The combos are
  // locals of the test body and are already gone when the parent window is destroyed. The error
  // code keeps a failed removal from throwing.
  void TearDown() override {
    parent.DestroyWindow();
    services.reset();
    conf.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // This only creates the control; the axis and style combos get their entries from a later Init.
  // Each one takes a new id, starting at 101. The check is EXPECT because ASSERT cannot be used in
  // a function that returns a value.
  template <class C>
  std::unique_ptr<C> Make() {
    auto c = std::make_unique<C>();
    RECT r{0, 0, 100, 20};
    EXPECT_TRUE(c->Create(CBS_DROPDOWNLIST, r, &parent, ++nextId));
    return c;
  }
  static Names Items(const CComboBox& c) {
    Names out;
    for (int i = 0; i < c.GetCount(); ++i) {
      CString s;
      c.GetLBText(i, s);
      out.push_back(s);
    }
    return out;
  }
  // Picking changes only the selection, and nothing reaches the settings until Save. A failed
  // assertion here leaves this helper but not the test that called it.
  static void Pick(TComboBox& c, const wchar_t* text) {
    ASSERT_GE(c.SelectStringExact(-1, text), 0) << CString(text).ToUtf8();
  }
  CString Stored(const wchar_t* key) const { return conf->GetProfileStringW(L"Charts", key, L"<none>"); }

  std::filesystem::path dir;
  // The configuration and the services both take this log's address. Declared before them, it is
  // also destroyed after them.
  CLogFile log;
  std::unique_ptr<CConfigurationManager> conf;
  std::unique_ptr<TAppServices> services;
  CWnd parent;
  UINT nextId = 100;
};

TEST_F(VocabularyCombos, XAxisRestoresTheStoredNameOnlyWhereTheListHoldsItAndExactly) {
  auto first = Make<TComboXAxis>();
  first->Init(1);
  EXPECT_EQ(Items(*first), kOrbitAxes);
  EXPECT_EQ(first->GetSelectedText(), CString(L"Time UTC")) << "first run: the default";
  Pick(*first, L"Argument of latitude (deg)");
  // Save returns the axis value, here 3, but stores the name, so the settings file does not depend
  // on the numbering.
  EXPECT_EQ(first->Save(), 3);
  EXPECT_EQ(Stored(L"LastXAxis"), CString(L"Argument of latitude (deg)"));

  auto again = Make<TComboXAxis>();
  // Type 2 offers the same six axes as type 1, so the choice carries over from one chart type to
  // another.
  again->Init(2);
  EXPECT_EQ(again->GetSelectedText(), CString(L"Argument of latitude (deg)"));
  auto five = Make<TComboXAxis>();
  // The list of type 18 lacks the argument of latitude, so the stored name finds no entry and the
  // first one is selected.
  five->Init(18);
  EXPECT_EQ(Items(*five).size(), 5u);
  EXPECT_EQ(five->GetSelectedText(), CString(L"Time UTC")) << "type 18 does not hold the stored axis";

  // The text is written straight to the settings because the combo itself stores only the spelling
  // of its own entries.
  conf->WriteProfileStringW(L"Charts", L"LastXAxis", L"latitude (deg)");
  auto cased = Make<TComboXAxis>();
  cased->Init(1);
  EXPECT_EQ(cased->GetSelectedText(), CString(L"Time UTC")) << "a name in another case is no match";
}

TEST_F(VocabularyCombos, StyleStoredFromAnOrbitChartIsNotOfferedToASwathChart) {
  auto orbit = Make<TComboStyle>();
  orbit->Init(1, 0);
  EXPECT_EQ(orbit->GetSelectedText(), CString(L"Line"));
  Pick(*orbit, L"Line spline");
  EXPECT_EQ(orbit->Save(), 1);
  EXPECT_EQ(Stored(L"LastChartStyle"), CString(L"Line spline"));

  auto swath = Make<TComboStyle>();
  // Init takes the chart type and then the x-axis. Type 40 on axis 0 has no "Line spline", so the
  // selection falls back to the first entry.
  swath->Init(40, 0);
  EXPECT_EQ(Items(*swath), (Names{L"Line scatter", L"Range area"}));
  EXPECT_EQ(swath->GetSelectedText(), CString(L"Line scatter"));
  auto back = Make<TComboStyle>();
  // The fallback above was never saved, so the key still holds "Line spline", and type 4 on axis 5
  // offers it again.
  back->Init(4, 5);
  EXPECT_EQ(back->GetSelectedText(), CString(L"Line spline")) << "the stored style comes back where offered";
}

TEST_F(VocabularyCombos, YAxisCycleLengthComesBackForTheGridAsAnInt) {
  auto grid = Make<TComboYAxis>();
  grid->Init(37);
  EXPECT_EQ(grid->GetSelectedText(), CString(L"Repeat Cycle"));
  Pick(*grid, L"Cycle Length");
  EXPECT_EQ(grid->Save(), 1);
  // This choice is stored as a number, unlike the x-axis and the style. The default of -1 keeps a
  // missing key apart from a stored 0, which would mean "Repeat Cycle".
  EXPECT_EQ(conf->GetProfileIntW(L"Charts", L"YaxisSSO", -1), 1);

  auto next = Make<TComboYAxis>();
  next->Init(37);
  EXPECT_EQ(next->GetSelectedText(), CString(L"Cycle Length"));
  auto single = Make<TComboYAxis>();
  // The stored 1 is "Cycle Length", which type 38 does not offer, so its only entry is selected
  // instead.
  single->Init(38);
  EXPECT_EQ(Items(*single), (Names{L"Orbit height"}));
  EXPECT_EQ(single->GetSelectedText(), CString(L"Orbit height"));

  // The y-axis values run from 0 to 4, so 7 names none of them.
  conf->WriteProfileInt(L"Charts", L"YaxisSSO", 7);
  auto outside = Make<TComboYAxis>();
  outside->Init(36);
  EXPECT_EQ(outside->GetSelectedText(), CString(L"Repeat Cycle")) << "a value outside the table keeps the default";
}

TEST_F(VocabularyCombos, BackgroundFillsItselfWhenMadeAndAnswersTheAppearance) {
  auto first = Make<TComboBackground>();
  // No Init is called here: creating the control is enough to fill the list and restore the stored
  // choice.
  EXPECT_EQ(Items(*first), (Names{L"White", L"Black"}));
  EXPECT_EQ(first->GetSelectedText(), CString(L"White"));
  // Save answers with the appearance name the chart needs but stores the entry's own text, which
  // is what the next combo looks up.
  EXPECT_EQ(first->Save(), CString(L"CHART_APPEARANCE_NATURE"));
  EXPECT_EQ(Stored(L"Background"), CString(L"White"));
  Pick(*first, L"Black");
  EXPECT_EQ(first->Save(), CString(L"CHART_APPEARANCE_BLACK"));
  auto again = Make<TComboBackground>();
  EXPECT_EQ(again->GetSelectedText(), CString(L"Black"));
  // The stored text must match in case, so "black" selects the default and not the second entry.
  conf->WriteProfileStringW(L"Charts", L"Background", L"black");
  auto cased = Make<TComboBackground>();
  EXPECT_EQ(cased->GetSelectedText(), CString(L"White"));
}

TEST_F(VocabularyCombos, AnEmptyOfferSelectsNothingAndSavesNothing) {
  auto x = Make<TComboXAxis>();
  auto s = Make<TComboStyle>();
  auto y = Make<TComboYAxis>();
  // Each combo gets arguments with an empty offer: a type past the last one, an orbit chart on the
  // radar axis, and a type without y-axes.
  x->Init(72);
  s->Init(1, 6);
  y->Init(1);
  for (TComboBox* c : std::initializer_list<TComboBox*>{x.get(), s.get(), y.get()}) {
    EXPECT_EQ(c->GetCount(), 0);
    EXPECT_EQ(c->GetCurSel(), CB_ERR);
  }
  // The result 0 is also the value of a first entry, so it does not show that nothing was
  // selected. The keys checked below do, since none of them may have been written.
  EXPECT_EQ(x->Save(), 0);
  EXPECT_EQ(s->Save(), 0);
  EXPECT_EQ(y->Save(), 0);
  for (const wchar_t* key : {L"LastXAxis", L"LastChartStyle", L"YaxisSSO"})
    EXPECT_EQ(Stored(key), CString(L"<none>")) << key;
}

}  // namespace
