#pragma once
// The matplotlib comparison of the chart benchmarks: Debian's python3-matplotlib (installed by
// `scripts/install-deps --bench`) draws the same points with Agg through bench/matplotlib_chart.py.
// A missing interpreter or module is a failure of the benchmark, never a skipped comparison.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace benchsupport {

// Debian's interpreter, not whatever python3 comes first on the PATH: that is where the package is.
inline const char* kPython = "/usr/bin/python3";

inline std::filesystem::path MatplotlibScript() {
  return std::filesystem::path(CELDRA_BENCH_DIR) / "matplotlib_chart.py";
}

// Wall time and peak resident memory of a whole process.
struct ProcessRun {
  int status = -1;
  double seconds = 0.0;
  double peakMiB = 0.0;
  std::string output;  // its standard output and error
};

// Runs argv[0] with argv (no shell), its standard output and error captured into a temporary file.
inline ProcessRun RunProcess(const std::vector<std::string>& argv) {
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("celdra_bench_out_" + std::to_string(getpid()));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  ProcessRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  rusage usage{};
  if (wait4(pid, &run.status, 0, &usage) != pid) throw std::runtime_error("lost the process " + argv[0]);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  std::ifstream in(out);
  run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::filesystem::remove(out);
  return run;
}

// Writes the points as little-endian float64 pairs, the input of matplotlib_chart.py.
inline void WritePoints(const std::filesystem::path& file, const std::vector<double>& arguments,
                        const std::vector<double>& values) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (size_t i = 0; i < values.size(); ++i) {
    out.write(reinterpret_cast<const char*>(&arguments[i]), sizeof(double));
    out.write(reinterpret_cast<const char*>(&values[i]), sizeof(double));
  }
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

struct MatplotlibRun {
  double renderSavefigSeconds = 0.0;  // in process, best of the repeats
  ProcessRun process;                 // the whole process, import included
};

// matplotlib drawing the points at width x height; throws when it cannot run.
inline MatplotlibRun RunMatplotlib(const std::vector<double>& arguments, const std::vector<double>& values, int width,
                                   int height, int repeats) {
  const std::filesystem::path tmp = std::filesystem::temp_directory_path();
  const std::string stem = "celdra_bench_mpl_" + std::to_string(getpid());
  const std::filesystem::path points = tmp / (stem + ".f64"), png = tmp / (stem + ".png");
  WritePoints(points, arguments, values);
  MatplotlibRun r;
  r.process = RunProcess({kPython, MatplotlibScript().string(), points.string(), png.string(), std::to_string(width),
                          std::to_string(height), std::to_string(repeats)});
  std::filesystem::remove(points);
  std::filesystem::remove(png);
  if (!WIFEXITED(r.process.status) || WEXITSTATUS(r.process.status) != 0 ||
      std::sscanf(r.process.output.c_str(), "render_savefig_s %lf", &r.renderSavefigSeconds) != 1)
    throw std::runtime_error(std::string("matplotlib did not run (") + kPython +
                             " with python3-matplotlib; scripts/install-deps --bench installs it)");
  return r;
}

// One line of the comparison table, and whether it is within its limit.
inline bool ReportAgainstLimit(const char* what, double ours, double theirs, double limit, const char* unit = "s") {
  const double ratio = ours / theirs;
  const bool ok = ratio <= limit;
  std::printf("%s: ours %.3f %s, matplotlib %.3f %s, ratio %.3f (limit %.2f) %s\n", what, ours, unit, theirs, unit,
              ratio, limit, ok ? "OK" : "TOO SLOW");
  return ok;
}

}  // namespace benchsupport
