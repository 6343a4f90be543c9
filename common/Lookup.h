#pragma once
// Finding a collection's item by name through the collection's Item (dispatch 18) with the name
// as a BSTR VARIANT. The result owns its reference and is empty when the host has no such item.
#include "celdralib/automation/Vormek.h"
#include "mfc/Variant.h"

template <class Collection>
auto GetItemByName(const Collection& collection, const wchar_t* name) {
  return collection.Item(COleVariant(name ? name : L""));
}
