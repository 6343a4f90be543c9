#pragma once
// A fresh temporary folder for a test's files, removed with everything in it afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class TempDir : public ::testing::Test {
protected:
  void SetUp() override {
    std::string folder = (std::filesystem::temp_directory_path() / "celdra-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    dir = folder;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // The names in the folder, sorted: a test sees that nothing was left beside its files.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::filesystem::path dir;
};

}  // namespace testsupport
