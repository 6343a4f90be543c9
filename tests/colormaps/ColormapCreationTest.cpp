// The colour-map command: the wizard's result turned into a map window of the right frame with
// its layer, the latency flags from the settings, the guards over a failing host, and the label
// format from the settings drawn only through the legend's own parser.
#include <gtest/gtest.h>

#include "WizardFixture.h"
#include "celdralib/AutoSave.h"
#include "model/colormaps/ColourScale.h"
#include "operator/ColormapsOperator.h"
#include "plugin/ColormapCreation.h"
#include "mfc/Document.h"
#include "plugin/ChildFrameMapColormap.h"
#include "plugin/MapViewColormap.h"
#include "plugin/PluginDLL.h"
#include "resources/Resource.h"

namespace {

// Drives the colour-map command in two ways and then inspects the windows it opened. Some tests
// fill a wizard sheet by hand, copy it with FillOperatorFromWizard, add the span and call
// CreateColormapView directly; the others line up dialog steps first and then run
// OnColormapWizard, which plays them. Both paths work on one plugin member whose three document
// templates are set in SetUp, so open windows are found by walking those templates. Windows must
// be closed between cases, and all templates must be in place again before the frames are listed.
class Creation : public cmwizardtest::Wizard {
protected:
  void SetUp() override {
    Wizard::SetUp();
    // The templates share document and view class and differ only in the frame, so the frame's
    // class name is enough to tell which template opened a window.
    auto add = [this](CRuntimeClass* frameClass) {
      auto* t = new CMultiDocTemplate(IDR_COLORMAP_DOCUMENT, RUNTIME_CLASS(CCeldraDoc), frameClass,
                                      RUNTIME_CLASS(CMapViewColormap));
      app.AddDocTemplate(t);
      return t;
    };
    plugin.MapTemplate = add(RUNTIME_CLASS(CChildFrameMapColormap));
    plugin.MapTemplateDOC = add(RUNTIME_CLASS(CChildFrameMapColormapDOC));
    plugin.MapTemplateRevisit = add(RUNTIME_CLASS(CChildFrameMapColormapRevisit));
    // Starts from false so that a later true can only come from the command under test.
    plugin.ZoomPending = false;
  }
  void TearDown() override {
    // The null test covers a pointer that a test has taken out and not put back. Documents are
    // closed before the base fixture tears down the host that their views use.
    for (CMultiDocTemplate* t : {plugin.MapTemplate, plugin.MapTemplateDOC, plugin.MapTemplateRevisit})
      if (t) t->CloseAllDocuments();
    Wizard::TearDown();
  }
  // The frames of the open map windows, by class name.
  std::vector<std::string> Frames() {
    std::vector<std::string> out;
    for (CMultiDocTemplate* t : {plugin.MapTemplate, plugin.MapTemplateDOC, plugin.MapTemplateRevisit})
      for (POSITION pos = t->GetFirstDocPosition(); pos;) {
        // GetNextDoc moves pos on to the following document and sets it to null after the last,
        // which is why the loop header has no step.
        CDocument* doc = t->GetNextDoc(pos);
        POSITION v = doc->GetFirstViewPosition();
        CView* view = doc->GetNextView(v);
        out.push_back(view->GetParentFrame()->GetRuntimeClass()->m_lpszClassName);
      }
    return out;
  }
  // Returns the view of the first document found in template order, or null when no window is
  // open. It does not check that there is just one; a test that cares compares Frames().
  CMapViewColormap* OnlyView() {
    for (CMultiDocTemplate* t : {plugin.MapTemplate, plugin.MapTemplateDOC, plugin.MapTemplateRevisit})
      for (POSITION pos = t->GetFirstDocPosition(); pos;) {
        CDocument* doc = t->GetNextDoc(pos);
        POSITION v = doc->GetFirstViewPosition();
        return DYNAMIC_DOWNCAST(CMapViewColormap, doc->GetNextView(v));
      }
    return nullptr;
  }
  // Needs a map that already holds a layer: front() on an empty list is undefined.
  static model::Colormap& Layer(CMapViewColormap& view) {
    return *model::MapOf(*static_cast<model::Kelmor*>(view.GetKelmor().m_lpDispatch)).colormaps->items.front();
  }
  // The wizard driven to its configuration page for `type` and finished there.
  void FinishWizard(const wchar_t* type, int nexts, std::function<void(CDialogActions&)> onConfig = nullptr) {
    // Call this before RunCommand. The steps are only lined up here, and the wizard they act on
    // appears when the command runs.
    ChooseType(type);
    for (int i = 0; i < nexts; ++i) Next();
    ExpectPage(IDD_COLORMAP_CONFIG);
    if (onConfig) Step(onConfig);
    Finish();
  }
  // The span the configuration page would have given: the scenario's day.
  static void SpanOf(CColormapsOperator& op) {
    op.Start = cmwizardtest::kSpanStart;
    op.End = cmwizardtest::kSpanEnd;
  }
  // Turns an MFC exception into a test failure with its own text and returns null, so callers must
  // check the view before using it. The exception was thrown as a pointer and has to be freed with
  // Delete.
  CMapView* Create(CWizardColormapSheet& sheet, CColormapsOperator& op) {
    try {
      return plugin.CreateColormapView(sheet, op);
    } catch (CException* e) {
      wchar_t text[512] = L"";
      e->GetErrorMessage(text, 512);
      ADD_FAILURE() << CString(text).ToUtf8();
      e->Delete();
    }
    return nullptr;
  }
  // The scope keeps the driver in charge of dialogs for just this call, so the modal wizard gets
  // its answers instead of waiting for a user.
  void RunCommand() {
    CUiDriverScope scope(driver);
    plugin.OnColormapWizard();
  }

  CPluginDLL plugin;
};

TEST_F(Creation, EachTypeOpensItsFrameOrNone) {
  struct Case {
    int type;
    const char* frame;  // null: no window
  };
  const Case cases[] = {
      {0, "CChildFrameMapColormapDOC"},
      {1, "CChildFrameMapColormapDOC"},
      {2, "CChildFrameMapColormapDOC"},
      {3, "CChildFrameMapColormapDOC"},
      {23, "CChildFrameMapColormapDOC"},
      {6, "CChildFrameMapColormapRevisit"},
      {7, "CChildFrameMapColormap"},
      {8, "CChildFrameMapColormap"},
      {15, "CChildFrameMapColormap"},
      {22, "CChildFrameMapColormap"},
      {4, nullptr},
      {5, nullptr},
      {24, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CWizardColormapSheet sheet;
    // The type is set straight on the page and no dialog runs, so no configuration page supplies a
    // span; SpanOf has to do it after the copy.
    sheet.m_pageNew.Type = c.type;
    CColormapsOperator op;
    FillOperatorFromWizard(sheet, op);
    SpanOf(op);
    CMapView* view = Create(sheet, op);
    // Types 4, 5 and 24 must give neither a view nor a leftover frame, hence both the returned
    // pointer and the frame list are checked.
    EXPECT_EQ(view != nullptr, c.frame != nullptr);
    std::vector<std::string> frames = Frames();
    if (c.frame) {
      ASSERT_EQ(frames.size(), 1u);
      EXPECT_EQ(frames[0], c.frame);
    } else {
      EXPECT_TRUE(frames.empty());
    }
    // Without this the next case would find the previous window as well and its count of one would
    // fail.
    for (CMultiDocTemplate* t : {plugin.MapTemplate, plugin.MapTemplateDOC, plugin.MapTemplateRevisit})
      t->CloseAllDocuments();
  }
}

// The flags are a sum of bits: tasking 1, downlink 2, delivery 4. Tasking with delivery therefore
// gives 1 + 4 = 5, and all three give 7.
TEST_F(Creation, TheLatencySettingsBecomeTheLayersFlags) {
  struct Case {
    bool tasking, downlink, delivery;
    long flags;
  };
  const Case cases[] = {
      {false, false, false, 0}, {false, true, false, 2}, {true, true, true, 7}, {true, false, true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    conf->WriteProfileBool(L"Colormaps", L"LatencyTasking", c.tasking);
    conf->WriteProfileBool(L"Colormaps", L"LatencyDownlink", c.downlink);
    conf->WriteProfileBool(L"Colormaps", L"LatencyDelivery", c.delivery);
    CWizardColormapSheet sheet;
    sheet.m_pageNew.Type = LATENCY;
    CColormapsOperator op;
    FillOperatorFromWizard(sheet, op);
    SpanOf(op);
    CMapView* view = Create(sheet, op);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(op.LatencyComponents, c.flags);
    // Collections of the map control are counted from 1, so this is the first and not the second
    // layer.
    EXPECT_EQ(view->GetKelmor().Colormaps().Item(COleVariant(1L)).LatencyFlags(), c.flags);
    plugin.MapTemplate->CloseAllDocuments();
  }
  // With defaults untouched: downlink only.
  conf->WriteProfileStringW(L"Colormaps", nullptr, nullptr);
  // The null key in the write above removes the whole section, so none of the switches left by the
  // last case reaches this sheet.
  CWizardColormapSheet sheet;
  sheet.m_pageNew.Type = LATENCY;
  CColormapsOperator op;
  FillOperatorFromWizard(sheet, op);
  SpanOf(op);
  Create(sheet, op);
  EXPECT_EQ(op.LatencyComponents, LATENCY_DOWNLINK);
}

TEST_F(Creation, TheWizardsChoicesReachTheViewsOperator) {
  conf->WriteProfileStringW(L"Colormaps", L"TimeUnits", L"days");
  FinishWizard(L"REVISIT TIME", 3);
  RunCommand();
  ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  CMapViewColormap* view = OnlyView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetDocument()->GetTitle(), L"Revisit");
  const CColormapsOperator& op = view->Operator;
  EXPECT_EQ(op.Type, REVISIT_TIME);
  EXPECT_EQ(op.Name, L"Revisit");
  EXPECT_EQ(op.Start, cmwizardtest::kSpanStart);
  EXPECT_EQ(op.End, cmwizardtest::kSpanEnd);
  EXPECT_EQ(op.LegendText, GetColormapLegendTemplate(REVISIT_TIME));
  // One hour is 1/24 of a day, so with the unit set to days a stretch of 36 hours comes to 1.5.
  EXPECT_EQ(op.Factor, 1.0 / 24.0);
  // The clip option was off: no clip regions, whatever the areas of interest.
  EXPECT_TRUE(!op.ClipRegions.m_lpDispatch || op.ClipRegions.Count() == 0);
  EXPECT_TRUE(plugin.ZoomPending);
  model::Colormap& layer = Layer(*view);
  EXPECT_EQ(layer.legend->unitsFactor, 1.0 / 24.0);
  EXPECT_NE(WideToUtf8(layer.legend->title).find("days"), std::string::npos) << WideToUtf8(layer.legend->title);
  // The command must leave both guards as it found them: a wait-cursor count above 0 would keep
  // the hourglass, and an inhibited auto-save would stay off.
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
  EXPECT_FALSE(CAutoSave::IsInhibited());
}

// The option is written before the wizard opens because the command takes it from the settings.
TEST_F(Creation, TheClipOptionTakesTheVisibleAreasOfInterest) {
  conf->WriteProfileBool(L"Colormaps", L"ClipToRegion", true);
  FinishWizard(L"SUN ZENITH ANGLE", 3);
  RunCommand();
  ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  CMapViewColormap* view = OnlyView();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->Operator.ClipRegions.m_lpDispatch);
  // Inner is the one visible area (the marks are no areas, the polygon beside it is hidden).
  ASSERT_EQ(view->Operator.ClipRegions.Count(), 1);
  EXPECT_EQ(view->Operator.ClipRegions.Item(COleVariant(1L)).Name(), L"Inner");
}

TEST_F(Creation, NothingIsCreatedWithoutTheTemplatesOrOnCancel) {
  CMultiDocTemplate* keep = plugin.MapTemplateRevisit;
  // A sun zenith map opens in the plain frame, so the template missing here is not the one it
  // would use; its absence still stops the command.
  plugin.MapTemplateRevisit = nullptr;
  FinishWizard(L"SUN ZENITH ANGLE", 3);
  RunCommand();
  // Put back before the assertions, since Frames dereferences each template without a null test.
  plugin.MapTemplateRevisit = keep;
  ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_TRUE(Frames().empty());
  Cancel();
  RunCommand();
  ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  EXPECT_TRUE(Frames().empty());
  EXPECT_FALSE(plugin.ZoomPending);
}

TEST_F(Creation, AFailingHostCallIsReportedAndTheWindowStaysOpen) {
  FinishWizard(L"SUN ZENITH ANGLE", 3);
  // Armed before the command and cleared straight after it, so the fault strikes only the set-up
  // and not the checks that follow.
  scenario->Context()->FailMember(Vormek::Interface::CXColormapLegend, 5);  // the legend title, in the set-up
  // Lined up in advance for the error box, which would otherwise have no answer.
  driver.Answer(IDOK);
  RunCommand();
  scenario->Context()->ClearFaults();
  ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  ASSERT_EQ(NewBoxes().size(), 1u);
  EXPECT_NE(NewBoxes()[0].Find(L"CXColormapLegend"), -1) << NewBoxes()[0].ToUtf8();
  EXPECT_EQ(Frames(), std::vector<std::string>{"CChildFrameMapColormap"});
  // The window exists by the time the title fails, but the zoom is requested only after a set-up
  // that went through.
  EXPECT_FALSE(plugin.ZoomPending);
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
  EXPECT_FALSE(CAutoSave::IsInhibited());
}

TEST_F(Creation, AStoredLabelFormatIsDrawnOnlyThroughTheLegendsParser) {
  // As a printf format this would take the double for a string pointer and then write through
  // another argument. The text is stored unchanged in the legend, and only the parser turns it
  // down, giving three decimals: 12.5 becomes 12.500.
  conf->WriteProfileStringW(L"Colormaps", L"LabelFormat", L"%s%n");
  FinishWizard(L"SUN ZENITH ANGLE", 3);
  RunCommand();
  ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
  CMapViewColormap* view = OnlyView();
  ASSERT_NE(view, nullptr);
  model::Colormap& layer = Layer(*view);
  EXPECT_EQ(layer.legend->labelFormat, L"%s%n");
  EXPECT_EQ(model::FormatLabel(layer.legend->labelFormat, 12.5), "12.500");
  // Painting the window draws the legend with it, and nothing is read as a string.
  view->Invalidate();
  // Paints at once instead of waiting for a message loop, so a fault in drawing the legend shows
  // up inside this test.
  view->UpdateWindow();
  EXPECT_NE(view->GetSurface(), nullptr);
}

}  // namespace
