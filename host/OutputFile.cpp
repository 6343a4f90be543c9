/*
 * Checks a destination name, then writes the file through a temporary beside it. OutputPathProblem
 * tests only the name and whether it is a directory, so WriteReplacing can still fail and reports
 * that through its error text.
 */
#include "host/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace celdra {

namespace {

bool EndsWithNoCase(const std::string& s, const std::string& end) {
  if (s.size() < end.size()) return false;
  // Compares from the tail, byte by byte. The casts matter because std::tolower is undefined for
  // negative char values.
  for (std::size_t i = 0; i < end.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - end.size() + i])) !=
        std::tolower(static_cast<unsigned char>(end[i])))
      return false;
  return true;
}

}  // namespace

std::string OutputPathProblem(const std::string& path, const char* extension, const char* what) {
  // A bare ".png" ends correctly but has no name before the extension, so it is refused too.
  // extension + 1 skips the dot for the message.
  if (!EndsWithNoCase(path, extension) || fs::path(path).filename() == extension)
    return std::string(what) + " writes " + (extension + 1) + " files: \"" + path + "\" does not end in " + extension;
  std::error_code ec;
  if (fs::is_directory(path, ec)) return "\"" + path + "\" is a directory";
  return {};
}

bool WriteReplacing(const fs::path& path, const std::function<bool(const std::string&)>& write, std::string& error) {
  fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  // The temporary keeps the extension, for writers that choose their format by it; O_EXCL so
  // that no file of anyone else's is taken over.
  std::string temp;
  int fd = -1;
  for (int n = 0; n < 100 && fd < 0; ++n) {
    // For out/map.png in process 4242 the first try is out/.map.part-4242-0.png.
    temp = (dir / ("." + path.stem().string() + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(n) +
                   path.extension().string()))
               .string();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Only a name already taken is worth another number; other errors, such as a missing
    // directory, would repeat. errno stays as open left it for the message below.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = "cannot write " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  std::error_code ec;
  // The writer opens the file by name, so the descriptor that reserved it is already closed.
  if (!write(temp)) {
    error = "cannot write " + path.string();
    fs::remove(temp, ec);
    return false;
  }
  // Both names are in one directory, so the rename stays within a file system and replaces the old
  // file in one step.
  fs::rename(temp, path, ec);
  if (ec) {
    // The message is built first because the removal below overwrites ec.
    error = "cannot write " + path.string() + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace celdra
