/*
 * Supplies the chooser with its filters and starting type from a CLastExtension, and stores the
 * picked type in the settings after OK. The TFileDialog constructor reads the filter list and
 * index once, so filters must be added before the dialog is built. The CLastExtension is held by
 * reference and must outlive the dialog.
 */
#include "brindel/FileDialog.h"

#include <filesystem>

#include "brindel/App.h"
#include "brindel/ConfigurationManager.h"

IMPLEMENT_DYNAMIC(TFileDialog, CFileDialog)

void CLastExtension::AddFilter(LPCTSTR filter, BOOL bDefault) {
  if (!filter || !*filter) return;
  if (bDefault) m_default = static_cast<int>(m_filters.size());
  m_filters.emplace_back(filter);
}

CString CLastExtension::GetFilter() const {
  CString all;
  for (const CString& f : m_filters) all += f;
  // Each filter brings its own closing bar, so the extra one ends the list: "PNG (*.png)|*.png||".
  return all + L"|";
}

CString CLastExtension::GetLastExtension() const {
  CConfigurationManager* conf = TApp::GetConf();
  return conf ? conf->GetProfileStringW(kSection, m_key, L"") : CString();
}

DWORD CLastExtension::GetFilterIndex() const {
  CString last = GetLastExtension();
  std::vector<CFileDialog::Filter> parsed = CFileDialog::ParseFilter(GetFilter());
  if (!last.IsEmpty()) {
    for (size_t i = 0; i < parsed.size(); ++i) {
      // Only a filter of that one type: "*.png; *.jpg" is not the PNG filter.
      if (parsed[i].pattern.CompareNoCase(L"*." + last) == 0) return static_cast<DWORD>(i + 1);
    }
  }
  // m_default counts from 0, the chooser from 1: a default added third is stored as 2 and returned
  // as 3.
  return m_default >= 0 ? static_cast<DWORD>(m_default + 1) : 1;
}

void CLastExtension::Remember(const CString& path) {
  std::wstring ext = std::filesystem::path(path.str()).extension().wstring();
  // extension() includes the dot, so "map." gives "." and "map" gives nothing; both leave the
  // stored type unchanged.
  if (ext.size() < 2) return;
  if (CConfigurationManager* conf = TApp::GetConf()) conf->WriteProfileStringW(kSection, m_key, ext.substr(1).c_str());
}

TFileDialog::TFileDialog(BOOL bOpenFileDialog, CLastExtension& extension, LPCTSTR lpszFileName, DWORD dwFlags,
                         CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, nullptr, lpszFileName, dwFlags, extension.GetFilter(), pParentWnd),
      m_extension(extension) {
  m_ofn.nFilterIndex = extension.GetFilterIndex();
}

INT_PTR TFileDialog::DoModal() {
  INT_PTR result = CFileDialog::DoModal();
  if (result == IDOK) m_extension.Remember(GetPathName());
  return result;
}
