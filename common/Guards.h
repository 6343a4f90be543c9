#pragma once
// What a plug-in holds for the length of a scope and gives back on every exit, exceptions
// included: a window's wait cursor, the host's auto-save suspension, a kit control's update flag.
#include "celdralib/AutoSave.h"
#include "mfc/App.h"

// The running thread's main window; null without one.
inline CWnd* ThreadMainWindow() {
  CWinThread* thread = AfxGetThread();
  return thread ? thread->GetMainWnd() : nullptr;
}

// The window's wait cursor; none for a null window.
class CScopedWaitCursor {
public:
  explicit CScopedWaitCursor(CWnd* window) : m_window(window) {
    if (m_window) m_window->BeginWaitCursor();
  }
  ~CScopedWaitCursor() {
    if (m_window) m_window->EndWaitCursor();
  }
  CScopedWaitCursor(const CScopedWaitCursor&) = delete;
  CScopedWaitCursor& operator=(const CScopedWaitCursor&) = delete;

private:
  CWnd* m_window;
};

// A long command: the main window's wait cursor and no automatic saving meanwhile.
class CLongCommandGuard {
public:
  explicit CLongCommandGuard(CWnd* window = ThreadMainWindow()) : m_cursor(window) {}

private:
  CScopedWaitCursor m_cursor;
  CAutoSaveInhibitor m_inhibit;
};

// Holds a kit control's update flag at 0 and puts it back to 1 on every exit, also when a host
// call raises: a failing call never freezes the control.
template <class Control>
class CUpdateFlagGuard {
public:
  explicit CUpdateFlagGuard(Control& control) : m_control(control) { m_control.SetUpdateFlag(0); }
  ~CUpdateFlagGuard() { m_control.SetUpdateFlag(1); }
  CUpdateFlagGuard(const CUpdateFlagGuard&) = delete;
  CUpdateFlagGuard& operator=(const CUpdateFlagGuard&) = delete;

private:
  Control& m_control;
};
