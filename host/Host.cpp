/*
 * Brings the host up in dependency order, runs UI scripts against it and takes it down again.
 * Start fills the members that the rest reads, and its exit code says whether scripts may run.
 * Script text passes through RunLines to a ScriptRun, whose verbs come back through Command,
 * Message and PrintMenu; commands then go to the router, messages straight to the plug-ins.
 * Results go to the stream m_out points at, which RunDemo swaps for a while, and diagnostics go to
 * m_err.
 */
#include "host/Host.h"

#include "celdralib/Undo.h"
#include "host/ChartRoadVerbs.h"
#include "host/MapVerbs.h"
#include "host/PlanVerbs.h"
#include "host/WindowVerbs.h"
#include "host/WizardVerbs.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "brindel/App.h"
#include "celdralib/CeldraApp.h"
#include "celdralib/HostResources.h"
#include "celdralib/MainFrame.h"
#include "celdralib/PluginBase.h"
#include "host/Listing.h"
#include "host/Verbs.h"
#include "mfc/Menu.h"
#include "mfc/MessageBox.h"
#include "model/map/MapPainter.h"
#include "model/scenario/ScenarioFile.h"
#include "win/Module.h"
#include "xtp/CommandBars.h"
#include "xtp/Customize.h"

namespace fs = std::filesystem;

extern const char* const kCeldraDemoScript;

namespace celdra {

// The router keeps a lambda over this, and Targets reads m_frame and m_app at the time of the
// call, so it can be built here while both are still null. Copying is deleted, which keeps the
// captured pointer valid.
HostSession::HostSession(std::ostream& out, std::ostream& err)
    : m_out(&out), m_err(err), m_router([this] { return Targets(); }) {
  AddBaseVerbs(m_verbs);
  AddDialogVerbs(m_verbs);
  AddWizardVerbs(m_verbs);
  AddWindowVerbs(m_verbs);
  AddChartRoadVerbs(m_verbs, *this);
  AddMapVerbs(m_verbs);
  AddPlanVerbs(m_verbs, *this);
}

HostSession::~HostSession() {
  // The undo history holds the plug-ins' items and the scenario's objects: freed first.
  CCmdManager::instance().reset();
  // DestroyWindow needs the C++ object alive, so it comes before the reset. The null test covers a
  // session whose Start returned before the frame was made.
  if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
  m_frame.reset();
  m_app.reset();
  m_plugins.UnloadAll();
  m_scenario = nullptr;
  // TAppServices was built on raw pointers to m_conf and m_log, so it goes while both exist; those
  // two are destroyed afterwards as members, the configuration manager before the log it was
  // given.
  m_services.reset();
}

// Each failure returns at once and leaves the later members null, a state the destructor and the
// null checks in the other methods accept. A plug-in that fails to load is only reported, whereas
// a missing directory, menu, toolbar or scenario ends the start.
int HostSession::Start(const Arguments& args, const fs::path& programFile) {
  // Comes first so that message boxes and modal runs raised during the rest of the start already
  // have this session to answer them.
  m_driverScope = std::make_unique<CUiDriverScope>(*this);

  m_log = std::make_unique<CLogFile>();
  fs::path settings;
  // The demo uses its own settings only when the command line names none; the path is relative to
  // the current directory.
  if (args.demo && !args.settings) {
    std::error_code ec;
    fs::path out = kDemoOutDir;
    fs::create_directories(out, ec);
    settings = out / kDemoSettingsName;
    // Only the demo's own file is removed; it names no file of the user's.
    if (!ec) fs::remove(settings, ec);
    // One error code serves both steps: if the directory could not be made, the removal is skipped
    // and that first error is the one printed. A settings file that does not exist is no error for
    // fs::remove.
    if (ec) {
      m_err << "celdra: cannot make the demo's settings file " << settings.string() << " fresh: " << ec.message()
            << "\n";
      return kExitLoadError;
    }
  } else {
    settings = CConfigurationManager::ResolvePath(args.settings ? fs::path(*args.settings) : fs::path());
  }
  if (settings.empty()) m_err << "celdra: no settings file (no home directory); settings last for this run only\n";
  // The default location is the program's own; a file named on the command line may be
  // something else given by mistake, so it is never set aside or written.
  m_conf = std::make_unique<CConfigurationManager>(
      settings, m_log.get(),
      args.settings ? CConfigurationManager::Unreadable::Keep : CConfigurationManager::Unreadable::SetAside);
  // Stops before any window or plug-in exists, so nothing runs on default settings in place of
  // those the file was meant to give.
  if (const auto& problem = m_conf->GetReadProblem()) {
    m_err << "celdra: " << settings.string() << " does not read as a settings file (" << *problem
          << "); it is left as it was\n";
    return kExitLoadError;
  }
  m_services = std::make_unique<TAppServices>(m_conf.get(), m_log.get());

  m_app = std::make_unique<CCeldraAppBase>();
  m_frame = std::make_unique<CMainFrameBase>();
  if (!m_frame->CreateEx(0, nullptr, L"Celdra", WS_OVERLAPPEDWINDOW, 0, 0, 1280, 800, nullptr, nullptr)) {
    m_err << "celdra: the main window could not be created\n";
    return kExitLoadError;
  }
  // AfxGetMainWnd answers from this pointer, and the map verbs find the active window through it.
  m_app->m_pMainWnd = m_frame.get();
  if (!m_frame->LoadMainMenu(IDR_MAINFRAME)) {
    m_err << "celdra: the host's main menu resource is missing\n";
    return kExitLoadError;
  }
  m_frame->InitCommandBars();
  // The bars are asked for after InitCommandBars and may still be null; that case and a failed Add
  // both end in the toolbar error below.
  CXTPCommandBars* bars = m_frame->GetCommandBars();
  CXTPToolBar* mainBar = bars ? bars->Add(L"Standard", xtpBarTop) : nullptr;
  if (!mainBar || !mainBar->LoadToolBar(IDR_MAINFRAME)) {
    m_err << "celdra: the host's main toolbar could not be loaded\n";
    return kExitLoadError;
  }
  m_frame->SetMainToolbarID(mainBar->GetBarID());

  // A ScenarioError's text stands by itself, while another standard exception gets a prefix saying
  // what was being done. Both end the start with the same code.
  try {
    if (args.scenario) {
      m_err << "celdra: loading scenario " << *args.scenario << "\n";
      m_scenario = model::LoadScenarioFile(*args.scenario);
    } else {
      m_scenario = model::LoadDefaultScenario();
    }
  } catch (const model::ScenarioError& e) {
    m_err << "celdra: " << e.what() << "\n";
    return kExitLoadError;
  } catch (const std::exception& e) {
    m_err << "celdra: the scenario could not be loaded: " << e.what() << "\n";
    return kExitLoadError;
  }
  // The frame gets a plain pointer; m_scenario holds the reference that keeps the object alive. It
  // is set before the plug-ins are installed, so they meet a frame that already has its scenario.
  m_frame->SetKelmor(m_scenario.get());
  model::InstallMapControlHost();
  // A scenario may have no clock, in which case the frame keeps the time span it had.
  if (m_scenario->clock) m_frame->SetTimeSpan(m_scenario->clock->start, m_scenario->clock->end);

  fs::path dir = ResolvePluginDirectory(args.plugins, programFile);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    m_err << "celdra: the plug-in directory " << dir.string() << " does not exist\n";
    return kExitLoadError;
  }
  m_err << "celdra: loading plug-ins from " << dir.string() << "\n";
  // One bad library does not stop the others: its error is printed and the loop goes on.
  // Installing waits until the whole directory has been read, and its output goes to Out().
  for (const fs::path& file : ListPluginFiles(dir)) {
    std::string error;
    if (!m_plugins.Load(file, error)) m_err << "celdra: " << error << "\n";
  }
  if (m_plugins.Plugins().empty()) m_err << "celdra: no plug-in was loaded from " << dir.string() << "\n";
  m_plugins.InstallAll(Out());
  return kExitOk;
}

// Headings are printed even when the frame or application is missing, so the listing keeps its
// shape for a session that was not fully started.
void HostSession::PrintRegistration(std::ostream& out) {
  out << "Main menu:\n";
  // The qualification is needed because the member PrintMenu hides the free function of the same
  // name.
  if (m_frame) celdra::PrintMenu(out, m_frame->GetMainMenu());
  out << "Command bars:\n";
  if (m_frame && m_frame->GetCommandBars()) PrintCommandBars(out, *m_frame->GetCommandBars());
  out << "Document templates:\n";
  if (m_app) PrintDocTemplates(out, *m_app);
}

// Compares module handles, so the name is the one recorded when the library was loaded. An object
// that matches no loaded plug-in gets a placeholder and the command can still be routed.
std::string HostSession::PluginNameOf(const void* object) const {
  HINSTANCE module = ModuleFromAddress(object);
  for (const Plugin& p : m_plugins.Plugins())
    if (p.module == module) return p.name;
  return "(unknown library)";
}

// The order here is the routing order: the frame gets the first chance at a command, then the
// application, then the plug-ins in registry order. The lambdas hold raw pointers, so a list must
// not be kept beyond the life of these objects.
std::vector<CommandTarget> HostSession::Targets() const {
  std::vector<CommandTarget> targets;
  if (m_frame) targets.push_back(CommandTarget::Of(m_frame.get(), "main frame"));
  if (m_app) targets.push_back(CommandTarget::Of(m_app.get(), "application"));
  for (Vormek::CPluginBase* plugin : Vormek::CPluginRegistry::GetPlugins()) {
    targets.push_back({[plugin](UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
                         return plugin->OnCmdMsg(id, code, extra, info);
                       },
                       "plug-in " + PluginNameOf(plugin), false});
  }
  return targets;
}

// A handler that raised a reported exception still counts as having run, so the script continues
// after the line is printed. Disabled, NoHandler and Unhandled throw ScriptFailure with the
// router's refusal sentence.
void HostSession::Command(UINT id) {
  CommandResult r = m_router.Execute(id);
  switch (r.outcome) {
    case CommandOutcome::Done: Out() << "command " << id << ": done by the " << r.handledBy << "\n"; return;
    case CommandOutcome::Reported:
      Out() << "command " << id << ": the " << r.handledBy << " reported an error: " << r.error.ToUtf8() << "\n";
      return;
    default: throw ScriptFailure(r.Refusal(id));
  }
}

namespace {

UINT ParseId(const ScriptWord& w, const char* what) {
  const std::string& t = w.text;
  // The digit test also refuses signs, since std::stoull would accept "-1" and wrap it. At most
  // ten digits means the conversion cannot overflow 64 bits, and the last test then narrows to 32:
  // 4294967295 passes, 4294967296 has ten digits but is refused.
  if (t.empty() || t.size() > 10 || t.find_first_not_of("0123456789") != std::string::npos ||
      std::stoull(t) > 0xFFFFFFFFull)
    throw ScriptFailure(std::string(what) + " must be a whole number from 0 to 4294967295, got \"" + t + "\"");
  return static_cast<UINT>(std::stoull(t));
}

void PrintCategories(std::ostream& out, const std::vector<XTP_CUSTOMIZE_CATEGORY>& categories) {
  for (const XTP_CUSTOMIZE_CATEGORY& c : categories) {
    out << "  category " << c.strName.ToUtf8() << ":";
    for (const XTP_CUSTOMIZE_COMMAND& cmd : c.commands) out << " " << cmd.nID;
    out << "\n";
  }
}

constexpr const char* kDataForms =
    "expected no data, \"toolbar ID\", \"control toolbar ID\", \"control menu ID\", \"keyboard\" or \"commands\"";

}  // namespace

// Turns the script's words into one of four records on the stack and passes its address to each
// plug-in in turn. They all get the same record, so a later plug-in sees what an earlier one
// wrote. The data is checked before the plug-in list, so a malformed message fails the same way
// with no plug-in loaded.
void HostSession::Message(UINT id, const std::vector<ScriptWord>& data) {
  PLUGIN_TOOLBAR_RECORD toolbar;
  XTP_COMMANDBARS_CREATECONTROL control;
  CXTPCustomizeKeyboardPage keyboard;
  CXTPCustomizeCommandsPage commands;
  void* record = nullptr;
  std::string form = data.empty() ? "" : data[0].text;
  // No words is a valid form: the record stays null and the message carries only its ID.
  if (data.empty()) {
  } else if (form == "toolbar" && data.size() == 2) {
    toolbar.nToolbarID = ParseId(data[1], "the toolbar ID");
    CXTPCommandBars* bars = m_frame ? m_frame->GetCommandBars() : nullptr;
    // The pointer is null when there are no command bars, and the record is sent all the same with
    // the ID filled in.
    toolbar.pCommandBar = bars ? bars->GetToolBar(toolbar.nToolbarID) : nullptr;
    record = &toolbar;
  } else if (form == "control" && data.size() == 3 && (data[1].text == "toolbar" || data[1].text == "menu")) {
    // "control toolbar 40804" gives bToolBar true and nID 40804; with "menu" in the middle the
    // flag is false.
    control.bToolBar = data[1].text == "toolbar";
    control.nID = ParseId(data[2], "the control ID");
    record = &control;
  } else if (form == "keyboard" && data.size() == 1) {
    record = &keyboard;
  } else if (form == "commands" && data.size() == 1) {
    record = &commands;
  } else {
    std::string given;
    for (const ScriptWord& w : data) given += (given.empty() ? "" : " ") + w.text;
    throw ScriptFailure("message data \"" + given + "\" is not understood; " + kDataForms);
  }
  if (m_plugins.Plugins().empty())
    throw ScriptFailure("no plug-in is loaded to send message " + std::to_string(id) + " to");
  for (const Plugin& p : m_plugins.Plugins()) {
    unsigned int result = p.entry.SendPluginMessage(id, record);
    Out() << "message " << id << ": " << p.name << " answered " << result << "\n";
  }
  // The address tells which record was sent. Printing waits until every plug-in has answered, so
  // it shows their combined result.
  if (record == &control) Out() << "  control " << control.nID << ": button style " << control.buttonStyle << "\n";
  if (record == &keyboard) PrintCategories(Out(), keyboard.GetCategories());
  if (record == &commands) PrintCategories(Out(), commands.GetCategories());
}

// The active window's own menu takes precedence; the main menu is printed only when
// LoadActiveWindowMenu finds none.
void HostSession::PrintMenu() {
  CMenu menu;
  UINT id = 0;
  std::string title;
  if (LoadActiveWindowMenu(menu, id, title)) {
    Out() << "Menu " << id << " of the window \"" << title << "\":\n";
    celdra::PrintMenu(Out(), menu);
    return;
  }
  Out() << "Main menu:\n";
  if (m_frame) celdra::PrintMenu(Out(), m_frame->GetMainMenu());
}

std::optional<bool> HostSession::CommandEnabled(UINT id) { return m_router.Update(id).enabled; }

// Cancelling keeps a dialog opened outside a script from waiting for input that cannot come. The
// printed line leaves a trace of it, with an empty caption for a null dialog.
INT_PTR HostSession::RunModal(CWnd* dialog) {
  CString caption = dialog ? dialog->GetWindowTextString() : CString();
  Out() << "dialog \"" << caption.ToUtf8() << "\" cancelled: no script is running\n";
  return IDCANCEL;
}

int HostSession::MessageBox(const CString& text, UINT type) {
  Out() << "message box: " << text.ToUtf8() << "\n";
  return AfxDefaultMessageBoxAnswer(type);
}

// Converts exceptions into exit codes, so callers need only test the result. m_scriptState belongs
// to the session and carries over from one script to the next.
int HostSession::RunLines(std::vector<ScriptLine> lines) {
  // Remembers the log's length so that a failure prints only this run's lines: with 12 lines
  // before and 15 after, indexes 12 to 14 are shown. The min below keeps the start in range if the
  // log has become shorter.
  const std::size_t logged = m_log ? m_log->GetLines().size() : 0;
  try {
    ScriptRun run(m_verbs, *this, m_scriptState, std::move(lines));
    run.Run();
  } catch (const ScriptError& e) {
    m_err << e.what() << "\n";
    // What the run logged says why, e.g. the reason a file was not written.
    if (m_log) {
      std::vector<CString> now = m_log->GetLines();
      for (std::size_t i = std::min(logged, now.size()); i < now.size(); ++i)
        m_err << "celdra: log: " << now[i].ToUtf8() << "\n";
    }
    return kExitScriptFailed;
  } catch (const std::exception& e) {
    m_err << "celdra: a script action failed unexpectedly: " << e.what() << "\n";
    return kExitScriptFailed;
  }
  return kExitOk;
}

int HostSession::RunScripts(const std::vector<std::string>& files) {
  // Every script is read before the first runs, so a mistyped name costs no half-done run.
  std::vector<std::vector<ScriptLine>> scripts;
  for (const std::string& f : files) {
    try {
      scripts.push_back(ReadScriptFile(f));
    } catch (const ScriptError& e) {
      m_err << (e.Line() == 0 ? e.File() + ": " + e.Message() : std::string(e.what())) << "\n";
      return e.Line() == 0 ? kExitLoadError : kExitScriptFailed;
    }
  }
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    m_err << "celdra: running " << files[i] << "\n";
    if (int rc = RunLines(std::move(scripts[i])); rc != kExitOk) return rc;
  }
  return kExitOk;
}

int HostSession::RunScriptText(const std::string& text, const std::string& name) {
  try {
    // SplitScript runs before RunLines is entered, so its errors miss the handlers there and need
    // this one.
    return RunLines(SplitScript(text, name));
  } catch (const ScriptError& e) {
    m_err << e.what() << "\n";
    return kExitScriptFailed;
  }
}

int HostSession::RunDemo(const fs::path& outDir) {
  std::error_code ec;
  // The demo's colour maps are painted beside the map gallery.
  fs::create_directories(outDir / "maps", ec);
  if (ec) {
    m_err << "celdra: cannot create " << outDir.string() << ": " << ec.message() << "\n";
    return kExitLoadError;
  }
  std::ostringstream transcript;
  // Taken before the script runs, so the listing shows what was registered at the start and not
  // what the demo changed.
  PrintRegistration(transcript);
  std::ostream* saved = m_out;
  // From here whatever is written through Out() lands in the transcript. RunScriptText returns a
  // code for a failed script instead of throwing, so the stream is restored after a failure too.
  m_out = &transcript;
  int rc = RunScriptText(kCeldraDemoScript, "demo");
  m_out = saved;
  *m_out << transcript.str();
  fs::path listing = outDir / "celdra-demo.txt";
  std::ofstream file(listing, std::ios::binary | std::ios::trunc);
  file << transcript.str();
  // Closing flushes the buffer, so the test below also catches an error that appears only then,
  // such as a full disk.
  file.close();
  if (!file) {
    m_err << "celdra: cannot write " << listing.string() << "\n";
    return kExitLoadError;
  }
  m_err << "celdra: demo written to " << listing.string() << "\n";
  // The transcript is written even when the script failed, and the script's code is returned; a
  // listing that cannot be written returns kExitLoadError instead.
  return rc;
}

}  // namespace celdra
