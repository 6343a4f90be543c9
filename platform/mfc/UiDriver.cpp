/*
 * Keeps a stack of installed drivers, filled and emptied by the scopes, and sends modal runs to
 * the one on top. The stack stores bare pointers, so a driver must outlive its scope.
 */
#include "mfc/UiDriver.h"

#include <algorithm>
#include <vector>

#include "mfc/MessageBox.h"

namespace {
std::vector<CUiDriver*>& Drivers() {
  static std::vector<CUiDriver*> drivers;
  return drivers;
}
}  // namespace

CUiDriverScope::CUiDriverScope(CUiDriver& driver) : m_driver(&driver) { Drivers().push_back(m_driver); }

CUiDriverScope::~CUiDriverScope() {
  // Scopes normally end innermost first; removing this one wherever it is keeps the stack sound.
  auto& d = Drivers();
  auto it = std::find(d.rbegin(), d.rend(), m_driver);
  // base() of a reverse iterator lies one element behind it, hence the next(). Searching from the
  // back removes the latest entry when one driver is installed twice.
  if (it != d.rend()) d.erase(std::next(it).base());
}

CUiDriver* AfxGetUiDriver() { return Drivers().empty() ? nullptr : Drivers().back(); }

INT_PTR AfxRunModal(CWnd* dialog) {
  CUiDriver* driver = AfxGetUiDriver();
  if (!driver || !dialog) return IDCANCEL;
  return driver->RunModal(dialog);
}

int AfxDefaultMessageBoxAnswer(UINT type) {
  switch (type & 0xF) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return IDOK;
  }
}
