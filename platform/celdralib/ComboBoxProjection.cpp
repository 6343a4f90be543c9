/*
 * Ties projection numbers to combo items. Fill stores each number as its item's data, and
 * SetProjection and GetProjection go by that data, so Fill has to run before they can find
 * anything.
 */
#include "celdralib/ComboBoxProjection.h"

void CComboBoxProjection::Fill(const Vormek::CKelmor& map) {
  if (!m_hWnd) return;
  ResetContent();
  if (!map.m_lpDispatch) return;
  Vormek::CXProjection projection = map.Projection();
  if (!projection.m_lpDispatch) return;
  // Numbers run from 0 without gaps; the first without a name ends the list.
  for (long id = 0; id < 64; ++id) {
    CString name = projection.NameOf(id);
    if (name.IsEmpty()) break;
    int i = AddString(name);
    // In a sorted combo the item's index can differ from its number.
    if (i >= 0) SetItemData(i, static_cast<DWORD_PTR>(id));
  }
}

void CComboBoxProjection::SetProjection(long projection) {
  if (!m_hWnd) return;
  for (int i = 0; i < GetCount(); ++i)
    if (static_cast<long>(GetItemData(i)) == projection) {
      SetCurSel(i);
      return;
    }
  SetCurSel(-1);
}

long CComboBoxProjection::GetProjection() const {
  if (!m_hWnd || GetCount() <= 0) return 0;
  int i = GetCurSel();
  // Index -1 makes the search start at the top.
  if (i < 0) i = FindStringExact(-1, GetWindowTextString());
  if (i < 0) i = 0;
  return static_cast<long>(GetItemData(i));
}
