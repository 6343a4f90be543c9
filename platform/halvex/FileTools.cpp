#include "halvex/FileTools.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

CReplacingFile::CReplacingFile(const std::string& utf8Path, bool bOpenStream) : m_path(utf8Path) {
  // A new file of our own (mkstemp's O_EXCL): nothing of the user's is ever opened or removed.
  std::string name = utf8Path + ".part-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    Fail("create", errno);
    return;
  }
  // mkstemp makes it private; the file gets the mode a plain new file would.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  m_temp = name;
  if (!bOpenStream) {
    ::close(fd);
    return;
  }
  m_stream = ::fdopen(fd, "wb");
  if (!m_stream) {
    Fail("open", errno);
    ::close(fd);
    return;
  }
  // Large blocks: the exports write many short lines.
  std::setvbuf(m_stream, nullptr, _IOFBF, 1 << 16);
}

CReplacingFile::~CReplacingFile() {
  if (m_stream) std::fclose(m_stream);
  if (!m_temp.empty()) ::unlink(m_temp.c_str());
}

void CReplacingFile::Fail(const char* step, int err) {
  m_failed = true;
  if (m_error.empty()) m_error = std::string(step) + ": " + std::strerror(err ? err : EIO);
}

bool CReplacingFile::Write(std::string_view bytes) {
  if (m_failed || !m_stream) return false;
  if (bytes.empty()) return true;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), m_stream) != bytes.size()) {
    Fail("write", errno);
    return false;
  }
  return true;
}

bool CReplacingFile::Commit() {
  if (m_temp.empty()) return false;
  if (m_stream) {
    errno = 0;
    if (std::fflush(m_stream) != 0) Fail("write", errno);
    errno = 0;
    // The close reports what the flush did not (a deferred write error of the file system).
    if (std::fclose(m_stream) != 0) Fail("close", errno);
    m_stream = nullptr;
  }
  if (!m_failed && ::rename(m_temp.c_str(), m_path.c_str()) != 0) Fail("rename", errno);
  if (m_failed) {
    ::unlink(m_temp.c_str());
    m_temp.clear();
    return false;
  }
  m_temp.clear();
  return true;
}

std::unique_ptr<CFileTools::CTextFile> CFileTools::OpenForWrite(const CString& path, bool) {
  if (path.IsEmpty()) {
    errno = ENOENT;
    return nullptr;
  }
  auto file = std::make_unique<CReplacingFile>(path.ToUtf8(), true);
  if (!file->IsOpen() || !file->Stream()) {
    const int err = errno;
    file.reset();
    errno = err;  // the caller tells why
    return nullptr;
  }
  return std::make_unique<CTextFile>(std::move(file));
}
