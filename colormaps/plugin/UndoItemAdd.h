#pragma once
// The undo item of an addition to a collection: undo removes the item again, redo adds it.
// It keeps its own references to the collection and the item for as long as it lives.
#include "celdralib/Undo.h"
#include "mfc/Variant.h"

template <class Collection, class Item>
class UndoItemAdd : public IUndoItem {
public:
  UndoItemAdd(const Collection& collection, const Item& item) : m_collection(collection), m_item(item) {}
  ~UndoItemAdd() override = default;

  void undo() override {
    if (!empty()) m_collection.Remove(m_item);
  }
  void redo() override {
    if (!empty()) m_collection.Add(m_item);
  }
  // Nothing to undo or redo: the collection or the item is missing.
  virtual bool empty() const { return !m_collection.m_lpDispatch || !m_item.m_lpDispatch; }

private:
  Collection m_collection;
  Item m_item;
};
