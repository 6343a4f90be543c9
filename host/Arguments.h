#pragma once
// The command line of the celdra program:
//   celdra [--scenario FILE] [--settings FILE] [--plugins DIR] [SCRIPT ...]
//   celdra demo [--scenario FILE] [--settings FILE] [--plugins DIR]
// Options may come before or after the scripts; "--" ends the options, so a script whose name
// starts with '-' can still be run. "--name=value" is accepted as well as "--name value".
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace celdra {

struct Arguments {
  std::optional<std::string> scenario;
  std::optional<std::string> settings;
  std::optional<std::string> plugins;
  std::vector<std::string> scripts;
  bool demo = false;
  bool help = false;
};

// A command line that cannot be understood; what() is the sentence to print before the usage.
class UsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// argv[0] is the program and is skipped.
Arguments ParseArguments(const std::vector<std::string>& argv);
std::string UsageText();

}  // namespace celdra
