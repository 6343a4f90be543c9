// The chart-type catalogue and the parameter block's defaults.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "brindel/ColorTools.h"
#include "controls/ChartParams.h"
#include "TypeRanges.h"
#include "controls/ChartTypes.h"
#include "mfc/Controls.h"
#include "xtp/chart/ChartTypes.h"

namespace {

// The expected answers for one type, written out by hand so that a wrong edit in the catalogue
// can't change the expectation with it. An empty group set means that no group's list shows the
// type.
struct TypeRow {
  int number;
  const wchar_t* name;
  std::set<int> groups;  // the groups whose list shows it
};

// One row for each number from 0 to 71. Types 58 and 59 stand in two groups; 32 and 38 stand in
// none, so they have a name and a description but can't be picked from a list.
const TypeRow kTypes[] = {
    {0, L"Nodal period", {0}},
    {1, L"Height", {0}},
    {2, L"Height at Apogee", {0}},
    {3, L"Height at Perigee", {0}},
    {4, L"Velocity", {0}},
    {5, L"Ground velocity", {0}},
    {6, L"Acceleration", {0}},
    {7, L"Mean local solar time at Anx", {0}},
    {8, L"Mean local solar time drift at Anx", {0}},
    {9, L"Beta angle", {0}},
    {10, L"Sun limb angle", {0}},
    {11, L"Sun glint", {0}},
    {12, L"Eclipse time", {2}},
    {13, L"Eclipse percent", {2}},
    {14, L"Latitude", {0}},
    {15, L"Longitude", {0}},
    {16, L"Sun zenith angle cut-off latitude", {0}},
    {17, L"Ground track azimuth", {0}},
    {18, L"Argument of latitude", {0}},
    {19, L"Mean motion (rev per day)", {0}},
    {20, L"Mean Semimajor axis", {1}},
    {21, L"Mean Eccentricity", {1}},
    {22, L"Mean Inclination", {1}},
    {23, L"Mean RAAN", {1}},
    {24, L"Mean Arg perigee", {1}},
    {25, L"Mean Radius at Apogee", {1}},
    {26, L"Mean Radius at Perigee", {1}},
    {27, L"Osculating Semimajor axis", {1}},
    {28, L"Osculating Eccentricity", {1}},
    {29, L"Osculating Inclination", {1}},
    {30, L"Osculating RAAN", {1}},
    {31, L"Osculating Arg perigee", {1}},
    {32, L"Osculating True Anomaly", {}},
    {33, L"Osculating Radius at Apogee", {1}},
    {34, L"Osculating Radius at Perigee", {1}},
    {35, L"Radius vector", {1}},
    {36, L"Sun-Synchronous grid", {3}},
    {37, L"Exact-repeat grid", {3}},
    {38, L"SSO Height vs. Inclination", {}},
    {39, L"Sun zenith angle", {4}},
    {40, L"Swath width", {4}},
    {41, L"Incidence angle", {4}},
    {42, L"Swath ground speed", {4}},
    {43, L"Swath stand-off", {4}},
    {44, L"Yaw steering angle", {5}},
    {45, L"Roll steering angle", {5}},
    {46, L"Pitch steering angle", {5}},
    {47, L"Point target doppler frequency", {5}},
    {48, L"Range between satellites", {6}},
    {49, L"Range between satellites: along-track", {6}},
    {50, L"Range between satellites: cross-track", {6}},
    {51, L"Range rate between satellites", {6}},
    {52, L"Angle between satellites", {6}},
    {53, L"Time distance between satellites", {6}},
    {54, L"Ground trace shift along-track", {6}},
    {55, L"Ground trace shift cross-track", {6}},
    {56, L"Atmospheric attenuation", {6}},
    {57, L"Free-space loss", {6}},
    {58, L"Range to antenna", {6, 7}},
    {59, L"Range rate to antenna", {6, 7}},
    {60, L"Elevation", {7}},
    {61, L"Azimuth", {7}},
    {62, L"Azimuth-Elevation", {7}},
    {63, L"Azimuth-Range", {7}},
    {64, L"Azimuth-Range rate", {7}},
    {65, L"Contact time", {7}},
    {66, L"Solar panels power", {8}},
    {67, L"Solar panels cumulated energy", {8}},
    {68, L"Atmospheric attenuation per km", {9}},
    {69, L"Dry air atmospheric attenuation per km", {9}},
    {70, L"Slant path atmospheric attenuation", {9}},
    {71, L"Slant path dry air atmospheric attenuation", {9}},
};

// Fills like the framework's combo box: the strings in order and a current selection.
struct RecordingCombo {
  std::vector<CString> items;
  int selection = -1;
  // Drops the selection along with the strings, so an index from an earlier fill can't point into
  // the new list.
  void ResetContent() {
    items.clear();
    selection = -1;
  }
  int AddString(const CString& s) {
    items.push_back(s);
    return static_cast<int>(items.size()) - 1;
  }
  // Ignores the start index and compares whole strings from the top, so "Range between satellites"
  // does not match its along-track variant. The answer is -1 when nothing matches.
  int FindStringExact(int, const CString& s) const {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] == s) return static_cast<int>(i);
    return -1;
  }
  int SetCurSel(int i) { return selection = i; }
};

}  // namespace

// Walks the rows through every lookup: number to name, name back to number, group membership, home
// group and description.
TEST(ChartCatalogue, EveryTypeHasItsNumberNameGroupAndADescription) {
  ASSERT_EQ(std::size(kTypes), 72u);
  std::set<std::wstring> descriptions;
  for (const TypeRow& r : kTypes) {
    SCOPED_TRACE(r.number);
    EXPECT_EQ(GetChartTypeName(r.number), CString(r.name));
    EXPECT_EQ(GetChartTypeId(r.name), r.number);
    int listed = 0;
    // Adds one for each listing in an expected group, so the sum must equal the size of the set:
    // type 58 scores in groups 6 and 7 and gives 2, type 32 gives 0. A type listed twice in one
    // group would overshoot.
    for (int g = 0; g < ChartGroup::kCount; ++g)
      for (int t : GetChartGroupTypes(g)) listed += t == r.number && r.groups.count(g);
    EXPECT_EQ(listed, static_cast<int>(r.groups.size()));
    // The set is ordered, so its first element is the lowest group: 58 belongs to 6 although 7
    // lists it too. A type without a group answers -1.
    EXPECT_EQ(GetChartTypeGroup(r.number), r.groups.empty() ? -1 : *r.groups.begin());
    CString d = GetChartTypeDescription(r.number);
    EXPECT_FALSE(d.IsEmpty());
    descriptions.insert(std::wstring(d.GetString()));
  }
  // One text is shared (56 and 70); every other type has its own.
  EXPECT_EQ(descriptions.size(), 71u);
  EXPECT_EQ(GetChartTypeDescription(56), GetChartTypeDescription(70));
}

TEST(ChartCatalogue, StatedDescriptionsAndOutOfRangeAnswers) {
  struct Row {
    int type;
    const wchar_t* text;
  } rows[] = {
      {0, L"Satellite Nodal Period (Anx to Anx in seconds)"},
      {1, L"Satellite Orbit Height over the ellipsoid (km)"},
      {8, L"Satellite Mean Local Solar Time Drift at Anx (sec/day)"},
      {12, L"Eclipse time (seconds)"},
      {13, L"Eclipse time (percent)"},
      {36, L"Sun Synchronous orbits"},
      {38, L"Orbit Height vs. Inclination for Sun Synchronous orbits"},
      {47, L"Point target Doppler frequency (Hz)"},
      {56, L"Slant path attenuation due to atmospheric gases (dB). ITU-R P.676-13"},
      {57, L"Free-space loss (dB)"},
      {65, L"Contact time (sec)"},
      {67, L"Solar panels cumulated energy (watts-hour)"},
      {68, L"Specific attenuation due to atmospheric gases (dB/km), ITU-R P.676-13"},
      {71, L"Slant path attenuation due to atmospheric gases (dB), in conditions of dry air. ITU-R P.676-13"},
  };
  for (const Row& r : rows) EXPECT_EQ(GetChartTypeDescription(r.type), CString(r.text)) << r.type;
  // 72 is the first number past the catalogue and -1 the last one before it; both must give an
  // empty string.
  EXPECT_EQ(GetChartTypeName(72), CString());
  EXPECT_EQ(GetChartTypeName(-1), CString());
  EXPECT_EQ(GetChartTypeDescription(-1), CString());
  EXPECT_EQ(GetChartTypeDescription(72), CString());
  // Exact comparison: case and length count; anything else is type 0.
  for (const wchar_t* text : {L"height", L"Height ", L"", L"Range between satellites:", L"HEIGHT"})
    EXPECT_EQ(GetChartTypeId(text), 0) << CString(text).ToUtf8();
}

// Pins the display order, which is not always numeric: group 0 shows 6 before 5, and group 7 puts
// 58 and 59 after 60 and 61. Group 8 has entries but no default, while 10 and -1 are no groups and
// must leave the combo empty.
TEST(ChartCatalogue, GroupListsInTheirOrderWithTheirDefaultEntry) {
  struct Row {
    int group;
    std::vector<int> list;
    const wchar_t* selected;  // null: nothing selected
  } rows[] = {
      {0, {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19}, L"Height"},
      {1, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 33, 34, 35}, L"Mean Semimajor axis"},
      {2, {12, 13}, L"Eclipse time"},
      {3, {36, 37}, L"Sun-Synchronous grid"},
      {4, {39, 40, 41, 42, 43}, L"Sun zenith angle"},
      {5, {44, 45, 46, 47}, L"Yaw steering angle"},
      {6, {48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59}, L"Range between satellites"},
      {7, {60, 61, 58, 59, 62, 63, 64, 65}, L"Elevation"},
      {8, {66, 67}, nullptr},
      {9, {68, 69, 70, 71}, L"Atmospheric attenuation per km"},
      {10, {}, nullptr},
      {-1, {}, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.group);
    RecordingCombo combo;
    // A stale entry and selection are planted first, so a fill that forgot to clear the combo
    // would fail on the size or on the selection.
    combo.AddString(L"left over");
    combo.SetCurSel(0);
    FillChartTypeCombo(combo, r.group);
    // Fatal on a mismatch, because the loop below indexes items by the expected list's length.
    ASSERT_EQ(combo.items.size(), r.list.size());
    for (size_t i = 0; i < r.list.size(); ++i) EXPECT_EQ(combo.items[i], GetChartTypeName(r.list[i]));
    if (r.selected) {
      // Fatal too: a selection of -1 cast to size_t would index far outside the items.
      ASSERT_GE(combo.selection, 0);
      EXPECT_EQ(combo.items[static_cast<size_t>(combo.selection)], CString(r.selected));
    } else {
      EXPECT_EQ(combo.selection, -1);
    }
  }
}

// The catalogue's rows against the number ranges in which the routing, dispatch and element
// tables state their rules: one range list per answer, each type 0-71 in exactly one of them.
template <class T>
void ExpectRanges(const std::vector<charttest::RangeRule<T>>& rules, T (*get)(int), T outside) {
  // Runs one step beyond both ends, from -1 to the type count, so the answer for unknown numbers
  // is checked along with the real ones.
  for (int t = -1; t <= ChartType::kCount; ++t) {
    SCOPED_TRACE(t);
    int matches = 0;
    T expected = charttest::AnswerFor(rules, t, outside, &matches);
    // A gap in the stated ranges would give 0 matches and an overlap 2, so a slip in the rules
    // themselves shows up here and not as a puzzling wrong answer below.
    EXPECT_EQ(matches, t >= 0 && t < ChartType::kCount ? 1 : 0) << "the rules cover every type once";
    EXPECT_EQ(get(t), expected);
  }
}

TEST(ChartCatalogue, RowsFollowTheStatedRanges) {
  using R = WizardRoute;
  // The configuration page's Next; the solar-panel types go on only after their own check.
  ExpectRanges<R>({{{{0, 35}, {44, 46}, {66, 67}}, R::SatOrbM},
                   {{{36, 36}}, R::ParamsSSO},
                   {{{37, 37}}, R::ParamsER},
                   {{{38, 38}}, R::ParamsHI},
                   {{{39, 43}}, R::SatOrbSwath},
                   {{{47, 47}}, R::SatOrbDoppler},
                   {{{48, 57}}, R::SatOrb2},
                   {{{58, 65}}, R::SatOrbAnt},
                   {{{68, 69}}, R::AtmospherePerKm},
                   {{{70, 71}}, R::AtmosphereSlant}},
                  &GetChartTypeRoute, R::None);

  using F = ChartFamily;
  // Families don't coincide with routes: 47 has a wizard route of its own yet belongs to the
  // steering family with 44 to 46, and 36 to 38 are one family spread over three routes.
  ExpectRanges<F>({{{{0, 11}, {14, 19}}, F::OrbitQuantity},
                   {{{12, 13}}, F::Eclipse},
                   {{{20, 35}}, F::OrbitElements},
                   {{{36, 38}}, F::Grid},
                   {{{39, 43}}, F::Swath},
                   {{{44, 47}}, F::Steering},
                   {{{48, 57}}, F::TwoSatellite},
                   {{{58, 65}}, F::Antenna},
                   {{{66, 67}}, F::SolarPanel},
                   {{{68, 71}}, F::Atmosphere}},
                  &GetChartFamily, F::None);

  // The element set the element creators are given: mean for 20-26, osculating for 27-31, 33
  // and 34; the true anomaly and the radius vector take none.
  auto elementSet = [](int t) {
    const ChartTypeRow* row = FindChartTypeRow(t);
    // An unknown type gives -1, which keeps it apart from 0, the answer of a known type that takes
    // no element set.
    return row ? row->elementSet : -1;
  };
  // The plus sign turns the captureless lambda into the plain function pointer that ExpectRanges
  // takes.
  ExpectRanges<int>({{{{20, 26}}, 3}, {{{27, 31}, {33, 34}}, 2}, {{{0, 19}, {32, 32}, {35, 71}}, 0}}, +elementSet, -1);
}

TEST(XAxisTable, TheTimeAxesAreTheFourInstantTypes) {
  // Every other number in the span, -1 included, must answer false.
  for (int x = -1; x <= 17; ++x) EXPECT_EQ(IsTimeXAxis(x), x == 0 || x == 4 || x == 5 || x == 13) << x;
}

// Pins what a freshly made block holds, then steps the series colour twice for each appearance
// name.
TEST(ChartParamsBlock, DefaultsAndNextColorOnBothAppearances) {
  ChartParams p;
  EXPECT_EQ(p.Appearance, CString(L"CHART_APPEARANCE_NATURE"));
  EXPECT_TRUE(p.Description.IsEmpty());
  EXPECT_EQ(p.ChartType, 0);
  EXPECT_EQ(p.XAxisType, 0);
  EXPECT_EQ(p.ChartStyle, 0);
  // Alpha sits in the top byte, so this is fully opaque orange.
  EXPECT_EQ(p.SeriesColor, 0xFFFFA500u);
  EXPECT_EQ(p.SurfaceModel, 1);
  // One flag set by default is enough to fail this check, though the message won't say which.
  EXPECT_FALSE(p.ShowAnxLines || p.ShowEpochLines || p.MultipleSatellites || p.IncludeSatCoordinates ||
               p.HistoricalOrbit);
  EXPECT_EQ(p.Samples, 100);
  EXPECT_EQ(p.Inclination, 0.0);
  EXPECT_EQ(p.DopplerFrequencyGHz, 0.0);
  EXPECT_EQ(p.LookAngleSteps, 0);
  EXPECT_EQ(p.YAxisType, 0);
  EXPECT_TRUE(p.ShowSwathEntry && p.ShowSwathExit);
  EXPECT_EQ(p.MaxSZA, 80.0);
  EXPECT_EQ(p.AtmosphereSteps, 5);
  EXPECT_TRUE(p.AtmosphereLogScale);
  for (const MinMax<double>* r : {&p.HeightKm, &p.NodalPeriod, &p.AtmosphereHeightKm, &p.AtmosphereFreqGHz,
                                  &p.AtmosphereElevation, &p.InclinationRange}) {
    // A range with both bounds at 0 must count as empty, which is how an unset range is told from
    // a chosen one.
    EXPECT_TRUE(r->IsEmpty());
    EXPECT_EQ(r->minimum, 0.0);
    EXPECT_EQ(r->maximum, 0.0);
  }
  EXPECT_TRUE(p.RepeatCycle.IsEmpty());

  // Next colour: the white appearance walks the dark cycle, any other name the light one; the
  // alpha of the result is always opaque, whatever came in.
  struct Row {
    const wchar_t* appearance;
    bool dark;
  } rows[] = {{L"CHART_APPEARANCE_NATURE", true},
              {L"CHART_APPEARANCE_BLACK", false},
              {L"", false},
              {L"chart_appearance_nature", false}};
  // The appearance name is compared exactly: the lower-case spelling of the white appearance
  // already gets the light cycle, as does an empty name.
  for (const Row& r : rows) {
    SCOPED_TRACE(CString(r.appearance).ToUtf8());
    auto cycle = r.dark ? ColorTools::DarkCycle() : ColorTools::LightCycle();
    // With at least three colours the two steps below stay clear of the end of the cycle, so
    // wrapping round plays no part.
    ASSERT_GE(cycle.size(), 3u);
    ChartParams q;
    q.Appearance = r.appearance;
    q.SeriesColor = 0x00FFA500;  // transparent orange: in no cycle
    q.NextColor();
    // A colour not found in the cycle starts it at entry 0. COLORREF keeps red in its low byte, so
    // the entry has to be converted before comparing: 0x0000A5FF would become 0xFFFFA500.
    EXPECT_EQ(q.SeriesColor, CXTPChartColor::FromCOLORREF(cycle[0]).GetValue());
    q.NextColor();
    // The second step starts from a colour that is in the cycle and must move on to the entry
    // after it.
    EXPECT_EQ(q.SeriesColor, CXTPChartColor::FromCOLORREF(cycle[1]).GetValue());
    EXPECT_EQ(q.SeriesColor >> 24, 0xFFu);
  }
}

TEST(ChartTypeCombo, FillsTheFrameworksComboBox) {
  CWnd host;
  // The combo box is a child window, so its parent must exist before it can be created.
  ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  CComboBox combo;
  ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST, RECT{0, 0, 200, 20}, &host, 1));
  combo.AddString(L"left over");
  combo.SetCurSel(0);
  struct Row {
    int group;
    int count;
    const wchar_t* selected;  // null: nothing selected
  };
  // Group 6: the default must not be taken for "Range between satellites: along-track", which
  // begins with the same text.
  const Row rows[] = {{6, 12, L"Range between satellites"}, {0, 18, L"Height"}, {8, 2, nullptr}, {10, 0, nullptr}};
  // One combo serves all rows in turn, so each fill must clear the one before: group 8 follows
  // group 0 and may not keep the selection of "Height", and group 10 must empty the list that 8
  // left.
  for (const Row& r : rows) {
    FillChartTypeCombo(combo, r.group);
    // The counts equal the lengths of the group lists checked earlier: 48 to 59 make 12, and group
    // 0 has 18.
    ASSERT_EQ(combo.GetCount(), r.count) << r.group;
    CString text;
    if (r.selected) {
      // Fatal on failure, because the next call needs a valid index to read the text.
      ASSERT_GE(combo.GetCurSel(), 0) << r.group;
      combo.GetLBText(combo.GetCurSel(), text);
      EXPECT_EQ(text, r.selected);
    } else {
      EXPECT_EQ(combo.GetCurSel(), CB_ERR) << r.group;
    }
  }
  // Destroying the parent takes the combo's window with it, while both C++ objects are still
  // alive.
  host.DestroyWindow();
}
