#pragma once
// TApp: where application code finds the host's services. The host installs its configuration
// store and log at start-up; tests install their own for a scope with TAppServices. When none is
// installed, a session-only store and a memory-only log answer, so nothing ever dereferences null.
#include "brindel/ConfigurationManager.h"
#include "brindel/LogFile.h"

class TApp {
public:
  static CConfigurationManager* GetConf();
  static CLogFile* GetLog();
  // The host keeps ownership; null goes back to the fallback.
  static void SetConf(CConfigurationManager* conf);
  static void SetLog(CLogFile* log);
};

// Installs a store and a log for its lifetime and puts back what was there before.
class TAppServices {
public:
  TAppServices(CConfigurationManager* conf, CLogFile* log) : m_oldConf(TApp::GetConf()), m_oldLog(TApp::GetLog()) {
    TApp::SetLog(log);
    TApp::SetConf(conf);
  }
  ~TAppServices() {
    TApp::SetConf(m_oldConf);
    TApp::SetLog(m_oldLog);
  }
  TAppServices(const TAppServices&) = delete;
  TAppServices& operator=(const TAppServices&) = delete;

private:
  CConfigurationManager* m_oldConf;
  CLogFile* m_oldLog;
};
