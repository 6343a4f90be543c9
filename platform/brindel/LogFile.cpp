/*
 * Flattens each text to one line, keeps it in a bounded queue and, when a path is set, appends it
 * to that file with a time stamp. One mutex guards path, switch, queue and failure flag; Append
 * holds it through the file write, so memory and file get this object's lines in the same order.
 * The file is opened anew for each line, so a changed path takes effect with the next Append.
 */
#include "brindel/LogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "halvex/Trace.h"

void CLogFile::SetFilePath(std::filesystem::path file) {
  std::lock_guard lock(m_mutex);
  m_file = std::move(file);
  // A new path gets a failure report of its own, even if one was already made for the old path.
  m_reportedFailure = false;
}

std::filesystem::path CLogFile::GetFilePath() const {
  std::lock_guard lock(m_mutex);
  return m_file;
}

void CLogFile::SetEnabled(bool on) {
  std::lock_guard lock(m_mutex);
  m_enabled = on;
}

bool CLogFile::IsEnabled() const {
  std::lock_guard lock(m_mutex);
  return m_enabled;
}

void CLogFile::Append(const wchar_t* text) {
  std::wstring line;
  for (const wchar_t* p = text ? text : L""; *p; ++p) {
    if (*p == L'\n') line += L"\\n";
    else if (*p != L'\r') line += *p;
  }
  std::lock_guard lock(m_mutex);
  if (!m_enabled) return;
  m_lines.push_back(CString(line));
  // Each call adds one line, so dropping one is enough to keep the limit.
  if (m_lines.size() > kMemoryLines) m_lines.pop_front();
  if (m_file.empty()) return;

  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &tm);
  const std::string out = stamp + WideToUtf8(line) + "\n";
  // O_APPEND and one write per line: lines of two processes sharing the log never interleave.
  const int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && ::write(fd, out.data(), out.size()) == static_cast<ssize_t>(out.size());
  // Saved before close(), which can change errno.
  const int err = errno;
  if (fd >= 0) ok = (::close(fd) == 0) && ok;
  if (!ok && !m_reportedFailure) {
    // Said once: a log that cannot be written must not flood the trace or stop the work.
    m_reportedFailure = true;
    Trace()(L"Cannot write the log file " + CString(m_file.string()) + L": " + CString(std::strerror(err)));
  }
}

std::vector<CString> CLogFile::GetLines() const {
  std::lock_guard lock(m_mutex);
  return {m_lines.begin(), m_lines.end()};
}
