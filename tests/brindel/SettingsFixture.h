/*
 * Runs each test in its own directory, made under the system temp path and removed afterwards,
 * with helpers to write, read and list its files. The message box record outlives a single test,
 * so SetUp stores its length and NewBoxes returns what was added past that mark; the record must
 * not shrink in between.
 */
#pragma once
// A fresh temporary folder per test, with a log and a count of the message boxes shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "brindel/LogFile.h"
#include "mfc/MessageBox.h"

class SettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "celdra-settings-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in tmpl itself, so dir is set from tmpl only
    // afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    file = dir / "settings.ini";
    boxesBefore = AfxRecordedMessages().size();
  }
  void TearDown() override {
    std::error_code ec;
    // Owner rights come back first, as remove_all cannot empty a folder a test made read-only.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
  }
  static void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<CString> NewBoxes() const {
    const auto& all = AfxRecordedMessages();
    return {all.begin() + static_cast<std::ptrdiff_t>(boxesBefore), all.end()};
  }
  std::vector<std::filesystem::path> FilesInDir() const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename());
    // The iterator's order is unspecified; sorting makes results comparable.
    std::sort(out.begin(), out.end());
    return out;
  }

  std::filesystem::path dir;
  std::filesystem::path file;
  CLogFile log;
  std::size_t boxesBefore = 0;
};
