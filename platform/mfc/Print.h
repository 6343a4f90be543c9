#pragma once
// Printing. The printer is a PDF file: the print dialog asks for it (the UI driver answers with
// `file "PATH.pdf"`), and each print is one PDF document of A4 landscape pages at 72 dots per
// inch, one page per page of the print. The whole page is the printable area.
#include "mfc/Dialog.h"

#define AFX_IDD_PRINT 30700
#define AFX_IDC_PRINT_FILE 30701
#define AFX_IDC_PRINT_FROM 30702
#define AFX_IDC_PRINT_TO 30703

// The page every print uses: A4 landscape in points.
constexpr int kPrintPageWidthPt = 842;
constexpr int kPrintPageHeightPt = 595;
constexpr int kPrinterDpi = 72;

struct PRINTDLG {
  DWORD Flags = 0;
  WORD nFromPage = 1;
  WORD nToPage = 1;
  WORD nMinPage = 1;
  WORD nMaxPage = 0xFFFF;
};

class CPrintDialog : public CDialog {
  DECLARE_DYNAMIC(CPrintDialog)
public:
  explicit CPrintDialog(BOOL bPrintSetupOnly = FALSE, CWnd* pParentWnd = nullptr);

  PRINTDLG m_pd;
  // The PDF file chosen for the print.
  CString GetPathName() const { return m_strPath; }
  int GetFromPage() const { return m_pd.nFromPage; }
  int GetToPage() const { return m_pd.nToPage; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  // "file PATH": prints into PATH (which must end in .pdf), as pressing OK with it typed.
  bool DoDriverVerb(const CString& verb, const CString& argument, CString& error) override;

private:
  CString m_strPath;
};

class CPrintInfo {
public:
  CPrintInfo();
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  CPrintDialog* m_pPD;
  BOOL m_bDirect = FALSE;
  BOOL m_bPreview = FALSE;
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 0;
  CRect m_rectDraw;
  LPVOID m_lpUserData = nullptr;

  void SetMinPage(UINT n) { m_pPD->m_pd.nMinPage = static_cast<WORD>(n); }
  void SetMaxPage(UINT n) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(n); }
  UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
  UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
  UINT GetFromPage() const { return m_pPD->m_pd.nFromPage; }
  UINT GetToPage() const { return m_pPD->m_pd.nToPage; }
};

class CView;

namespace afx {
// Runs the pages of an already prepared print (pInfo's page range, clamped to at most
// kMaxPrintPages) into the PDF file `path`. False, with no file left behind, when the file
// cannot be written.
BOOL PrintViewToPdf(CView* view, CPrintInfo* pInfo, const CString& path);
constexpr int kMaxPrintPages = 1000;
}  // namespace afx
