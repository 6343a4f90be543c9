#pragma once
// Test plug-ins report their start-up and shut-down in an environment variable, which every
// module of the process shares.
#include <cstdlib>
#include <string>

inline void TraceEvent(const char* event) {
  const char* old = std::getenv("CELDRA_TEST_PLUGIN_EVENTS");
  std::string events = old ? old : "";
  events += event;
  events += ';';
  setenv("CELDRA_TEST_PLUGIN_EVENTS", events.c_str(), 1);
}
