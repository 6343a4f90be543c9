#pragma once
// Dialog data exchange. DoDataExchange lists one DDX_ call per control (and a DDV_ check right
// after the DDX_ it checks); UpdateData(FALSE) writes the members into the controls,
// UpdateData(TRUE) reads them back and validates. A text that does not parse or a value out of
// range shows the framework's standard message, puts the focus on that control and fails the
// exchange (UpdateData answers FALSE, the dialog stays open); the member keeps its value.
#include "mfc/Controls.h"
#include "mfc/Exception.h"

// Thrown by a failed exchange; the message was already shown.
class CUserException : public CSimpleException {
public:
  CUserException() = default;
};
[[noreturn]] void AfxThrowUserException();

class CDataExchange {
public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

  BOOL m_bSaveAndValidate;  // TRUE: controls -> members
  CWnd* m_pDlgWnd;
  int m_idLastControl = 0;
  BOOL m_bEditLastControl = FALSE;

  // The control window of nIDC; a control the dialog does not have is a programming error and
  // throws CInvalidArgException naming the id.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Focuses the last prepared control (an edit's text selected) and throws CUserException.
  [[noreturn]] void Fail();
  // Shows `message` (the standard one of the failed check) and fails.
  [[noreturn]] void FailWith(const CString& message);
};

// Edits (any window text).
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
// Check boxes: BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// A radio group starting at nIDC (which must start the group, WS_GROUP): the index of the
// checked button, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Combo boxes: the selected index; the selected (or typed) text, restored by prefix search or by
// exact match.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);
// Automation date of a date-time picker.
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, DATE& value);
// Binds a member control object to the dialog's control (once; the template's own object for
// the control is released).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Range checks, when reading only; they apply to the control of the DDX_ just before.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal);
// When writing, limits the edit to nChars; when reading, refuses a longer text.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

// The framework's standard exchange messages.
namespace afx {
inline constexpr const wchar_t* kParseIntMessage = L"Please enter an integer.";
inline constexpr const wchar_t* kParseUIntMessage = L"Please enter a positive integer.";
inline constexpr const wchar_t* kParseRealMessage = L"Please enter a number.";
CString IntRangeMessage(long long minVal, long long maxVal);
CString RealRangeMessage(double minVal, double maxVal);
CString MaxCharsMessage(int nChars);
// Parses an integer or a number as the exchange does: blanks around it allowed, nothing else.
bool ParseInt(const CString& text, long long& value);
bool ParseReal(const CString& text, double& value);
}  // namespace afx
