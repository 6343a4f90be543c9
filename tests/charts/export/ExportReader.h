#pragma once
// An exported chart file, read back, compared with the chart's series as the kit holds them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ReadExport.h"
#include "controls/ChartControl.h"
#include "controls/ChartDataExport.h"

namespace exporttest {

// How close a number read back must be: exact for the XML spreadsheet's 17 digits, 1e-15
// relative for the workbook's 16 (libxlsxwriter), 5e-9 for the comma-separated file's 8 decimals.
inline void ExpectNumber(double expected, const nlohmann::json& got, const char* kind, const std::string& where) {
  ASSERT_TRUE(got.is_number()) << where << ": " << got.dump();
  const double v = got.get<double>();
  if (std::string(kind) == "xml") {
    EXPECT_EQ(v, expected) << where;
  } else if (std::string(kind) == "xlsx") {
    EXPECT_LE(std::fabs(v - expected), 1e-15 * std::fabs(expected)) << where << ": " << v << " vs " << expected;
  } else {
    EXPECT_LE(std::fabs(v - expected), 5e-9) << where << ": " << v << " vs " << expected;
  }
}

inline std::vector<CString> SeriesNamesOf(CChartControl& chart) {
  std::vector<CString> names;
  auto* all = chart.GetContent()->GetSeries();
  for (int i = 0; i < all->GetCount(); ++i) names.push_back(all->GetAt(i)->GetName());
  return names;
}

// Every sheet (only the first series for "csv"): its name, the header and each point's argument
// and first value.
inline void ExpectFileMatchesChart(CChartControl& chart, const nlohmann::json& read, const char* kind) {
  ASSERT_TRUE(read.contains("sheets"));
  const nlohmann::json& sheets = read["sheets"];
  auto* all = chart.GetContent()->GetSeries();
  const bool csv = std::string(kind) == "csv";
  const int expectedSheets = csv ? 1 : all->GetCount();
  ASSERT_EQ(static_cast<int>(sheets.size()), expectedSheets);
  const std::vector<CString> names = ExportSheetNames(SeriesNamesOf(chart));
  for (int s = 0; s < expectedSheets; ++s) {
    const nlohmann::json& sheet = sheets[static_cast<size_t>(s)];
    if (!csv) {
      EXPECT_EQ(sheet["name"].get<std::string>(), names[static_cast<size_t>(s)].ToUtf8());
    }
    const CXTPChartSeriesPointCollection* points = all->GetAt(s)->GetPoints();
    const nlohmann::json& rows = sheet["rows"];
    ASSERT_EQ(static_cast<int>(rows.size()), points->GetCount() + 1) << "sheet " << s;
    // An empty header is a blank cell to the workbook's reader.
    auto text = [](const nlohmann::json& cell) { return cell.is_null() ? std::string() : cell.get<std::string>(); };
    EXPECT_EQ(text(rows[0][0]), chart.GetXAxisName().ToUtf8());
    EXPECT_EQ(text(rows[0][1]), chart.GetYAxisName().ToUtf8());
    for (int j = 0; j < points->GetCount(); ++j) {
      const nlohmann::json& row = rows[static_cast<size_t>(j) + 1];
      ASSERT_EQ(row.size(), 2u) << "row " << j + 2;
      const std::string where = std::string(kind) + " sheet " + std::to_string(s) + " row " + std::to_string(j + 2);
      ExpectNumber(points->GetAt(j)->GetArgumentValue(), row[0], kind, where);
      ExpectNumber(points->GetAt(j)->GetValue(0), row[1], kind, where);
    }
  }
}

}  // namespace exporttest
