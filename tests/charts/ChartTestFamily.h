/*
 * Gives the chart tests a small real chart to build and inputs they control. ChartScenario parses
 * the JSON text and supplies the span for the chart's constructor and the selections to feed it.
 * BuildSeries then samples the selected orbit across that span, offers each height to the base's
 * point and value helpers, and styles the series once sampling is done. StubArgLatitudeOrbit goes
 * behind the same CXOrbit wrapper as a model orbit, so base code can be run on a scripted function
 * instead of a propagated orbit.
 */
#pragma once
// A tiny chart family for the base's tests: one series per selection sampling the orbit height
// (km) through the host's automation members, plus a fixture scenario and a stand-in orbit whose
// argument of latitude the test scripts.
#include <atomic>
#include <functional>

#include "controls/ChartControl.h"
#include "halvex/Units.h"
#include "model/scenario/Scenario.h"
#include "model/scenario/ScenarioFile.h"

namespace charttest {

class CHeightTestChart : public CChartControl {
public:
  using CChartControl::CChartControl;
  bool withAverage = false;
  int builds = 0;

  // A selection whose satellite wrapper is empty is dropped here, so it never reaches Refresh.
  void AddSatellite(CSatSensorMode& selection) override {
    if (selection.GetSatellite().m_lpDispatch) Refresh(selection, m_title);
  }
  void OnAddSatellite() override {}
  CString GetYAxisName() override { return L"Height (km)"; }
  // Samples the selection's own orbit and falls back on the satellite's orbit when the selection
  // carries none.
  CXTPChartDiagram* BuildSeries(CSatSensorMode& selection) override {
    ++builds;
    Vormek::CXOrbit orbit = selection.GetOrbit().m_lpDispatch ? selection.GetOrbit() : selection.GetSatellite().Orbit();
    CString name = GetSeriesName(selection);
    auto* series = GetContent()->GetSeries()->Add(new CXTPChartSeries());
    series->SetName(name);
    // Divides by the sample count, not by one less, so the end instant is not sampled: one day in
    // 50 samples steps 0.02 days and stops at 0.98.
    double step = (m_endTime - m_startTime) / m_params.Samples;
    for (int i = 0; i < m_params.Samples; ++i) {
      DATE t = m_startTime + i * step;
      double km = orbit.Height(t) / 1000.0;
      // A height counts towards the value statistics only if AddPoint reports that it took the
      // point.
      if (AddPoint(series->GetPoints(), orbit, m_startTime, t, km)) AddValue(km);
    }
    // Has to wait for the end of the loop, when the extremes are final.
    ApplyFlatRangeRule(m_valueMin, m_valueMax);
    ApplySeriesStyle(series, m_params);
    if (withAverage) AddAverageLine(GetContent()->GetSeries(), orbit);
    // Answers with the first series' diagram even when this call added a later one; index 0 exists
    // because a series was added above.
    return GetContent()->GetSeries()->GetAt(0)->GetDiagram();
  }
  // Open for tests.
  using CChartControl::m_valueCount;
  using CChartControl::m_valueMax;
  using CChartControl::m_valueMin;
  using CChartControl::m_valueSum;
};

// A satellite "S" on a 700 km near-polar orbit "O", a second satellite "T", and a satellite "H"
// whose orbit "L" is a list of three element sets; the span is one day from 2024-06-01.
inline const char* kChartFixture = R"({
  "timeSpan": { "start": "2024-06-01T00:00:00Z", "end": "2024-06-02T00:00:00Z" },
  "satellites": [
    { "name": "S",
      "orbits": [ { "name": "O", "epoch": "2024-06-01T00:00:00Z", "revolutionAtEpoch": 100,
          "elements": { "heightKm": 700, "eccentricity": 0.001, "inclinationDeg": 98.2,
                        "raanDeg": 40, "argPerigeeDeg": 30, "meanAnomalyDeg": 10 } } ] },
    { "name": "T",
      "orbits": [ { "name": "O2", "epoch": "2024-06-01T00:00:00Z", "revolutionAtEpoch": 1,
          "elements": { "heightKm": 500, "eccentricity": 0.0, "inclinationDeg": 51.6,
                        "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ] },
    { "name": "H",
      "orbits": [ { "name": "L", "kind": "list", "listPeriodDays": 30, "orbits": [
          { "name": "L1", "epoch": "2024-06-01T00:00:00Z", "revolutionAtEpoch": 1,
            "elements": { "semiMajorAxisKm": 7000, "eccentricity": 0, "inclinationDeg": 60, "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } },
          { "name": "L2", "epoch": "2024-06-01T12:00:00Z", "revolutionAtEpoch": 8,
            "elements": { "semiMajorAxisKm": 7010, "eccentricity": 0, "inclinationDeg": 60, "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } },
          { "name": "L3", "epoch": "2024-06-03T00:00:00Z", "revolutionAtEpoch": 30,
            "elements": { "semiMajorAxisKm": 7020, "eccentricity": 0, "inclinationDeg": 60, "raanDeg": 0, "argPerigeeDeg": 0, "meanAnomalyDeg": 0 } } ] } ] }
  ]
})";

struct ChartScenario {
  // Must stay declared before start and end: members initialise in declaration order, and both
  // read this object's clock.
  model::Ref<model::Kelmor> kelmor = model::LoadScenarioText(kChartFixture, "chart-fixture.json");
  DATE start = kelmor->clock->start;
  DATE end = kelmor->clock->end;
  // Positions count from 1, so 1 is "S" and 3 is "H". AddRefed supplies the reference that the
  // returned wrapper will release.
  Vormek::CXSatellite Satellite(int index) const {
    return Vormek::CXSatellite(model::Ref<model::Satellite>(kelmor->satellites->At(index)).AddRefed());
  }
  CSatSensorMode Selection(int index) const {
    CSatSensorMode s({}, Satellite(index));
    // Sets the orbit explicitly, so BuildSeries finds it in the selection and needs no fallback.
    s.SetOrbit(Satellite(index).Orbit());
    return s;
  }
};

// An orbit that answers only ArgumentOfLatitude (101), from a function of the instant.
class StubArgLatitudeOrbit : public IDispatch {
public:
  explicit StubArgLatitudeOrbit(std::function<double(DATE)> u) : m_u(std::move(u)) {}
  static Vormek::CXOrbit Make(std::function<double(DATE)> u) {
    // The new object already holds one reference, which the wrapper takes over; an extra AddRef
    // here would leak it.
    return Vormek::CXOrbit(new StubArgLatitudeOrbit(std::move(u)));
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    // The count is kept in a local because m_refs is gone once the object has deleted itself.
    ULONG r = --m_refs;
    if (r == 0) delete this;
    return r;
  }
  HRESULT Invoke(DISPID id, WORD flags, VARIANT* args, UINT count, VARIANT* result, EXCEPINFO* info) override {
    // Just a method call of 101 with exactly one argument is served; a property read of the same
    // number fails as member not found.
    if (id != 101 || flags != DISPATCH_METHOD || count != 1) {
      if (info) info->wCode = static_cast<WORD>(DispatchError::MemberNotFound);
      return DispatchErrorResult(DispatchError::MemberNotFound);
    }
    result->vt = VT_R8;
    result->dblVal = m_u(args[0].date);
    return 0;
  }

private:
  // Private, so the object can't live on the stack or be deleted from outside; Release is the way
  // it ends.
  virtual ~StubArgLatitudeOrbit() = default;
  std::function<double(DATE)> m_u;
  std::atomic<ULONG> m_refs{1};
};

}  // namespace charttest
