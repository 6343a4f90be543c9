// The scenario loader on any bytes: it loads or refuses with a ScenarioError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/scenario/ScenarioFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    model::LoadScenarioText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const model::ScenarioError&) {}
  return 0;
}
