/*
 * Builds a file chooser from an in-memory dialog template and runs it on ordinary controls. The
 * constructor registers the template and parses the filters, OnInitDialog fills the controls, and
 * OnOK reads them back into the path and the filter index. The driver's file verb sets the same
 * controls and sends the OK command, so a scripted choice takes the same path as a user's. Filter
 * indexes are 1-based in m_ofn and in GetFilterExtension, but 0-based in the combo box and in
 * m_filters.
 */
#include "mfc/FileDialog.h"

#include <filesystem>

#include "mfc/Resources.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {
// The function's own address identifies the module that contains this code, which gives the
// template an owner without a handle being passed in.
HINSTANCE TemplateModule() { return ModuleFromAddress(reinterpret_cast<const void*>(&TemplateModule)); }

void RegisterFileTemplate() {
  // The static initializer runs once per process, so later dialogs do not register the template
  // again.
  static const bool done = [] {
    ResourceTable table;
    DialogResource d;
    d.id = AFX_IDD_FILEDIALOG;
    d.caption = L"File";
    d.width = 420;
    d.height = 120;
    d.controls = {DlgControl(L"Static", 0xFFFF, L"File name:"),
                  DlgControl(L"Edit", AFX_IDC_FILE_NAME),
                  DlgControl(L"Static", 0xFFFF, L"Type:"),
                  DlgControl(L"ComboBox", AFX_IDC_FILE_TYPE, L"", CBS_DROPDOWNLIST),
                  DlgControl(L"Button", IDOK, L"OK", BS_DEFPUSHBUTTON),
                  DlgControl(L"Button", IDCANCEL, L"Cancel")};
    table.dialogs.push_back(std::move(d));
    AfxRegisterResources(TemplateModule(), table);
    return true;
  }();
  (void)done;
}
}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CDialog(AFX_IDD_FILEDIALOG, pParentWnd),
      m_bOpen(bOpenFileDialog),
      m_strDefExt(lpszDefExt),
      m_strFileName(lpszFileName),
      m_filters(ParseFilter(lpszFilter)) {
  RegisterFileTemplate();
  m_hTemplateModule = TemplateModule();
  m_ofn.Flags = dwFlags;
}

std::vector<CFileDialog::Filter> CFileDialog::ParseFilter(const CString& filter) {
  std::vector<Filter> out;
  std::wstring s = filter.str();
  size_t pos = 0;
  // "PNG|*.png|All|*.*||" gives (PNG, *.png) and (All, *.*); the next name then starts on a bar
  // and the loop stops. A last pattern without a closing bar runs to the end of the text, and a
  // name with no bar after it is dropped.
  while (pos < s.size()) {
    size_t bar1 = s.find(L'|', pos);
    if (bar1 == std::wstring::npos) break;
    size_t bar2 = s.find(L'|', bar1 + 1);
    if (bar2 == std::wstring::npos) bar2 = s.size();
    if (bar1 == pos) break;  // "||" ends the list
    out.push_back({CString(s.substr(pos, bar1 - pos)), CString(s.substr(bar1 + 1, bar2 - bar1 - 1))});
    pos = bar2 + 1;
  }
  return out;
}

CString CFileDialog::GetFilterExtension(DWORD index) const {
  if (index < 1 || index > m_filters.size()) return {};
  CString pattern = m_filters[index - 1].pattern;
  int start = 0;
  CString first = pattern.Tokenize(L";", start).Trim();
  // Only the first pattern counts: "*.png; *.jpg" gives "png". "*.*" gives an empty text, which
  // lets CompletePath fall back to the default extension.
  if (first.Left(2) != L"*." || first == L"*.*") return {};
  return first.Mid(2);
}

CString CFileDialog::GetFileName() const {
  return CString(std::filesystem::path(m_strPath.str()).filename().wstring());
}

CString CFileDialog::GetFileExt() const {
  std::wstring ext = std::filesystem::path(m_strPath.str()).extension().wstring();
  return CString(ext.empty() ? ext : ext.substr(1));
}

BOOL CFileDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(AFX_IDC_FILE_NAME, m_strFileName);
  HWND types = ::GetDlgItem(m_hWnd, AFX_IDC_FILE_TYPE);
  for (const Filter& f : m_filters)
    ::SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.name.GetString()));
  // An index outside the list selects nothing here; OnOK then gets a negative selection and leaves
  // nFilterIndex as it was.
  if (m_ofn.nFilterIndex >= 1 && m_ofn.nFilterIndex <= m_filters.size())
    ::SendMessageW(types, CB_SETCURSEL, m_ofn.nFilterIndex - 1, 0);
  return TRUE;
}

CString CFileDialog::CompletePath(const CString& path) const {
  std::filesystem::path p(path.str());
  // Any extension counts, even one the filter does not list: "plot.v2" is kept, while "plot" under
  // "*.png" becomes "plot.png".
  if (!p.extension().empty()) return path;
  CString ext = GetFilterExtension(m_ofn.nFilterIndex);
  if (ext.IsEmpty()) ext = m_strDefExt;
  return ext.IsEmpty() ? path : path + L"." + ext;
}

void CFileDialog::OnOK() {
  CString typed;
  GetDlgItemText(AFX_IDC_FILE_NAME, typed);
  typed.Trim();
  if (typed.IsEmpty()) return;  // nothing chosen: the dialog stays open
  LRESULT sel = ::SendMessageW(::GetDlgItem(m_hWnd, AFX_IDC_FILE_TYPE), CB_GETCURSEL, 0, 0);
  // Must come before CompletePath, which takes the extension from nFilterIndex.
  if (sel >= 0) m_ofn.nFilterIndex = static_cast<DWORD>(sel + 1);
  m_strPath = CompletePath(typed);
  CDialog::OnOK();
}

bool CFileDialog::DoDriverVerb(const CString& verb, const CString& argument, CString& error) {
  // The result tells whether the verb was handled, not whether it worked: a bad argument returns
  // true with the error text set.
  if (verb != L"file") return false;
  if (argument.IsEmpty()) {
    error = L"file takes a path, not an empty text";
    return true;
  }
  std::error_code ec;
  std::filesystem::path p(argument.str());
  // The error_code overload reports a file system failure as "not a file" instead of throwing.
  if (m_bOpen && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !std::filesystem::is_regular_file(p, ec)) {
    error = L"the file \"" + argument + L"\" does not exist";
    return true;
  }
  // The type list follows the extension typed, as the chooser's own list does.
  CString ext = CString(p.extension().wstring());
  if (ext.GetLength() > 1) {
    for (size_t i = 0; i < m_filters.size(); ++i) {
      // For "a.JPG" with filters *.png and *.jpg, i is 1, and OnOK stores filter index 2. With no
      // match the selection stays.
      if (GetFilterExtension(static_cast<DWORD>(i + 1)).CompareNoCase(ext.Mid(1)) == 0) {
        ::SendMessageW(::GetDlgItem(m_hWnd, AFX_IDC_FILE_TYPE), CB_SETCURSEL, i, 0);
        break;
      }
    }
  }
  SetDlgItemText(AFX_IDC_FILE_NAME, argument);
  // Sent only after the name and type are set, because OnOK reads both controls.
  SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return true;
}
