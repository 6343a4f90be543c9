/*
 * Sets up the application objects a chart needs, without a real window, and reads finished charts
 * back. OrbitChartHost joins the application, its main frame and a scenario, so that charts and
 * tests reach the same map through the frame. A test picks a satellite with Selection, builds a
 * chart over a span, often Start to End, and collects the plotted series with DataSeries. The host
 * must outlive the charts and wrappers taken from it.
 */
#pragma once
// What the orbit charts' tests share: a host with a main map showing a scenario (the default
// one unless given), a session-only settings store, the 17 quantity charts by chart type, and
// reading a built chart back (its data series, their points).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brindel/App.h"
#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "controls/ChartControlOrbitQuantities.h"
#include "model/scenario/Scenario.h"
#include "model/scenario/ScenarioFile.h"

namespace orbittest {

struct OrbitChartHost {
  // The frame becomes the main window first and then receives the map. The map wraps the same
  // object the scenario member holds, so ModelSatellite and Satellite look at one model.
  explicit OrbitChartHost(model::Ref<model::Kelmor> s = model::LoadDefaultScenario()) : scenario(std::move(s)) {
    app.m_pMainWnd = &frame;
    frame.SetKelmor(Vormek::CKelmor(scenario.AddRefed()));
  }
  // Undoes the links before the members go. Members are destroyed in reverse order, scenario and
  // frame before app, so app would otherwise be left pointing at a destroyed frame.
  ~OrbitChartHost() {
    frame.SetKelmor(Vormek::CKelmor());
    app.m_pMainWnd = nullptr;
  }
  // The application points to this object's own frame and the settings store to its own log, so a
  // copy would refer to the wrong host.
  OrbitChartHost(const OrbitChartHost&) = delete;
  OrbitChartHost& operator=(const OrbitChartHost&) = delete;

  Vormek::CKelmor Map() const { return frame.GetKelmor(); }
  Vormek::CXSatellite Satellite(const wchar_t* name) const { return Map().SatelliteByName(name); }
  // The satellite with its current orbit, as the chart view hands it over.
  CSatSensorMode Selection(const wchar_t* name) const {
    CSatSensorMode s({}, Satellite(name));
    // Constructing the selection does not give it an orbit; it has to be set separately.
    s.SetOrbit(s.GetSatellite().Orbit());
    return s;
  }
  // The name must exist in the scenario, since the result is dereferenced directly.
  model::Satellite& ModelSatellite(const wchar_t* name) const { return *scenario->SatelliteByName(name); }
  const model::SunEphemeris& Sun() const { return scenario->Context()->Sun(); }
  DATE Start() const { return scenario->clock->start; }
  DATE End() const { return scenario->clock->end; }
  void ShowAverage(bool on) { conf.WriteProfileBool(L"Charts", L"ShowAverage", on); }

  // Declaration order matters: conf takes the address of log, and services those of both.
  CLogFile log;
  CConfigurationManager conf{std::filesystem::path(), &log};
  TAppServices services{&conf, &log};
  CCeldraAppBase app;
  CMainFrameBase frame;
  model::Ref<model::Kelmor> scenario;
};

// The quantity charts by chart type, as the chart creators make them.
inline std::unique_ptr<CChartControlOrbit> MakeQuantityChart(int type, DATE start, DATE end) {
  // Types 12 and 13 have no quantity chart and give null, as does any other number not listed.
  // Keep the cases in step with kQuantityChartTypes.
  switch (type) {
    case 1: return std::make_unique<CChartControlOrbitHeight>(start, end);
    case 2: return std::make_unique<CChartControlOrbitHeightApogee>(start, end);
    case 3: return std::make_unique<CChartControlOrbitHeightPerigee>(start, end);
    case 4: return std::make_unique<CChartControlOrbitVelocity>(start, end);
    case 5: return std::make_unique<CChartControlOrbitVelocityOnGround>(start, end);
    case 6: return std::make_unique<CChartControlOrbitAcceleration>(start, end);
    case 7: return std::make_unique<CChartControlOrbitMLST>(start, end);
    case 8: return std::make_unique<CChartControlOrbitMLSTDrift>(start, end);
    case 9: return std::make_unique<CChartControlOrbitBetaAngle>(start, end);
    case 10: return std::make_unique<CChartControlOrbitSunLimbAngle>(start, end);
    case 11: return std::make_unique<CChartControlOrbitSunGlint>(start, end);
    case 14: return std::make_unique<CChartControlOrbitLatitude>(start, end);
    case 15: return std::make_unique<CChartControlOrbitLongitude>(start, end);
    case 16: return std::make_unique<CChartControlOrbitSZACutoff>(start, end);
    case 17: return std::make_unique<CChartControlOrbitGroundTrackAzimuth>(start, end);
    case 18: return std::make_unique<CChartControlOrbitArgLatitude>(start, end);
    case 19: return std::make_unique<CChartControlOrbitMeanMotion>(start, end);
    default: return nullptr;
  }
}
inline constexpr int kQuantityChartTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19};

// The pointers refer to series inside the chart, so they may not be used after it is destroyed.
inline std::vector<CXTPChartSeries*> DataSeries(CChartControl& chart) {
  std::vector<CXTPChartSeries*> out;
  auto* all = chart.GetContent()->GetSeries();
  for (int i = 0; i < all->GetCount(); ++i)
    if (!CChartControl::IsReferenceSeries(all->GetAt(i))) out.push_back(all->GetAt(i));
  return out;
}

// Unlike DataSeries, this includes the reference series.
inline std::vector<CString> SeriesNames(CChartControl& chart) {
  std::vector<CString> out;
  auto* all = chart.GetContent()->GetSeries();
  for (int i = 0; i < all->GetCount(); ++i) out.push_back(all->GetAt(i)->GetName());
  return out;
}

// Cuts each wide character to one byte, which is exact for ASCII text and loses the upper bits of
// anything else.
inline std::string Narrow(const CString& s) {
  std::string out;
  for (int i = 0; i < s.GetLength(); ++i) out.push_back(static_cast<char>(s[i]));
  return out;
}

}  // namespace orbittest
