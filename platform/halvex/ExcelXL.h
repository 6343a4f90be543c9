#pragma once
// The spreadsheet writer: sheets of cells written through a row cursor, saved as a workbook
// (.xlsx, through libxlsxwriter) or as an XML Spreadsheet 2003 file. Cells are kept until Save,
// which writes the whole file beside its destination and renames it into place; a failed save
// leaves nothing under the name (and a file already there as it was).
#include <cstdint>
#include <string>
#include <vector>

#include <boost/any.hpp>

#include "mfc/String.h"
#include "win/Types.h"

// The sheets and their row cursor.
class CExcelXL {
public:
  // The largest sheet a workbook holds.
  static constexpr int kMaxRows = 1048576;
  static constexpr int kMaxColumns = 16384;
  static constexpr int kMaxSheetName = 31;  // characters

  // Row 1 of the current sheet.
  void MoveFirst() { m_row = 0; }
  // The next row; false once past the sheet's last row (writes there fail).
  bool MoveNext() {
    if (m_row < kMaxRows) ++m_row;
    return m_row < kMaxRows;
  }
  // 0-based row of the cursor.
  int GetRow() const { return m_row; }
  int GetSheetCount() const { return static_cast<int>(m_sheets.size()); }

protected:
  struct Cell {
    std::uint32_t row;
    std::uint16_t column;  // 0-based
    std::uint16_t style;
    std::int32_t text;  // index into the sheet's texts; -1: a number; -2: a blank
    double number;
  };
  struct Sheet {
    std::string name;  // UTF-8
    std::vector<Cell> cells;
    std::vector<std::string> texts;
    std::vector<int> widths;  // per column, the widest cell as shown, in characters
  };
  std::vector<Sheet> m_sheets;
  int m_row = 0;
};

class CExcelXLWriter : public CExcelXL {
public:
  enum ExcelFormat { Workbook = 0, XmlSpreadsheet = 1 };

  explicit CExcelXLWriter(int format = Workbook);
  int GetFormat() const { return m_format; }

  // A new sheet, current from then on with its cursor on row 1. False, nothing created, for a
  // name a workbook refuses: empty, longer than 31 characters, holding one of [ ] : * ? / \,
  // starting or ending with an apostrophe, or equal to a sheet's name ignoring case.
  bool CreateSheet(const CString& name);
  // The cell of `column` (1-based) in the cursor's row. A number (double, float, int, long,
  // unsigned, bool) is written as a number, a text (CString, std::wstring, const wchar_t*,
  // std::string in UTF-8, const char*) as a text, never read as a formula. `colour` is the
  // cell's background as COLORREF 0x00BBGGRR (above 0xFFFFFF: none); an empty number format is
  // the general one. False, nothing written, with no sheet, outside the sheet, or for a value of
  // another type. A number that is not finite, which no workbook holds, leaves the cell blank.
  bool Write(int column, const boost::any& value, bool bold = false, COLORREF colour = 0xFFFFFFFF,
             const CString& numberFormat = CString());
  // The column (1-based) as wide as its widest cell, on every sheet.
  void AutoFitColumn(int column);
  // Writes the file; false when it could not be written whole (nothing is left under the path).
  bool Save(const CString& path);
  // Why the last save failed ("" when it did not).
  const std::string& GetLastError() const { return m_error; }

  // The rule of CreateSheet on its own: "" when the name is acceptable, else why not.
  static const char* CheckSheetName(const CString& name);

private:
  struct Style {
    bool bold;
    COLORREF colour;
    std::string numberFormat;
  };
  std::uint16_t StyleIndex(bool bold, COLORREF colour, const CString& numberFormat);
  void Note(Sheet& sheet, int column, int width);
  bool SaveWorkbook(const std::string& path);
  bool SaveXml(const std::string& path);

  int m_format;
  std::vector<Style> m_styles;
  std::vector<int> m_fitted;  // 0-based columns to fit
  std::string m_error;
};
