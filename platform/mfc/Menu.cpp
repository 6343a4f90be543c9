/*
 * Keeps a menu as an in-memory tree: a menu holds a vector of items, and a popup item owns the
 * nested menu below it. Loading from a resource and building by hand both end in InsertItem, which
 * refuses a menu that has not been created. FindItem addresses an item by position in one menu, or
 * by command id down through the popups, and the calls that modify, remove, enable or check an
 * item build on it.
 */
#include "mfc/Menu.h"

#include <algorithm>

#include "mfc/Module.h"
#include "mfc/Resources.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

namespace {
// Recurses depth first. A submenu must be filled before it is appended, because AppendMenu moves
// its items out; the emptied `sub` then dies at the end of the iteration. A popup without items
// still becomes a popup.
void Fill(CMenu& menu, const std::vector<MenuResourceItem>& items) {
  for (const auto& it : items) {
    if (it.separator) {
      menu.AppendMenu(MF_SEPARATOR);
    } else if (it.popup || !it.items.empty()) {
      auto sub = std::make_unique<CMenu>();
      sub->CreatePopupMenu();
      Fill(*sub, it.items);
      menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.get()), it.text.c_str());
    } else {
      menu.AppendMenu(MF_STRING, it.id, it.text.c_str());
    }
  }
}
}  // namespace

BOOL CMenu::CreateMenu() {
  if (m_hMenu) return FALSE;
  // The handle is the object's own address and serves as the "created" mark: non-null lets items
  // be inserted.
  m_hMenu = reinterpret_cast<HMENU>(this);
  return TRUE;
}

// Must stay out of line: the caller's module is found from this function's return address, which
// would belong to another frame if the body were inlined.
__attribute__((noinline)) BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(AFX_CALLER_MODULE(), nIDResource); }

BOOL CMenu::LoadMenu(HINSTANCE first, UINT nIDResource) {
  const MenuResource* r = AfxFindMenuResource(nIDResource, first);
  if (!r) return FALSE;
  // Reached only once the resource is found, so a failed load leaves the current menu as it was.
  // CreateMenu refuses a menu that already has a handle, hence the destroy first.
  DestroyMenu();
  CreateMenu();
  Fill(*this, r->items);
  return TRUE;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  m_items.clear();
  m_hMenu = nullptr;
  return TRUE;
}

int CMenu::GetMenuItemCount() const { return m_hMenu ? static_cast<int>(m_items.size()) : -1; }

UINT CMenu::GetMenuItemID(int nPos) const {
  if (nPos < 0 || nPos >= static_cast<int>(m_items.size())) return static_cast<UINT>(-1);
  const Item& it = m_items[static_cast<size_t>(nPos)];
  if (it.flags & MF_POPUP) return static_cast<UINT>(-1);
  return (it.flags & MF_SEPARATOR) ? 0 : it.id;
}

// Returns a pointer into the owning menu's vector, valid only until that vector changes. `owner`,
// when given, receives the menu that holds the item, which may be a nested one.
CMenu::Item* CMenu::FindItem(UINT nID, UINT nFlags, CMenu** owner) {
  if (nFlags & MF_BYPOSITION) {
    if (nID >= m_items.size()) return nullptr;
    if (owner) *owner = this;
    return &m_items[nID];
  }
  for (Item& it : m_items) {
    if (!(it.flags & (MF_POPUP | MF_SEPARATOR)) && it.id == nID) {
      if (owner) *owner = this;
      return &it;
    }
    // A popup's contents are searched before the items after it, so with duplicate ids the first
    // in depth-first order wins.
    if (it.popup) {
      if (Item* found = it.popup->FindItem(nID, nFlags, owner)) return found;
    }
  }
  return nullptr;
}

const CMenu::Item* CMenu::FindItem(UINT nID, UINT nFlags) const {
  return const_cast<CMenu*>(this)->FindItem(nID, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& text, UINT nFlags) const {
  const Item* it = FindItem(nIDItem, nFlags);
  text = it ? it->text : CString();
  return text.GetLength();
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
  const Item* it = FindItem(nID, nFlags);
  if (!it) return 0xFFFFFFFFu;
  // The item count goes above the low byte of flags: a popup with 3 items and no other state gives
  // 0x0300 | 0x0010 = 0x0310.
  if (it->popup) return (static_cast<UINT>(it->popup->GetMenuItemCount()) << 8) | (it->flags & 0xFF);
  return it->flags;
}

CMenu* CMenu::GetSubMenu(int nPos) const {
  if (nPos < 0 || nPos >= static_cast<int>(m_items.size())) return nullptr;
  return m_items[static_cast<size_t>(nPos)].popup.get();
}

// `where` must be an iterator into this menu's own m_items. Only state and kind bits are stored,
// so addressing bits such as MF_BYPOSITION never reach an item.
BOOL CMenu::InsertItem(std::vector<Item>::iterator where, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  if (!m_hMenu) return FALSE;
  Item item;
  item.flags = nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
  item.text = lpszNewItem ? lpszNewItem : L"";
  if (nFlags & MF_POPUP) {
    auto* source = reinterpret_cast<CMenu*>(nIDNewItem);
    if (!source) return FALSE;
    // The popup's items move into a menu this one owns; the source is left empty.
    item.popup = std::make_unique<CMenu>();
    item.popup->CreatePopupMenu();
    item.popup->m_items = std::move(source->m_items);
    source->m_items.clear();
  } else if (!(nFlags & MF_SEPARATOR)) {
    item.id = static_cast<UINT>(nIDNewItem);
  }
  m_items.insert(where, std::move(item));
  return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return InsertItem(m_items.end(), nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  auto where = m_items.end();
  if (nFlags & MF_BYPOSITION) {
    // Past the end (as 0xFFFFFFFF) appends, as on the platform.
    if (nPosition < m_items.size()) where = m_items.begin() + nPosition;
  } else {
    // Matches ids among this menu's direct items only, without descending into popups as FindItem
    // does.
    auto it = std::find_if(m_items.begin(), m_items.end(), [nPosition](const Item& i) {
      return !(i.flags & (MF_POPUP | MF_SEPARATOR)) && i.id == nPosition;
    });
    if (it == m_items.end()) return FALSE;
    where = it;
  }
  return InsertItem(where, nFlags & ~MF_BYPOSITION, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  Item* it = FindItem(nPosition, nFlags);
  if (!it || (nFlags & MF_POPUP)) return FALSE;
  // The mask also drops MF_BYPOSITION, which only served the lookup. State bits are replaced, not
  // merged: a checked item modified without MF_CHECKED ends up unchecked.
  it->flags = nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR);
  it->id = static_cast<UINT>(nIDNewItem);
  it->text = lpszNewItem ? lpszNewItem : L"";
  it->popup.reset();
  return TRUE;
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
  CMenu* owner = nullptr;
  Item* it = FindItem(nPosition, nFlags, &owner);
  if (!it) return FALSE;
  // The item may sit in a nested menu, so the index is taken against the owner's vector. Erasing a
  // popup item destroys its whole subtree.
  owner->m_items.erase(owner->m_items.begin() + (it - owner->m_items.data()));
  return TRUE;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  Item* it = FindItem(nIDEnableItem, nEnable & MF_BYPOSITION);
  if (!it) return static_cast<UINT>(-1);
  UINT previous = it->flags & (MF_GRAYED | MF_DISABLED);
  // Replaces just the two enable bits. A grayed, checked item (0x0009) given MF_ENABLED becomes
  // 0x0008, and 0x0001 is returned.
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  Item* it = FindItem(nIDCheckItem, nCheck & MF_BYPOSITION);
  if (!it) return static_cast<UINT>(-1);
  UINT previous = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
  return previous;
}
