/*
 * Records each request to open a file and, when the setting is on, runs the opener on it and waits
 * for its exit status.
 */
#include "brindel/OpenApplicationFile.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "brindel/App.h"

extern char** environ;

namespace {
std::vector<OpenedFileRequest>& Requests() {
  static std::vector<OpenedFileRequest> requests;
  return requests;
}
}  // namespace

const std::vector<OpenedFileRequest>& AfxOpenedApplicationFiles() { return Requests(); }
void AfxClearOpenedApplicationFiles() { Requests().clear(); }

bool OpenApplicationFile::operator()(const CString& path, bool bWait) const {
  OpenedFileRequest request{path, bWait, false};
  bool enabled = TApp::GetConf()->GetProfileIntW(L"Files", L"OpenWithDesktop", 0) == 1;
  if (!enabled || path.IsEmpty()) {
    // An empty path is recorded too, but returns false.
    Requests().push_back(request);
    return !path.IsEmpty();
  }
  std::string file = path.ToUtf8();
  // A path that starts with '-' would be read as an option.
  if (file.front() == '-') file = "./" + file;
  std::vector<char*> argv{const_cast<char*>(m_opener.c_str()), file.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, m_opener.c_str(), nullptr, nullptr, argv.data(), environ);
  request.launched = rc == 0;
  // Recorded before the wait, so launched stays true even when the opener then exits with an
  // error.
  Requests().push_back(request);
  if (rc != 0) return false;
  int status = 0;
  // A signal can interrupt the wait; retrying on EINTR makes sure the child is still reaped.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
