#pragma once
// The kit's dialog bases. CXTPDialogEx is the kit's dialog (the framework's dialog with the
// kit's look); CThemedDialog<Base> is the host's themed form of a dialog base, and its modal run
// is the dialog's own.
#include "mfc/Dialog.h"
#include "mfc/Module.h"

class CXTPDialog : public CDialog {
  DECLARE_DYNAMIC(CXTPDialog)
public:
  CXTPDialog() = default;
  __attribute__((noinline)) explicit CXTPDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
      : CDialog(nIDTemplate, pParentWnd) {
    // The template belongs to whoever derives from the kit's dialog, not to the kit.
    m_hTemplateModule = AFX_CALLER_MODULE();
  }
};

class CXTPDialogEx : public CXTPDialog {
  DECLARE_DYNAMIC(CXTPDialogEx)
public:
  CXTPDialogEx() = default;
  __attribute__((noinline)) explicit CXTPDialogEx(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
      : CXTPDialog(nIDTemplate, pParentWnd) {
    m_hTemplateModule = AFX_CALLER_MODULE();
  }
};

template <class Base>
class CThemedDialog : public Base {
public:
  CThemedDialog() = default;
  __attribute__((noinline)) explicit CThemedDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
      : Base(nIDTemplate, pParentWnd) {
    this->m_hTemplateModule = AFX_CALLER_MODULE();
  }
};
