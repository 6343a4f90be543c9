// The latency colour map's input built for the default scenario over 10 and 30 days, every
// stretch selected: the builder's pass search grows with swath pieces x passes, so the two spans
// show how it scales. No target: the times are printed for the record.
#include <chrono>
#include <cstdio>

#include "celdralib/CeldraApp.h"
#include "celdralib/MainFrame.h"
#include "model/scenario/ScenarioFile.h"
#include "operator/LatencyInput.h"
#include "types/ColormapTypes.h"

int main() {
  for (double days : {10.0, 30.0}) {
    CCeldraAppBase app;
    CMainFrameBase frame;
    auto scenario = model::LoadDefaultScenario();
    Vormek::CKelmor map(scenario.AddRefed());
    app.m_pMainWnd = &frame;
    frame.SetKelmor(map);
    const DATE start = scenario->clock->start;
    const auto t0 = std::chrono::steady_clock::now();
    LatencyInput input;
    Vormek::CXSwaths out;
    Vormek::CXSwaths list = CollectLatencySwaths(input, out, map, start, start + days,
                                                 LATENCY_TASKING | LATENCY_DOWNLINK | LATENCY_DELIVERY, 1500.0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    long passes = 0, withDownlink = 0, withTasking = 0;
    for (const auto& record : input.Records) passes += record->Tasks.m_lpDispatch ? record->Tasks.Count() : 0;
    const long pieces = list.m_lpDispatch ? list.Count() : 0;
    for (long i = 1; i <= pieces; ++i) {
      Vormek::CXSwathLatency latency = Vormek::CXSwath(list.Item(COleVariant(i))).Latency();
      withDownlink += latency.Downlink().Time() != 0;
      withTasking += latency.Tasking().Time() != 0;
    }
    std::printf(
        "latency build %2.0f days: %.3f s, %zu records, %ld passes, %ld swath pieces (%ld with a downlink, %ld "
        "with a tasking pass)\n",
        days, seconds, input.Records.size(), passes, pieces, withDownlink, withTasking);
    frame.SetKelmor(Vormek::CKelmor());
    app.m_pMainWnd = nullptr;
  }
  return 0;
}
