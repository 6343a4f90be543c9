#include "mfc/MessageBox.h"

namespace {
std::vector<CString>& Recorded() {
  static std::vector<CString> messages;
  return messages;
}
int DefaultAnswer(UINT type) {
  switch (type & 0xF) {
    case MB_OKCANCEL: return IDCANCEL;
    case MB_YESNOCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return IDOK;
  }
}
}  // namespace

int AfxMessageBox(const wchar_t* text, UINT type, UINT) {
  Recorded().push_back(CString(text));
  return DefaultAnswer(type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId) {
  CString text;
  text.LoadString(stringId);
  return AfxMessageBox(text, type, helpId);
}

const std::vector<CString>& AfxRecordedMessages() { return Recorded(); }
void AfxClearRecordedMessages() { Recorded().clear(); }
