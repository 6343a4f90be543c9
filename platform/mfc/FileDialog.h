#pragma once
// The framework's file chooser. With no display it is a modal window that the UI driver answers
// with `file "PATH"` (or cancels). Filters are the framework's "Name|*.ext|...|" text; the
// chosen path keeps the extension it was given, or gets the selected filter's when it has none.
#include <vector>

#include "mfc/Dialog.h"

#define AFX_IDD_FILEDIALOG 30710
#define AFX_IDC_FILE_NAME 30711
#define AFX_IDC_FILE_TYPE 30712

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_ENABLESIZING 0x00800000

struct OPENFILENAME {
  DWORD Flags = 0;
  DWORD nFilterIndex = 1;  // 1-based
};

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)
public:
  CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
              CWnd* pParentWnd = nullptr);

  OPENFILENAME m_ofn;

  CString GetPathName() const { return m_strPath; }
  CString GetFileName() const;
  CString GetFileExt() const;  // without the dot
  BOOL IsOpenDialog() const { return m_bOpen; }

  struct Filter {
    CString name;
    CString pattern;  // "*.png" or "*.png; *.jpg"
  };
  const std::vector<Filter>& GetFilters() const { return m_filters; }
  // The first extension of filter `index` (1-based), "" for "*.*" or none.
  CString GetFilterExtension(DWORD index) const;

  BOOL OnInitDialog() override;
  void OnOK() override;
  bool DoDriverVerb(const CString& verb, const CString& argument, CString& error) override;

  // Splits the framework's filter text into its pairs.
  static std::vector<Filter> ParseFilter(const CString& filter);

protected:
  void SetFilterText(const CString& filter) { m_filters = ParseFilter(filter); }

private:
  // The path with the selected filter's extension when it has none.
  CString CompletePath(const CString& path) const;
  BOOL m_bOpen;
  CString m_strDefExt;
  CString m_strFileName;
  CString m_strPath;
  std::vector<Filter> m_filters;
};
