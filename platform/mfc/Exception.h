#pragma once
// The framework's exception objects. They are thrown by pointer, as on the platform:
//   try { ... } catch (CException* e) { e->ReportError(); e->Delete(); }
#include "mfc/String.h"

class CException {
public:
  explicit CException(bool autoDelete = true) : m_bAutoDelete(autoDelete) {}
  virtual ~CException() = default;
  CException(const CException&) = delete;
  CException& operator=(const CException&) = delete;

  // The text a user is shown; false when the exception has none.
  virtual bool GetErrorMessage(wchar_t* buffer, UINT maxChars, UINT* helpContext = nullptr) const;
  virtual CString GetErrorText() const;
  // Shows the error text in a message box; returns the box's answer.
  virtual int ReportError(UINT type = 0x30 /*MB_ICONEXCLAMATION*/, UINT messageId = 0) const;
  // Destroys a heap exception; a stack one is left alone.
  void Delete();

protected:
  bool m_bAutoDelete;
};

class CSimpleException : public CException {
public:
  explicit CSimpleException(CString message = {}) : m_message(std::move(message)) {}
  CString GetErrorText() const override { return m_message; }

private:
  CString m_message;
};

class CMemoryException : public CSimpleException {
public:
  CMemoryException() : CSimpleException(L"Out of memory.") {}
};

class CInvalidArgException : public CSimpleException {
public:
  explicit CInvalidArgException(CString message = L"Invalid argument.") : CSimpleException(std::move(message)) {}
};

// An automation call failed: the host's error code and its description.
class COleDispatchException : public CException {
public:
  COleDispatchException(CString description, UINT helpId, WORD code)
      : m_wCode(code), m_strDescription(std::move(description)), m_dwHelpContext(helpId) {}
  CString GetErrorText() const override { return m_strDescription; }

  WORD m_wCode = 0;
  SCODE m_scError = 0;
  CString m_strDescription;
  CString m_strSource;
  DWORD m_dwHelpContext = 0;
};

[[noreturn]] void AfxThrowOleDispatchException(WORD code, const wchar_t* description, UINT helpId = 0);
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowInvalidArgException();
