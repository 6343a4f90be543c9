// The settings reader on any file content: it reads or keeps the file aside, and what it then
// writes reads back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "brindel/ConfigurationManager.h"
#include "brindel/LogFile.h"
#include "mfc/MessageBox.h"

namespace fs = std::filesystem;

namespace {

fs::path Directory() {
  static const fs::path dir = [] {
    std::string tmpl = (fs::temp_directory_path() / "celdra-fuzz-settings-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    return fs::path(tmpl);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path dir = Directory();
  const fs::path file = dir / "settings.ini";
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove(e.path(), ec);
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  CLogFile log;
  for (auto mode : {CConfigurationManager::Unreadable::Keep, CConfigurationManager::Unreadable::SetAside}) {
    CConfigurationManager conf(file, &log, mode);
    (void)conf.GetProfileStringW(L"Charts", L"LastSatellite", L"");
    (void)conf.GetProfileIntW(L"Charts", L"Samples", 100);
    (void)conf.GetProfileDouble(L"Charts", L"FrequencyGHz", 1.0);
    (void)conf.GetProfileBool(L"Charts", L"ShowAverage", true);
    // A value made of the input's own bytes must survive the file.
    // (Latin-1 code points, so that every one is text; NUL would end the string.)
    std::wstring text;
    for (std::size_t i = 0; i < std::min<std::size_t>(size, 64); ++i) text += data[i] ? wchar_t(data[i]) : L'0';
    CString value(text.c_str());
    if (conf.WriteProfileStringW(L"Fuzz", L"Value", value.GetString())) {
      CConfigurationManager again(file, &log);
      if (again.GetProfileStringW(L"Fuzz", L"Value", L"") != value) std::abort();
    }
  }
  AfxClearRecordedMessages();
  return 0;
}
