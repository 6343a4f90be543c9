#include "host/WizardVerbs.h"

#include "host/ScriptRun.h"
#include "mfc/DialogDriver.h"

namespace celdra {

namespace {

void OnOpenWizard(ScriptRun& run, const wchar_t* verb, const CString& argument) {
  CWnd* dialog = run.Dialog();
  if (!dialog) throw ScriptFailure("no wizard is open");
  CDialogActions open(dialog);
  try {
    open.Verb(verb, argument);
  } catch (const CUiActionError& e) { throw ScriptFailure(e.Text().ToUtf8()); }
  // Finish (or a cancel) ends the run: the lines after it belong to the code that opened it.
  if (auto* modal = dynamic_cast<IModalWindow*>(dialog); modal && modal->IsModalEnded())
    run.EndDialog(modal->GetModalResult());
}

}  // namespace

void AddWizardVerbs(VerbTable& table) {
  for (const char* name : {"next", "back", "finish"}) {
    std::string n = name;
    table.Add({n, {}, true, [n](ScriptRun& run, const VerbArgs&) { OnOpenWizard(run, CString(n).GetString(), {}); }});
  }
  table.Add({"expect-page", {{"ID", ArgKind::Id}}, true, [](ScriptRun& run, const VerbArgs& a) {
               OnOpenWizard(run, L"expect-page", CString(std::to_wstring(a.Id(0))));
             }});
}

}  // namespace celdra
