// 10^6 samples of the "Height" chart, whole process: the celdra host started on a script that
// takes the menu to the chart and writes its PNG, against matplotlib's whole process (start-up,
// import, reading the points, drawing, savefig) on the same heights, in the same run. Fails past
// 0.5x matplotlib's time or 64 MiB of peak memory.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Matplotlib.h"
#include "halvex/Units.h"
#include "model/orbits/OrbitQuantities.h"
#include "model/scenario/Scenario.h"
#include "model/scenario/ScenarioFile.h"

namespace {
constexpr int kSamples = 1000000;
constexpr int kWidth = 1200, kHeight = 800;
constexpr double kTimeLimit = 0.5, kPeakLimitMiB = 64.0;

std::filesystem::path BinDir() { return std::filesystem::canonical("/proc/self/exe").parent_path(); }

// The way the demo takes to the chart, with 10^6 samples.
std::string Script(const std::filesystem::path& png) {
  return "menu\n"
         "command 40804\n"
         "expect-page 10617\n"
         "select 10603 Orbit\n"
         "select 10602 \"Height\"\n"
         "next\n"
         "expect-page 10685\n"
         "check 10652 off\n"
         "select 10619 Aster-1\n"
         "next\n"
         "expect-page 10686\n"
         "select 10604 \"Time UTC\"\n"
         "type 10608 " +
         std::to_string(kSamples) +
         "\n"
         "check 10656 off\n"
         "finish\n"
         "command 32771\n"
         "file \"" +
         png.string() + "\"\n";
}

// Best of three whole processes.
benchsupport::ProcessRun Best(const std::vector<std::string>& argv) {
  benchsupport::ProcessRun best;
  best.seconds = 1e300;
  for (int k = 0; k < 3; ++k) {
    benchsupport::ProcessRun r = benchsupport::RunProcess(argv);
    if (!WIFEXITED(r.status) || WEXITSTATUS(r.status) != 0) return r;
    if (r.seconds < best.seconds) best = r;
  }
  return best;
}
}  // namespace

int main() {
  const std::filesystem::path tmp =
      std::filesystem::temp_directory_path() / ("celdra_bench_million_" + std::to_string(getpid()));
  std::filesystem::create_directories(tmp);
  const std::filesystem::path script = tmp / "chart.txt", png = tmp / "height.png", settings = tmp / "settings.ini";
  std::ofstream(script) << Script(png);
  const benchsupport::ProcessRun ours =
      Best({(BinDir() / "celdra").string(), "--plugins", (BinDir().parent_path() / "plugins").string(), "--settings",
            settings.string(), script.string()});
  const bool wrote = std::filesystem::exists(png);
  if (!WIFEXITED(ours.status) || WEXITSTATUS(ours.status) != 0 || !wrote) {
    std::printf("FAILED: celdra did not draw the chart (status %d)\n%s", ours.status, ours.output.c_str());
    std::filesystem::remove_all(tmp);
    return 1;
  }

  // matplotlib gets the same heights, computed here outside its timing.
  model::Ref<model::Kelmor> scenario = model::LoadDefaultScenario();
  const DATE start = scenario->clock->start, end = scenario->clock->end;
  const model::Trajectory& path = scenario->SatelliteByName(L"Aster-1")->CurrentOrbit()->PathAt(start);
  std::vector<double> days(kSamples), km(kSamples);
  for (int i = 0; i < kSamples; ++i) {
    days[static_cast<size_t>(i)] = start + (end - start) * i / (kSamples - 1);
    km[static_cast<size_t>(i)] = Kilometres(model::HeightM(path, days[static_cast<size_t>(i)]));
  }
  const std::filesystem::path points = tmp / "points.f64", mplPng = tmp / "mpl.png";
  benchsupport::WritePoints(points, days, km);
  const benchsupport::ProcessRun theirs =
      Best({benchsupport::kPython, benchsupport::MatplotlibScript().string(), points.string(), mplPng.string(),
            std::to_string(kWidth), std::to_string(kHeight), "1"});
  std::filesystem::remove_all(tmp);
  if (!WIFEXITED(theirs.status) || WEXITSTATUS(theirs.status) != 0) {
    std::printf(
        "FAILED: matplotlib did not run (%s with python3-matplotlib; scripts/install-deps --bench installs it)\n",
        benchsupport::kPython);
    return 1;
  }
  bool ok = benchsupport::ReportAgainstLimit("Height chart, 10^6 samples, whole process", ours.seconds, theirs.seconds,
                                             kTimeLimit);
  const bool small = ours.peakMiB <= kPeakLimitMiB;
  std::printf("Height chart, 10^6 samples, peak memory: ours %.1f MiB (limit %.0f), matplotlib %.1f MiB %s\n",
              ours.peakMiB, kPeakLimitMiB, theirs.peakMiB, small ? "OK" : "TOO MUCH");
  return ok && small ? 0 : 1;
}
