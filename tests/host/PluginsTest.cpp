/*
 * Exercises the discovery, loading and installation of plug-ins with real shared libraries, and
 * then the choice of the plug-in directory. The fixture gives a test an empty temporary directory,
 * into which prebuilt libraries are copied under names that suit the case. ListPluginFiles picks
 * the candidates, PluginSet::Load accepts or refuses them one at a time with an error text, and
 * InstallAll starts those that were accepted. What the libraries did is read back from the
 * environment variable CELDRA_TEST_PLUGIN_EVENTS, which is shared by the whole process and so is
 * cleared before each fixture test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "host/Plugins.h"

namespace fs = std::filesystem;

namespace celdra {
namespace {

// Follows the build's naming, so EchoPlugin becomes libEchoPlugin.so in the directory that the
// build passes in as a macro.
fs::path TestPlugin(const char* name) { return fs::path(CELDRA_TEST_PLUGIN_DIR) / (std::string("lib") + name + ".so"); }

// A fresh plug-in directory per test, removed afterwards.
struct PluginDir : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    // The process id keeps test programs running side by side apart, and the test name does the
    // same for tests within one program.
    dir = fs::temp_directory_path() / ("celdra-plugins-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an aborted run must go first, because copy_file throws when its target already
    // exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    unsetenv("CELDRA_TEST_PLUGIN_EVENTS");
  }
  void TearDown() override { fs::remove_all(dir); }
  void Copy(const char* name, const std::string& as) { fs::copy_file(TestPlugin(name), dir / as); }
  static std::string Events() {
    const char* e = std::getenv("CELDRA_TEST_PLUGIN_EVENTS");
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return e ? e : "";
  }
};

TEST_F(PluginDir, OnlyLibSoFilesOfTheDirectoryItselfAreListed) {
  Copy("EchoPlugin", "libEcho.so");
  Copy("EchoPlugin", "Echo.so");         // no lib prefix
  Copy("EchoPlugin", "libEcho.so.bak");  // not .so
  Copy("EchoPlugin", "lib.so");          // no name
  fs::create_directories(dir / "libFolder.so");
  fs::create_directories(dir / "sub");
  Copy("EchoPlugin", "sub/libDeep.so");                                 // not directly inside
  fs::create_symlink(TestPlugin("EchoPlugin"), dir / "libOutside.so");  // points elsewhere
  fs::create_symlink(dir / "libEcho.so", dir / "libAlias.so");          // stays inside
  std::vector<std::string> names;
  for (const fs::path& p : ListPluginFiles(dir)) names.push_back(p.filename().string());
  // The link is listed under its own name, not its target's, and comes first although it was
  // created last.
  EXPECT_EQ(names, (std::vector<std::string>{"libAlias.so", "libEcho.so"}));
  EXPECT_TRUE(ListPluginFiles(dir / "missing").empty());
}

TEST_F(PluginDir, RefusedLibrariesAreNamedAndTheOthersLoad) {
  Copy("NoExportsPlugin", "libNoExports.so");
  Copy("FailingStartPlugin", "libFailingStart.so");
  Copy("InvalidPlugin", "libInvalid.so");
  Copy("EchoPlugin", "libEcho.so");
  PluginSet set;
  std::map<std::string, std::string> refused;
  for (const fs::path& f : ListPluginFiles(dir)) {
    std::string error;
    if (!set.Load(f, error)) refused[f.filename().string()] = error;
  }
  ASSERT_EQ(set.Plugins().size(), 1u);
  EXPECT_EQ(set.Plugins()[0].name, "Echo");
  ASSERT_EQ(refused.size(), 3u);
  // The messages carry the resolved path, which differs from dir when the temporary directory is
  // itself reached through a link.
  const std::string home = fs::canonical(dir).string();
  EXPECT_EQ(refused["libNoExports.so"], "Plug-in NoExports (" + home +
                                            "/libNoExports.so) refused: it does not export IsValidPlugIn, Install, "
                                            "Uninstall, SendPluginMessage, GetDescription, IsUninstallable");
  EXPECT_EQ(refused["libInvalid.so"],
            "Plug-in Invalid (" + home + "/libInvalid.so) refused: IsValidPlugIn answered false");
  // Only the start and one phrase are compared, which leaves the wording between them free.
  EXPECT_NE(refused["libFailingStart.so"].find("Plug-in FailingStart (" + home + "/libFailingStart.so) refused: "),
            std::string::npos);
  EXPECT_NE(refused["libFailingStart.so"].find("refused to load"), std::string::npos) << refused["libFailingStart.so"];

  std::ostringstream out;
  set.InstallAll(out);
  EXPECT_EQ(out.str(), "Plug-in Echo: Plug-in that echoes its messages\n");
  // The refused plug-in was never installed; the valid one exactly once, even when asked again.
  set.InstallAll(out);
  // The two failing events come from the attempt to load that library, before InstallAll was
  // called.
  EXPECT_EQ(Events(), "failing-attach;failing-detach;echo-installed;");
  EXPECT_EQ(set.Plugins()[0].entry.SendPluginMessage(1025, nullptr), 1026u);
}

TEST_F(PluginDir, TheSameLibraryTwiceIsRefusedOnce) {
  Copy("EchoPlugin", "libEcho.so");
  PluginSet set;
  std::string error;
  ASSERT_TRUE(set.Load(dir / "libEcho.so", error)) << error;
  EXPECT_FALSE(set.Load(dir / "libEcho.so", error));
  EXPECT_NE(error.find("already loaded as Echo"), std::string::npos) << error;
  EXPECT_EQ(set.Plugins().size(), 1u);
}

TEST(PluginDirectory, OptionThenEnvironmentThenBesideTheProgram) {
  const char* saved = std::getenv("CELDRA_PLUGINS");
  // The value is copied because a later setenv may invalidate the pointer that getenv returned;
  // afterwards saved is only tested for null.
  std::string keep = saved ? saved : "";
  setenv("CELDRA_PLUGINS", "/from/env", 1);
  EXPECT_EQ(ResolvePluginDirectory(std::string("/from/option"), "/b/bin/celdra"), fs::path("/from/option"));
  EXPECT_EQ(ResolvePluginDirectory(std::nullopt, "/b/bin/celdra"), fs::path("/from/env"));
  setenv("CELDRA_PLUGINS", "", 1);
  // The fallback is the sibling of the program's own directory: /b/bin/celdra gives /b/bin, and
  // from there /b/plugins.
  EXPECT_EQ(ResolvePluginDirectory(std::nullopt, "/b/bin/celdra"), fs::path("/b/plugins"));
  unsetenv("CELDRA_PLUGINS");
  EXPECT_EQ(ResolvePluginDirectory(std::nullopt, "/b/bin/celdra"), fs::path("/b/plugins"));
  if (saved) setenv("CELDRA_PLUGINS", keep.c_str(), 1);
}

}  // namespace
}  // namespace celdra
