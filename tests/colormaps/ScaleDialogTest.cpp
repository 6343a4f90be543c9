// The scale-range dialogs on a live colour-map layer, driven as a user would, and the map
// window's scale command.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include "MapHostFixture.h"
#include "celdralib/DlgColormapScaleRange.h"
#include "mfc/DialogDriver.h"
#include "mfc/Exception.h"
#include "mfc/MessageBox.h"
#include "scale/DlgColormapScaleRangePercent.h"
#include "scale/DlgColormapScaleRangeUnits.h"
#include "win/Window.h"
#include "xtp/draw/ImageFile.h"
#include "xtp/draw/RecordingRenderer.h"

namespace maptest {
namespace {

using Steps = std::function<void(CDialogActions&)>;

// The slider mapping, with the two conversions that must stay defined for every range.
TEST(ScaleSliderMapping, TypedValuesAndLayerBoundsBecomePositions) {
  // The two special values feed the table below: an infinite span, a NaN bound and a NaN input
  // must each still give a position from 0 to 100.
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  struct Case {
    const char* name;
    // low and high are the scale range that the slider spans, value is the number to place on it.
    // maximumSlider decides which end is taken when no position can be computed: 0 for the minimum
    // slider, 100 for the maximum slider.
    double low, high, value;
    bool maximumSlider;
    int position;
  } cases[] = {
      {"start of 10..50", 10, 50, 10, false, 0},
      {"end of 10..50", 10, 50, 50, true, 100},
      {"30 on 5..50 truncates 55.6", 5, 50, 30, false, 55},
      {"30 on 3..50 truncates 57.4", 3, 50, 30, false, 57},
      {"below the range: the slider's start", 10, 50, -100, false, 0},
      {"above the range: the slider's end", 10, 50, 1e9, true, 100},
      // Fault: a 0..0 range divided by zero and turned inf or NaN into an int.
      {"0..0 minimum slider", 0, 0, 5, false, 0},
      {"0..0 maximum slider", 0, 0, 5, true, 100},
      {"0..0 typing 0", 0, 0, 0, true, 100},
      {"infinite span", -inf, inf, 1, false, 0},
      {"NaN bound", nan, 10, 1, true, 100},
      {"a NaN typed", 0, 10, nan, false, 0},
      // An inverted range keeps the formula: 100 x (4 - 10) / (2 - 10) = 75.
      {"inverted range", 10, 2, 4, false, 75},
      {"huge value on a tiny range", 0, 1e-300, 1e300, true, 100},
  };
  // Positions are whole percents of the range, cut and not rounded: 30 on 5..50 is 100 x 25 / 45 =
  // 55.6 and gives 55.
  for (const auto& c : cases)
    EXPECT_EQ(ScalePositionOf({c.low, c.high, false}, c.value, c.maximumSlider), c.position) << c.name;

  // Rounding goes to the nearest integer with halves away from zero, so 2.5 gives 3 and -2.5 gives
  // -3. Values outside int saturate at its ends and NaN gives 0. 2147483647.4 still rounds to
  // INT_MAX, while 2147483648.0 is one past it and is clamped.
  struct Round {
    double value;
    int position;
  } rounds[] = {{47.6, 48},
                {0.4, 0},
                {2.5, 3},
                {-2.5, -3},
                {-0.4, 0},
                // Fault: a bound past the int range (or NaN) made the conversion undefined.
                {1e300, INT_MAX},
                {-1e300, INT_MIN},
                {inf, INT_MAX},
                {-inf, INT_MIN},
                {nan, 0},
                {2147483647.4, INT_MAX},
                {2147483648.0, INT_MAX}};
  for (const auto& r : rounds) EXPECT_EQ(RoundedScalePosition(r.value), r.position) << r.value;

  // The way back from position to value is linear and the same for both sliders: 10 + 25 x (50 -
  // 10) / 100 = 20. Unclamped, position -10 would give 6 and position 130 would give 62.
  MinMax<double> range{10, 50, false};
  EXPECT_DOUBLE_EQ(ScaleMinimumAt(range, 25), 20);
  EXPECT_DOUBLE_EQ(ScaleMaximumAt(range, 25), 20);
  EXPECT_DOUBLE_EQ(ScaleMinimumAt(range, -10), 10);  // never below the range
  EXPECT_DOUBLE_EQ(ScaleMaximumAt(range, 130), 50);  // never above it
}

// Each test gets its own map window with a live layer fixed at 10..50. A scripted user drives the
// dialog while DoModal runs, and the test then compares controls, dialog and layer.
class ScaleDialog : public MapHost {
protected:
  // The base class goes first, since conf, scenario and templ are used right after it. A failed
  // ASSERT in here keeps the test body from running, so the bodies can use view and colormap
  // unchecked.
  void SetUp() override {
    MapHost::SetUp();
    conf->WriteProfileInt(L"Colormaps", L"ColormapMask", MASK_NONE);
    CColormapsOperator op;
    op.Type = DEPTH_OF_COVERAGE_AOIS;
    op.Name = L"Depth of coverage areas of interest";
    op.LegendText = GetColormapLegendTemplate(DEPTH_OF_COVERAGE_AOIS);
    op.Start = scenario->clock->start;
    op.End = scenario->clock->end;
    view = DYNAMIC_DOWNCAST(CMapViewColormap, op.Create(templ));
    ASSERT_NE(view, nullptr);
    // The percent, time and angle tests pass the address of this member to their dialogs. It
    // therefore has to carry the settings of this layer; the local op ends with this method.
    view->Operator = op;
    // The collection counts from 1, so this is the first layer of the new window.
    colormap = view->GetKelmor().Colormaps().Item(COleVariant(1L));
    ASSERT_NE(colormap.m_lpDispatch, nullptr);
    SetLayerRange(10, 50);
    // Messages from building the window are dropped, so a test that expects a message can only be
    // satisfied by its own dialog.
    AfxClearRecordedMessages();
  }
  // Injected faults are lifted first, or a test that failed early could make the calls of the
  // teardown fail too. The layer reference is given up before the base class takes down the host.
  void TearDown() override {
    scenario->Context()->ClearFaults();
    colormap.ReleaseDispatch();
    MapHost::TearDown();
  }
  // Switches the layer to a fixed range and writes both bounds as they are, without ordering them.
  // Tests use it for an ordinary range as well as for 0..0.
  void SetLayerRange(double low, double high) {
    colormap.SetAutoScale(FALSE);
    colormap.SetMinimum(low);
    colormap.SetMaximum(high);
  }
  // Runs the dialog modally with the steps as the user; the driver's error fails the test.
  INT_PTR Run(CDialog& dialog, const std::vector<Steps>& steps) {
    // Steps run in the order given, one for each time a dialog waits for input. The last one has
    // to close the dialog, because DoModal returns only then.
    CDialogDriver driver;
    for (const auto& s : steps) driver.Then(s);
    INT_PTR result;
    {
      // The driver must be in place before DoModal blocks, and the scope ends straight after it so
      // that no later dialog receives these steps.
      CUiDriverScope scope(driver);
      result = dialog.DoModal();
    }
    // This check is not fatal: a step that could not be carried out is reported, and the caller
    // still gets the result and makes its own checks.
    EXPECT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
    return result;
  }
  // Reads the thumb from the control itself, not from the dialog's members, so the tests see what
  // the user would see. It works only while the dialog's window exists, that is, inside a step.
  static int Position(CDialogActions& a, int id) {
    return static_cast<int>(::SendMessageW(a.Find(id), TBM_GETPOS, 0, 0));
  }
  // The slider's range is not fixed: it is 0..100 for a typed scale, but automatic scaling
  // replaces it with the rounded bounds of the layer.
  static int RangeMax(CDialogActions& a, int id) {
    return static_cast<int>(::SendMessageW(a.Find(id), TBM_GETRANGEMAX, 0, 0));
  }
  static int RangeMin(CDialogActions& a, int id) {
    return static_cast<int>(::SendMessageW(a.Find(id), TBM_GETRANGEMIN, 0, 0));
  }
  static bool Enabled(CDialogActions& a, int id) { return ::IsWindowEnabled(a.Find(id)) != FALSE; }
  // IsWindowVisible is also false when a parent window is hidden, so this says something about the
  // control only while its dialog is on screen.
  static bool Shown(CDialogActions& a, int id) { return ::IsWindowVisible(a.Find(id)) != FALSE; }

  CMapViewColormap* view = nullptr;
  // Holds a reference to the layer through its dispatch interface, so values read here are the
  // layer's current ones even while a dialog is changing them.
  Vormek::CXColormap colormap;
};

// The range at opening defines the slider's scale: 10 sits at 0 and 50 at 100, so position 25
// means 20.
TEST_F(ScaleDialog, OpensOnTheLayerRangeAndTheMinimumSliderRescales) {
  CDlgColormapScaleRangeCount dialog;
  dialog.SetColormap(colormap);
  Run(dialog, {[&](CDialogActions& a) {
                 EXPECT_EQ(a.Read(IDC_SCALE_MINIMUM), L"10");
                 EXPECT_EQ(a.Read(IDC_SCALE_MAXIMUM), L"50");
                 EXPECT_EQ(Position(a, IDC_SCALE_MINIMUM_SLIDER), 0);
                 EXPECT_EQ(Position(a, IDC_SCALE_MAXIMUM_SLIDER), 100);
                 EXPECT_EQ(Position(a, IDC_SCALE_RATIO_SLIDER), 100);
                 // The layer, its legend and the edit all follow the slider at once, with no Apply
                 // or OK in between. That is why the Cancel of the next step leaves 20 in place.
                 a.Slide(IDC_SCALE_MINIMUM_SLIDER, 25);
                 EXPECT_DOUBLE_EQ(colormap.Minimum(), 20);
                 EXPECT_DOUBLE_EQ(colormap.Legend().Minimum(), 20);
                 EXPECT_EQ(a.Read(IDC_SCALE_MINIMUM), L"20");
                 EXPECT_DOUBLE_EQ(colormap.Maximum(), 50);
                 // The ratio slider stores its position divided by 100.
                 a.Slide(IDC_SCALE_RATIO_SLIDER, 40);
                 EXPECT_DOUBLE_EQ(colormap.Fraction21(), 0.4);
               },
               [](CDialogActions& a) { a.Cancel(); }});
  // Cancel undoes nothing.
  EXPECT_DOUBLE_EQ(colormap.Minimum(), 20);
}

// The dialog keeps a range of its own next to the layer's bounds. A typed minimum below it lowers
// the range for good, and later values are placed on the widened range.
TEST_F(ScaleDialog, TypingWidensTheRangeOneWay) {
  struct Case {
    const char* name;
    std::vector<const wchar_t*> typed;
    double rangeLow;
    int position;
  } cases[] = {
      {"5 widens to 5..50", {L"5"}, 5, 0},
      {"30 pasted over 5", {L"5", L"30"}, 5, 55},
      {"30 digit by digit passes through 3", {L"3", L"30"}, 3, 57},
      {"inside the range nothing widens", {L"30"}, 10, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetLayerRange(10, 50);
    // The widened range lives in the dialog, so each case needs a new one as well as a reset
    // layer.
    CDlgColormapScaleRangeCount dialog;
    dialog.SetColormap(colormap);
    Run(dialog, {[&](CDialogActions& a) {
          // Each Type replaces the whole text and is handled at once. Typing 3 and then 30
          // therefore leaves the range at 3..50, where 30 stands at 100 x 27 / 47 = 57.4, cut to
          // 57.
          for (const wchar_t* text : c.typed) a.Type(IDC_SCALE_MINIMUM, text);
          EXPECT_EQ(Position(a, IDC_SCALE_MINIMUM_SLIDER), c.position);
          a.Cancel();
        }});
    // The dialog object outlives its window, so the range can still be read after DoModal.
    EXPECT_DOUBLE_EQ(dialog.GetRange().minimum, c.rangeLow);
    EXPECT_DOUBLE_EQ(dialog.GetRange().maximum, 50);
    // The layer and its legend take the last number typed, not the lowest one that widened the
    // range.
    double last = std::wcstod(c.typed.back(), nullptr);
    EXPECT_DOUBLE_EQ(colormap.Minimum(), last);
    EXPECT_DOUBLE_EQ(colormap.Legend().Minimum(), last);
  }
  // The maximum widens upwards only; nothing keeps the minimum below it.
  SetLayerRange(10, 50);
  CDlgColormapScaleRangeDouble dialog;
  dialog.SetColormap(colormap);
  Run(dialog, {[&](CDialogActions& a) {
        // 80 widens the range to 10..80 and so stands at its end. 5 then lies below the start,
        // which puts the thumb at 0, yet the layer takes 5 as its maximum and the range still ends
        // at 80.
        a.Type(IDC_SCALE_MAXIMUM, L"80");
        EXPECT_EQ(Position(a, IDC_SCALE_MAXIMUM_SLIDER), 100);
        a.Type(IDC_SCALE_MAXIMUM, L"5");
        EXPECT_EQ(Position(a, IDC_SCALE_MAXIMUM_SLIDER), 0);
        a.Ok();
      }});
  EXPECT_DOUBLE_EQ(dialog.GetRange().maximum, 80);
  EXPECT_DOUBLE_EQ(colormap.Maximum(), 5);
  EXPECT_DOUBLE_EQ(colormap.Minimum(), 10);
}

// Fault: a 0..0 layer (the bounds the wizard stores by default) divided by a zero span.
TEST_F(ScaleDialog, ZeroRangeLayerTakesTyping) {
  // With no span there is nothing to divide by, so each slider rests at its own end, also after 0
  // is typed again.
  SetLayerRange(0, 0);
  CDlgColormapScaleRangeCount dialog;
  dialog.SetColormap(colormap);
  Run(dialog, {[&](CDialogActions& a) {
        EXPECT_EQ(Position(a, IDC_SCALE_MINIMUM_SLIDER), 0);
        EXPECT_EQ(Position(a, IDC_SCALE_MAXIMUM_SLIDER), 100);
        a.Type(IDC_SCALE_MAXIMUM, L"0");
        EXPECT_EQ(Position(a, IDC_SCALE_MAXIMUM_SLIDER), 100);
        a.Type(IDC_SCALE_MINIMUM, L"0");
        EXPECT_EQ(Position(a, IDC_SCALE_MINIMUM_SLIDER), 0);
        // 7 widens the range to 0..7, which gives the sliders a span again: position 50 is then
        // 3.5.
        a.Type(IDC_SCALE_MAXIMUM, L"7");
        EXPECT_EQ(Position(a, IDC_SCALE_MAXIMUM_SLIDER), 100);
        a.Slide(IDC_SCALE_MINIMUM_SLIDER, 50);
        a.Ok();
      }});
  EXPECT_DOUBLE_EQ(colormap.Minimum(), 3.5);
  EXPECT_DOUBLE_EQ(colormap.Maximum(), 7);
}

TEST_F(ScaleDialog, OwnWritesChangeNothingOnTheLayer) {
  // Any write of the range or any recolouring while the dialog fills its controls raises.
  auto context = scenario->Context();
  // The dialog writes its own edits and sliders while opening. If its handlers took that for user
  // input, they would call one of these members and run into the error.
  context->FailMember(Vormek::Interface::CXColormap, 27);
  context->FailMember(Vormek::Interface::CXColormapLegend, 6);
  context->FailMember(Vormek::Interface::CXColormapLegend, 7);
  CDlgColormapScaleRangeCount dialog;
  dialog.SetColormap(colormap);
  // IDCANCEL shows that the dialog did open and was closed by the step, so the unchanged bounds
  // below are not those of a dialog that never ran.
  EXPECT_EQ(Run(dialog, {[](CDialogActions& a) { a.Cancel(); }}), IDCANCEL);
  context->ClearFaults();
  EXPECT_DOUBLE_EQ(colormap.Minimum(), 10);
  EXPECT_DOUBLE_EQ(colormap.Maximum(), 50);
}

// The count goes through Apply or OK with a check of 1..999, whereas the spin buttons change it
// directly.
TEST_F(ScaleDialog, TicksSpinAndRefusedCounts) {
  // This is the layer's own legend, so it shows at once what the dialog has stored.
  Vormek::CXColormapLegend legend = colormap.Legend();
  legend.SetTickCount(10);
  CDlgColormapScaleRangeCount dialog;
  dialog.SetColormap(colormap);
  Run(dialog, {[&](CDialogActions& a) {
                 a.Spin(IDC_SCALE_TICKS_SPIN, -1);  // the up arrow
                 EXPECT_EQ(legend.TickCount(), 11);
                 EXPECT_EQ(a.Read(IDC_SCALE_TICKS), L"11");
                 a.Type(IDC_SCALE_TICKS, L"1");
                 a.Click(IDC_SCALE_APPLY);
                 EXPECT_EQ(legend.TickCount(), 1);
                 a.Spin(IDC_SCALE_TICKS_SPIN, 1);  // down at 1 keeps 1
                 EXPECT_EQ(legend.TickCount(), 1);
                 EXPECT_EQ(a.Read(IDC_SCALE_TICKS), L"1");
                 a.Type(IDC_SCALE_TICKS, L"4");
                 a.Click(IDC_SCALE_APPLY);
                 EXPECT_EQ(legend.TickCount(), 4);
               },
               [](CDialogActions& a) { a.Cancel(); }});

  // Fault: a refused count still reached the layer, and OK closed as if it had been taken.
  struct Refused {
    const wchar_t* typed;
    const wchar_t* message;
  } refused[] = {{L"0", L"Please enter an integer between 1 and 999."},
                 {L"1000", L"Please enter an integer between 1 and 999."},
                 {L"abc", L"Please enter an integer."}};
  // 0 and 1000 lie just outside the accepted range, while abc is no integer and has a message of
  // its own. The legend enters each round with the 4 applied above.
  for (const auto& r : refused) {
    SCOPED_TRACE(CString(r.typed).ToUtf8());
    AfxClearRecordedMessages();
    CDlgColormapScaleRangeCount refusing;
    refusing.SetColormap(colormap);
    bool stayedOpen = false;
    Run(refusing, {[&](CDialogActions& a) {
                     a.Type(IDC_SCALE_TICKS, r.typed);
                     a.Ok();
                     // This has to be noted inside the step: after Run the dialog has ended in
                     // either case. The Cancel in the next step is what closes a dialog that
                     // refused OK.
                     stayedOpen = !refusing.IsModalEnded();
                   },
                   [](CDialogActions& a) { a.Cancel(); }});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(legend.TickCount(), 4);  // kept
    ASSERT_FALSE(AfxRecordedMessages().empty());
    EXPECT_EQ(AfxRecordedMessages().back(), r.message);
  }
}

// Ticking the box switches the layer at once, but the sliders are updated only by a timer 500 ms
// later, which fires a single time. Virtual time lets the test stand just before and just after
// it.
TEST_F(ScaleDialog, AutomaticScalingReadsTheLayerRangeBackOnce) {
  // A detached layer keeps the range it is given: it stands for a layer whose automatic range
  // came out as 0.4..47.6 hours.
  Vormek::CXColormap detached = view->GetKelmor().Colormaps().Create(static_cast<long>(REVISIT_TIME));
  struct Case {
    const char* name;
    double low, high;
    int lowPosition, highPosition;
  } cases[] = {
      {"0.4..47.6 hours: thumbs at the ends of 0..48", 0.4, 47.6, 0, 48},
      // Fault: a bound past the int range made the rounding undefined.
      {"past the int range", -1e300, 1e300, INT_MIN, INT_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    detached.SetAutoScale(FALSE);
    detached.SetMinimum(c.low);
    detached.SetMaximum(c.high);
    CDlgColormapScaleRangeDouble dialog;
    dialog.SetColormap(detached);
    // The texts are captured at opening and compared later, so the test does not depend on how the
    // edits format numbers such as 1e300.
    CString shownLow, shownHigh;
    Run(dialog, {[&](CDialogActions& a) {
          shownLow = a.Read(IDC_SCALE_MINIMUM);
          shownHigh = a.Read(IDC_SCALE_MAXIMUM);
          a.Check(IDC_SCALE_AUTOMATIC, true);
          EXPECT_TRUE(detached.AutoScale());
          for (int id : {IDC_SCALE_MINIMUM, IDC_SCALE_MAXIMUM, IDC_SCALE_MINIMUM_SLIDER, IDC_SCALE_MAXIMUM_SLIDER})
            EXPECT_FALSE(Enabled(a, id)) << id;
          EXPECT_EQ(Position(a, IDC_SCALE_MAXIMUM_SLIDER), 100);  // before the timer
          // The result is the number of timers that fired.
          EXPECT_EQ(::AdvanceVirtualTime(500), 1);
          for (int id : {IDC_SCALE_MINIMUM_SLIDER, IDC_SCALE_MAXIMUM_SLIDER}) {
            // The sliders now run over the rounded bounds themselves, not over percents: 0.4
            // becomes 0 and 47.6 becomes 48. Bounds beyond int end at INT_MIN and INT_MAX.
            EXPECT_EQ(RangeMin(a, id), c.lowPosition) << id;
            EXPECT_EQ(RangeMax(a, id), c.highPosition) << id;
          }
          EXPECT_EQ(Position(a, IDC_SCALE_MINIMUM_SLIDER), c.lowPosition);
          EXPECT_EQ(Position(a, IDC_SCALE_MAXIMUM_SLIDER), c.highPosition);
          // The edits keep the range read at opening.
          EXPECT_EQ(a.Read(IDC_SCALE_MINIMUM), shownLow);
          EXPECT_EQ(a.Read(IDC_SCALE_MAXIMUM), shownHigh);
          EXPECT_EQ(::AdvanceVirtualTime(2000), 0);  // it ran once
          a.Check(IDC_SCALE_AUTOMATIC, false);
          EXPECT_TRUE(Enabled(a, IDC_SCALE_MINIMUM));
          a.Cancel();
        }});
  }
  // Closed within the 500 ms: the timer goes with the dialog.
  CDlgColormapScaleRangeDouble closing;
  closing.SetColormap(detached);
  detached.SetAutoScale(FALSE);
  Run(closing, {[](CDialogActions& a) {
        // 200 ms pass and then OK closes the dialog, so the timer is still pending at that moment.
        // The 1000 ms after Run go well past its due time and nothing may fire.
        a.Check(IDC_SCALE_AUTOMATIC, true);
        ::AdvanceVirtualTime(200);
        a.Ok();
      }});
  EXPECT_EQ(::AdvanceVirtualTime(1000), 0);
}

TEST_F(ScaleDialog, PercentDialogKeepsZeroToHundred) {
  SetLayerRange(10, 50);
  CDlgColormapScaleRangePercent dialog(&view->Operator);
  dialog.SetColormap(colormap);
  // The limits hold before the dialog opens and are separate from the slider range: they bound
  // what may be typed, while the range is still the layer's 10..50.
  EXPECT_EQ(dialog.GetLimits(), (MinMax<double>{0, 100, true}));
  Run(dialog, {[&](CDialogActions& a) {
        for (int id :
             {IDC_SCALE_UNITS, IDC_SCALE_UNITS_CAPTION, IDC_SCALE_LABEL_FORMAT, IDC_SCALE_LABEL_FORMAT_CAPTION})
          EXPECT_FALSE(Shown(a, id)) << id;
        EXPECT_EQ(a.Read(IDC_SCALE_MINIMUM), L"10");
        // Beyond the edit's limits: refused with the edit's message, the layer keeps 10.
        a.Type(IDC_SCALE_MINIMUM, L"-5");
        EXPECT_DOUBLE_EQ(colormap.Minimum(), 10);
        // A value within the limits is taken right after the refused one, so a refusal does not
        // block the edit.
        a.Type(IDC_SCALE_MINIMUM, L"20");
        EXPECT_DOUBLE_EQ(colormap.Minimum(), 20);
        a.Check(IDC_SCALE_AUTOMATIC, true);
        ::AdvanceVirtualTime(500);
        a.Ok();
      }});
  // The message comes from the refused -5. Automatic scaling switched on in the dialog outlasts
  // OK.
  EXPECT_FALSE(AfxRecordedMessages().empty());
  EXPECT_TRUE(colormap.AutoScale());
}

// The unit is a matter of display only. The legend holds a factor from hours to the shown unit,
// the edits show layer value times factor, and typed numbers are divided by it before they reach
// the layer.
TEST_F(ScaleDialog, TimeDialogShowsItsUnitAndRemembersTheLabelFormat) {
  SetLayerRange(12, 48);  // hours
  CDlgColormapScaleRangeTime dialog(&view->Operator);
  dialog.SetColormap(colormap);
  Vormek::CXColormapLegend legend = colormap.Legend();
  Run(dialog, {[&](CDialogActions& a) {
        EXPECT_EQ(a.Read(IDC_SCALE_MINIMUM), L"12");
        EXPECT_EQ(a.Read(IDC_SCALE_UNITS), L"hours");
        // With the factor 1/24, 12 hours show as 0.5 and 48 hours as 2.
        a.Select(IDC_SCALE_UNITS, L"days");
        EXPECT_EQ(a.Read(IDC_SCALE_MINIMUM), L"0.5");
        EXPECT_EQ(a.Read(IDC_SCALE_MAXIMUM), L"2");
        EXPECT_DOUBLE_EQ(legend.UnitsFactor(), 1.0 / 24.0);
        EXPECT_DOUBLE_EQ(colormap.Minimum(), 12);  // the layer stays in hours
        // Both formats are applied to the legend, but only the numeric one is remembered in the
        // settings. The clock format comes second, so the settings would show it if it had been
        // stored as well.
        a.Type(IDC_SCALE_LABEL_FORMAT, L"%.2f");
        a.Click(IDC_SCALE_APPLY);
        a.Type(IDC_SCALE_LABEL_FORMAT, L"%H:%M:%S");
        a.Click(IDC_SCALE_APPLY);
        // Typed in days, kept in hours.
        a.Type(IDC_SCALE_MAXIMUM, L"3");
        a.Ok();
      }});
  // 3 days divided by 1/24 are 72 hours.
  EXPECT_DOUBLE_EQ(colormap.Maximum(), 72);
  EXPECT_EQ(conf->GetProfileStringW(L"Colormaps", L"LabelFormat", L""), L"%.2f");
  EXPECT_EQ(conf->GetProfileStringW(L"Colormaps", L"TimeUnits", L""), L"days");
  EXPECT_EQ(legend.LabelFormat(), L"%H:%M:%S");
  // The next opening shows the remembered unit.
  CDlgColormapScaleRangeTime again(nullptr);
  // This dialog gets no operator, and the unit comes from the settings written by the first one:
  // 72 hours read as 3 days.
  again.SetColormap(colormap);
  Run(again, {[](CDialogActions& a) {
        EXPECT_EQ(a.Read(IDC_SCALE_MAXIMUM), L"3");
        a.Cancel();
      }});
}

TEST_F(ScaleDialog, AngleDialogKeepsTheLimitsOfItsKind) {
  SetLayerRange(-30, 60);
  CDlgColormapScaleRangeAngle dialog(&view->Operator);
  // The limits are in degrees, the unit of the layer, and are set before the dialog opens.
  dialog.SetLimits(-90, 90);
  dialog.SetColormap(colormap);
  Run(dialog, {[&](CDialogActions& a) {
        a.Type(IDC_SCALE_MAXIMUM, L"120");  // beyond 90: refused, the layer keeps 60
        EXPECT_DOUBLE_EQ(colormap.Maximum(), 60);
        a.Select(IDC_SCALE_UNITS, L"radians");
        // The factor is pi / 180. One radian typed is 1 / 0.0174533 = 57.29578 degrees on the
        // layer, compared with a tolerance because of the division.
        EXPECT_DOUBLE_EQ(colormap.Legend().UnitsFactor(), 0.017453292519943295);
        a.Type(IDC_SCALE_MAXIMUM, L"1");
        a.Ok();
      }});
  EXPECT_NEAR(colormap.Maximum(), 57.29577951308232, 1e-9);
  EXPECT_FALSE(AfxRecordedMessages().empty());
}

// The export proposes the legend export object's path, offers the remembered type first and
// writes every format the legend export object knows.
TEST_F(ScaleDialog, ExportWritesEveryFormatAndRemembersTheType) {
  namespace fs = std::filesystem;
  fs::path out = fs::current_path() / "out" / "maps" / "ScaleDialogExport";
  // Files of an earlier run would satisfy the existence checks below, so the folder starts out
  // empty.
  fs::remove_all(out);
  fs::create_directories(out);
  // The order of the rows matters: from the second on, each expects the type saved by the row
  // before it, so scale.png is offered GeoTIFF after scale.tif. The first row expects the choice
  // made when nothing is remembered.
  struct Row {
    const char* file;
    const wchar_t* offeredFirst;  // the filter selected when the chooser opens
  } rows[] = {{"scale.tif", L"JPEG Image (*.jpg)"},
              {"scale.png", L"GeoTIFF (*.tif)"},
              {"scale.jpg", L"Portable Network Graphics Image (*.png)"},
              {"scale.bmp", L"JPEG Image (*.jpg)"},
              {"scale.kml", L"Bitmap (*.bmp)"},
              {"scale.kmz", L"KML (*.kml)"}};
  CString proposedFirst;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    // A new dialog for each row means the remembered type has to be kept outside the dialog.
    CDlgColormapScaleRangeCount dialog;
    dialog.SetColormap(colormap);
    // The click opens the file chooser on top of this dialog. The second step therefore runs in
    // the chooser and the third is back in the scale dialog.
    Run(dialog, {[](CDialogActions& a) { a.Click(IDC_SCALE_EXPORT); },
                 [&](CDialogActions& a) {
                   auto* chooser = dynamic_cast<CFileDialog*>(a.Window());
                   ASSERT_NE(chooser, nullptr);
                   // The filter index of a file dialog counts from 1, hence the check and the
                   // subtraction below.
                   DWORD index = chooser->m_ofn.nFilterIndex;
                   ASSERT_GE(index, 1u);
                   EXPECT_EQ(chooser->GetFilters().size(), 7u);
                   EXPECT_EQ(chooser->GetFilters()[index - 1].name, row.offeredFirst);
                   if (proposedFirst.IsEmpty()) proposedFirst = chooser->GetPathName();
                   a.Verb(L"file", CString((out / row.file).c_str()));
                 },
                 [](CDialogActions& a) { a.Cancel(); }});
    EXPECT_TRUE(fs::exists(out / row.file));
    EXPECT_EQ(colormap.Legend().Export().Path(), CString((out / row.file).c_str()));
  }
  for (const char* picture : {"scale.png", "scale.jpg", "scale.bmp"}) {
    drawkit::Picture p;
    EXPECT_TRUE(drawkit::ReadImage((out / picture).string(), p)) << picture;
    EXPECT_GT(p.width, 0);
  }
  // The drivers must be registered before Open can recognise a format.
  GDALAllRegister();
  for (const char* geo : {"scale.tif", "scale.kmz", "scale.kml"}) {
    std::unique_ptr<GDALDataset> ds(GDALDataset::Open((out / geo).c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    ASSERT_NE(ds, nullptr) << geo << ": " << CPLGetLastErrorMsg();
    double t[6];
    // t[0] and t[3] are the left and top edges, t[1] and t[5] the pixel width and height, the
    // latter negative for a picture with north up. Adding size times pixel gives the right and
    // bottom edges, so the picture must span the whole globe.
    ds->GetGeoTransform(t);
    EXPECT_NEAR(t[0], -180.0, 1e-9) << geo;
    EXPECT_NEAR(t[3], 90.0, 1e-9) << geo;
    EXPECT_NEAR(t[0] + t[1] * ds->GetRasterXSize(), 180.0, 1e-9) << geo;
    EXPECT_NEAR(t[3] + t[5] * ds->GetRasterYSize(), -90.0, 1e-9) << geo;
    // Only the GeoTIFF is asked for its coordinate system; KML coordinates are WGS 84 by
    // definition.
    if (std::string(geo) == "scale.tif") {
      ASSERT_NE(ds->GetSpatialRef(), nullptr);
      EXPECT_STREQ(ds->GetSpatialRef()->GetAuthorityCode(nullptr), "4326");
    }
  }
}

TEST_F(ScaleDialog, AnyLabelFormatIsTakenAndDrawsSafely) {
  // As a printf format for a number, %s would make the value be read as a pointer. The dialog
  // stores the text as typed, and the replacement by a valid format happens when the legend is
  // drawn.
  CDlgColormapScaleRangeCount dialog;
  dialog.SetColormap(colormap);
  Run(dialog, {[](CDialogActions& a) {
        a.Type(IDC_SCALE_LABEL_FORMAT, L"%s");
        a.Ok();
      }});
  EXPECT_EQ(colormap.Legend().LabelFormat(), L"%s");
  std::string error;
  std::string path = (std::filesystem::current_path() / "out" / "maps" / "scale-label-format.png").string();
  // The folder is made here as well, so the test does not depend on another one having run before
  // it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  EXPECT_TRUE(model::WriteMapPicture(ModelOf(view->GetKelmor()), path, 800, 400, error)) << error;
  // The legend draws what the validated format gives: "%.3f".
  drawkit::RecordingRenderer recorder;
  // The recorder keeps the texts that are drawn, which allows checking the labels without reading
  // pixels.
  model::PaintMap(ModelOf(view->GetKelmor()), recorder, {0, 0, 800, 400});
  EXPECT_TRUE(recorder.HasText("10.000"));
  EXPECT_TRUE(recorder.HasText("50.000"));
  for (const auto& t : recorder.texts) EXPECT_EQ(t.text.find("%s"), std::string::npos) << t.text;
}

// The scale command opens the dialog of the layer's kind, with the angle limits of its kind.
TEST_F(ScaleDialog, ScaleCommandOpensTheDialogOfTheKind) {
  enum Dialog { None, Count, Double, Percent, Time, Angle };
  // Besides the kinds 0 to 23, the rows hold 24 and -1, just outside them, for which no dialog may
  // open.
  struct Row {
    int type;
    Dialog dialog;
    double low = 0, high = 0;  // the angle limits
  } rows[] = {{0, Count},           {1, Count},          {2, Count},          {3, Count},
              {4, Double},          {5, Count},          {6, Time},           {7, Time},
              {8, Angle, 0, 180},   {9, Angle, -90, 90}, {10, Angle, 0, 360}, {11, Angle, 0, 180},
              {12, Angle, -90, 90}, {13, Angle, 0, 360}, {14, Angle, 0, 360}, {15, Double},
              {16, Angle, 0, 180},  {17, Percent},       {18, Double},        {19, Double},
              {20, Double},         {21, Double},        {22, Double},        {23, Double},
              {24, None},           {-1, None}};
  // Only the kind of the existing layer is changed for each row, so the command has to read it
  // from the layer each time.
  model::Colormap& layer = *ModelOf(view->GetKelmor()).map->colormaps->items.front();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    layer.type = row.type;
    Dialog opened = None;
    MinMax<double> limits;
    CDialogDriver driver;
    driver.Then([&](CDialogActions& a) {
      // The first match wins, so a dialog class derived from another one in this chain has to be
      // asked before its base.
      if (auto* angle = dynamic_cast<CDlgColormapScaleRangeAngle*>(a.Window())) {
        opened = Angle;
        limits = angle->GetLimits();
      } else if (dynamic_cast<CDlgColormapScaleRangeTime*>(a.Window())) opened = Time;
      else if (dynamic_cast<CDlgColormapScaleRangePercent*>(a.Window())) opened = Percent;
      else if (dynamic_cast<CDlgColormapScaleRangeCount*>(a.Window())) opened = Count;
      else if (dynamic_cast<CDlgColormapScaleRangeDouble*>(a.Window())) opened = Double;
      a.Ok();
    });
    {
      CUiDriverScope scope(driver);
      // SendMessage returns only after the command, including the modal dialog, is finished, so
      // opened and limits are final here.
      view->SendMessage(WM_COMMAND, ID_COLORMAP_SCALE);
    }
    EXPECT_EQ(opened, row.dialog);
    // A step still pending is the proof that no dialog came up; a dialog that opened would have
    // used it.
    EXPECT_EQ(driver.PendingSteps(), row.dialog == None ? 1u : 0u);
    if (row.dialog == Angle) {
      EXPECT_EQ(limits.minimum, row.low);
      EXPECT_EQ(limits.maximum, row.high);
    }
  }
  // With no colour map the command does nothing.
  view->GetKelmor().Colormaps().Clear();
  CDialogDriver driver;
  // If a dialog did open, this step would close it, so the test would fail on the count below and
  // not hang.
  driver.Then([](CDialogActions& a) { a.Cancel(); });
  {
    CUiDriverScope scope(driver);
    view->SendMessage(WM_COMMAND, ID_COLORMAP_SCALE);
  }
  EXPECT_EQ(driver.PendingSteps(), 1u);
}

}  // namespace
}  // namespace maptest
