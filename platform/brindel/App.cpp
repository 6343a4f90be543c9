/*
 * Hands out the installed configuration store and log from two atomic pointers, or fallbacks built
 * on first use while a pointer is null.
 */
#include "brindel/App.h"

#include <atomic>

namespace {
std::atomic<CConfigurationManager*> g_conf{nullptr};
std::atomic<CLogFile*> g_log{nullptr};

CLogFile& FallbackLog() {
  static CLogFile log;
  return log;
}
CConfigurationManager& FallbackConf() {
  // The empty path makes a store that neither reads nor writes a file.
  static CConfigurationManager conf({}, &FallbackLog());
  return conf;
}
}  // namespace

CConfigurationManager* TApp::GetConf() {
  CConfigurationManager* c = g_conf.load();
  return c ? c : &FallbackConf();
}
CLogFile* TApp::GetLog() {
  CLogFile* l = g_log.load();
  return l ? l : &FallbackLog();
}
void TApp::SetConf(CConfigurationManager* conf) { g_conf.store(conf); }
void TApp::SetLog(CLogFile* log) { g_log.store(log); }
