// The script parser on any bytes: lines are split and bound to the celdra program's verbs, or
// refused with a ScriptError naming the line.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string_view>

#include "host/Host.h"
#include "host/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::ostringstream sink;
  static celdra::HostSession session(sink, sink);  // its verb table; nothing is run
  try {
    for (const celdra::ScriptLine& line :
         celdra::SplitScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt")) {
      celdra::VerbArgs args;
      try {
        session.Verbs().Bind(line, args);
      } catch (const celdra::ScriptError& e) {
        if (e.Line() != line.line) std::abort();
      }
    }
  } catch (const celdra::ScriptError&) {}
  sink.str({});
  return 0;
}
