#pragma once
// The host's file dialogs. CLastExtension holds a dialog's filters and remembers, under its key,
// the file type last chosen, so the next dialog of that key opens on it; TFileDialog is the
// framework's chooser over such a set.
#include <vector>

#include "mfc/FileDialog.h"

class CLastExtension {
public:
  // Settings section of the remembered types; the key names the dialog.
  static constexpr const wchar_t* kSection = L"LastExtension";

  explicit CLastExtension(LPCTSTR key) : m_key(key) {}

  // One filter, "Name (*.ext)|*.ext|"; the default one is chosen while nothing is remembered.
  void AddFilter(LPCTSTR filter, BOOL bDefault = FALSE);
  // Every filter, in the order added, as the chooser takes them.
  CString GetFilter() const;
  // 1-based: the remembered type's filter, else the default, else the first.
  DWORD GetFilterIndex() const;
  // Stores the extension (without its dot, case kept) of a chosen path; nothing without one.
  void Remember(const CString& path);
  // The remembered extension ("" when none).
  CString GetLastExtension() const;
  const CString& GetKey() const { return m_key; }

private:
  CString m_key;
  std::vector<CString> m_filters;
  int m_default = -1;
};

class TFileDialog : public CFileDialog {
  DECLARE_DYNAMIC(TFileDialog)
public:
  TFileDialog(BOOL bOpenFileDialog, CLastExtension& extension, LPCTSTR lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, CWnd* pParentWnd = nullptr);
  // On OK the chosen type is remembered.
  INT_PTR DoModal() override;

private:
  CLastExtension& m_extension;
};
