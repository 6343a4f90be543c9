#pragma once
#include <string>

namespace model {
// The SHA-256 of a file in lower-case hex; empty when it cannot be read.
std::string FileSha256(const std::string& path);
}  // namespace model
