#pragma once
// The kit's colour dialog: a modal dialog that shows the current colour and returns the chosen
// one. The UI driver answers it with "color #RRGGBB" (IDOK, that colour) or cancels it.
#include "xtp/XTPDialog.h"

#define XTP_IDD_COLORDIALOG 35400
#define XTP_IDC_COLOR_NEW 35401
#define XTP_IDC_COLOR_CURRENT 35402
#define CC_FULLOPEN 0x00000002
#define CC_RGBINIT 0x00000001

class CXTPColorDialog : public CXTPDialog {
  DECLARE_DYNAMIC(CXTPColorDialog)
public:
  CXTPColorDialog(COLORREF clrNew, COLORREF clrCurrent, DWORD dwFlags = 0, CWnd* pWndParent = nullptr);

  COLORREF GetColor() const { return m_clrNew; }
  COLORREF GetCurrentColor() const { return m_clrCurrent; }
  void SetNewColor(COLORREF clr, BOOL bNotify = TRUE);
  void SetCurrentColor(COLORREF clr);

  BOOL OnInitDialog() override;
  bool DoDriverVerb(const CString& verb, const CString& argument, CString& error) override;

  // "#RRGGBB" of a colour, and back (false when the text is not of that form).
  static CString ColorToText(COLORREF clr);
  static bool TextToColor(const CString& text, COLORREF& clr);

private:
  COLORREF m_clrNew;
  COLORREF m_clrCurrent;
  DWORD m_dwFlags;
};
