/*
 * Runs dialogs without a user. Templates built in code describe the windows, CTestDialog exchanges
 * its members with the controls, and a CDialogDriver plays the user through queued lambdas or
 * script verbs. DoModal creates the window, OnInitDialog writes the members into it, the driver's
 * steps act on it, and OK reads and validates the values before the dialog closes. The driver has
 * to be installed with a CUiDriverScope before DoModal, otherwise the run is cancelled. A step
 * that cannot be carried out ends the run with an error text naming the cause.
 */
#include <gtest/gtest.h>

#include "mfc/Afx.h"
#include "mfc/Dialog.h"
#include "mfc/DialogDriver.h"

namespace {

constexpr UINT kIdd = 900, kIddNested = 901;
constexpr int kSatellite = 10619, kSamples = 10608, kHeight = 10646, kShowLines = 10631, kRadioFirst = 10700,
              kRadioSecond = 10701, kName = 10650, kMore = 10660, kLocked = 10661;

// Registers both templates once per process: the initializer of a static local runs on the first
// call, and later calls find it done.
void RegisterTemplates() {
  static const bool done = [] {
    ResourceTable t;
    DialogResource d;
    d.id = kIdd;
    d.caption = L"Add another satellite";
    d.width = 300;
    d.height = 200;
    // The order of the controls matters. WS_GROUP on the first radio button opens its group and
    // WS_GROUP on the name edit closes it, so the two radio buttons form a group of their own.
    d.controls = {
        DlgControl(WC_STATICW, 0xFFFF, L"Satellite"),
        DlgControl(WC_COMBOBOXW, kSatellite, L"", CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP),
        DlgControl(WC_EDITW, kSamples, L"", WS_TABSTOP),
        DlgControl(WC_EDITW, kHeight, L"", WS_TABSTOP),
        DlgControl(WC_BUTTONW, kShowLines, L"Show orbit boundaries", BS_AUTOCHECKBOX | WS_TABSTOP),
        DlgControl(WC_BUTTONW, kRadioFirst, L"Inertial", BS_AUTORADIOBUTTON | WS_GROUP),
        DlgControl(WC_BUTTONW, kRadioSecond, L"Earth-fixed", BS_AUTORADIOBUTTON),
        DlgControl(WC_EDITW, kName, L"", WS_GROUP),
        DlgControl(WC_BUTTONW, kMore, L"More...", BS_PUSHBUTTON),
        DlgControl(WC_EDITW, kLocked, L"locked", WS_DISABLED),
        DlgControl(WC_BUTTONW, IDOK, L"OK", BS_DEFPUSHBUTTON),
        DlgControl(WC_BUTTONW, IDCANCEL, L"Cancel", BS_PUSHBUTTON),
    };
    t.dialogs.push_back(d);
    DialogResource n;
    n.id = kIddNested;
    n.caption = L"More";
    n.controls = {DlgControl(WC_EDITW, kName, L""), DlgControl(WC_BUTTONW, IDOK, L"OK"),
                  DlgControl(WC_BUTTONW, IDCANCEL, L"Cancel")};
    t.dialogs.push_back(n);
    // The address of a function in this binary identifies the module that the templates are
    // registered under.
    AfxRegisterResources(ModuleFromAddress(reinterpret_cast<const void*>(&RegisterTemplates)), t);
    return true;
  }();
  (void)done;
}

class CNestedDialog : public CDialog {
public:
  CNestedDialog() : CDialog(kIddNested) {}
  CString name;
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kName, name); }
};

class CTestDialog : public CDialog {
public:
  // The templates must exist before DoModal or Create looks for them. CNestedDialog does not
  // register them itself and relies on a CTestDialog having been constructed earlier.
  CTestDialog() : CDialog(kIdd) { RegisterTemplates(); }
  CComboBox satellites;
  CString satellite;
  int samples = 100;
  double heightKm = 700.0;
  int showLines = 0;
  // Zero-based index of the chosen radio button in its group: 0 is "Inertial" and 1 is
  // "Earth-fixed".
  int frame = 1;
  CString name;
  std::vector<CString> events;
  INT_PTR nestedResult = 0;
  CString nestedName;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();  // binds the combo, writes the members
    for (const wchar_t* s : {L"Sentinel-2", L"Aqua", L"Terra"}) satellites.AddString(s);
    // The base call ran the exchange while the list was still empty, so the stored satellite has
    // to be selected again once the items are there. An empty name is a prefix of any item and
    // therefore selects the first one, "Aqua".
    satellites.SelectString(-1, satellite);
    return TRUE;
  }
  // The same list of calls serves both directions, with pDX deciding whether members or controls
  // are written. Each DDV check follows the DDX call for its member, so it tests the value just
  // read, and a failure is tied to that control.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, kSatellite, satellites);
    DDX_CBStringExact(pDX, kSatellite, satellite);
    DDX_Text(pDX, kSamples, samples);
    DDV_MinMaxInt(pDX, samples, 2, 10000);
    DDX_Text(pDX, kHeight, heightKm);
    DDX_Check(pDX, kShowLines, showLines);
    // Takes the id of the group's first button, and stands for the whole group.
    DDX_Radio(pDX, kRadioFirst, frame);
    DDX_Text(pDX, kName, name);
    DDV_MaxChars(pDX, name, 8);
  }
  void OnSelChangeSatellite() {
    CString s;
    // The new selection is already in place when the notification arrives, so the text read here
    // is the newly chosen item.
    satellites.GetLBText(satellites.GetCurSel(), s);
    events.push_back(L"selchange " + s);
  }
  void OnChangeSamples() { events.push_back(L"change " + GetWindowTextStringOf(kSamples)); }
  void OnShowLines() { events.push_back(L"clicked"); }
  void OnMore() {
    CNestedDialog nested;
    // Blocks until the nested dialog closes. The name is copied out afterwards because `nested`
    // ends with this handler.
    nestedResult = nested.DoModal();
    nestedName = nested.name;
  }
  // Returns the raw text of the control, blanks included, before any parsing.
  CString GetWindowTextStringOf(int id) const {
    CString s;
    GetDlgItemText(id, s);
    return s;
  }
  DECLARE_MESSAGE_MAP()
};

// Changes to controls without an entry here, such as the height edit, leave no trace in `events`.
BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
ON_CBN_SELCHANGE(kSatellite, &CTestDialog::OnSelChangeSatellite)
ON_EN_CHANGE(kSamples, &CTestDialog::OnChangeSamples)
ON_BN_CLICKED(kShowLines, &CTestDialog::OnShowLines)
ON_BN_CLICKED(kMore, &CTestDialog::OnMore)
END_MESSAGE_MAP()

class Dialogs : public ::testing::Test {
protected:
  void SetUp() override { AfxClearRecordedMessages(); }
};

TEST_F(Dialogs, WithoutADriverAModalRunIsCancelledAndLeavesNoWindow) {
  // Comparing the count before and after shows a window left behind by the cancelled run, whatever
  // else already exists.
  size_t before = GetWindowCount();
  CTestDialog dlg;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(GetWindowCount(), before);
  // With no template for the id no window can be made, and the result is -1, distinct from
  // IDCANCEL.
  CDialog missing(4242);
  EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(Dialogs, ExchangeRoundTripsEveryKindOfControl) {
  CTestDialog dlg;
  dlg.satellite = L"aqua";  // restored by exact match, case ignored
  dlg.samples = 250;
  // 0.1 has no exact binary form. Seventeen digits would show 0.10000000000000001, while fifteen
  // give back "0.1".
  dlg.heightKm = 0.1;
  dlg.showLines = BST_CHECKED;
  dlg.frame = 1;
  dlg.name = L"run";
  CDialogDriver driver;
  // The lambda runs inside DoModal, after OnInitDialog, so it first sees the values written from
  // the members and then edits them.
  driver.Then([&](CDialogActions& d) {
    EXPECT_EQ(d.Read(kSatellite), CString(L"Aqua"));
    EXPECT_EQ(d.Read(kSamples), CString(L"250"));
    EXPECT_EQ(d.Read(kHeight), CString(L"0.1")) << "written with 15 significant digits";
    EXPECT_EQ(d.Read(kShowLines), CString(L"on"));
    EXPECT_EQ(d.Read(kRadioSecond), CString(L"on"));
    EXPECT_EQ(d.Read(kRadioFirst), CString(L"off"));
    d.Select(kSatellite, L"Terra");
    // Blanks around a number are accepted, so this reads back as 42.
    d.Type(kSamples, L" 42 ");
    d.Type(kHeight, L"1.5e3");
    d.Check(kShowLines, false);
    // Checking the first radio button unchecks the second, which is why `frame` comes back as 0.
    d.Check(kRadioFirst, true);
    d.Type(kName, L"second");
    d.Ok();
  });
  CUiDriverScope scope(driver);
  ASSERT_EQ(dlg.DoModal(), IDOK) << driver.Error().ToUtf8();
  EXPECT_EQ(driver.Error(), CString());
  EXPECT_EQ(dlg.satellite, CString(L"Terra"));
  EXPECT_EQ(dlg.samples, 42);
  EXPECT_DOUBLE_EQ(dlg.heightKm, 1500.0);
  EXPECT_EQ(dlg.showLines, BST_UNCHECKED);
  EXPECT_EQ(dlg.frame, 0);
  EXPECT_EQ(dlg.name, CString(L"second"));
  // "change 250" stems from the initial exchange writing the edit. The initial selection of "Aqua"
  // logs nothing because it was made by code, whereas the driver's Select counts as a user's
  // choice.
  EXPECT_EQ(dlg.events, (std::vector<CString>{L"change 250", L"selchange Terra", L"change  42 ", L"clicked"}));
}

TEST_F(Dialogs, AFailedExchangeKeepsTheDialogOpenNamesTheControlAndKeepsTheMember) {
  struct Case {
    int control;
    const wchar_t* text;
    const wchar_t* message;
    int samplesAfter;  // a text that does not parse leaves the member; a range check comes after the read
  } cases[] = {
      {kSamples, L"12a", L"Please enter an integer.", 100},
      {kSamples, L"", L"Please enter an integer.", 100},
      {kSamples, L"99999999999", L"Please enter an integer.", 100},  // beyond 32 bits
      {kSamples, L"1", L"Please enter an integer between 2 and 10000.", 1},
      {kHeight, L"nan", L"Please enter a number.", 100},
      {kHeight, L"1,5", L"Please enter a number.", 100},
  };
  for (const Case& c : cases) {
    AfxClearRecordedMessages();
    CTestDialog dlg;
    CDialogDriver driver;
    int failedAt = 0;
    // The failure details are taken while the dialog is still open and copied to a local, so they
    // can be compared after DoModal has returned.
    driver.Then([&](CDialogActions& d) {
      d.Type(c.control, c.text);
      d.Ok();
      ASSERT_FALSE(d.Dialog()->IsModalEnded()) << "the dialog stays open";
      failedAt = d.Dialog()->GetLastExchangeFailure().controlId;
      EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), c.control) << "the failing control has the focus";
      EXPECT_NE(d.Describe().Find(L"the last exchange failed at control"), -1);
      // A rejected OK leaves the dialog running, so the step has to cancel it to let DoModal
      // return.
      d.Cancel();
    });
    CUiDriverScope scope(driver);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(driver.Error(), CString()) << driver.Error().ToUtf8();
    EXPECT_EQ(failedAt, c.control) << CString(c.text).ToUtf8();
    EXPECT_EQ(AfxRecordedMessages(), std::vector<CString>{c.message}) << CString(c.text).ToUtf8();
    // For "1" the text parses and is stored before the range check rejects it, so the member ends
    // as 1. The other rows keep 100.
    EXPECT_EQ(dlg.samples, c.samplesAfter);
    EXPECT_DOUBLE_EQ(dlg.heightKm, 700.0);
  }
}

TEST_F(Dialogs, ANestedModalRunTakesTheNextSteps) {
  CTestDialog dlg;
  CDialogDriver driver;
  // The click opens the second dialog from its handler, so this step does not finish until the
  // nested run is over. That run takes the second step, and the third goes to the outer dialog
  // again.
  driver.Then([](CDialogActions& d) { d.Click(kMore); });
  driver.Then([](CDialogActions& d) {
    EXPECT_EQ(d.Window()->GetWindowTextString(), CString(L"More"));
    d.Type(kName, L"inner");
    d.Ok();
  });
  driver.Then([](CDialogActions& d) {
    EXPECT_EQ(d.Window()->GetWindowTextString(), CString(L"Add another satellite"));
    d.Cancel();
  });
  CUiDriverScope scope(driver);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Error(), CString()) << driver.Error().ToUtf8();
  EXPECT_EQ(dlg.nestedResult, IDOK);
  EXPECT_EQ(dlg.nestedName, CString(L"inner"));
  EXPECT_EQ(driver.PendingSteps(), 0u);
}

TEST_F(Dialogs, ShowAndEnableDlgItemAndTheDriverRefusesHiddenOrDisabledControls) {
  CTestDialog dlg;
  CDialogDriver driver;
  driver.Then([](CDialogActions& d) {
    // The control is hidden first, so the Type below is refused. No step cancels the dialog; the
    // refusal itself makes DoModal return IDCANCEL.
    ShowDlgItem(d.Window(), kSamples, FALSE);
    EnableDlgItem(d.Window(), kShowLines, FALSE);
    d.Type(kSamples, L"3");
  });
  CUiDriverScope scope(driver);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_NE(driver.Error().Find(L"cannot type into control 10608: it is hidden"), -1) << driver.Error().ToUtf8();
  // The error text goes on to describe the window, including the state of each listed control,
  // here the disabled check box.
  EXPECT_NE(driver.Error().Find(L"10631 Button \"Show orbit boundaries\" off disabled"), -1) << driver.Error().ToUtf8();
}

// The first word becomes the verb's name and the others its arguments, so the list must hold at
// least one word. The line number gives a position such as "add.txt:3", which error texts start
// with.
UiVerb V(std::initializer_list<CString> words, int line) {
  UiVerb v;
  auto it = words.begin();
  v.name = *it++;
  for (; it != words.end(); ++it) v.args.push_back(*it);
  v.where.Format(L"add.txt:%d", line);
  return v;
}

TEST_F(Dialogs, ScriptVerbsDriveTheDialogAndAMessageBoxTakesTheAnswerStep) {
  CTestDialog dlg;
  CDialogDriver driver;
  driver.Push(V({L"select", L"10619", L"Sentinel-2"}, 1));
  // "x" is no integer, so the `ok` that follows opens a message box and the dialog stays open. The
  // verb after it corrects the text, and the last `ok` closes the dialog.
  driver.Push(V({L"type", L"10608", L"x"}, 2));
  driver.Push(V({L"ok"}, 3));  // the integer message is MB_OK: no answer needed
  driver.Push(V({L"type", L"10608", L"64"}, 4));
  driver.Push(V({L"check", L"10631", L"on"}, 5));
  driver.Push(V({L"expect", L"10631", L"on"}, 6));
  driver.Push(V({L"ok"}, 7));
  CUiDriverScope scope(driver);
  EXPECT_EQ(dlg.DoModal(), IDOK) << driver.Error().ToUtf8();
  EXPECT_EQ(dlg.samples, 64);
  EXPECT_EQ(dlg.satellite, CString(L"Sentinel-2"));
  EXPECT_EQ(dlg.showLines, BST_CHECKED);
  EXPECT_EQ(driver.Boxes(), std::vector<CString>{L"Please enter an integer."});
  EXPECT_EQ(AfxMessageBox(L"Replace the chart?", MB_YESNO), IDNO) << "the driver is done: default answers";
}

TEST_F(Dialogs, AVerbThatDoesNotFitStopsTheRunNamingTheLineAndWhatTheDialogShows) {
  // `expected` holds the beginning of the error text. Some rows end before the description of the
  // window, which the driver may append.
  struct Case {
    UiVerb verb;
    const wchar_t* expected;
  } cases[] = {
      {V({L"select", L"10619", L"Landsat"}, 3),
       L"add.txt:3: select 10619 Landsat: control 10619 has no item \"Landsat\"; the window shows \"Add another "
       L"satellite\" (dialog 900); 65535 Static \"Satellite\"; 10619 ComboBox \"Aqua\" [Aqua | Sentinel-2 | Terra]"},
      {V({L"type", L"10619", L"x"}, 4),
       L"add.txt:4: type 10619 x: cannot type into control 10619: it is a drop-down list"},
      {V({L"type", L"10661", L"x"}, 5), L"add.txt:5: type 10661 x: cannot type into control 10661: it is disabled"},
      {V({L"click", L"4711"}, 6), L"add.txt:6: click 4711: there is no control 4711"},
      {V({L"check", L"10701", L"off"}, 7), L"add.txt:7: check 10701 off: cannot clear radio button 10701"},
      {V({L"check", L"10631", L"maybe"}, 8), L"add.txt:8: check takes on or off, not \"maybe\""},
      {V({L"expect", L"10608", L"99"}, 9), L"add.txt:9: expect 10608 99: control 10608 shows \"100\", not \"99\""},
      {V({L"answer", L"yes"}, 10), L"add.txt:10: answer yes: no message box is open; the window shows"},
      {V({L"color", L"#FF0000"}, 11), L"add.txt:11: color #FF0000: \"color\" does not fit this window"},
      {V({L"command", L"40804"}, 12), L"add.txt:12: command 40804: this is no dialog action"},
      {V({L"click"}, 13), L"add.txt:13: \"click\" takes 1 argument"},
      // DDV_MaxChars limits the edit when the dialog opens, so the user cannot type more.
      {V({L"type", L"10650", L"ninechars"}, 14),
       L"add.txt:14: type 10650 ninechars: control 10650 takes at most 8 characters"},
  };
  for (const Case& c : cases) {
    CTestDialog dlg;
    CDialogDriver driver;
    driver.Push(c.verb);
    driver.Push(V({L"ok"}, 99));  // never reached: the run stops at the failing line
    CUiDriverScope scope(driver);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Position 0 means the error starts with the expected text; what follows it is not checked.
    EXPECT_EQ(driver.Error().Find(c.expected), 0) << driver.Error().ToUtf8();
    CNestedDialog after;
    EXPECT_EQ(after.DoModal(), IDCANCEL) << "after a failure every run is cancelled at once";
  }
}

TEST_F(Dialogs, AQuestionBoxNeedsAFittingAnswer) {
  CDialogDriver driver;
  CUiDriverScope scope(driver);
  // A message box takes the next queued step as its answer, with no dialog involved.
  driver.Push(V({L"answer", L"no"}, 1));
  EXPECT_EQ(AfxMessageBox(L"Save?", MB_YESNO), IDNO);
  driver.Push(V({L"answer", L"ok"}, 2));
  EXPECT_EQ(AfxMessageBox(L"Save?", MB_YESNO), IDNO);  // the default, after the mismatch
  EXPECT_EQ(driver.Error(), CString(L"add.txt:2: answer ok: the message box \"Save?\" takes yes or no"));

  // A fresh driver is needed, as the first one now holds an error. Its inner scope makes it the
  // one that gets asked.
  CDialogDriver second;
  CUiDriverScope inner(second);
  // `ok` is a dialog action, not an `answer` step, so the box gets its default, Cancel, and the
  // error names the step found instead.
  second.Push(V({L"ok"}, 7));
  EXPECT_EQ(AfxMessageBox(L"Replace?", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(
      second.Error(),
      CString(L"the message box \"Replace?\" needs an answer (ok or cancel), but the next step is add.txt:7: ok"));
}

TEST_F(Dialogs, TheRunnerTakesItsOwnVerbsAndAModelessDialogLivesUntilDestroyed) {
  CDialogDriver driver;
  driver.Push(V({L"command", L"40804"}, 1));
  driver.Push(V({L"ok"}, 2));
  UiVerb v;
  // `command` is no dialog verb, so it is handed to the caller running the script instead of to a
  // dialog. The driver is not installed by a scope here, so the dialog below runs without it.
  ASSERT_TRUE(driver.TakeRunnerVerb(v));
  EXPECT_EQ(v.name, CString(L"command"));
  EXPECT_TRUE(IsDialogVerb(L"ok"));
  EXPECT_FALSE(IsDialogVerb(L"command"));

  CTestDialog modeless;
  // Create returns at once, with OnInitDialog already run, so the three items are there.
  ASSERT_TRUE(modeless.Create(kIdd));
  EXPECT_TRUE(modeless.IsWindowVisible());
  EXPECT_EQ(modeless.satellites.GetCount(), 3);
  // OK on a modeless dialog hides the window but does not destroy it, so the owner has to call
  // DestroyWindow.
  modeless.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_FALSE(modeless.IsWindowVisible());
  EXPECT_TRUE(modeless.IsWindow());
  modeless.DestroyWindow();
  EXPECT_EQ(modeless.m_hWnd, nullptr);
  // Destroying the dialog takes its children along, and the combo object bound to one of them
  // loses its handle as well.
  EXPECT_EQ(modeless.satellites.m_hWnd, nullptr);
}

}  // namespace
