#pragma once
// The dialog driver: plays the user on modal dialogs. Its steps are consumed in order by
// whatever modal run is open: a dialog opened from a handler of another (a nested run) takes the
// next steps, and message boxes take "answer" steps. A step is either a test's function acting
// on the open dialog through CDialogActions, or one script verb:
//   select ID "TEXT"   type ID "TEXT"   check ID on|off   click ID   ok   cancel
//   answer ok|cancel|yes|no   file "PATH"   color #RRGGBB   expect ID "TEXT"
//   slide ID POS (a drag: WM_HSCROLL, then NM_RELEASEDCAPTURE)   spin ID up|down
//   wait MS (virtual time passes: the open dialog's timers run)
// An action that does not fit the dialog (no such control, a hidden or disabled one, an item
// the list does not hold, a message box where a dialog step was expected, ...) stops the run:
// the error names the step and says what the dialog shows, and from then on every modal run is
// cancelled at once and message boxes get their default answer, so nothing hangs.
#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

#include "mfc/Controls.h"
#include "mfc/MessageBox.h"
#include "mfc/UiDriver.h"

class CDialog;

// An action that does not fit the open dialog.
class CUiActionError : public std::runtime_error {
public:
  explicit CUiActionError(const CString& text) : std::runtime_error(text.ToUtf8()), m_text(text) {}
  const CString& Text() const { return m_text; }

private:
  CString m_text;
};

// The user's actions on one open modal window. Each sends what the user's input would:
// typing EN_CHANGE (CBN_EDITCHANGE in a drop-down), picking CBN_SELCHANGE (LBN_SELCHANGE),
// clicking BN_CLICKED through the dialog's message map. Controls are found by id among the
// window's descendants (a sheet's active page included), a shown one first.
class CDialogActions {
public:
  explicit CDialogActions(CWnd* window) : m_window(window) {}
  CWnd* Window() const { return m_window; }
  CDialog* Dialog() const;

  HWND Find(int id) const;     // throws when there is none
  CString Read(int id) const;  // window text; for a check box "on"/"off"
  void Type(int id, const CString& text);
  void Select(int id, const CString& itemText);  // exact item text, case ignored
  void Check(int id, bool on);
  void Click(int id);
  void Ok() { Click(IDOK); }
  void Cancel() { Click(IDCANCEL); }
  void Spin(int id, int delta);
  void Slide(int id, int position);
  void PickDate(int id, DATE date);
  void CheckTreeItem(int id, const CString& path, bool on);  // path "parent/child"
  void Expect(int id, const CString& text) const;
  // A verb the window answers itself (file, color, a sheet's next/back/finish).
  void Verb(const CString& verb, const CString& argument);

  // What the window shows: caption, then each shown control with id, kind, text, selection and
  // state; and the last failed exchange of a dialog.
  CString Describe() const;
  // One line per visible control: "ID Kind "text"", a check state, the choices in brackets,
  // "disabled" when it is.
  std::vector<CString> DescribeControls() const;

private:
  HWND FindUsable(int id, const wchar_t* doing) const;
  [[noreturn]] void Fail(const CString& what) const;
  CWnd* m_window;
};

// One script line, parsed by the program's script runner.
struct UiVerb {
  CString name;
  std::vector<CString> args;
  CString where;  // "file:line", put in front of errors
};

// Whether `name` is one of the verbs above (the runner executes the others itself).
bool IsDialogVerb(const CString& name);
// Turns one verb into the action on the open window; the error text ("" when it fitted) says
// what the verb wanted and what the window shows.
CString ApplyUiVerb(CDialogActions& open, const UiVerb& verb);

class CDialogDriver : public CUiDriver {
public:
  using Action = std::function<void(CDialogActions&)>;

  // Steps, consumed in order.
  void Then(Action action, CString where = {});
  void Push(UiVerb verb);
  void Answer(int id, CString where = {});  // the next message box's answer (IDOK, IDYES, ...)

  size_t PendingSteps() const { return m_steps.size(); }
  bool Failed() const { return !m_error.IsEmpty(); }
  const CString& Error() const { return m_error; }
  // The next step when it is a verb for the runner rather than for a dialog (false otherwise).
  bool TakeRunnerVerb(UiVerb& verb);
  // The message box texts this driver answered, in order.
  const std::vector<CString>& Boxes() const { return m_boxes; }

  INT_PTR RunModal(CWnd* dialog) override;
  int MessageBox(const CString& text, UINT type) override;

private:
  struct Step {
    Action action;
    UiVerb verb;
    int answer = 0;  // a message-box answer step when non-zero
    bool IsAnswer() const { return answer != 0 || (!action && verb.name == L"answer"); }
    CString Where() const;
  };
  void Fail(const CString& text);
  std::deque<Step> m_steps;
  std::vector<CWnd*> m_open;
  std::vector<CString> m_boxes;
  CString m_error;
};
