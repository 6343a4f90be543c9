// The colour-map windows the operator opens: their frames, toolbar combos and display texts, the
// view's commands and update handlers, the base map, the background switch, the export.
#include <gtest/gtest.h>

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ControlComboBoxPopupEx.h"
#include "MapHostFixture.h"
#include "celdralib/DPIManager.h"
#include "celdralib/map/BaseMaps.h"
#include "celdralib/map/MapControlHost.h"
#include "mfc/Exception.h"
#include "mfc/FileDialog.h"
#include "mfc/MessageBox.h"
#include "mfc/UiDriver.h"
#include "model/colormaps/LandRaster.h"
#include "model/map/MapExport.h"
#include "resources/Resource.h"
#include "xtp/draw/ImageFile.h"

namespace maptest {

// A frame whose toolbar combos are made the way the kit recreates them from a saved layout:
// from their runtime class alone, so every one starts with kind 0.
class CRecreatedCombosFrame : public CChildFrameMapColormap {
  // The document template creates this frame from its runtime class, so the class needs this
  // macro, its IMPLEMENT_DYNCREATE below and a default constructor.
  DECLARE_DYNCREATE(CRecreatedCombosFrame)
protected:
  // Takes over the statistic and background combos; every other control, the mask combo included,
  // still comes from the base frame with its usual setup.
  BOOL OnCreateControl(LPCREATECONTROLSTRUCT cs) {
    if (cs->nID != ID_COLORMAP_STATISTIC && cs->nID != ID_COLORMAP_BACKGROUND)
      return CChildFrameMapColormap::OnCreateControl(cs);
    // Nothing sets Kind on the new combo here. Whatever the toolbar shows afterwards depends on
    // the frame giving the kind back later.
    auto* combo = static_cast<CControlComboBoxPopupEx*>(RUNTIME_CLASS(CControlComboBoxPopupEx)->CreateObject());
    combo->SetCommandBar(CXTPPopupBar::CreatePopupBar(GetCommandBars()));
    // The combo holds its own reference to the popup bar, so the creator's reference is dropped
    // here; without this the bar would outlive its combo.
    combo->GetCommandBar()->InternalRelease();
    // The kit takes the control from pControl, and TRUE tells it that the request is handled and
    // no default control is to be made.
    cs->pControl = combo;
    return TRUE;
  }
  // MFC searches a class's own message map before its base's, so the entry below reaches this
  // handler first, and the base handler runs only when called from it.
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRecreatedCombosFrame, CChildFrameMapColormap)
BEGIN_MESSAGE_MAP(CRecreatedCombosFrame, CChildFrameMapColormap)
ON_XTP_CREATECONTROL()
END_MESSAGE_MAP()

// A document window of another plug-in (a chart window, say).
class COtherView : public CView {
  // Needed because the template named `other` creates the view from its runtime class.
  DECLARE_DYNCREATE(COtherView)
protected:
  // CView leaves OnDraw pure virtual, so the class could not be created without this empty body.
  void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(COtherView, CView)

namespace {

// Each test writes into a folder of its own: tests run in parallel.
std::filesystem::path TestOutputDir() {
  // The folder is named after the running test, so this must be called from inside a test:
  // current_test_info() is null outside one.
  auto dir = std::filesystem::current_path() / "out" / "maps" /
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // An existing folder is kept with its files. Tests that look for a fresh export therefore remove
  // the old file first.
  std::filesystem::create_directories(dir);
  return dir;
}

// Answers every file dialog with one path, and counts them.
class FileAnswer : public CUiDriver {
public:
  // An empty path, the default, means that file dialogs are cancelled.
  explicit FileAnswer(std::filesystem::path path = {}) : m_path(std::move(path)) {}
  int asked = 0;
  // Stands in for the modal loop of a dialog. Dialogs other than file dialogs are cancelled
  // without being counted, so `asked` tells how often a command really asked for a file.
  INT_PTR RunModal(CWnd* dialog) override {
    auto* file = dynamic_cast<CFileDialog*>(dialog);
    if (!file) return IDCANCEL;
    // Counted before the empty path is looked at, so a cancelled file dialog counts too.
    ++asked;
    if (m_path.empty()) return IDCANCEL;
    CString error;
    // Enters the path through the dialog's own "file" verb; a refusal comes back as text in
    // `error` and fails the test.
    file->DoDriverVerb(L"file", CString(m_path.c_str()), error);
    EXPECT_TRUE(error.IsEmpty()) << error.ToUtf8();
    // The verb normally ends the dialog, whose own result is then passed on. If it is still open,
    // cancelling lets the calling command return instead of waiting for input.
    return file->IsModalEnded() ? file->GetModalResult() : IDCANCEL;
  }
  int MessageBox(const CString&, UINT type) override { return AfxDefaultMessageBoxAnswer(type); }

private:
  std::filesystem::path m_path;
};

// Adds four templates to the one MapHost registers, so a test can open a colour map in any of the
// frame classes, or a foreign window beside it. The helpers then go from a view to its frame,
// toolbar and combos, send it commands and run its update handlers. The update helper asks the
// view directly, while commands enter through the frame as they do in the running program.
class MapWindow : public MapHost {
protected:
  void SetUp() override {
    // Must come first: the templates below are added to the application that the base has set up
    // with its settings, scenario and main frame.
    MapHost::SetUp();
    auto add = [this](CRuntimeClass* frameClass) {
      // The templates made here differ in the frame class alone; document, view and resource id
      // are the same as in the base's template.
      auto* t = new CMultiDocTemplate(IDR_COLORMAP_DOCUMENT, RUNTIME_CLASS(CCeldraDoc), frameClass,
                                      RUNTIME_CLASS(CMapViewColormap));
      app.AddDocTemplate(t);
      templates.push_back(t);
      return t;
    };
    plain = add(RUNTIME_CLASS(CChildFrameMapColormap));
    revisit = add(RUNTIME_CLASS(CChildFrameMapColormapRevisit));
    recreated = add(RUNTIME_CLASS(CRecreatedCombosFrame));
    // A plain MDI child without a colour map. Opening it moves the activation away from a map
    // window.
    other = new CMultiDocTemplate(IDR_COLORMAP_DOCUMENT, RUNTIME_CLASS(CCeldraDoc), RUNTIME_CLASS(CMDIChildWnd),
                                  RUNTIME_CLASS(COtherView));
    app.AddDocTemplate(other);
    templates.push_back(other);
  }
  void TearDown() override {
    // The base closes the documents of its own template only, so these are closed here, while the
    // main frame and the settings still exist.
    for (CMultiDocTemplate* t : templates) t->CloseAllDocuments();
    MapHost::TearDown();
  }

  // The window of a colour map of `type`, in the frame its kind asks for (or `frameTemplate`).
  CMapViewColormap* Open(int type, CMultiDocTemplate* frameTemplate = nullptr) {
    CMultiDocTemplate* chosen = frameTemplate;
    if (!chosen) {
      // The colour-map type table names the frame class as text. The type must be one the table
      // knows, since the entry is used without a null check.
      CString frameClass = FindColormapType(type)->frame;
      chosen = frameClass == L"CChildFrameMapColormapDOC"       ? templ
               : frameClass == L"CChildFrameMapColormapRevisit" ? revisit
                                                                : plain;
    }
    // The window is named after its type, so no test has to supply a name.
    return OpenColormap(type, GetColormapTypeName(type), chosen);
  }
  // Null when the view sits in a frame of another class, such as the plain MDI child of `other`.
  static CChildFrameMapColormap* FrameOf(CView* view) {
    return DYNAMIC_DOWNCAST(CChildFrameMapColormap, view->GetParentFrame());
  }
  // The toolbar id differs between frame classes (10847 for the DOC frame, 10846 for the other two
  // tested), so the frame is asked for it.
  static CXTPToolBar* Toolbar(CChildFrameMapColormap* frame) {
    return frame->GetCommandBars()->GetToolBar(frame->GetToolbarID());
  }
  // Null both when the toolbar has no control with this id and when the control is of another
  // class.
  static CControlComboBoxPopupEx* Combo(CView* view, UINT id) {
    return DYNAMIC_DOWNCAST(CControlComboBoxPopupEx, Toolbar(FrameOf(view))->GetControls()->FindControl(int(id)));
  }
  // The placeholder keeps a missing combo apart from a combo whose text is empty, which several
  // tests expect.
  static CString Text(CView* view, UINT id) {
    CControlComboBoxPopupEx* combo = Combo(view, id);
    return combo ? combo->GetDisplayText() : CString(L"(no combo)");
  }
  // The update pass of one command on the view: enabled and check state after it.
  struct Ui {
    BOOL enabled;
    int check;
  };
  // Starts from enabled and check 2 by default. The handlers tested here set 0 or 1, so a 2 that
  // comes back shows that the check state was not touched. A command without an update handler
  // fails the expectation.
  static Ui Update(CView* view, UINT id, Ui before = {TRUE, 2}) {
    CCmdUI ui;
    ui.m_nID = id;
    ui.m_bEnabled = before.enabled;
    ui.m_nCheck = before.check;
    EXPECT_TRUE(view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << id;
    return {ui.m_bEnabled, ui.m_nCheck};
  }
  // A command as the framework sends it: a failing host call is reported there.
  static void Command(CView* view, UINT id) { view->GetParentFrame()->SendMessage(WM_COMMAND, id, 0); }

  // Just the templates added by this fixture, for closing in TearDown; `templ` belongs to the base
  // and is closed there.
  std::vector<CMultiDocTemplate*> templates;
  CMultiDocTemplate* plain = nullptr;
  CMultiDocTemplate* revisit = nullptr;
  CMultiDocTemplate* recreated = nullptr;
  CMultiDocTemplate* other = nullptr;
};

// Opens one window per listed type and compares frame class, toolbar, order of controls and menu
// entries. The types are picked so that all three frame classes occur.
TEST_F(MapWindow, EachKindGetsItsFrameToolbarAndStatisticEntries) {
  const std::vector<CString> all = {L"&Average", L"&Maximum", L"Mi&nimum", L"&Std dev", L"Me&dian", L"&Percentile"};
  // The revisit frame offers the first four entries; Median and Percentile are left out.
  const std::vector<CString> revisitOnly(all.begin(), all.begin() + 4);
  struct Case {
    int type;
    const char* frame;
    UINT toolbar;
    const std::vector<CString>* statistics;  // null: no statistics combo
  } cases[] = {{0, "CChildFrameMapColormapDOC", 10847, nullptr},
               {1, "CChildFrameMapColormapDOC", 10847, nullptr},
               {6, "CChildFrameMapColormapRevisit", 10846, &revisitOnly},
               {8, "CChildFrameMapColormap", 10846, &all},
               {9, "CChildFrameMapColormap", 10846, &all},
               {17, "CChildFrameMapColormap", 10846, &all},
               {23, "CChildFrameMapColormapDOC", 10847, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CMapViewColormap* view = Open(c.type);
    ASSERT_NE(view, nullptr);
    CChildFrameMapColormap* frame = FrameOf(view);
    ASSERT_NE(frame, nullptr);
    EXPECT_STREQ(frame->GetRuntimeClass()->m_lpszClassName, c.frame);
    CXTPToolBar* bar = Toolbar(frame);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetBarID(), c.toolbar);
    EXPECT_EQ(bar->GetTitle(), L"Map");
    std::vector<int> ids;
    for (int i = 0; i < bar->GetControlCount(); ++i) ids.push_back(bar->GetControl(i)->GetID());
    // The order matters as well as the set: the vectors are compared element by element.
    std::vector<int> expected = {57603, 57607, 32807, 32772, 32773, 33166, 149, 33016, 10836, 10848};
    // The statistic combo comes last, so its absence leaves the order of the others unchanged.
    if (c.statistics) expected.push_back(10838);
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(bar->GetControls()->FindControl(32772)->GetCaption(), L"Zoom &in");
    EXPECT_EQ(bar->GetControls()->FindControl(57603)->GetCaption(), L"Save &timeline ...");
    EXPECT_NE(DYNAMIC_DOWNCAST(CControlComboBoxPopup, bar->GetControls()->FindControl(33016)), nullptr);
    EXPECT_EQ(Combo(view, 10836)->Kind, COMBO_MASK);
    EXPECT_EQ(Combo(view, 10848)->Kind, COMBO_BACKGROUND);
    auto entries = [](CControlComboBoxPopupEx* combo) {
      std::vector<CString> captions;
      for (int i = 0; i < combo->GetCommandBar()->GetControlCount(); ++i)
        captions.push_back(combo->GetCommandBar()->GetControl(i)->GetCaption());
      return captions;
    };
    // The ampersands are part of the stored captions; the display texts checked in other tests
    // come without them.
    EXPECT_EQ(entries(Combo(view, 10836)), (std::vector<CString>{L"&Land mask", L"&Ocean mask", L"&No mask"}));
    EXPECT_EQ(entries(Combo(view, 10848)), (std::vector<CString>{L"&White", L"&Black"}));
    if (c.statistics) {
      ASSERT_NE(Combo(view, 10838), nullptr);
      EXPECT_EQ(Combo(view, 10838)->Kind, COMBO_STATISTIC);
      EXPECT_EQ(entries(Combo(view, 10838)), *c.statistics);
    }
    // Closes the window before the next type is opened, so that each round sees a single map
    // window.
    view->GetDocument()->OnCloseDocument();
  }
}

// The combos read their state when asked for their text: settings and colour map are changed
// directly here, with no command or refresh in between.
TEST_F(MapWindow, CombosShowTheActiveColourMapViewsState) {
  CMapViewColormap* view = Open(REVISIT_TIME);
  ASSERT_NE(view, nullptr);
  struct MaskCase {
    // 5 is none of the three masks and gives an empty text rather than a default.
    int stored;
    const wchar_t* text;
  } masks[] = {{MASK_OCEAN, L"Ocean mask"}, {MASK_LAND, L"Land mask"}, {MASK_NONE, L"No mask"}, {5, L""}};
  for (const auto& m : masks) {
    conf->WriteProfileInt(L"Colormaps", L"ColormapMask", m.stored);
    EXPECT_EQ(Text(view, 10836), m.text) << m.stored;
  }
  Vormek::CXColormaps colormaps = view->GetKelmor().Colormaps();
  // The collection counts from 1, so this is the map's first colour map.
  Vormek::CXColormap colormap = colormaps.Item(COleVariant(1L));
  struct StatisticCase {
    int statistic;
    const wchar_t* text;
  } statistics[] = {{STATISTIC_MEDIAN, L"Median"}, {STATISTIC_PERCENTILE, L"Percentile"}, {STATISTIC_STD_DEV, L"Std dev"}};
  for (const auto& s : statistics) {
    // Set on the colour map itself and not through a command, which shows that the text follows
    // the map and not the stored subtype.
    colormap.SetStatistic(s.statistic);
    EXPECT_EQ(Text(view, 10838), s.text) << s.statistic;
  }
  EXPECT_EQ(Text(view, 10848), L"White");  // nothing stored
  conf->WriteProfileStringW(L"Colormaps", L"Background", L"Black");
  EXPECT_EQ(Text(view, 10848), L"Black");

  // Kept as the design says: the combos show the active view's state, not their own frame's.
  CDocument* chart = other->OpenDocumentFile(nullptr, TRUE);
  ASSERT_NE(chart, nullptr);
  for (UINT id : {10836u, 10838u, 10848u}) EXPECT_EQ(Text(view, id), L"") << id;
  // Closing it activates the map window again, and the text comes back without a reload.
  chart->OnCloseDocument();
  EXPECT_EQ(Text(view, 10848), L"Black");

  // Without a main window there is no active view either.
  app.m_pMainWnd = nullptr;
  // The mask and background settings are still stored at this point; the text is empty because the
  // active view is looked up through the main window.
  EXPECT_EQ(Text(view, 10848), L"");
  // Put back at once, because the rest of the test and other framework calls look up the main
  // frame here.
  app.m_pMainWnd = &frame;

  // A map without a colour map shows no statistic.
  colormaps.Clear();
  EXPECT_EQ(Text(view, 10838), L"");
}

// The widths are fixed when the toolbar is built. At a scale of 1.5 the mask combo's 100 becomes
// 150, and the 80 of the other two becomes 120.
TEST_F(MapWindow, CombosAreScaledWithTheScreen) {
  ASSERT_TRUE(CDPIManager::instance().SetScale(1.5));
  CMapViewColormap* view = Open(SUN_ZENITH_ANGLE);
  // The scale lives in a shared instance. It is reset before the view is checked, so a failed
  // assertion cannot leave later tests scaled.
  ASSERT_TRUE(CDPIManager::instance().SetScale(1.0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Combo(view, 10836)->GetWidth(), 150);
  EXPECT_EQ(Combo(view, 10838)->GetWidth(), 120);
  EXPECT_EQ(Combo(view, 10848)->GetWidth(), 120);
}

// The mask, statistic and background are given three different texts, so a combo that took on
// another one's kind cannot match by chance.
TEST_F(MapWindow, CombosRecreatedFromTheirClassGetTheirKindsBack) {
  conf->WriteProfileInt(L"Colormaps", L"ColormapMask", MASK_OCEAN);
  CMapViewColormap* view = Open(SUN_ZENITH_ANGLE, recreated);
  ASSERT_NE(view, nullptr);
  // The statistic is set after opening, directly on the colour map, because its combo reads it
  // from there.
  view->GetKelmor().Colormaps().Item(COleVariant(1L)).SetStatistic(STATISTIC_MAXIMUM);
  EXPECT_EQ(Text(view, 10838), L"Maximum");
  // Regression: the background combo kept kind 0 and showed the mask.
  EXPECT_EQ(Text(view, 10848), L"White");
  EXPECT_EQ(Text(view, 10836), L"Ocean mask");
}

// Creation has to give back everything it made when the menu is not found. The open window has
// live controls of its own, so the counts are compared before and after instead of with zero.
TEST_F(MapWindow, AComboWhoseMenuDoesNotLoadIsLeftOutAndLeaksNothing) {
  CMapViewColormap* view = Open(SUN_ZENITH_ANGLE);
  ASSERT_NE(view, nullptr);
  CXTPCommandBars* bars = FrameOf(view)->GetCommandBars();
  struct Case {
    UINT menu;
    // The first case names a menu that does not load, the second a submenu index the statistic
    // menu does not have.
    int submenu;
  } missing[] = {{10999, 0}, {IDR_COLORMAP_STATISTIC_MENU, 2}};
  for (const Case& c : missing) {
    long controls = CXTPControl::GetLiveCount(), popups = CXTPCommandBar::GetLiveCount();
    XTP_COMMANDBARS_CREATECONTROL record;
    record.bToolBar = TRUE;
    record.nID = ID_COLORMAP_STATISTIC;
    CreateComboBoxPopup(&record, bars, c.menu, c.submenu, COMBO_STATISTIC, 80);
    // A null pControl is how the caller learns that no combo was made.
    EXPECT_EQ(record.pControl, nullptr) << c.menu;
    EXPECT_EQ(CXTPControl::GetLiveCount(), controls) << c.menu;
    EXPECT_EQ(CXTPCommandBar::GetLiveCount(), popups) << c.menu;
  }
  // The menu that loads: one combo with its popup bar and entries, all released with it.
  long controls = CXTPControl::GetLiveCount(), popups = CXTPCommandBar::GetLiveCount();
  XTP_COMMANDBARS_CREATECONTROL record;
  CreateComboBoxPopup(&record, bars, IDR_COLORMAP_STATISTIC_MENU, 1, COMBO_STATISTIC, 80);
  ASSERT_NE(record.pControl, nullptr);
  // Five controls are the combo and the four entries of submenu 1, the short list; the popup bar
  // is counted separately as one command bar.
  EXPECT_EQ(CXTPControl::GetLiveCount(), controls + 5);
  EXPECT_EQ(CXTPCommandBar::GetLiveCount(), popups + 1);
  // The record's pointer holds the last reference, so this one release has to free the combo, its
  // bar and the entries.
  record.pControl->InternalRelease();
  EXPECT_EQ(CXTPControl::GetLiveCount(), controls);
  EXPECT_EQ(CXTPCommandBar::GetLiveCount(), popups);
}

// The check marks come from the stored setting, not from the layer's present state: the setting is
// written directly and no mask command runs before the update.
TEST_F(MapWindow, MaskCommandsAreCheckedByTheStoredMask) {
  CMapViewColormap* view = Open(SUN_ZENITH_ANGLE);
  ASSERT_NE(view, nullptr);
  struct Case {
    int stored;
    int land, ocean, none;  // check states; 2: left as it was
  } cases[] = {{MASK_LAND, 1, 0, 0}, {MASK_OCEAN, 0, 1, 0}, {MASK_NONE, 0, 0, 1}, {5, 2, 2, 2}};
  for (const Case& c : cases) {
    conf->WriteProfileInt(L"Colormaps", L"ColormapMask", c.stored);
    const int expected[] = {c.land, c.ocean, c.none};
    const UINT ids[] = {10833, 10834, 10835};
    for (int i = 0; i < 3; ++i) {
      Ui ui = Update(view, ids[i]);
      EXPECT_TRUE(ui.enabled) << c.stored << " " << ids[i];
      EXPECT_EQ(ui.check, expected[i]) << c.stored << " " << ids[i];
    }
  }
  // A window opened while there is no map has no colour-map layer: disabled and unchecked.
  frame.SetKelmor(nullptr);
  // The new view takes its map from the main frame, which has none at this moment. The frame gets
  // its map back straight after, so only this view stays without one.
  CDocument* doc = plain->OpenDocumentFile(nullptr, TRUE);
  frame.SetKelmor(scenario.get());
  ASSERT_NE(doc, nullptr);
  POSITION pos = doc->GetFirstViewPosition();
  CView* bare = doc->GetNextView(pos);
  // Confirms the precondition; with a map behind the view the checks below would prove nothing.
  ASSERT_EQ(static_cast<CMapView*>(bare)->GetKelmor().m_lpDispatch, nullptr);
  for (UINT id : {10833u, 10834u, 10835u}) {
    // Starts enabled and checked, so both results must come from the handler.
    Ui ui = Update(bare, id, {TRUE, 1});
    EXPECT_FALSE(ui.enabled) << id;
    EXPECT_EQ(ui.check, 0) << id;
  }
  // Its commands do nothing.
  Command(bare, 10833);
  Command(bare, 40537);
  // A command that returns early must not leave a wait cursor behind.
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
}

// The kind of colour map decides whether a statistic applies. Where it does not, the handler
// disables the command and leaves the check alone, even though the colour map has a statistic set.
TEST_F(MapWindow, StatisticCommandsAreEnabledForTheKindsThatTakeOne) {
  struct Case {
    int type;
    bool enabled;
  } cases[] = {{0, false}, {3, false}, {6, true}, {17, true}, {22, true}, {23, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CMapViewColormap* view = Open(c.type);
    ASSERT_NE(view, nullptr);
    view->GetKelmor().Colormaps().Item(COleVariant(1L)).SetStatistic(STATISTIC_MINIMUM);
    // The six statistics are numbered 0 to 5, and StatisticCommandId turns each into its menu
    // command.
    for (int statistic = 0; statistic <= 5; ++statistic) {
      UINT id = StatisticCommandId(statistic);
      Ui ui = Update(view, id);
      EXPECT_EQ(ui.enabled != FALSE, c.enabled) << id;
      // For type 6 the minimum's command, 10842, ends with check 1 and the other five with 0; for
      // type 0 all six keep the 2 they started with.
      EXPECT_EQ(ui.check, !c.enabled ? 2 : statistic == STATISTIC_MINIMUM ? 1 : 0) << id;
    }
    // With no colour map: disabled, the check left alone.
    view->GetKelmor().Colormaps().Clear();
    // One command is enough here, and it is tried for types that take a statistic as well as for
    // those that do not.
    Ui ui = Update(view, 10840);
    EXPECT_FALSE(ui.enabled);
    EXPECT_EQ(ui.check, 2);
    view->GetDocument()->OnCloseDocument();
  }
}

// One command has to change three things together: the colour map's statistic, the stored subtype
// and the second line of the legend title.
TEST_F(MapWindow, StatisticCommandsSetTheStatisticAndTheLegendTitle) {
  CMapViewColormap* view = Open(SUN_ZENITH_ANGLE);
  ASSERT_NE(view, nullptr);
  Vormek::CXColormap colormap = view->GetKelmor().Colormaps().Item(COleVariant(1L));
  const CString units = GetColormapUnitsCaption(SUN_ZENITH_ANGLE);
  struct Case {
    UINT command;
    int statistic;
    // The legend states the percentile with its number, "95% Percentile", while the combo shows
    // the name without one.
    const wchar_t* line;
  } cases[] = {{10841, STATISTIC_MAXIMUM, L"Maximum"}, {10842, STATISTIC_MINIMUM, L"Minimum"},
               {10843, STATISTIC_STD_DEV, L"Std dev"}, {10844, STATISTIC_MEDIAN, L"Median"},
               {10845, STATISTIC_PERCENTILE, L"95% Percentile"}, {10840, STATISTIC_AVERAGE, L"Average"}};
  for (const Case& c : cases) {
    Command(view, c.command);
    EXPECT_EQ(colormap.Statistic(), c.statistic) << c.command;
    // The default of -1 is no statistic, so a value that was never written cannot pass.
    EXPECT_EQ(conf->GetProfileIntW(L"Colormaps", L"ColormapSubtype", -1), c.statistic) << c.command;
    // For 10841 the title is the operator's legend text, a line break, a space, "Maximum" and then
    // the units caption.
    EXPECT_EQ(colormap.Legend().Title(), view->Operator.LegendText + L"\n " + c.line + units) << c.command;
    // The -1.0 asks for the name without a percentile number, which is the form the combo shows.
    EXPECT_EQ(Text(view, 10838), GetStatisticName(c.statistic, -1.0)) << c.command;
  }
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
}

// An invariant of the statistics, not their formulas: per place, the maximum revisit gap is at
// least the average, the average at least the minimum, and the spread is never negative.
TEST_F(MapWindow, RevisitStatisticsKeepTheirOrderAtEveryPlace) {
  // Without a mask, neither land nor sea places are held back from the comparison.
  conf->WriteProfileInt(L"Colormaps", L"ColormapMask", MASK_NONE);
  CMapViewColormap* view = Open(REVISIT_TIME);
  ASSERT_NE(view, nullptr);
  Vormek::CXColormap colormap = view->GetKelmor().Colormaps().Item(COleVariant(1L));
  // Reaches past the host interface to the model's colour map, because the values at the single
  // places are needed; front() is the same colour map as Item 1.
  model::Colormap& layer = *model::MapOf(ModelOf(view->GetKelmor())).colormaps->items.front();
  std::map<int, std::vector<double>> values;
  for (int statistic : {STATISTIC_AVERAGE, STATISTIC_MAXIMUM, STATISTIC_MINIMUM, STATISTIC_STD_DEV}) {
    Command(view, StatisticCommandId(statistic));
    ASSERT_EQ(colormap.Statistic(), statistic);
    EXPECT_NE(colormap.Legend().Title().Find(L"\n " + GetStatisticName(statistic, colormap.Percentile())), -1);
    // Recalculates with the statistic just chosen. Without it the values read next could still be
    // those of the previous one.
    colormap.Update();
    // A copy, since the next round overwrites the layer's values.
    values[statistic] = layer.Values().values;
  }
  const auto& avg = values[STATISTIC_AVERAGE];
  std::size_t withValue = 0;
  for (std::size_t i = 0; i < avg.size(); ++i) {
    // NaN marks a place without a value. Any ordering test against NaN is false, so such places
    // have to be passed over.
    if (std::isnan(avg[i])) continue;
    ++withValue;
    ASSERT_GE(values[STATISTIC_MAXIMUM][i], avg[i]) << i;
    ASSERT_GE(avg[i], values[STATISTIC_MINIMUM][i]) << i;
    ASSERT_GE(values[STATISTIC_STD_DEV][i], 0.0) << i;
  }
  if (withValue == 0) GTEST_SKIP() << "the revisit map has no value at any place";
  // More than a tenth of the places must have a value; otherwise the order would have been checked
  // on too few to mean much.
  EXPECT_GT(withValue, avg.size() / 10);
}

// The model's map control, with the base maps of each new view's map emptied.
class NoBaseMaps : public CMapControlHost {
public:
  // The wrapped host is borrowed, not owned, and must outlive this object.
  explicit NoBaseMaps(CMapControlHost* model) : m_model(model) {}
  LPDISPATCH CreateViewMap(LPDISPATCH mainMap) override {
    LPDISPATCH map = m_model->CreateViewMap(mainMap);
    // Emptied before the view receives the map, so the view meets the empty list while it opens. A
    // null map is passed on as it is.
    if (map) model::MapOf(*static_cast<model::Kelmor*>(map)).baseMaps->items.clear();
    return map;
  }
  void Paint(LPDISPATCH map, drawkit::Renderer& r, const drawkit::RectD& b) override { m_model->Paint(map, r, b); }

private:
  CMapControlHost* m_model;
};

// The stored name wins when the list has it; "Imagery" is not in the list, so the first entry,
// "Land and ocean", is shown instead.
TEST_F(MapWindow, TheViewOpensOnTheStoredOrTheFirstBaseMapAndHidesTheEngineLabel) {
  struct Case {
    const wchar_t* stored;  // null: nothing stored
    const wchar_t* shown;
  } cases[] = {{nullptr, L"Land and ocean"}, {L"Country borders", L"Country borders"}, {L"Imagery", L"Land and ocean"}};
  for (const Case& c : cases) {
    // The setting persists from round to round, which is why the case with nothing stored has to
    // come first.
    if (c.stored) conf->WriteProfileStringW(L"Map", L"DefaultMapId", c.stored);
    CMapViewColormap* view = Open(SUN_ZENITH_ANGLE);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetKelmor().BaseMap().Name(), c.shown) << (c.stored ? CString(c.stored).ToUtf8() : "none");
    EXPECT_FALSE(view->GetInfoText().GetEngineLabel().IsVisible());
    view->GetDocument()->OnCloseDocument();
  }
  // An empty list leaves the map's base map as it was.
  CMapControlHost* model = CMapControlHost::Get();
  NoBaseMaps empty(model);
  // The host is shared by the whole process and `empty` is a local object, so the old host is put
  // back right after opening, ahead of any assertion that could leave the test.
  CMapControlHost::Set(&empty);
  CMapViewColormap* view = Open(SUN_ZENITH_ANGLE);
  CMapControlHost::Set(model);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetKelmor().LayerDescriptors().Count(), 0);
  // The stored name is still "Imagery" from the last case, so "Country borders" comes from the map
  // itself and not from the settings.
  EXPECT_EQ(view->GetKelmor().BaseMap().Name(), L"Country borders");
  EXPECT_FALSE(view->GetInfoText().GetEngineLabel().IsVisible());
  // The helpers on an empty list.
  EXPECT_EQ(FindFirstMap(view->GetKelmor().LayerDescriptors()).m_lpDispatch, nullptr);
  EXPECT_EQ(FindMap(view->GetKelmor().LayerDescriptors(), L"Country borders").m_lpDispatch, nullptr);
}

TEST_F(MapWindow, NoMaskOnlyDisablesTheLayerAndLandMaskSetsItAgain) {
  conf->WriteProfileStringW(L"Colormaps", L"Background", L"White");
  conf->WriteProfileInt(L"Colormaps", L"ColormapMask", MASK_OCEAN);
  CMapViewColormap* view = Open(SUN_ZENITH_ANGLE);
  ASSERT_NE(view, nullptr);
  Vormek::CXLayerDescriptor layer = view->GetKelmor().ColormapLayer();
  // The ocean mask works with invert off. Turning it on by hand makes it visible if the no-mask
  // command writes the style again.
  layer.Style().SetInvert(TRUE);
  Command(view, 10835);
  EXPECT_FALSE(layer.Enabled());
  EXPECT_EQ(conf->GetProfileIntW(L"Colormaps", L"ColormapMask", -1), MASK_NONE);
  // Kept as the design says: only the layer goes off.
  EXPECT_EQ(layer.Texture().Path(), L"Planets/Earth/Textures/Specular");
  EXPECT_EQ(layer.Style().Color(), 0u);
  EXPECT_TRUE(layer.Style().Invert());
  // The land mask has to switch the layer on again as well as set its colour, since the no-mask
  // command turned it off.
  Command(view, 10833);
  EXPECT_TRUE(layer.Enabled());
  EXPECT_EQ(layer.Texture().Path(), L"Planets/Earth/Textures/Specular");
  EXPECT_EQ(layer.Style().Color(), 0xFFFFFFu);
  EXPECT_TRUE(layer.Style().Invert());
  EXPECT_EQ(conf->GetProfileIntW(L"Colormaps", L"ColormapMask", -1), MASK_LAND);
  Command(view, 10834);
  EXPECT_EQ(layer.Style().Color(), 0u);
  // The ocean command clears the invert flag, so going from land to ocean leaves nothing of the
  // land style behind.
  EXPECT_FALSE(layer.Style().Invert());
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
}

// Switching the background must not move the map. Projection and zoom are first changed from their
// opening values, so that a reset to the defaults would show.
TEST_F(MapWindow, TheBackgroundSwitchKeepsProjectionAndViewPoint) {
  CMapViewColormap* view = Open(DEPTH_OF_COVERAGE_AOIS);
  ASSERT_NE(view, nullptr);
  Vormek::CKelmor map = view->GetKelmor();
  map.SetProjection(1);
  Command(view, 32772);  // zoom in twice, then out once
  Command(view, 32772);
  Command(view, 32773);
  CBoundingBox zoomed;
  ASSERT_TRUE(zoomed.GetBox(map));
  // A zoom step halves or doubles the width: 360 degrees become 180, then 90, and zooming out
  // gives 180 again.
  EXPECT_DOUBLE_EQ(zoomed.East - zoomed.West, 180.0);
  Vormek::CXColormapLegend legend = map.Colormaps().Item(COleVariant(1L)).Legend();
  // Remembered before the first switch, to compare with after each one.
  const ULONG textColour = legend.TextColor();
  const long legendBackground = legend.Background();
  // The window opens on white, so black, white, black makes every command a real change and tests
  // both directions.
  for (UINT id : {10850u, 10849u, 10850u}) {
    Command(view, id);
    EXPECT_EQ(map.Projection().Id(), 1) << id;
    CBoundingBox after;
    ASSERT_TRUE(after.GetBox(map));
    // Compared exactly, without a tolerance: the box has to be the same after the switch, not
    // merely close.
    EXPECT_EQ(after.West, zoomed.West);
    EXPECT_EQ(after.South, zoomed.South);
    EXPECT_EQ(after.East, zoomed.East);
    EXPECT_EQ(after.North, zoomed.North);
    EXPECT_EQ(conf->GetProfileStringW(L"Colormaps", L"Background", L""), id == 10850 ? L"Black" : L"White");
    EXPECT_EQ(view->GetInfoText().IsWhiteBackground(), id == 10849);
    // Kept as the design says: the legend keeps its colours until the next colour map.
    EXPECT_EQ(legend.TextColor(), textColour);
    EXPECT_EQ(legend.Background(), legendBackground);
    Ui ui = Update(view, id);
    EXPECT_TRUE(ui.enabled);
    // The background commands are enabled but never checked; the 2 from before the update is still
    // there.
    EXPECT_EQ(ui.check, 2);
  }
  Command(view, 33166);  // fit width: the whole Earth again
  CBoundingBox whole;
  ASSERT_TRUE(whole.GetBox(map));
  EXPECT_EQ(whole.West, -180.0);
  EXPECT_EQ(whole.East, 180.0);
  EXPECT_EQ(whole.North, 85.0);  // Mercator's limit
}

TEST_F(MapWindow, ClosingTheWindowRemembersTheProjection) {
  CMapViewColormap* view = Open(SUN_ZENITH_ANGLE);
  ASSERT_NE(view, nullptr);
  view->GetKelmor().SetProjection(2);
  // Goes through the frame's normal close path. The view must not be used after this, so only the
  // setting is read.
  view->GetParentFrame()->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_EQ(conf->GetProfileIntW(L"Colormaps", L"ColormapProjection", -1), 2);
}

TEST_F(MapWindow, ExportWithoutAColourMapAsksNothing) {
  CMapViewColormap* view = Open(DEPTH_OF_COVERAGE_AOIS);
  ASSERT_NE(view, nullptr);
  // The window stays open with its map, but there is no longer a colour map to export.
  view->GetKelmor().Colormaps().Clear();
  FileAnswer answer(TestOutputDir() / "none.png");
  // The driver answers dialogs as long as this scope object lives.
  CUiDriverScope scope(answer);
  Command(view, 40537);
  EXPECT_EQ(answer.asked, 0);
  EXPECT_FALSE(std::filesystem::exists(TestOutputDir() / "none.png"));
}

TEST_F(MapWindow, ACancelledExportDoesNothingAndAFailedOneIsReportedAndLeavesNoFile) {
  CMapViewColormap* view = Open(DEPTH_OF_COVERAGE_AOIS);
  ASSERT_NE(view, nullptr);
  std::filesystem::path dir = TestOutputDir();
  {
    FileAnswer cancel;
    // The inner block ends this scope before the loop installs its own answers.
    CUiDriverScope scope(cancel);
    AfxClearRecordedMessages();
    Command(view, 40537);
    EXPECT_EQ(cancel.asked, 1);
    EXPECT_TRUE(AfxRecordedMessages().empty());
  }
  // Two ways to fail after a file was chosen: a folder that does not exist, and a file type the
  // export does not write.
  for (const std::filesystem::path& bad : {dir / "missing" / "map.tif", dir / "map.svg"}) {
    FileAnswer answer(bad);
    CUiDriverScope scope(answer);
    AfxClearRecordedMessages();
    Command(view, 40537);
    // One message for each failure, and it has to name the file.
    ASSERT_EQ(AfxRecordedMessages().size(), 1u) << bad;
    EXPECT_NE(AfxRecordedMessages()[0].Find(CString(bad.filename().c_str())), -1) << AfxRecordedMessages()[0].ToUtf8();
    EXPECT_FALSE(std::filesystem::exists(bad));
  }
  // Looks at the whole folder, so a partly written file under another name would be noticed too.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
}

// Reads the pixel that holds a place, for a north-up raster, where t[0] and t[3] are the west and
// north edges and t[5] is negative. With a west edge of -90, a north edge of 45 and pixels of half
// a degree, 42.1 north, 12.6 east gives column 205 and row 5. A failed read returns -1.
double ReadAt(GDALDataset& ds, double lat, double lon, int band = 1) {
  double t[6];
  ds.GetGeoTransform(t);
  int col = static_cast<int>((lon - t[0]) / t[1]), row = static_cast<int>((lat - t[3]) / t[5]);
  double v = 0;
  if (ds.GetRasterBand(band)->RasterIO(GF_Read, col, row, 1, 1, &v, 1, 1, GDT_Float64, 0, 0, nullptr) != CE_None)
    return -1;
  return v;
}

// The extent a GeoTIFF states: west, south, east, north.
std::vector<double> Extent(GDALDataset& ds) {
  // The row step t[5] is negative, so adding it once per row leads from the north edge to the
  // south: 45 with 180 rows of -0.5 gives -45.
  double t[6];
  ds.GetGeoTransform(t);
  return {t[0], t[3] + t[5] * ds.GetRasterYSize(), t[0] + t[1] * ds.GetRasterXSize(), t[3]};
}

TEST_F(MapWindow, AnOrthographicViewExportsTheWholeEarth) {
  CMapViewColormap* view = Open(DEPTH_OF_COVERAGE_AOIS);
  ASSERT_NE(view, nullptr);
  Vormek::CKelmor map = view->GetKelmor();
  map.SetProjection(2);
  // Zoomed in first, so that a file covering the whole Earth cannot simply be the view's own
  // extent.
  Command(view, 32772);
  CBoundingBox box;
  // A marker value: GetBox has no box to give in this projection, and must leave the fields alone
  // when it returns false.
  box.West = 1;
  EXPECT_FALSE(box.GetBox(map));
  EXPECT_EQ(box.West, 1.0);  // left as it was
  auto path = TestOutputDir() / "ortho.tif";
  // Removed so that a file from an earlier run cannot pass for a new export.
  std::filesystem::remove(path);
  FileAnswer answer(path);
  CUiDriverScope scope(answer);
  Command(view, 40537);
  EXPECT_EQ(answer.asked, 1);
  // GDAL opens no file until its drivers are registered; registering them again does no harm.
  GDALAllRegister();
  std::unique_ptr<GDALDataset> tif(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
  ASSERT_NE(tif, nullptr);
  std::vector<double> extent = Extent(*tif);
  const double whole[] = {-180, -90, 180, 90};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(extent[i], whole[i], 1e-9) << i;
}

// The pixel of a place in a picture of a plate carree map at the view's size: the map fills the
// room left of the legend, letterboxed, as the painter lays it out.
struct PictureLayout {
  int width, height;
  double west, south, east, north;
  // Gives the pixel of a place and returns false when it falls outside the picture. For a 1000 by
  // 600 picture of the box -90 to 90 by -45 to 45, the legend takes 220 and the scale is 764 /
  // 180, about 4.24. The map starts at 8, 109, so 42.1 north, 12.6 east lands on pixel 443, 121.
  bool Pixel(double lat, double lon, int& x, int& y) const {
    double legend = std::clamp(width * 0.22, 120.0, 260.0);
    double roomW = width - legend - 16, roomH = height - 16.0;
    // The smaller of the two scales lets the whole box fit; the room left over in the other
    // direction is split evenly on the next line.
    double scale = std::min(roomW / (east - west), roomH / (north - south));
    double left = 8 + (roomW - (east - west) * scale) / 2, top = 8 + (roomH - (north - south) * scale) / 2;
    x = static_cast<int>(left + (lon - west) * scale);
    // Picture rows run downwards, so the distance is measured from the north edge.
    y = static_cast<int>(top + (north - lat) * scale);
    return x >= 0 && y >= 0 && x < width && y < height;
  }
};

TEST_F(MapWindow, TheExportWritesEachTypeOverTheViewsBox) {
  // The mask tests need the land raster; where it cannot be used, the test is skipped with the
  // reason given.
  if (!model::LandRaster::Problem().empty()) GTEST_SKIP() << model::LandRaster::Problem();
  // The pixel checks below recognise a hidden place by this white.
  conf->WriteProfileStringW(L"Colormaps", L"Background", L"White");
  CMapViewColormap* view = Open(DEPTH_OF_COVERAGE_AOIS);
  ASSERT_NE(view, nullptr);
  Vormek::CKelmor map = view->GetKelmor();
  Command(view, 32772);  // the middle half of the world
  CBoundingBox box;
  ASSERT_TRUE(box.GetBox(map));
  EXPECT_EQ(box.West, -90.0);
  EXPECT_EQ(box.North, 45.0);
  CRect client;
  view->GetClientRect(&client);
  ASSERT_GT(client.Width(), 200);
  GDALAllRegister();
  // Europe's two areas hold the sampled places: a colour-map value of 2 on land (Italy), and
  // 1 over the sea west of France; the Sahara and the Atlantic off Africa hold 0.
  struct Place {
    double lat, lon;
    bool land;
  } places[] = {{42.1, 12.6, true}, {22.0, 15.0, true}, {0.1, -30.1, false}, {30.1, -40.1, false}};
  // Each place is hidden under one mask and shown under the other, so a mask that had no effect,
  // or hid everything, would fail.
  for (int mask : {MASK_LAND, MASK_OCEAN}) {
    SCOPED_TRACE(mask);
    Command(view, mask == MASK_LAND ? 10833 : 10834);
    std::filesystem::path dir = TestOutputDir();
    for (const char* ext : {".png", ".jpg", ".bmp", ".tif", ".kmz", ".kml"}) {
      SCOPED_TRACE(ext);
      std::filesystem::path path = dir / (std::string(mask == MASK_LAND ? "land" : "ocean") + ext);
      std::filesystem::remove(path);
      FileAnswer answer(path);
      CUiDriverScope scope(answer);
      Command(view, 40537);
      ASSERT_TRUE(std::filesystem::exists(path));
      std::string e = ext;
      if (e == ".png" || e == ".jpg" || e == ".bmp") {
        drawkit::Picture picture;
        ASSERT_TRUE(drawkit::ReadImage(path.string(), picture));
        EXPECT_EQ(picture.width, client.Width());
        EXPECT_EQ(picture.height, client.Height());
        // Pixels are compared in the PNG alone; JPEG compression can shift colours, so the other
        // pictures are checked for their size.
        if (e != ".png") continue;
        PictureLayout layout{picture.width, picture.height, box.West, box.South, box.East, box.North};
        for (const Place& p : places) {
          int x, y;
          ASSERT_TRUE(layout.Pixel(p.lat, p.lon, x, y));
          // Pixels are stored row by row. The alpha byte is forced to opaque, so the comparison
          // with white depends on the colour alone.
          std::uint32_t px = picture.pixels[std::size_t(y) * picture.width + x] | 0xFF000000u;
          // A hidden place is painted in the background's white; a shown one is not.
          bool hidden = p.land == (mask == MASK_LAND);
          EXPECT_EQ(px == 0xFFFFFFFFu, hidden) << p.lat << " " << p.lon << " " << std::hex << px;
        }
      } else if (e == ".tif") {
        std::unique_ptr<GDALDataset> tif(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
        ASSERT_NE(tif, nullptr);
        ASSERT_NE(tif->GetSpatialRef(), nullptr);
        // EPSG code 4326 is WGS 84 in degrees, which is why the extent can be compared with the
        // view's box directly.
        EXPECT_STREQ(tif->GetSpatialRef()->GetAuthorityCode(nullptr), "4326");
        std::vector<double> extent = Extent(*tif);
        const double expected[] = {box.West, box.South, box.East, box.North};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(extent[i], expected[i], 1e-9) << i;
        for (const Place& p : places) {
          bool hidden = p.land == (mask == MASK_LAND);
          // In the GeoTIFF a hidden place has no value at all, NaN, whereas a shown place with a
          // coverage of 0 reads as 0.
          EXPECT_EQ(std::isnan(ReadAt(*tif, p.lat, p.lon)), hidden) << p.lat << " " << p.lon;
        }
      } else if (e == ".kmz") {
        // A KMZ is a zip archive, and GDAL's /vsizip/ path looks inside it without unpacking. A
        // plain KML is checked for existence alone.
        std::string kml = "/vsizip/" + path.string() + "/doc.kml";
        VSIStatBufL stat;
        EXPECT_EQ(VSIStatL(kml.c_str(), &stat), 0) << kml;
      }
    }
  }
}

// Each command is made to fail at one host call on its way, and the calls differ so that the error
// strikes at different points. However far the command got, the wait cursor has to be taken back.
TEST_F(MapWindow, AFailingHostCallLeavesNoWaitCursor) {
  CMapViewColormap* view = Open(SUN_ZENITH_ANGLE);
  ASSERT_NE(view, nullptr);
  struct Case {
    UINT command;
    Vormek::Interface iface;
    DISPID member;
  } cases[] = {{10833, Vormek::Interface::CKelmor, 120},     {10834, Vormek::Interface::CXLayerStyle, 16},
               {10835, Vormek::Interface::CXLayerDescriptor, 11}, {10840, Vormek::Interface::CXColormap, 9},
               {10841, Vormek::Interface::CXColormaps, 1},    {10842, Vormek::Interface::CXColormapLegend, 5},
               {10843, Vormek::Interface::CKelmor, 25},       {10844, Vormek::Interface::CXColormap, 9},
               {10845, Vormek::Interface::CXColormap, 25},    {10849, Vormek::Interface::CXCamera, 37},
               {10850, Vormek::Interface::CKelmor, 102},      {40537, Vormek::Interface::CXColormaps, 1}};
  for (const Case& c : cases) {
    AfxClearRecordedMessages();
    // Set after the window is open, so that opening it is not affected and the fault meets the
    // command.
    scenario->Context()->FailMember(c.iface, c.member);
    Command(view, c.command);
    // Cleared before the checks, so that neither they nor the next round run into the fault.
    scenario->Context()->ClearFaults();
    EXPECT_EQ(AfxGetWaitCursorCount(), 0) << c.command;
    // The framework reported the failure.
    EXPECT_EQ(AfxRecordedMessages().size(), 1u) << c.command;
  }
}

}  // namespace
}  // namespace maptest
