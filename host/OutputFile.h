#pragma once
// Files the script verbs write. Nothing at the destination is removed or truncated before the
// new file is complete: it is written under a fresh name in the same directory and renamed over
// the destination only when the write succeeded.
#include <filesystem>
#include <functional>
#include <string>

namespace celdra {

// "" when path can take a file of that extension (".png", any case), else why not.
std::string OutputPathProblem(const std::string& path, const char* extension, const char* what);

// Writes through write(temporary) and renames the result over path; on failure nothing of the
// attempt is left behind and error says why.
bool WriteReplacing(const std::filesystem::path& path, const std::function<bool(const std::string&)>& write,
                    std::string& error);

}  // namespace celdra
