// The chart road's process holds no GDAL: the map control's files load it when they need it,
// so a chart window does not pay its start-up memory and time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../ChartHostFixture.h"
#include "controls/ChartControlOrbitQuantities.h"

namespace {

bool ProcessHoldsLibrary(const std::string& stem) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("/" + stem) != std::string::npos) return true;
  return false;
}

class ChartRoadLibraries : public charttest::ChartHost {};

TEST_F(ChartRoadLibraries, AHeightChartAndItsPictureLoadNoGdal) {
  charttest::ChartScenario scenario;
  CChartView* view = OpenHeightChart(scenario, L"Heights", {1});
  ASSERT_NE(view, nullptr);
  CChartControlOrbitHeight chart(scenario.start, scenario.end);
  ChartParams p;
  p.ChartType = 1;
  p.Samples = 500;
  chart.SetParams(p);
  CSatSensorMode s = scenario.Selection(1);
  chart.Refresh(s, L"Satellite orbit height");
  const std::string png = (dir / "height.png").string();
  ASSERT_TRUE(chart.SaveAsImage(CString(png.c_str()), SIZE{600, 400}));
  EXPECT_TRUE(std::filesystem::exists(png));
  EXPECT_TRUE(ProcessHoldsLibrary("libmodel.so"));  // the check reads the right table
  EXPECT_FALSE(ProcessHoldsLibrary("libgdal.so"));
  EXPECT_FALSE(ProcessHoldsLibrary("libgeofiles.so"));
}

}  // namespace
