/*
 * Keeps settings in a property tree read from an INI file and writes the whole file again when a
 * value changes. Reads go through Lookup, which copies the value under the mutex; writes go
 * through Store, which edits the tree under the same mutex and calls Save. Values are escaped by
 * Encode on the way out and restored by Decode on the way in, so the two must stay in step. When
 * the file cannot be used, m_canSave turns false: changes then live in memory and m_dirty records
 * that they are unsaved.
 */
#include "brindel/ConfigurationManager.h"

#include <cmath>
#include <limits>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string_view>

#include <boost/property_tree/ini_parser.hpp>

#include "brindel/App.h"
#include "brindel/LogFile.h"
#include "halvex/NumberText.h"
#include "halvex/Trace.h"
#include "mfc/MessageBox.h"

namespace fs = std::filesystem;

namespace {
// UTF-8's byte-order mark: the reader strips one, the writer adds one where the text begins with it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Folds ASCII letters only, so the result does not depend on the locale and the bytes of non-ASCII
// UTF-8 text must match exactly.
bool IEquals(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Returns the first child whose name matches regardless of case, or end(). As a template it yields
// a const or a mutable iterator to suit the tree it is given.
template <typename Tree>
auto FindChild(Tree& tree, const std::string& name) {
  for (auto it = tree.begin(); it != tree.end(); ++it)
    if (IEquals(it->first, name)) return it;
  return tree.end();
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A name the INI grammar reads back as written.
bool ValidName(const std::string& name, bool section) {
  // The INI reader trims blanks around names, so a name with blanks at its ends would come back
  // different.
  if (name.empty() || IsBlank(name.front()) || IsBlank(name.back())) return false;
  // At the start of a line these characters begin a comment or a section. A section name may start
  // with them because its own bracket comes first.
  if (!section && (name[0] == ';' || name[0] == '#' || name[0] == '[')) return false;
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    // The reader ends a section name at the closing bracket and a key at the first equals sign.
    if (section ? c == ']' : c == '=') return false;
  }
  return true;
}

// Quotes are needed where the reader would change the text: it trims outer white space, and a line
// break would end the value. A leading quote must be escaped too, or Decode could take it for the
// store's own. Plain text, backslashes included, is written as it is.
bool NeedsQuotes(const std::string& v) {
  if (v.empty()) return false;
  if (v.front() == '"' || std::isspace(static_cast<unsigned char>(v.front())) ||
      std::isspace(static_cast<unsigned char>(v.back())))
    return true;
  for (char c : v)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

std::string Encode(const std::string& v) {
  if (!NeedsQuotes(v)) return v;
  std::string out = "\"";
  for (char c : v) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // The cast keeps UTF-8 bytes from 0x80 up out of this branch where char is signed. A byte
        // of value 1 becomes \x01, five characters with the terminator, which fits the buffer.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A quoted value loses its quotes and escapes; any other text is taken as it stands (a file
// edited by hand keeps Windows paths with single backslashes).
std::string Decode(const std::string& v) {
  // The quote must stand at both ends, and a lone quote character is too short to be a pair.
  if (v.size() < 2 || v.front() != '"' || v.back() != '"') return v;
  std::string out;
  for (std::size_t i = 1; i + 1 < v.size(); ++i) {
    if (v[i] != '\\' || i + 2 >= v.size()) {
      out += v[i];
      continue;
    }
    const char e = v[++i];
    switch (e) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x':
        // Both digits must lie before the closing quote. \x41 gives 4 * 16 + 1 = 65, the letter A;
        // without two hex digits, the backslash and the x are kept as text.
        if (i + 3 < v.size() && HexDigit(v[i + 1]) >= 0 && HexDigit(v[i + 2]) >= 0) {
          out += static_cast<char>(HexDigit(v[i + 1]) * 16 + HexDigit(v[i + 2]));
          i += 2;
        } else {
          out += "\\x";
        }
        break;
      default: out += e; break;  // \\ and \" and anything unknown
    }
  }
  return out;
}

CString Wide(const fs::path& p) { return CString(p.string()); }
CString Wide(const std::string& s) { return CString(s); }

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Renames from to to, failing rather than replacing an existing file.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  // Checking and renaming in one system call leaves no gap in which another process could create
  // the target name.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the flag: a hard link fails on an existing name as well.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  // After the link both names refer to the same file, so removing the old one completes the
  // rename.
  return ::unlink(from.c_str()) == 0;
}

std::string ErrnoText(int err) { return std::strerror(err); }
}  // namespace

CConfigurationManager::CConfigurationManager(fs::path file, CLogFile* log, Unreadable unreadable)
    : m_file(std::move(file)), m_log(log), m_unreadable(unreadable) {
  // An empty path means a session-only store: nothing is loaded, and Store keeps changes in
  // memory.
  if (m_file.empty()) {
    m_canSave = false;
    return;
  }
  Load();
}

// The first source that gives a path wins: the argument, CELDRA_SETTINGS, XDG_CONFIG_HOME, then
// the home folder. With XDG_CONFIG_HOME set to /cfg the result is /cfg/celdra/settings.ini.
fs::path CConfigurationManager::ResolvePath(const fs::path& explicitPath) {
  if (!explicitPath.empty()) return explicitPath;
  // A variable that is set but empty counts as unset, so the next source is tried.
  const auto env = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    return v ? v : "";
  };
  if (std::string p = env("CELDRA_SETTINGS"); !p.empty()) return p;
  // The XDG rules ignore a relative value.
  if (std::string x = env("XDG_CONFIG_HOME"); !x.empty() && x[0] == '/') return fs::path(x) / "celdra" / "settings.ini";
  std::string home = env("HOME");
  if (home.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  // No home folder is known at all; the empty result makes the constructor set up a session-only
  // store.
  if (home.empty()) return {};
  return fs::path(home) / ".config" / "celdra" / "settings.ini";
}

void CConfigurationManager::Load() {
  std::error_code ec;
  // A missing file is the normal first start: the tree stays empty and nothing is reported. Only a
  // failed check counts as a problem.
  if (!fs::exists(m_file, ec)) {
    if (ec) {
      m_canSave = false;
      Report(L"The settings file \"" + Wide(m_file) + L"\" cannot be reached: " + Wide(ec.message()) +
             L".\nThe default settings are used and changes are kept until Celdra is closed.");
    }
    return;
  }
  std::ifstream in(m_file, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  if (!in || fs::is_directory(m_file, ec)) {
    // Unreadable is not corrupt: the user's settings may be fine, so the file is never replaced.
    m_canSave = false;
    const int err = errno;
    if (m_unreadable == Unreadable::Keep) {
      m_readProblem = fs::is_directory(m_file, ec) ? std::string("it is a directory") : ErrnoText(err);
      return;
    }
    Report(L"The settings file \"" + Wide(m_file) + L"\" cannot be read: " +
           Wide(fs::is_directory(m_file, ec) ? std::string("it is a directory") : ErrnoText(err)) +
           L".\nThe default settings are used and the file is left as it is; changes are kept until "
           L"Celdra is closed.");
    return;
  }
  std::string content = text.str();
  // Editors may save UTF-8 with a byte-order mark; the INI grammar would read it as a key.
  if (content.starts_with(kByteOrderMark)) content.erase(0, kByteOrderMark.size());
  try {
    std::istringstream stream(content);
    Tree raw;
    boost::property_tree::read_ini(stream, raw);
    // Values sit at two depths: a key outside any section holds its text at the first level, and
    // keys inside a section hold theirs at the second. Both are decoded.
    for (auto& section : raw) {
      section.second.data() = Decode(section.second.data());
      for (auto& key : section.second) key.second.data() = Decode(key.second.data());
    }
    // Swapped in only after the whole file has been parsed and decoded, so a parse error leaves no
    // half-read settings behind.
    m_tree.swap(raw);
    return;
  } catch (const boost::property_tree::ini_parser_error& e) {
    const std::string reason = "line " + std::to_string(e.line()) + ": " + e.message();
    // In this mode the damaged file is neither moved nor reported in a message box; the reason is
    // stored and saving is turned off.
    if (m_unreadable == Unreadable::Keep) {
      m_canSave = false;
      m_readProblem = reason;
      return;
    }
    fs::path aside;
    bool kept = false;
    const std::string base = m_file.string() + ".corrupt-" + Timestamp();
    // Tries the plain name, then the endings -1, -2 and so on up to -999. Only a name that is
    // already taken is worth another try; any other error would repeat.
    for (int n = 0; n < 1000 && !kept; ++n) {
      aside = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
      kept = RenameNoReplace(m_file, aside);
      if (!kept && errno != EEXIST) break;
    }
    m_tree.clear();
    if (kept) {
      m_corruptCopy = aside;
      Report(L"The settings file \"" + Wide(m_file) + L"\" is damaged (" + Wide(reason) + L").\nIt was kept as \"" +
             Wide(aside) + L"\" and the default settings are used.");
    } else {
      // Without a copy aside, saving would destroy the only one.
      m_canSave = false;
      Report(L"The settings file \"" + Wide(m_file) + L"\" is damaged (" + Wide(reason) +
             L") and could not be kept aside (" + Wide(ErrnoText(errno)) +
             L").\nThe default settings are used and the file is left as it is; changes are kept until Celdra is "
             L"closed.");
    }
  }
}

// Shows a modal message box, so it must not be called with m_mutex held. The store's own log is
// used if it has one, otherwise the application's.
void CConfigurationManager::Report(const CString& text) const {
  Trace()(text);
  (m_log ? m_log : TApp::GetLog())->Append(text);
  AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

// Returns a copy, because another thread may change the tree once the lock is released. A null
// section or key counts as not found, and the callers then fall back to their default.
std::optional<std::string> CConfigurationManager::Lookup(LPCWSTR section, LPCWSTR key) const {
  if (!section || !key) return std::nullopt;
  std::lock_guard lock(m_mutex);
  const auto s = FindChild(m_tree, WideToUtf8(section));
  if (s == m_tree.end()) return std::nullopt;
  const auto k = FindChild(s->second, WideToUtf8(key));
  if (k == s->second.end()) return std::nullopt;
  return k->second.data();
}

CString CConfigurationManager::GetProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue) const {
  if (auto v = Lookup(section, key)) return CString(*v);
  return CString(defaultValue);
}

int CConfigurationManager::GetProfileIntW(LPCWSTR section, LPCWSTR key, int defaultValue) const {
  int value = defaultValue;
  if (auto v = Lookup(section, key)) {
    std::wstring text = Utf8ToWide(*v);
    // Tried only when the text is not an integer: "3.7" gives 3 and "-2.9" gives -2. The range is
    // tested before the cast because converting a double outside the range of int is undefined.
    double d = 0;
    // A decimal text gives its whole part, as the host's own reads do (a page may store a
    // double where another reads an integer).
    if (!ToInt(text, value) && ToDouble(text, d) && std::isfinite(d) &&
        std::trunc(d) >= std::numeric_limits<int>::min() && std::trunc(d) <= std::numeric_limits<int>::max())
      value = static_cast<int>(std::trunc(d));
  }
  return value;
}

double CConfigurationManager::GetProfileDouble(LPCWSTR section, LPCWSTR key, double defaultValue) const {
  double value = defaultValue;
  if (auto v = Lookup(section, key)) ToDouble(Utf8ToWide(*v), value);
  return value;
}

bool CConfigurationManager::GetProfileBool(LPCWSTR section, LPCWSTR key, bool defaultValue) const {
  auto v = Lookup(section, key);
  if (!v) return defaultValue;
  // Blanks can survive inside a quoted value, so they are trimmed here. " TRUE " gives true, while
  // "yes" is not recognised and gives the default.
  std::string s = *v;
  while (!s.empty() && IsBlank(s.back())) s.pop_back();
  while (!s.empty() && IsBlank(s.front())) s.erase(0, 1);
  if (s == "1" || IEquals(s, "true")) return true;
  if (s == "0" || IEquals(s, "false")) return false;
  return defaultValue;
}

BOOL CConfigurationManager::WriteProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value) {
  // A null value is passed on as an empty optional, which removes the key; an empty string is
  // stored as a value.
  return Store(section, key, value ? std::optional<std::string>(WideToUtf8(value)) : std::nullopt);
}
BOOL CConfigurationManager::WriteProfileInt(LPCWSTR section, LPCWSTR key, int value) {
  return Store(section, key, std::to_string(value));
}
BOOL CConfigurationManager::WriteProfileDouble(LPCWSTR section, LPCWSTR key, double value) {
  return Store(section, key, ToString(value).ToUtf8());
}
BOOL CConfigurationManager::WriteProfileBool(LPCWSTR section, LPCWSTR key, bool value) {
  return Store(section, key, std::string(value ? "1" : "0"));
}

// A null key removes the whole section and an empty value removes one key; otherwise the value is
// set. TRUE means that the file holds the current settings, so removing something absent also
// succeeds when nothing else is unsaved.
BOOL CConfigurationManager::Store(LPCWSTR section, LPCWSTR key, const std::optional<std::string>& value) {
  if (!section) return FALSE;
  const std::string s = WideToUtf8(section);
  const std::string k = key ? WideToUtf8(key) : std::string();
  if (!ValidName(s, true) || (key && !ValidName(k, false))) {
    Trace()(L"Settings: not a valid section or key name: [" + Wide(s) + L"] " + Wide(k));
    return FALSE;
  }
  std::string error;
  {
    std::lock_guard lock(m_mutex);
    auto sec = FindChild(m_tree, s);
    bool changed = false;
    if (!key) {
      if (sec != m_tree.end()) {
        m_tree.erase(sec);
        changed = true;
      }
    } else if (!value) {
      if (sec != m_tree.end()) {
        auto it = FindChild(sec->second, k);
        if (it != sec->second.end()) {
          sec->second.erase(it);
          changed = true;
        }
      }
    } else {
      // A section is created only when a value is set, so removals never add one.
      if (sec == m_tree.end()) sec = m_tree.push_back({s, Tree()});
      auto it = FindChild(sec->second, k);
      // Names are matched without regard to case, so an existing key keeps its first spelling and
      // only its text changes. An equal text is not a change and causes no write.
      if (it == sec->second.end()) {
        sec->second.push_back({k, Tree(*value)});
        changed = true;
      } else if (it->second.data() != *value) {
        it->second.data() = *value;
        changed = true;
      }
    }
    // Earlier unsaved changes count as well: if storing a value failed on disk, storing the same
    // value again changes nothing in the tree but still retries the save.
    m_dirty = m_dirty || changed;
    if (!m_dirty) return TRUE;
    // The change stays in the tree and later reads see it, but the caller learns that it is not on
    // disk.
    if (!m_canSave) return FALSE;
    if (Save(error)) {
      m_dirty = false;
      return TRUE;
    }
    // The user is told of a write failure once; later failures only return FALSE, so a page that
    // stores many values does not raise a box for each.
    if (m_toldWriteFailure) return FALSE;
    m_toldWriteFailure = true;
  }
  // Outside the lock: the message box runs the UI driver, which may read settings.
  Report(L"The settings cannot be saved to \"" + Wide(m_file) + L"\": " + Wide(error) +
         L".\nChanges are kept until Celdra is closed.");
  return FALSE;
}

bool CConfigurationManager::IsSaved() const {
  std::lock_guard lock(m_mutex);
  return m_canSave && !m_dirty;
}

// Reads m_tree without locking, so the caller must hold m_mutex. The text goes to a temporary file
// that then replaces the real one, so a failed write leaves the old settings file intact.
bool CConfigurationManager::Save(std::string& error) {
  Tree out;
  for (const auto& section : m_tree) {
    // A section emptied by removals would come out as a bare "Name=" line, which the reader
    // then takes for a key clashing with a later [Name].
    if (section.second.empty() && section.second.data().empty()) continue;
    // An entry without keys is a key outside any section, so its text is written. One with keys
    // gets empty text, because write_ini refuses an entry that has both.
    Tree& dst =
        out.push_back({section.first, Tree(section.second.empty() ? Encode(section.second.data()) : "")})->second;
    for (const auto& key : section.second) dst.push_back({key.first, Tree(Encode(key.second.data()))});
  }
  std::ostringstream text;
  try {
    boost::property_tree::write_ini(text, out);
  } catch (const boost::property_tree::ptree_error& e) {
    error = e.what();
    return false;
  }
  std::string content = text.str();
  // A first key that begins with a byte-order mark would lose it to the reader, which strips one.
  if (content.starts_with(kByteOrderMark)) content.insert(0, kByteOrderMark);

  const fs::path dir = m_file.has_parent_path() ? m_file.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    error = "the folder \"" + dir.string() + "\" cannot be created (" + ec.message() + ")";
    return false;
  }
  // Placed in the target's own folder because a rename cannot cross file systems. mkstemp fills in
  // the X characters, so the string must be writable.
  std::string tmp = (dir / (m_file.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    error = ErrnoText(errno);
    return false;
  }
  struct stat st {};
  // mkstemp creates a file that only its owner can access, so the old file's permission bits are
  // carried over, without the file type bits. A new file gets 0644.
  const mode_t mode = ::stat(m_file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  const char* p = content.data();
  std::size_t left = content.size();
  bool ok = true;
  // A write may take only part of the data: if 4096 of 10000 bytes go out, the next round starts
  // at the remaining 5904. An interrupted call is repeated.
  while (ok && left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) {
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  // The data is flushed before the rename, so that after a crash the settings name does not refer
  // to a file whose content never reached the disk.
  ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  // Copied now because close may overwrite errno.
  int err = errno;
  // close stands first in the condition so that the descriptor is released even after an earlier
  // failure.
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(tmp.c_str(), m_file.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    error = ErrnoText(err);
    return false;
  }
  // The rename itself is made durable by flushing the directory.
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}
