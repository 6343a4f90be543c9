#pragma once
// The persistent settings store: one INI file (UTF-8), sections and keys as the code names them
// ("Charts"/"LastSatellite"), looked up without regard to ASCII case as the platform's profile
// functions do, and written with the case of their first write.
//
// - Every write that changes a value replaces the whole file atomically (a temporary file in the
//   same directory, flushed to disk, then renamed over the old one): a crash leaves either the
//   old or the new file, never half of one.
// - Reads are typed over the stored text: an int read of "12" gives 12, of "abc" the default.
//   Doubles are written in the shortest text that reads back exactly, with a '.' whatever the
//   locale; bools are written 0/1 and read from 0/1/true/false.
// - A file that cannot be parsed is renamed aside (settings.ini.corrupt-YYYYmmdd-HHMMSS, never
//   over an earlier one) and the store starts from the defaults. A file that exists but cannot be
//   read is left alone and never overwritten. A location that cannot be written keeps every
//   value in memory for the session. Each of these is told once: a message box and a log line.
// - Values with line breaks, surrounding blanks or a leading quote are written quoted with
//   backslash escapes, so that any text reads back as it was written.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include <boost/property_tree/ptree.hpp>

#include "mfc/String.h"
#include "win/Types.h"

class CLogFile;

class CConfigurationManager {
public:
  // What a file that does not read as settings gets: the default location is the program's own
  // and is set aside; a file the user named may be something else given by mistake and is kept.
  enum class Unreadable { SetAside, Keep };

  // Loads the store from file. An empty path gives a store that lives for the session only.
  // Problems are reported to log, or to the application's log when log is null; with
  // Unreadable::Keep a file that cannot be read or parsed is not reported but left as it is,
  // never written, and its problem given by GetReadProblem().
  explicit CConfigurationManager(std::filesystem::path file, CLogFile* log = nullptr,
                                 Unreadable unreadable = Unreadable::SetAside);
  CConfigurationManager(const CConfigurationManager&) = delete;
  CConfigurationManager& operator=(const CConfigurationManager&) = delete;

  // Where the settings live: the explicit path (the host's --settings) when given, else
  // $CELDRA_SETTINGS, else $XDG_CONFIG_HOME/celdra/settings.ini, else
  // ~/.config/celdra/settings.ini; empty when there is no home directory either.
  static std::filesystem::path ResolvePath(const std::filesystem::path& explicitPath = {});

  CString GetProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue = L"") const;
  int GetProfileIntW(LPCWSTR section, LPCWSTR key, int defaultValue) const;
  double GetProfileDouble(LPCWSTR section, LPCWSTR key, double defaultValue) const;
  bool GetProfileBool(LPCWSTR section, LPCWSTR key, bool defaultValue) const;

  // FALSE when the section or key cannot be an INI name (empty, a line break, '=' in a key,
  // ']' in a section, blanks around it) or when the file could not be written; in the latter
  // case the value is still kept for the session. A null value removes the key, a null key the
  // whole section, as the platform's profile functions do.
  BOOL WriteProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value);
  BOOL WriteProfileInt(LPCWSTR section, LPCWSTR key, int value);
  BOOL WriteProfileDouble(LPCWSTR section, LPCWSTR key, double value);
  BOOL WriteProfileBool(LPCWSTR section, LPCWSTR key, bool value);

  const std::filesystem::path& GetFilePath() const { return m_file; }
  // False while changes only live in memory (no path, a file kept as it was, a failed write).
  bool IsSaved() const;
  // The name the corrupt file was kept under by this store, if any.
  std::optional<std::filesystem::path> GetCorruptCopy() const { return m_corruptCopy; }
  // With Unreadable::Keep: why the file did not read as settings; none when it did or was absent.
  const std::optional<std::string>& GetReadProblem() const { return m_readProblem; }

private:
  using Tree = boost::property_tree::ptree;
  void Load();
  std::optional<std::string> Lookup(LPCWSTR section, LPCWSTR key) const;
  BOOL Store(LPCWSTR section, LPCWSTR key, const std::optional<std::string>& value);
  bool Save(std::string& error);
  void Report(const CString& text) const;

  std::filesystem::path m_file;
  CLogFile* m_log;
  mutable std::mutex m_mutex;
  Tree m_tree;            // values as written by the code, not yet escaped
  bool m_canSave = true;  // false: never touch the file (no path, kept as it was)
  bool m_dirty = false;   // memory holds changes the file has not
  bool m_toldWriteFailure = false;
  std::optional<std::filesystem::path> m_corruptCopy;
  Unreadable m_unreadable;
  std::optional<std::string> m_readProblem;
};
