#pragma once
// Opening a file with the application the desktop associates with it (a written workbook, a
// text export). Nothing goes through a shell. By default the request is only recorded: a
// headless host has no desktop to show the file on. With the setting "Files"/"OpenWithDesktop"
// set to 1 the opener program (xdg-open) is started with the path as its single argument.
#include <string>
#include <vector>

#include "mfc/String.h"

class OpenApplicationFile {
public:
  explicit OpenApplicationFile(std::string opener = "xdg-open") : m_opener(std::move(opener)) {}
  // True when the request was recorded, or the opener ran and reported success. bWait is the
  // caller's wish to wait for the application; the opener itself is always waited for (it
  // returns once it has handed the file over), so no process is left behind.
  bool operator()(const CString& path, bool bWait) const;

private:
  std::string m_opener;
};

struct OpenedFileRequest {
  CString path;
  bool wait = false;
  bool launched = false;  // the opener was started
};
// Every request of this run, oldest first.
const std::vector<OpenedFileRequest>& AfxOpenedApplicationFiles();
void AfxClearOpenedApplicationFiles();
