/*
 * Builds the print dialog's template in code, checks the chosen file name, and drives a view's
 * printing callbacks into a cairo PDF surface. CPrintInfo ties the two together: it owns a dialog,
 * and its page getters and setters work on that dialog's m_pd. OnOK derives the page range from
 * the minimum and maximum, so a view has to set those before the dialog is confirmed.
 * PrintViewToPdf then reads that range but takes the path as its own argument.
 */
#include "mfc/Print.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <filesystem>

#include "mfc/Resources.h"
#include "mfc/View.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

namespace {
HINSTANCE TemplateModule() { return ModuleFromAddress(reinterpret_cast<const void*>(&TemplateModule)); }

void RegisterPrintTemplate() {
  // The initialiser of a local static runs once, so the first dialog constructed registers the
  // template and later ones skip it.
  static const bool done = [] {
    ResourceTable table;
    DialogResource d;
    d.id = AFX_IDD_PRINT;
    d.caption = L"Print";
    d.width = 420;
    d.height = 140;
    d.controls = {DlgControl(L"Static", 0xFFFF, L"Print to file:"),
                  DlgControl(L"Edit", AFX_IDC_PRINT_FILE),
                  DlgControl(L"Static", 0xFFFF, L"Pages from:"),
                  DlgControl(L"Edit", AFX_IDC_PRINT_FROM),
                  DlgControl(L"Static", 0xFFFF, L"to:"),
                  DlgControl(L"Edit", AFX_IDC_PRINT_TO),
                  DlgControl(L"Button", IDOK, L"Print", BS_DEFPUSHBUTTON),
                  DlgControl(L"Button", IDCANCEL, L"Cancel")};
    table.dialogs.push_back(std::move(d));
    AfxRegisterResources(TemplateModule(), table);
    return true;
  }();
  (void)done;
}

// The length test refuses a bare ".pdf": "a.pdf" has five characters and passes, as does "A.PDF".
bool EndsWithPdf(const CString& path) { return path.GetLength() > 4 && path.Right(4).CompareNoCase(L".pdf") == 0; }
}  // namespace

CPrintDialog::CPrintDialog(BOOL, CWnd* pParentWnd) : CDialog(AFX_IDD_PRINT, pParentWnd) {
  RegisterPrintTemplate();
  m_hTemplateModule = TemplateModule();
}

BOOL CPrintDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CString n;
  n.Format(L"%d", static_cast<int>(m_pd.nMinPage));
  SetDlgItemText(AFX_IDC_PRINT_FROM, n);
  // 0xFFFF is the initial nMaxPage and means no maximum was set; the range then shrinks to the
  // first page. With a minimum of 1, an unset maximum shows 1 and a maximum of 5 shows 5.
  n.Format(L"%d", static_cast<int>(m_pd.nMaxPage == 0xFFFF ? m_pd.nMinPage : m_pd.nMaxPage));
  SetDlgItemText(AFX_IDC_PRINT_TO, n);
  return TRUE;
}

void CPrintDialog::OnOK() {
  CString path;
  GetDlgItemText(AFX_IDC_PRINT_FILE, path);
  path.Trim();
  if (!EndsWithPdf(path)) return;  // the printer is a PDF file: the dialog stays open
  m_strPath = path;
  m_pd.nFromPage = m_pd.nMinPage;
  m_pd.nToPage = m_pd.nMaxPage == 0xFFFF ? m_pd.nMinPage : m_pd.nMaxPage;
  CDialog::OnOK();
}

bool CPrintDialog::DoDriverVerb(const CString& verb, const CString& argument, CString& error) {
  // False means the verb is unknown here; a known verb that fails returns true with `error` filled
  // in.
  if (verb != L"file") return false;
  if (!EndsWithPdf(argument)) {
    error = L"the printer writes PDF files: \"" + argument + L"\" does not end in .pdf";
    return true;
  }
  SetDlgItemText(AFX_IDC_PRINT_FILE, argument);
  SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return true;
}

CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE)) {}
CPrintInfo::~CPrintInfo() { delete m_pPD; }

namespace afx {

BOOL PrintViewToPdf(CView* view, CPrintInfo* pInfo, const CString& path) {
  if (!view || !pInfo || path.IsEmpty()) return FALSE;
  std::string file = path.ToUtf8();
  cairo_surface_t* pdf = cairo_pdf_surface_create(file.c_str(), kPrintPageWidthPt, kPrintPageHeightPt);
  // Cairo reports a failed creation through the surface's status, not a null pointer, so the
  // surface is destroyed on both paths.
  bool ok = cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    CDC dc;
    dc.Attach(CreatePrinterDC(pdf, kPrintPageWidthPt, kPrintPageHeightPt, kPrinterDpi));
    dc.SetPrinting(TRUE);
    view->OnBeginPrinting(&dc, pInfo);
    UINT first = pInfo->GetFromPage();
    // Pages 3 to 2000 give last = min(2000, 3 + 1000 - 1) = 1002, which is 1000 pages.
    UINT last = std::min<UINT>(pInfo->GetToPage(), first + kMaxPrintPages - 1);
    for (UINT page = first; page <= last && pInfo->m_bContinuePrinting; ++page) {
      pInfo->m_nCurPage = page;
      dc.SetMapMode(MM_TEXT);
      view->OnPrepareDC(&dc, pInfo);
      pInfo->m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
      // This must follow OnPrepareDC, since the view's mapping decides what the device rectangle
      // is in logical units.
      dc.DPtoLP(&pInfo->m_rectDraw);
      view->OnPrint(&dc, pInfo);
      cairo_show_page(GetDCContext(dc.GetSafeHdc()));
    }
    view->OnEndPrinting(&dc, pInfo);
    ::DeleteDC(dc.Detach());
    cairo_surface_finish(pdf);
    // Write errors may show up only once the document is finished, so the status is read again.
    ok = cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
  }
  cairo_surface_destroy(pdf);
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(path.str()), ec);
  }
  return ok ? TRUE : FALSE;
}

}  // namespace afx
