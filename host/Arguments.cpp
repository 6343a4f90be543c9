/*
 * Turns the argument vector into an Arguments value in one pass, throwing UsageError at the first
 * word it cannot accept. Options fill their fields as they are met, while other words are
 * collected and sorted into the demo command or scripts once the pass is over, because that choice
 * depends on the first of them.
 */
#include "host/Arguments.h"

#include <cstddef>

namespace celdra {

namespace {

// Ties an option's spelling to the member it fills and to the word used in its error texts, so the
// parser handles every row with the same code.
struct ValueOption {
  const char* name;
  std::optional<std::string> Arguments::*field;
  const char* what;
};

constexpr ValueOption kValueOptions[] = {
    {"--scenario", &Arguments::scenario, "FILE"},
    {"--settings", &Arguments::settings, "FILE"},
    {"--plugins", &Arguments::plugins, "DIR"},
};

}  // namespace

Arguments ParseArguments(const std::vector<std::string>& argv) {
  Arguments args;
  bool optionsEnded = false;
  bool firstIsCommand = false;  // the first positional word came before any "--"
  std::vector<std::string> positional;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    // An empty word and a lone "-" count as positional, as does everything after "--".
    if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
      // Set once, by the first positional word: "celdra -- demo" leaves it false, so demo is run
      // as a script.
      if (positional.empty()) firstIsCommand = !optionsEnded;
      positional.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    // Parsing goes on after help, so a later bad option still throws.
    if (a == "--help" || a == "-h") {
      args.help = true;
      continue;
    }
    std::string name = a;
    std::optional<std::string> inlineValue;
    // Only the first '=' splits: "--scenario=a=b" gives the name "--scenario" and the value "a=b".
    if (auto eq = a.find('='); eq != std::string::npos) {
      name = a.substr(0, eq);
      inlineValue = a.substr(eq + 1);
    }
    const ValueOption* option = nullptr;
    for (const ValueOption& o : kValueOptions)
      if (name == o.name) option = &o;
    if (!option) throw UsageError("unknown option " + name);
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else {
      if (i + 1 >= argv.size()) throw UsageError(name + " needs a " + option->what);
      // The next word is taken whatever it looks like, even with a leading '-', and the index
      // moves past it so that it is not parsed again.
      value = argv[++i];
    }
    if (value.empty()) throw UsageError(name + " needs a " + option->what + ", got an empty one");
    // A filled field means the option was seen before, in either spelling; the second value is
    // refused rather than replacing the first.
    if (args.*(option->field)) throw UsageError(name + " is given twice");
    args.*(option->field) = value;
  }
  // "demo" is a command only as the first word and before "--"; otherwise it names a script.
  std::size_t first = 0;
  if (!positional.empty() && positional[0] == "demo" && firstIsCommand) {
    args.demo = true;
    first = 1;
  }
  for (std::size_t i = first; i < positional.size(); ++i) args.scripts.push_back(positional[i]);
  if (args.demo && !args.scripts.empty()) throw UsageError("celdra demo takes no scripts");
  return args;
}

std::string UsageText() {
  return "usage: celdra [--scenario FILE] [--settings FILE] [--plugins DIR] [SCRIPT ...]\n"
         "       celdra demo [--scenario FILE] [--settings FILE] [--plugins DIR]\n"
         "\n"
         "Loads the scenario (the built-in one when no --scenario is given) and the plug-ins,\n"
         "prints what the plug-ins registered, then runs each UI script in turn.\n"
         "celdra demo runs the built-in demonstration and writes its results into out/; its\n"
         "settings are out/demo-settings.ini, made fresh at each run, unless --settings is given.\n"
         "\n"
         "  --scenario FILE   scenario file (JSON)\n"
         "  --settings FILE   settings file (default: $CELDRA_SETTINGS, else the user's config directory)\n"
         "  --plugins DIR     plug-in directory (default: $CELDRA_PLUGINS, else plugins/ beside bin/)\n"
         "\n"
         "Exit status: 0 success, 1 a script failed, 2 usage or load error.\n";
}

}  // namespace celdra
