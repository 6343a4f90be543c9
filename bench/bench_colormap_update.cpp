// A keystroke in a scale-range dialog costs a recolouring, not a recomputation: on the demo's
// revisit layer (the default scenario's visible satellites over its span), Update after a new
// scale minimum, with the cells' colours made again, against the engine's computation of the
// same layer (forced by moving the span's start and back). Both timed in this run; the
// recolouring must stay under 1/20 of the computation.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "ChartBenchHost.h"
#include "celdralib/map/MapView.h"
#include "model/map/MapControl.h"
#include "model/map/MapPainter.h"
#include "mfc/Document.h"
#include "operator/ColormapsOperator.h"
#include "plugin/ChildFrameMapColormap.h"
#include "plugin/MapViewColormap.h"
#include "resources/Resource.h"
#include "resources/Resources.h"
#include "win/Module.h"

namespace {

constexpr double kLimit = 1.0 / 20.0;

struct RevisitLayer {
  RevisitLayer() {
    AfxRegisterResources(ModuleFromAddress(reinterpret_cast<const void*>(&TessilResources)), TessilResources());
    model::InstallMapControlHost();
    host.frame.CreateEx(0, nullptr, L"Celdra", WS_OVERLAPPEDWINDOW, 0, 0, 1280, 800, nullptr, nullptr);
    host.frame.SetKelmor(host.scenario.get());
    templ = new CMultiDocTemplate(IDR_COLORMAP_DOCUMENT, RUNTIME_CLASS(CCeldraDoc),
                                  RUNTIME_CLASS(CChildFrameMapColormapRevisit), RUNTIME_CLASS(CMapViewColormap));
    host.app.AddDocTemplate(templ);
    CColormapsOperator op;
    op.Type = REVISIT_TIME;
    op.Name = L"Revisit";
    op.LegendText = GetColormapLegendTemplate(REVISIT_TIME);
    op.Start = host.scenario->clock->start;
    op.End = host.scenario->clock->end;
    CMapView* view = op.Create(templ);
    if (view) colormap = view->GetKelmor().Colormaps().Item(COleVariant(1L));
    if (colormap.m_lpDispatch) {
      colormap.Update();
      colormap.SetAutoScale(FALSE);
    }
  }
  ~RevisitLayer() {
    colormap.ReleaseDispatch();
    templ->CloseAllDocuments();
    host.frame.SetKelmor(nullptr);
    host.frame.DestroyWindow();
  }
  model::Colormap& Layer() const { return *static_cast<model::Colormap*>(colormap.m_lpDispatch); }

  // What the engine does for the layer: a new span sweeps again.
  void Compute() {
    DATE start = colormap.Start();
    colormap.SetStart(start + 1.0 / 86400.0);
    colormap.Update();
    colormap.SetStart(start);
    colormap.Update();
  }
  // What a keystroke does: a new minimum, Update, the cells coloured again.
  std::size_t Recolour() {
    step = !step;
    colormap.SetMinimum(step ? 1.0 : 0.0);
    colormap.Update();
    return model::CellColours(Layer(), *Layer().owner->colormapLayer).size();
  }

  benchsupport::ChartBenchHost host;
  CMultiDocTemplate* templ = nullptr;
  Vormek::CXColormap colormap;
  bool step = false;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RevisitLayer layer;
  if (!layer.colormap.m_lpDispatch) {
    std::printf("the revisit map window could not be made\n");
    return 1;
  }
  benchmark::RegisterBenchmark("RevisitComputation",
                               [&](benchmark::State& state) {
                                 for (auto _ : state) layer.Compute();
                               })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(2);
  benchmark::RegisterBenchmark("RecolourAfterScaleChange", [&](benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(layer.Recolour());
  })->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();

  int sweeps = layer.Layer().Sweeps();
  // The engine computes twice per Compute (there and back): half of it is one computation.
  const double computeSeconds = benchsupport::BestSeconds(3, [&] { layer.Compute(); }) / 2;
  const int sweptPerCompute = (layer.Layer().Sweeps() - sweeps) / 3;
  sweeps = layer.Layer().Sweeps();
  std::size_t cells = 0;
  const double recolourSeconds = benchsupport::BestSeconds(20, [&] { cells = layer.Recolour(); });
  const bool recomputed = layer.Layer().Sweeps() != sweeps;
  std::printf("revisit layer: %zu cells, %d sweeps per span change, %s on a scale change\n", cells, sweptPerCompute,
              recomputed ? "a sweep" : "no sweep");
  int rc = benchsupport::ReportRatio("Update after a scale change, with the cells recoloured", recolourSeconds,
                                     "the engine's computation of the revisit layer", computeSeconds, kLimit);
  if (recomputed || sweptPerCompute != 2) rc = 1;
  benchmark::Shutdown();
  return rc;
}
