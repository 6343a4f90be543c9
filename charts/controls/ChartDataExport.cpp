#include "controls/ChartDataExport.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>

#include "Guards.h"
#include "brindel/App.h"
#include "brindel/FileDialog.h"
#include "brindel/LogFile.h"
#include "brindel/OpenApplicationFile.h"
#include "celdralib/MainFrame.h"
#include "controls/ChartControl.h"
#include "controls/Messages.h"
#include "halvex/FileTools.h"

namespace {

constexpr const wchar_t* kSaveError = L"There were errors saving file %s";
constexpr const wchar_t* kExportFilters[] = {L"Excel Workbook (*.xlsx)|*.xlsx|", L"Comma Separated Values (*.csv)|*.csv|",
                                             L"All Files (*.*)|*.*|"};
constexpr DWORD kExportDialogFlags = OFN_ENABLESIZING | OFN_OVERWRITEPROMPT;  // 0x800002
constexpr COLORREF kHeaderColour = 0xFFFF;    // yellow background
constexpr COLORREF kDataColour = 0xFFFFFF;    // white background
constexpr int kSheetNameCut = 26;

// The user is told only that the file was not written; the log says why.
void LogFailure(const CString& path, const std::string& reason) {
  if (CLogFile* log = TApp::GetLog()) log->Append(L"Export of " + path + L" failed: " + CString(reason));
}

const CXTPChartSeriesCollection* SeriesOf(CChartControl* chart) { return chart->GetContent()->GetSeries(); }

bool TakenIgnoringCase(const std::vector<CString>& used, const CString& name) {
  for (const CString& u : used)
    if (u.CompareNoCase(name) == 0) return true;
  return false;
}

// A sheet name's form from a series name: cut to 26 characters, the characters a workbook refuses
// in a sheet name (and an apostrophe at either end) made "_".
CString SheetNameBase(const CString& series) {
  CString base = series.Left(kSheetNameCut);
  for (const wchar_t* c = L"[]:*?/\\"; *c; ++c) base.Replace(*c, L'_');
  if (!base.IsEmpty() && base[0] == L'\'') base.SetAt(0, L'_');
  if (!base.IsEmpty() && base[base.GetLength() - 1] == L'\'') base.SetAt(base.GetLength() - 1, L'_');
  return base;
}

}  // namespace

int ExportKindForExtension(const CString& extension) {
  if (extension == L"xml") return kExportXml;
  if (extension == L"xls" || extension == L"xlsx") return kExportWorkbook;
  if (extension == L"csv") return kExportCsv;
  if (extension == L"htm" || extension == L"html") return kExportHtml;
  return kExportWorkbook;
}

CString ProposedExportName(const CString& name) {
  CString proposed = name.IsEmpty() ? CString(L"CeldraChart.xlsx") : name;
  proposed.Replace(L'/', L'\\');
  proposed.Replace(L':', L'.');
  return proposed;
}

std::vector<CString> ExportSheetNames(const std::vector<CString>& seriesNames) {
  std::vector<CString> used;
  for (const CString& series : seriesNames) {
    // The sheet's number: the count of names used so far plus 1.
    const CString number = CString(std::to_wstring(used.size() + 1));
    CString base = SheetNameBase(series);
    if (base.IsEmpty()) base = number;
    // The number is appended for as long as the name meets a used one, ignoring case as
    // workbooks do: "X3", "X", "X" must not give a second "X3".
    CString name = base, appended;
    while (TakenIgnoringCase(used, name)) {
      appended += number;
      if (appended.GetLength() > CExcelXL::kMaxSheetName) {
        name.Empty();
        break;
      }
      name = base.Left(CExcelXL::kMaxSheetName - appended.GetLength()) + appended;
    }
    used.push_back(name);
  }
  return used;
}

void ShowSaveError(const wchar_t* pattern, const CString& path) { ShowFormattedMessage(pattern, path); }

bool WriteExcelHeader(CChartControl* chart, CExcelXLWriter& writer) {
  writer.MoveFirst();
  if (SeriesOf(chart)->GetCount() < 1) return true;
  return writer.Write(1, chart->GetXAxisName(), true, kHeaderColour, CString()) &&
         writer.Write(2, chart->GetYAxisName(), true, kHeaderColour, CString());
}

bool WriteChartToExcel(CChartControl* chart, CExcelXLWriter& writer) {
  const CXTPChartSeriesCollection* all = SeriesOf(chart);
  std::vector<CString> names;
  for (int i = 0; i < all->GetCount(); ++i) names.push_back(all->GetAt(i)->GetName());
  const std::vector<CString> sheets = ExportSheetNames(names);
  const CString generalFormat;
  for (int i = 0; i < all->GetCount(); ++i) {
    // Every series gets its sheet: one that cannot be made fails the file rather than leaving
    // the series out unseen.
    if (!writer.CreateSheet(sheets[static_cast<size_t>(i)])) return false;
    if (!WriteExcelHeader(chart, writer)) return false;
    const CXTPChartSeriesPointCollection* points = all->GetAt(i)->GetPoints();
    for (int j = 0; j < points->GetCount(); ++j) {
      const CXTPChartSeriesPoint* point = points->GetAt(j);
      writer.MoveNext();
      // A point past the sheet's last row fails the file rather than shortening it.
      if (!writer.Write(1, point->GetArgumentValue(), false, kDataColour, generalFormat) ||
          !writer.Write(2, point->GetValue(0), false, kDataColour, generalFormat))
        return false;
    }
  }
  writer.AutoFitColumn(1);
  writer.AutoFitColumn(2);
  return true;
}

void WriteChartToCsv(CChartControl* chart, const CString& path) {
  std::unique_ptr<CFileTools::CTextFile> file = CFileTools::OpenForWrite(path, true);
  if (!file) {
    LogFailure(path, std::string("the file cannot be created: ") + std::strerror(errno));
    ShowSaveError(kSaveError, path);
    return;
  }
  const CXTPChartSeriesCollection* all = SeriesOf(chart);
  if (all->GetCount() > 0) {
    file->Write(chart->GetXAxisName() + L"," + chart->GetYAxisName() + L"\n");
    // "%0.8f,%0.8f" as the C locale writes it, whatever locale the process is in.
    std::string block;
    block.reserve(1 << 16);
    char line[720];  // two numbers of up to 309 digits, their decimals, the comma and the newline
    char* const end = line + sizeof line;
    const CXTPChartSeriesPointCollection* points = all->GetAt(0)->GetPoints();
    for (int j = 0; j < points->GetCount(); ++j) {
      const CXTPChartSeriesPoint* point = points->GetAt(j);
      char* p = std::to_chars(line, end, point->GetArgumentValue(), std::chars_format::fixed, 8).ptr;
      *p++ = ',';
      p = std::to_chars(p, end, point->GetValue(0), std::chars_format::fixed, 8).ptr;
      *p++ = '\n';
      block.append(line, p);
      if (block.size() >= (1 << 16) - sizeof line) {
        file->Write(std::string_view(block));
        block.clear();
      }
    }
    file->Write(std::string_view(block));
  }
  // A failed write makes the close fail too: nothing is put in place.
  if (!file->Close()) {
    LogFailure(path, file->Error());
    ShowSaveError(kSaveError, path);
    return;
  }
  OpenApplicationFile()(path, false);
}

void ExportChartToFile(CChartControl* chart, const CString& path, int kind) {
  if (kind == kExportCsv) {
    WriteChartToCsv(chart, path);
    return;
  }
  int format = 0;
  if (kind == kExportXml) format = CExcelXLWriter::XmlSpreadsheet;
  else if (kind == kExportWorkbook || kind == kExportHtml) format = CExcelXLWriter::Workbook;
  else return;
  bool ok = false;
  {
    CExcelXLWriter writer(format);
    // A cell or a sheet that could not be written fails the file like a failed save.
    if (!WriteChartToExcel(chart, writer)) LogFailure(path, "a sheet or a cell could not be written");
    else if (!(ok = writer.Save(path))) LogFailure(path, writer.GetLastError());
  }
  if (!ok) {
    ShowSaveError(kSaveError, path);
    return;
  }
  OpenApplicationFile()(path, false);
}

void ExportChartData(CChartControl* chart, const CString& name) {
  if (!chart) return;
  CLastExtension extension(L"OnExportViewCapture");
  for (const wchar_t* filter : kExportFilters) extension.AddFilter(filter, FALSE);
  TFileDialog dialog(FALSE, extension, ProposedExportName(name), kExportDialogFlags, nullptr);
  if (dialog.DoModal() != IDOK) return;
  CScopedWaitCursor wait(CMainFrameDispatcher::GetMainFrame());
  ExportChartToFile(chart, dialog.GetPathName(), ExportKindForExtension(dialog.GetFileExt()));
}
