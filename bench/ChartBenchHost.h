#pragma once
// The stand-in host of the chart benchmarks: the default scenario on the main map, a
// session-only settings store, the span from the scenario's start over a number of days.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BareCairoBaseline.h"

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

// The main of a chart benchmark against the bare-cairo baseline: both paths as Google
// benchmarks, then the best of three of each and their ratio; the exit code fails past the
// limit (the chart's best time into chartSecondsOut when given). chart (host, png) and bare (host, png) each write
// their picture into the temporary folder as name_chart.png and name_bare.png.
template <class Chart, class Bare>
int RunChartAgainstBareCairo(int argc, char** argv, const std::string& name, Chart chart, Bare bare,
                             const char* measured, double limit, double* chartSecondsOut = nullptr) {
  const std::filesystem::path tmp = std::filesystem::temp_directory_path();
  const std::string chartPng = (tmp / (name + "_chart.png")).string(), barePng = (tmp / (name + "_bare.png")).string();
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark((name + "_chart").c_str(), [&](benchmark::State& state) {
    ChartBenchHost h;
    for (auto _ : state) chart(h, chartPng);
  })->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((name + "_model_and_bare_cairo").c_str(), [&](benchmark::State& state) {
    ChartBenchHost h;
    for (auto _ : state) bare(h, barePng);
  })->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  ChartBenchHost h;
  const double chartSeconds = BestSeconds(3, [&] { chart(h, chartPng); });
  const double bareSeconds = BestSeconds(3, [&] { bare(h, barePng); });
  if (chartSecondsOut) *chartSecondsOut = chartSeconds;
  const int rc =
      ReportRatio(measured, chartSeconds, "model samples + bare cairo reduced polyline + PNG", bareSeconds, limit);
  benchmark::Shutdown();
  return rc;
}

}  // namespace benchsupport
