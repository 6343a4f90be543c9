/*
 * Drives a modal dialog from script text and checks the verbs that act on its controls and message
 * boxes. A command line in the script reaches DialogHost::Command, which blocks in DoModal while
 * the following lines work on the open dialog. When the dialog ends, the host logs its result and
 * fields, and the tests compare that log, the recorded message boxes and the script error.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "host/ScriptRun.h"
#include "host/Verbs.h"
#include "mfc/Afx.h"
#include "mfc/Dialog.h"
#include "mfc/MessageBox.h"

namespace celdra {
namespace {

constexpr UINT kIdd = 950;
constexpr int kSatellite = 10619, kName = 10650;

// A dialog with a combo and an edit; OK asks a yes/no question and ends only on yes.
class CAskingDialog : public CDialog {
public:
  CAskingDialog() : CDialog(kIdd) {
    // The static initializer registers the template once, however many dialogs are built, and
    // before the first DoModal needs it.
    static const bool registered = [] {
      ResourceTable t;
      DialogResource d;
      d.id = kIdd;
      d.caption = L"Add another satellite";
      d.controls = {DlgControl(WC_COMBOBOXW, kSatellite, L"", CBS_DROPDOWNLIST), DlgControl(WC_EDITW, kName, L""),
                    DlgControl(WC_BUTTONW, IDOK, L"OK"), DlgControl(WC_BUTTONW, IDCANCEL, L"Cancel")};
      t.dialogs.push_back(d);
      // The address of kIdd lies in this test program, so the template is registered under the
      // module that contains the dialog class.
      AfxRegisterResources(ModuleFromAddress(reinterpret_cast<const void*>(&kIdd)), t);
      return true;
    }();
    (void)registered;
  }
  CString satellite, name;
  BOOL OnInitDialog() override {
    // The base call runs the data exchange that attaches satellites to its control, so it has to
    // come before AddString. Selecting index 0 is why a script that picks nothing ends with Aqua.
    CDialog::OnInitDialog();
    for (const wchar_t* s : {L"Aqua", L"Terra"}) satellites.AddString(s);
    satellites.SetCurSel(0);
    return TRUE;
  }
  // Runs in both directions: towards the controls when the dialog opens, and back into satellite
  // and name when CDialog::OnOK accepts it. Command relies on the second pass when it reads the
  // fields after DoModal.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, kSatellite, satellites);
    DDX_CBString(pDX, kSatellite, satellite);
    DDX_Text(pDX, kName, name);
  }
  void OnOK() override {
    // On any other answer the base is not called and the dialog stays open, so a script has to
    // send ok again.
    if (AfxMessageBox(L"Add it?", MB_YESNO) == IDYES) CDialog::OnOK();
  }
  CComboBox satellites;
};

class DialogHost : public ScriptHost {
public:
  std::ostringstream out;
  std::vector<std::string> log;
  std::ostream& Out() override { return out; }
  void Command(UINT) override {
    CAskingDialog dlg;
    INT_PTR r = dlg.DoModal();
    // IDOK is 1, and an empty name leaves a trailing space, as in "ended 1 Aqua ".
    log.push_back("ended " + std::to_string(r) + " " + dlg.satellite.ToUtf8() + " " + dlg.name.ToUtf8());
  }
  void Message(UINT, const std::vector<ScriptWord>&) override {}
  void PrintMenu() override {}
};

struct DialogVerbs : ::testing::Test {
  DialogHost host;
  VerbTable verbs;
  ScriptSessionState state;
  void SetUp() override {
    AddBaseVerbs(verbs);
    AddDialogVerbs(verbs);
    AfxClearRecordedMessages();
  }
  // Returns the error text, or an empty string when the script ran to its end. The name add.txt is
  // what the expected errors start with.
  std::string Run(const std::string& text) {
    try {
      ScriptRun(verbs, host, state, SplitScript(text, "add.txt")).Run();
      return {};
    } catch (const ScriptError& e) { return e.what(); }
  }
};

TEST_F(DialogVerbs, AScriptDrivesTheDialogAndAnswersItsQuestion) {
  EXPECT_EQ(Run("command 1\nselect 10619 Terra\ntype 10650 \"my run\"\nexpect 10619 Terra\nok\nanswer no\n"
                "ok\nanswer yes\n"),
            "");
  EXPECT_EQ(host.log, std::vector<std::string>{"ended 1 Terra my run"});
  EXPECT_EQ(AfxRecordedMessages(), (std::vector<CString>{L"Add it?", L"Add it?"}));
}

// Inside a dialog expect-message takes the box its last line showed and the dialog stays open;
// a box no line takes stops the script at the line that showed it.
TEST_F(DialogVerbs, MessageBoxesOfADialogAreTakenOrStopTheScript) {
  EXPECT_EQ(Run("command 1\nok\nexpect-message \"Add it?\"\nok\nanswer yes\n"), "");
  EXPECT_EQ(host.log, std::vector<std::string>{"ended 1 Aqua "});
  // An answered box is not the one a later expect-message checks.
  EXPECT_EQ(Run("command 1\nok\nanswer yes\nexpect-message \"Add it?\""),
            "add.txt:4: expected a message box \"Add it?\", but none was shown");
  EXPECT_EQ(
      Run("command 1\nok\ncancel\n"),
      "add.txt:2: the message box \"Add it?\" was shown, and no answer or expect-message line that follows takes it");
}

TEST_F(DialogVerbs, AVerbThatDoesNotFitStopsTheScriptAtItsLine) {
  struct Case {
    const char* script;
    const char* error;  // the start of the error
  } cases[] = {
      {"command 1\nselect 10619 Landsat\nok\n",
       "add.txt:2: select 10619 Landsat: control 10619 has no item \"Landsat\"; the window shows \"Add another "
       "satellite\""},
      {"command 1\ncheck 10650 on\n", "add.txt:2: check 10650 on: cannot check control 10650"},
      {"command 1\nok\nanswer maybe\n",
       "add.txt:3: answer maybe: the message box \"Add it?\" does not take that answer"},
      {"ok\n", "add.txt:1: ok acts on an open dialog, and no dialog is open"},
      {"command 1\nanswer yes\n", "add.txt:2: answer yes: no message box is open"},
      {"command 1\nclick\n", "add.txt:2: click is missing its ID (expected: click ID)"},
  };
  for (const Case& c : cases) {
    std::string e = Run(c.script);
    // rfind with position 0 can match only at the start, which makes this a prefix test. A script
    // that runs without error gives an empty string and fails it.
    EXPECT_EQ(e.rfind(c.error, 0), 0u) << e;
  }
}

}  // namespace
}  // namespace celdra
