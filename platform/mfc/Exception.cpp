/*
 * Turns exceptions into user text, copied to a buffer or shown in a message box, and throws the
 * common kinds as heap objects that the catcher releases with Delete().
 */
#include "mfc/Exception.h"

#include <algorithm>

#include "mfc/MessageBox.h"

bool CException::GetErrorMessage(wchar_t* buffer, UINT maxChars, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  CString text = GetErrorText();
  if (!buffer || maxChars == 0) return !text.IsEmpty();
  // Leaves room for the terminator: with maxChars 4, "Out of memory." is cut to "Out", and the
  // result is still true.
  auto n = std::min<size_t>(static_cast<size_t>(text.GetLength()), maxChars - 1);
  std::wmemcpy(buffer, text.GetString(), n);
  buffer[n] = 0;
  return !text.IsEmpty();
}

CString CException::GetErrorText() const { return {}; }

int CException::ReportError(UINT type, UINT messageId) const {
  CString text = GetErrorText();
  if (text.IsEmpty()) {
    // The exception's own text wins, then the string resource, then this fixed sentence, so the
    // box is never empty.
    if (messageId == 0 || !text.LoadString(messageId)) text = L"An unsupported operation was attempted.";
  }
  return AfxMessageBox(text, type);
}

void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

void AfxThrowOleDispatchException(WORD code, const wchar_t* description, UINT helpId) {
  throw new COleDispatchException(description, helpId, code);
}

void AfxThrowMemoryException() { throw new CMemoryException(); }
void AfxThrowInvalidArgException() { throw new CInvalidArgException(); }
