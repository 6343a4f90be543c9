#pragma once
// A combo listing the items of one host collection by name, in collection order. It keeps the
// collection it was filled from and answers its selection from it.
#include "celdralib/TComboBox.h"
#include "common/Lookup.h"
#include "mfc/Variant.h"

template <class C, class I>
class CComboBoxXObjects : public TComboBox {
public:
  using TComboBox::Init;
  virtual void Init(C collection, LPCTSTR name, BOOL filter) {
    if (!m_hWnd) return;
    m_collection = collection;
    ResetContent();
    Fill(m_collection, filter);
    Select(name);
  }
  virtual I GetSelectedIn(C collection) {
    if (!m_hWnd || GetCurSel() < 0 || !collection.m_lpDispatch) return I();
    return GetItemByName(collection, GetSelectedText());
  }
  virtual I GetSelected() { return GetSelectedIn(m_collection); }
  virtual void Fill(C collection, BOOL filter) {
    if (!m_hWnd || !collection.m_lpDispatch) return;
    // Count is read again after each item: the host's list may change under the walk.
    for (long i = 1; i <= collection.Count(); ++i) {
      I item = collection.Item(COleVariant(i));
      if (!item.m_lpDispatch || (filter && !item.Visible())) continue;
      AddString(item.Name());
    }
  }
  virtual BOOL SelectIn(C collection, LPCTSTR name) {
    if (!collection.m_lpDispatch || !collection.Contains(COleVariant(name ? name : L""))) return FALSE;
    int i = FindStringExact(-1, name);
    SetCurSel(i < 0 ? 0 : i);
    return TRUE;
  }
  virtual void Select(LPCTSTR name) {
    if (GetCount() <= 0) return;
    if (!SelectIn(m_collection, name)) SetCurSel(0);
  }
  // Empties the list and lets the kept collection go.
  void Clear() {
    if (m_hWnd) ResetContent();
    m_collection = C();
  }
  const C& GetCollection() const { return m_collection; }

private:
  C m_collection;
};
