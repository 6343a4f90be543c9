/*
 * Runs a wizard under a pushed host theme and turns an exception that escapes the run into a log
 * line and IDCANCEL.
 */
#include "WizardModalRun.h"

#include <exception>

#include "brindel/App.h"
#include "brindel/LogFile.h"
#include "celdralib/ThemeManager.h"

namespace {

void LogFailure(const wchar_t* wizard, const CString& why) {
  if (CLogFile* log = TApp::GetLog())
    log->Append(CString(L"The ") + wizard + L" failed and was closed as cancelled: " + why);
}

}  // namespace

INT_PTR RunWizardModal(const std::function<INT_PTR()>& run, const wchar_t* wizard) {
  // Declared outside the try, so the theme is popped only after a handler has finished logging.
  struct Theme {
    Theme() { CThemeManager::instance().Push(1); }
    ~Theme() { CThemeManager::instance().Pop(); }
  } theme;
  try {
    return run();
  } catch (CException* e) {
    wchar_t text[512] = L"";
    if (!e->GetErrorMessage(text, 512)) text[0] = L'\0';
    LogFailure(wizard, text[0] ? CString(text) : CString(L"an error without a message"));
    // The exception is caught by pointer and must be freed here, after its text has been copied
    // out.
    e->Delete();
  } catch (const std::exception& e) { LogFailure(wizard, CString(e.what())); } catch (...) {
    LogFailure(wizard, L"an unknown exception");
  }
  return IDCANCEL;
}
