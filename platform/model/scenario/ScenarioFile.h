#pragma once
// Loading a scenario from its JSON file (schema: docs/scenario.md). A load builds a fresh
// Kelmor and gives it back only when the whole file is valid, so a caller that swaps its
// scenario on success never holds a half-loaded one.
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/scenario/Scenario.h"

namespace model {

// What is wrong with a scenario file, and where: "file:line: field: message".
class ScenarioError : public std::runtime_error {
public:
  ScenarioError(std::string file, int line, std::string field, std::string message);
  const std::string& File() const { return m_file; }
  int Line() const { return m_line; }
  const std::string& Field() const { return m_field; }  // dotted path, e.g. satellites[0].orbits[1].epoch
  const std::string& Message() const { return m_message; }

private:
  std::string m_file;
  int m_line;
  std::string m_field;
  std::string m_message;
};

Ref<Kelmor> LoadScenarioText(std::string_view json, const std::string& fileName);
Ref<Kelmor> LoadScenarioFile(const std::string& path);
// The scenario compiled in from examples/default-scenario.json.
Ref<Kelmor> LoadDefaultScenario();
std::string_view DefaultScenarioJson();

// The Earth's equatorial radius (km), WGS 84: an orbit given by height has a = radius + height.
constexpr double kEarthEquatorialRadiusKm = 6378.137;

}  // namespace model
