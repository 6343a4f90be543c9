// The spreadsheet writer and the whole-or-nothing files, read back by independent readers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ReadExport.h"
#include "TempDir.h"
#include "halvex/ExcelXL.h"
#include "halvex/FileTools.h"

namespace fs = std::filesystem;

namespace {

using testsupport::TempDir;
using ExcelWriter = TempDir;
using ReplacingFile = TempDir;

// One output format under test: the number given to the writer, the kind that tells ReadExport how
// to read the file, and the file name.
struct Format {
  int format;
  const char* kind;
  const char* file;
};
constexpr Format kFormats[] = {{CExcelXLWriter::Workbook, "xlsx", "book.xlsx"},
                               {CExcelXLWriter::XmlSpreadsheet, "xml", "book.xml"}};

// Write counts columns from 1 and the reader's arrays count from 0, so column 2 of the first row
// is read back as rows[0][1].
TEST_F(ExcelWriter, TextsStayTextsNumbersStayNumbersInBothFormats) {
  for (const Format& f : kFormats) {
    SCOPED_TRACE(f.kind);
    CExcelXLWriter writer(f.format);
    ASSERT_TRUE(writer.CreateSheet(L"Données <&>"));
    writer.MoveFirst();
    // A text that looks like a formula or a number is still a text.
    ASSERT_TRUE(writer.Write(1, CString(L"=1+2"), true, 0xFFFF, CString()));
    // As a number this would come back as 12; the leading zeros show that it stayed a text.
    ASSERT_TRUE(writer.Write(2, std::string("0012"), false, 0xFFFFFF, CString()));
    ASSERT_TRUE(writer.Write(3, CString(L"a \"quoted\" <tag> & 'apostrophe'"), false, 0xFFFFFFFF, CString()));
    writer.MoveNext();
    // The number format changes the display alone: the cell shows 0.100, while the value read back
    // must equal 0.1 exactly.
    ASSERT_TRUE(writer.Write(1, 0.1, false, 0xFFFFFF, CString(L"0.000")));
    ASSERT_TRUE(writer.Write(2, 45000, false, 0xFFFFFF, CString()));
    ASSERT_TRUE(writer.Write(3, -1.2345678901234567e-300, false, 0xFFFFFF, CString()));
    // Types the writer has no form for are refused, and so are cells outside the sheet.
    EXPECT_FALSE(writer.Write(4, std::vector<int>{1}, false, 0xFFFFFF, CString()));
    // Column 0 and kMaxColumns + 1 are the nearest misses on either side of the valid range.
    EXPECT_FALSE(writer.Write(0, 1.0, false, 0xFFFFFF, CString()));
    EXPECT_FALSE(writer.Write(CExcelXL::kMaxColumns + 1, 1.0, false, 0xFFFFFF, CString()));
    writer.AutoFitColumn(3);
    const fs::path file = dir / f.file;
    ASSERT_TRUE(writer.Save(CString(file.string()))) << writer.GetLastError();
    nlohmann::json read = exporttest::ReadExport(file, f.kind);
    ASSERT_EQ(read["sheets"].size(), 1u);
    const nlohmann::json& sheet = read["sheets"][0];
    EXPECT_EQ(sheet["name"], "Données <&>");
    EXPECT_EQ(sheet["rows"][0][0], "=1+2");
    EXPECT_EQ(sheet["rows"][0][1], "0012");
    EXPECT_EQ(sheet["rows"][0][2], "a \"quoted\" <tag> & 'apostrophe'");
    EXPECT_EQ(sheet["rows"][1][0].get<double>(), 0.1);
    EXPECT_EQ(sheet["rows"][1][1].get<double>(), 45000.0);
    // The ratio makes the tolerance relative. Compared directly, a value of 0 would lie within
    // 1e-15 of a number near 1e-300 and pass.
    EXPECT_NEAR(sheet["rows"][1][2].get<double>() / -1.2345678901234567e-300, 1.0, 1e-15);
    // The colour is the background, the text stays readable: bold on yellow for the header.
    EXPECT_TRUE(sheet["header"]["bold"].get<bool>());
    // The writer takes colours with red in the lowest byte, so 0xFFFF is full red and green
    // without blue, which is yellow. The workbook reader reports it with a leading alpha byte,
    // FFFFFF00, the XML one as #FFFF00.
    const std::string yellow = f.format == CExcelXLWriter::Workbook ? "FFFFFF00" : "#FFFF00";
    const std::string white = f.format == CExcelXLWriter::Workbook ? "FFFFFFFF" : "#FFFFFF";
    EXPECT_EQ(sheet["header"]["fill"], yellow);
    EXPECT_EQ(sheet["data"]["fill"], white);
    EXPECT_FALSE(sheet["data"]["bold"].get<bool>());
    EXPECT_EQ(sheet["data"]["format"], "0.000");
    // No temporary file may remain beside the saved one.
    for (const std::string& name : Files()) EXPECT_EQ(name.find(".part-"), std::string::npos) << name;
  }
}

TEST_F(ExcelWriter, SheetNamesAWorkbookRefusesAreNotCreated) {
  struct Row {
    const wchar_t* name;
    bool created;
  };
  // The order matters, as the last name is refused because the first was accepted. An apostrophe
  // is refused at either end but allowed inside, and the two long names have 31 and 32 characters,
  // one on each side of the length limit.
  const Row rows[] = {
      {L"Aster-1.Nominal", true},     {L"", false},
      {L"A/B", false},                {L"A\\B", false},
      {L"a:b", false},                {L"x*", false},
      {L"why?", false},               {L"[x]", false},
      {L"'quoted", false},            {L"quoted'", false},
      {L"it's", true},                {L"1234567890123456789012345678901", true},
      {L"12345678901234567890123456789012", false},
      {L"ASTER-1.NOMINAL", false},  // equal to the first ignoring case
  };
  for (int f : {0, 1}) {
    CExcelXLWriter writer(f);
    for (const Row& r : rows) EXPECT_EQ(writer.CreateSheet(r.name), r.created) << CString(r.name).ToUtf8();
    // The three accepted names are the first, the one with the inner apostrophe and the one of 31
    // characters. Refused names must not add a sheet.
    EXPECT_EQ(writer.GetSheetCount(), 3);
  }
}

TEST_F(ExcelWriter, ThePointPastTheLastRowIsRefused) {
  CExcelXLWriter writer(CExcelXLWriter::Workbook);
  EXPECT_FALSE(writer.Write(1, 1.0));  // no sheet yet
  ASSERT_TRUE(writer.CreateSheet(L"S"));
  writer.MoveFirst();
  // MoveFirst stands on row 1, so kMaxRows - 1 moves, 1,048,575 of them, end on the last row.
  for (int row = 1; row < CExcelXL::kMaxRows; ++row) ASSERT_TRUE(writer.MoveNext());
  EXPECT_TRUE(writer.Write(1, 1.0));  // row 1,048,576
  EXPECT_FALSE(writer.MoveNext());
  // The failed move leaves no row to write to, so a column accepted a moment ago is now refused.
  EXPECT_FALSE(writer.Write(1, 2.0));
}

TEST_F(ExcelWriter, NoSheetStillSavesAWorkbookThatOpens) {
  for (const Format& f : kFormats) {
    CExcelXLWriter writer(f.format);
    const fs::path file = dir / f.file;
    ASSERT_TRUE(writer.Save(CString(file.string()))) << writer.GetLastError();
    nlohmann::json read = exporttest::ReadExport(file, f.kind);
    ASSERT_EQ(read["sheets"].size(), 1u) << f.kind;
    // The readers may report an empty sheet as no rows or as a null first cell. The test for no
    // rows comes first, so that rows[0] is not read from an empty array.
    EXPECT_TRUE(read["sheets"][0]["rows"].empty() || read["sheets"][0]["rows"][0][0].is_null());
  }
}

TEST_F(ReplacingFile, OnlyACompleteFileReplacesTheOldOne) {
  const fs::path target = dir / "data.csv";
  // The unnamed stream is closed at the end of this statement, so the old text is on disk before
  // the target is opened for replacement.
  std::ofstream(target) << "old\n";
  {
    // Abandoned: the old file stays, the temporary goes.
    auto file = CFileTools::OpenForWrite(CString(target.string()), true);
    ASSERT_NE(file, nullptr);
    // The write succeeds, but the block ends without Close, and destroying the file object must
    // then discard the new text.
    ASSERT_TRUE(file->Write(std::string_view("new\n")));
  }
  std::stringstream before;
  before << std::ifstream(target).rdbuf();
  EXPECT_EQ(before.str(), "old\n");
  // Comparing the whole listing also catches a leftover temporary under any name.
  EXPECT_EQ(Files(), std::vector<std::string>{"data.csv"});
  auto file = CFileTools::OpenForWrite(CString(target.string()), true);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->Write(CString(L"néw\n")));
  // Close puts the new file in place. The object is still alive when the target is read below, so
  // the replacement cannot be the destructor's work.
  ASSERT_TRUE(file->Close());
  std::stringstream after;
  after << std::ifstream(target).rdbuf();
  // The wide text is written as UTF-8: é, U+00E9, becomes the bytes C3 A9, and the file has no
  // byte order mark in front.
  EXPECT_EQ(after.str(), "n\xC3\xA9w\n");
  EXPECT_EQ(Files(), std::vector<std::string>{"data.csv"});
  // In a folder that does not exist the open itself fails with a null pointer, before there is
  // anything to write or close.
  EXPECT_EQ(CFileTools::OpenForWrite(CString((dir / "missing" / "x.csv").string()), true), nullptr);
}

}  // namespace
