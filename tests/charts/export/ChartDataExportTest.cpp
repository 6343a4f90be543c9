// The chart data export: charts of every landed family saved in the three kinds and read back by
// independent readers, the command's dialog, the kind and sheet-name rules, the edge cases and
// the failures (each shown, nothing left, nothing opened, an old file kept).
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <functional>
#include <cmath>
#include <locale.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../ChartTestFamily.h"
#include "../antenna/AntennaChartHost.h"
#include "../twosat/PairCharts.h"
#include "ExportReader.h"
#include "TempDir.h"
#include "brindel/FileDialog.h"
#include "brindel/OpenApplicationFile.h"
#include "controls/ChartControlAntenna.h"
#include "controls/ChartControlAntennaAz.h"
#include "controls/ChartControlAtmosphere.h"
#include "controls/ChartControlOrbitEclipse.h"
#include "controls/ChartControlSolarPanel.h"
#include "controls/ChartControlSteering.h"
#include "controls/ChartControlSwath.h"
#include "controls/ChartDataExport.h"
#include "mfc/CmdTarget.h"
#include "mfc/DialogDriver.h"
#include "mfc/MessageBox.h"

namespace fs = std::filesystem;
using exporttest::ExpectFileMatchesChart;
using exporttest::ReadExport;

namespace {

// The message is this text followed directly by the full path, which is how the failure tests
// below put it together.
constexpr const char* kSaveError = "There were errors saving file ";

struct Kind {
  int kind;
  const char* reader;
  const char* extension;
};
// The middle name picks the independent reader, the last one the file's extension. The tests loop
// over this table, so a kind added here is covered by the family, failure and locale tests at
// once.
constexpr Kind kKinds[] = {{kExportWorkbook, "xlsx", "xlsx"}, {kExportXml, "xml", "xml"}, {kExportCsv, "csv", "csv"}};

class DataExport : public testsupport::TempDir {
protected:
  void SetUp() override {
    // A fatal failure in the base set-up would only return from that function; the wrapper makes
    // this one stop too, before any test uses a folder that was not created.
    ASSERT_NO_FATAL_FAILURE(TempDir::SetUp());
    AfxClearOpenedApplicationFiles();
    // The list of messages belongs to the process and only grows here, so its present length is
    // remembered and NewBoxes returns what came after. Tests that loop over several exports move
    // the mark forward themselves.
    boxes = AfxRecordedMessages().size();
  }
  std::vector<CString> NewBoxes() const {
    const auto& all = AfxRecordedMessages();
    return {all.begin() + static_cast<std::ptrdiff_t>(boxes), all.end()};
  }
  std::vector<CString> Opened() const {
    std::vector<CString> paths;
    for (const OpenedFileRequest& r : AfxOpenedApplicationFiles()) paths.push_back(r.path);
    return paths;
  }
  // A chart holding the named series, each with the points given as (argument, value).
  using Points = std::vector<std::pair<double, double>>;
  // Puts the series straight into the chart's content and skips AddSatellite, so a test controls
  // names, order and values exactly. An empty list gives a chart without any series.
  std::unique_ptr<charttest::CHeightTestChart> MakeChart(const std::vector<std::pair<CString, Points>>& series) {
    auto chart = std::make_unique<charttest::CHeightTestChart>(host.Start(), host.End());
    chart->SetParams(ChartParams());
    for (const auto& [name, points] : series) {
      auto* s = chart->GetContent()->GetSeries()->Add(new CXTPChartSeries());
      s->SetName(name);
      for (const auto& [x, y] : points) s->GetPoints()->Add(new CXTPChartSeriesPoint(x, y));
    }
    return chart;
  }
  static std::string Slurp(const fs::path& p) {
    // Binary mode keeps the line ends as they are in the file, since the results are compared byte
    // for byte.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Enters below the file dialog: the kind is given outright, and the extension of the path has no
  // say in it.
  void Export(CChartControl& chart, const fs::path& file, int kind) {
    ExportChartToFile(&chart, CString(file.string()), kind);
  }

  antennatest::AntennaHost host;
  size_t boxes = 0;
};

// One chart of a family, built as its creator builds it, over a part of the scenario's span.
struct Family {
  const char* name;
  // The host is a parameter because the table of families is a global built before any fixture
  // exists; the chart can only be made once a test has its host.
  std::function<std::unique_ptr<CChartControl>(antennatest::AntennaHost&)> build;
  int sheets;  // the series the chart must hold; -1: any number
  // The expected name of the x-axis, which is also the header of the first column; empty where the
  // axis has no name.
  const char* firstColumn;
};

using Builder = std::function<std::unique_ptr<CChartControl>(antennatest::AntennaHost&)>;

// A sample count, an x-axis and a chart type are all that most families set; the other parameters
// keep their defaults.
ChartParams Sampled(int samples, int x = 0, int type = 0) {
  ChartParams p;
  p.Samples = samples;
  p.XAxisType = x;
  p.ChartType = type;
  return p;
}

// Aster-1 (with its SAR in Stripmap when asked) added to a chart over `days` from the span's start.
template <class Chart>
Builder OfAster(double days, ChartParams p, bool withSensor = false) {
  // Captured by copy, because the returned function runs long after the arguments given here are
  // gone.
  return [=](antennatest::AntennaHost& h) {
    auto chart = std::make_unique<Chart>(h.Start(), h.Start() + days);
    chart->SetParams(p);
    CSatSensorMode s = h.Selection(L"Aster-1");
    // The sensor and its mode are set on the selection before it is added, since the chart builds
    // its series from the selection within AddSatellite.
    if (withSensor) {
      Vormek::CXSensor sensor = s.GetSatellite().Sensors().Item(COleVariant(1L));
      s.SetSensor(sensor, sensor.Modes().Item(COleVariant(1L)));
    }
    chart->AddSatellite(s);
    return std::unique_ptr<CChartControl>(std::move(chart));
  };
}

// Aster-1 seen from KIR-1 over the whole span.
template <class Chart>
Builder FromKir(ChartParams p) {
  return [=](antennatest::AntennaHost& h) {
    auto chart = std::make_unique<Chart>(h.Start(), h.End());
    chart->SetParams(p);
    CSatSensorMode s = h.Selection(L"Aster-1");
    // Antenna charts enter through a different call from the satellite charts, which is why they
    // need a builder of their own.
    chart->AddAntennaSatellite(s, h.Antenna());
    return std::unique_ptr<CChartControl>(std::move(chart));
  };
}

ChartParams PolarParams() {
  ChartParams p = Sampled(30, 7);
  p.ChartStyle = ChartStyle::Line;
  return p;
}

// Three heights over 0 to 10 km make a small family at 0, 5 and 10 km. The frequencies start at 1
// GHz, so no point is lost to the zero attenuation at 0 GHz.
ChartParams AttenuationParams() {
  ChartParams p = Sampled(200, XAxisType::Frequency, 68);
  p.AtmosphereHeightKm = {0.0, 10.0, true};
  p.AtmosphereFreqGHz = {1.0, 100.0, true};
  p.AtmosphereSteps = 3;
  return p;
}

const Family kFamilies[] = {
    {"orbit height with its average line",
     [](antennatest::AntennaHost& h) {
       // The option must be on before the chart is built, because the average line is added as a
       // series of its own. It accounts for the second of the two sheets expected below.
       h.ShowAverage(true);
       return OfAster<CChartControlOrbitHeight>(0.5, Sampled(300))(h);
     },
     2, "Time"},
    {"polar antenna", FromKir<CChartControlAntennaAz_El>(PolarParams()), -1, "Azimuth (deg)"},
    {"antenna elevation", FromKir<CChartControlAntennaElevation>(Sampled(30)), -1, "Time"},
    {"two satellites",
     [](antennatest::AntennaHost& h) {
       // The pair chart covers 0.2 days and gets its two satellites in one call, which results in
       // a single series for both.
       auto chart = twosattest::MakePairChart(48, h.Start(), h.Start() + 0.2);
       chart->SetParams(Sampled(200));
       CSatSensorMode a = h.Selection(L"Aster-1"), b = h.Selection(L"Lyra-A");
       chart->AddSatellitePair(a, b);
       return std::unique_ptr<CChartControl>(std::move(chart));
     },
     1, "Time"},
    {"swath", OfAster<CChartControlSwathWidth>(0.1, Sampled(40), true), -1, "Time"},
    {"eclipse time per orbit", OfAster<CChartControlOrbitEclipseTime>(1.0, Sampled(100, 8)), -1, "Orbit number"},
    {"solar panel energy", OfAster<CChartControlSolarPanelEnergy>(0.3, Sampled(200)), -1, "Time"},
    {"yaw steering", OfAster<CChartControlSteering>(0.2, Sampled(100, 0, 44), true), -1, "Time"},
    {"attenuation per km",  // its frequency axis has no name
     [](antennatest::AntennaHost& h) {
       auto chart = std::make_unique<CChartControlAttenuationPerKm>(h.Start(), h.End());
       chart->SetParams(AttenuationParams());
       // The attenuation family needs no satellite, so an empty selection stands in its place.
       CSatSensorMode none{Vormek::CXConstellation(), Vormek::CXSatellite()};
       chart->AddSatellite(none);
       return std::unique_ptr<CChartControl>(std::move(chart));
     },
     -1, ""},
};

// The parameter is an index into kFamilies and not the entry itself, so each case stays a plain
// number until the test looks it up.
class FamilyExport : public DataExport, public ::testing::WithParamInterface<int> {};

TEST_P(FamilyExport, ReadsBackInEveryKind) {
  const Family& f = kFamilies[GetParam()];
  std::unique_ptr<CChartControl> chart = f.build(host);
  auto* series = chart->GetContent()->GetSeries();
  ASSERT_GE(series->GetCount(), 1);
  if (f.sheets > 0) {
    ASSERT_EQ(series->GetCount(), f.sheets);
  }
  // Too few points would let the comparison succeed with next to no data, so the first series must
  // hold at least three.
  ASSERT_GT(series->GetAt(0)->GetPoints()->GetCount(), 2);
  EXPECT_EQ(chart->GetXAxisName(), CString(f.firstColumn));
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.reader);
    const fs::path file = dir / (std::string("chart.") + k.extension);
    // Cleared for each kind, so the check that follows sees the single file opened by this export.
    AfxClearOpenedApplicationFiles();
    Export(*chart, file, k.kind);
    EXPECT_TRUE(NewBoxes().empty());
    EXPECT_EQ(Opened(), std::vector<CString>{CString(file.string())});
    nlohmann::json read = ReadExport(file, k.reader);
    // The reader returns null when it cannot read the file; going on would index into nothing.
    ASSERT_FALSE(read.is_null());
    ExpectFileMatchesChart(*chart, read, k.reader);
    // A comma-separated file carries no formatting, so the style checks are for the two
    // spreadsheet kinds.
    if (k.kind == kExportCsv) continue;
    // Bold headers on yellow, data on white, both columns fitted on every sheet.
    for (const auto& sheet : read["sheets"]) {
      EXPECT_TRUE(sheet["header"]["bold"].get<bool>());
      EXPECT_NE(sheet["header"]["fill"].get<std::string>().find("FFFF00"), std::string::npos);
      EXPECT_NE(sheet["data"]["fill"].get<std::string>().find("FFFFFF"), std::string::npos);
      EXPECT_FALSE(sheet["data"]["bold"].get<bool>());
      EXPECT_EQ(sheet["data"]["format"], "General");
      ASSERT_TRUE(sheet["widths"][0].is_number() && sheet["widths"][1].is_number()) << sheet["widths"].dump();
    }
  }
}

// The upper end of Range is excluded, so the table's size covers each index exactly once and new
// families join by themselves.
INSTANTIATE_TEST_SUITE_P(DataExport, FamilyExport, ::testing::Range(0, static_cast<int>(std::size(kFamilies))),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Test names may hold only letters, digits and underscores, so the rest
                           // is dropped: "two satellites" becomes "twosatellites". Two families
                           // must therefore differ in more than spaces or punctuation.
                           std::string name;
                           for (const char* c = kFamilies[info.param].name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

TEST_F(DataExport, TheKindFollowsTheExtensionComparedExactly) {
  struct Row {
    const wchar_t* extension;
    int kind;
  };
  const Row rows[] = {
      {L"xml", kExportXml},       {L"xls", kExportWorkbook}, {L"xlsx", kExportWorkbook}, {L"csv", kExportCsv},
      {L"htm", kExportHtml},      {L"html", kExportHtml},    {L"", kExportWorkbook},     {L"txt", kExportWorkbook},
      {L"CSV", kExportWorkbook},  // case counts: a workbook under that name
      {L"XML", kExportWorkbook},  {L"Csv", kExportWorkbook},
  };
  // Anything not listed, the empty extension included, falls back to a workbook, so each name
  // leads to some kind.
  for (const Row& r : rows) EXPECT_EQ(ExportKindForExtension(r.extension), r.kind) << CString(r.extension).ToUtf8();
}

TEST_F(DataExport, SheetNamesAreUniqueIgnoringCaseAndAcceptableToAWorkbook) {
  // Thirty characters, 26 letters and four digits, so it fits a sheet's limit of 31 but has no
  // room left for a number of more than one digit.
  const CString thirty = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
  struct Row {
    std::vector<CString> series;
    std::vector<CString> sheets;
  };
  // A name is cut to 26 characters, and when it is taken the sheet's position is appended until it
  // is free. For X3, X, X the third sheet tries X, then X3, which the first sheet holds, and ends
  // as X33. For 2 and an empty name the second sheet starts as 2, finds it taken and becomes 22.
  const Row rows[] = {
      {{L"X", L"X", L"X"}, {L"X", L"X2", L"X3"}},
      {{L"X", L"Y", L"X"}, {L"X", L"Y", L"X3"}},
      {{thirty, thirty + L"+"}, {thirty.Left(26), thirty.Left(26) + L"2"}},
      // Regression: the third sheet could not be created and its series was lost unseen.
      {{L"X3", L"X", L"X"}, {L"X3", L"X", L"X33"}},
      // Regression: workbooks compare names ignoring case; "x" after "X" was lost.
      {{L"X", L"x"}, {L"X", L"x2"}},
      // Regression: a character sheet names forbid lost the series.
      {{L"A/B", L"a:b*", L"[x]?\\"}, {L"A_B", L"a_b_", L"_x___"}},
      {{L"'quoted'", L"it's"}, {L"_quoted_", L"it's"}},
      // An empty name becomes the sheet's number, which must itself be free.
      {{L"2", L""}, {L"2", L"22"}},
      {{L"", L"A"}, {L"1", L"A"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.series.front().ToUtf8());
    const std::vector<CString> names = ExportSheetNames(r.series);
    EXPECT_EQ(names, r.sheets);
    // Whatever the names, the writer takes every one of them.
    CExcelXLWriter writer(CExcelXLWriter::Workbook);
    for (const CString& n : names) EXPECT_TRUE(writer.CreateSheet(n)) << n.ToUtf8();
  }
  // Long names that collide stay within 31 characters.
  std::vector<CString> many(12, thirty);
  // Twelve copies of one long name reach two-digit numbers: the last is 26 letters followed by 12,
  // 28 characters in all. The cut at 26 leaves five places for digits.
  CExcelXLWriter writer(CExcelXLWriter::Workbook);
  for (const CString& n : ExportSheetNames(many)) EXPECT_TRUE(writer.CreateSheet(n)) << n.ToUtf8();
}

TEST_F(DataExport, EdgeCasesOfTheChartsContent) {
  // The fractions are halves, quarters and eighths, which a double holds exactly, so reading them
  // back brings in no rounding of its own.
  const Points a = {{45000.5, 7071.25}, {45000.75, -0.125}}, b = {{1.0, 2.0}};
  struct Row {
    const char* name;
    std::vector<std::pair<CString, Points>> series;
    int kind;
    const char* reader;
  };
  const CString thirty = L"Aster-1.Nominal.SAR.Stripmap";  // 28 characters
  const Row rows[] = {
      {"no series, workbook", {}, kExportWorkbook, "xlsx"},
      {"no series, XML spreadsheet", {}, kExportXml, "xml"},
      {"two series, workbook", {{L"A", a}, {L"B", b}}, kExportWorkbook, "xlsx"},
      {"two series, comma-separated: only the first", {{L"A", a}, {L"B", b}}, kExportCsv, "csv"},
      {"names past 26 characters", {{thirty + L".L", a}, {thirty + L".R", b}}, kExportXml, "xml"},
      {"htm asks for a workbook", {{L"A", a}}, kExportHtml, "xlsx"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto chart = MakeChart(r.series);
    // The name has no extension, so only the kind passed in can decide the format. Each row also
    // writes over the file of the row before.
    const fs::path file = dir / "edge";
    AfxClearOpenedApplicationFiles();
    Export(*chart, file, r.kind);
    EXPECT_TRUE(NewBoxes().empty());
    // The save is still asked for and the file opened, also with no series.
    EXPECT_EQ(Opened(), std::vector<CString>{CString(file.string())});
    // The html kind is read back with the workbook reader: asking for it produces a workbook.
    nlohmann::json read = ReadExport(file, r.reader);
    ASSERT_FALSE(read.is_null());
    if (r.series.empty()) {
      ASSERT_EQ(read["sheets"].size(), 1u);  // the file's own empty sheet, no header
      // Readers describe an empty sheet in two ways, as no rows at all or as one row with an empty
      // cell, and both are accepted.
      EXPECT_TRUE(read["sheets"][0]["rows"].empty() || read["sheets"][0]["rows"][0][0].is_null());
    } else {
      ExpectFileMatchesChart(*chart, read, r.reader);
    }
  }
  // The Part's example line, and the comma-separated file of a chart with no series: empty.
  auto two = MakeChart({{L"A", a}, {L"B", b}});
  Export(*two, dir / "two.csv", kExportCsv);
  // Every number has eight decimals, arguments and values alike, and only the first series is
  // written; the point of B appears nowhere.
  EXPECT_EQ(Slurp(dir / "two.csv"), "Time,Height (km)\n45000.50000000,7071.25000000\n45000.75000000,-0.12500000\n");
  auto none = MakeChart({});
  AfxClearOpenedApplicationFiles();
  Export(*none, dir / "none.csv", kExportCsv);
  EXPECT_TRUE(fs::exists(dir / "none.csv"));
  // Without a series not even the header line is written, so the file has no bytes, but it is
  // created and opened like any other.
  EXPECT_EQ(fs::file_size(dir / "none.csv"), 0u);
  EXPECT_EQ(Opened(), std::vector<CString>{CString((dir / "none.csv").string())});
}

// Watches the main frame's wait cursor while the export shows its message.
struct CursorWatch : CDialogDriver {
  // Stays at -1 if no message is shown, which keeps that case apart from a message shown with no
  // wait cursor.
  int cursorsAtBox = -1;
  int MessageBox(const CString& text, UINT type) override {
    cursorsAtBox = AfxGetWaitCursorCount();
    // Passed on after the count is taken, so the message is still handled as usual and the command
    // can finish.
    return CDialogDriver::MessageBox(text, type);
  }
};

TEST_F(DataExport, TheCommandProposesANameAndWritesTheKindOfTheChosenName) {
  auto chart = MakeChart({{L"A", {{1.0, 2.0}}}});
  struct Row {
    const wchar_t* title;
    const wchar_t* proposed;
    const char* typed;
    bool allFiles;  // the "All Files" type chosen, so a name without extension keeps none
    const char* reader;
  };
  // The title becomes the proposed name with characters unfit for a file name exchanged: the slash
  // turns into a backslash and the colon into a dot. An empty title gives the default name. What
  // is typed then replaces the proposal, and its extension picks the kind, even xml, which the
  // list of types does not offer.
  const Row rows[] = {
      {L"", L"CeldraChart.xlsx", "one.xlsx", false, "xlsx"},
      {L"Aster-1/Lyra-A: range", L"Aster-1\\Lyra-A. range", "two.csv", false, "csv"},
      {L"Height", L"Height", "three.xml", false, "xml"},
      // The Part's kept rule: the extension is compared with its case, so this is a workbook.
      {L"Height", L"Height", "report.CSV", false, "xlsx"},
      {L"Height", L"Height", "noextension", true, "xlsx"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    CDialogDriver driver;
    CUiDriverScope scope(driver);
    const fs::path file = dir / r.typed;
    CString proposed;
    DWORD flags = 0;
    std::vector<CString> types;
    // The steps run inside ExportChartData while the dialog is open, so they only note what they
    // see; the values are compared after the command has returned.
    driver.Then([&](CDialogActions& open) {
      auto* dialog = DYNAMIC_DOWNCAST(CFileDialog, open.Dialog());
      ASSERT_NE(dialog, nullptr);
      proposed = open.Read(AFX_IDC_FILE_NAME);
      flags = dialog->m_ofn.Flags;
      for (const auto& f : dialog->GetFilters()) types.push_back(f.name);
      // Another type would append its own extension to the typed name, and the case without an
      // extension could not be reached.
      if (r.allFiles) open.Select(AFX_IDC_FILE_TYPE, L"All Files (*.*)");
      open.Type(AFX_IDC_FILE_NAME, CString(file.string()));
      open.Ok();
    });
    AfxClearOpenedApplicationFiles();
    ExportChartData(chart.get(), r.title);
    // Checked before the noted values, which mean nothing if the steps did not run through.
    ASSERT_FALSE(driver.Failed()) << driver.Error().ToUtf8();
    EXPECT_EQ(proposed, CString(r.proposed));
    // The top byte is masked out and left unchecked; all lower bits have to match exactly.
    EXPECT_EQ(flags & 0x00FFFFFFu, 0x800002u);
    EXPECT_EQ(types, (std::vector<CString>{L"Excel Workbook (*.xlsx)", L"Comma Separated Values (*.csv)",
                                           L"All Files (*.*)"}));
    EXPECT_EQ(Opened(), std::vector<CString>{CString(file.string())});
    nlohmann::json read = ReadExport(file, r.reader);
    ASSERT_FALSE(read.is_null());
    ExpectFileMatchesChart(*chart, read, r.reader);
  }
  // The chosen type is remembered under the picture export's key (a name without one leaves it).
  EXPECT_EQ(host.conf.GetProfileStringW(CLastExtension::kSection, L"OnExportViewCapture"), L"CSV");
  // Cancelled: nothing written, nothing told.
  const auto before = Files();
  // No driver is active here, since each row's scope has ended, and the dialog comes back
  // cancelled.
  ExportChartData(chart.get(), L"Height");
  EXPECT_EQ(Files(), before);
  EXPECT_TRUE(NewBoxes().empty());
  // The message is shown under the main frame's wait cursor, which ends with the command.
  CursorWatch watch;
  {
    CUiDriverScope scope(watch);
    // The folder in this path does not exist, so the save fails and the message appears while the
    // command is still running.
    watch.Push({L"file", {CString((dir / "missing" / "x.xlsx").string())}, "export"});
    ExportChartData(chart.get(), L"Height");
  }
  EXPECT_EQ(watch.cursorsAtBox, 1);
  EXPECT_EQ(AfxGetWaitCursorCount(), 0);
}

// Caps the size of every file this process writes, as a full disk would.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    // The signal sent when a write passes the limit ends the process by default. Ignored, it lets
    // the write fail with an error the export can handle.
    m_signal = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit capped = m_old;
    // Only the soft limit is lowered. The hard one stays, so an ordinary process can raise the
    // soft limit again afterwards.
    capped.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &capped);
  }
  // The limit is lifted before the signal's old handling returns; the other way round, a write in
  // between could still end the process.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    ::signal(SIGXFSZ, m_signal);
  }

private:
  rlimit m_old{};
  sighandler_t m_signal;
};

TEST_F(DataExport, AFailureIsShownLeavesNoFileOpensNothingAndKeepsTheOldFile) {
  Points many;
  // The sine keeps neighbouring values different, so even a compressed workbook with two such
  // series is larger than the 16 KB cap and its writing stops midway.
  for (int i = 0; i < 20000; ++i) many.push_back({45000.0 + i / 1440.0, 7000.0 + std::sin(i * 0.37) * 25.0});
  auto chart = MakeChart({{L"A", many}, {L"B", many}});
  // A directory already bearing the target's name lets the content be written elsewhere first and
  // makes only the final move to that name fail.
  fs::create_directory(dir / "taken.xlsx");
  fs::create_directory(dir / "taken.xml");
  fs::create_directory(dir / "taken.csv");
  struct Row {
    const char* name;
    fs::path file;
    rlim_t sizeLimit;  // 0: none
  };
  const Row rows[] = {
      {"a directory nobody may write in", "/proc/celdra-export", 0},
      {"a directory that does not exist", dir / "missing" / "chart", 0},
      {"the save's last step fails: a directory holds the name", dir / "taken", 0},
      {"a write fails midway: the disk is full", dir / "full", 16 * 1024},
  };
  for (const Row& r : rows) {
    for (const Kind& k : kKinds) {
      SCOPED_TRACE(std::string(r.name) + ", " + k.reader);
      fs::path file = r.file;
      // Appends to the last part of the path, so dir / "taken" becomes taken.xlsx, the name of a
      // directory made above.
      file += std::string(".") + k.extension;
      const bool keepOld = r.sizeLimit > 0;
      // The unnamed stream is closed at the end of this statement, so the old content is on disk
      // before the export starts and before the size cap applies.
      if (keepOld) std::ofstream(file) << "old\n";
      const auto before = Files();
      AfxClearOpenedApplicationFiles();
      boxes = AfxRecordedMessages().size();
      {
        // Declared outside the condition and destroyed with the block, so the cap covers the
        // export alone and not the checks and their output.
        std::unique_ptr<FileSizeLimit> limit;
        if (r.sizeLimit) limit = std::make_unique<FileSizeLimit>(r.sizeLimit);
        Export(*chart, file, k.kind);
      }
      // One message for each failure, naming the path that was asked for and not a temporary one.
      EXPECT_EQ(NewBoxes(), std::vector<CString>{CString(kSaveError) + CString(file.string())});
      EXPECT_TRUE(Opened().empty());
      EXPECT_EQ(Files(), before);  // no temporary left beside it
      if (keepOld) {
        EXPECT_EQ(Slurp(file), "old\n");
      }
      if (r.file == dir / "taken") {
        // The directory must still be there: a failed save may not remove what holds the name.
        EXPECT_TRUE(fs::is_directory(file));
      }
    }
  }
}

TEST_F(DataExport, APointTheSheetCannotHoldFailsTheSpreadsheetNotTheCommaSeparatedFile) {
  // The header and 1,048,576 points: one row more than a sheet holds.
  Points rows(CExcelXL::kMaxRows);
  // Each row gets its own argument and one fixed value, which keeps a million points cheap to
  // make.
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = {static_cast<double>(i), 0.5};
  auto chart = MakeChart({{L"A", rows}});
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.reader);
    const fs::path file = dir / (std::string("long.") + k.extension);
    std::ofstream(file) << "old\n";
    AfxClearOpenedApplicationFiles();
    // The mark moves for each kind, so the message from the workbook does not count against the
    // comma-separated file.
    boxes = AfxRecordedMessages().size();
    Export(*chart, file, k.kind);
    if (k.kind == kExportCsv) {
      EXPECT_TRUE(NewBoxes().empty());
      EXPECT_EQ(Opened().size(), 1u);
      // The shortest row, 0.00000000,0.50000000 with its line end, takes 22 bytes, so ten bytes a
      // row is a lower bound that a file cut short early on would miss.
      EXPECT_GT(fs::file_size(file), rows.size() * 10);
    } else {
      EXPECT_EQ(NewBoxes(), std::vector<CString>{CString(kSaveError) + CString(file.string())});
      EXPECT_TRUE(Opened().empty());
      // The limit is met while the sheet is being filled, and the file that was there must come
      // through unchanged.
      EXPECT_EQ(Slurp(file), "old\n");
    }
  }
}

// A decimal-comma locale: one the system has, else one built from the system's locale sources
// into the test's folder; none at all skips.
std::string CommaLocale(const fs::path& dir) {
  // A successful setlocale has already switched the process, so the returned name is also the
  // locale now in force. An unknown name gives null and changes nothing.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8"})
    if (std::setlocale(LC_NUMERIC, name)) return name;
  const fs::path built = dir / "locales";
  fs::create_directories(built);
  const std::string command = "localedef -i de_DE -f UTF-8 '" + (built / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  // The tool can report a failure for mere warnings and still write the locale, so its result
  // counts only when the output is absent too.
  if (std::system(command.c_str()) != 0 && !fs::exists(built / "de_DE.UTF-8")) return {};
  ::setenv("LOCPATH", built.c_str(), 1);
  // The C library looks in the folder named by LOCPATH, which was set just before, so the locale
  // built there can be found by its plain name.
  return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") ? "de_DE.UTF-8" : "";
}

TEST_F(DataExport, NumbersAreWrittenInTheCLocaleWhateverTheProcessLocale) {
  const std::string locale = CommaLocale(dir);
  if (locale.empty()) GTEST_SKIP() << "no decimal-comma locale on this system";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%0.2f", 1.5);
  // Proves that formatting really uses the comma now. Without it the exports below would succeed
  // in any locale and show nothing.
  ASSERT_STREQ(probe, "1,50") << locale;
  auto chart = MakeChart({{L"A", {{45000.5, 7071.25}, {45000.75, 0.1}}}});
  // In a comma-separated file a decimal comma would split one number into two columns, and in the
  // spreadsheets it would not read as a number.
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.reader);
    const fs::path file = dir / (std::string("locale.") + k.extension);
    Export(*chart, file, k.kind);
    nlohmann::json read = ReadExport(file, k.reader);
    ASSERT_FALSE(read.is_null());
    ExpectFileMatchesChart(*chart, read, k.reader);
  }
  EXPECT_EQ(Slurp(dir / "locale.csv"), "Time,Height (km)\n45000.50000000,7071.25000000\n45000.75000000,0.10000000\n");
  // The locale belongs to the whole process, so it is put back for the tests that run after this
  // one.
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
