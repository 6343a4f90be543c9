#pragma once
// A settings store of its own for a test: a fresh temporary folder with the INI file, installed
// as the application's store and log for the test's life.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"
#include "brindel/LogFile.h"

namespace charttest {

class TempSettings {
protected:
  void OpenSettings() {
    std::string folder = (std::filesystem::temp_directory_path() / "celdra-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    dir = folder;
    conf = std::make_unique<CConfigurationManager>(dir / "settings.ini", &log);
    services = std::make_unique<TAppServices>(conf.get(), &log);
  }
  void CloseSettings() {
    services.reset();
    conf.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  std::filesystem::path dir;
  CLogFile log;
  std::unique_ptr<CConfigurationManager> conf;
  std::unique_ptr<TAppServices> services;
};

}  // namespace charttest
