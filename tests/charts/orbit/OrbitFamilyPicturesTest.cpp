// Pictures of the element, nodal-period, eclipse and solar-panel charts in out/charts/ for
// people to look at, each checked by structure: title, value-axis name, series names and, for
// the nodal period, the labelled nominal band.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>

#include "DesignedOrbits.h"
#include "OrbitChartHost.h"
#include "controls/ChartControlOrbitEclipse.h"
#include "controls/ChartControlOrbitElements.h"
#include "controls/ChartControlSolarPanel.h"
#include "controls/ChartTypes.h"
#include "xtp/chart/ChartPainter.h"
#include "xtp/draw/RecordingRenderer.h"

using namespace orbittest;

namespace {

// Maps a chart type number to its class and returns it through the family's base pointer. An
// unlisted number gives null, and the test below uses the result without checking, so a new type
// needs its case here before it joins the picture list.
std::unique_ptr<CChartControlOrbit> MakeFamilyChart(int type, DATE a, DATE b) {
  // Takes the concrete pointer so that ElementSet can be set before the chart is handed on as a
  // CChartControlOrbit, and ownership moves along with it.
  auto elements = [&](auto chart, int set) {
    chart->ElementSet = set;
    return std::unique_ptr<CChartControlOrbit>(std::move(chart));
  };
  // The same element is charted under two numbers that differ in the set: 23 and 30 are both RAAN,
  // with set 3 and set 2. Type 35 passes 0 instead of this value.
  const int set = type <= 26 ? 3 : 2;
  switch (type) {
    case 0: return std::make_unique<CChartControlOrbitNodalPeriod>(a, b);
    case 12: return std::make_unique<CChartControlOrbitEclipseTime>(a, b);
    case 13: return std::make_unique<CChartControlOrbitEclipsePercent>(a, b);
    case 20:
    case 27: return elements(std::make_unique<CChartControlOrbitSemiMajorAxis>(a, b), set);
    case 21:
    case 28: return elements(std::make_unique<CChartControlOrbitEccentricity>(a, b), set);
    case 22:
    case 29: return elements(std::make_unique<CChartControlOrbitInclination>(a, b), set);
    case 23:
    case 30: return elements(std::make_unique<CChartControlOrbitRAAN>(a, b), set);
    case 24:
    case 31: return elements(std::make_unique<CChartControlOrbitArgPerigee>(a, b), set);
    case 25:
    case 33: return elements(std::make_unique<CChartControlOrbitApogeeRadius>(a, b), set);
    case 26:
    case 34: return elements(std::make_unique<CChartControlOrbitPerigeeRadius>(a, b), set);
    case 32: return elements(std::make_unique<CChartControlOrbitTrueAnonaly>(a, b), 2);
    case 35: return elements(std::make_unique<CChartControlOrbitRadiusVector>(a, b), 0);
    case 66: return std::make_unique<CChartControlSolarPanelPower>(a, b);
    case 67: return std::make_unique<CChartControlSolarPanelEnergy>(a, b);
    default: return nullptr;
  }
}

// Matches a part of a drawn text, so a row can name the start of a label without its day and orbit
// counts.
bool ShowsTextContaining(const drawkit::RecordingRenderer& rec, const std::string& part) {
  for (const auto& t : rec.texts)
    if (t.text.find(part) != std::string::npos) return true;
  return false;
}

// One picture to draw. A null file takes the name from the chart type, and a null mustShow skips
// that check. The x value goes to XAxisType and also picks the time span.
struct Picture {
  int type;
  const wchar_t* satellite;
  bool designed;  // from the designed-orbit scenario
  int x;
  const char* file;
  const char* mustShow;  // a text the picture must carry besides title, axis name and series
};

}  // namespace

TEST(Pictures, EachElementEclipseAndSolarPanelChart) {
  OrbitChartHost defaults;
  OrbitChartHost designed(model::LoadScenarioText(kDesignedOrbits, "designed.json"));
  // Pictures go to the build tree. Creating a directory that already exists is no error, so reruns
  // overwrite the earlier images.
  auto dir = std::filesystem::path(CELDRA_BINARY_DIR) / "out" / "charts";
  std::filesystem::create_directories(dir);
  std::vector<Picture> pictures = {
      {0, L"Aster-1", false, 0, "nodal_period_sso", "Nominal SSO"},
      {0, L"Repeat", true, 0, "nodal_period_exact_repeat", "Nominal Exact Repeat"},
      {12, L"Aster-1", false, 8, "eclipse_time_per_orbit", "Orbit number"},
      {12, L"Aster-1", false, 9, "eclipse_time_per_day", "Day number"},
      {13, L"Aster-1", false, 8, "eclipse_percent_per_orbit", "Orbit number"},
      {66, L"Aster-1", false, 0, "solar_panels_power", nullptr},
      {67, L"Aster-1", false, 0, "solar_panels_energy", nullptr},
      {66, L"Tracker", true, 0, "solar_panels_power_sun_tracking", nullptr},
  };
  // Adds the sixteen types 20 to 35, each of which has a case in MakeFamilyChart.
  for (int type = 20; type <= 35; ++type) pictures.push_back({type, L"Aster-1", false, 0, nullptr, nullptr});
  for (const Picture& pic : pictures) {
    SCOPED_TRACE(pic.type);
    OrbitChartHost& host = pic.designed ? designed : defaults;
    // The eclipse charts over days, so that the count axis has orbits and days to count.
    const DATE end = pic.x == 9 ? host.Start() + 10 : pic.x == 8 ? host.Start() + 3 : host.End();
    std::unique_ptr<CChartControlOrbit> chart = MakeFamilyChart(pic.type, host.Start(), end);
    ChartParams p;
    p.ChartType = pic.type;
    p.XAxisType = pic.x;
    p.Samples = 600;
    // The parameters must be in place before AddSatellite, which takes the samples.
    chart->SetParams(p);
    chart->SetTitle(GetChartTypeDescription(pic.type));
    CSatSensorMode s = host.Selection(pic.satellite);
    chart->AddSatellite(s);
    // Stops the whole test here, because the axis titles below dereference the diagram.
    ASSERT_NE(chart->GetDiagram2D(), nullptr);
    chart->SetAxisTitle(chart->GetDiagram2D()->GetAxisY(), chart->GetYAxisName());
    chart->SetAxisTitle(chart->GetDiagram2D()->GetAxisX(), chart->GetXAxisName());

    // Painting into a recorder keeps the drawn texts, so the checks need not read pixels.
    drawkit::RecordingRenderer rec;
    chartkit::PaintChart(*chart->GetContent(), rec, {0, 0, 1000, 600});
    EXPECT_TRUE(rec.HasText(Narrow(GetChartTypeDescription(pic.type))));
    EXPECT_TRUE(rec.HasText(Narrow(chart->GetYAxisName())));
    EXPECT_TRUE(rec.HasText(Narrow(chart->GetSeriesName(s))));
    if (pic.mustShow) { EXPECT_TRUE(ShowsTextContaining(rec, pic.mustShow)) << pic.mustShow; }

    std::string name = pic.file ? pic.file : Narrow(GetChartTypeName(pic.type));
    // The cast matters because isalnum is undefined for negative char values.
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    // The type number keeps chart types apart and the name separates rows of one type, as in
    // orbit_12_eclipse_time_per_day.png.
    std::string png = (dir / ("orbit_" + std::to_string(pic.type) + "_" + name + ".png")).string();
    ASSERT_TRUE(chart->SaveAsImage(CString(png.c_str()), SIZE{1000, 600}));
    // A size floor catches a file that was written but holds next to nothing.
    EXPECT_GT(std::filesystem::file_size(png), 5000u);
  }
}
