// The legend's label format, title placeholders and colour scale, and the layer's refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "celdralib/automation/Vormek.h"
#include "mfc/Exception.h"
#include "model/colormaps/ColourScale.h"
#include "model/map/MapControl.h"
#include "model/scenario/Date.h"
#include "model/scenario/ScenarioFile.h"

namespace {

// A format that fails the check falls back to three decimals, so 2.5 reads 2.500 in those rows and
// printf never gets a conversion that wants a pointer, a second argument or a huge width. Clock
// fields read the value as hours and wrap at a day: 25.25 gives 01:15. A result that rounds to
// zero drops its minus sign, as -0.04 does at one decimal, while -1e-9 in exponent form keeps it.
TEST(LabelFormat, OnlyCheckedFormatsReachPrintf) {
  struct Case {
    const wchar_t* format;
    double value;
    const char* label;
  } cases[] = {
      {L"%.3f", 2.5, "2.500"},
      {L"%8.2e", 1234.5, "1.23e+03"},
      {L"%g", 0.5, "0.5"},
      {L"%.1f h", 3.25, "3.2 h"},
      {L"100%% at %.0f", 7, "100% at 7"},
      {L"%s", 2.5, "2.500"},
      {L"%n", 2.5, "2.500"},
      {L"%d %d", 2.5, "2.500"},
      {L"%*f", 2.5, "2.500"},
      {L"", 2.5, "2.500"},
      {L"%1000000f", 2.5, "2.500"},
      {L"%.16f", 2.5, "2.500"},
      {L"%f %f", 2.5, "2.500"},
      {L"%.1f", -0.04, "0.0"},
      {L"%.0f", -0.2, "0"},
      {L"%.2e", -1e-9, "-1.00e-09"},
      {L"%H:%M:%S", 13.5, "13:30:00"},
      {L"%H:%M", 25.25, "01:15"},
  };
  for (const auto& c : cases) EXPECT_EQ(model::FormatLabel(c.format, c.value), c.label) << CString(c.format).ToUtf8();
  // Flags, width and precision may be combined, but a width of 33 is refused, and so is a clock
  // field mixed with a number conversion.
  EXPECT_TRUE(model::IsValidLabelFormat(L"%-+08.3f"));
  EXPECT_FALSE(model::IsValidLabelFormat(L"%33f"));
  EXPECT_FALSE(model::IsValidLabelFormat(L"%H %.1f"));
}

TEST(LegendTitle, PlaceholdersTakeTheClockSpan) {
  DATE start = *model::IsoToDate("2024-03-01T00:00:00Z");
  DATE end = *model::IsoToDate("2024-03-02T06:30:00Z");
  // The span is 30.5 hours. It is cut to whole hours, giving 1 d 6 h, while the two clock times
  // keep their minutes.
  EXPECT_EQ(model::ExpandLegendTitle(L"Revisit\n%SPAN%\n%START%-%STOP%", start, end),
            L"Revisit\n1 d 6 h\n2024-03-01 00:00-2024-03-02 06:30");
  EXPECT_EQ(model::ExpandLegendTitle(L"%SPAN% %SPAN%", start, start + 1), L"1 d 0 h 1 d 0 h");
  // A percent sign that opens no placeholder stays as plain text.
  EXPECT_EQ(model::ExpandLegendTitle(L"100%", start, end), L"100%");
}

TEST(ColourScale, CountsStepAndZeroIsTransparent) {
  // In order: lower end, upper end, counting, reversed, opacity.
  model::ColourScale counts{0, 3, true, false, 1.0};
  EXPECT_EQ(counts.Colour(0), 0u);
  EXPECT_EQ(counts.Colour(std::nan("")), 0u);
  EXPECT_EQ(counts.Colour(1), counts.Colour(1.2));
  EXPECT_NE(counts.Colour(1), counts.Colour(2));
  EXPECT_EQ(counts.Colour(3), counts.Colour(99));  // above the range: the last colour
  EXPECT_EQ(counts.Colour(1) >> 24, 255u);
  model::ColourScale reversed{0, 3, true, true, 0.5};
  model::ColourScale plain{0, 3, false, false, 1.0};
  // The mask drops the alpha byte, because the two scales differ in opacity; alpha is checked
  // next, where 0.5 * 255 = 127.5 rounds to 128.
  EXPECT_EQ(reversed.Colour(3) & 0xFFFFFF, plain.Colour(0) & 0xFFFFFF);  // the top takes the ramp's start
  EXPECT_EQ(reversed.Colour(3) >> 24, 128u);
  model::ColourScale values{10, 20, false, false, 1.0};
  EXPECT_EQ(values.Colour(5), values.Colour(10));
  EXPECT_EQ(values.Colour(25), values.Colour(20));
  // Zero is transparent only when counting. Here it is just a value below the range and is
  // painted.
  EXPECT_NE(values.Colour(0), 0u);
}

TEST(ColormapLayer, NonFiniteNumbersAreRefusedNamingTheMember) {
  auto k = model::LoadDefaultScenario();
  Vormek::CKelmor map(k.AddRefed());
  Vormek::CXColormap c = map.Colormaps().Create(1L);
  c.SetMaximum(4.0);
  const double bad[] = {std::nan(""), std::numeric_limits<double>::infinity()};
  for (double x : bad) {
    try {
      c.SetMaximum(x);
      ADD_FAILURE() << "accepted " << x;
    } catch (COleDispatchException* e) {
      EXPECT_NE(e->GetErrorText().Find(L"Maximum"), -1) << e->GetErrorText().ToUtf8();
      // MFC throws these exceptions by pointer, so the handler has to free them with Delete.
      e->Delete();
    }
    try {
      c.Legend().SetUnitsFactor(x);
      ADD_FAILURE() << "accepted " << x;
    } catch (COleDispatchException* e) {
      EXPECT_NE(e->GetErrorText().Find(L"UnitsFactor"), -1);
      e->Delete();
    }
  }
  EXPECT_DOUBLE_EQ(c.Maximum(), 4.0);  // detached: the value written, kept
  EXPECT_DOUBLE_EQ(c.Legend().UnitsFactor(), 1.0);
}

TEST(ColormapLayer, ClipIsTheUnionAndADetachedLayerComputesNothing) {
  auto k = model::LoadDefaultScenario();
  Vormek::CKelmor map(k.AddRefed());
  Vormek::CXColormap c = map.Colormaps().Create(1L);
  Vormek::CXMapRegions all = map.Regions();
  c.Regions().AddList(all);
  c.ClipRegions().Add(all.Item(COleVariant(2L)));
  // The same area is added twice on purpose: a union must not change when a member repeats.
  c.ClipRegions().Add(all.Item(COleVariant(2L)));
  // The casts are unchecked and rely on the wrapper's pointer being the model's own object in this
  // process. The reference is borrowed, so c must outlive it.
  auto& layer = static_cast<model::Colormap&>(*static_cast<model::DispatchObject*>(c.m_lpDispatch));
  EXPECT_FALSE(layer.Compute());
  EXPECT_EQ(layer.Sweeps(), 0);
  map.Colormaps().Add(c);
  EXPECT_DOUBLE_EQ(c.Maximum(), 2.0);
  const auto& v = layer.Values();
  // The clip box at 720 cells across: 25 deg wide, so 15 deg of latitude take 432 rows.
  EXPECT_EQ(v.grid.columns, 720);
  EXPECT_EQ(v.grid.rows, 432);
  EXPECT_EQ(v.grid.box, (model::GeoBox{30, 45, 5, 30}));
  for (double value : v.values) EXPECT_FALSE(std::isnan(value));  // the one clip area is its box
  EXPECT_EQ(layer.Sweeps(), 1);
  // Nothing changed since the last sweep, so Update must reuse the values and leave the count at
  // 1.
  c.Update();
  EXPECT_EQ(layer.Sweeps(), 1);
  // Without clip areas the grid changes from the clip box to the whole globe, which forces a
  // second sweep.
  c.ClipRegions().Clear();
  c.Update();
  EXPECT_EQ(layer.Sweeps(), 2);
  EXPECT_EQ(layer.Values().grid, model::Grid::Global());
}

}  // namespace
