#pragma once
// One run of the celdra program: the host's application and main frame with its menu and main
// toolbar, the settings and log, the scenario handed to the main frame, the installed plug-ins,
// command and message routing, and the UI scripts. While the session lives it answers message
// boxes and modal runs that no script is there to answer (default answers, modal runs cancelled).
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "brindel/ConfigurationManager.h"
#include "brindel/LogFile.h"
#include "host/Arguments.h"
#include "host/Commands.h"
#include "host/Plugins.h"
#include "host/ScriptRun.h"
#include "model/scenario/Scenario.h"

class CCeldraAppBase;
class CMainFrameBase;
class TAppServices;

namespace celdra {

enum ExitCode { kExitOk = 0, kExitScriptFailed = 1, kExitLoadError = 2 };

// Where `celdra demo` writes its results and, unless --settings names a file, its own settings:
// made fresh at each run, so what one run's wizard remembers cannot steer the next, and the
// user's own settings are neither read nor written.
inline constexpr char kDemoOutDir[] = "out";
inline constexpr char kDemoSettingsName[] = "demo-settings.ini";

class HostSession : public ScriptHost, public CUiDriver {
public:
  HostSession(std::ostream& out, std::ostream& err);
  ~HostSession() override;
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // Settings, log, application, main frame, scenario, plug-ins, in that order. kExitOk, or
  // kExitLoadError after the reason was printed on the error stream.
  int Start(const Arguments& args, const std::filesystem::path& programFile);
  // The main menu, the command bars and the document templates, as they stand.
  void PrintRegistration(std::ostream& out);
  // Runs each script in turn and stops at the first that fails.
  int RunScripts(const std::vector<std::string>& files);
  int RunScriptText(const std::string& text, const std::string& name);
  // The built-in demo: its script runs and the registration and transcript go to outDir.
  int RunDemo(const std::filesystem::path& outDir);

  VerbTable& Verbs() { return m_verbs; }
  PluginSet& Plugins() { return m_plugins; }
  CMainFrameBase* Frame() const { return m_frame.get(); }
  CCeldraAppBase* App() const { return m_app.get(); }
  model::Kelmor* Scenario() const { return m_scenario.get(); }
  const CommandRouter& Router() const { return m_router; }

  // ScriptHost
  std::ostream& Out() override { return *m_out; }
  void Command(UINT id) override;
  void Message(UINT id, const std::vector<ScriptWord>& data) override;
  void PrintMenu() override;

  // CUiDriver, for what happens outside any script
  INT_PTR RunModal(CWnd* dialog) override;
  int MessageBox(const CString& text, UINT type) override;

private:
  std::vector<CommandTarget> Targets() const;
  int RunLines(std::vector<ScriptLine> lines);
  std::string PluginNameOf(const void* object) const;

  std::ostream* m_out;
  std::ostream& m_err;
  std::unique_ptr<CUiDriverScope> m_driverScope;
  std::unique_ptr<CLogFile> m_log;
  std::unique_ptr<CConfigurationManager> m_conf;
  std::unique_ptr<TAppServices> m_services;
  model::Ref<model::Kelmor> m_scenario;
  // Declared after the scenario and before the windows: the plug-ins unload after the
  // application and frame (which hold their templates and objects) are gone.
  PluginSet m_plugins;
  std::unique_ptr<CCeldraAppBase> m_app;
  std::unique_ptr<CMainFrameBase> m_frame;
  VerbTable m_verbs;
  ScriptSessionState m_scriptState;
  CommandRouter m_router;
};

}  // namespace celdra
