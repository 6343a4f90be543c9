// Opening a file with its application: recorded only unless the setting allows the opener, and
// then the path reaches the opener as one argument, never through a shell.
#include "brindel/OpenApplicationFile.h"

#include <sys/stat.h>

#include "SettingsFixture.h"
#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"

namespace {

class OpenFile : public SettingsTest {
protected:
  void SetUp() override {
    SettingsTest::SetUp();
    conf = std::make_unique<CConfigurationManager>(file, &log);
    services = std::make_unique<TAppServices>(conf.get(), &log);
    AfxClearOpenedApplicationFiles();
    // An opener that writes each argument it was given on a line of its own.
    opener = dir / "opener.sh";
    WriteFile(opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + (dir / "args.txt").string() +
                          "\"\nexit 0\n");
    ::chmod(opener.c_str(), 0755);
  }
  CLogFile log;
  std::unique_ptr<CConfigurationManager> conf;
  std::unique_ptr<TAppServices> services;
  std::filesystem::path opener;
};

// A path a shell would run parts of.
const char* const kHostilePath = "/tmp/x y; touch \"$HOME\"/celdra-pwned `id` $(id).xlsx";

TEST_F(OpenFile, ByDefaultTheRequestIsRecordedAndNothingRuns) {
  OpenApplicationFile open(opener.string());
  EXPECT_TRUE(open(CString(kHostilePath), false));
  ASSERT_EQ(AfxOpenedApplicationFiles().size(), 1u);
  EXPECT_EQ(AfxOpenedApplicationFiles()[0].path, CString(kHostilePath));
  EXPECT_FALSE(AfxOpenedApplicationFiles()[0].launched);
  EXPECT_FALSE(std::filesystem::exists(dir / "args.txt"));
  EXPECT_FALSE(open(CString(), false));  // no file to open
}

TEST_F(OpenFile, WhenEnabledTheOpenerGetsThePathAsOneArgument) {
  conf->WriteProfileInt(L"Files", L"OpenWithDesktop", 1);
  struct Case {
    std::string path;
    std::string received;
  };
  for (const Case& c : {Case{kHostilePath, kHostilePath}, Case{"-rf report.xlsx", "./-rf report.xlsx"}}) {
    OpenApplicationFile open(opener.string());
    EXPECT_TRUE(open(CString(c.path), true)) << c.path;
    EXPECT_EQ(ReadFile(dir / "args.txt"), c.received + "\n");
    EXPECT_TRUE(AfxOpenedApplicationFiles().back().launched);
  }
  const char* home = getenv("HOME");
  if (home) { EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(home) / "celdra-pwned")); }
  // An opener that is not there: false, nothing hangs.
  OpenApplicationFile missing((dir / "no-such-opener").string());
  EXPECT_FALSE(missing(L"/tmp/a.xlsx", false));
}

}  // namespace
