/*
 * Collects styled cells in memory and saves them either as an xlsx workbook through libxlsxwriter
 * or as spreadsheet XML written by hand. CreateSheet starts a sheet, and Write adds cells to the
 * last one made, sharing styles through an index and noting how wide each column's text gets. Save
 * first puts each sheet's cells in row and column order without duplicates, which both output
 * paths then rely on. Each path fills a CReplacingFile and commits it only when everything before
 * has succeeded; the workbook is also read back and checked first. A failed save leaves its reason
 * in m_error.
 */
#include "halvex/ExcelXL.h"

#include <locale.h>
#include <xlsxwriter.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <fstream>
#include <iterator>

#include "halvex/FileTools.h"

namespace {

// Numbers are formatted in the C conventions whatever locale the process runs in; libxlsxwriter
// formats with the C library, so it runs under the C locale of this thread while it writes.
class CCLocaleScope {
public:
  // uselocale changes the calling thread alone, so other threads keep their number formats. When
  // newlocale fails, the thread stays in the locale it had and the destructor does nothing.
  CCLocaleScope() : m_c(::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
    if (m_c) m_previous = ::uselocale(m_c);
  }
  // The earlier locale is put back before m_c is freed, since freeing a locale that is still in
  // use is undefined.
  ~CCLocaleScope() {
    if (!m_c) return;
    ::uselocale(m_previous);
    ::freelocale(m_c);
  }
  // A copy would free the same locale a second time.
  CCLocaleScope(const CCLocaleScope&) = delete;
  CCLocaleScope& operator=(const CCLocaleScope&) = delete;

private:
  locale_t m_c;
  locale_t m_previous = LC_GLOBAL_LOCALE;
};

bool EqualNoCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
  return true;
}

// Counts characters, not bytes: continuation bytes have the form 10xxxxxx and are passed over. "é"
// is two bytes, C3 A9, and counts as 1.
int Utf8Length(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// What a spreadsheet shows of a number in the general format: the shortest text that reads back,
// at most 11 characters of it.
int NumberWidth(double value) {
  // 0.1 gives 3, while 1.0 / 3 has 18 characters in its shortest form and is held to 11.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::min(static_cast<int>(r.ptr - buf), 11);
}

// COLORREF 0x00BBGGRR as 0xRRGGBB.
std::uint32_t ToRgb(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// Column width in characters for the widest cell: a little room on both sides.
double FittedWidth(int widest) { return widest + 2.0; }

// Serves attribute values as well as element text, hence the escaped quote. Tab and line breaks
// become character references because an XML parser turns the raw characters into spaces inside an
// attribute.
void AppendXmlText(std::string& out, std::string_view utf8) {
  for (char ch : utf8) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default:
        // XML 1.0 has no form for the other control characters: they are left out.
        if (static_cast<unsigned char>(ch) >= 0x20) out += ch;
    }
  }
}

// 17 significant digits: the text reads back as the same double.
void AppendXmlNumber(std::string& out, double value) {
  // 0.1 comes out as 0.10000000000000001, and a number with an exponent gets a capital E.
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 17);
  for (char* p = buf; p != r.ptr; ++p) out += *p == 'e' ? 'E' : *p;
}

// libxlsxwriter does not report every failed write: on a full disk its temporary parts come out
// short and are zipped as they are, and its zip itself may end early, while the close still
// succeeds. So the written file is read back: a whole zip whose every XML part inflates to its
// stated size and checksum and closes its root element.
std::uint32_t Le32(const unsigned char* p) {
  // Built byte by byte, so the result depends neither on the machine's byte order nor on the
  // alignment of p.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint32_t Le16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8); }

// Checks only the start and the end of the document: the first tag that is not a "<?" gives the
// root's name, and the text, trailing blanks aside, must end in that name's closing tag. For
// "<a><b/></a>" the name is "a" and the expected end "</a>". A part cut off in the middle fails,
// which is the case looked for; nesting is not examined.
bool ClosesItsRoot(const std::string& xml) {
  size_t at = 0;
  // The prolog and processing instructions, then the root's name.
  while ((at = xml.find('<', at)) != std::string::npos && at + 1 < xml.size() && xml[at + 1] == '?') ++at;
  if (at == std::string::npos) return false;
  size_t nameEnd = xml.find_first_of(" \t\r\n/>", at + 1);
  if (nameEnd == std::string::npos) return false;
  const std::string close = "</" + xml.substr(at + 1, nameEnd - at - 1) + ">";
  size_t last = xml.find_last_not_of(" \t\r\n");
  if (last == std::string::npos) return false;
  // last + 1 is the length without trailing blanks; comparing it with the tag's length first keeps
  // the subtraction from wrapping on a short text.
  if (last + 1 >= close.size() && xml.compare(last + 1 - close.size(), close.size(), close) == 0) return true;
  // A root with no content: "<name .../>" as the whole document.
  return last >= 1 && xml.compare(last - 1, 2, "/>") == 0 && xml.find('<', at + 1) == std::string::npos;
}

// Walks the zip's central directory and unpacks each entry in memory. The whole file is loaded, so
// this costs memory in the size of the workbook plus its largest part.
bool IsWholeWorkbook(const std::string& path, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Set in advance, so that each early return below carries the message; it is emptied only at the
  // very end.
  why = "the workbook was not written whole (is the disk full?)";
  const size_t size = zip.size();
  if (size < 22) return false;
  // The end record of a zip is 22 bytes when it has no comment, so it must be the file's last 22
  // bytes. The check of the comment length at offset 20 makes sure of that.
  const unsigned char* eocd = zip.data() + size - 22;
  if (Le32(eocd) != 0x06054b50 || Le16(eocd + 20) != 0) return false;
  const size_t entries = Le16(eocd + 10), cdSize = Le32(eocd + 12), cdOffset = Le32(eocd + 16);
  // The directory must end exactly where the end record begins; a gap or an overlap means that
  // bytes are missing or misplaced.
  if (cdOffset + cdSize != size - 22) return false;
  size_t at = cdOffset;
  std::string text;
  for (size_t e = 0; e < entries; ++e) {
    // 46 bytes is the fixed part of a directory entry, and it has to fit before the end record.
    if (at + 46 > size - 22 || Le32(&zip[at]) != 0x02014b50) return false;
    const unsigned char* c = &zip[at];
    // Sizes and checksum are taken from the directory, because a zip's local header may leave them
    // at zero and give them after the data.
    const std::uint32_t method = Le16(c + 10), crc = Le32(c + 16), packed = Le32(c + 20), plain = Le32(c + 24);
    const size_t nameLength = Le16(c + 28), local = Le32(c + 42);
    if (at + 46 + nameLength > size) return false;
    const std::string name(reinterpret_cast<const char*>(c + 46), nameLength);
    // Steps over the entry's fixed part, name, extra field and comment to reach the next one.
    at += 46 + nameLength + Le16(c + 30) + Le16(c + 32);
    if (local + 30 > size || Le32(&zip[local]) != 0x04034b50) return false;
    // The local header has name and extra lengths of its own, and its extra field may differ in
    // length from the directory's, so the data's start is computed from the local ones.
    const size_t data = local + 30 + Le16(&zip[local + 26]) + Le16(&zip[local + 28]);
    if (data + packed > size) return false;
    // The buffer gets exactly the stated size, which lets the inflate below run in a single call.
    text.assign(plain, '\0');
    if (method == 0) {
      if (packed != plain) return false;
      std::copy(zip.begin() + static_cast<std::ptrdiff_t>(data), zip.begin() + static_cast<std::ptrdiff_t>(data + packed), text.begin());
    } else if (method == 8) {
      z_stream z{};
      // Negative window bits select raw deflate data, as a zip stores it, without the zlib header
      // and trailer.
      if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
      z.next_in = &zip[data];
      z.avail_in = packed;
      z.next_out = reinterpret_cast<Bytef*>(text.data());
      z.avail_out = plain;
      const int rc = inflate(&z, Z_FINISH);
      // Both conditions are needed: data that would inflate to more than the stated size does not
      // reach the stream's end, and data that ends early leaves total_out short.
      const bool whole = rc == Z_STREAM_END && z.total_out == plain;
      inflateEnd(&z);
      if (!whole) return false;
    } else {
      return false;
    }
    if (crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())) != crc) return false;
    // The length test keeps both subtractions from wrapping: with at least 5 characters, size() -
    // 5 is 0 or more.
    const bool xml = name.size() > 4 && (name.compare(name.size() - 4, 4, ".xml") == 0 || name.compare(name.size() - 5, 5, ".rels") == 0);
    if (xml && !ClosesItsRoot(text)) return false;
  }
  why.clear();
  return true;
}

}  // namespace

// A format value other than XmlSpreadsheet falls back to Workbook.
CExcelXLWriter::CExcelXLWriter(int format) : m_format(format == XmlSpreadsheet ? XmlSpreadsheet : Workbook) {}

// Returns an empty string, not null, for a valid name, so callers can test the first character
// directly.
const char* CExcelXLWriter::CheckSheetName(const CString& name) {
  const std::wstring& s = name.str();
  if (s.empty()) return "the sheet name is empty";
  if (s.size() > static_cast<size_t>(kMaxSheetName)) return "the sheet name is longer than 31 characters";
  if (s.find_first_of(L"[]:*?/\\") != std::wstring::npos) return "the sheet name holds one of [ ] : * ? / \\";
  if (s.front() == L'\'' || s.back() == L'\'') return "the sheet name starts or ends with an apostrophe";
  return "";
}

// A refused name changes nothing: the last sheet and the current row stay as they were. On success
// the row goes back to 0, and earlier sheets can take no more cells, since Write uses the last
// one. Names that differ only in case count as the same, as they do in Excel.
bool CExcelXLWriter::CreateSheet(const CString& name) {
  if (*CheckSheetName(name)) return false;
  for (const Sheet& sheet : m_sheets)
    if (EqualNoCase(CString(sheet.name).str(), name.str())) return false;
  Sheet sheet;
  sheet.name = name.ToUtf8();
  m_sheets.push_back(std::move(sheet));
  m_row = 0;
  return true;
}

// Gives equal looks one shared entry, so a style is output once however many cells use it. The
// search is linear, which suits a small number of distinct styles. Cells keep the returned index,
// so entries must not be removed or reordered.
std::uint16_t CExcelXLWriter::StyleIndex(bool bold, COLORREF colour, const CString& numberFormat) {
  // Values above 0xFFFFFF stand for no fill; folding them into one value keeps them from making
  // separate styles.
  if (colour > 0xFFFFFF) colour = 0xFFFFFFFF;
  std::string format = numberFormat.IsEmpty() ? std::string() : numberFormat.ToUtf8();
  for (size_t i = 0; i < m_styles.size(); ++i) {
    const Style& s = m_styles[i];
    if (s.bold == bold && s.colour == colour && s.numberFormat == format) return static_cast<std::uint16_t>(i);
  }
  m_styles.push_back({bold, colour, std::move(format)});
  return static_cast<std::uint16_t>(m_styles.size() - 1);
}

// Keeps the widest cell of each column; column is zero-based here. Columns skipped on the way get
// 0, which the save paths take as nothing to fit.
void CExcelXLWriter::Note(Sheet& sheet, int column, int width) {
  if (sheet.widths.size() <= static_cast<size_t>(column)) sheet.widths.resize(static_cast<size_t>(column) + 1, 0);
  int& w = sheet.widths[static_cast<size_t>(column)];
  w = std::max(w, width);
}

// Takes a one-based column and writes to the current row of the last sheet. False, with nothing
// stored, when there is no sheet, the place is out of range or the value's type is not among those
// tried below.
bool CExcelXLWriter::Write(int column, const boost::any& value, bool bold, COLORREF colour,
                           const CString& numberFormat) {
  if (m_sheets.empty() || column < 1 || column > kMaxColumns || m_row < 0 || m_row >= kMaxRows) return false;
  Sheet& sheet = m_sheets.back();
  // The text field tells the kinds of cell apart: 0 or more is an index into the sheet's texts, -1
  // a number and -2 a blank that has only its style. It starts as a number.
  Cell cell{static_cast<std::uint32_t>(m_row), static_cast<std::uint16_t>(column - 1), 0, -1, 0.0};
  std::string text;
  bool isText = false;
  // A pointer any_cast matches the exact type and converts nothing, so each accepted type needs
  // its own line; a short or an unsigned long is refused. Integers are stored as double, exact up
  // to 2^53.
  if (const double* d = boost::any_cast<double>(&value)) cell.number = *d;
  else if (const float* f = boost::any_cast<float>(&value)) cell.number = *f;
  else if (const int* i = boost::any_cast<int>(&value)) cell.number = *i;
  else if (const long* l = boost::any_cast<long>(&value)) cell.number = static_cast<double>(*l);
  else if (const long long* ll = boost::any_cast<long long>(&value)) cell.number = static_cast<double>(*ll);
  else if (const unsigned* u = boost::any_cast<unsigned>(&value)) cell.number = *u;
  else if (const bool* b = boost::any_cast<bool>(&value)) cell.number = *b ? 1.0 : 0.0;
  else if (const CString* cs = boost::any_cast<CString>(&value)) text = cs->ToUtf8(), isText = true;
  else if (const std::wstring* ws = boost::any_cast<std::wstring>(&value)) text = CString(*ws).ToUtf8(), isText = true;
  else if (const wchar_t* const* wp = boost::any_cast<const wchar_t*>(&value)) text = CString(*wp).ToUtf8(), isText = true;
  else if (wchar_t* const* wq = boost::any_cast<wchar_t*>(&value)) text = CString(*wq).ToUtf8(), isText = true;
  else if (const std::string* s = boost::any_cast<std::string>(&value)) text = *s, isText = true;
  else if (const char* const* cp = boost::any_cast<const char*>(&value)) text = *cp ? *cp : "", isText = true;
  else return false;
  // Looked up only after the type is accepted, so a refused value leaves no unused style behind.
  cell.style = StyleIndex(bold, colour, numberFormat);
  if (isText) {
    Note(sheet, column - 1, Utf8Length(text));
    cell.text = static_cast<std::int32_t>(sheet.texts.size());
    sheet.texts.push_back(std::move(text));
  } else if (!std::isfinite(cell.number)) {
    // Neither format has a number for NaN or infinity, so the cell stays blank but keeps its
    // style, and it does not widen the column.
    cell.text = -2;
  } else {
    Note(sheet, column - 1, NumberWidth(cell.number));
  }
  sheet.cells.push_back(cell);
  return true;
}

// Only remembers the column, for all sheets alike; widths are worked out while saving, so this may
// be called before or after the cells are written.
void CExcelXLWriter::AutoFitColumn(int column) {
  if (column < 1 || column > kMaxColumns) return;
  if (std::find(m_fitted.begin(), m_fitted.end(), column - 1) == m_fitted.end()) m_fitted.push_back(column - 1);
}

// Sorts and thins the stored cells in place but discards no sheets or styles, so the content can
// be saved again.
bool CExcelXLWriter::Save(const CString& path) {
  m_error.clear();
  if (path.IsEmpty()) {
    m_error = "no file name";
    return false;
  }
  // SaveXml writes its Column elements in this order, and their indexes have to rise.
  std::sort(m_fitted.begin(), m_fitted.end());
  // Rows in order and one cell per place (the last write of a place wins): the XML form needs
  // them so, and the workbook takes them the same.
  for (Sheet& sheet : m_sheets) {
    auto before = [](const Cell& a, const Cell& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; };
    // The sort must be stable, since write order decides which duplicate survives. Writing A1 = 1,
    // B1 = 2, A1 = 3 sorts to A1 = 1, A1 = 3, B1 = 2, and the pass below keeps A1 = 3 and B1 = 2.
    // Cells written in order skip the sort.
    if (!std::is_sorted(sheet.cells.begin(), sheet.cells.end(), before))
      std::stable_sort(sheet.cells.begin(), sheet.cells.end(), before);
    auto same = [](const Cell& a, const Cell& b) { return a.row == b.row && a.column == b.column; };
    if (std::adjacent_find(sheet.cells.begin(), sheet.cells.end(), same) != sheet.cells.end()) {
      std::vector<Cell> kept;
      for (const Cell& c : sheet.cells) {
        // Replaces the earlier write of the same place. The column's noted width is not
        // recomputed, so an overwritten long text still counts in it.
        if (!kept.empty() && same(kept.back(), c)) kept.back() = c;
        else kept.push_back(c);
      }
      sheet.cells.swap(kept);
    }
  }
  const std::string file = path.ToUtf8();
  return m_format == XmlSpreadsheet ? SaveXml(file) : SaveWorkbook(file);
}

// The library writes to the temporary path; the steps must stay in the order close, check, commit,
// because the zip is complete only after the close.
bool CExcelXLWriter::SaveWorkbook(const std::string& path) {
  CReplacingFile file(path, false);
  if (!file.IsOpen()) {
    m_error = file.Error();
    return false;
  }
  // Has to live until after workbook_close, which is where the library formats the numbers it has
  // kept in memory.
  CCLocaleScope cLocale;
  lxw_workbook_options options{};
  lxw_workbook* workbook = workbook_new_opt(file.TempPath().c_str(), &options);
  if (!workbook) {
    m_error = "the workbook could not be started";
    return false;
  }
  // Runs parallel to m_styles, so a cell's style index picks its format directly.
  std::vector<lxw_format*> formats;
  for (const Style& s : m_styles) {
    lxw_format* f = workbook_add_format(workbook);
    if (s.bold) format_set_bold(f);
    if (s.colour <= 0xFFFFFF) {
      std::uint32_t rgb = ToRgb(s.colour);
      // libxlsxwriter's 0 means "no colour"; its black has a value of its own.
      format_set_bg_color(f, rgb ? rgb : static_cast<std::uint32_t>(LXW_COLOR_BLACK));
      format_set_pattern(f, LXW_PATTERN_SOLID);
    }
    if (!s.numberFormat.empty()) format_set_num_format(f, s.numberFormat.c_str());
    formats.push_back(f);
  }
  lxw_error failed = LXW_NO_ERROR;
  for (const Sheet& sheet : m_sheets) {
    lxw_worksheet* ws = workbook_add_worksheet(workbook, sheet.name.c_str());
    if (!ws) {
      // The library returns only null here, without a code, so a sheet-name error is reported for
      // it.
      failed = LXW_ERROR_SHEETNAME_ALREADY_USED;
      break;
    }
    for (const Cell& c : sheet.cells) {
      lxw_format* f = formats[c.style];
      lxw_error e = c.text >= 0 ? worksheet_write_string(ws, c.row, c.column, sheet.texts[static_cast<size_t>(c.text)].c_str(), f)
                    : c.text == -1 ? worksheet_write_number(ws, c.row, c.column, c.number, f)
                                   : worksheet_write_blank(ws, c.row, c.column, f);
      if (e != LXW_NO_ERROR) {
        failed = e;
        // Leaves only the cell loop; the test after it ends the sheet loop as well.
        break;
      }
    }
    if (failed != LXW_NO_ERROR) break;
    for (int column : m_fitted) {
      // widths reaches only as far as the last column noted, so a fitted column beyond it counts
      // as 0 and keeps the default width.
      int widest = static_cast<size_t>(column) < sheet.widths.size() ? sheet.widths[static_cast<size_t>(column)] : 0;
      if (widest > 0) worksheet_set_column(ws, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), FittedWidth(widest), nullptr);
    }
  }
  // Closed in any case, which frees the workbook; a failed one is abandoned with its temporary.
  lxw_error closed = workbook_close(workbook);
  // The first error is kept; the result of the close matters only when all the cells went in.
  if (failed == LXW_NO_ERROR) failed = closed;
  if (failed != LXW_NO_ERROR) {
    m_error = lxw_strerror(failed);
    return false;
  }
  // Checked while the data is still in the temporary file, so a damaged workbook is not committed.
  if (!IsWholeWorkbook(file.TempPath(), m_error)) return false;
  if (!file.Commit()) {
    m_error = file.Error();
    return false;
  }
  return true;
}

// Builds the document as text in out and passes it on in blocks, so a large table is not held
// whole as XML. Unlike the workbook path it formats numbers with to_chars, which ignores the
// locale, and so needs no locale scope.
bool CExcelXLWriter::SaveXml(const std::string& path) {
  CReplacingFile file(path, true);
  if (!file.IsOpen() || !file.Stream()) {
    m_error = file.Error();
    return false;
  }
  std::string out;
  // Twice the flush limit of 64 KiB, so the buffer rarely has to grow between two flushes.
  out.reserve(1 << 17);
  bool ok = true;
  // Writes once 64 KiB have gathered, or at once with always. After a failed write ok stays false
  // and nothing more is sent to the file.
  auto flush = [&](bool always) {
    if (ok && (always || out.size() >= (1 << 16))) {
      ok = file.Write(out);
      out.clear();
    }
  };
  out +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<?mso-application progid=\"Excel.Sheet\"?>\n"
      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
      " xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
      " xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
      " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
      " xmlns:html=\"http://www.w3.org/TR/REC-html40\">\n"
      " <Styles>\n  <Style ss:ID=\"Default\" ss:Name=\"Normal\"/>\n";
  for (size_t i = 0; i < m_styles.size(); ++i) {
    const Style& s = m_styles[i];
    // IDs start at s1, and the cells below add the same 1 to their style index; the two must
    // change together.
    out += "  <Style ss:ID=\"s" + std::to_string(i + 1) + "\">";
    if (s.bold) out += "<Font ss:Bold=\"1\"/>";
    if (s.colour <= 0xFFFFFF) {
      // Exactly "#", six hex digits and the terminating zero.
      char rgb[8];
      std::snprintf(rgb, sizeof rgb, "#%06X", static_cast<unsigned>(ToRgb(s.colour)));
      out += std::string("<Interior ss:Color=\"") + rgb + "\" ss:Pattern=\"Solid\"/>";
    }
    if (!s.numberFormat.empty()) {
      out += "<NumberFormat ss:Format=\"";
      AppendXmlText(out, s.numberFormat);
      out += "\"/>";
    }
    out += "</Style>\n";
  }
  out += " </Styles>\n";
  // A workbook holds at least one sheet; the workbook form gets its "Sheet1" from libxlsxwriter.
  static const Sheet kEmpty{"Sheet1", {}, {}, {}};
  std::vector<const Sheet*> sheets;
  for (const Sheet& s : m_sheets) sheets.push_back(&s);
  if (sheets.empty()) sheets.push_back(&kEmpty);
  for (const Sheet* sheet : sheets) {
    out += " <Worksheet ss:Name=\"";
    AppendXmlText(out, sheet->name);
    out += "\">\n  <Table>\n";
    for (int column : m_fitted) {
      int widest = static_cast<size_t>(column) < sheet->widths.size() ? sheet->widths[static_cast<size_t>(column)] : 0;
      if (widest <= 0) continue;
      char width[32];
      // A character of the default font is 7 pixels, 5.25 points.
      auto r = std::to_chars(width, width + sizeof width, FittedWidth(widest) * 5.25, std::chars_format::fixed, 2);
      out += "   <Column ss:Index=\"" + std::to_string(column + 1) + "\" ss:AutoFitWidth=\"0\" ss:Width=\"" +
             std::string(width, r.ptr) + "\"/>\n";
    }
    // -1 means that no Row element is open. A change of row closes the open one and starts the
    // next, which works only because Save has sorted the cells. Empty rows and columns are not
    // written: the one-based ss:Index of the next element jumps over them.
    long row = -1;
    for (const Cell& c : sheet->cells) {
      if (static_cast<long>(c.row) != row) {
        if (row >= 0) out += "</Row>\n";
        row = c.row;
        out += "   <Row ss:Index=\"" + std::to_string(row + 1) + "\">";
      }
      out += "<Cell ss:Index=\"" + std::to_string(c.column + 1) + "\" ss:StyleID=\"s" + std::to_string(c.style + 1) + "\"";
      if (c.text == -2) {
        out += "/>";
      } else if (c.text >= 0) {
        out += "><Data ss:Type=\"String\">";
        AppendXmlText(out, sheet->texts[static_cast<size_t>(c.text)]);
        out += "</Data></Cell>";
      } else {
        out += "><Data ss:Type=\"Number\">";
        AppendXmlNumber(out, c.number);
        out += "</Data></Cell>";
      }
      // Called after a whole cell, so the size of out is tested once per cell and a long text may
      // take it past the limit.
      flush(false);
    }
    if (row >= 0) out += "</Row>\n";
    out += "  </Table>\n </Worksheet>\n";
  }
  out += "</Workbook>\n";
  flush(true);
  // After a failed write the commit is not attempted.
  if (!ok || !file.Commit()) {
    m_error = file.Error();
    return false;
  }
  return true;
}
