// Pictures of the antenna charts in out/charts/ for people to look at: Aster-1 seen from KIR-1
// over the default day (contact time over three days), each checked by structure first.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>

#include "../orbit/OrbitChartHost.h"
#include "controls/ChartControlAntenna.h"
#include "controls/ChartControlAntennaAz.h"
#include "controls/ChartTypes.h"
#include "xtp/chart/ChartPainter.h"
#include "xtp/draw/RecordingRenderer.h"

using namespace orbittest;

namespace {

// Maps a chart type number to its class. An unknown number gives null, and the test uses the
// result unchecked, so a type added to the picture table needs a case here as well.
std::unique_ptr<CChartControlAntenna> MakeAntennaChart(int type, DATE a, DATE b) {
  switch (type) {
    case 58: return std::make_unique<CChartControlAntennaRange>(a, b);
    case 59: return std::make_unique<CChartControlAntennaRangeRate>(a, b);
    case 60: return std::make_unique<CChartControlAntennaElevation>(a, b);
    case 61: return std::make_unique<CChartControlAntennaAzimuth>(a, b);
    case 62: return std::make_unique<CChartControlAntennaAz_El>(a, b);
    case 63: return std::make_unique<CChartControlAntennaAz_Range>(a, b);
    case 64: return std::make_unique<CChartControlAntennaAz_RangeRate>(a, b);
    case 65: return std::make_unique<CChartControlAntennaContactTime>(a, b);
    default: return nullptr;
  }
}

// One row of the picture table: the span runs for the given days from the host's start, and file
// becomes the last part of the image name.
struct Picture {
  int type;
  int x;
  int style;
  double days;
  const char* file;
};

TEST(AntennaPictures, EachAntennaChart) {
  OrbitChartHost host;
  auto dir = std::filesystem::path(CELDRA_BINARY_DIR) / "out" / "charts";
  std::filesystem::create_directories(dir);
  // Type and file together make the image name, so the pair has to be unique or a later row
  // overwrites an earlier picture: the two rows of type 60 give antenna_60_elevation.png and
  // antenna_60_elevation_per_orbit.png.
  const Picture pictures[] = {
      {58, 0, ChartStyle::Line, 1, "range"},
      {59, 0, ChartStyle::Line, 1, "range_rate"},
      {60, 0, ChartStyle::Line, 1, "elevation"},
      {60, 1, ChartStyle::LineScatter, 1, "elevation_per_orbit"},
      {61, 0, ChartStyle::LineScatter, 1, "azimuth"},
      {65, 8, ChartStyle::StackedBar, 3, "contact_time_per_orbit"},
      {65, 9, ChartStyle::StackedBar, 3, "contact_time_per_day"},
      {62, 6, ChartStyle::RadarLine, 1, "sky_plot"},
      {62, 7, ChartStyle::LineScatter, 1, "elevation_by_azimuth"},
      {63, 6, ChartStyle::RadarLine, 1, "range_by_azimuth_radar"},
      {63, 7, ChartStyle::LineScatter, 1, "range_by_azimuth"},
      {64, 7, ChartStyle::LineScatter, 1, "range_rate_by_azimuth"},
  };
  Vormek::CXAntenna antenna = host.Map().Antennas().Item(COleVariant(L"KIR-1"));
  for (const Picture& pic : pictures) {
    SCOPED_TRACE(pic.file);
    auto chart = MakeAntennaChart(pic.type, host.Start(), host.Start() + pic.days);
    ChartParams p;
    p.ChartType = pic.type;
    p.XAxisType = pic.x;
    p.ChartStyle = pic.style;
    p.Samples = 60;
    chart->SetParams(p);
    chart->SetTitle(GetChartTypeDescription(pic.type));
    CSatSensorMode s = host.Selection(L"Aster-1");
    chart->AddAntennaSatellite(s, antenna);
    // A radar chart has no 2D diagram and gives null here. That is allowed on axis 6 alone; on any
    // other axis it means the wrong kind of diagram was built, and the row stops.
    if (CXTPChartDiagram2D* d = chart->GetDiagram2D()) {
      chart->SetAxisTitle(d->GetAxisY(), chart->GetYAxisName());
      if (pic.x == 7) chart->SetAxisTitle(d->GetAxisX(), chart->GetXAxisName());
    } else {
      ASSERT_EQ(pic.x, 6);
    }

    drawkit::RecordingRenderer rec;
    // Paints into a recorder first, at the same size as the image, so the texts can be looked up
    // without reading pixels.
    chartkit::PaintChart(*chart->GetContent(), rec, {0, 0, 1000, 600});
    EXPECT_TRUE(rec.HasText(Narrow(GetChartTypeDescription(pic.type))));
    // The radar rows were given no axis title above, so there is none to look for.
    if (pic.x != 6) { EXPECT_TRUE(rec.HasText(Narrow(chart->GetYAxisName()))); }
    EXPECT_TRUE(rec.HasText("Aster-1.Nominal.KIR-1"));

    std::string png = (dir / ("antenna_" + std::to_string(pic.type) + "_" + pic.file + ".png")).string();
    ASSERT_TRUE(chart->SaveAsImage(CString(png.c_str()), SIZE{1000, 600}));
    // A coarse check that a picture with some content was written. Whether it looks right is left
    // to the person viewing it.
    EXPECT_GT(std::filesystem::file_size(png), 5000u);
  }
}

}  // namespace
