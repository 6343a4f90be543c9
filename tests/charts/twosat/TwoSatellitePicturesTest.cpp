// Pictures of the two-satellite charts in out/charts/ for people to look at, each checked by
// structure: title, value-axis name and the pair's series name; the folded one in pieces.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>

#include "PairCharts.h"
#include "controls/ChartControlSatellitesRange.h"
#include "controls/ChartTypes.h"
#include "tests/charts/orbit/OrbitChartHost.h"
#include "xtp/chart/ChartPainter.h"
#include "xtp/draw/RecordingRenderer.h"

using namespace orbittest;
using twosattest::MakePairChart;

namespace {

// One row of the picture table. x carries an XAxisType value, and hours is the length of the
// charted span counted from the host's start time.
struct Picture {
  int type;
  const wchar_t* first;
  const wchar_t* second;
  int x;
  double hours;
};

}  // namespace

TEST(Pictures, EachTwoSatelliteChart) {
  OrbitChartHost host;
  auto dir = std::filesystem::path(CELDRA_BINARY_DIR) / "out" / "charts";
  // Already existing folders are no error, so repeated runs write into the same place.
  std::filesystem::create_directories(dir);
  const Picture pictures[] = {
      {48, L"Aster-1", L"Lyra-A", XAxisType::TimeUtc, 24},
      {48, L"Aster-1", L"Lyra-A", XAxisType::FoldedToOneOrbit, 12},
      {49, L"Aster-1", L"Lyra-A", XAxisType::TimeUtc, 6},
      {50, L"Aster-1", L"Lyra-A", XAxisType::TimeUtc, 6},
      {51, L"Aster-1", L"Lyra-A", XAxisType::TimeUtc, 6},
      {52, L"Aster-1", L"Lyra-A", XAxisType::TimeUtc, 6},
      {53, L"Lyra-A", L"Lyra-B", XAxisType::TimeUtc, 24},
      {54, L"Aster-1", L"Aster-2", XAxisType::TimeUtc, 24},
      {55, L"Aster-1", L"Aster-2", XAxisType::TimeUtc, 24},
      {57, L"Aster-1", L"Lyra-A", XAxisType::TimeUtc, 6},
  };
  for (const Picture& pic : pictures) {
    SCOPED_TRACE(pic.type);
    // Times count in days, so 6 hours adds 0.25 to the start.
    auto chart = MakePairChart(pic.type, host.Start(), host.Start() + pic.hours / 24.0);
    ChartParams p;
    p.ChartType = pic.type;
    p.XAxisType = pic.x;
    p.Samples = 720;
    chart->SetParams(p);
    chart->SetTitle(GetChartTypeDescription(pic.type));
    CSatSensorMode a = host.Selection(pic.first), b = host.Selection(pic.second);
    chart->AddSatellitePair(a, b);
    // Fatal, because the diagram is dereferenced on the next statement.
    ASSERT_NE(chart->GetDiagram2D(), nullptr);
    // The value name the data export shows, on the axis for the picture.
    chart->SetAxisTitle(chart->GetDiagram2D()->GetAxisY(), chart->GetYAxisName());
    // The folded chart is left out here since its argument axis must show its own title, checked
    // below.
    if (pic.x == XAxisType::TimeUtc) chart->SetAxisTitle(chart->GetDiagram2D()->GetAxisX(), L"Time (UTC)");
    EXPECT_GT(chart->GetValueCount(), 0);

    drawkit::RecordingRenderer rec;
    chartkit::PaintChart(*chart->GetContent(), rec, {0, 0, 1000, 600});
    EXPECT_TRUE(rec.HasText(Narrow(GetChartTypeDescription(pic.type))));
    EXPECT_TRUE(rec.HasText(Narrow(chart->GetYAxisName())));
    EXPECT_TRUE(rec.HasText(Narrow(chart->GetPairSeriesName(a, b))));
    if (pic.x == XAxisType::FoldedToOneOrbit) {
      // A single pair was added, so seven or more series means its curve was split.
      EXPECT_GE(DataSeries(*chart).size(), 7u);
      EXPECT_TRUE(rec.HasText("Time since Anx (sec)"));
    }

    // Two rows share type 48; without the suffix the folded picture would overwrite the plain one.
    std::string name = Narrow(GetChartTypeName(pic.type));
    if (pic.x == XAxisType::FoldedToOneOrbit) name += " per orbit";
    // The cast matters because isalnum is undefined for negative char values. " per orbit" ends up
    // as "_per_orbit".
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    std::string png = (dir / ("twosat_" + std::to_string(pic.type) + "_" + name + ".png")).string();
    // Fatal, because file_size throws when the file is missing.
    ASSERT_TRUE(chart->SaveAsImage(CString(png.c_str()), SIZE{1000, 600}));
    EXPECT_GT(std::filesystem::file_size(png), 5000u);
  }
}
