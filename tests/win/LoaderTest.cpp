/*
 * Loads real shared libraries and checks how the loader reports failure, and how addresses map to
 * modules. Start-up order is observed through an environment variable that the test plug-ins
 * append to, so a test must clear it before loading.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "win/Module.h"
#include "win/Text.h"

namespace {

std::string Events() {
  const char* e = std::getenv("CELDRA_TEST_PLUGIN_EVENTS");
  return e ? e : "";
}

std::wstring PluginPath(const char* name) {
  // "FailingStartPlugin" becomes libFailingStartPlugin.so in the plug-in directory set at build
  // time.
  return win::FromUtf8(std::string(CELDRA_TEST_PLUGIN_DIR) + "/lib" + name + ".so");
}

TEST(Loader, AFailedStartUpMakesTheLoaderRefuseTheLibrary) {
  // Events accumulate across the process; without this, earlier ones would precede the expected
  // text.
  unsetenv("CELDRA_TEST_PLUGIN_EVENTS");
  std::wstring error;
  HMODULE m = LoadPluginLibrary(PluginPath("FailingStartPlugin"), error);
  EXPECT_EQ(m, nullptr);
  EXPECT_NE(error.find(L"refused to load"), std::wstring::npos);
  EXPECT_NE(error.find(L"FailingStartPlugin"), std::wstring::npos);
  // As on the platform, the refused attach is followed by the detach.
  EXPECT_EQ(Events(), "failing-attach;failing-detach;");
}

TEST(Loader, AMissingLibraryIsAClearError) {
  std::wstring error;
  EXPECT_EQ(LoadPluginLibrary(L"/nonexistent/libNothing.so", error), nullptr);
  EXPECT_NE(error.find(L"Cannot load the library /nonexistent/libNothing.so"), std::wstring::npos);
  EXPECT_EQ(LoadPluginLibrary(L"", error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(Loader, ProgramModuleAndAddresses) {
  HMODULE program = GetModuleHandleW(nullptr);
  ASSERT_NE(program, nullptr);
  // A static variable lies in the program's own image, whereas a local would be on the stack and
  // belong to no module.
  static int inProgram = 0;
  EXPECT_EQ(ModuleFromAddress(&inProgram), program);
  EXPECT_NE(ModuleFromAddress(reinterpret_cast<const void*>(&LoadPluginLibrary)), program);  // in libwin
  EXPECT_FALSE(FreeLibrary(program));  // not loaded through the loader
}

}  // namespace
