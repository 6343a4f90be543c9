#pragma once
// The stand-in host of the chart benchmarks: the default scenario on the main map, a
// session-only settings store, the span from the scenario's start over a number of days.
#include <filesystem>

#include "brindel/App.h"
#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "celdralib/SatSensorMode.h"
#include "model/scenario/Scenario.h"
#include "model/scenario/ScenarioFile.h"

namespace benchsupport {

struct ChartBenchHost {
  explicit ChartBenchHost(double days = 30.0) : end(start + days) {
    app.m_pMainWnd = &frame;
    frame.SetKelmor(Vormek::CKelmor(scenario.AddRefed()));
  }
  ~ChartBenchHost() {
    frame.SetKelmor(Vormek::CKelmor());
    app.m_pMainWnd = nullptr;
  }
  ChartBenchHost(const ChartBenchHost&) = delete;
  ChartBenchHost& operator=(const ChartBenchHost&) = delete;

  // The satellite with its current orbit, as the chart view hands it over.
  CSatSensorMode Selection(const wchar_t* name) const {
    CSatSensorMode s({}, frame.GetKelmor().SatelliteByName(name));
    s.SetOrbit(s.GetSatellite().Orbit());
    return s;
  }

  CLogFile log;
  CConfigurationManager conf{std::filesystem::path(), &log};
  TAppServices services{&conf, &log};
  CCeldraAppBase app;
  CMainFrameBase frame;
  model::Ref<model::Kelmor> scenario = model::LoadDefaultScenario();
  DATE start = scenario->clock->start;
  DATE end;
};

}  // namespace benchsupport
