#pragma once
// The numbers behind a chart saved as a file: every series as a sheet of a workbook or of an XML
// spreadsheet, or the first series as comma-separated values. Each file is written whole or not
// at all; a failure is told to the user and nothing is opened.
#include <vector>

#include "halvex/ExcelXL.h"
#include "mfc/String.h"

class CChartControl;

// The kinds of ExportChartToFile.
enum ExportKind { kExportXml = 0, kExportWorkbook = 1, kExportCsv = 2, kExportHtml = 3 };

// The kind for a chosen file's extension (without its dot), compared exactly: "xml", "xls" or
// "xlsx", "csv", "htm" or "html"; anything else, none included, is a workbook.
int ExportKindForExtension(const CString& extension);
// The file name the save dialog proposes for a chart named `name`.
CString ProposedExportName(const CString& name);
// One sheet name per series name, in order, each one a workbook takes and none equal to another
// ignoring case; "" where no such name could be made.
std::vector<CString> ExportSheetNames(const std::vector<CString>& seriesNames);

// The whole command: asks for the file, then writes it under the main frame's wait cursor.
void ExportChartData(CChartControl* chart, const CString& name);
// One file of one kind; reports a failure, opens the file on success.
void ExportChartToFile(CChartControl* chart, const CString& path, int kind);
// One sheet per series; false when a sheet or a cell could not be written.
bool WriteChartToExcel(CChartControl* chart, CExcelXLWriter& writer);
// The header row of the current sheet; false when a cell could not be written.
bool WriteExcelHeader(CChartControl* chart, CExcelXLWriter& writer);
// The comma-separated file: reports a failure, opens the file on success.
void WriteChartToCsv(CChartControl* chart, const CString& path);
// The pattern with its one directive filled with the path, in the host's message box.
void ShowSaveError(const wchar_t* pattern, const CString& path);
