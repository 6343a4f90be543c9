// The data export of the "Height" chart over 30 days at 10 s steps (259,200 points), measured in
// the same run against bare loops writing the same numbers: as a workbook against libxlsxwriter
// called directly (header, then one number per cell), as comma-separated values against
// snprintf("%0.8f,%0.8f\n") and fwrite. Fails past 1.5x either baseline.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BareCairoBaseline.h"
#include "ChartBenchHost.h"
#include "controls/ChartControlOrbitQuantities.h"
#include "controls/ChartDataExport.h"

namespace {

constexpr int kSamples = 259200;
constexpr double kLimit = 1.5;

// The chart's points and axis names copied out once, so that the bare writers run on plain vectors
// and strings and no chart call falls into their time.
struct Data {
  std::vector<std::pair<double, double>> points;
  std::string x, y;
};

// Reads only the first series, so the chart must have been through Refresh before; x is a point's
// argument and y its first value.
Data PointsOf(CChartControl& chart) {
  Data d{{}, chart.GetXAxisName().ToUtf8(), chart.GetYAxisName().ToUtf8()};
  const CXTPChartSeriesPointCollection* points = chart.GetContent()->GetSeries()->GetAt(0)->GetPoints();
  for (int i = 0; i < points->GetCount(); ++i)
    d.points.emplace_back(points->GetAt(i)->GetArgumentValue(), points->GetAt(i)->GetValue(0));
  return d;
}

// Row 0 holds the header and the points start at row 1, so 259,200 points end at zero-based row
// 259,200, well inside a worksheet's 1,048,576 rows.
void BareWorkbook(const Data& d, const std::string& path) {
  lxw_workbook* wb = workbook_new(path.c_str());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Aster-1.Nominal");
  lxw_format* header = workbook_add_format(wb);
  format_set_bold(header);
  format_set_bg_color(header, 0xFFFF00);
  lxw_format* data = workbook_add_format(wb);
  format_set_bg_color(data, 0xFFFFFF);
  worksheet_write_string(ws, 0, 0, d.x.c_str(), header);
  worksheet_write_string(ws, 0, 1, d.y.c_str(), header);
  lxw_row_t row = 1;
  for (const auto& [x, y] : d.points) {
    worksheet_write_number(ws, row, 0, x, data);
    worksheet_write_number(ws, row, 1, y, data);
    ++row;
  }
  // Closing is what assembles and writes the file, so it has to stay inside the timed run; it also
  // frees the workbook with its sheet and formats, and none of them may be used afterwards.
  if (workbook_close(wb) != LXW_NO_ERROR) std::fprintf(stderr, "bare workbook failed\n");
}

void BareCsv(const Data& d, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "%s,%s\n", d.x.c_str(), d.y.c_str());
  // Room for the longest line: the largest double prints as 309 digits, a point and 8 decimals,
  // 319 characters with a sign, so two of them with comma, newline and terminator take 641.
  char line[720];
  for (const auto& [x, y] : d.points) {
    int n = std::snprintf(line, sizeof line, "%0.8f,%0.8f\n", x, y);
    std::fwrite(line, 1, static_cast<size_t>(n), f);
  }
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  benchsupport::ChartBenchHost h;
  CChartControlOrbitHeight chart(h.start, h.end);
  ChartParams p;
  p.ChartType = 1;
  p.Samples = kSamples;
  chart.SetParams(p);
  CSatSensorMode s = h.Selection(L"Aster-1");
  chart.Refresh(s, L"Satellite orbit height");
  const Data data = PointsOf(chart);
  // Both sides must write the same number of rows for the ratio to mean anything; this returns
  // before a temporary file exists.
  if (data.points.size() != static_cast<size_t>(kSamples)) {
    std::printf("FAILED: the chart holds %zu points, not %d\n", data.points.size(), kSamples);
    return 1;
  }
  const std::filesystem::path tmp = std::filesystem::temp_directory_path();
  const std::string xlsx = (tmp / "bench_data_export.xlsx").string(), bareXlsx = (tmp / "bench_data_export_bare.xlsx").string();
  const std::string csv = (tmp / "bench_data_export.csv").string(), bareCsv = (tmp / "bench_data_export_bare.csv").string();
  // The lambdas share the one chart and the one copy of its points by reference, so Refresh stays
  // outside every timing. Each writes to its own path, and repeated runs reuse that path.
  auto exportXlsx = [&] { ExportChartToFile(&chart, CString(xlsx), kExportWorkbook); };
  auto exportCsv = [&] { ExportChartToFile(&chart, CString(csv), kExportCsv); };
  auto bareXlsxRun = [&] { BareWorkbook(data, bareXlsx); };
  auto bareCsvRun = [&] { BareCsv(data, bareCsv); };

  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("export_workbook", [&](benchmark::State& st) { for (auto _ : st) exportXlsx(); })
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("bare_libxlsxwriter", [&](benchmark::State& st) { for (auto _ : st) bareXlsxRun(); })
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("export_csv", [&](benchmark::State& st) { for (auto _ : st) exportCsv(); })
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("bare_snprintf_fwrite", [&](benchmark::State& st) { for (auto _ : st) bareCsvRun(); })
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  using benchsupport::BestSeconds;
  // The exit code comes from these separate timings, not from the benchmark library's figures
  // above.
  int rc = benchsupport::ReportRatio("Data export as a workbook, 259200 points", BestSeconds(3, exportXlsx),
                                     "bare libxlsxwriter loop, same numbers", BestSeconds(3, bareXlsxRun), kLimit);
  // Or-ing keeps a failure of the workbook comparison when this one passes, and both get reported.
  rc |= benchsupport::ReportRatio("Data export as comma-separated values, 259200 points", BestSeconds(3, exportCsv),
                                  "bare snprintf + fwrite loop, same numbers", BestSeconds(3, bareCsvRun), kLimit);
  // With an error code, remove does not throw, so a file that is missing or cannot be deleted
  // leaves the result as it is.
  std::error_code ec;
  for (const std::string& f : {xlsx, bareXlsx, csv, bareCsv}) std::filesystem::remove(f, ec);
  return rc;
}
