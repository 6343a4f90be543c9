#pragma once
// Reads an exported spreadsheet or comma-separated file back through
// tests/charts/export/read_export.py: openpyxl, Python's csv and xml modules, none of which
// shares anything with the writer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace exporttest {

// Debian's interpreter, which python3-openpyxl serves (another python3 on the PATH may lack it).
inline constexpr const char* kPython = "/usr/bin/python3";

// The reader's JSON for the file; a null json (with a test failure) when it could not read it.
inline nlohmann::json ReadExport(const std::filesystem::path& file, const char* kind) {
  const std::string script = std::string(CELDRA_SOURCE_DIR) + "/tests/charts/export/read_export.py";
  const std::string out = file.string() + ".json", err = file.string() + ".err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::string path = file.string(), kindText = kind;
  std::vector<char*> argv{const_cast<char*>(kPython), const_cast<char*>(script.c_str()), path.data(), kindText.data(),
                          nullptr};
  pid_t pid = 0;
  int rc = posix_spawn(&pid, kPython, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (rc == 0) waitpid(pid, &status, 0);
  auto slurp = [](const std::string& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  std::error_code ec;
  if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "the reader could not read " << path << " as " << kind << ": " << slurp(err);
    return nlohmann::json();
  }
  nlohmann::json result = nlohmann::json::parse(slurp(out));
  std::filesystem::remove(out, ec);
  std::filesystem::remove(err, ec);
  return result;
}

}  // namespace exporttest
