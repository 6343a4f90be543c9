// celdra: the host program. See host/Arguments.h for the command line.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "host/Arguments.h"
#include "host/Host.h"
#include "model/colormaps/Engine.h"

int main(int argc, char** argv) {
  using namespace celdra;
  std::vector<std::string> words(argv, argv + argc);
  Arguments args;
  try {
    args = ParseArguments(words);
  } catch (const UsageError& e) {
    std::cerr << "celdra: " << e.what() << "\n" << UsageText();
    return kExitLoadError;
  }
  if (args.help) {
    std::cout << UsageText();
    return kExitOk;
  }
  std::error_code ec;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) program = std::filesystem::absolute(words.empty() ? "celdra" : words[0], ec);

  // Outlives the session: the plug-ins' and the model's threads end before the process does.
  model::WorkerThreadsLifetime workers;
  HostSession session(std::cout, std::cerr);
  if (int rc = session.Start(args, program); rc != kExitOk) return rc;
  if (args.demo) return session.RunDemo(kDemoOutDir);
  session.PrintRegistration(std::cout);
  return session.RunScripts(args.scripts);
}
