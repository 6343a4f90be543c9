// The colour-map wizard through the driver: the routes of each kind with Back from every page,
// each message on the fixture that triggers it, the areas-of-interest check on nested groups,
// the configuration pages' settings, the delivery delays, and a regression row per mend.
#include <gtest/gtest.h>

#include <cstring>

#include "WizardFixture.h"
#include "brindel/LogFile.h"
#include "celdralib/automation/MemberTable.h"
#include "types/ColormapTypes.h"

namespace {

using cmwizardtest::Wizard;

// The four configuration pages answer to the one id kConfig, so an id check alone cannot tell them
// apart.
constexpr UINT kNew = IDD_COLORMAP_NEW, kSensors = IDD_COLORMAP_SENSORS, kAntennas = IDD_COLORMAP_ANTENNAS,
               kRegions = IDD_COLORMAP_REGIONS, kLatency = IDD_COLORMAP_LATENCY, kDelivery = IDD_COLORMAP_DELIVERY,
               kStencil = IDD_COLORMAP_STENCIL_REGIONS, kConfig = IDD_COLORMAP_CONFIG;

enum class Config { Count, Time, Angle, Double };

// Gives the address of the sheet's own page, for comparison with the current one; it is valid as
// long as the sheet.
CPropertyPage* ConfigPage(CWizardColormapSheet& sheet, Config c) {
  switch (c) {
    case Config::Count: return &sheet.m_pageConfigCount;
    case Config::Time: return &sheet.m_pageConfigTime;
    case Config::Angle: return &sheet.m_pageConfigAngle;
    case Config::Double: return &sheet.m_pageConfigDouble;
  }
  return nullptr;
}

// The pages Next passes through after the first page, and the configuration page at the end;
// Back from there walks `back` (every page up to the first one).
struct RouteCase {
  const char* name;
  const wchar_t* type;
  // Written to LatencyDelivery before the wizard runs; it decides whether the delivery page is on
  // the way forward.
  bool delivery;
  // Leaves out the configuration page, which the test reaches with one more Next.
  std::vector<UINT> next;
  Config config;
  // Starts with the page before the configuration page and ends with kNew. It is listed separately
  // because it is not always the reverse of `next`.
  std::vector<UINT> back;
};

const RouteCase kRoutes[] = {
    {"coverage by swaths",
     L"DEPTH OF COVERAGE SWATHS",
     false,
     {kSensors, kStencil},
     Config::Count,
     {kStencil, kSensors, kNew}},
    {"areas of interest", L"DEPTH OF COVERAGE AOIs", false, {kRegions}, Config::Count, {kRegions, kNew}},
    {"antennas",
     L"DEPTH OF COVERAGE ANTENNAS",
     false,
     {kAntennas, kStencil},
     Config::Count,
     {kStencil, kAntennas, kNew}},
    {"revisit", L"REVISIT TIME", false, {kSensors, kStencil}, Config::Time, {kStencil, kSensors, kNew}},
    {"latency",
     L"LATENCY",
     false,
     {kSensors, kAntennas, kLatency, kStencil},
     Config::Time,
     {kStencil, kLatency, kAntennas, kSensors, kNew}},
    // Back from the clip page skips the delivery page the way forward passed.
    {"latency with delivery",
     L"LATENCY",
     true,
     {kSensors, kAntennas, kLatency, kDelivery, kStencil},
     Config::Time,
     {kStencil, kLatency, kAntennas, kSensors, kNew}},
    {"sun zenith angle", L"SUN ZENITH ANGLE", false, {kSensors, kStencil}, Config::Angle, {kStencil, kSensors, kNew}},
    {"beta angle", L"BETA ANGLE", false, {kSensors, kStencil}, Config::Angle, {kStencil, kSensors, kNew}},
    {"sun glint", L"SUN GLINT", false, {kSensors, kStencil}, Config::Double, {kStencil, kSensors, kNew}},
    {"free-space loss", L"FREE SPACE LOSS", false, {kSensors, kStencil}, Config::Double, {kStencil, kSensors, kNew}},
};

// Walks each row forward to the end and back to the start in one sheet. The calls before Run only
// queue steps; the driver plays them while the modal wizard is open, so the sheet must outlive
// Run.
TEST_F(Wizard, EachKindTakesItsRouteToItsConfigurationPageAndBackToTheFirstPage) {
  for (const RouteCase& c : kRoutes) {
    SCOPED_TRACE(c.name);
    conf->WriteProfileBool(L"Colormaps", L"LatencyDelivery", c.delivery);
    CWizardColormapSheet sheet;
    ExpectPage(kNew);
    ChooseType(c.type);
    for (UINT page : c.next) {
      Next();
      ExpectPage(page);
    }
    Next();
    ExpectPage(kConfig);
    // The pointer comparison settles which of the configuration pages is showing.
    ExpectCurrent(sheet, ConfigPage(sheet, c.config), c.name);
    Step([](CDialogActions& a) {
      CWizardColormapSheet* s = dynamic_cast<CWizardColormapSheet*>(a.Window());
      ASSERT_NE(s, nullptr);
      // Finish takes the place of Next on the last page, so tests that leave it call Finish.
      EXPECT_EQ(s->GetWizardButtons(), static_cast<DWORD>(PSWIZB_BACK | PSWIZB_FINISH));
    });
    for (UINT page : c.back) {
      Back();
      ExpectPage(page);
    }
    // The last entry of `back` is the first page, where there is nothing to go back to and Next
    // stands alone.
    Step([](CDialogActions& a) {
      auto* s = dynamic_cast<CWizardColormapSheet*>(a.Window());
      EXPECT_EQ(s->GetWizardButtons(), static_cast<DWORD>(PSWIZB_NEXT));
    });
    Cancel();
    EXPECT_EQ(Run(sheet), IDCANCEL);
    // Checked before the boxes, because after a failed step the rest of the row says nothing about
    // the wizard.
    ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
    EXPECT_TRUE(NewBoxes().empty());
  }
}

TEST_F(Wizard, EveryPageShowsTheRememberedTypeAndOnlyTheFirstLetsItChange) {
  // No type is chosen in this test: the text expected on both pages has to come from this setting.
  conf->WriteProfileInt(L"Colormaps", L"COLOR_MAP_TYPE", REVISIT_TIME);
  CWizardColormapSheet sheet;
  Step([](CDialogActions& a) {
    a.Expect(IDC_COLORMAP_TYPE, L"REVISIT TIME");
    EXPECT_TRUE(::IsWindowEnabled(a.Find(IDC_COLORMAP_TYPE)));
  });
  Next();
  Step([](CDialogActions& a) {
    a.Expect(IDC_COLORMAP_TYPE, L"REVISIT TIME");
    // A change of type here would leave the user on a page that may not belong to the new type's
    // route.
    EXPECT_FALSE(::IsWindowEnabled(a.Find(IDC_COLORMAP_TYPE)));
  });
  Cancel();
  Run(sheet);
  ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_EQ(sheet.GetTitle(), L"Generate color map");
  // Either flag asks Windows for a Help button, so both the sheet and its pages must be without
  // it.
  EXPECT_EQ(sheet.m_psh.dwFlags & PSH_HASHELP, 0u);
  for (int i = 0; i < sheet.GetPageCount(); ++i) EXPECT_EQ(sheet.GetPage(i)->m_psp.dwFlags & PSP_HASHELP, 0u);
}

// A message, what the user does before the Next that shows it, and the page that stays.
struct MessageCase {
  const char* name;
  const wchar_t* type;
  // Stops short of the click that triggers the message; the test adds that click itself, so a row
  // must not end with it.
  std::function<void(Wizard&)> before;  // pushes the steps up to the page
  // Where the message appears and where the wizard must still be afterwards. It also decides
  // whether the last click is Next or Finish.
  UINT page;
  const wchar_t* message;
};

TEST_F(Wizard, EveryCheckShowsItsMessageAndKeepsThePage) {
  const auto toSensors = [](Wizard& w) { w.Next(); };
  const MessageCase cases[] = {
      {"no sensor", L"DEPTH OF COVERAGE SWATHS",
       [&](Wizard& w) {
         toSensors(w);
         w.Tick(IDC_COLORMAP_SENSORS_TREE, L"S1/SAR", false);
         w.Tick(IDC_COLORMAP_SENSORS_TREE, L"S2/OPT", false);
       },
       kSensors, kSelectSensorsMessage},
      // Free-space loss asks for satellites, whatever the sensors.
      {"no satellite", L"FREE SPACE LOSS",
       [&](Wizard& w) {
         toSensors(w);
         // The satellites themselves are unticked here, where the row above unticks their sensors,
         // and the message differs accordingly.
         w.Tick(IDC_COLORMAP_SENSORS_TREE, L"S1", false);
         w.Tick(IDC_COLORMAP_SENSORS_TREE, L"S2", false);
       },
       kSensors, kSelectSatellitesMessage},
      {"no antenna", L"DEPTH OF COVERAGE ANTENNAS",
       [](Wizard& w) {
         w.Next();
         // DL is the one antenna to untick: with it gone, nothing on the page is selected.
         w.Tick(IDC_COLORMAP_ANTENNAS_TREE, L"Site/DL", false);
       },
       kAntennas, kSelectAntennasMessage},
      // DL serves only S1, which the user hides.
      {"restricted couples", L"LATENCY",
       [](Wizard& w) {
         w.Next();
         w.Tick(IDC_COLORMAP_SENSORS_TREE, L"S1", false);
         w.Next();
       },
       kAntennas, kRestrictedCouplesMessage},
      {"no area of interest", L"DEPTH OF COVERAGE AOIs",
       [](Wizard& w) {
         w.Next();
         // Both top entries go, so the selection is empty. The next row leaves Marks ticked, which
         // is a selection without an area and gets the other message.
         w.Tick(IDC_COLORMAP_REGIONS_TREE, L"Marks", false);
         w.Tick(IDC_COLORMAP_REGIONS_TREE, L"Folder", false);
       },
       kRegions, kSelectRegionsMessage},
      {"only marks", L"DEPTH OF COVERAGE AOIs",
       [](Wizard& w) {
         w.Next();
         w.Tick(IDC_COLORMAP_REGIONS_TREE, L"Folder", false);
       },
       kRegions, kSelectValidRegionsMessage},
      {"clip without areas", L"DEPTH OF COVERAGE SWATHS",
       [](Wizard& w) {
         w.Next();
         w.Next();
         // The loop below switches clipping off for every row, so the rows about clip regions have
         // to switch it on.
         w.Step([](CDialogActions& a) { a.Check(IDC_COLORMAP_CLIP_TO_REGION, true); });
         w.Tick(IDC_COLORMAP_REGIONS_TREE, L"Marks", false);
         w.Tick(IDC_COLORMAP_REGIONS_TREE, L"Folder", false);
       },
       kStencil, kSelectClipRegionsMessage},
      {"clip to marks", L"DEPTH OF COVERAGE SWATHS",
       [](Wizard& w) {
         w.Next();
         w.Next();
         w.Step([](CDialogActions& a) { a.Check(IDC_COLORMAP_CLIP_TO_REGION, true); });
         w.Tick(IDC_COLORMAP_REGIONS_TREE, L"Folder", false);
       },
       kStencil, kSelectValidRegionsMessage},
      {"tasking without uplink", L"LATENCY",
       [](Wizard& w) {
         // Three Nexts pass sensors and antennas and arrive at the latency page. The antennas stay
         // as the scenario loads them, and none of those selected can uplink.
         w.Next();
         w.Next();
         w.Next();
         w.Step([](CDialogActions& a) { a.Check(IDC_COLORMAP_LATENCY_TASKING, true); });
       },
       kLatency, kNoUplinkAntennasMessage},
      // UL serves every satellite but receives nothing.
      {"downlink without downlink antenna", L"LATENCY",
       [](Wizard& w) {
         w.Next();
         w.Next();
         // UL has to be ticked in exchange for DL; with no antenna at all, the antenna page would
         // stop the user with its own message and the latency page would not be reached.
         w.Tick(IDC_COLORMAP_ANTENNAS_TREE, L"Site/UL", true);
         w.Tick(IDC_COLORMAP_ANTENNAS_TREE, L"Site/DL", false);
         w.Next();
       },
       kLatency, kNoDownlinkAntennasMessage},
      {"start after end", L"REVISIT TIME",
       [](Wizard& w) {
         w.Next();
         w.Next();
         w.Next();
         // After the typing the focus moves to the legend, so the time edit loses it and the entry
         // is complete before Finish.
         w.Step([](CDialogActions& a) {
           a.Type(IDC_TIME_START, L"2024-06-03 00:00:00");
           ::SetFocus(a.Find(IDC_COLORMAP_LEGEND));
         });
       },
       kConfig, kTimesIncorrectMessage},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Ticks in the trees change the scenario itself, so each row needs it loaded afresh.
    Load(cmwizardtest::kScenario);
    // The latency page stores its flags even when its check fails: without this reset the tasking
    // row would leave LatencyTasking on for the row after it.
    conf->WriteProfileBool(L"Colormaps", L"LatencyDelivery", false);
    conf->WriteProfileBool(L"Colormaps", L"LatencyTasking", false);
    conf->WriteProfileBool(L"Colormaps", L"ClipToRegion", false);
    // Moves the starting point that NewBoxes counts from, so the row sees its own messages and not
    // those of earlier rows.
    boxes = AfxRecordedMessages().size();
    CWizardColormapSheet sheet;
    ChooseType(c.type);
    c.before(*this);
    if (c.page == kConfig) Finish();
    else Next();
    // Queued after the click, because the click opens the box and does not return until it is
    // answered.
    driver.Answer(IDOK);
    ExpectPage(c.page);
    Cancel();
    EXPECT_EQ(Run(sheet), IDCANCEL);
    ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
    // One box exactly: a page that complained twice, or a second check that ran after the first
    // had failed, would show here.
    ASSERT_EQ(NewBoxes().size(), 1u);
    EXPECT_EQ(NewBoxes()[0], c.message);
  }
}

TEST_F(Wizard, TheLatencyFlagsAreStoredBeforeTheirChecks) {
  CWizardColormapSheet sheet;
  ChooseType(L"LATENCY");
  Next();
  Next();
  Next();
  // Tasking without an uplink antenna makes the next step fail, which is what separates storing
  // before the check from storing after it.
  Step([](CDialogActions& a) {
    a.Check(IDC_COLORMAP_LATENCY_TASKING, true);
    a.Check(IDC_COLORMAP_LATENCY_DELIVERY, true);
  });
  Next();
  driver.Answer(IDOK);
  Cancel();
  Run(sheet);
  ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_EQ(Stored(L"LatencyTasking"), L"1");
  // Nobody touched this box: its default of 1 is stored along with the two changed flags.
  EXPECT_EQ(Stored(L"LatencyDownlink"), L"1");
  EXPECT_EQ(Stored(L"LatencyDelivery"), L"1");
}

TEST_F(Wizard, TheSelectionPagesStoreTheirKeysWithTheirDefaultsOnNext) {
  CWizardColormapSheet sheet;
  ChooseType(L"LATENCY");
  // Sensors, antennas, latency, clip regions, configuration: five steps, since delivery is off by
  // default and its page is left out.
  for (int i = 0; i < 5; ++i) Next();
  ExpectPage(kConfig);
  Cancel();
  // Cancelled on purpose. The keys below are there all the same, because these pages store on Next
  // and do not wait for Finish.
  EXPECT_EQ(Run(sheet), IDCANCEL);
  ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  // The type is stored as its number, not as the text shown in the combo.
  EXPECT_EQ(Stored(L"COLOR_MAP_TYPE"), L"7");
  EXPECT_EQ(Stored(L"LatencyTasking"), L"0");
  EXPECT_EQ(Stored(L"LatencyDownlink"), L"1");
  EXPECT_EQ(Stored(L"LatencyDelivery"), L"0");
  EXPECT_EQ(Stored(L"ClipToRegion"), L"0");
}

TEST_F(Wizard, TheAntennaMapNeedsNoCompatibleSatellite) {
  // DL serves only S1: hidden, the latency map refuses the couple, the antenna map goes on.
  Root().SatelliteByName(L"S1").SetVisible(FALSE);
  CWizardColormapSheet sheet;
  ChooseType(L"DEPTH OF COVERAGE ANTENNAS");
  Next();
  // This Next leaves the antenna page, the place where the latency map stops with the
  // restricted-couples message.
  Next();
  ExpectPage(kStencil);
  Cancel();
  Run(sheet);
  ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_TRUE(NewBoxes().empty());
}

// ---- areas of interest -------------------------------------------------------------------------

TEST_F(Wizard, AValidAreaOfInterestIsAVisibleAreaAtAnyDepth) {
  struct Case {
    const char* name;
    const char* regions;
    bool valid;
  };
  // An area counts when it and every group around it are visible, however deep it lies. Points,
  // multipoints and polylines do not count at any depth, while a circle does, although it has just
  // one point.
  const Case cases[] = {
      {"points and polylines in nested groups",
       R"([ { "name": "G", "kind": "group", "regions": [ { "name": "P", "kind": "point", "points": [ [1, 1] ] },
             { "name": "F", "kind": "folder", "regions": [ { "name": "L", "kind": "polyline", "points": [ [0, 0], [1, 1] ] },
               { "name": "M", "kind": "multipoint", "points": [ [2, 2] ] } ] } ] } ])",
       false},
      {"a visible polygon two levels down",
       R"([ { "name": "G", "kind": "group", "regions": [ { "name": "P", "kind": "point", "points": [ [1, 1] ] },
             { "name": "F", "kind": "folder", "regions": [ { "name": "A", "kind": "polygon", "points": [ [0, 0], [0, 1], [1, 1] ] } ] } ] } ])",
       true},
      {"a hidden polygon",
       R"([ { "name": "A", "kind": "polygon", "visible": false, "points": [ [0, 0], [0, 1], [1, 1] ] } ])", false},
      {"a polygon inside a hidden group",
       R"([ { "name": "G", "kind": "group", "visible": false, "regions": [ { "name": "A", "kind": "polygon", "points": [ [0, 0], [0, 1], [1, 1] ] } ] } ])",
       false},
      {"a circle", R"([ { "name": "C", "kind": "circle", "points": [ [0, 0] ], "radiusKm": 50 } ])", true},
      {"none", "[]", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The loader wants a whole scenario, so each region list is wrapped in one with a one-day time
    // span.
    std::string text =
        std::string(
            R"({ "timeSpan": { "start": "2024-06-01T00:00:00Z", "end": "2024-06-02T00:00:00Z" }, "regions": )") +
        c.regions + "}";
    model::Ref<model::Kelmor> s = model::LoadScenarioText(text, "regions.json");
    // Calls the check directly, without a wizard, so a failure here lies in the walk over the
    // regions and not in a page.
    EXPECT_EQ(HasValidAreaOfInterest(Vormek::CKelmor(s.AddRefed()).Regions()), c.valid);
  }
  // A list object with nothing behind it gives false, the same as an empty list.
  EXPECT_FALSE(HasValidAreaOfInterest(Vormek::CXMapRegions()));
}

// ---- configuration pages -------------------------------------------------------------------------

// One key of section "Colormaps", the kind whose Finish writes it, what the user leaves or types,
// and the text stored.
struct SettingCase {
  // The kind matters as much as the key, since it selects the configuration page, and different
  // pages write different keys.
  const wchar_t* type;
  const wchar_t* key;
  std::function<void(CDialogActions&)> act;  // null: the page's default
  const wchar_t* stored;
};

TEST_F(Wizard, FinishWritesEveryKeyWithItsTypeAndDefault) {
  // Makes a step that switches autoscale off and then types a limit. It captures by value because
  // the step runs long after this call has returned.
  const auto type = [](int id, const wchar_t* text) {
    return [=](CDialogActions& a) {
      a.Check(IDC_COLORMAP_AUTOSCALE, false);
      a.Type(id, text);
    };
  };
  const SettingCase cases[] = {
      // Defaults, untouched.
      {L"DEPTH OF COVERAGE SWATHS", L"Autoscale", nullptr, L"1"},
      {L"DEPTH OF COVERAGE SWATHS", L"Minimum", nullptr, L"0"},
      {L"DEPTH OF COVERAGE SWATHS", L"Maximum", nullptr, L"0"},
      {L"DEPTH OF COVERAGE SWATHS", L"ColormapMask", nullptr, L"1"},
      {L"DEPTH OF COVERAGE SWATHS", L"ColormapSubtype", nullptr, L"0"},
      {L"DEPTH OF COVERAGE SWATHS", L"ColormapPercentile", nullptr, L"95"},
      {L"DEPTH OF COVERAGE SWATHS", L"ColormapProjection", nullptr, L"0"},
      {L"REVISIT TIME", L"TimespanMinimum", nullptr, L"0"},
      {L"REVISIT TIME", L"TimespanMaximum", nullptr, L"0"},
      {L"REVISIT TIME", L"Cyclical", nullptr, L"0"},
      {L"REVISIT TIME", L"CloudCoverCorrected", nullptr, L"0"},
      {L"REVISIT TIME", L"TimeUnits", nullptr, L"hours"},
      {L"SUN ZENITH ANGLE", L"AngleMinimum", nullptr, L"0"},
      {L"SUN ZENITH ANGLE", L"AngleMaximum", nullptr, L"0"},
      {L"SUN ZENITH ANGLE", L"AngleUnits", nullptr, L"degrees"},
      {L"CUMULATED CLOUD PROBABILITY", L"Maximum", nullptr, L"100"},
      // Types: the count page takes integers, the plain-value page doubles, the unit pages their
      // value unit (hours, degrees) whatever unit they show.
      {L"DEPTH OF COVERAGE SWATHS", L"Minimum", type(IDC_COLORMAP_MINIMUM, L"3"), L"3"},
      {L"SUN GLINT", L"Minimum", type(IDC_COLORMAP_MINIMUM, L"2.5"), L"2.5"},
      {L"SUN GLINT", L"Maximum", type(IDC_COLORMAP_MAXIMUM, L"7.25"), L"7.25"},
      {L"REVISIT TIME", L"TimespanMaximum",
       [](CDialogActions& a) {
         // The unit is chosen before the number, so the 2 is read as days and stored in hours: 2 x
         // 24 = 48.
         a.Select(IDC_COLORMAP_UNITS, L"days");
         a.Check(IDC_COLORMAP_AUTOSCALE, false);
         a.Type(IDC_COLORMAP_MAXIMUM, L"2");
       },
       L"48"},
      {L"REVISIT TIME", L"TimeUnits", [](CDialogActions& a) { a.Select(IDC_COLORMAP_UNITS, L"days"); }, L"days"},
      {L"REVISIT TIME", L"Cyclical", [](CDialogActions& a) { a.Check(IDC_COLORMAP_CYCLICAL, true); }, L"1"},
      {L"SUN ZENITH ANGLE", L"AngleMaximum",
       [](CDialogActions& a) {
         // One radian is stored in degrees, 180 / pi = 57.29577951308232, with all its digits
         // kept.
         a.Select(IDC_COLORMAP_UNITS, L"radians");
         a.Check(IDC_COLORMAP_AUTOSCALE, false);
         a.Type(IDC_COLORMAP_MAXIMUM, L"1");
       },
       L"57.29577951308232"},
      {L"SUN ZENITH ANGLE", L"ColormapSubtype",
       [](CDialogActions& a) { a.Select(IDC_COLORMAP_STATISTIC, L"Percentile"); }, L"5"},
      {L"SUN ZENITH ANGLE", L"ColormapPercentile",
       [](CDialogActions& a) {
         // The percentile edit is hidden until this statistic is selected, so the order of the two
         // steps matters.
         a.Select(IDC_COLORMAP_STATISTIC, L"Percentile");
         a.Type(IDC_COLORMAP_PERCENTILE, L"80");
       },
       L"80"},
      {L"DEPTH OF COVERAGE SWATHS", L"ColormapMask", [](CDialogActions& a) { a.Select(IDC_COLORMAP_MASK, L"No mask"); },
       L"2"},
      // A text of one's own in the mask combo is the ocean mask.
      {L"DEPTH OF COVERAGE SWATHS", L"ColormapMask", [](CDialogActions& a) { a.Type(IDC_COLORMAP_MASK, L"Lakes"); },
       L"0"},
      {L"DEPTH OF COVERAGE SWATHS", L"ColormapProjection",
       [](CDialogActions& a) { a.Select(IDC_COLORMAP_PROJECTION, L"Orthographic"); }, L"2"},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(CString(c.type).ToUtf8() + " " + CString(c.key).ToUtf8());
    // A null key removes the whole section. What is read at the end was therefore written by this
    // run, and the default rows really start from defaults.
    conf->WriteProfileStringW(L"Colormaps", nullptr, nullptr);
    CWizardColormapSheet sheet;
    ChooseType(c.type);
    // Three steps suit every kind in the table: sensors, clip regions, configuration. A row for a
    // latency or areas-of-interest map would need another count.
    Next();
    Next();
    Next();
    ExpectPage(kConfig);
    // Rows without an action queue nothing here, so Finish meets the page exactly as it opened.
    if (c.act) Step(c.act);
    Finish();
    EXPECT_EQ(Run(sheet), ID_WIZFINISH);
    ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
    EXPECT_EQ(Stored(c.key), c.stored);
  }
}

// The latency and revisit maps share the time page, so its two revisit options must be hidden for
// latency and also left out when the page is saved.
TEST_F(Wizard, OnlyTheRevisitMapWritesItsTwoOptions) {
  CWizardColormapSheet sheet;
  ChooseType(L"LATENCY");
  Next();
  Next();
  Next();
  Next();
  Next();
  Step([](CDialogActions& a) {
    EXPECT_FALSE(::IsWindowVisible(a.Find(IDC_COLORMAP_CYCLICAL)));
    EXPECT_FALSE(::IsWindowVisible(a.Find(IDC_COLORMAP_CLOUD_COVER)));
  });
  Finish();
  EXPECT_EQ(Run(sheet), ID_WIZFINISH);
  ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_EQ(Stored(L"Cyclical"), L"<none>");
  EXPECT_EQ(Stored(L"CloudCoverCorrected"), L"<none>");
  EXPECT_EQ(Stored(L"TimeUnits"), L"hours");
}

TEST_F(Wizard, TheFixedAndTheUnreadMaximumOfThePlainValuePage) {
  struct Case {
    const wchar_t* type;
    const wchar_t* shown;  // the maximum edit, whatever "Maximum" holds
  };
  // Cloud probability: 100; free-space loss: the edit's constructed 0 on the first visit.
  const Case cases[] = {{L"CUMULATED CLOUD PROBABILITY", L"100"}, {L"FREE SPACE LOSS", L"0"}, {L"SUN GLINT", L"50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.type).ToUtf8());
    // 50 is neither 100 nor 0, so the edit shows whether the page took its maximum from the
    // setting, as sun glint does, or from elsewhere.
    conf->WriteProfileDouble(L"Colormaps", L"Maximum", 50.0);
    conf->WriteProfileBool(L"Colormaps", L"Autoscale", false);
    CWizardColormapSheet sheet;
    ChooseType(c.type);
    Next();
    Next();
    Next();
    Step([&](CDialogActions& a) {
      a.Expect(IDC_COLORMAP_MAXIMUM, c.shown);
      // Free-space loss is the one kind of the three without a choice of statistic.
      EXPECT_EQ(::IsWindowVisible(a.Find(IDC_COLORMAP_STATISTIC)) != FALSE, CString(c.type) != L"FREE SPACE LOSS");
    });
    Cancel();
    Run(sheet);
    ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  }
}

TEST_F(Wizard, ACancelledConfigurationPageWritesNothingAndResetStoresTheTemplateAtOnce) {
  // A legend of the user's own, so that the reset has something to replace both in the edit and in
  // the settings.
  conf->WriteProfileStringW(L"Colormaps_legend", L"SUN_ZENITH_ANGLE", L"My own");
  CWizardColormapSheet sheet;
  ChooseType(L"SUN ZENITH ANGLE");
  Next();
  Next();
  Next();
  // Changes an item of several sorts and resets the legend last, so "Edited" is gone from the edit
  // before Cancel.
  Step([](CDialogActions& a) {
    a.Expect(IDC_COLORMAP_LEGEND, L"My own");
    a.Check(IDC_COLORMAP_AUTOSCALE, false);
    a.Type(IDC_COLORMAP_MAXIMUM, L"30");
    a.Select(IDC_COLORMAP_UNITS, L"radians");
    a.Type(IDC_COLORMAP_LEGEND, L"Edited");
    a.Click(IDC_COLORMAP_RESET_LEGEND);
    a.Expect(IDC_COLORMAP_LEGEND, GetDefaultColormapLegendTemplate(SUN_ZENITH_ANGLE));
  });
  Cancel();
  EXPECT_EQ(Run(sheet), IDCANCEL);
  ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  // Survives the Cancel, because the reset button writes the template itself and does not wait for
  // Finish.
  EXPECT_EQ(Stored(L"SUN_ZENITH_ANGLE", L"Colormaps_legend"), GetDefaultColormapLegendTemplate(SUN_ZENITH_ANGLE));
  // Includes keys the user never touched, since Finish would have written their defaults as well.
  for (const wchar_t* key : {L"Autoscale", L"AngleMaximum", L"AngleUnits", L"ColormapMask", L"ColormapSubtype",
                             L"ColormapProjection", L"ColormapPercentile", L"StartTime", L"EndTime"})
    EXPECT_EQ(Stored(key), L"<none>") << CString(key).ToUtf8();
}

TEST_F(Wizard, TheAnglePageTakesZeroTo180ForEveryAngleKind) {
  // An azimuth could well be 270, yet both kinds are refused with the same text: the page has one
  // range and does not look at the kind.
  for (const wchar_t* type : {L"SUN ELEVATION ANGLE", L"MOON AZIMUTH ANGLE"}) {
    SCOPED_TRACE(CString(type).ToUtf8());
    boxes = AfxRecordedMessages().size();
    CWizardColormapSheet sheet;
    ChooseType(type);
    Next();
    Next();
    Next();
    Step([](CDialogActions& a) {
      a.Check(IDC_COLORMAP_AUTOSCALE, false);
      // The unit is still the default, degrees, so 270 is compared with 180 unconverted.
      a.Type(IDC_COLORMAP_MAXIMUM, L"270");
    });
    Finish();
    driver.Answer(IDOK);
    ExpectPage(kConfig);
    Cancel();
    Run(sheet);
    ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
    // The starting point is moved inside the loop, so the count is one for each kind and does not
    // add up.
    ASSERT_EQ(NewBoxes().size(), 1u);
    EXPECT_EQ(NewBoxes()[0], L"Please enter a value between 0 and 180 degrees.");
  }
}

TEST_F(Wizard, TheStatisticOfferFollowsTheKindAndPercentileShowsItsEdit) {
  struct Case {
    const wchar_t* type;
    const wchar_t* items;
  };
  const Case cases[] = {
      {L"REVISIT TIME", L"Average | Maximum | Minimum | Std dev"},
      {L"CUMULATED CLOUD PROBABILITY", L"Average | Maximum | Minimum | Std dev"},
      {L"SUN ZENITH ANGLE", L"Average | Maximum | Minimum | Std dev | Median | Percentile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.type).ToUtf8());
    CWizardColormapSheet sheet;
    ChooseType(c.type);
    Next();
    Next();
    Next();
    Step([&](CDialogActions& a) {
      CString items;
      // The permanent map gives the page's own control object, or null; a temporary CWnd made for
      // the handle would not pass the cast to CComboBox.
      auto* combo = dynamic_cast<CComboBox*>(CWnd::FromHandlePermanent(a.Find(IDC_COLORMAP_STATISTIC)));
      ASSERT_NE(combo, nullptr);
      for (int i = 0; i < combo->GetCount(); ++i) {
        CString s;
        combo->GetLBText(i, s);
        // Joins the entries in list order, so an entry in the wrong place fails as surely as a
        // missing one.
        items += (i ? L" | " : L"") + s;
      }
      EXPECT_EQ(items, c.items);
      EXPECT_FALSE(::IsWindowVisible(a.Find(IDC_COLORMAP_PERCENTILE)));
      // Six entries means Median and Percentile are on offer, which of these kinds holds for the
      // sun zenith angle alone.
      if (combo->GetCount() == 6) {
        a.Select(IDC_COLORMAP_STATISTIC, L"Percentile");
        EXPECT_TRUE(::IsWindowVisible(a.Find(IDC_COLORMAP_PERCENTILE)));
        a.Expect(IDC_COLORMAP_PERCENTILE, L"95");
      }
    });
    Cancel();
    Run(sheet);
    ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  }
}

// ---- mends -----------------------------------------------------------------------------------

TEST_F(Wizard, TheLegendTextFollowsTheTypeAndTheSameTypeKeepsWhatWasWritten) {
  // One sheet for the whole test, as the text must be kept or replaced between visits to the same
  // page object.
  CWizardColormapSheet sheet;
  ChooseType(L"SUN ZENITH ANGLE");
  Next();
  Next();
  Next();
  Step([](CDialogActions& a) { a.Type(IDC_COLORMAP_LEGEND, L"Written for the zenith"); });
  // To the clip page and straight back with the type unchanged: opening the page again must not
  // put the template over the user's text.
  Back();
  Next();
  Step([](CDialogActions& a) { a.Expect(IDC_COLORMAP_LEGEND, L"Written for the zenith"); });
  // Regression: another kind of the same family once kept the zenith text and stored it as its own.
  Back();
  // Together with the Back before it, this returns to the first page, where the type can be
  // changed.
  Back();
  Back();
  ChooseType(L"SUN ELEVATION ANGLE");
  Next();
  Next();
  Next();
  // Both kinds use the angle page, so the page has to notice the new type, not merely a change of
  // page.
  Step([](CDialogActions& a) { a.Expect(IDC_COLORMAP_LEGEND, GetDefaultColormapLegendTemplate(SUN_ELEVATION_ANGLE)); });
  Finish();
  EXPECT_EQ(Run(sheet), ID_WIZFINISH);
  ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_EQ(sheet.m_pageConfigAngle.LegendText, GetDefaultColormapLegendTemplate(SUN_ELEVATION_ANGLE));
  // The zenith text was never finished, so it must not be stored under its own kind either.
  EXPECT_EQ(Stored(L"SUN_ZENITH_ANGLE", L"Colormaps_legend"), L"<none>");
}

TEST_F(Wizard, ANumberThatFailsToParseKeepsFinishOnThePageAndWritesNothing) {
  struct Case {
    const wchar_t* type;
    const wchar_t* text;
    const wchar_t* message;
  };
  // One row for each configuration page. "1,5" shows that a comma is not taken as the decimal
  // sign, and "-" that a sign without digits is not read as zero.
  const Case cases[] = {
      {L"DEPTH OF COVERAGE SWATHS", L"many", L"Please enter an integer."},
      {L"SUN GLINT", L"1,5", L"Please enter a number."},
      {L"REVISIT TIME", L"soon", L"Please enter a number."},
      {L"SUN ZENITH ANGLE", L"-", L"Please enter a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.type).ToUtf8());
    // Cleared for each row, since the check at the end looks for missing keys.
    conf->WriteProfileStringW(L"Colormaps", nullptr, nullptr);
    boxes = AfxRecordedMessages().size();
    CWizardColormapSheet sheet;
    ChooseType(c.type);
    Next();
    Next();
    Next();
    Step([&](CDialogActions& a) {
      a.Check(IDC_COLORMAP_AUTOSCALE, false);
      a.Type(IDC_COLORMAP_MINIMUM, c.text);
    });
    Finish();
    driver.Answer(IDOK);
    ExpectPage(kConfig);
    Cancel();
    EXPECT_EQ(Run(sheet), IDCANCEL);
    ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
    ASSERT_EQ(NewBoxes().size(), 1u);
    EXPECT_EQ(NewBoxes()[0], c.message);
    // Autoscale and the mask are valid on this page, so their absence shows that nothing is
    // written until every number has been read.
    for (const wchar_t* key : {L"Autoscale", L"Minimum", L"TimespanMinimum", L"AngleMinimum", L"ColormapMask"})
      EXPECT_EQ(Stored(key), L"<none>") << CString(key).ToUtf8();
  }
}

TEST_F(Wizard, ControlsHiddenForOneKindShowAgainForTheOthers) {
  struct Case {
    const char* name;
    const wchar_t* first;
    const wchar_t* second;
    int control;
    // The second kind is expected to be the opposite, so a row needs two kinds that differ in this
    // control.
    bool shownFirst;
  };
  const Case cases[] = {
      {"the count page's span", L"DEPTH OF COVERAGE AOIs", L"DEPTH OF COVERAGE SWATHS", IDC_TIME_START, false},
      {"the double page's statistic", L"FREE SPACE LOSS", L"SUN GLINT", IDC_COLORMAP_STATISTIC, false},
      {"the time page's cyclical", L"LATENCY", L"REVISIT TIME", IDC_COLORMAP_CYCLICAL, false},
      {"the time page's cyclical, hidden again", L"REVISIT TIME", L"LATENCY", IDC_COLORMAP_CYCLICAL, true},
  };
  // Walks to the configuration page and returns the number of steps: 2 for areas of interest, 5
  // for latency, 3 for the rest. The caller needs it to get back.
  const auto forward = [this](const wchar_t* type) {
    std::wstring t = type;
    int pages = t == L"DEPTH OF COVERAGE AOIs" ? 2 : t == L"LATENCY" ? 5 : 3;
    for (int i = 0; i < pages; ++i) Next();
    return pages;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With delivery on, latency would take six steps forward but five back, and the count from
    // `forward` would no longer fit.
    conf->WriteProfileBool(L"Colormaps", L"LatencyDelivery", false);
    // Both kinds run in the same sheet, where a control hidden during the first visit could stay
    // hidden in the second.
    CWizardColormapSheet sheet;
    ChooseType(c.first);
    int pages = forward(c.first);
    Step([&](CDialogActions& a) { EXPECT_EQ(::IsWindowVisible(a.Find(c.control)) != FALSE, c.shownFirst); });
    for (int i = 0; i < pages; ++i) Back();
    ExpectPage(kNew);
    ChooseType(c.second);
    forward(c.second);
    Step([&](CDialogActions& a) { EXPECT_EQ(::IsWindowVisible(a.Find(c.control)) != FALSE, !c.shownFirst); });
    Cancel();
    Run(sheet);
    ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  }
}

TEST_F(Wizard, AFailingRunEndsAsACancelAndLeavesItsCauseInTheLog) {
  scenario->Context()->FailMember(Vormek::Interface::CKelmor, 3);  // the satellites, for the sensor tree
  CWizardColormapSheet sheet;
  ChooseType(L"DEPTH OF COVERAGE SWATHS");
  // Opening the sensor page fills its tree and so runs into the failing member.
  Next();
  EXPECT_EQ(Run(sheet), IDCANCEL);
  // Taken away before anything else uses the scenario, the fixture's clean-up included.
  scenario->Context()->ClearFaults();
  EXPECT_TRUE(NewBoxes().empty());
  const std::vector<CString> lines = log.GetLines();
  ASSERT_FALSE(lines.empty());
  // Position 0 means the line begins with this text. What follows the colon is the cause, which is
  // left unchecked.
  EXPECT_EQ(lines.back().Find(L"The colour-map wizard failed and was closed as cancelled: "), 0)
      << lines.back().ToUtf8();
}

// ---- delivery ----------------------------------------------------------------------------------

class Delivery : public Wizard {
protected:
  // Latency with delivery, up to the delivery page.
  void ToDeliveryPage() {
    // Without this setting the fourth Next would lead to the clip page. As in the other tests, the
    // steps are queued and run later, inside Run.
    conf->WriteProfileBool(L"Colormaps", L"LatencyDelivery", true);
    ChooseType(L"LATENCY");
    Next();
    Next();
    Next();
    Next();
    ExpectPage(kDelivery);
  }
  // Looks the antenna up by name anew on each call, so a test reads the scenario's present value
  // and not one kept from before the wizard.
  Vormek::CXAntenna Antenna(const wchar_t* site, const wchar_t* name) {
    return Root().Sites().Item(COleVariant(site)).Antennas().Item(COleVariant(name));
  }
};

TEST_F(Delivery, TypingADelaySetsItAtOnceAndCancelKeepsIt) {
  CWizardColormapSheet sheet;
  ToDeliveryPage();
  Step([](CDialogActions& a) {
    // A delay belongs to the item selected at that moment, so the antenna, and later the
    // satellite, is selected before its number is typed.
    a.Select(IDC_COLORMAP_DELIVERY_ANTENNA, L"DL");
    a.Type(IDC_COLORMAP_ANTENNA_DELAY, L"2.5");
    a.Type(IDC_COLORMAP_SATELLITE_DELAY, L"");  // no number yet: nothing written, nothing shown
    a.Type(IDC_COLORMAP_SATELLITE_DELAY, L"-");
    a.Select(IDC_COLORMAP_DELIVERY_SATELLITE, L"S1");
    a.Type(IDC_COLORMAP_SENSOR_DELAY, L"0.75");
  });
  Cancel();
  // The delays are in the scenario from the moment they are typed, so Cancel has nothing to
  // discard and the values below remain.
  EXPECT_EQ(Run(sheet), IDCANCEL);
  ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_EQ(Antenna(L"Site", L"DL").DeliveryDelay(), 2.5);
  // Still the initial value: an empty text or a lone minus sign must not be taken as a delay.
  EXPECT_EQ(Root().SatelliteByName(L"S1").DeliveryDelay(), 0.0);
  EXPECT_EQ(Root().SatelliteByName(L"S1").Sensors().Item(COleVariant(L"SAR")).DeliveryDelay(), 0.75);
  EXPECT_TRUE(NewBoxes().empty());
}

TEST_F(Delivery, ShowingADelayNeverChangesIt) {
  // Has more decimals than an edit is likely to show, so writing the displayed text back would
  // change the value.
  const double delay = 1.23456789;
  Root().SatelliteByName(L"S1").SetDeliveryDelay(delay);
  Root().SatelliteByName(L"S2").SetDeliveryDelay(1.0 / 3.0);
  CWizardColormapSheet sheet;
  ToDeliveryPage();
  Step([](CDialogActions& a) {
    // Each selection puts another delay into the edit, and setting an edit's text raises the same
    // change notification as typing. The page must tell the two apart or it would store the
    // shortened text.
    a.Select(IDC_COLORMAP_DELIVERY_SATELLITE, L"S2");
    a.Select(IDC_COLORMAP_DELIVERY_SATELLITE, L"S1");
    a.Select(IDC_COLORMAP_DELIVERY_SATELLITE, L"S2");
  });
  // Leaving the page and opening it again is a second way in which displayed text could find its
  // way back into the scenario.
  Back();
  Next();
  Cancel();
  Run(sheet);
  ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  double s1 = Root().SatelliteByName(L"S1").DeliveryDelay(), s2 = Root().SatelliteByName(L"S2").DeliveryDelay();
  // Compares the bytes, so a difference in the last bit counts as a change.
  EXPECT_EQ(std::memcmp(&s1, &delay, sizeof delay), 0);
  EXPECT_EQ(s2, 1.0 / 3.0);
}

TEST_F(Delivery, TheSensorAndAntennaListsHoldTheVisibleOnesOnce) {
  CWizardColormapSheet sheet;
  ToDeliveryPage();
  Step([](CDialogActions& a) {
    std::vector<CString> lines = a.DescribeControls();
    // Holds `lines` by reference, so after the list is read again below it searches the new state.
    auto items = [&](int id) {
      CString prefix;
      // The space after the number keeps an id from matching a longer one that begins with the
      // same digits.
      prefix.Format(L"%d ", id);
      for (const CString& l : lines)
        if (l.Find(prefix) == 0) return l;
      return CString();
    };
    // The sensor list depends on the selected satellite, so the controls are described again after
    // the selection.
    a.Select(IDC_COLORMAP_DELIVERY_SATELLITE, L"S1");
    lines = a.DescribeControls();
    EXPECT_NE(items(IDC_COLORMAP_DELIVERY_SENSOR).Find(L"[SAR]"), -1) << items(IDC_COLORMAP_DELIVERY_SENSOR).ToUtf8();
    // DL once, though the map's list and its site's list both hold it; UL receives nothing and
    // CL is hidden.
    EXPECT_NE(items(IDC_COLORMAP_DELIVERY_ANTENNA).Find(L"[DL]"), -1) << items(IDC_COLORMAP_DELIVERY_ANTENNA).ToUtf8();
  });
  Cancel();
  Run(sheet);
  ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
}

}  // namespace
