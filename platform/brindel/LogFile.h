#pragma once
// The application log: one line per Append, "YYYY-mm-dd HH:MM:SS text" (local time) appended to
// the log file when one is set. Switched off, Append writes nothing anywhere. The most recent
// lines are also kept in memory so that tests (and an about box) can read them back.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <vector>

#include "mfc/String.h"

class CLogFile {
public:
  // No file: lines are only kept in memory.
  CLogFile() = default;
  explicit CLogFile(std::filesystem::path file) : m_file(std::move(file)) {}
  CLogFile(const CLogFile&) = delete;
  CLogFile& operator=(const CLogFile&) = delete;

  void SetFilePath(std::filesystem::path file);
  std::filesystem::path GetFilePath() const;
  void SetEnabled(bool on);
  bool IsEnabled() const;

  // Line breaks inside text are written as "\n" so that one Append stays one line.
  void Append(const wchar_t* text);
  void Append(const CString& text) { Append(text.GetString()); }

  // The texts appended (without time stamp), oldest first, at most kMemoryLines of them.
  std::vector<CString> GetLines() const;
  static constexpr std::size_t kMemoryLines = 10000;

private:
  mutable std::mutex m_mutex;
  std::filesystem::path m_file;
  bool m_enabled = true;
  bool m_reportedFailure = false;
  std::deque<CString> m_lines;
};
