#pragma once
// The UI driver: with no display, whoever plays the user (a test, a UI script) installs a driver.
// Every modal run (a dialog with its window tree) and every message box is handed to the
// innermost active driver, which answers for the user. With none installed, a modal run is
// cancelled at once (IDCANCEL) and a message box gets its default answer, so nothing blocks.
#include "mfc/String.h"

class CWnd;

// What a window run modally (a dialog, a property sheet, a file or colour chooser) offers the
// driver, which finds it by dynamic_cast on the window's object.
class IModalWindow {
public:
  virtual ~IModalWindow() = default;
  virtual BOOL IsModalEnded() const = 0;
  virtual INT_PTR GetModalResult() const = 0;
  // Ends the run with `result` as closing the window would, without running any handler.
  virtual void EndModalLoop(INT_PTR result) = 0;
  // A script verb this kind of window answers itself (a chooser's "file" or "color", a sheet's
  // "next"): false when it is not one of its verbs; else true, with `error` set when it did not fit.
  virtual bool DoDriverVerb(const CString& verb, const CString& argument, CString& error) {
    (void)verb;
    (void)argument;
    (void)error;
    return false;
  }
};

class CUiDriver {
public:
  virtual ~CUiDriver() = default;
  // `dialog`'s window exists for the length of the call; the result ends the run (IDOK, ...).
  virtual INT_PTR RunModal(CWnd* dialog) = 0;
  // Answers a message box of `type` (MB_ flags) showing `text`: IDOK, IDYES, ...
  virtual int MessageBox(const CString& text, UINT type) = 0;
};

// Installs a driver for its lifetime; scopes nest, the innermost one answers.
class CUiDriverScope {
public:
  explicit CUiDriverScope(CUiDriver& driver);
  ~CUiDriverScope();
  CUiDriverScope(const CUiDriverScope&) = delete;
  CUiDriverScope& operator=(const CUiDriverScope&) = delete;

private:
  CUiDriver* m_driver;
};

CUiDriver* AfxGetUiDriver();  // null when none is installed
// Runs `dialog` modally through the driver; IDCANCEL at once without one.
INT_PTR AfxRunModal(CWnd* dialog);
// The answer a message box of `type` gets when nobody answers it.
int AfxDefaultMessageBoxAnswer(UINT type);
