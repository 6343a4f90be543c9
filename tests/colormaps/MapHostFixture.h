#pragma once
// A stand-in host for colour-map windows: fresh settings, the application and its main frame
// over the default scenario, Tessil's resources and one map template per frame class.
#include <gtest/gtest.h>

#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "charts/TempSettings.h"
#include "mfc/Document.h"
#include "mfc/Exception.h"
#include "model/map/MapControl.h"
#include "model/map/MapPainter.h"
#include "model/scenario/ScenarioFile.h"
#include "plugin/ChildFrameMapColormap.h"
#include "plugin/MapViewColormap.h"
#include "resources/Resource.h"
#include "resources/Resources.h"
#include "win/Module.h"

namespace maptest {

class MapHost : public ::testing::Test, protected charttest::TempSettings {
protected:
  void SetUp() override {
    static const bool registered = [] {
      AfxRegisterResources(ModuleFromAddress(reinterpret_cast<const void*>(&TessilResources)), TessilResources());
      model::InstallMapControlHost();
      return true;
    }();
    (void)registered;
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    scenario = model::LoadDefaultScenario();
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"Celdra", WS_OVERLAPPEDWINDOW, 0, 0, 1280, 800, nullptr, nullptr));
    frame.SetKelmor(scenario.get());
    app.m_pMainWnd = &frame;
    templ = new CMultiDocTemplate(IDR_COLORMAP_DOCUMENT, RUNTIME_CLASS(CCeldraDoc),
                                  RUNTIME_CLASS(CChildFrameMapColormapDOC), RUNTIME_CLASS(CMapViewColormap));
    app.AddDocTemplate(templ);
  }
  void TearDown() override {
    if (templ) templ->CloseAllDocuments();
    frame.SetKelmor(nullptr);
    frame.DestroyWindow();
    app.m_pMainWnd = nullptr;
    CloseSettings();
  }

  // The window of a colour map of `type` with `name`, opened by the operator on docTemplate,
  // the operator copied into its view as the colour-map command does; null when none opened.
  CMapViewColormap* OpenColormap(int type, const CString& name, CDocTemplate* docTemplate) {
    CColormapsOperator op;
    op.Type = type;
    op.Name = name;
    op.LegendText = GetColormapLegendTemplate(type);
    op.Start = scenario->clock->start;
    op.End = scenario->clock->end;
    CMapView* view = nullptr;
    try {
      view = op.Create(docTemplate);
    } catch (COleDispatchException* e) {
      ADD_FAILURE() << e->GetErrorText().ToUtf8();
      e->Delete();
    }
    auto* colormapView = DYNAMIC_DOWNCAST(CMapViewColormap, view);
    if (colormapView) colormapView->Operator = op;
    return colormapView;
  }

  // The model objects behind a view's map.
  static model::Kelmor& ModelOf(const Vormek::CKelmor& map) { return *static_cast<model::Kelmor*>(map.m_lpDispatch); }

  model::Ref<model::Kelmor> scenario;
  CCeldraAppBase app;
  CMainFrameBase frame;
  CMultiDocTemplate* templ = nullptr;
};

}  // namespace maptest
