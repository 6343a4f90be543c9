/*
 * Turns a plug-in directory into a set of loaded, checked and installed libraries. The directory
 * is chosen, its candidate files are listed in sorted order, and a library is kept only after its
 * entry points resolve and it reports itself valid. Installing is a separate, later pass over what
 * was kept. Load appends to m_plugins while InstallAll moves m_installed along the same vector, so
 * libraries loaded after one install pass are picked up by the next.
 */
#include "host/Plugins.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "win/Module.h"
#include "win/Text.h"

namespace fs = std::filesystem;

namespace celdra {

fs::path ResolvePluginDirectory(const std::optional<std::string>& option, const fs::path& programFile) {
  if (option) return fs::path(*option);
  if (const char* env = std::getenv("CELDRA_PLUGINS"); env && *env) return fs::path(env);
  return programFile.parent_path().parent_path() / "plugins";
}

namespace {

bool IsPluginName(const std::string& name) {
  // The size test comes first because the last comparison subtracts 3 from the size. It also turns
  // down "lib.so" itself, so the name Load cuts out is never empty.
  return name.size() > 6 && name.compare(0, 3, "lib") == 0 && name.compare(name.size() - 3, 3, ".so") == 0;
}

template <class F>
bool Resolve(HMODULE module, const char* name, F& slot, std::vector<std::string>& missing) {
  FARPROC p = GetProcAddress(module, name);
  if (!p) {
    missing.emplace_back(name);
    return false;
  }
  slot = reinterpret_cast<F>(p);
  return true;
}

}  // namespace

std::vector<fs::path> ListPluginFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  const fs::path home = fs::canonical(dir, ec);
  if (ec) return files;
  for (const fs::directory_entry& e : fs::directory_iterator(home, ec)) {
    const std::string name = e.path().filename().string();
    if (!IsPluginName(name)) continue;
    std::error_code sec;
    fs::file_status st = e.symlink_status(sec);
    if (sec) continue;
    if (fs::is_symlink(st)) {
      // A link may stand for a file of this directory (a versioned name), never for one elsewhere.
      fs::path target = fs::canonical(e.path(), sec);
      // Only the link's own name has to match: libA.so pointing to libA.so.2 beside it is listed,
      // while libA.so.2 was already dropped by IsPluginName.
      if (sec || target.parent_path() != home || !fs::is_regular_file(target, sec)) continue;
    } else if (!fs::is_regular_file(st)) {
      continue;
    }
    files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

PluginSet::~PluginSet() { UnloadAll(); }

bool PluginSet::Load(const fs::path& file, std::string& error) {
  std::string stem = file.filename().string();
  // "libLumara.so" has 12 characters, so substr(3, 6) gives "Lumara". A file name of another shape
  // is used whole.
  std::string name = IsPluginName(stem) ? stem.substr(3, stem.size() - 6) : stem;
  std::error_code ec;
  fs::path absolute = fs::absolute(file, ec);
  if (ec) absolute = file;
  std::wstring reason;
  HMODULE module = LoadPluginLibrary(win::FromUtf8(absolute.string()), reason);
  if (!module) {
    error = "Plug-in " + name + " (" + absolute.string() + ") refused: " + win::ToUtf8(reason);
    return false;
  }
  for (const Plugin& p : m_plugins) {
    // Two paths can lead to one library, such as a link and its target, so the handle is compared
    // and not the path. The entry already in m_plugins stays as it is.
    if (p.module == module) {
      FreeLibrary(module);
      error = "Plug-in " + name + " (" + absolute.string() + ") refused: it is already loaded as " + p.name;
      return false;
    }
  }
  Plugin plugin;
  plugin.name = name;
  plugin.path = absolute;
  plugin.module = module;
  std::vector<std::string> missing;
  Resolve(module, "IsValidPlugIn", plugin.entry.IsValidPlugIn, missing);
  Resolve(module, "Install", plugin.entry.Install, missing);
  Resolve(module, "Uninstall", plugin.entry.Uninstall, missing);
  Resolve(module, "SendPluginMessage", plugin.entry.SendPluginMessage, missing);
  Resolve(module, "GetDescription", plugin.entry.GetDescription, missing);
  Resolve(module, "IsUninstallable", plugin.entry.IsUninstallable, missing);
  // No entry point is called until all are resolved, so the calls here and in InstallAll never go
  // through a null pointer.
  if (!missing.empty()) {
    std::string list;
    for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
    FreeLibrary(module);
    error = "Plug-in " + name + " (" + absolute.string() + ") refused: it does not export " + list;
    return false;
  }
  if (!plugin.entry.IsValidPlugIn()) {
    FreeLibrary(module);
    error = "Plug-in " + name + " (" + absolute.string() + ") refused: IsValidPlugIn answered false";
    return false;
  }
  m_plugins.push_back(std::move(plugin));
  return true;
}

void PluginSet::InstallAll(std::ostream& out) {
  // m_installed is the count of plug-ins already handled: with three loaded and two done, only
  // index 2 runs. A nonzero Install result is recorded and printed, but the plug-in stays in the
  // set.
  for (; m_installed < m_plugins.size(); ++m_installed) {
    Plugin& p = m_plugins[m_installed];
    p.installResult = p.entry.Install();
    const wchar_t* description = p.entry.GetDescription();
    out << "Plug-in " << p.name << ": " << (description ? win::ToUtf8(description) : std::string("(no description)"))
        << "\n";
    if (p.installResult != 0) out << "  Install returned " << p.installResult << "\n";
  }
}

void PluginSet::UnloadAll() {
  while (!m_plugins.empty()) {
    FreeLibrary(m_plugins.back().module);
    m_plugins.pop_back();
  }
  // Left at its old value, the count would make InstallAll pass over plug-ins loaded after this.
  m_installed = 0;
}

const Plugin* PluginSet::Find(const std::string& name) const {
  for (const Plugin& p : m_plugins)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace celdra
