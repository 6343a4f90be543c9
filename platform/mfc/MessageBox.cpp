/*
 * Records each message text, then takes the answer from the UI driver or the default.
 */
#include "mfc/MessageBox.h"

#include "mfc/Module.h"
#include "mfc/UiDriver.h"

namespace {
std::vector<CString>& Recorded() {
  static std::vector<CString> messages;
  return messages;
}
}  // namespace

int AfxMessageBox(const wchar_t* text, UINT type, UINT) {
  CString shown(text);
  // Recorded before the driver is asked, so the text is already listed while the driver answers.
  Recorded().push_back(shown);
  if (CUiDriver* driver = AfxGetUiDriver()) return driver->MessageBox(shown, type);
  return AfxDefaultMessageBoxAnswer(type);
}

// Kept out of line so that the return address identifies the calling module.
__attribute__((noinline)) int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
  CString text;
  text.LoadString(AFX_CALLER_MODULE(), stringId);
  return AfxMessageBox(text, type, helpId);
}

const std::vector<CString>& AfxRecordedMessages() { return Recorded(); }
void AfxClearRecordedMessages() { Recorded().clear(); }
