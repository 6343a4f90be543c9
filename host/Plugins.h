#pragma once
// Finding, loading and installing the plug-ins. Only files named lib*.so directly inside the
// plug-in directory are loaded, each by its full path, so nothing is picked up from a library
// search path. A library that fails to load, lacks one of the six entry points, or says it is
// not a valid plug-in is refused with a message naming it; the others go on.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "win/Types.h"

namespace celdra {

// The six entry points every plug-in exports by name (C linkage).
struct PluginEntryPoints {
  bool (*IsValidPlugIn)() = nullptr;
  int (*Install)() = nullptr;
  unsigned int (*Uninstall)() = nullptr;
  unsigned int (*SendPluginMessage)(unsigned int message, void* data) = nullptr;
  const wchar_t* (*GetDescription)() = nullptr;
  bool (*IsUninstallable)() = nullptr;
};

struct Plugin {
  std::string name;  // the file name without "lib" and ".so": "Lumara"
  std::filesystem::path path;
  HMODULE module = nullptr;
  PluginEntryPoints entry;
  int installResult = 0;
};

// --plugins DIR when given, else $CELDRA_PLUGINS when set and not empty, else the plugins/
// directory beside the directory holding the program (build/bin/celdra -> build/plugins).
std::filesystem::path ResolvePluginDirectory(const std::optional<std::string>& option,
                                             const std::filesystem::path& programFile);
// The plug-in files of `dir`, sorted by name. A symbolic link counts only when it resolves
// to a regular file inside `dir` itself.
std::vector<std::filesystem::path> ListPluginFiles(const std::filesystem::path& dir);

class PluginSet {
public:
  PluginSet() = default;
  ~PluginSet();  // unloads in reverse order of loading
  PluginSet(const PluginSet&) = delete;
  PluginSet& operator=(const PluginSet&) = delete;

  // Loads one library and checks it; the refusal reason goes to `error`. Does not install.
  bool Load(const std::filesystem::path& file, std::string& error);
  // Installs the plug-ins loaded and not yet installed, in load order: Install, then the
  // description is printed to `out`.
  void InstallAll(std::ostream& out);
  void UnloadAll();

  const std::vector<Plugin>& Plugins() const { return m_plugins; }
  const Plugin* Find(const std::string& name) const;

private:
  std::vector<Plugin> m_plugins;
  std::size_t m_installed = 0;
};

}  // namespace celdra
