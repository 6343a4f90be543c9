/*
 * Turns script lines into actions on the open dialog through CDialogActions. The navigation and
 * page verbs share OnOpenWizard, while the tree verb calls CDialogActions itself. Errors from an
 * action are rethrown as ScriptFailure, as is the lack of an open dialog.
 */
#include "host/WizardVerbs.h"

#include "host/ScriptRun.h"
#include "mfc/DialogDriver.h"

namespace celdra {

namespace {

// Passes the verb on by name, then checks whether it ended the dialog. A dialog that is still open
// leaves the run going.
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
    // The name is captured by value because the lambda is called after this loop has ended.
    table.Add({n, {}, true, [n](ScriptRun& run, const VerbArgs&) { OnOpenWizard(run, CString(n).GetString(), {}); }});
  }
  table.Add({"expect-page", {{"ID", ArgKind::Id}}, true, [](ScriptRun& run, const VerbArgs& a) {
               // The page id travels as decimal text: 130 becomes "130".
               OnOpenWizard(run, L"expect-page", CString(std::to_wstring(a.Id(0))));
             }});
  // check-item ID "PATH" on|off: ticks an item of a tree with check boxes ("Aster-1/SAR").
  table.Add({"check-item",
             {{"ID", ArgKind::Id}, {"PATH", ArgKind::Text}, {"on|off", ArgKind::Text}},
             true,
             [](ScriptRun& run, const VerbArgs& a) {
               const std::string& state = a.Text(2);
               // Tested first, so a misspelt state such as "ON" fails before the tree is touched.
               if (state != "on" && state != "off") throw ScriptFailure("check-item takes on or off, not \"" + state + "\"");
               CWnd* dialog = run.Dialog();
               if (!dialog) throw ScriptFailure("check-item acts on an open dialog, and no dialog is open");
               CDialogActions open(dialog);
               try {
                 open.CheckTreeItem(static_cast<int>(a.Id(0)), CString(Utf8ToWide(a.Text(1)).c_str()), state == "on");
               } catch (const CUiActionError& e) { throw ScriptFailure(e.Text().ToUtf8()); }
             }});
}

}  // namespace celdra
