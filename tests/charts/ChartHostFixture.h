#pragma once
// A stand-in host for chart windows: fresh settings in a temporary folder, the application and
// its main frame, Lumara's resources and the chart document template.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ChartTestFamily.h"
#include "TempSettings.h"
#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"
#include "brindel/LogFile.h"
#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "mfc/Document.h"
#include "mfc/Resources.h"
#include "plugin/ChartView.h"
#include "plugin/ChildFrameChart.h"
#include "resources/Resource.h"
#include "resources/Resources.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace charttest {

class ChartHost : public ::testing::Test, protected TempSettings {
protected:
  void SetUp() override {
    // Registered once: the test program holds Lumara's resources as the plug-in's module would.
    static const bool registered = [] {
      AfxRegisterResources(ModuleFromAddress(reinterpret_cast<const void*>(&LumaraResources)), LumaraResources());
      return true;
    }();
    (void)registered;
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"Celdra", WS_OVERLAPPEDWINDOW, 0, 0, 1280, 800, nullptr, nullptr));
    app.m_pMainWnd = &frame;
    templ = new CMultiDocTemplate(IDR_CHARTS_DOCUMENT, RUNTIME_CLASS(CCeldraDocBase), RUNTIME_CLASS(CChildFrameChart),
                                  RUNTIME_CLASS(CChartView));
    app.AddDocTemplate(templ);  // the application owns it
  }
  void TearDown() override {
    if (templ) templ->CloseAllDocuments();
    frame.DestroyWindow();
    app.m_pMainWnd = nullptr;
    CloseSettings();
  }

  // A new chart window titled `title` showing a height chart of the fixture's satellites, one
  // series each; null when the window could not be opened.
  CChartView* OpenHeightChart(const ChartScenario& scenario, const wchar_t* title, const std::vector<int>& satellites,
                              int chartType = 0) {
    CDocument* doc = templ->OpenDocumentFile(nullptr);
    if (!doc) return nullptr;
    doc->SetTitle(title);
    auto* child = DYNAMIC_DOWNCAST(CChildFrameChart, frame.MDIGetActive());
    auto* view = child ? DYNAMIC_DOWNCAST(CChartView, child->GetActiveView()) : nullptr;
    if (!view) return nullptr;
    view->SetChart(new CHeightTestChart(scenario.start, scenario.end));
    ChartParams params;
    params.ChartType = chartType;
    params.Samples = 50;
    for (int s : satellites) {
      CSatSensorMode selection = scenario.Selection(s);
      view->InitChart(selection, params);
    }
    return view;
  }

  CCeldraAppBase app;
  CMainFrameBase frame;
  CMultiDocTemplate* templ = nullptr;
};

}  // namespace charttest
